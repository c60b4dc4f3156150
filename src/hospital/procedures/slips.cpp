// Procedures of the charge-slip records: the lines of a charge slip, their cancellation by each
// road (whole slips, single requests, doctor's fees, supplies, paid requests), the charges of a
// patient, the verification of a slip, the patient's ledger, and the discharge notices.
//
// A cancelled line keeps its row with Status 'C' and gets one reversing entry in
// RADIOLOGY.tbKRAVCancellation. Cancelling a line that is already cancelled, or that is not
// there, is refused: a line is never reversed twice.
#include "db/Error.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "Stored.h"

namespace {

using hospital::stored::now;

// The request line a cancellation names: its number, and the charge slip and item it must have.
struct LineToCancel {
    QString requestNum, refNum, code;
    QString revenue;         // when not empty, the line must belong to this section
    QString patientType;     // "I"/"O"; empty: taken from the line
    QString amount;          // the reversing amount as sent; empty: the line's amount, negated
    bool amountIsNegated = false;
    QString userId;
};

// Marks the line cancelled and writes its reversing entry; refuses a line already cancelled or
// not found. The cash item the line took over is pending in the cash list again, and the ward
// request it served is pending again. True when it gave a cash item back.
bool cancelLine(db::ProcCall& c, const LineToCancel& l) {
    QString where = QStringLiteral("RequestNum = ?");
    QVariantList keys{l.requestNum};
    if (!l.refNum.isEmpty()) { where += QStringLiteral(" and RefNum = ?"); keys << l.refNum; }
    if (!l.code.isEmpty()) { where += QStringLiteral(" and ExamID = ?"); keys << l.code; }
    if (!l.revenue.isEmpty()) { where += QStringLiteral(" and RevenueID = ?"); keys << l.revenue; }
    const db::Recordset line = c.query(
        QStringLiteral("select RequestNum, RefNum, IDNum, Department, ExamID, Quantity, Amount, PatientType, "
                       "ifnull(Status, 'W') as Status, RequestValue from RADIOLOGY.tbKRAVRequest where ") + where, keys);
    if (line.eof())
        throw db::Error(QStringLiteral("%1: there is no request line %2 (%3) on charge slip %4.")
                            .arg(c.name(), l.requestNum, l.code, l.refNum),
                        db::ErrorKind::BadValue);
    if (line.text("Status") == QLatin1String("C"))
        throw db::Error(QStringLiteral("%1: the request line %2 (%3) is already cancelled.")
                            .arg(c.name(), l.requestNum, line.text("ExamID")),
                        db::ErrorKind::Refused);
    double reversing = -line.number("Amount");
    if (!l.amount.isEmpty()) {
        QString t = l.amount;
        t.remove(QLatin1Char(','));
        reversing = l.amountIsNegated ? t.toDouble() : -t.toDouble();
    }
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set Status = 'C', CancelDate = ?, CancelledBy = ? "
                          "where RequestNum = ?"),
           {now(), l.userId, line.value("RequestNum")});
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVCancellation (RequestNum, RefNum, IDNum, Department, ItemID, "
                          "Quantity, Amount, PatientType, SentBy, UserID, CancelDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {line.value("RequestNum"), line.value("RefNum"), line.value("IDNum"), line.value("Department"),
            line.value("ExamID"), -line.number("Quantity"), reversing,
            l.patientType.isEmpty() ? line.value("PatientType") : QVariant(l.patientType), c.name(), l.userId, now()});
    // The ward request the line served is pending again, to be charged anew (not without the
    // give-back extra, as on a server whose cancellations give nothing back).
    if (!hospital::does(hospital::Extra::CancellationGivesBack)) return false;
    if (const QString ward = line.text("RequestValue").trimmed(); !ward.isEmpty())
        c.exec(QStringLiteral("update STATION.tbNurseRequest set Status = 'P', StatusDate = ? "
                              "where RequestNum = ? and Status = 'S'"),
               {now(), ward});
    return hospital::stored::giveBackCashItem(c, line.value("RequestNum"));
}

