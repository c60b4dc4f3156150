#pragma once
// The pick list of registered out-patients.
#include "GridPickList.h"

class QCheckBox;

class frmRegisteredOPD : public GridPickList {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);
    ~frmRegisteredOPD() override;

    void setResultCode(const QString&) {}
    void setValid(bool) {}
    void setPatientRecord(const QString& v) { patientRecord_ = v; }
    QString PatientRecord() const { return {}; }
    void setPatientType(const QString&) {}


    // Controls besides the shared ones.
    QLabel* lblLabel0 = nullptr;  // "Registered Outpatients"
    QCheckBox* chkCurrent = nullptr;

    void runSearch() override;

protected:
    void loadList() override;
    // Down starts the list at its first row.
    void moveIntoList() override;

private:
    void layoutGrid();

    QString patientRecord_;
};
