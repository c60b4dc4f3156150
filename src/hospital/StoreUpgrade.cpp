#include "StoreUpgrade.h"

#include "db/Error.h"
#include "db/EmbeddedStoreSettings.h"
#include "db/Sqlite.h"
#include "procedures/Stored.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(logStandIn, "nestovia.standin", QtInfoMsg)

namespace hospital {
namespace {

using db::sqlite::run;

db::Recordset rows(sqlite3* h, const QString& sql, const QVariantList& values = {}) { return run(h, sql, values, true).rows; }
int exec(sqlite3* h, const QString& sql, const QVariantList& values = {}) { return run(h, sql, values, false).affected; }

// What a mend did: a line for the log, and the records it names (each a line of its own).
struct Outcome {
    QString summary;
    QStringList details;   // told as information
    QStringList warnings;  // told as warnings: what the mend left alone and why
};

// Take-overs saved before they were marked. An examination of an assessment or O.R. payment taken
// over into requests is marked 'T' on its line, and only unmarked lines are pending on the cash
// list. An earlier release did not mark them: its take-overs are found by the requests that took
// them over. A paid line: a request line of the examination saved under the O.R. number. An unpaid
// line: a request line of the same patient, section and examination saved under a charge slip at
// or after the assessment, each request line counted for one assessment line only (the lines
// marked already take theirs first, in the order they were assessed). A request line cancelled
// since took nothing over.
Outcome markOldTakeOvers(sqlite3* h) {
    // The white space the program trims off a reference before it tells an O.R. number
    // (QString::trimmed, QChar::isSpace), as the characters SQL's trim takes off.
    const QString space = QStringLiteral("char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, "
                                         "8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)");
    Outcome out;
    const db::Recordset paid = rows(
        h, QStringLiteral("select a.rowid, a.Ornumber, a.ItemID from BILLING.tbCashAssessment a "
                          "where coalesce(a.Status, '') not in ('C', 'T') and nullif(trim(a.Ornumber, %1), '') is not null "
                          "and exists (select 1 from RADIOLOGY.tbKRAVRequest r where r.RefNum = a.Ornumber and r.ExamID = a.ItemID "
                          "            and coalesce(r.Status, '') <> 'C') order by a.rowid").arg(space));
    for (int i = 0; i < paid.recordCount(); ++i) {
        exec(h, QStringLiteral("update BILLING.tbCashAssessment set Status = 'T' where rowid = ?"), {paid.cell(i, 0)});
        out.details << QStringLiteral("%1 %2: taken over under its O.R. number").arg(paid.cellText(i, 1), paid.cellText(i, 2));
    }

    const db::Recordset unpaid = rows(
        h, QStringLiteral("select a.rowid, a.AssessNum, a.HospNum, a.ItemID, a.RevenueID, a.AssessDate, coalesce(a.Status, '') "
                          "from BILLING.tbCashAssessment a where coalesce(a.Status, '') <> 'C' and nullif(trim(a.Ornumber, %1), '') is null "
                          "and a.AssessDate is not null order by coalesce(a.Status, '') <> 'T', a.AssessDate, a.rowid").arg(space));
    db::sqlite::Rows slips(h, QStringLiteral("select r.RequestNum, r.RefNum from RADIOLOGY.tbKRAVRequest r "
                                             "where r.HospNum = ?1 and r.RevenueID = ?2 and r.ExamID = ?3 and r.TransDate >= ?4 "
                                             "and coalesce(r.Status, '') <> 'C' and substr(trim(coalesce(r.RefNum, ''), %1), 1, 2) collate binary <> 'OR' "
                                             "order by r.TransDate, r.RequestNum").arg(space));
    QSet<qint64> counted;
    for (int i = 0; i < unpaid.recordCount(); ++i) {
        slips.start({unpaid.cell(i, 2), unpaid.cell(i, 4), unpaid.cell(i, 3), unpaid.cell(i, 5)});
        qint64 line = -1;
        QString slip;
        while (slips.next()) {
            if (counted.contains(slips.integer(0))) continue;
            line = slips.integer(0);
            slip = QString::fromUtf8(slips.text(1).data(), qsizetype(slips.text(1).size()));
            break;
        }
        if (line < 0) continue;
        counted.insert(line);
        if (unpaid.cellText(i, 6).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) continue;
        exec(h, QStringLiteral("update BILLING.tbCashAssessment set Status = 'T' where rowid = ?"), {unpaid.cell(i, 0)});
        out.details << QStringLiteral("%1 %2: taken over under the charge slip %3 (request %4)")
                           .arg(unpaid.cellText(i, 1), unpaid.cellText(i, 3), slip)
                           .arg(line);
    }
    out.summary = QStringLiteral("%1 examination(s) of assessments and O.R. payments taken over before take-overs were marked "
                                 "are marked taken over; the cash list no longer offers them.")
                      .arg(out.details.size());
    return out;
}

// Walk-ins in the patient master. A walk-in is also a patient of the master, where every window
// looks a patient up; an earlier release kept her in the walk-ins' register alone. She is copied in
// under her number; a number the master holds already is hers when the row bears her names, and
// is otherwise another patient's: that row is never written over, and the clash is named.
Outcome copyWalkInsToMaster(sqlite3* h) {
    Outcome out;
    const QString fullName = QLatin1String(stored::kFullName);
    const db::Recordset walkIns =
        rows(h, QStringLiteral("select HospNum, %1 from PATIENT_DATA.tbCashPatient order by HospNum").arg(fullName));
    db::sqlite::Rows held(h, QStringLiteral("select %1 from PATIENT_DATA.tbMaster where HospNum = ?").arg(fullName));
    int copied = 0;
    for (int i = 0; i < walkIns.recordCount(); ++i) {
        const QString number = walkIns.cellText(i, 0);
        held.start({number});
        if (!held.next()) {
            exec(h, QStringLiteral("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                   "CivilStatus, HouseStreet, Barangay, ZipCode, Town, Province) "
                                   "select w.HospNum, w.LastName, w.FirstName, w.MiddleName, w.Sex, w.BirthDate, w.CivilStatusId, "
                                   "w.Address1, w.Address2, w.ZipCode, a.Town, a.Province from PATIENT_DATA.tbCashPatient w "
                                   "left join BUILD_FILE.tbCoAddress a on a.ZipCode = w.ZipCode where w.HospNum = ?"),
                 {number});
            ++copied;
            continue;
        }
        const std::string_view name = held.text(0);
        if (QString::fromUtf8(name.data(), qsizetype(name.size())).compare(walkIns.cellText(i, 1), Qt::CaseInsensitive) == 0)
            continue;
        out.warnings << QStringLiteral("the walk-in %1 was not copied into the patient master, which holds %1 for another "
                                       "patient; the master keeps its patient and the walk-in stays in the walk-ins' register.")
                            .arg(number);
    }
    out.summary = QStringLiteral("%1 walk-in(s) copied into the patient master; %2 left out: their number is another "
                                 "patient's there.")
                      .arg(copied)
                      .arg(out.warnings.size());
    return out;
}

// The filing of results saved before it was kept. A formatted result is filed under its patient's
// file number with the control number its save drew; an earlier release drew a number at every
// save, re-saves included, and kept neither which result took it nor the file number it was saved
// under. What it kept tells one thing: a file number's count is the number its last save drew, and
// the file number records the patient of that save. So under each file number the result of that
// patient saved last while it was her newest (the sheet then filled it in) is filed with the count.
// Nothing tells the numbers of the others, which re-saves drew over: they are filed under none,
// and show none rather than a number their print did not have. Neither is a file number that a
// later release already filed results under (its count went on after the earlier saves).
Outcome fileOldResults(sqlite3* h) {
    Outcome out;
    // Each result not yet filed, with the file number that was its patient's newest at its last
    // save and held by her still, and whether it is the last saved of that number's results.
    const db::Recordset results = rows(
        h, QStringLiteral(
               "with old as ("
               "  select s.StoreKind, s.RequestNum, coalesce(r.HospNum, s.HospNum) as HospNum, "
               "    coalesce(nullif(r.RevenueID, ''), 'WC') as Revenue, coalesce(s.SavedAt, s.DateUpdated, s.DateEntered) as LastSave "
               "  from RADIOLOGY.tbOBResult s left join RADIOLOGY.tbKRAVRequest r on r.RequestNum = s.RequestNum "
               "  where not exists (select 1 from RADIOLOGY.tbOBResultFiling g where g.StoreKind = s.StoreKind "
               "                    and g.RequestNum = s.RequestNum)), "
               "placed as ("
               "  select o.*, (select x.rowid from RADIOLOGY.tbRadioFileNum x where x.HospNum = o.HospNum and x.RevenueID = o.Revenue "
               "    and coalesce(x.DateCreated, '') <= coalesce(o.LastSave, '') "
               "    order by x.DateCreated desc, x.FileNum desc limit 1) as FileRow from old o) "
               "select p.StoreKind, p.RequestNum, f.RevenueID, f.FileNum, f.ControlNum, "
               "  f.rowid is not null and f.ControlNum >= 1 and p.LastSave is not null "
               "  and not exists (select 1 from RADIOLOGY.tbOBResultFiling g where g.FileRevenue = f.RevenueID "
               "                  and g.FileNum = f.FileNum and g.ControlNum is not null) "
               "  and not exists (select 1 from placed q where q.FileRow = p.FileRow "
               "                  and not (q.StoreKind = p.StoreKind and q.RequestNum = p.RequestNum) "
               "                  and coalesce(q.LastSave, '') >= p.LastSave) as Known "
               "from placed p "
               "left join RADIOLOGY.tbRadioFileNum f on f.rowid = p.FileRow "
               "order by p.StoreKind, p.RequestNum"));
    int filed = 0;
    for (int i = 0; i < results.recordCount(); ++i) {
        const QString what = QStringLiteral("%1 %2").arg(results.cellText(i, 0), results.cellText(i, 1));
        if (results.cell(i, 5).toLongLong() != 0) {
            exec(h, QStringLiteral("insert into RADIOLOGY.tbOBResultFiling (StoreKind, RequestNum, FileRevenue, FileNum, ControlNum, Saves) "
                                   "values (?, ?, ?, ?, ?, 1)"),
                 {results.cell(i, 0), results.cell(i, 1), results.cell(i, 2), results.cell(i, 3), results.cell(i, 4)});
            out.details << QStringLiteral("%1: filed under %2 %3 with the control number %4, the last drawn there")
                               .arg(what, results.cellText(i, 2), results.cellText(i, 3), results.cellText(i, 4));
            ++filed;
        } else {
            exec(h, QStringLiteral("insert or ignore into RADIOLOGY.tbOBResultUnnumbered (StoreKind, RequestNum) values (?, ?)"),
                 {results.cell(i, 0), results.cell(i, 1)});
            out.details << QStringLiteral("%1: shows no file or control number (which numbers its print had was not kept)").arg(what);
        }
    }
    out.summary = QStringLiteral("%1 formatted result(s) saved before their filing was kept are filed under the file number they "
                                 "were last saved under, with the control number that save drew; %2 show no file or control number, "
                                 "since the earlier release kept no record of the numbers their print had.")
                      .arg(filed)
                      .arg(results.recordCount() - filed);
    return out;
}

struct Mend {
    const char* name;
    Outcome (*run)(sqlite3*);
};

// The level of the store this release keeps: a release whose store its predecessors cannot read
// rightly (a mend they lack, a meaning of a record they do not know) raises it by one. Every file
// records the level it was last raised to, and the release that raised it, in its table
// nestovia_level (one row). The releases before that table look for the level only among the
// records of nestovia_applied (the rows below, the level and the release in its column `hash`):
// it is written there too, so that they go on refusing a store raised past them.
constexpr int kStoreLevel = 1;
const QString kLevelTable = QStringLiteral("nestovia_level");
const QString kLevelKey = QStringLiteral("store/level");
const QString kReleaseKey = QStringLiteral("store/release");

const Mend kMends[] = {
    {"take-over-marks", markOldTakeOvers},
    {"walk-ins-in-master", copyWalkInsToMaster},
    {"result-filing", fileOldResults},
};

QString recordKey(const Mend& m) { return QStringLiteral("upgrade/") + QLatin1String(m.name); }

// A mend counts as done when every database file records it.
bool recorded(sqlite3* h, const QString& key) {
    for (const QString& db : db::hospitalDatabases())
        if (rows(h, QStringLiteral("select 1 from %1.nestovia_applied where script = ?").arg(db), {key}).isEmpty()) return false;
    return true;
}

void record(sqlite3* h, const QString& key) {
    for (const QString& db : db::hospitalDatabases())
        exec(h, QStringLiteral("insert or replace into %1.nestovia_applied (script, hash) values (?, 'done')").arg(db), {key});
}

bool hasTable(sqlite3* h, const QString& db, const QString& table) {
    return !rows(h, QStringLiteral("select 1 from %1.sqlite_master where type = 'table' and name = ?").arg(db), {table}).isEmpty();
}

// The statement that gives what a file records of the store's level: the level and the release
// in nestovia_level, then in the records of nestovia_applied (Null where the file holds no such
// table, as a file of an earlier release may not). One row, each value one look-up.
QString levelStatement(sqlite3* h, const QString& db) {
    const bool own = hasTable(h, db, kLevelTable), applied = hasTable(h, db, QStringLiteral("nestovia_applied"));
    const auto record = [&](const QString& key) {
        return applied ? QStringLiteral("(select hash from %1.nestovia_applied where script = '%2')").arg(db, key) : QStringLiteral("null");
    };
    return QStringLiteral("select %1, %2, %3, %4")
        .arg(own ? QStringLiteral("(select max(level) from %1.%2)").arg(db, kLevelTable) : QStringLiteral("null"),
             own ? QStringLiteral("(select release from %1.%2 order by level desc limit 1)").arg(db, kLevelTable) : QStringLiteral("null"),
             record(kLevelKey), record(kReleaseKey));
}

// The higher of the two levels a row of levelStatement gives, with its release.
std::pair<int, QString> higherLevel(int own, const QString& ownRelease, int applied, const QString& appliedRelease) {
    return own >= applied ? std::pair{own, ownRelease} : std::pair{applied, appliedRelease};
}

// The level recorded and the release that recorded it, in the file of the highest level. Reads
// only: a file without the records counts as level 0.
std::pair<int, QString> recordedLevel(sqlite3* h) {
    std::pair<int, QString> highest{0, {}};
    for (const QString& db : db::hospitalDatabases()) {
        const db::Recordset rs = rows(h, levelStatement(h, db));
        const auto here = higherLevel(rs.cellText(0, 0).toInt(), rs.cellText(0, 1), rs.cellText(0, 2).toInt(), rs.cellText(0, 3));
        if (here.first > highest.first) highest = here;
    }
    return highest;
}

// Every file keeps this release's level (or a later one) in its own table: a store whose files
// record the level only among the records of nestovia_applied gets it there too.
bool levelKept(sqlite3* h) {
    for (const QString& db : db::hospitalDatabases())
        if (rows(h, QStringLiteral("select 1 from %1.%2 where level >= ?").arg(db, kLevelTable), {kStoreLevel}).isEmpty()) return false;
    return true;
}

QString folderOf(sqlite3* h) { return QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(sqlite3_db_filename(h, "main"))).path()); }

