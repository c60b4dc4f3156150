// Procedures of the nursing-station family: the section's pending ward requests, their revoke
// and consultation form, the charge-slip counter settings, and the transactions whose request
// forms can be printed.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using hospital::stored::stamp;

// Age in whole years on the server's date; Null without a birth date.
QString ageAt(const QString& birth) {
    return QStringLiteral("case when %1 is null then null else "
                          "cast(strftime('%Y', :today) as integer) - cast(strftime('%Y', %1) as integer) - "
                          "(strftime('%m-%d', :today) < strftime('%m-%d', %1)) end")
        .arg(birth);
}

// The pending requests of one section, one row per request, in the columns the pending list
// relies on by position: hospital number, admission or OPD number, last, first and middle name,
// examination code and description, quantity, request date, house and street, barangay, town
// (or province), sex, civil status, birth date, age, admission date, room, doctor's code and
// name, revenue code, remarks, patient type, request number, requesting nurse, nursing station.
// A request whose patient is not found in the registers is still listed, so every request the
// alarm counts can be taken over or revoked.
QString pendingRequests(const QString& condition) {
    return QStringLiteral(
               "select n.HospNum as HospNum, n.IdNum as IDNum, m.LastName as LastName, m.FirstName as FirstName, "
               "m.MiddleName as MiddleName, n.ItemID as ItemID, n.ItemDesc as ItemDesc, n.Quantity as Quantity, "
               "n.RequestDate as RequestDate, m.HouseStreet as HouseStreet, m.Barangay as Barangay, "
               "coalesce(nullif(m.Town, ''), m.Province) as Town, m.Sex as Sex, m.CivilStatus as CivilStatus, "
               "m.BirthDate as BirthDate, %1 as Age, "
               "strftime('%m/%d/%Y %H:%M:%S', coalesce(a.AdmDate, o.AdmDate)) as AdmDate, "
               "a.RoomID as RoomID, n.DoctorID as DoctorID, "
               "case when d.DoctorID is null then null else d.LastName || ', ' || d.FirstName end as DoctorName, "
               "n.RevenueID as RevenueID, n.Remarks as Remarks, n.PatientType as PatientType, "
               "n.RequestNum as RequestNum, n.NurseID as NurseID, n.StationID as StationID "
               "from STATION.tbNurseRequest n "
               "left join PATIENT_DATA.tbMaster m on m.HospNum = n.HospNum "
               "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IdNum "
               "left join PATIENT_DATA.tbOutPatient o on o.IdNum = n.IdNum "
               "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = n.DoctorID "
               "where %2 order by n.RequestDate, n.RequestNum")
        .arg(ageAt(QStringLiteral("m.BirthDate")), condition);
}

// RADIOLOGY..spOB_NurseRequest: the section's pending ward requests, oldest first. They are the
// requests the alarm's check (spRadio_CheckPending 'WC') counts.
const db::ProcedureRegistrar nurseRequest("RADIOLOGY..spOB_NurseRequest", 0, 0, [](db::ProcCall& c) {
    return c.query(pendingRequests(QStringLiteral("n.RevenueID = 'WC' and n.Status = 'P'")),
                   {stamp(db::serverNow())});
});

// RADIOLOGY..spRadio_RevokeNurseRequest 'request number','employee code': the request is revoked
// by that user. A request that is no longer pending (served or revoked meanwhile at another
// workstation) is left as it is and the call fails, so nobody is told it was revoked.
const db::ProcedureRegistrar revokeNurseRequest("RADIOLOGY..spRadio_RevokeNurseRequest", 2, 2, [](db::ProcCall& c) {
    const QString request = c.trimmed(0);
    const int changed = c.exec(QStringLiteral("update STATION.tbNurseRequest set Status = 'R', StatusBy = ?, StatusDate = ? "
                                              "where RequestNum = ? and Status = 'P'"),
                               {c.trimmed(1), stamp(db::serverNow()), request});
    if (changed == 0)
        throw db::Error(QStringLiteral("The request %1 is no longer pending: it was served or revoked meanwhile.")
                            .arg(request.isEmpty() ? QStringLiteral("(none)") : request),
                        db::ErrorKind::Refused);
    return db::Recordset();
});

