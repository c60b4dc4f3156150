#pragma once
// "Requests File": one patient's requests of the section; the second step of picking a request
// for its film records.
#include "films/RequestLists.h"

class frmRequestFile : public films::RequestPickList {
    Q_OBJECT
public:
    explicit frmRequestFile(QWidget* parent = nullptr);

    // Set before showing: whose requests, and the name shown above them.
    void setHospNum(const QString& v) { hospNum_ = v; }
    QString HospNum() const { return hospNum_; }
    void setPatientName(const QString& v) { patientName_ = v; }
    QString PatientName() const { return patientName_; }

    QLabel* lblName;

protected:
    void Form_Load() override;

private:
    QString hospNum_, patientName_;
};
