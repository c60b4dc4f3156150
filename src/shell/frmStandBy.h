#pragma once
// The lock screen: stays up, modal, until a login succeeds through "&UNLOCK".
#include <QDialog>
#include <memory>

class QPushButton;
class frmMain;
namespace TALVOR_User { class clsCurrentUser; }
namespace db { class Connection; }

class frmStandBy : public QDialog {
    Q_OBJECT
public:
    explicit frmStandBy(frmMain* mainWindow);
    ~frmStandBy() override;

private:
    void cmdOK_Click();
    void reject() override;  // neither Escape nor the frame closes it
    void closeEvent(QCloseEvent* e) override;

    frmMain* main_;
    QPushButton* cmdOK;
    bool unlocked_ = false;
    // The login that was locked: its connection is closed at the first "&UNLOCK", and the object
    // kept until the components hold the new connection.
    std::unique_ptr<TALVOR_User::clsCurrentUser> locked_;
};