// The line a cancellation names by its values from `first` on: request, admission, code, amount,
// charge slip or OR number, employee code (empty when not sent).
LineToCancel lineNamedFrom(const db::ProcCall& c, int first) {
    LineToCancel l;
    l.requestNum = c.trimmed(first);
    l.code = c.trimmed(first + 2);
    l.amount = c.trimmed(first + 3);
    l.refNum = c.trimmed(first + 4);
    l.userId = c.trimmed(first + 5);
    return l;
}

// The section's request cancellations: the line's values from `first` on (and, from the
// whole-slip road, the department after them).
db::Recordset sectionCancellation(db::ProcCall& c, const QString& patientType, int first = 0) {
    LineToCancel l = lineNamedFrom(c, first);
    l.patientType = patientType;
    cancelLine(c, l);
    return db::Recordset();
}

// RADIOLOGY..spKRAV_LoadChargeSlip 'revenue','reference': the lines of a charge slip still
// standing, in the order they were saved: request number, code, description, quantity, amount,
// department, location of a supply (its department's inventory location), and the kind of line.
const db::ProcedureRegistrar loadChargeSlip("RADIOLOGY..spKRAV_LoadChargeSlip", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select r.RequestNum, r.ExamID as Code, r.Description, r.Quantity, r.Amount, r.Department, "
                       "case when r.ItemType = 'S' then coalesce(nullif(r.LocationID, ''), d.LocationID, '') else '' end as Location, "
                       "r.ItemType as Kind "
                       "from RADIOLOGY.tbKRAVRequest r "
                       "left join BUILD_FILE.tbCoRevenueCode d on d.RevenueID = r.Department "
                       "where r.RefNum = ?2 and +r.RevenueID = ?1 and ifnull(r.Status, 'W') <> 'C' order by r.RequestNum"),
                   {c.trimmed(0), c.trimmed(1)});
});

// RADIOLOGY..spOB_OutCancellation2: an out-patient's request line. Six values from the single
// request window, seven (the department last) from the whole-slip road.
const db::ProcedureRegistrar outCancellation("RADIOLOGY..spOB_OutCancellation2", 6, 7,
                                             [](db::ProcCall& c) { return sectionCancellation(c, QStringLiteral("O")); });
// RADIOLOGY..spOB_InCancellation2: an in-patient's request line, seven values as above.
const db::ProcedureRegistrar inCancellation("RADIOLOGY..spOB_InCancellation2", 7, 7,
                                            [](db::ProcCall& c) { return sectionCancellation(c, QStringLiteral("I")); });

// RADIOLOGY..spRadio_InCancellation: section number, request, admission, code, amount, charge
// slip, employee code.
const db::ProcedureRegistrar radioInCancellation("RADIOLOGY..spRadio_InCancellation", 7, 7,
                                                 [](db::ProcCall& c) { return sectionCancellation(c, QStringLiteral("I"), 1); });

// RADIOLOGY..spRadio_CashCancellation: section number, request, admission, code, amount, OR
// number. The line's payment under the OR number is taken back, and the paid examination is
// pending again in the cash list, to be taken over anew.
const db::ProcedureRegistrar cashCancellation("RADIOLOGY..spRadio_CashCancellation", 6, 6, [](db::ProcCall& c) {
    const LineToCancel l = lineNamedFrom(c, 1);
    const bool givenBack = cancelLine(c, l);
    c.exec(QStringLiteral("delete from RADIOLOGY.tbKRAVCashPayment where ORNumber = ? and ItemID = ?"), {l.refNum, l.code});
    // A line taken over before the take-overs were kept apart: its O.R.'s line of the examination.
    if (!givenBack && hospital::does(hospital::Extra::CancellationGivesBack))
        c.exec(QStringLiteral("update BILLING.tbCashAssessment set Status = 'P' where rowid = (select rowid from "
                              "BILLING.tbCashAssessment where Ornumber = ? and ItemID = ? and Status = 'T' order by rowid limit 1)"),
               {l.refNum, l.code});
    return db::Recordset();
});

