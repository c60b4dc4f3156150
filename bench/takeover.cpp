// Take-overs and cancellations on a store with a long cash history and a pending backlog, each
// against the same rows written alone (one BEGIN IMMEDIATE ... COMMIT on a plain SQLite handle,
// by key) in the same run, alternately:
//   - a paid (O.R.) cash request's save and an assessment's take-over, through the cash request
//     window's Save, and the save's transaction alone (the time the store is held);
//   - the cancellation of a slip that took an assessment over (the cancellation's transaction);
//   - a ward request of two lines taken over through the in-patient window's Save;
//   - the cash list's opening, against the sqlite3 tool reading the same pending rows.
// Stores: an empty history, and 1,000,000 cash lines taken over or cancelled (each with its
// request line and take-over record, 200,000 served ward requests besides) over two years; a
// pending backlog of 10 or 5,000 cash items and ward requests of other patients (the assessment's
// take-over on the empty history also 50,000, and each of its backlogs also with another
// assessment of the patient pending with one of its examinations).
#include "BenchSupport.h"
#include "Register.h"
#include "cash/CashRequests.h"
#include "cash/ChargeSlipRecords.h"
#include "cash/frmCashList.h"
#include "cash/frmCashTrans.h"
#include "charges/ChargePosting.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/EmbeddedStoreSettings.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "requests/frmInPatient.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using bench::detail::Insert;
using bench::detail::Raw;
using bench::detail::stamp;

constexpr int kBacklog = 5000;
constexpr int kLargestBacklog = 50000;  // the backlog made; each benchmark cuts it
const char kPaidOR[] = "ORBENCH0001";
const char kAssessment[] = "ABENCH0001";
const char kAlikeAssessment[] = "ABENCH0002";  // the patient's other assessment, one of its examinations
const char kDoctor[] = "D0210";
const char kWardAdmission[] = "B9000001";
const char kWardHospNum[] = "900000001";

QString hospNum(int p) { return QStringLiteral("%1").arg(300000000 + p, 9, 10, QLatin1Char('0')); }
QString opdNum(int p) { return QStringLiteral("OPB%1").arg(p, 7, 10, QLatin1Char('0')); }

// One value bound by position: a number, a text or NULL.
void bindAll(sqlite3_stmt* st, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull()) sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}
// The statements a plain handle keeps prepared (only handles entered here keep theirs).
std::map<sqlite3*, std::map<std::string, sqlite3_stmt*>>& keptStatements() {
    static std::map<sqlite3*, std::map<std::string, sqlite3_stmt*>> kept;
    return kept;
}

// A statement run on the plain handle; the first column of its first row (0 for none). Prepared
// for the run, or once, on a handle that keeps its statements.
qint64 run(Raw& raw, const char* sql, const QVariantList& values = {}) {
    sqlite3_stmt* st = nullptr;
    const auto keeping = keptStatements().find(raw.handle());
    if (keeping != keptStatements().end()) {
        sqlite3_stmt*& kept = keeping->second[sql];
        if (!kept && sqlite3_prepare_v3(raw.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr) != SQLITE_OK) raw.fail(sql);
        st = kept;
    } else if (sqlite3_prepare_v2(raw.handle(), sql, -1, &st, nullptr) != SQLITE_OK) {
        raw.fail(sql);
    }
    bindAll(st, values);
    const int rc = sqlite3_step(st);
    const qint64 first = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    if (keeping != keptStatements().end()) sqlite3_reset(st);
    else sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raw.fail(sql);
    return first;
}

// The store of one history: made once into NESTOVIA_BENCH_DIR/takeover-<lines>, the program's
// connection logged in on it while its benchmarks run.
struct Store {
    QString folder;
    int historyLines = 0;
    std::unique_ptr<TALVOR_User::clsCurrentUser> user;
    std::unique_ptr<Raw> raw;   // the same files through a plain handle, each statement prepared as it is run
    std::unique_ptr<Raw> kept;  // and through one that keeps its statements prepared
    // What arranges the store and puts it back between the timed runs: none of those timed follows
    // its own write (a handle that wrote last keeps its page cache; one that did not reads again).
    std::unique_ptr<Raw> other;
    int pendingNow = -1;

