#pragma once
// "Discharge Notice": the section's discharge notices, each marked cleared or not, and the
// admission number of the notice the user chooses. Opening it hides the main window's assistant
// and stops its timers; closing it starts the notice timer again.
#include "vb/Form.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class frmDischargeNotice : public vb::Form {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);

    // The admission number of the chosen notice ("" before a choice and after "&Close").
    QString IDNum() const { return idNum_; }
    // True when the window closed on a chosen notice.
    bool Valid() const { return valid_; }

    QTreeWidget* lvwRequest;
    QPushButton *cmdSelect, *cmdClose;
    QLabel *imgClear, *imgOpen;

    void cmdSelect_Click();
    void cmdClose_Click();

    // The two status pictures of the list, keyed "clear" and "open".
    static QPixmap StatusPicture(const QString& key);

protected:
    void Form_Load() override;
    void done(int result) override;

private:
    QString idNum_;
    bool valid_ = false;
};
