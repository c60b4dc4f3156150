// Procedures of the section's cash patients: the pending cash list (assessment lines of the
// section not yet taken over into requests), the walk-in list, the lines of an assessment or
// O.R. payment, and the save of one cash request line.
#include "db/Error.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "Stored.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <sqlite3.h>

namespace {

using hospital::stored::now;

// An assessment line of the section still pending: not cancelled, not taken over into requests
// (Status 'T', set by the save that took it over, under its OR number or a charge-slip number),
// and not saved under its OR number before take-overs were marked. The pending lines have an
// index of their own (ixCashAssessmentPending), so the list never walks the history; a query of
// one number's lines finds them by the number instead (its section test is kept off the index).
// Without the taken-unlisted extra, as a server that lists what it was given: every line not
// cancelled.
QLatin1String pendingCondition() {
    if (!hospital::does(hospital::Extra::TakenLineUnlisted)) return QLatin1String("coalesce(a.Status, '') <> 'C'");
    return QLatin1String("coalesce(a.Status, '') not in ('C', 'T') "
                         "and not exists (select 1 from RADIOLOGY.tbKRAVRequest r where r.RefNum = a.Ornumber and r.ExamID = a.ItemID "
                         "                and coalesce(r.Status, '') <> 'C')");
}

// The patient's name, "LAST, FIRST MIDDLE", from the patient master or the walk-ins.
const char* const kPatientName =
    "trim(coalesce(m.LastName, w.LastName, '') || ', ' || coalesce(m.FirstName, w.FirstName, '') || ' ' || "
    "coalesce(m.MiddleName, w.MiddleName, ''))";

// RADIOLOGY..spRadio_CashList: department number, filter (unused); the pending cash items of the
// section, by patient name: O.R. number (or the assessment number while unpaid), patient name,
// item code, description, amount.
const db::ProcedureRegistrar cashList("RADIOLOGY..spRadio_CashList", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select coalesce(nullif(trim(a.Ornumber), ''), a.AssessNum) as ORNumber, %1 as PatientName, "
                                  "a.ItemID as ItemID, a.Description as Description, a.Amount as Amount "
                                  "from BILLING.tbCashAssessment a "
                                  "left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                                  "left join PATIENT_DATA.tbCashPatient w on w.HospNum = a.HospNum "
                                  "where a.RevenueID = 'WC' and %2 order by PatientName, ORNumber, a.rowid")
                       .arg(QLatin1String(kPatientName), pendingCondition()));
});

// RADIOLOGY..spRadio_CashPatient: name; the walk-ins whose last name begins with it.
const db::ProcedureRegistrar cashPatient("RADIOLOGY..spRadio_CashPatient", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select HospNum, IdNum as OPDNum, LastName, FirstName, MiddleName, Address1 as HouseStreet, "
                                  "Address2 as Barangay, Address3 as Town, BirthDate, Age, CivilStatusId as CivilStatus, Sex "
                                  "from PATIENT_DATA.tbCashPatient where LastName like ? || '%' "
                                  "order by LastName, FirstName, MiddleName"),
                   {c.trimmed(0)});
});

// The pending lines of one assessment, by its OR or assessment number, with the requesting doctor
// and the kind of patient it was made for (PatientKind: "W" a walk-in, whose ID number is CASH;
// "I" an in-patient, whose ID number is an admission number, all digits; "O" an out-patient, any
// other ID number; "" none given). The stand-in answers both list procedures so; on the server each
// gives its own road's lines (see ServerShape.cpp). Listed in a save, the number is the one the
// save takes over (see takeCashItem).
db::Recordset assessmentLines(db::ProcCall& c) {
    hospital::stored::rememberListed(c, c.trimmed(0));
    return c.query(QStringLiteral("select a.ItemID as Code, a.Description as Description, "
                                  "case when a.Quantity > 0 then a.Amount / a.Quantity else a.Amount end as Price, "
                                  "a.Quantity as Quantity, a.Amount as Amount, a.DoctorID as Requestdocid, "
                                  "case when d.DoctorID is null then null else 'DR. ' || d.LastName || ', ' || d.FirstName end as reqDoc, "
                                  "case when coalesce(trim(a.IdNum), '') = '' then '' when upper(trim(a.IdNum)) = 'CASH' then 'W' "
                                  "     when trim(a.IdNum) not glob '*[^0-9]*' then 'I' else 'O' end as PatientKind "
                                  "from BILLING.tbCashAssessment a left join BUILD_FILE.tbCoDoctor d on d.DoctorID = a.DoctorID "
                                  "where (a.Ornumber = :number or a.AssessNum = :number) and +a.RevenueID = 'WC' and %1 "
                                  "order by a.rowid")
                       .arg(pendingCondition()),
                   {c.trimmed(0)});
}