    void generate() {
        Raw r(folder);
        QRandomGenerator rnd(49);
        r.exec("pragma cache_size = -262144");
        for (const QString& name : db::hospitalDatabases()) r.exec(QStringLiteral("pragma %1.synchronous = off").arg(name).toUtf8());
        r.exec("begin");
        const int patients = bench::sized(20000);
        {
            Insert patient(r, "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) values (?, ?, 'MARIA', 'F')");
            for (int p = 0; p < patients; ++p)
                patient.text(1, hospNum(p).toLatin1()).text(2, bench::detail::lastName(rnd)).run();
            r.exec(QStringLiteral("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) values ('%1', 'WARDPATIENT', "
                                  "'ANA', 'F')")
                       .arg(QLatin1String(kWardHospNum))
                       .toUtf8());
            r.exec(QStringLiteral("insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID, OkeyOB) values ('%1', '%2', "
                                  "'2024-10-10 08:00:00', '301-A', 1)")
                       .arg(QLatin1String(kWardAdmission), QLatin1String(kWardHospNum))
                       .toUtf8());
        }
        // The history: assessments of two lines, three in four paid, each line taken over into a
        // request (under its O.R., or a charge slip) or, one in twenty, cancelled.
        {
            Insert line(r, "insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, "
                           "Amount, AssessDate, Ornumber, ORDate, UserID, Status) values (?, ?, 'CASH', 'WC', ?, ?, 1, 1200, ?, ?, ?, "
                           "'E0001', ?)");
            Insert request(r, "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                              "Description, Quantity, Price, Amount, TransDate, Status, PatientType) values (?, ?, 'CASH', 'WC', 'WC', "
                              "'E', ?, ?, 1, 1200, 1200, ?, 'W', 'O')");
            Insert taken(r, "insert into BILLING.tbCashTakeOver (RequestNum, AssessNum, Ornumber, ItemID, PriorStatus) "
                            "values (last_insert_rowid(), ?, ?, ?, null)");
            int p = 0;
            for (int i = 0; i < historyLines; ++i) {
                if (i % 2 == 0) p = int(rnd.bounded(patients));
                const auto& exam = bench::detail::kExams[rnd.bounded(int(std::size(bench::detail::kExams)))];
                const QDateTime when = bench::detail::moment(i, historyLines);
                const QByteArray assess = "H" + QByteArray::number(i / 2), orNumber = "ORH" + QByteArray::number(i / 2);
                const bool paid = (i / 2) % 4 != 0, cancelled = rnd.bounded(20) == 0;
                line.text(1, assess).text(2, hospNum(p).toLatin1()).text(3, exam[0]).text(4, exam[1]).text(5, stamp(when));
                if (paid) line.text(6, orNumber).text(7, stamp(when.addSecs(1800)));
                else line.null(6).null(7);
                line.text(8, cancelled ? "C" : "T").run();
                if (cancelled) continue;
                request.text(1, paid ? orNumber : "CH" + QByteArray::number(i / 2) + "W").text(2, hospNum(p).toLatin1())
                    .text(3, exam[0]).text(4, exam[1]).text(5, stamp(when.addSecs(3600))).run();
                taken.text(1, assess).text(2, paid ? orNumber : QByteArray()).text(3, exam[0]).run();
            }
        }
        // The backlog: other patients' items waiting in the cash list, and ward requests.
        {
            Insert line(r, "insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, "
                           "Amount, AssessDate, Ornumber, ORDate, UserID) values (?, ?, 'CASH', 'WC', ?, ?, 1, 1200, ?, ?, ?, 'E0001')");
            for (int i = 0; i < kLargestBacklog; ++i) {
                const auto& exam = bench::detail::kExams[i % int(std::size(bench::detail::kExams))];
                const QByteArray when = stamp(bench::registerNow().addSecs(-60 * (kLargestBacklog - i)));
                line.text(1, "P" + QByteArray::number(i)).text(2, hospNum(i % patients).toLatin1()).text(3, exam[0]).text(4, exam[1])
                    .text(5, when);
                if (i % 2) line.text(6, "ORP" + QByteArray::number(i)).text(7, when);
                else line.null(6).null(7);
                line.run();
            }
            Insert ward(r, "insert into STATION.tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, DoctorID, "
                           "NurseID, StationID, RequestDate, Status) values ('WC', 'O', ?, ?, 'WC001', 'PELVIC ULTRASOUND', 'D0210', "
                           "'N0207', 'NS2', ?, ?)");
            const int served = historyLines / 5;
            for (int i = 0; i < served + kLargestBacklog; ++i) {
                const int p = int(rnd.bounded(patients));
                ward.text(1, hospNum(p).toLatin1()).text(2, opdNum(p).toLatin1())
                    .text(3, stamp(bench::detail::moment(i, served + kLargestBacklog))).text(4, i < served ? "S" : "P").run();
            }
        }
        // What the benchmarks take over: a paid O.R. and an assessment not paid yet (two lines
        // each), and a repeat scan asked for by the ward.
        {
            const QByteArray when = stamp(bench::registerNow().addSecs(-600));
            Insert line(r, "insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, "
                           "Amount, AssessDate, Ornumber, ORDate, UserID, DoctorID) values (?, ?, ?, 'WC', ?, ?, 1, 1200, ?, ?, ?, "
                           "'E0001', 'D0210')");
            for (const char* code : {"WC001", "WC003"})
                line.text(1, "AB0001").text(2, hospNum(1).toLatin1()).text(3, opdNum(1).toLatin1()).text(4, code).text(5, code)
                    .text(6, when).text(7, kPaidOR).text(8, when).run();
            for (const char* code : {"WC002", "WC004"})
                line.text(1, kAssessment).text(2, hospNum(2).toLatin1()).text(3, opdNum(2).toLatin1()).text(4, code).text(5, code)
                    .text(6, when).null(7).null(8).run();
            for (int k = 0; k < 2; ++k)
                run(r, "insert into STATION.tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, DoctorID, "
                       "RequestDate, Status) values ('WC', 'I', ?, ?, 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', ?, 'P')",
                    {QString::fromLatin1(kWardHospNum), QString::fromLatin1(kWardAdmission), QString::fromLatin1(when)});
        }
        r.exec("create table if not exists RADIOLOGY.nestovia_bench_takeover (lines integer, backlog integer)");
        r.exec("insert into RADIOLOGY.nestovia_bench_takeover values (" + QByteArray::number(historyLines) + ", " +
               QByteArray::number(kLargestBacklog) + ")");
        r.exec("commit");
        r.exec("analyze");
    }