QString releaseNeeded(int level, const QString& release) {
    return release.isEmpty() ? QStringLiteral("store level %1").arg(level) : release;
}

template <typename Work>
void inTransaction(sqlite3* h, Work work) {
    // Taken for writing at once: a second workstation opening the same store waits, then finds
    // the mend recorded.
    exec(h, QStringLiteral("begin immediate"));
    try {
        work();
        exec(h, QStringLiteral("commit"));
    } catch (...) {
        try { exec(h, QStringLiteral("rollback")); } catch (const db::Error&) {}  // none was open
        throw;
    }
}

}  // namespace

QString releaseName() { return QStringLiteral(NESTOVIA_RELEASE); }

void refuseLaterStore(sqlite3* h) {
    const auto [level, release] = recordedLevel(h);
    if (level <= kStoreLevel) return;
    throw db::Error(QStringLiteral("The store in %1 was upgraded by a later release of the program (%2), and this release (%3) "
                                   "cannot read it rightly: nothing was changed. Open it with the release %2 or a later one.")
                        .arg(folderOf(h), releaseNeeded(level, release), releaseName()),
                    db::ErrorKind::Unavailable);
}

void keepLevelRecords(sqlite3* h) {
    for (const QString& db : db::hospitalDatabases())
        exec(h, QStringLiteral("create table if not exists %1.%2 (level integer not null, release text not null)").arg(db, kLevelTable));
}