// RADIOLOGY..spOB_ConsultationForm 'request number': the ward request as its consultation form
// prints it, with the hospital's name and address and the requesting nurse's name.
const db::ProcedureRegistrar consultationForm("RADIOLOGY..spOB_ConsultationForm", 1, 1, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral(
            "select h.Company as Hospital, h.Address1 as Address, n.RequestNum as RequestNum, n.RequestDate as RequestDate, "
            "n.StationID as StationID, n.HospNum as HospNum, n.IdNum as IDNum, "
            "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
            "case upper(coalesce(m.Sex, '')) when 'M' then 'MALE' when '' then '' else 'FEMALE' end as Sex, "
            "m.BirthDate as BirthDate, %1 as Age, a.RoomID as RoomID, "
            "case when n.PatientType = 'I' then 'IN-PATIENT' else 'OUT-PATIENT' end as PatientType, "
            "n.ItemID as ItemID, n.ItemDesc as ItemDesc, n.Quantity as Quantity, "
            "case when d.DoctorID is null then n.DoctorID else trim(d.FirstName || ' ' || coalesce(d.MiddleName || ' ', '') || "
            "  d.LastName || coalesce(', ' || d.Title, '')) end as DoctorName, "
            "n.Remarks as Remarks, n.NurseID as NurseID, "
            "trim(coalesce(e.FirstName, '') || ' ' || coalesce(e.LastName, '')) as NurseName, "
            "case n.Status when 'P' then 'PENDING' when 'S' then 'SERVED' when 'R' then 'REVOKED' else n.Status end as Status "
            "from STATION.tbNurseRequest n "
            "left join PATIENT_DATA.tbMaster m on m.HospNum = n.HospNum "
            "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IdNum "
            "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = n.DoctorID "
            "left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = n.NurseID "
            "left join (select Company, Address1 from PATIENT_DATA.tbHospitalInfo limit 1) h "
            "where n.RequestNum = :request")
            .arg(ageAt(QStringLiteral("m.BirthDate"))),
        {stamp(db::serverNow()), c.trimmed(0)});
});

// The highest counter a charge-slip number may carry.
constexpr qlonglong kHighestCounter = 999999999;

// LABORATORY..Verifiy_Chargeslip 'charge-slip number': a row when the number was already issued
// (request lines saved under it).
const db::ProcedureRegistrar verifyChargeslip("LABORATORY..Verifiy_Chargeslip", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select RefNum from RADIOLOGY.tbKRAVRequest where RefNum = ? limit 1"), {c.trimmed(0)});
});

// RADIOLOGY..spOB_ChargeslipProfile 'counter': the next charge slip is numbered from this
// counter ("C" + counter + "W"). Anything but a whole number from 1 up is refused and changes
// nothing.
const db::ProcedureRegistrar chargeslipProfile("RADIOLOGY..spOB_ChargeslipProfile", 1, 1, [](db::ProcCall& c) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString text = c.trimmed(0);
    const qlonglong counter = digits.match(text).hasMatch() ? text.toLongLong() : 0;
    if (counter < 1 || counter > kHighestCounter)
        throw db::Error(QStringLiteral("%1: the charge-slip counter \"%2\" is not a whole number from 1 to %3.")
                            .arg(c.name(), text)
                            .arg(kHighestCounter),
                        db::ErrorKind::BadValue);
    if (c.exec(QStringLiteral("update RADIOLOGY.tbKRAVOPD set CSlip = ?"), {counter}) == 0)
        c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVOPD (CSlip, Switch) values (?, '0')"), {counter});
    return db::Recordset();
});