    void open() {
        QDir().mkpath(folder);
        bool made = false;
        if (db::store::inspect(folder) != db::store::State::New) {
            db::Connection::openEmbedded({folder, 5000});
            Raw r(folder);
            sqlite3_stmt* st = nullptr;
            made = sqlite3_prepare_v2(r.handle(), "select lines, backlog from RADIOLOGY.nestovia_bench_takeover", -1, &st, nullptr) ==
                       SQLITE_OK &&
                   sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == historyLines &&
                   sqlite3_column_int(st, 1) == kLargestBacklog;
            sqlite3_finalize(st);
        }
        if (!made) {
            for (const QString& name : db::hospitalDatabases() + QStringList{QString()})
                QFile::remove(QDir(folder).filePath(name.isEmpty() ? db::store::mainFileName() : db::store::fileNameOf(name)));
            db::Connection::openEmbedded({folder, 5000});
            QElapsedTimer t;
            t.start();
            generate();
            std::fprintf(stderr, "store of %d cash lines made in %.1f s\n", historyLines, t.elapsed() / 1000.0);
        }
        user = TALVOR_User::clsCurrentUser::loggedIn(db::Connection::openEmbedded({folder, 5000}), QStringLiteral("BENCH"),
                                                     QStringLiteral("E0001"), QStringLiteral("BENCH"), QStringLiteral("B"));
        raw = std::make_unique<Raw>(folder);
        run(*raw, "pragma busy_timeout = 5000");
        other = std::make_unique<Raw>(folder);
        run(*other, "pragma busy_timeout = 5000");
        kept = std::make_unique<Raw>(folder);
        keptStatements()[kept->handle()];
        run(*kept, "pragma busy_timeout = 5000");
    }

    // The backlog cut to `pending` of each: the others stand aside (cancelled items, revoked
    // requests) until a benchmark wants them again.
    void setPending(int pending) {
        if (pending == pendingNow) return;
        run(*raw, "begin immediate");
        run(*raw, "update BILLING.tbCashAssessment set Status = case when cast(substr(AssessNum, 2) as integer) < ? then null "
                  "else 'C' end where AssessNum like 'P%'",
            {pending});
        run(*raw, "update STATION.tbNurseRequest set Status = case when RequestNum in (select RequestNum from STATION.tbNurseRequest "
                  "where Status in ('P', 'R') and IdNum <> ?1 order by RequestNum limit ?2) then 'P' else 'R' end "
                  "where Status in ('P', 'R') and IdNum <> ?1",
            {QString::fromLatin1(kWardAdmission), pending});
        run(*raw, "commit");
        run(*raw, "analyze");
        pendingNow = pending;
    }
};

struct Bench {
    std::unique_ptr<QApplication> app;
    bench::QuietDialogs quiet;
    QTemporaryDir dir;
    std::map<int, Store> stores;

    Bench() {
        app = bench::offscreenApplication();
        hospital::install(hospital::Data::Demo);
        db::setServerClock([] { return bench::registerNow(); });
        vb::setDialogHandler(&quiet);
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().NursingRequestFlag = true;
    }