LaterStoreCheck::LaterStoreCheck(db::sqlite::KeptStatements& statements) : statements_(statements) {
    for (const QString& db : db::hospitalDatabases())
        files_.push_back({QStringLiteral("pragma %1.data_version").arg(db), levelStatement(statements.handle(), db)});
}

void LaterStoreCheck::operator()() {
    // SQLite's data version of a file changes only when another connection wrote it: while it stays
    // as it was at the last look, no level was raised in it since. Only a file written since is
    // read again.
    for (File& f : files_) {
        const qint64 version = db::sqlite::integerOf(statements_, f.version);
        if (version == f.seen) continue;
        const db::Recordset rs = db::sqlite::run(statements_, f.level, {}, true).rows;
        const auto level = higherLevel(rs.cellText(0, 0).toInt(), rs.cellText(0, 1), rs.cellText(0, 2).toInt(), rs.cellText(0, 3));
        if (level.first > kStoreLevel)
            throw db::Error(QStringLiteral("The store in %1 was upgraded by a later release of the program (%2) since this workstation "
                                           "opened it, and this release (%3) cannot save into it rightly: nothing was saved. Close the "
                                           "program and open the store with the release %2 or a later one.")
                                .arg(folderOf(statements_.handle()), releaseNeeded(level.first, level.second), releaseName()),
                            db::ErrorKind::Unavailable);
        f.seen = version;
    }
}

