#pragma once
// The pick list of registered out-patients.
#include "vb/ListForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRegisteredOPD : public ListForm {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);
    ~frmRegisteredOPD() override;

    void setResultCode(const QString&) {}
    void setValid(bool) {}
    void setPatientRecord(const QString& v) { patientRecord_ = v; }
    QString PatientRecord() const { return {}; }
    void setPatientType(const QString&) {}


    // Controls.
    QLabel* lblLabel0 = nullptr;  // "Registered Outpatients"
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    vb::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Lists the registrations for the kind of search and the text now chosen.
    void runSearch();

protected:
    void Form_Load() override;

private:
    void selectCurrent();

    QString patientRecord_;
};