    // The store of a history, logged in on and cut to the backlog asked for.
    Store& use(int historyLines, int pending) {
        Store& s = stores[historyLines];
        if (s.folder.isEmpty()) {
            s.folder = bench::ownFolder(dir, QStringLiteral("takeover-%1").arg(historyLines));
            if (!qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR")) s.folder += QStringLiteral("/takeover-%1").arg(historyLines);
            s.historyLines = historyLines;
            s.open();
        }
        std::swap(::session().CurrentUser, s.user);
        bench::connectComponents(::session().CurrentUser->SQLConnection());
        s.setPending(bench::smoke() ? qMin(pending, 10) : pending);
        return s;
    }
    void leave(Store& s) { std::swap(::session().CurrentUser, s.user); }
};

Bench& suite() {
    static Bench b;
    return b;
}

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// What one benchmark measured, alternately: the program's road, its transaction alone and the
// same rows written alone.
struct Timings {
    std::vector<double> road, held, raw, rawKept;
    void report(benchmark::State& state) const {
        const double r = bench::median(raw);
        state.counters["road_ms"] = bench::median(road);
        if (!held.empty()) state.counters["held_ms"] = bench::median(held);
        state.counters["raw_ms"] = r;
        state.counters["road_vs_raw"] = r > 0 ? bench::median(road) / r : 0;
        if (!held.empty()) state.counters["held_vs_raw"] = r > 0 ? bench::median(held) / r : 0;
        if (!rawKept.empty()) {
            const double k = bench::median(rawKept);
            state.counters["rawkept_ms"] = k;
            state.counters["held_vs_rawkept"] = k > 0 ? bench::median(held) / k : 0;
        }
    }
    // The same rows alone through each plain handle: prepared as run, and kept prepared.
    // `after` puts the store back after each (not timed).
    template <typename Write, typename After>
    void alone(Store& s, Write write, After after) {
        for (Raw* r : {s.raw.get(), s.kept.get()}) {
            QElapsedTimer e;
            e.start();
            write(*r);
            (r == s.raw.get() ? raw : rawKept).push_back(msSince(e));
            after(*r);
        }
    }
};

// Alternations per benchmark (NESTOVIA_BENCH_ROUNDS, 15 unless set): on a shared disk a commit's
// sync scatters widely, and the medians want more of them.
int rounds_() {
    const int n = qEnvironmentVariableIntValue("NESTOVIA_BENCH_ROUNDS");
    return n > 0 ? n : 15;
}

// The window's Save, timed; false (the benchmark told why) when the window did not save.
bool timedSave(charges::ChargeEntryWindow& w, std::vector<double>& times, benchmark::State& state) {
    QElapsedTimer e;
    e.start();
    w.cmdSave->click();
    times.push_back(msSince(e));
    if (!w.isVisible()) return true;
    const std::string why = "not saved: " + suite().quiet.last.toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

charges::ChargeItem cashLine(const char* code) {
    charges::ChargeItem l;
    l.department = QStringLiteral("WC");
    l.code = l.exam = QString::fromLatin1(code);
    l.price = l.amount = Money::fromText(QStringLiteral("1200.00"));
    l.quantity = Decimal::whole(1);
    for (int k = 0; k < 7; ++k) l.films << QString();
    l.handedOver = true;  // as the cash list hands it over
    return l;
}

// Whom a save's transaction charges, as the windows fill it for the benchmark's user and section.
charges::ChargeTarget chargeTarget(charges::ChargeTarget::Patient patient, const QString& patientNumber, const QString& hospitalNumber,
                                    const QString& room) {
    charges::ChargeTarget target;
    target.patient = patient;
    target.patientNumber = patientNumber;
    target.hospitalNumber = hospitalNumber;
    target.room = room;
    target.user = QStringLiteral("E0001");
    target.section = QStringLiteral("WC");
    return target;
}

charges::PatientDetails cashPatient(int p) {
    charges::PatientDetails d;
    d.hospitalNumber = hospNum(p);
    d.patientNumber = opdNum(p);
    d.lastName = QStringLiteral("PATIENT");
    d.room = QStringLiteral("OPD");
    d.doctorID = QString::fromLatin1(kDoctor);
    d.doctorName = QStringLiteral("DR. BUENCAMINO, RAFAEL");
    return d;
}

// Everything the benchmark's saves wrote since `lastLine` is taken away and its items are
// pending again.
void undoSaves(Raw& raw, qint64 lastLine) {
    run(raw, "begin immediate");
    run(raw, "delete from BILLING.tbCashTakeOver where RequestNum > ?", {lastLine});
    run(raw, "delete from RADIOLOGY.tbKRAVCancellation where RequestNum > ?", {lastLine});
    run(raw, "delete from RADIOLOGY.tbKRAVRequest where RequestNum > ?", {lastLine});
    run(raw, "delete from RADIOLOGY.tbKRAVCashPayment where ORNumber = ?", {QString::fromLatin1(kPaidOR)});
    run(raw, "update BILLING.tbCashAssessment set Status = null where AssessNum in ('AB0001', ?1, ?2)",
        {QString::fromLatin1(kAssessment), QString::fromLatin1(kAlikeAssessment)});
    run(raw, "update STATION.tbNurseRequest set Status = 'P' where IdNum = ?", {QString::fromLatin1(kWardAdmission)});
    run(raw, "commit");
}

qint64 lastRequestLine(Raw& raw) { return run(raw, "select coalesce(max(RequestNum), 0) from RADIOLOGY.tbKRAVRequest"); }

// The rows a cash line's save writes, by key: its request line, the item taken off the list
// with its take-over record, the doctor's name, and for a paid line its payment mark.
void rawCashLine(Raw& raw, const QString& reference, int patient, const char* code, qint64 itemRow, bool paid) {
    const QString now = QString::fromLatin1(stamp(bench::registerNow()));
    if (paid)
        run(raw, "insert into RADIOLOGY.tbKRAVCashPayment (ORNumber, ItemID, RevenueID, PaidDate) values (?, ?, 'WC', ?)",
            {reference, QString::fromLatin1(code), now});
    run(raw, "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, "
             "Quantity, Price, Amount, DoctorID, RoomID, RequestValue, TransDate, Status, UserID, Film1, Film2, Film3, Film4, Film5, "
             "Film6, Film7, PatientType, FormType) values (?, ?, ?, 'WC', 'WC', 'E', ?, ?, 1, 1200, 1200, ?, 'OPD', '', ?, 'W', 'E0001', "
             "0, 0, 0, 0, 0, 0, 0, 'O', '')",
        {reference, hospNum(patient), opdNum(patient), QString::fromLatin1(code), QString::fromLatin1(code),
         QString::fromLatin1(kDoctor), now});
    run(raw, "update BILLING.tbCashAssessment set Status = 'T' where rowid = ?", {itemRow});
    run(raw, "insert or replace into BILLING.tbCashTakeOver (RequestNum, AssessNum, Ornumber, ItemID, PriorStatus) "
             "values (last_insert_rowid(), ?, ?, ?, null)",
        {paid ? QStringLiteral("AB0001") : QString::fromLatin1(kAssessment), paid ? reference : QString(), QString::fromLatin1(code)});
    run(raw, "update RADIOLOGY.tbKRAVRequest set DoctorName = 'DR. BUENCAMINO, RAFAEL' where RequestNum = last_insert_rowid()");
}

qint64 itemRow(Raw& raw, const char* number, const char* code) {
    return run(raw, "select rowid from BILLING.tbCashAssessment where (Ornumber = ?1 or AssessNum = ?1) and ItemID = ?2",
               {QString::fromLatin1(number), QString::fromLatin1(code)});
}

const std::vector<const char*> kPaidCodes{"WC001", "WC003"}, kAssessedCodes{"WC002", "WC004"};

// The patient's other assessment pending with one of the examinations taken over (WC002), while
// it lives.
struct AlikeAssessment {
    Raw& raw;
    explicit AlikeAssessment(Raw& r) : raw(r) {
        run(raw, "insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, "
                 "AssessDate, UserID, DoctorID) values (?, ?, ?, 'WC', 'WC002', 'WC002', 1, 1200, ?, 'E0001', 'D0210')",
            {QString::fromLatin1(kAlikeAssessment), hospNum(2), opdNum(2), QString::fromLatin1(stamp(bench::registerNow().addSecs(-900)))});
    }
    ~AlikeAssessment() { run(raw, "delete from BILLING.tbCashAssessment where AssessNum = ?", {QString::fromLatin1(kAlikeAssessment)}); }
};

// A cash request's save: paid under its O.R. (the items marked paid and saved under it), or an
// assessment's items taken over under a new charge slip (a third argument 1: with the patient's
// other assessment pending).
void cashSave(benchmark::State& state, bool paid) {
    Store& s = suite().use(int(state.range(0)), int(state.range(1)));
    std::optional<AlikeAssessment> alike;
    if (!paid && state.range(2)) alike.emplace(*s.other);
    const char* number = paid ? kPaidOR : kAssessment;
    const int patient = paid ? 1 : 2;
    const auto& codes = paid ? kPaidCodes : kAssessedCodes;
    std::vector<qint64> rows;
    for (const char* code : codes) rows.push_back(itemRow(*s.other, number, code));
    const qint64 base = lastRequestLine(*s.other);
    undoSaves(*s.other, base);
    // The cash list's items of the patient's name, as the list the clerk chose the number from
    // read them (not timed: the list's opening is BM_CashListOpening's).
    std::vector<charges::CashListItem> listed;
    {
        std::vector<charges::CashListItem> all;
        QString name;
        for (db::Recordset rs = SQLConnection().open(charges::PendingCashStatement()); !rs.eof(); rs.moveNext()) {
            all.push_back({rs.text(0), rs.text(1), rs.text(2)});
            if (rs.text(0).trimmed() == QLatin1String(number)) name = rs.text(1);
        }
        for (const charges::CashListItem& i : all)
            if (i.name == name) listed.push_back(i);
    }
    Timings t;
    const int rounds = bench::iterations(rounds_());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            {  // the window's Save
                frmCashTrans w;
                w.setPatient(cashPatient(patient));
                std::vector<charges::ChargeItem> lines;
                for (const char* code : codes) lines.push_back(cashLine(code));
                w.setCashLines(QString::fromLatin1(number), lines, charges::PendingCashLinesStatement(QString::fromLatin1(number)));
                w.setCashListRead(listed);
                w.show();
                if (!timedSave(w, t.road, state)) break;
            }
            undoSaves(*s.other, base);
            {  // the save's transaction alone, as the window sends it (what it reads before is not timed)
                charges::ChargeTarget target =
                    chargeTarget(charges::ChargeTarget::Patient::Out, opdNum(patient), hospNum(patient), QStringLiteral("OPD"));
                target.doctorID = QString::fromLatin1(kDoctor);
                if (paid) target.orNumber = QString::fromLatin1(number);
                target.takeOverNumber = QString::fromLatin1(number);
                target.takeOverLines = charges::PendingCashLinesStatement(target.takeOverNumber);
                target.cashListRead = listed;
                std::vector<charges::ChargeItem> lines;
                for (const char* code : codes) lines.push_back(cashLine(code));
                charges::ChargePosting posting(SQLConnection(), target);
                posting.lookForAlikeNumbers(lines);  // before the transaction, as the save does: not timed
                QElapsedTimer e;
                e.start();
                posting.saveCashLines(lines);
                t.held.push_back(msSince(e));
            }
            undoSaves(*s.other, base);
            t.alone(s, [&](Raw& r) {  // the same rows alone
                run(r, "begin immediate");
                QString ref = QString::fromLatin1(number);
                if (!paid) {
                    run(r, "update RADIOLOGY.tbKRAVOPD set CSlip = CSlip + 1");
                    ref = QStringLiteral("CB%1W").arg(run(r, "select CSlip from RADIOLOGY.tbKRAVOPD"));
                }
                for (size_t i = 0; i < codes.size(); ++i) rawCashLine(r, ref, patient, codes[i], rows[i], paid);
                run(r, "commit");
            }, [&](Raw&) { undoSaves(*s.other, base); });
        }
    }
    t.report(state);
    suite().leave(s);
}

