// Procedures of the radiology family that the charge entry uses: the nursing-station feedback,
// the OR payment mark, the account search and the HMO test.
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::now;

// RADIOLOGY..spRadio_InNurseUpdate: hospital number, admission or OPD number, item code, revenue
// code; one line charged serves one of the patient's pending nursing-station requests for the
// item, the oldest: two requests for the same examination (a repeat scan) are served by two lines.
// The revenue code sent is the section's own, also for a supply's line, whose request the ward
// filed under the supply's department: a request for the item filed under the code sent is served
// first, else one filed under any other department. The line just charged (the patient's newest
// of the item) then names the request it served, so that cancelling it gives that request back,
// whichever request value it was saved with. A supply's request is named only on a supply line
// charged since the request was filed that names no request yet: a supply reported without being
// charged (it has no stock location) leaves an earlier charge of the item as it was.
const db::ProcedureRegistrar inNurseUpdate("RADIOLOGY..spRadio_InNurseUpdate", 4, 4, [](db::ProcCall& c) {
    const db::Recordset served = c.query(QStringLiteral("select RequestNum, RevenueID = ?4 as OwnCode, RequestDate "
                                                        "from STATION.tbNurseRequest where HospNum = ?1 and IdNum = ?2 "
                                                        "and ItemID = ?3 and Status = 'P' "
                                                        "order by RevenueID = ?4 desc, RequestDate, RequestNum limit 1"),
                                         {c.trimmed(0), c.trimmed(1), c.trimmed(2), c.trimmed(3)});
    if (served.eof()) return db::Recordset();
    const QVariant request = served.value(QStringLiteral("RequestNum"));
    c.exec(QStringLiteral("update STATION.tbNurseRequest set Status = 'S', StatusDate = ? where RequestNum = ?"), {now(), request});
    const QString newestLine = QStringLiteral(
        "select max(RequestNum) from RADIOLOGY.tbKRAVRequest where IDNum = ?2 and ExamID = ?3 and ifnull(Status, 'W') <> 'C'");
    if (served.number(QStringLiteral("OwnCode")) != 0) {
        c.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set RequestValue = ?1 where RequestNum = (") + newestLine +
                   QStringLiteral(")"),
               {request.toString(), c.trimmed(1), c.trimmed(2)});
        return db::Recordset();
    }
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set RequestValue = ?1 where RequestNum = (") + newestLine +
               QStringLiteral(") and ItemType = 'S' and ifnull(RequestValue, '') = '' and (?4 is null or TransDate >= ?4)"),
           {request.toString(), c.trimmed(1), c.trimmed(2), served.value(QStringLiteral("RequestDate"))});
    return db::Recordset();
});

// RADIOLOGY..spRadio_CashUpdate: OR number, item code, revenue code; marks the item paid under the OR.
const db::ProcedureRegistrar cashUpdate("RADIOLOGY..spRadio_CashUpdate", 3, 3, [](db::ProcCall& c) {
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVCashPayment (ORNumber, ItemID, RevenueID, PaidDate) values (?, ?, ?, ?)"),
           {c.trimmed(0), c.trimmed(1), c.trimmed(2), now()});
    return db::Recordset();
});

// Radiology..spRadio_SearchAccount: the account of an account number, or of the admission or
// registration numbered by the key.
const db::ProcedureRegistrar searchAccount("RADIOLOGY..spRadio_SearchAccount", 1, 1, [](db::ProcCall& c) {
    const QString key = c.trimmed(0);
    return c.query(QStringLiteral(
                       "select AccountNum, Company from PATIENT_DATA.tbCompany where AccountNum = ? "
                       "union all select a.AccountNum, a.Company from PATIENT_DATA.tbCompany a "
                       "  join PATIENT_DATA.tbPatient2 p on p.AccountNum = a.AccountNum where p.IdNum = ? "
                       "union all select a.AccountNum, a.Company from PATIENT_DATA.tbCompany a "
                       "  join PATIENT_DATA.tbOutPatient o on o.AccountNum = a.AccountNum where o.IdNum = ?"),
                   {key, key, key});
});

// RADIOLOGY..Radiology_CheckIfHMO: a row when the registration is charged to an HMO account.
const db::ProcedureRegistrar checkIfHmo("RADIOLOGY..Radiology_CheckIfHMO", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select o.IdNum, a.Company from PATIENT_DATA.tbOutPatient o "
                                  "join PATIENT_DATA.tbCompany a on a.AccountNum = o.AccountNum "
                                  "where o.IdNum = ? and upper(a.CompanyClassID) in ('H', 'HMO')"),
                   {c.trimmed(0)});
});

}  // namespace
