#pragma once
// "Clear Patient for Discharge": the discharge notice of one admitted patient, and the section's
// clearance of the patient with remarks. A notice already cleared opens read-only.
#include "db/ShownRecord.h"
#include "vb/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmClearPatient : public vb::Form {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget* parent = nullptr);

    // The admission number whose notice the window loads; set before it is shown.
    void setIDNum(const QString& v) { idNum_ = v; }

    QLineEdit *txtSname, *txtFname, *txtMname;
    QLineEdit *txtHospNo, *txtRoomNo, *txtAdmNo, *txtAdmDate, *txtDoctor;
    QLineEdit *txtNoticeDate, *txtOrderDate, *txtDischargeNurse;
    QPlainTextEdit* txtRemarks;
    QLineEdit *txtClearedBy, *txtClearDate;
    QPlainTextEdit* txtClearRemarks;
    QPushButton *cmdSave, *cmdIgnore;

    void cmdSave_Click();

protected:
    void Form_Load() override;
    void done(int result) override;

private:
    void CloseForm() { reject(); }
    QString idNum_;
    db::ShownRecord shown_;  // the notice's clearance as shown
};