// Radiology..spOB_RequestTransaction 'revenue code': the section's transactions of the last
// seven days (the server's today and the six days before), newest first, one row per hospital
// number and reference: charge slips from the request lines (cancelled lines left out), paid
// assessments from the cash assessments by their OR number. Columns by position: revenue code,
// hospital number, admission or OPD number, patient's name, room, examinations, user, date
// (mm/dd/yyyy), reference, printed ('Y' when every line of the transaction has its request form printed).
// A reference is an OR number when its first two letters are the capitals "OR".
//
// The request lines of the week are found through the index on (RevenueID, Status, TransDate):
// the section's statuses are walked one by one (each a single index seek), and each status other
// than cancelled gives its range of dates, so the list stays quick however long the history grows.
// The paid assessments are read through their index on (RevenueID, payment date), named outright:
// left to itself the planner walks the whole history in OR-number order to spare the grouping a sort.
// The week's lines are gathered into their transactions here rather than by a `group by`: SQLite
// would sort every line (comparing texts without case) to group them, which costs more than all
// the reading. The transactions are as a `group by` over the lines gives them: the hospital
// number and reference compared without case, the largest admission number, room and user
// (compared without case), the earliest date, the examinations joined with ", " in the order of the
// lines (a request's by status, date and entry; an assessment's by date and entry), the revenue
// code, hospital number and reference of its last line.
namespace transactions {

// SQLite's `nocase` order: ASCII letters without case, then the shorter first.
int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = uchar(a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i]);
        const auto y = uchar(b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void appendFolded(std::string& to, std::string_view s) {
    for (const char ch : s) to += ch >= 'A' && ch <= 'Z' ? char(ch + 32) : ch;
}

// The week's lines as read: each line's cells (as SQLite gave them) one after another, their texts
// in one buffer.
class Lines {
public:
    // The cells of a line, in the order the statements give them; then the line's rowid.
    enum Cell { Revenue, HospNum, IdNum, Room, User, Time, Reference, Printed, Examination, Order, Date, Count };

    void read(const db::sqlite::Rows& rows) {
        for (int c = 0; c < Count; ++c) {
            const int type = rows.type(c);
            if (type == SQLITE_NULL) {
                cells_.push_back({0, 0, type});
                continue;
            }
            const std::string_view t = rows.text(c);
            cells_.push_back({quint32(texts_.size()), quint32(t.size()), type});
            texts_.append(t);
        }
        entries_.push_back(rows.integer(Count));
    }
    void reserve(size_t count) {
        cells_.reserve(count * Count);
        texts_.reserve(count * 64);
        entries_.reserve(count);
    }
    size_t size() const { return entries_.size(); }
    qint64 entry(size_t line) const { return entries_[line]; }
    bool isNull(size_t line, Cell c) const { return at(line, c).type == SQLITE_NULL; }
    int type(size_t line, Cell c) const { return at(line, c).type; }
    std::string_view text(size_t line, Cell c) const {
        const Stored& s = at(line, c);
        return {texts_.data() + s.offset, s.length};
    }
    // Two lines' cells in SQLite's order: Null, then numbers, then texts (by their bytes, or
    // without case).
    int compare(size_t a, size_t b, Cell c, bool noCase) const {
        const Stored& x = at(a, c);
        const Stored& y = at(b, c);
        const int rx = rank(x.type), ry = rank(y.type);
        if (rx != ry || rx == 0) return rx < ry ? -1 : (rx > ry ? 1 : 0);
        if (rx == 1) {
            const double u = number(a, c), v = number(b, c);
            return u < v ? -1 : (u > v ? 1 : 0);
        }
        if (noCase) return compareNoCase(text(a, c), text(b, c));
        const int r = text(a, c).compare(text(b, c));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }

private:
    struct Stored {
        quint32 offset;
        quint32 length;
        int type;
    };
    const Stored& at(size_t line, Cell c) const { return cells_[line * Count + size_t(c)]; }
    static int rank(int type) { return type == SQLITE_NULL ? 0 : (type == SQLITE_INTEGER || type == SQLITE_FLOAT) ? 1 : 2; }
    double number(size_t line, Cell c) const { return std::stod(std::string(text(line, c))); }

    std::string texts_;
    std::vector<Stored> cells_;
    std::vector<qint64> entries_;
};

// One row of the list: the lines [begin, end) of `order`, and the lines its cells come from.
struct Transaction {
    static constexpr size_t kNone = size_t(-1);
    bool fromRequests = true;
    size_t begin = 0, end = 0;
    size_t last = kNone, time = kNone, idNum = kNone, room = kNone, user = kNone;
    bool printed = true;
};

// Max and min as SQLite's aggregates take them: Nulls left out, the first of equals kept.
size_t extreme(const Lines& lines, const std::vector<size_t>& order, const Transaction& t, Lines::Cell c, bool largest, bool noCase) {
    size_t best = Transaction::kNone;
    for (size_t i = t.begin; i < t.end; ++i) {
        const size_t line = order[i];
        if (lines.isNull(line, c)) continue;
        if (best == Transaction::kNone) {
            best = line;
            continue;
        }
        const int cmp = lines.compare(line, best, c, noCase);
        if (largest ? cmp > 0 : cmp < 0) best = line;
    }
    return best;
}

void appendCell(db::ResultColumn& column, const Lines& lines, size_t line, Lines::Cell c) {
    if (line == Transaction::kNone || lines.isNull(line, c)) return column.appendNull();
    const std::string_view t = lines.text(line, c);
    switch (lines.type(line, c)) {
    case SQLITE_INTEGER: return column.appendLong(std::stoll(std::string(t)));
    case SQLITE_FLOAT: return column.appendReal(std::stod(std::string(t)));
    default: return column.appendText(t.data(), qsizetype(t.size()));
    }
}

// strftime('%m/%d/%Y', date): the stored form written from its digits, anything else by SQLite.
void appendDate(db::ResultColumn& column, const Lines& lines, size_t line, db::sqlite::Rows& bySqlite) {
    if (line == Transaction::kNone) return column.appendNull();
    const std::string_view t = lines.text(line, Lines::Time);
    const int type = lines.type(line, Lines::Time);
    auto digit = [&](size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    auto two = [&](size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    bool stored = type == SQLITE_TEXT && (t.size() == 10 || (t.size() == 19 && t[10] == ' ' && t[13] == ':' && t[16] == ':'));
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) stored = stored && digit(i);
    stored = stored && t[4] == '-' && t[7] == '-' && two(5) >= 1 && two(5) <= 12 && two(8) >= 1 && two(8) <= 31;
    if (stored && t.size() == 19) {
        for (size_t i : {11, 12, 14, 15, 17, 18}) stored = stored && digit(i);
        stored = stored && two(11) < 24 && two(14) < 60 && two(17) < 60;
    }
    if (stored) {
        const char out[10] = {t[5], t[6], '/', t[8], t[9], '/', t[0], t[1], t[2], t[3]};
        return column.appendText(out, 10);
    }
    const QString text = QString::fromUtf8(t.data(), qsizetype(t.size()));
    bySqlite.start({type == SQLITE_INTEGER ? QVariant(text.toLongLong()) : type == SQLITE_FLOAT ? QVariant(text.toDouble()) : QVariant(text)});
    bool written = false;
    while (bySqlite.next())
        if (!written && !bySqlite.isNull(0)) {
            const std::string_view w = bySqlite.text(0);
            column.appendText(w.data(), qsizetype(w.size()));
            written = true;
        }
    if (!written) column.appendNull();
}

// The examinations of a transaction: group_concat(x, ', ') over its lines.
void appendExaminations(db::ResultColumn& column, const Lines& lines, const std::vector<size_t>& order, const Transaction& t,
                        std::string& joined) {
    joined.clear();
    bool any = false;
    for (size_t i = t.begin; i < t.end; ++i) {
        if (lines.isNull(order[i], Lines::Examination)) continue;
        if (any) joined += ", ";
        joined += lines.text(order[i], Lines::Examination);
        any = true;
    }
    if (!any) return column.appendNull();
    column.appendText(joined.data(), qsizetype(joined.size()));
}

// A JSON array of texts.
void appendJsonText(std::string& json, std::string_view s) {
    json += '"';
    for (const char ch : s) {
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += ch;
        } else if (uchar(ch) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[uchar(ch) >> 4];
            json += hex[uchar(ch) & 15];
        } else {
            json += ch;
        }
    }
    json += '"';
}

}  // namespace transactions

