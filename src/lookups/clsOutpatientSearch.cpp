/*
 * Looks up a registered out-patient by admission number, copying the first matching row's columns
 * into the members. When the number does not give exactly one registration, the pick list
 * frmRegisteredOPD opens seeded with that number, and the picked code is queried again. Date
 * columns are split into a date string and a 12-hour time string.
 */
#include "clsOutpatientSearch.h"

#include "db/Connection.h"
#include "RegisteredOutpatients.h"
#include "frmRegisteredOPD.h"
#include "vb/Dialogs.h"

namespace {
// A date and time column written in `format`; empty for Null.
QString formatted(const db::Recordset& rs, const char* field, const QString& format) {
    // A Null column and an unreadable date both give an empty string, never a default date.
    if (rs.isNull(field)) return {};
    const QDateTime dt = rs.dateTime(field);
    return dt.isValid() ? dt.toString(format) : QString();
}
QString datePart(const db::Recordset& rs, const char* field) { return formatted(rs, field, QStringLiteral("MM/dd/yyyy")); }
// With AP present, hh is a 12-hour value: 14:05 becomes "02:05PM".
QString timePart(const db::Recordset& rs, const char* field) { return formatted(rs, field, QStringLiteral("hh:mmAP")); }
}  // namespace

bool clsOutpatientSearch::ValidatePatient(const QString& admissionNumber) {
    // All registrations, by admission number.
    using namespace RegisteredOutpatients;
    db::Recordset rs = connection_.open(List(Registrations::All, SearchBy::AdmissionNumber, admissionNumber));
    // Zero rows and several rows both open the list.
    if (rs.recordCount() != 1) {
        frmRegisteredOPD list;
        list.setPatientRecord(admissionNumber);
        vb::showModal(&list);
        if (!list.Valid()) return false;
        rs = connection_.open(List(Registrations::All, SearchBy::AdmissionNumber, list.ResultCode()));
        if (rs.isEmpty()) return false;
    }
    // Either way the first row is the one copied.
    rs.moveFirst();
    IdNumber_ = rs.text("IDNum");
    HospitalNumber_ = rs.text("HospNum");
    LastName_ = rs.text("LastName");
    FirstName_ = rs.text("FirstName");
    MiddleName_ = rs.text("MiddleName");
    AccountNum_ = rs.text("AccountNum");
    Company_ = rs.text("Company");
    AdmDate_ = datePart(rs, "AdmDate");
    // AdmDate and DcrDate each feed two members, the date and the time of the same column.
    AdmTime_ = timePart(rs, "AdmDate");
    DcrDate_ = datePart(rs, "DcrDate");
    DcrTime_ = timePart(rs, "DcrDate");
    BillingDate_ = datePart(rs, "BillingDate");
    Sex_ = rs.text("Sex");
    BirthDate_ = rs.text("BirthDate");
    Age_ = rs.text("Age");
    HouseStreet_ = rs.text("HouseStreet");
    Barangay_ = rs.text("Barangay");
    Town_ = rs.text("Town");
    Province_ = rs.text("Province");
    // An empty or all-space status becomes "1"; any other text is kept untrimmed.
    CivilStatus_ = rs.text("CivilStatus").trimmed().isEmpty() ? QStringLiteral("1") : rs.text("CivilStatus");
    return true;
}
