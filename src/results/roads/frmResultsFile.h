#pragma once
// The results list of the result inquiry: one patient's results. The caller sets HospNum and
// PatientName before each showing and reads Valid, ResultCode (the request number) and FormType
// after it closes.
#include "vb/ListForm.h"

class frmResultsFile : public ListForm {
    Q_OBJECT
public:
    explicit frmResultsFile(QWidget* parent = nullptr);

    void setHospNum(const QString& v) { hospNum_ = v; }
    void setPatientName(const QString& v) { patientName_ = v; }
    QString ResultCode() const { return resultCode_; }
    // The picked result's format code (its ResultFormType).
    QString FormType() const { return resultFormType_; }
    bool Valid() const { return valid_; }

    QLabel* lblTitle;
    QLabel* lblName;
    vb::FlexGrid* grdTable;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;

private:
    QString hospNum_, patientName_, resultCode_, resultFormType_;
    bool valid_ = false;
};
