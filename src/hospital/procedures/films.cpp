// Procedures of the film records: the request pick lists of the film roads, the films used and
// wasted per request, and the loans of a request's films.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <algorithm>
#include <array>

namespace {

using hospital::stored::kListLimit;

QString stamp() { return db::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Examination lines of the section that are not cancelled: the requests films belong to.
const char* const kLiveRequest = " and ifnull(r.ItemType, 'E') = 'E' and ifnull(r.Status, 'W') <> 'C'";

// RADIOLOGY..spRadio_RequestMaster 'mode','revenue','text': patients with requests of the revenue
// code, one row each with the latest request; mode "0" by admission number (prefix), "1" by last
// name (prefix).
const db::ProcedureRegistrar requestMaster("RADIOLOGY..spRadio_RequestMaster", 3, 3, [](db::ProcCall& c) {
    const QString columns = QStringLiteral(
        "select m.HospNum, m.LastName, m.FirstName, m.MiddleName, max(r.RequestNum) as RequestNum ");
    if (c.trimmed(0) == QLatin1String("0")) {
        return c.query(columns + QStringLiteral(
                                     "from RADIOLOGY.tbKRAVRequest r join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                                     "where r.IDNum >= ?1 and r.IDNum < ?1 || char(1114111) and r.RevenueID = ?2") +
                           QLatin1String(kLiveRequest) +
                           QStringLiteral(" group by m.HospNum order by m.LastName, m.FirstName, m.MiddleName limit %1").arg(kListLimit),
                       {c.trimmed(2), c.trimmed(1)});
    }
    // By last name: the patients in name order through the name index, their requests through
    // the hospital-number index.
    return c.query(columns + QStringLiteral(
                                 "from PATIENT_DATA.tbMaster m cross join RADIOLOGY.tbKRAVRequest r "
                                 "where m.LastName >= ?1 and m.LastName < ?1 || char(1114111) "
                                 "and r.HospNum = m.HospNum and r.RevenueID = ?2") +
                       QLatin1String(kLiveRequest) +
                       QStringLiteral(" group by m.HospNum order by m.LastName, m.FirstName, m.MiddleName limit %1").arg(kListLimit),
                   {c.trimmed(2), c.trimmed(1)});
});

// RADIOLOGY..spRadio_RequestFile 'hospnum','revenue': one patient's requests, latest first
// (request number, date, charge slip, examination).
const db::ProcedureRegistrar requestFile("RADIOLOGY..spRadio_RequestFile", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select r.RequestNum, r.TransDate, r.RefNum, r.Description as Exam "
                                  "from RADIOLOGY.tbKRAVRequest r where r.HospNum = ?1 and r.RevenueID = ?2") +
                       QLatin1String(kLiveRequest) + QStringLiteral(" order by r.TransDate desc, r.RequestNum desc"),
                   {c.trimmed(0), c.trimmed(1)});
});

// The request header the film dialogs show, with the counts of `counts`.
db::Recordset requestWithCounts(db::ProcCall& c, const QString& requestNum, const QString& counts, const QString& join) {
    return c.query(QStringLiteral("select r.RequestNum, r.HospNum, r.IDNum, m.LastName, m.FirstName, m.MiddleName, "
                                  "r.ExamID as Code, r.Description, ") +
                       counts +
                       QStringLiteral(" from RADIOLOGY.tbKRAVRequest r "
                                      "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum ") +
                       join + QStringLiteral(" where r.RequestNum = ?1"),
                   {requestNum});
}

// RADIOLOGY..spRadio_LoadRequest_Waste 'department','request': the request with the films wasted
// on it (Null counts when none were recorded).
const db::ProcedureRegistrar loadWaste("RADIOLOGY..spRadio_LoadRequest_Waste", 2, 2, [](db::ProcCall& c) {
    return requestWithCounts(c, c.trimmed(1),
                             QStringLiteral("w.FilmWaste1, w.FilmWaste2, w.FilmWaste3, w.FilmWaste4, w.FilmWaste5, "
                                            "w.FilmWaste6, w.FilmWaste7"),
                             QStringLiteral("left join RADIOLOGY.tbKRAVFilmWaste w on w.RequestNum = r.RequestNum"));
});