// RADIOLOGY..spMRI_ListOutExams: OR or assessment number; its pending lines (out-patient road).
const db::ProcedureRegistrar listOutExamsMri("RADIOLOGY..spMRI_ListOutExams", 1, 1, assessmentLines);
// RADIOLOGY..spRadio_ListOutExams: OR or assessment number, department number; its pending lines.
const db::ProcedureRegistrar listOutExams("RADIOLOGY..spRadio_ListOutExams", 2, 2, assessmentLines);

// RADIOLOGY..spMRI_SaveCashRequest: one examination line of a cash request.
//  1 OPD number, 2 code, 3 quantity, 4 amount, 5 hospital number, 6 doctor code, 7 employee code,
//  8 reference (OR or charge-slip number), 9 room, 10-16 film counts, 17 nursing value, 18 department.
// A line of a paid request is taken over once: the same examination under the same OR is refused.
const db::ProcedureRegistrar saveCashRequest("RADIOLOGY..spMRI_SaveCashRequest", 18, 18, [](db::ProcCall& c) {
    for (const auto& [i, what] : {std::pair{1, "examination code"}, std::pair{7, "reference number"}})
        if (c.trimmed(i).isEmpty())
            throw db::Error(QStringLiteral("%1: the %2 is missing.").arg(c.name(), QString::fromLatin1(what)), db::ErrorKind::BadValue);
    const QString ref = c.trimmed(7), code = c.trimmed(1);
    if (ref.startsWith(QLatin1String("OR")) &&
        !c.scalar(QStringLiteral("select 1 from RADIOLOGY.tbKRAVRequest where RefNum = ? and ExamID = ? and coalesce(Status, '') <> 'C'"),
                  {ref, code})
             .isNull())
        throw db::Error(QStringLiteral("%1: %2 was already saved under %3.").arg(c.name(), code, ref), db::ErrorKind::Refused);
    const double quantity = c.quantity(2, "quantity"), amount = c.quantity(3, "amount");
    const QVariant name =
        c.scalar(QStringLiteral("select OtherRevenue from BUILD_FILE.tbCoOtherRevenue where OtherRevenueID = ?"), {code});
    QVariantList values{ref, c.trimmed(4), c.trimmed(0), c.trimmed(17), code, name.isNull() ? code : name.toString(), quantity,
                        quantity > 0 ? QVariant(amount / quantity) : QVariant(amount), amount, c.trimmed(5), c.trimmed(8),
                        c.trimmed(16), now(), c.trimmed(6)};
    for (int k = 0; k < 7; ++k) values << int(c.number(9 + k));
    c.exec(QStringLiteral(
               "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
               "Description, Quantity, Price, Amount, DoctorID, RoomID, RequestValue, TransDate, Status, UserID, "
               "Film1, Film2, Film3, Film4, Film5, Film6, Film7, PatientType, FormType) "
               "values (?, ?, ?, 'WC', ?, 'E', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?, ?, ?, ?, ?, ?, ?, 'O', '')"),
           values);
    const qlonglong requestNum = c.lastInsertRowId();
    hospital::stored::takeCashItem(c, requestNum, c.trimmed(4), code, ref, {c.trimmed(5), quantity, amount});
    // The requesting doctor's name, as the other saves keep it beside the code.
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set DoctorName = (select 'DR. ' || d.LastName || ', ' || d.FirstName "
                          "from BUILD_FILE.tbCoDoctor d where d.DoctorID = tbKRAVRequest.DoctorID) where RequestNum = ?"),
           {requestNum});
    return c.query(QStringLiteral("select ? as RequestNum"), {requestNum});
});

}  // namespace

