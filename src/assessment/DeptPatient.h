#pragma once
// The patient of a departmental request (central supply, laboratory): found through the
// out-patient lookup or the patient search component's in-patient list, then checked against
// the account rules of the department asked. Refusals are told to the user here.
#include <QString>

namespace db { class Connection; class Recordset; }

namespace assessment {

enum class RequestDepartment { CentralSupply, Laboratory };

// What the window's patient boxes show.
struct DeptPatient {
    QString hospNum, idNum, name, roomNo;
    QString doctorId;   // attending (in-patient) or registration (out-patient) doctor
    QString roomClass;  // the room class that prices an in-patient's exams; empty for an out-patient
    bool outpatient = false;
};

enum class PatientOutcome {
    NotChosen,  // the user left the list: nothing changes
    Refused,    // found but refused (the message was shown); `shown` says what the boxes show
    Accepted,
};

struct PatientSearchResult {
    PatientOutcome outcome = PatientOutcome::NotChosen;
    bool filled = false;  // `patient` is to be shown (a closed bill is refused before the boxes are filled)
    bool cashBasis = false;  // refused because the account is under cash basis
    DeptPatient patient;
};

// The lookups and account checks, on the connection it is given.
class DeptPatientSearch {
public:
    explicit DeptPatientSearch(db::Connection& connection) : conn_(connection) {}

    PatientSearchResult SearchOutpatient(const QString& text, RequestDepartment department) const;
    PatientSearchResult SearchInpatient(const QString& text, RequestDepartment department) const;

    // False when the registration is revoked ("R") or missing.
    bool IsRegistrationActive(const QString& idNum) const;
    // True when the department has already cleared the admission's account.
    bool IsDepartmentCleared(const QString& idNum, const QString& department) const;

private:
    // The admission's row of PATIENT_DATA..tbPatient2, in the columns asked.
    db::Recordset admissionRow(const QString& columns, const QString& idNum) const;

    db::Connection& conn_;
};

}  // namespace assessment
