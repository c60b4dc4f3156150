#pragma once
// The registered out-patient lookup: by admission number, else through the pick list
// frmRegisteredOPD.
#include <QString>

namespace db { class Connection; }

class clsOutpatientSearch {
public:
    explicit clsOutpatientSearch(db::Connection& connection) : connection_(connection) {}

    // True when the admission number identifies exactly one registration or the user picked one;
    // the members then hold it. False changes nothing.
    bool ValidatePatient(const QString& admissionNumber);

    QString IdNumber() const { return IdNumber_; }
    QString HospitalNumber() const { return HospitalNumber_; }
    QString LastName() const { return LastName_; }
    QString FirstName() const { return FirstName_; }
    QString MiddleName() const { return MiddleName_; }
    QString AccountNum() const { return AccountNum_; }
    QString Company() const { return Company_; }
    QString AdmDate() const { return AdmDate_; }          // "mm/dd/yyyy"
    QString AdmTime() const { return AdmTime_; }          // "hh:mmAM"
    QString DcrDate() const { return DcrDate_; }
    QString DcrTime() const { return DcrTime_; }
    QString BillingDate() const { return BillingDate_; }
    QString Sex() const { return Sex_; }
    QString BirthDate() const { return BirthDate_; }
    QString Age() const { return Age_; }
    QString HouseStreet() const { return HouseStreet_; }
    QString Barangay() const { return Barangay_; }
    QString Town() const { return Town_; }
    QString Province() const { return Province_; }
    QString CivilStatus() const { return CivilStatus_; }  // "1" when empty

private:
    db::Connection& connection_;
    QString IdNumber_, HospitalNumber_, LastName_, FirstName_, MiddleName_, AccountNum_, Company_, AdmDate_, AdmTime_,
        DcrDate_, DcrTime_, BillingDate_, Sex_, BirthDate_, Age_, HouseStreet_, Barangay_, Town_, Province_,
        CivilStatus_;
};