const db::ProcedureRegistrar requestTransaction("RADIOLOGY..spOB_RequestTransaction", 1, 1, [](db::ProcCall& c) {
    using namespace transactions;
    const QString since = stamp(QDateTime(db::serverNow().date().addDays(-6), QTime(0, 0)));
    const QVariantList values{c.trimmed(0), since};
    // Each gives a line's cells in the order of Lines::Cell, then its rowid.
    db::sqlite::Rows requests = c.rows(QStringLiteral(
        "with recursive statuses(s) as ("
        "  select min(Status) from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue"
        "  union all"
        "  select (select min(Status) from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and Status > statuses.s)"
        "  from statuses where statuses.s is not null"
        "), recent(id) as materialized ("
        "  select rowid from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and TransDate >= :since"
        "   and Status in (select s from statuses where s is not null and upper(s) <> 'C')"
        "  union all"
        "  select rowid from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and TransDate >= :since and Status is null"
        ") "
        "select r.RevenueID, r.HospNum, r.IDNum, r.RoomID, r.UserID, r.TransDate, r.RefNum, "
        " case when coalesce(r.Printed, '') = '' then null else 'Y' end, "
        " case when coalesce(r.ItemType, 'E') = 'E' then r.Description end, "
        " r.Status, r.TransDate, r.rowid "
        "from RADIOLOGY.tbKRAVRequest r where r.rowid in (select id from recent) "
        " and coalesce(r.RefNum, '') <> '' and substr(r.RefNum, 1, 2) collate binary <> 'OR'"));
    db::sqlite::Rows paid = c.rows(QStringLiteral(
        "select a.RevenueID, a.HospNum, a.IdNum, null, a.UserID, coalesce(a.ORDate, a.AssessDate), a.Ornumber, "
        " case when coalesce(a.Printed, '') = '' then null else 'Y' end, a.Description, "
        " coalesce(a.ORDate, a.AssessDate), null, a.rowid "
        "from BILLING.tbCashAssessment a indexed by ixCashAssessmentPaid "
        "where a.RevenueID = :revenue and coalesce(a.ORDate, a.AssessDate) >= :since "
        " and substr(a.Ornumber, 1, 2) collate binary = 'OR'"));

    // The lines, each with its transaction: the half, and the hospital number and reference
    // without case (a charge slip and an OR number are never one transaction).
    Lines lines;
    lines.reserve(16384);
    std::vector<Transaction> list;
    std::vector<size_t> transactionOf;
    std::unordered_map<std::string, size_t> byKey;
    byKey.reserve(8192);
    std::string key;
    for (db::sqlite::Rows* rows : {&requests, &paid}) {
        const bool fromRequests = rows == &requests;
        rows->start(values);
        while (rows->next()) {
            const size_t line = lines.size();
            lines.read(*rows);
            key.assign(fromRequests ? "R" : "P");
            key += lines.isNull(line, Lines::HospNum) ? '\1' : '\2';
            appendFolded(key, lines.text(line, Lines::HospNum));
            key += '\0';
            appendFolded(key, lines.text(line, Lines::Reference));
            const auto [at, added] = byKey.try_emplace(key, list.size());
            if (added) list.push_back(Transaction{fromRequests});
            transactionOf.push_back(at->second);
        }
    }

    // The lines of each transaction together, in the order a `group by` meets them: a request's
    // by status (Nulls last), date and entry; an assessment's by payment date and entry.
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (transactionOf[a] != transactionOf[b]) return transactionOf[a] < transactionOf[b];
        const bool noCase = list[transactionOf[a]].fromRequests;
        if (lines.isNull(a, Lines::Order) != lines.isNull(b, Lines::Order)) return lines.isNull(b, Lines::Order);
        if (const int o = lines.compare(a, b, Lines::Order, noCase)) return o < 0;
        if (const int d = lines.compare(a, b, Lines::Date, false)) return d < 0;
        return lines.entry(a) < lines.entry(b);
    });
    for (size_t i = 0; i < order.size();) {
        Transaction& t = list[transactionOf[order[i]]];
        t.begin = i;
        while (i < order.size() && transactionOf[order[i]] == transactionOf[order[t.begin]]) ++i;
        t.end = i;
        t.last = order[i - 1];
        t.time = extreme(lines, order, t, Lines::Time, false, false);
        t.idNum = extreme(lines, order, t, Lines::IdNum, true, true);
        t.room = extreme(lines, order, t, Lines::Room, true, true);
        t.user = extreme(lines, order, t, Lines::User, true, true);
        for (size_t j = t.begin; j < t.end; ++j) t.printed = t.printed && !lines.isNull(order[j], Lines::Printed);
    }
    // Newest first, then by reference from the last; the charge slips before the paid
    // assessments, and by hospital number, when both are equal.
    std::sort(list.begin(), list.end(), [&](const Transaction& a, const Transaction& b) {
        const int time = a.time == Transaction::kNone || b.time == Transaction::kNone
                             ? int(b.time == Transaction::kNone) - int(a.time == Transaction::kNone)
                             : lines.compare(a.time, b.time, Lines::Time, false);
        if (time) return time > 0;
        if (const int r = lines.compare(a.last, b.last, Lines::Reference, true)) return r > 0;
        if (a.fromRequests != b.fromRequests) return a.fromRequests;
        return lines.compare(a.last, b.last, Lines::HospNum, true) < 0;
    });

    // The patients' names, read in one statement: "LAST, FIRST MIDDLE", or "," for a hospital
    // number that is not in the register. The numbers go in their own order, so the lookups walk
    // the index forward, and the index holds the names (no row read per patient).
    std::unordered_map<std::string, size_t> patientOf;  // hospital number without case -> patient
    patientOf.reserve(list.size());
    std::vector<std::pair<std::string, size_t>> patients;  // hospital number without case, a line with it
    std::vector<size_t> patientOfRow(list.size(), Transaction::kNone);
    for (size_t row = 0; row < list.size(); ++row) {
        const Transaction& t = list[row];
        if (lines.isNull(t.last, Lines::HospNum)) continue;
        key.clear();
        appendFolded(key, lines.text(t.last, Lines::HospNum));
        const auto [at, added] = patientOf.try_emplace(key, patients.size());
        if (added) patients.emplace_back(key, t.last);
        patientOfRow[row] = at->second;
    }
    std::vector<size_t> byNumber(patients.size());
    for (size_t i = 0; i < byNumber.size(); ++i) byNumber[i] = i;
    std::sort(byNumber.begin(), byNumber.end(), [&](size_t a, size_t b) { return patients[a].first < patients[b].first; });
    std::string json = "[";
    for (const size_t patient : byNumber) {
        if (json.size() > 1) json += ',';
        appendJsonText(json, lines.text(patients[patient].second, Lines::HospNum));
    }
    json += ']';
    std::vector<std::string> names(patients.size(), std::string(","));
    db::sqlite::Rows named = c.rows(QStringLiteral(
        "select listed.key, trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) "
        "from json_each(?) listed join PATIENT_DATA.tbMaster m indexed by ixMasterHospNumNames on m.HospNum = listed.value"));
    named.start({QString::fromUtf8(json.data(), qsizetype(json.size()))});
    while (named.next())
        if (const auto at = size_t(named.integer(0)); at < byNumber.size()) names[byNumber[at]] = std::string(named.text(1));

    const QStringList columns{QStringLiteral("RevenueID"), QStringLiteral("HospNum"),  QStringLiteral("IDNum"),
                              QStringLiteral("PatientName"), QStringLiteral("RoomID"), QStringLiteral("Examination"),
                              QStringLiteral("UserID"),    QStringLiteral("TransDate"), QStringLiteral("Reference"),
                              QStringLiteral("Printed")};
    std::vector<db::ResultColumn> out(size_t(columns.size()));
    for (auto& column : out) column.reserve(list.size());
    db::sqlite::Rows dates = c.rows(QStringLiteral("select strftime('%m/%d/%Y', ?)"));
    std::string joined;
    for (const Transaction& t : list) {
        appendCell(out[0], lines, t.last, Lines::Revenue);
        appendCell(out[1], lines, t.last, Lines::HospNum);
        appendCell(out[2], lines, t.idNum, Lines::IdNum);
        const size_t patient = patientOfRow[size_t(&t - list.data())];
        const std::string_view name = patient == Transaction::kNone ? std::string_view(",") : std::string_view(names[patient]);
        out[3].appendText(name.data(), qsizetype(name.size()));
        appendCell(out[4], lines, t.room, Lines::Room);
        appendExaminations(out[5], lines, order, t, joined);
        appendCell(out[6], lines, t.user, Lines::User);
        appendDate(out[7], lines, t.time, dates);
        appendCell(out[8], lines, t.last, Lines::Reference);
        out[9].appendText(t.printed ? "Y" : "", t.printed ? 1 : 0);
    }
    return db::Recordset::fromColumns(columns, std::move(out));
});

