// Procedures that find the section's requests for the request lookup and its pick list.
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::kListLimit;
// From this many patients of a name on, a list by name walks the newest lines rather than each
// patient's lines: reading each patient's lines costs about as much as walking the lines until
// the name's patients have filled the list.
constexpr int kManyPatients = 1500;

// Which requests a search may give. A request named by its number, for result entry: any that is
// not cancelled (a result may be entered again). The lists, and everything for cancellation: only
// those still waiting for their result. Only examination lines are requests; doctor's-fee and
// supply lines are not.
QString statusCondition(bool waitingOnly) {
    return QStringLiteral(" and ifnull(r.ItemType, 'E') = 'E' and ") +
           (waitingOnly ? QStringLiteral("ifnull(r.Status, 'W') = 'W'") : QStringLiteral("ifnull(r.Status, 'W') <> 'C'"));
}

// What the cancellation search gives: the examinations still waiting for their result, and a
// charge slip on which no examination stands (a doctor's fee alone, a supply) by its first line
// still standing, so that every slip the section charged can be found and cancelled.
QString cancellableCondition() {
    return QStringLiteral(
        " and ((ifnull(r.ItemType, 'E') = 'E' and ifnull(r.Status, 'W') = 'W') "
        "or (ifnull(r.ItemType, 'E') <> 'E' and ifnull(r.Status, 'W') <> 'C' "
        "and r.RequestNum = (select min(x.RequestNum) from RADIOLOGY.tbKRAVRequest x "
        "  where x.RefNum = r.RefNum and x.RevenueID = r.RevenueID and ifnull(x.Status, 'W') <> 'C') "
        "and not exists (select 1 from RADIOLOGY.tbKRAVRequest e where e.RefNum = r.RefNum and e.RevenueID = r.RevenueID "
        "  and ifnull(e.ItemType, 'E') = 'E' and ifnull(e.Status, 'W') <> 'C')))");
}

// The search's condition: cancellation's, or result entry's (every line that is not cancelled
// when named by its number, else those waiting).
QString searchCondition(bool cancel, bool waitingOnly) { return cancel ? cancellableCondition() : statusCondition(waitingOnly); }

// The lists' order: result entry works the newest requests first; cancellation keeps its order.
QString listOrder(bool cancel, const QString& cancelOrder) {
    return QStringLiteral(" order by ") +
           (cancel ? cancelOrder : QStringLiteral("r.TransDate is null, r.TransDate desc, r.RequestNum desc"));
}