// RADIOLOGY..spKRAV_DoctorChargeCancel: "I"/"O", charge slip, admission, doctor code, the
// negated fee ("-150.50"), employee code. Cancels the first standing fee of that doctor on the slip.
const db::ProcedureRegistrar doctorChargeCancel("RADIOLOGY..spKRAV_DoctorChargeCancel", 6, 6, [](db::ProcCall& c) {
    const QVariant request = c.scalar(
        QStringLiteral("select RequestNum from RADIOLOGY.tbKRAVRequest where RefNum = ? and IDNum = ? and ExamID = ? "
                       "and Department = 'MD' and ifnull(Status, 'W') <> 'C' order by RequestNum limit 1"),
        {c.trimmed(1), c.trimmed(2), c.trimmed(3)});
    if (request.isNull())
        throw db::Error(QStringLiteral("%1: no doctor's fee of %2 stands on charge slip %3.").arg(c.name(), c.trimmed(3), c.trimmed(1)),
                        db::ErrorKind::Refused);
    LineToCancel l;
    l.requestNum = request.toString();
    l.amount = c.trimmed(4);
    l.amountIsNegated = true;
    l.patientType = c.trimmed(0).toUpper();
    l.userId = c.trimmed(5);
    cancelLine(c, l);
    return db::Recordset();
});

// RADIOLOGY..spRadio_CancelRequestOnly 'revenue','request': a supply line (its stock card is
// reversed apart).
const db::ProcedureRegistrar cancelRequestOnly("RADIOLOGY..spRadio_CancelRequestOnly", 2, 2, [](db::ProcCall& c) {
    LineToCancel l;
    l.requestNum = c.trimmed(1);
    l.revenue = c.trimmed(0);
    cancelLine(c, l);
    return db::Recordset();
});

// RADIOLOGY..spOB_ChargesbyPatient 'revenue','admission': the section's standing charge lines of
// one admission or registration, in the order they were saved.
const db::ProcedureRegistrar chargesByPatient("RADIOLOGY..spOB_ChargesbyPatient", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select RefNum, TransDate, ExamID as ItemID, Description, Quantity, Amount, UserID "
                                  "from RADIOLOGY.tbKRAVRequest where IDNum = ?2 and +RevenueID = ?1 "
                                  "and ifnull(Status, 'W') <> 'C' order by RequestNum"),
                   {c.trimmed(0), c.trimmed(1)});
});

// RADIOLOGY..spKRAV_VerifySlip 'reference': the standing lines saved under a charge-slip number.
const db::ProcedureRegistrar verifySlip("RADIOLOGY..spKRAV_VerifySlip", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select IDNum as AdmNum, ExamID as Code, Description, Quantity, Amount, UserID as Encoder "
                                  "from RADIOLOGY.tbKRAVRequest where RefNum = ? and ifnull(Status, 'W') <> 'C' "
                                  "order by RequestNum"),
                   {c.trimmed(0)});
});

// RADIOLOGY..spOB_PatientLedger 'admission','revenue': the patient's account with the section,
// one entry a row in the order they happened: each line charged (its date, its slip's number, its
// description, the amount charged) and each line cancelled (the amount credited), with the balance
// after each; Owed, on every row, is the balance after the last. The program lays each entry out as
// its printed line (cash/frmLedger.cpp).
#define LEDGER_DATE(col)                                                                                           \
    "strftime('%m/%d/%Y ', " col ") || printf('%02d', (cast(strftime('%H', " col ") as integer) + 11) % 12 + 1) || " \
    "strftime(':%M ', " col ") || case when strftime('%H', " col ") < '12' then 'AM' else 'PM' end"
