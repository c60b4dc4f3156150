#pragma once
// The pick list of registered out-patients.
#include "lookups/SearchListForm.h"

class QCheckBox;
class QLabel;

class frmRegisteredOPD : public SearchListForm {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);
    ~frmRegisteredOPD() override;

    void setResultCode(const QString&) {}
    void setValid(bool) {}
    void setPatientRecord(const QString& v) { patientRecord_ = v; }
    QString PatientRecord() const { return {}; }
    void setPatientType(const QString&) {}


    // Controls besides the search list's own.
    QLabel* lblLabel0 = nullptr;  // "Registered Outpatients"
    QCheckBox* chkCurrent = nullptr;

    // Lists the registrations for the kind of search and the text now chosen.
    void runSearch() override;

protected:
    void Form_Load() override;

private:
    QString patientRecord_;
};