// RADIOLOGY..spOB_RequestForm 'revenue code','hospital number','reference': the lines of one
// transaction as its request form prints them: the request lines saved under the reference, or,
// for a paid assessment not yet taken over into requests, the assessment's lines.
const db::ProcedureRegistrar requestForm("RADIOLOGY..spOB_RequestForm", 3, 3, [](db::ProcCall& c) {
    const QString patient = QStringLiteral(
        "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
        "case upper(coalesce(m.Sex, '')) when 'M' then 'MALE' when '' then '' else 'FEMALE' end as Sex, "
        "m.BirthDate as BirthDate, %1 as Age, ")
                                .arg(ageAt(QStringLiteral("m.BirthDate")));
    const QVariantList values{stamp(db::serverNow()), c.trimmed(0), c.trimmed(1), c.trimmed(2)};
    db::Recordset lines = c.query(
        QStringLiteral("select r.RefNum as Reference, r.HospNum as HospNum, r.IDNum as IDNum, ") + patient +
            QStringLiteral(
                "r.RoomID as RoomID, r.ExamID as Code, r.Description as Description, r.Quantity as Quantity, "
                "coalesce(r.DoctorName, d.LastName || ', ' || d.FirstName) as DoctorName, r.TransDate as TransDate "
                "from RADIOLOGY.tbKRAVRequest r left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.DoctorID "
                "where r.RevenueID = :revenue and r.HospNum = :hosp and r.RefNum = :ref and coalesce(r.Status, '') <> 'C' "
                "and coalesce(r.ItemType, 'E') = 'E' "  // the form lists examinations, not fees or supplies
                "order by r.RequestNum"),
        values);
    // Named placeholders bind by first appearance: :today, :revenue, :hosp, :ref.
    if (!lines.isEmpty()) return lines;
    return c.query(
        QStringLiteral("select a.Ornumber as Reference, a.HospNum as HospNum, a.IdNum as IDNum, ") + patient +
            QStringLiteral(
                "null as RoomID, a.ItemID as Code, a.Description as Description, a.Quantity as Quantity, "
                "d.LastName || ', ' || d.FirstName as DoctorName, coalesce(a.ORDate, a.AssessDate) as TransDate "
                "from BILLING.tbCashAssessment a left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = a.DoctorID "
                "where a.RevenueID = :revenue and a.HospNum = :hosp and a.Ornumber = :ref order by a.rowid"),
        values);
});

}  // namespace