const db::ProcedureRegistrar patientLedger("RADIOLOGY..spOB_PatientLedger", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select EntryDate, RefNum, Particulars, Charges, Credits, Balance, Owed "
                       "from ("
                       "select Stamp, Kind, " LEDGER_DATE("Stamp") " as EntryDate, RefNum, "
                       "case when Kind = 0 then Description else 'CANCELLED: ' || Description end as Particulars, "
                       "Charges, Credits, "
                       "sum(ifnull(Charges, 0) - ifnull(Credits, 0)) over (order by Stamp, Kind, RefNum, Entry rows unbounded preceding) as Balance, "
                       "sum(ifnull(Charges, 0) - ifnull(Credits, 0)) over () as Owed, Entry "
                       "from ("
                       " select r.TransDate as Stamp, 0 as Kind, r.RefNum, r.RequestNum as Entry, "
                       "  coalesce(r.Description, r.ExamID, '') as Description, r.Amount as Charges, null as Credits "
                       " from RADIOLOGY.tbKRAVRequest r where r.IDNum = ?1 and +r.RevenueID = ?2 "
                       " union all "
                       " select x.CancelDate, 1, x.RefNum, x.RequestNum, coalesce(r.Description, x.ItemID, ''), null, -x.Amount "
                       " from RADIOLOGY.tbKRAVCancellation x join RADIOLOGY.tbKRAVRequest r on r.RequestNum = x.RequestNum "
                       " where x.IDNum = ?1 and +r.RevenueID = ?2"
                       ")) order by Stamp, Kind, RefNum, Entry"),
                   {c.trimmed(0), c.trimmed(1)});
});
#undef LEDGER_DATE

// ---------------------------------------------------------------------------------------------
// Discharge notices.

// Radiology..spRadio_LoadDischargeNotice 'revenue': the section's notices, newest first.
const db::ProcedureRegistrar loadDischargeNotice("RADIOLOGY..spRadio_LoadDischargeNotice", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) "
                       "as PatientName, a.RoomID, n.IDNum, n.DischargeNurse, n.NoticeDate, n.ClearDate "
                       "from RADIOLOGY.tbOBDischargeNotice n "
                       "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IDNum "
                       "left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                       "where n.RevenueID = ? order by n.NoticeDate desc, n.IDNum"),
                   {c.trimmed(0)});
});

// Radiology..spOB_LoadDischargeNoticePatient 'admission': the section's notice of one admission
// with the patient, the admission and, once cleared, who cleared it ("(code) name").
const db::ProcedureRegistrar loadNoticePatient("RADIOLOGY..spOB_LoadDischargeNoticePatient", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select m.LastName, m.FirstName, m.MiddleName, a.HospNum, n.IDNum, "
                       "trim(ifnull(d.FirstName || ' ', '') || ifnull(d.MiddleName || ' ', '') || ifnull(d.LastName, '')) as Doctor, "
                       "a.RoomID, n.DischargeNurse, n.Remarks, a.AdmDate, n.NoticeDate, n.OrderedDate, "
                       "case when n.ClearedBy is null then null "
                       "     else '(' || n.ClearedBy || ') ' || ifnull(e.FirstName || ' ' || e.LastName, '') end as UserID, "
                       "n.ClearDate, n.ClearRemarks "
                       "from RADIOLOGY.tbOBDischargeNotice n "
                       "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IDNum "
                       "left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                       "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = a.AttendingDrID "
                       "left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = n.ClearedBy "
                       "where n.IDNum = ? and n.RevenueID = 'WC'"),
                   {c.trimmed(0)});
});

// Radiology..spOB_ClearPatientForDischarge 'admission','employee','remarks': clears the notice;
// a notice that is not there or already cleared is refused.
const db::ProcedureRegistrar clearForDischarge("RADIOLOGY..spOB_ClearPatientForDischarge", 3, 3, [](db::ProcCall& c) {
    const int changed = c.exec(QStringLiteral("update RADIOLOGY.tbOBDischargeNotice set ClearDate = ?, ClearedBy = ?, "
                                              "ClearRemarks = ? where IDNum = ? and RevenueID = 'WC' and ClearDate is null"),
                               {now(), c.trimmed(1), c.arg(2), c.trimmed(0)});
    if (changed == 0)
        throw db::Error(QStringLiteral("%1: admission %2 has no discharge notice waiting for clearance.").arg(c.name(), c.trimmed(0)),
                        db::ErrorKind::Refused);
    return db::Recordset();
});

}  // namespace