void upgradeStore(sqlite3* h, bool fresh) {
    // The level this release keeps, recorded in every file with the mends' records.
    const bool below = fresh || !levelKept(h);
    const auto raiseLevel = [&] {
        for (const QString& db : db::hospitalDatabases()) {
            exec(h, QStringLiteral("delete from %1.%2").arg(db, kLevelTable));
            exec(h, QStringLiteral("insert into %1.%2 (level, release) values (?, ?)").arg(db, kLevelTable), {kStoreLevel, releaseName()});
            exec(h, QStringLiteral("insert or replace into %1.nestovia_applied (script, hash) values (?, ?)").arg(db),
                 {kLevelKey, QString::number(kStoreLevel)});
            exec(h, QStringLiteral("insert or replace into %1.nestovia_applied (script, hash) values (?, ?)").arg(db),
                 {kReleaseKey, releaseName()});
        }
    };
    if (fresh) {
        inTransaction(h, [&] {
            for (const Mend& m : kMends) record(h, recordKey(m));
            raiseLevel();
        });
        return;
    }
    const QString folder = folderOf(h);
    for (const Mend& m : kMends) {
        const QString key = recordKey(m);
        if (recorded(h, key)) continue;
        Outcome outcome;
        bool ran = false;
        inTransaction(h, [&] {
            if (recorded(h, key)) return;  // another workstation did it meanwhile
            outcome = m.run(h);
            record(h, key);
            ran = true;
        });
        if (!ran) continue;
        qCInfo(logStandIn).noquote() << QStringLiteral("The store in %1, made by an earlier release, was upgraded (%2): %3")
                                            .arg(folder, QLatin1String(m.name), outcome.summary);
        for (const QString& d : outcome.details) qCInfo(logStandIn).noquote() << QStringLiteral("%1: %2").arg(QLatin1String(m.name), d);
        for (const QString& w : outcome.warnings) qCWarning(logStandIn).noquote() << QStringLiteral("%1: %2").arg(QLatin1String(m.name), w);
    }
    if (below) inTransaction(h, [&] {
        if (!levelKept(h)) raiseLevel();  // another workstation did it meanwhile
    });
}

}  // namespace hospital