// 'mode','revenue','text': mode "0" the request with that number (columns by name); "1" requests
// of patients whose last name begins with the text, "2" requests whose charge-slip number begins
// with it (nine columns by position: request, slip, admission, last, first and middle name,
// examination code and description, date).
db::Recordset searchRequest(db::ProcCall& c, bool cancel) {
    const QString mode = c.trimmed(0);
    const QString revenue = c.trimmed(1);
    const QString text = c.trimmed(2);
    if (mode == QLatin1String("0")) {
        return c.query(QStringLiteral("select r.RequestNum, r.RefNum, r.HospNum, r.IDNum, r.ExamID, "
                                      "ifnull(o.OtherRevenue, r.Description) as Exam, r.DoctorID, r.Status, r.TransDate, r.SectionID "
                                      "from RADIOLOGY.tbKRAVRequest r "
                                      "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                      "where r.RequestNum = ?1 and r.RevenueID = ?2") +
                           searchCondition(cancel, false),
                       {text, revenue});
    }
    const QString columns = QStringLiteral(
        "select r.RequestNum, r.RefNum, r.IDNum, m.LastName, m.FirstName, m.MiddleName, r.ExamID, "
        "ifnull(o.OtherRevenue, r.Description) as Description, r.TransDate ");
    if (mode == QLatin1String("2")) {
        // Newest first, the slips of the prefix are read a day at a time, newest day first
        // (ixKRAVRequestSlipDay): the order is the same, as a day is the head of its date, and
        // the search stops at the limit instead of reading every line of the prefix. Cancellation
        // keeps the slip-number order of the number index.
        const bool newestFirst = !cancel;
        return c.query(columns + QStringLiteral("from RADIOLOGY.tbKRAVRequest r ") +
                           (newestFirst ? QStringLiteral("indexed by ixKRAVRequestSlipDay ") : QString()) +
                           QStringLiteral("left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                                          "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                          "where r.RefNum >= ?1 and r.RefNum < ?1 || char(1114111) and r.RevenueID = ?2") +
                           searchCondition(cancel, true) +
                           (newestFirst ? QStringLiteral(" order by substr(r.TransDate, 1, 10) desc, r.TransDate desc, r.RequestNum desc")
                                        : listOrder(cancel, QStringLiteral("r.RefNum, r.RequestNum"))) +
                           QStringLiteral(" limit %1").arg(kListLimit),
                       {text, revenue});
    }
    // By last name, newest first, when the name is shared by many patients: the section's newest
    // waiting examination lines are walked in order in the index alone (ixKRAVRequestWaiting, which
    // holds no other line) and kept when their patient is one of the name's (read once into a set in the program: a probe into a
    // temporary index for each line cost more than the walk), until the list is full; only the
    // lines listed are read. The order is the same (a date that is Null comes last).
    const QString nameRange = QStringLiteral("LastName >= ?1 and LastName < ?1 || char(1114111)");
    if (!cancel && c.query(QStringLiteral("select count(*) from (select 1 from PATIENT_DATA.tbMaster where ") + nameRange +
                           QStringLiteral(" limit %1)").arg(kManyPatients),
                           {text})
                           .number(0) >= kManyPatients) {
        const auto patients = c.textSet("nestovia_patient_of_name",
                                        QStringLiteral("select HospNum from PATIENT_DATA.tbMaster where ") + nameRange, {text});
        return c.query(columns + QStringLiteral(
                                     "from (select r.RequestNum from RADIOLOGY.tbKRAVRequest r indexed by ixKRAVRequestWaiting "
                                     "where r.RevenueID = ?2") +
                           statusCondition(true) + QStringLiteral(" and nestovia_patient_of_name(r.HospNum)") +
                           QStringLiteral(" order by r.TransDate desc, r.RequestNum desc limit %1) listed "
                                          "cross join RADIOLOGY.tbKRAVRequest r on r.RequestNum = listed.RequestNum "
                                          "join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                                          "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                          "order by r.TransDate desc, r.RequestNum desc")
                               .arg(kListLimit),
                       {text, revenue});
    }
    // By last name, for few patients or for cancellation (by name): the patients come through the
    // name index and their requests through the hospital-number index.
    return c.query(columns + QStringLiteral(
                                 "from PATIENT_DATA.tbMaster m cross join RADIOLOGY.tbKRAVRequest r "
                                 "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                 "where m.LastName >= ?1 and m.LastName < ?1 || char(1114111) "
                                 "and r.HospNum = m.HospNum and r.RevenueID = ?2") +
                       searchCondition(cancel, true) + listOrder(cancel, QStringLiteral("m.LastName, m.FirstName, m.MiddleName")) +
                       QStringLiteral(" limit %1").arg(kListLimit),
                   {text, revenue});
}

// RADIOLOGY..spOB_SearchRequest 'mode','revenue','text': requests for result entry.
const db::ProcedureRegistrar search("RADIOLOGY..spOB_SearchRequest", 3, 3,
                                    [](db::ProcCall& c) { return searchRequest(c, false); });
// RADIOLOGY..spOB_SearchRequestCancel 'mode','revenue','text': requests that may be cancelled.
const db::ProcedureRegistrar searchCancel("RADIOLOGY..spOB_SearchRequestCancel", 3, 3,
                                          [](db::ProcCall& c) { return searchRequest(c, true); });

}  // namespace
