#pragma once
// The patient record, looked up by hospital number (no pick list).
#include <QString>

namespace db { class Connection; }

class clsPatientInfo {
public:
    explicit clsPatientInfo(db::Connection& connection) : connection_(connection) {}

    // Hospital number of an admission; "CASH" when the admission is not found.
    QString GetHospnum(const QString& admissionNumber);
    // True when the patient exists; the record members then hold it. False changes nothing.
    bool Search(const QString& hospitalNumber);

    QString HospNum() const { return HospNum_; }
    QString LastName() const { return LastName_; }
    QString FirstName() const { return FirstName_; }
    QString MiddleName() const { return MiddleName_; }
    QString CivilStatus() const { return CivilStatus_; }
    QString Sex() const { return Sex_; }
    QString BirthDate() const { return BirthDate_; }
    QString Age() const { return Age_; }
    QString XRayNum() const { return XRayNum_; }
    QString UltraNum() const { return UltraNum_; }
    QString CTNum() const { return CTNum_; }
    QString TelNum() const { return TelNum_; }
    QString HouseStreet() const { return HouseStreet_; }
    QString Barangay() const { return Barangay_; }
    QString ZipCode() const { return ZipCode_; }
    QString Town() const { return Town_; }
    QString Province() const { return Province_; }

private:
    db::Connection& connection_;
    QString HospNum_, LastName_, FirstName_, MiddleName_, CivilStatus_, Sex_, BirthDate_, Age_, XRayNum_, UltraNum_,
        CTNum_, TelNum_, HouseStreet_, Barangay_, ZipCode_, Town_, Province_;
};