// The seven counts of an update, values 3 to 9: whole numbers, as the program writes them
// (" 3", "-3"). Anything else is refused; nothing is written.
std::array<int, 7> filmCounts(const db::ProcCall& c) {
    std::array<int, 7> counts{};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        const int v = c.trimmed(2 + i).toInt(&ok);
        if (!ok || v < 0 || v > 32767)
            throw db::Error(QStringLiteral("%1: a film count must be a whole number from 0 to 32767.").arg(c.name()));
        counts[size_t(i)] = v;
    }
    return counts;
}

// A film record belongs to an existing request; an unknown number gets none.
void requireRequest(const db::ProcCall& c, const QString& requestNum) {
    if (c.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbKRAVRequest where RequestNum = ?1"), {requestNum}).toInt() == 0)
        throw db::Error(QStringLiteral("The request %1 cannot be found.").arg(requestNum));
}

QVariantList countBinds(const QString& requestNum, const std::array<int, 7>& counts) {
    QVariantList binds{requestNum};
    for (int v : counts) binds << v;
    return binds;
}

// RADIOLOGY..spRadio_UpdateFilmsUsed 'department','request',f1..f7: the films used by the request.
const db::ProcedureRegistrar updateUsed("RADIOLOGY..spRadio_UpdateFilmsUsed", 9, 9, [](db::ProcCall& c) {
    const QString requestNum = c.trimmed(1);
    const auto counts = filmCounts(c);
    requireRequest(c, requestNum);
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set Film1 = ?2, Film2 = ?3, Film3 = ?4, Film4 = ?5, Film5 = ?6, "
                          "Film6 = ?7, Film7 = ?8 where RequestNum = ?1"),
           countBinds(requestNum, counts));
    return db::Recordset();
});

// The films wasted on a request by day (tbKRAVFilmWasteDay), brought to the new totals: a count
// raised adds the films to today; a count lowered takes them off the latest days first. A request
// whose totals were recorded before it had rows by day gets one for them first, on the day they
// were recorded.
void wasteByDay(const db::ProcCall& c, const QString& requestNum, const std::array<int, 7>& counts) {
    const QVariantList key{requestNum};
    std::array<int, 7> before{};
    const db::Recordset totals = c.query(QStringLiteral("select ifnull(FilmWaste1, 0), ifnull(FilmWaste2, 0), ifnull(FilmWaste3, 0), "
                                                        "ifnull(FilmWaste4, 0), ifnull(FilmWaste5, 0), ifnull(FilmWaste6, 0), "
                                                        "ifnull(FilmWaste7, 0), ifnull(date(UpdatedDate), date(?2)) "
                                                        "from RADIOLOGY.tbKRAVFilmWaste where RequestNum = ?1"),
                                         {requestNum, stamp()});
    if (!totals.eof()) {
        for (int i = 0; i < 7; ++i) before[size_t(i)] = totals.value(i).toInt();
        const bool byDay = c.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbKRAVFilmWasteDay where RequestNum = ?1"), key).toInt();
        if (!byDay && before != std::array<int, 7>{}) {
            QVariantList row{requestNum, totals.text(7) + QStringLiteral(" 00:00:00")};
            for (int v : before) row << v;
            c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVFilmWasteDay (RequestNum, WasteDate, FilmWaste1, FilmWaste2, "
                                  "FilmWaste3, FilmWaste4, FilmWaste5, FilmWaste6, FilmWaste7) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                   row);
        }
    }
    const QString today = db::serverNow().date().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (int i = 0; i < 7; ++i) {
        const QString column = QStringLiteral("FilmWaste%1").arg(i + 1);
        int change = counts[size_t(i)] - before[size_t(i)];
        if (change > 0) {
            c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVFilmWasteDay (RequestNum, WasteDate, %1) values (?1, ?2, ?3) "
                                  "on conflict (RequestNum, WasteDate) do update set %1 = %1 + ?3")
                       .arg(column),
                   {requestNum, today, change});
            continue;
        }
        for (db::Recordset days = c.query(QStringLiteral("select WasteDate, %1 from RADIOLOGY.tbKRAVFilmWasteDay "
                                                         "where RequestNum = ?1 and %1 > 0 order by WasteDate desc")
                                              .arg(column),
                                          key);
             change < 0 && !days.eof(); days.moveNext()) {
            const int taken = std::min(-change, days.value(1).toInt());
            c.exec(QStringLiteral("update RADIOLOGY.tbKRAVFilmWasteDay set %1 = %1 - ?3 where RequestNum = ?1 and WasteDate = ?2").arg(column),
                   {requestNum, days.value(0), taken});
            change += taken;
        }
    }
    c.exec(QStringLiteral("delete from RADIOLOGY.tbKRAVFilmWasteDay where RequestNum = ?1 and FilmWaste1 = 0 and FilmWaste2 = 0 "
                          "and FilmWaste3 = 0 and FilmWaste4 = 0 and FilmWaste5 = 0 and FilmWaste6 = 0 and FilmWaste7 = 0"),
           key);
}