void BM_PaidCashSave(benchmark::State& state) { cashSave(state, true); }
void BM_AssessmentTakeOver(benchmark::State& state) { cashSave(state, false); }

// The cancellation of a slip that took an assessment's two items over: its transaction (the
// slip's lines read again under the lock, each reversed, each item given back), against the
// same rows written alone.
void BM_Cancellation(benchmark::State& state) {
    Store& s = suite().use(int(state.range(0)), int(state.range(1)));
    std::vector<qint64> rows;
    for (const char* code : kAssessedCodes) rows.push_back(itemRow(*s.other, kAssessment, code));
    const qint64 base = lastRequestLine(*s.other);
    undoSaves(*s.other, base);
    Timings t;
    const int rounds = bench::iterations(rounds_());
    // Saves the assessment under a new slip (raw) and gives the slip and its lines as the
    // cancellation window lists them.
    auto takeOver = [&](QString& slip, std::vector<cash::SlipLine>& lines) {
        run(*s.other, "begin immediate");
        run(*s.other, "update RADIOLOGY.tbKRAVOPD set CSlip = CSlip + 1");
        slip = QStringLiteral("CB%1W").arg(run(*s.other, "select CSlip from RADIOLOGY.tbKRAVOPD"));
        for (size_t i = 0; i < kAssessedCodes.size(); ++i) rawCashLine(*s.other, slip, 2, kAssessedCodes[i], rows[i], false);
        run(*s.other, "commit");
        lines.clear();
        for (db::Recordset rs = cash::ChargeSlipRecords(SQLConnection()).SlipLines(slip); !rs.eof(); rs.moveNext())
            lines.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6)});
    };
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            QString slip;
            std::vector<cash::SlipLine> lines;
            takeOver(slip, lines);
            {
                QElapsedTimer e;
                e.start();
                const auto result = cash::ChargeSlipRecords(SQLConnection()).CancelSlip({hospNum(2), opdNum(2), slip}, lines);
                t.held.push_back(msSince(e));
                if (result.linesReversed != int(lines.size())) {
                    state.SkipWithError("the slip was not cancelled");
                    break;
                }
            }
            undoSaves(*s.other, base);
            takeOver(slip, lines);
            t.alone(s, [&](Raw& r) {
                const QString now = QString::fromLatin1(stamp(bench::registerNow()));
                run(r, "begin immediate");
                for (size_t i = 0; i < lines.size(); ++i) {
                    const qint64 request = lines[i].requestNum.toLongLong();
                    run(r, "update RADIOLOGY.tbKRAVRequest set Status = 'C', CancelDate = ?, CancelledBy = 'E0001' where RequestNum = ?",
                        {now, request});
                    run(r, "insert into RADIOLOGY.tbKRAVCancellation (RequestNum, RefNum, IDNum, Department, ItemID, Quantity, Amount, "
                           "PatientType, SentBy, UserID, CancelDate) values (?, ?, ?, 'WC', ?, -1, -1200, 'O', "
                           "'RADIOLOGY..spOB_OutCancellation2', 'E0001', ?)",
                        {request, slip, opdNum(2), lines[i].code, now});
                    run(r, "update BILLING.tbCashAssessment set Status = null where rowid = ?", {rows[i]});
                    run(r, "delete from BILLING.tbCashTakeOver where RequestNum = ?", {request});
                }
                run(r, "commit");
            }, [&](Raw& r) {
                undoSaves(*s.other, base);
                if (&r == s.raw.get()) takeOver(slip, lines);  // the slip again, for the other handle
            });
        }
    }
    t.road = t.held;
    t.report(state);
    suite().leave(s);
}

