/*
 * Turns a typed search text into a DeptPatient and applies the account rules of the department
 * asked, showing each refusal in a message box. Both searches start at NotChosen; once a patient
 * is picked, the outcome is set to Refused and becomes Accepted only after every check passes, so
 * any early return reports a refusal. filled tells the caller whether to show the patient; only
 * the closed-bill refusal returns before it is set. Row checks go through admissionRow, and bitOf
 * maps each bit column to 1, 0 or -1.
 */
#include "DeptPatient.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "db/Connection.h"
#include "lookups/clsOutpatientSearch.h"
#include "vb/Dialogs.h"

namespace assessment {
namespace {

void refuse(const QString& message, int icon = vb::vbInformation, const QString& title = QStringLiteral("Message")) {
    vb::MsgBox(message, icon, title);
}

// A bit as 0 or 1 (a bit column reads back as a Boolean); Null and an empty text read as -1,
// which matches neither.
int bitOf(const db::Recordset& rs, const QString& field) {
    // Because Null and blank give -1, a test for == 1 or == 0 passes over them, while a test for
    // != 0 counts them as set.
    if (rs.isNull(field) || rs.text(field).trimmed().isEmpty()) return -1;
    return rs.number(field) != 0 ? 1 : 0;
}

}  // namespace

db::Recordset DeptPatientSearch::admissionRow(const QString& columns, const QString& idNum) const {
    // Only the IdNum is bound; the column list is spliced into the SQL text, and callers pass
    // fixed lists.
    return conn_.open(db::sql(QStringLiteral("select %1 from PATIENT_DATA..tbPatient2 where IdNum = ?").arg(columns), {idNum.trimmed()}));
}

PatientSearchResult DeptPatientSearch::SearchOutpatient(const QString& text, RequestDepartment department) const {
    PatientSearchResult r;
    clsOutpatientSearch search(conn_);
    // A failed lookup returns with NotChosen and nothing filled.
    if (!search.ValidatePatient(text)) return r;
    r.outcome = PatientOutcome::Refused;
    // A non-blank billing date means the account is closed; this refusal returns before filled is
    // set, so the boxes are not filled.
    if (!search.BillingDate().trimmed().isEmpty()) {
        refuse(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                              "Please contact BILLING DEPARTMENT for further instructions."),
               vb::vbExclamation, QStringLiteral("Closed Bill"));
        return r;
    }
    r.filled = true;
    DeptPatient& p = r.patient;
    p.outpatient = true;
    p.hospNum = search.HospitalNumber();
    p.idNum = search.IdNumber();
    // The out-patient name reads "LAST , FIRST MIDDLE"; the in-patient name below reads "LAST,
    // FIRSTMIDDLE".
    p.name = search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName();
    p.roomNo = QStringLiteral("OPD");
    // Only central supply reads the registration doctor; for laboratory, doctorId stays empty.
    if (department == RequestDepartment::CentralSupply) {
        const db::Recordset doctor =
            conn_.open(db::sql(QStringLiteral("select DoctorID1 from PATIENT_DATA..tbOutPatient where IDNum = ?"), {p.idNum.trimmed()}));
        if (!doctor.eof()) p.doctorId = doctor.text("DoctorID1");
    }
    const db::Recordset cash = admissionRow(QStringLiteral("AskCashbasis"), p.idNum);
    // With no admission row, no cash-basis check is made; a Null or blank AskCashbasis (-1)
    // refuses here.
    if (!cash.eof() && bitOf(cash, QStringLiteral("AskCashbasis")) != 0) {
        refuse(QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. "));
        r.cashBasis = true;
        return r;
    }
    // A revoked or missing registration refuses only for central supply.
    if (department == RequestDepartment::CentralSupply && !IsRegistrationActive(p.idNum)) {
        refuse(QStringLiteral("Patient's Registration is Revoked."));
        return r;
    }
    r.outcome = PatientOutcome::Accepted;
    return r;
}

PatientSearchResult DeptPatientSearch::SearchInpatient(const QString& text, RequestDepartment department) const {
    PatientSearchResult r;
    if (!session().PatientSearch->PatientListing(text, Ferrago::ListInpatients, true)) return r;
    const Ferrago::InpatientRecord& in = session().PatientSearch->Inpatient();
    r.outcome = PatientOutcome::Refused;
    r.filled = true;
    DeptPatient& p = r.patient;
    p.hospNum = in.HospitalNumber;
    p.idNum = in.IdNumber;
    p.name = in.LastName + QStringLiteral(", ") + in.FirstName + in.MiddleName;
    p.roomNo = in.RoomClassID;
    p.roomClass = in.RoomClassID.trimmed();
    p.doctorId = in.AttendingDrID;
    // With no admission row, an in-patient is accepted without any of these checks.
    const db::Recordset row = admissionRow(QStringLiteral("*"), in.IdNumber);
    if (!row.eof()) {
        if (department == RequestDepartment::CentralSupply) {
            if (bitOf(row, QStringLiteral("Askcashbasis")) == 1) {
                refuse(QStringLiteral("Patient's account has been placed under cash basis."));
                r.cashBasis = true;
                return r;
            }
            // Only an OkeyPH of 0 means closed; Null or blank (-1) passes.
            if (bitOf(row, QStringLiteral("OkeyPH")) == 0) {
                refuse(QStringLiteral("Patient's account has already been closed."));
                return r;
            }
        } else if (bitOf(row, QStringLiteral("OkeyLab")) == 1) {
            refuse(QStringLiteral("Patient's account has been placed under cash basis."));
            r.cashBasis = true;
            return r;
        }
    }
    r.outcome = PatientOutcome::Accepted;
    return r;
}

bool DeptPatientSearch::IsRegistrationActive(const QString& idNum) const {
    const db::Recordset rs =
        conn_.open(db::sql(QStringLiteral("select OPDStatus from PATIENT_DATA..tbOutPatient where IDNum = ?"), {idNum.trimmed()}));
    // No registration row gives false, and so does the status "R"; any other status gives true.
    return !rs.eof() && rs.text("OPDStatus").trimmed() != QLatin1String("R");
}

bool DeptPatientSearch::IsDepartmentCleared(const QString& idNum, const QString& department) const {
    const db::Recordset rs =
        conn_.open(db::proc(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), {idNum.trimmed(), department.trimmed()}));
    // Cleared means the procedure gave a row whose ClearDate is not blank.
    return !rs.eof() && !rs.text("ClearDate").trimmed().isEmpty();
}

}  // namespace assessment