namespace hospital::stored {

namespace {

// The assessment and O.R. numbers whose lines were listed on a connection in its open
// transaction, by connection; a connection's list goes when its transaction ends.
QMutex listedLock;
QHash<sqlite3*, QString>& listedByConnection() {
    static QHash<sqlite3*, QString> listed;
    return listed;
}
void forget(void* handle) {
    const QMutexLocker lock(&listedLock);
    listedByConnection().remove(static_cast<sqlite3*>(handle));
}
int forgetAtCommit(void* handle) {
    forget(handle);
    return 0;  // the commit goes on
}

}  // namespace

void keepListedPerTransaction(sqlite3* handle) {
    // The stand-in's procedures are the only users of these hooks on its connections.
    forget(handle);
    sqlite3_commit_hook(handle, &forgetAtCommit, handle);
    sqlite3_rollback_hook(handle, &forget, handle);
}

void rememberListed(const db::ProcCall& c, const QString& number) {
    // Only a save's (a transaction that holds the write locks, whose end the hooks see): a list
    // read alone is no save's, and a reader's end calls no hook.
    const QString key = number.trimmed().toUpper();
    if (key.isEmpty() || sqlite3_txn_state(c.handle(), nullptr) != SQLITE_TXN_WRITE) return;
    const QMutexLocker lock(&listedLock);
    QString& listed = listedByConnection()[c.handle()];
    const QString entry = key + QLatin1Char('\x1f');
    if (listed.isEmpty()) listed = QStringLiteral("\x1f");
    if (!listed.contains(QLatin1Char('\x1f') + entry)) listed += entry;
}

QString listedInTransaction(const db::ProcCall& c) {
    const QMutexLocker lock(&listedLock);
    return listedByConnection().value(c.handle());
}

void takeCashItem(const db::ProcCall& c, qlonglong requestNum, const QString& hospNum, const QString& code,
                  const QString& reference, const CashItemHint& hint) {
    const bool paid = reference.startsWith(QLatin1String("OR"));
    const auto pendingLine = [&](const QString& where, const QVariantList& values) {
        return c.query(QStringLiteral("select rowid, AssessNum, Ornumber, Status from BILLING.tbCashAssessment a "
                                      "where a.RevenueID = 'WC' and a.ItemID = ?1 and coalesce(a.Status, '') not in ('C', 'T') and ") +
                           where,
                       QVariantList{code} + values);
    };
    db::Recordset line;
    if (paid) line = pendingLine(QStringLiteral("a.Ornumber = ?2 order by a.rowid limit 1"), {reference});
    // The number the save read its lines of (an assessment's, or an O.R.'s under a charge slip).
    if (!paid && hospital::does(hospital::Extra::NumbersOwnLine))
        for (const QString& number : listedInTransaction(c).split(QLatin1Char('\x1f'), Qt::SkipEmptyParts)) {
            line = pendingLine(QStringLiteral("(a.AssessNum = ?2 or a.Ornumber = ?2) order by a.rowid limit 1"), {number});
            if (!line.eof()) break;
        }
    if (!paid && line.eof())
        line = pendingLine(QStringLiteral("a.HospNum = ?2 and coalesce(trim(a.Ornumber), '') = '' "
                                          "order by (coalesce(a.DoctorID, '') = ?3) + (a.Quantity = ?4) + (a.Amount = ?5) desc, a.rowid limit 1"),
                           {hospNum, hint.doctorId, hint.quantity, hint.amount});
    if (line.eof()) return;
    c.exec(QStringLiteral("update BILLING.tbCashAssessment set Status = 'T' where rowid = ?"), {line.value(0)});
    c.exec(QStringLiteral("insert or replace into BILLING.tbCashTakeOver (RequestNum, AssessNum, Ornumber, ItemID, PriorStatus) "
                          "values (?, ?, ?, ?, ?)"),
           {requestNum, line.value(1), line.value(2), code, line.value(3)});
}

bool giveBackCashItem(const db::ProcCall& c, const QVariant& requestNum) {
    const db::Recordset taken = c.query(
        QStringLiteral("select AssessNum, Ornumber, ItemID, PriorStatus from BILLING.tbCashTakeOver where RequestNum = ?"),
        {requestNum});
    if (taken.eof()) return false;
    // Found by the number it was taken under (its assessment, or the O.R. of a line without one).
    const bool byAssessment = !taken.value(0).isNull();
    c.exec(QStringLiteral("update BILLING.tbCashAssessment set Status = ?3 where rowid = ("
                          " select rowid from BILLING.tbCashAssessment where %1 = ?1 and ItemID = ?2 and Status = 'T' "
                          " order by rowid limit 1)")
               .arg(byAssessment ? QStringLiteral("AssessNum") : QStringLiteral("Ornumber")),
           {byAssessment ? taken.value(0) : taken.value(1), taken.value(2), taken.value(3)});
    c.exec(QStringLiteral("delete from BILLING.tbCashTakeOver where RequestNum = ?"), {requestNum});
    return true;
}

}  // namespace hospital::stored