// A ward request of two lines (a repeat scan) taken over through the in-patient window's Save and
// the save's transaction alone, against the same rows written alone: the slip number, two request lines, the two requests
// served and named on their lines.
void BM_WardTakeOver(benchmark::State& state) {
    Store& s = suite().use(int(state.range(0)), int(state.range(1)));
    const qint64 base = lastRequestLine(*s.other);
    undoSaves(*s.other, base);
    std::vector<qint64> requests;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s.raw->handle(), "select RequestNum from STATION.tbNurseRequest where IdNum = ? order by RequestNum", -1,
                           &st, nullptr);
        bindAll(st, {QString::fromLatin1(kWardAdmission)});
        while (sqlite3_step(st) == SQLITE_ROW) requests.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    Timings t;
    const int rounds = bench::iterations(rounds_());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            {
                frmInPatient w;
                w.setNursingRequest(true);
                w.setIDNum(QString::fromLatin1(kWardAdmission));
                w.txtHospNo->setText(QString::fromLatin1(kWardHospNum));
                w.txtAdmNo->setText(QString::fromLatin1(kWardAdmission));
                w.txtRoomNo->setText(QStringLiteral("301-A"));
                w.show();
                if (!timedSave(w, t.road, state)) break;
            }
            undoSaves(*s.other, base);
            {  // the save's transaction alone, as the window sends it
                const charges::ChargeTarget target = chargeTarget(charges::ChargeTarget::Patient::In, QString::fromLatin1(kWardAdmission),
                                                                   QString::fromLatin1(kWardHospNum), QStringLiteral("301-A"));
                std::vector<charges::ChargeItem> lines;
                for (qint64 request : requests) {
                    charges::ChargeItem l = cashLine("WC001");
                    l.exam = QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC)");
                    l.requestValue = QString::number(request);
                    lines.push_back(l);
                }
                charges::ChargePosting posting(SQLConnection(), target);
                QElapsedTimer e;
                e.start();
                posting.saveWardLines(lines);
                t.held.push_back(msSince(e));
            }
            undoSaves(*s.other, base);
            t.alone(s, [&](Raw& r) {
                const QString now = QString::fromLatin1(stamp(bench::registerNow()));
                run(r, "begin immediate");
                run(r, "update RADIOLOGY.tbKRAVOPD set CSlip = CSlip + 1");
                const QString slip = QStringLiteral("CB%1W").arg(run(r, "select CSlip from RADIOLOGY.tbKRAVOPD"));
                for (qint64 request : requests) {
                    run(r, "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                                "Description, Quantity, Price, Amount, RoomID, RequestValue, TransDate, Status, UserID, PatientType, "
                                "Markup, FormType) values (?, ?, ?, 'WC', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 1200, "
                                "1200, '301-A', ?, ?, 'W', 'E0001', 'I', 0, '')",
                        {slip, QString::fromLatin1(kWardHospNum), QString::fromLatin1(kWardAdmission), QString::number(request), now});
                    run(r, "update STATION.tbNurseRequest set Status = 'S', StatusDate = ? where RequestNum = ?", {now, request});
                    run(r, "update RADIOLOGY.tbKRAVRequest set RequestValue = ? where RequestNum = last_insert_rowid()",
                        {QString::number(request)});
                }
                run(r, "commit");
            }, [&](Raw&) { undoSaves(*s.other, base); });
        }
    }
    t.report(state);
    suite().leave(s);
}

