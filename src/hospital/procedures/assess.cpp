// Procedures of the assessments (priced quotations before payment): one line saved under its
// assessment number, the status lists, the revoke, the lines of a reprint, the print work rows of
// a slip, and the room class an examination is priced by.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QDateTime>

namespace {

using hospital::stored::stamp;

// The section's assessments, one row per assessment number. Columns by position: hospital
// number, patient name, admission number, examinations, assessment number, OR number, date
// (mm/dd/yyyy), section, total amount.
const char* const kStatusRows =
    "select HospNum, max(PatientName) as PatientName, max(IdNum) as IDNum, "
    " group_concat(Description, ', ') as Examinations, AssessNum as RefNum, "
    " coalesce(max(trim(Ornumber)), '') as ORNumber, strftime('%m/%d/%Y', min(AssessDate)) as AssessDate, "
    " RevenueID, printf('%.2f', sum(Amount)) as Amount "
    "from BILLING.tbCashAssessment where RevenueID = ?1 and coalesce(AssessNum, '') <> '' ";
const char* const kStatusGroup = " group by AssessNum, HospNum, RevenueID order by min(AssessDate) desc, AssessNum desc";

db::Recordset statusList(db::ProcCall& c, const QString& filter = {}, const QVariantList& more = {}) {
    QVariantList values{c.trimmed(0)};
    values << more;
    return c.query(QLatin1String(kStatusRows) + filter + QLatin1String(kStatusGroup), values);
}

// RADIOLOGY..spRadio_AssessmentEntry: one assessment line. Values: (unused), patient name,
// date, department, code, quantity, amount, user, assessment number, admission number,
// hospital number, doctor code, doctor name, section. The line is dated by the server's clock.
const db::ProcedureRegistrar assessmentEntry("RADIOLOGY..spRadio_AssessmentEntry", 14, 14, [](db::ProcCall& c) {
    const QString number = c.trimmed(8);
    if (number.isEmpty()) throw db::Error(QStringLiteral("An assessment line needs its assessment number."));
    const QString department = c.trimmed(3), code = c.trimmed(4);
    const double quantity = c.quantity(5, "quantity"), amount = c.quantity(6, "amount");
    // The description of the line's code: an examination or other revenue item, a doctor's fee,
    // or a supply of the inventory.
    const QVariant description = c.scalar(
        QStringLiteral("select coalesce("
                       " (select OtherRevenue from BUILD_FILE.tbCoOtherRevenue where ?1 <> 'MD' and OtherRevenueID = ?2),"
                       " (select 'PROF. FEE: DR. ' || LastName || ', ' || FirstName from BUILD_FILE.tbCoDoctor "
                       "   where ?1 = 'MD' and DoctorID = ?2),"
                       " (select ItemName from BUILD_FILE.tbInvMaster where ItemID = ?2))"),
        {department, code});
    c.exec(QStringLiteral("insert into BILLING.tbCashAssessment (AssessNum, PatientName, AssessDate, Department, ItemID, "
                          "Description, Quantity, Amount, UserID, IdNum, HospNum, DoctorID, DoctorName, RevenueID, Status) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
           {number, c.arg(1), stamp(db::serverNow()), department, code, description, quantity, amount, c.trimmed(7),
            c.trimmed(9), c.trimmed(10), c.trimmed(11), c.arg(12), c.trimmed(13)});
    return db::Recordset();
});

// RADIOLOGY..spOB_AssessmentStatus 'section': the list as the status window first shows it.
const db::ProcedureRegistrar obStatus("RADIOLOGY..spOB_AssessmentStatus", 1, 1,
                                      [](db::ProcCall& c) { return statusList(c); });
// RADIOLOGY..spMRI_AssessmentStatus 'section': the list after a revoke (the same rows).
const db::ProcedureRegistrar mriStatus("RADIOLOGY..spMRI_AssessmentStatus", 1, 1,
                                       [](db::ProcCall& c) { return statusList(c); });
// RADIOLOGY..spMRI_AssessmentStatus_Search 'section','last name': the assessments of patients
// whose name begins with the text.
const db::ProcedureRegistrar searchStatus("RADIOLOGY..spMRI_AssessmentStatus_Search", 2, 2, [](db::ProcCall& c) {
    return statusList(c, QStringLiteral("and substr(PatientName, 1, length(?2)) = ?2 "), {c.trimmed(1)});
});

// RADIOLOGY..spAssess_Revoke 'hospital number','assessment number','section': removes the lines
// of an assessment that is not paid. Refuses, writing nothing, when nothing unpaid is left to
// revoke (another workstation took the payment or revoked it meanwhile).
const db::ProcedureRegistrar revoke("RADIOLOGY..spAssess_Revoke", 3, 3, [](db::ProcCall& c) {
    const QString number = c.trimmed(1);
    const QVariant paid = c.scalar(QStringLiteral("select count(*) from BILLING.tbCashAssessment where AssessNum = ? and "
                                                  "coalesce(trim(Ornumber), '') <> ''"),
                                   {number});
    if (paid.toInt() > 0)
        throw db::Error(QStringLiteral("The assessment %1 was paid meanwhile: it was not revoked.").arg(number));
    if (c.exec(QStringLiteral("delete from BILLING.tbCashAssessment where AssessNum = ? and coalesce(HospNum, '') = ? and "
                              "RevenueID = ?"),
               {number, c.trimmed(0), c.trimmed(2)}) == 0)
        throw db::Error(QStringLiteral("The assessment %1 is no longer on file: it was revoked meanwhile.").arg(number));
    return db::Recordset();
});

// Radiology.dbo.spMRI_AssessmentReprint 'assessment number': its lines in the order saved.
const db::ProcedureRegistrar reprint("RADIOLOGY..spMRI_AssessmentReprint", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select ItemID as Code, Description, Quantity, Amount from BILLING.tbCashAssessment "
                                  "where AssessNum = ? order by rowid"),
                   {c.trimmed(0)});
});

// REPORTS..spGlobal_DumpChargeSlip: one print work row of a slip. Values: code, description,
// quantity, unit price, amount, user, reference.
const db::ProcedureRegistrar dumpChargeSlip("REPORTS..spGlobal_DumpChargeSlip", 7, 7, [](db::ProcCall& c) {
    const auto numberOrNull = [&](int i) { return c.trimmed(i).isEmpty() ? QVariant() : QVariant(c.number(i)); };
    c.exec(QStringLiteral("insert into REPORTS.tbChargeSlip (ItemID, Description, Quantity, Price, Amount, UserID, RefNum, "
                          "TransDate) values (?, ?, ?, ?, ?, ?, ?, ?)"),
           {c.trimmed(0), c.arg(1), numberOrNull(2), numberOrNull(3), numberOrNull(4), c.trimmed(5), c.trimmed(6),
            stamp(db::serverNow())});
    return db::Recordset();
});

// Clinical_Area..spOB_GetRoomClassID 'admission number': the room class of an admitted
// patient's room; no row for anyone else.
const db::ProcedureRegistrar roomClass("CLINICAL_AREA..spOB_GetRoomClassID", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select r.RoomClassID as RoomClassID from PATIENT_DATA.tbPatient2 a "
                                  "join BUILD_FILE.tbCoRoom r on r.RoomID = a.RoomID where a.IdNum = ?"),
                   {c.trimmed(0)});
});

}  // namespace
