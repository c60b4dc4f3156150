#pragma once
// The lock screen: stays up, modal, until a login succeeds through "&UNLOCK". It covers the whole
// screen of the main window, so a locked program shows none of its data, and has no frame: it
// cannot be closed or minimised, and a minimising by other means (of it or of the main window) is
// undone at once.
#include "vb/Form.h"

#include <memory>

class QPushButton;
class frmMain;
namespace TALVOR_User { class clsCurrentUser; }
namespace db { class Connection; }

class frmStandBy : public vb::Form {
    Q_OBJECT
public:
    explicit frmStandBy(frmMain* mainWindow);
    ~frmStandBy() override;

private:
    void cmdOK_Click();
    void reject() override;  // neither Escape nor the frame closes it
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Brings the screen and the main window back from a minimising while locked.
    void comeBack();

    frmMain* main_;
    QPushButton* cmdOK;
    bool unlocked_ = false;
    // The login that was locked: its connection is closed at the first "&UNLOCK", and the object
    // kept until the components hold the new connection.
    std::unique_ptr<TALVOR_User::clsCurrentUser> locked_;
};