// RADIOLOGY..spRadio_UpdateFilmsUsed_Waste 'department','request',f1..f7: the films wasted on it.
const db::ProcedureRegistrar updateWaste("RADIOLOGY..spRadio_UpdateFilmsUsed_Waste", 9, 9, [](db::ProcCall& c) {
    const QString requestNum = c.trimmed(1);
    const auto counts = filmCounts(c);
    requireRequest(c, requestNum);
    wasteByDay(c, requestNum, counts);
    QVariantList binds = countBinds(requestNum, counts);
    binds << stamp();
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVFilmWaste (RequestNum, FilmWaste1, FilmWaste2, FilmWaste3, FilmWaste4, "
                          "FilmWaste5, FilmWaste6, FilmWaste7, UpdatedDate) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                          "on conflict (RequestNum) do update set FilmWaste1 = ?2, FilmWaste2 = ?3, FilmWaste3 = ?4, "
                          "FilmWaste4 = ?5, FilmWaste5 = ?6, FilmWaste6 = ?7, FilmWaste7 = ?8, UpdatedDate = ?9"),
           binds);
    return db::Recordset();
});

// RADIOLOGY..spRadio_LoadBorrowedFilm 'revenue','request': the open loan of the request's films
// (with its number, LoanID, by which a workstation knows the loan it showed); no row when the
// films are in the section.
const db::ProcedureRegistrar loadLoan("RADIOLOGY..spRadio_LoadBorrowedFilm", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select BorrowedBy, Location, BorrowedDate, LentBy, LoanID from RADIOLOGY.tbRadioBorrowedFilm "
                                  "where RevenueID = ?1 and RequestNum = ?2 and ReturnedDate is null "
                                  "order by BorrowedDate desc, LoanID desc limit 1"),
                   {c.trimmed(0), c.trimmed(1)});
});

// RADIOLOGY..spRadio_SaveBorrowedFilm 'revenue','event','request','person','location','employee':
// event "0" lends the films (a borrower and a location are required, and films already out
// cannot be lent again); "1" records their return on the open loan. The server's time is the
// time of the event.
const db::ProcedureRegistrar saveLoan("RADIOLOGY..spRadio_SaveBorrowedFilm", 6, 6, [](db::ProcCall& c) {
    const QString revenue = c.trimmed(0);
    const QString requestNum = c.trimmed(2);
    const QString person = c.trimmed(3);
    const QVariantList key{revenue, requestNum};
    const qlonglong open = c.scalar(QStringLiteral("select LoanID from RADIOLOGY.tbRadioBorrowedFilm where RevenueID = ?1 "
                                                   "and RequestNum = ?2 and ReturnedDate is null "
                                                   "order by BorrowedDate desc, LoanID desc limit 1"),
                                    key)
                               .toLongLong();
    const QString event = c.trimmed(1);
    if (event == QLatin1String("0")) {
        if (person.isEmpty() || c.trimmed(4).isEmpty())
            throw db::Error(QStringLiteral("A loan needs the name of the borrower and the location of the films."));
        if (open) throw db::Error(QStringLiteral("The films of request %1 are already lent out.").arg(requestNum));
        c.exec(QStringLiteral("insert into RADIOLOGY.tbRadioBorrowedFilm (RevenueID, RequestNum, BorrowedBy, Location, "
                              "BorrowedDate, LentBy) values (?1, ?2, ?3, ?4, ?5, ?6)"),
               {revenue, requestNum, person, c.trimmed(4), stamp(), c.trimmed(5)});
    } else if (event == QLatin1String("1")) {
        if (!open) throw db::Error(QStringLiteral("The films of request %1 are not lent out.").arg(requestNum));
        c.exec(QStringLiteral("update RADIOLOGY.tbRadioBorrowedFilm set ReturnedBy = ?2, ReturnedDate = ?3, ReceivedBy = ?4 "
                              "where LoanID = ?1"),
               {open, person, stamp(), c.trimmed(5)});
    } else {
        throw db::Error(QStringLiteral("%1: the event must be 0 (lent) or 1 (returned).").arg(c.name()));
    }
    return db::Recordset();
});

}  // namespace
