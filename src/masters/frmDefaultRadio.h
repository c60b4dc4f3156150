#pragma once
// "Default Radiologist": shows the section's default radiologist and puts another doctor in
// that place, for the rest of the run and for the next start-up.
#include "db/ShownRecord.h"
#include "vb/Form.h"

class QLineEdit;
class QPushButton;

class frmDefaultRadio : public vb::Form {
    Q_OBJECT
public:
    explicit frmDefaultRadio(QWidget* parent = nullptr);

    QLineEdit* txtCode;
    QLineEdit* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    void cmdOk_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The doctor lookup by the typed last name; the boxes take the doctor picked.
    // True when a doctor was picked.
    bool lookUpDoctor();

    // The last name of the doctor the boxes show (read or picked): a typed name that differs
    // belongs to no code until it is looked up.
    QString shownLastName_;
    // The stored radiologist in the boxes (the record a save compares with).
    void showStored();
    db::ShownRecord shown_;  // the stored radiologist as the window opened on it
};