// The cash list's opening (the window loads and shows every pending row), against the sqlite3
// tool reading the same rows from the same files, a process started for each reading.
void BM_CashListOpening(benchmark::State& state) {
    Store& s = suite().use(int(state.range(0)), int(state.range(1)));
    const QString tool = QStringLiteral("sqlite3");
    QStringList script;
    for (const QString& name : db::hospitalDatabases())
        script << QStringLiteral("attach '%1' as %2;").arg(QDir(s.folder).filePath(db::store::fileNameOf(name)), name);
    script << QStringLiteral(".output /dev/null")
           << QStringLiteral(
                  "select coalesce(nullif(trim(a.Ornumber), ''), a.AssessNum), trim(coalesce(m.LastName, w.LastName, '') || ', ' || "
                  "coalesce(m.FirstName, w.FirstName, '') || ' ' || coalesce(m.MiddleName, w.MiddleName, '')) as PatientName, "
                  "a.ItemID, a.Description, a.Amount from BILLING.tbCashAssessment a "
                  "left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                  "left join PATIENT_DATA.tbCashPatient w on w.HospNum = a.HospNum "
                  "where a.RevenueID = 'WC' and coalesce(a.Status, '') not in ('C', 'T') and not exists (select 1 from "
                  "RADIOLOGY.tbKRAVRequest r where r.RefNum = a.Ornumber and r.ExamID = a.ItemID and coalesce(r.Status, '') <> 'C') "
                  "order by PatientName, 1, a.rowid;");
    const QByteArray input = script.join(QLatin1Char('\n')).toUtf8() + '\n';
    Timings t;
    const int rounds = bench::iterations(rounds_());
    int rowsShown = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            {
                QElapsedTimer e;
                e.start();
                frmCashList list;
                list.show();
                rowsShown = list.grid()->Rows() - 1;
                t.road.push_back(msSince(e));
            }
            {  // the rows alone, as the window reads them
                QElapsedTimer e;
                e.start();
                int n = 0;
                for (db::Recordset rs = cash::CashRequests(SQLConnection()).Pending(); !rs.eof(); rs.moveNext()) ++n;
                t.held.push_back(msSince(e));
                benchmark::DoNotOptimize(n);
            }
            {
                QProcess p;
                QElapsedTimer e;
                e.start();
                p.start(tool, {QStringLiteral(":memory:")});
                p.write(input);
                p.closeWriteChannel();
                if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                    state.SkipWithError("the sqlite3 tool did not read the rows");
                    break;
                }
                t.raw.push_back(msSince(e));
            }
        }
    }
    state.counters["rows"] = rowsShown;
    t.report(state);
    suite().leave(s);
}

void stores(benchmark::internal::Benchmark* b) {
    for (int history : {0, bench::sized(1000000)})
        for (int pending : {10, kBacklog}) b->Args({history, pending, 0});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}
// Also, on the empty history, the backlog of 50,000, and each backlog with the patient's other
// assessment (history / pending / alike).
void takeOverStores(benchmark::internal::Benchmark* b) {
    for (int pending : {10, kBacklog, kLargestBacklog})
        for (int alike : {0, 1}) b->Args({0, pending, alike});
    for (int pending : {10, kBacklog}) b->Args({bench::sized(1000000), pending, 0});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PaidCashSave)->Apply(stores);
BENCHMARK(BM_AssessmentTakeOver)->Apply(takeOverStores);
BENCHMARK(BM_Cancellation)->Apply(stores);
BENCHMARK(BM_WardTakeOver)->Apply(stores);
BENCHMARK(BM_CashListOpening)->Apply(stores);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runBenchmarks(argc, argv);
    for (auto& [lines, store] : suite().stores) store.user.reset();
    return status;
}
