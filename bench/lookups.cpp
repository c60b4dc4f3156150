// Pick lists over the hospital-sized register (Register.h): 200,000 patients and out-patient
// registrations, 1,000,000 request lines. Each benchmark re-runs a pick list for one typed letter
// (or a few), as the user's typing does.
#include "BenchSupport.h"
#include "Register.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/ListWindow.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/EmbeddedStoreSettings.h"
#include "db/Procedures.h"
#include "db/Sqlite.h"
#include "hospital/Hospital.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Shared set-up for every benchmark here. It installs the schema only, ties the server clock to
// the register's own instant and opens the embedded register. It then logs in a bench user on that
// connection and sets the department to WC, the same code the procedures below are passed.
struct Register {
    Register() {
        hospital::install(hospital::Data::SchemaOnly);
        // Every call that asks the server's time gets bench::registerNow() instead of the wall
        // clock, so lists bounded by date see the register's history as current.
        db::setServerClock([] { return bench::registerNow(); });
        auto conn = db::Connection::openEmbedded({bench::registerFolder(), 5000});
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        ::session().DeptRevenueID = QStringLiteral("WC");
    }
};

// Function-local static, built on the first call only. Every benchmark calls it before its loop,
// and main calls it before running them, so the set-up never falls inside a timed iteration.
Register& reg() {
    static Register r;
    return r;
}

// Cycled with i++ % 8, so iterations 0 and 8 both type "S" and iteration 9 types "M". Consecutive
// runs of one benchmark therefore never repeat the same letter twice in a row.
const char* const kLetters[] = {"S", "M", "B", "P", "A", "L", "D", "C"};

// The request pick list's statement for one typed letter, by last name, as the database answers it.
void BM_RequestListByLastNameLetter(benchmark::State& state) {
    reg();
    int i = 0;
    // The first argument picks the search mode as these benchmarks use it: 1 with a letter (last
    // name), 2 with "C1" (slip prefix), 0 with a request number.
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(
            QStringLiteral("RADIOLOGY..spOB_SearchRequest"),
            {QStringLiteral("1"), QStringLiteral("WC"), QLatin1String(kLetters[i++ % std::size(kLetters)])}));
        // Keeps the row count as an observed value, so the open and its result are not optimised
        // away.
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListByLastNameLetter)->Unit(benchmark::kMillisecond);

void BM_RequestListByLongerName(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SANTOSMA")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListByLongerName)->Unit(benchmark::kMillisecond);

void BM_RequestListBySlipPrefix(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListBySlipPrefix)->Unit(benchmark::kMillisecond);

void BM_RequestByNumber(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("0"), QStringLiteral("WC"), QStringLiteral("654321")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestByNumber)->Unit(benchmark::kMillisecond);

// Flags "1","0" with a letter here. The by-number growth case below swaps them to "0","1" with
// "OPD00".
void BM_RegisteredOutpatientsLetter(benchmark::State& state) {
    reg();
    int i = 0;
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD"),
                     {QStringLiteral("1"), QStringLiteral("0"), QLatin1String(kLetters[i++ % std::size(kLetters)])}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RegisteredOutpatientsLetter)->Unit(benchmark::kMillisecond);

// The whole road of one typed letter in the generic pick list: the statement, binding the rows
// to the grid, the total.
void BM_GenericPickListTypedLetter(benchmark::State& state) {
    reg();
    // The window is built, given its query and shown once before the loop. Only the typed-letter
    // path is timed, not construction or first layout.
    frmSearch w;
    w.setSearchCaption(QStringLiteral("Requests"));
    // db::slot() marks the argument the window fills with the typed text.
    w.setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("1"), QStringLiteral("WC"), db::slot()}));
    w.show();
    // Lets the shown window finish its pending layout and paint events before timing starts.
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        // QLineEdit::setText does not emit textEdited, so clearing here does not trigger a search
        // of its own.
        w.txtSearchStr->setText(QString());
        // Emitting textEdited directly reproduces a keystroke, so the window's own handler runs
        // the statement, binds the grid and updates the total.
        Q_EMIT w.txtSearchStr->textEdited(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        benchmark::DoNotOptimize(w.grdDispWindow->Rows());
    }
    w.hide();
}
BENCHMARK(BM_GenericPickListTypedLetter)->Unit(benchmark::kMillisecond);

void BM_RequestPickListSearch(benchmark::State& state) {
    reg();
    frmSearchRequest w;
    w.setFormTitle(QStringLiteral("Requests for Result Entry"));
    // Both the search mode and the typed text are named slots (@A, @B) that the window fills
    // itself; only WC is fixed.
    w.setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {db::slot(QStringLiteral("@A")), QStringLiteral("WC"), db::slot(QStringLiteral("@B"))}));
    w.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        w.txtSearch->setText(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        // The search is started explicitly after the text is set, and the grid's row count is read
        // afterwards.
        w.runSearch();
        benchmark::DoNotOptimize(w.grdTable->Rows());
    }
    w.hide();
}
BENCHMARK(BM_RequestPickListSearch)->Unit(benchmark::kMillisecond);

// The patient search component's out-patient list re-run for one typed letter.
void BM_ComponentOutpatientListLetter(benchmark::State& state) {
    reg();
    // The list window gets a callback that turns the typed text into a statement; runList hands it
    // each letter in turn.
    components::ListWindow w(SQLConnection(), [](const QString& t) {
        return db::proc(QStringLiteral("PATIENT_DATA..spSearch_Outpatients"), {QStringLiteral("N"), t});
    });
    int i = 0;
    for (auto _ : state) {
        w.runList(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        benchmark::DoNotOptimize(w.rowCount());
    }
}
BENCHMARK(BM_ComponentOutpatientListLetter)->Unit(benchmark::kMillisecond);

// How a list typed into grows with the history: the same statement on the whole register and on
// a quarter of it (the same two years, a quarter of the patients and lines), alternately in one
// run. The time is the whole register's; the counters give both medians and their ratio (1 is a
// list that does not grow).
std::unique_ptr<db::Connection> theQuarter;

// Opened lazily on first use and kept for the process. main resets it before returning, so the
// quarter connection closes while the application still exists.
db::Connection& quarterRegister() {
    if (!theQuarter) theQuarter = db::Connection::openEmbedded({bench::registerFolder(bench::History::Quarter), 5000});
    return *theQuarter;
}

// Wall time of one open plus reading its row count, in milliseconds: 2,500,000 ns elapsed gives
// 2.5.
double msToOpen(db::Connection& conn, const db::Statement& command) {
    QElapsedTimer t;
    t.start();
    const db::Recordset rs = conn.open(command);
    benchmark::DoNotOptimize(rs.recordCount());
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor of a list: the statements the procedure ran for it, run again through SQLite's own
// interface on a connection of its own to the same register, every cell read.
struct Captured {
    // Statement text exactly as the procedure handed it to SQLite.
    QString sql;
    // Bound values in positional order; msRaw binds value i to parameter i + 1.
    QVariantList values;
};

std::vector<Captured> statementsOf(db::Connection& conn, const db::Statement& command) {
    std::vector<Captured> out;
    // The observer captures out by reference. It is cleared right after the open, so later
    // statements do not append to a vector that no longer exists.
    db::sqlite::setStatementObserver([&](sqlite3*, const QString& sql, const QVariantList& values) { out.push_back({sql, values}); });
    conn.open(command);
    db::sqlite::setStatementObserver({});
    return out;
}

// The set a procedure's statement may test values against (ProcCall::textSet): on the floor, the
// first column of the statement run before it.
void inLastRows(sqlite3_context* context, int, sqlite3_value** values) {
    // The set is the user data given at registration. It holds the lower-cased first column of the
    // statement run just before.
    const auto* set = static_cast<const std::unordered_set<std::string>*>(sqlite3_user_data(context));
    std::string text(reinterpret_cast<const char*>(sqlite3_value_text(values[0])), size_t(sqlite3_value_bytes(values[0])));
    // Lower-cases bytewise through unsigned char, so "Santos" matches "santos". Non-ASCII bytes
    // are passed to tolower without being negative.
    for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    // Answers 1 when the argument is in the set and 0 otherwise, so the statement can filter on it
    // like a membership test.
    sqlite3_result_int(context, set->count(text) ? 1 : 0);
}

double msRaw(bench::detail::Raw& raw, const std::vector<Captured>& statements) {
    // Static, so the pointer registered as the function's user data stays valid for every later
    // statement and call.
    static std::unordered_set<std::string> lastRows;
    // Registered again on each call, which replaces the earlier definition on the same handle with
    // the same set.
    sqlite3_create_function_v2(raw.handle(), "nestovia_patient_of_name", 1, SQLITE_UTF8, &lastRows, inLastRows, nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    // Prepare, binding, stepping and reading every cell are all inside the timer, so the floor
    // does the same work a list needs.
    for (const Captured& c : statements) {
        std::unordered_set<std::string> rows;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = c.sql.toUtf8();
        if (sqlite3_prepare_v2(raw.handle(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) raw.fail(sql.constData());
        for (int i = 0; i < c.values.size(); ++i) {
            const QByteArray v = c.values[i].toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because v is destroyed at the end of
            // each pass. Every value is bound as text.
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(st); ++col) benchmark::DoNotOptimize(sqlite3_column_text(st, col));
            std::string first(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), size_t(sqlite3_column_bytes(st, 0)));
            for (char& ch : first) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            rows.insert(std::move(first));
        }
        sqlite3_finalize(st);
        // Replaces the set only after the statement finishes, so the next statement's function
        // calls see this statement's rows.
        lastRows = std::move(rows);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// A list on the whole register beside its floor, alternately: the time is ours, the counters
// give both medians and their ratio.
void besideFloor(benchmark::State& state, const char* procedure, QStringList values) {
    reg();
    // The raw connection and its configuration are static, so both captured benchmarks share one
    // connection configured once.
    static bench::detail::Raw raw(bench::registerFolder());
    // Negative cache_size is in KiB: -16384 means 16 MiB of page cache. mmap_size 268435456 is 256
    // MiB, set for each hospital database.
    static const bool configured = [] {  // the store's own page cache and map (EmbeddedConnection)
        for (const QString& name : db::hospitalDatabases())
            raw.exec(QStringLiteral("pragma %1.cache_size = -16384; pragma %1.mmap_size = 268435456").arg(name).toUtf8());
        return true;
    }();
    (void)configured;
    std::vector<double> ours, floor;
    int i = 0;
    for (auto _ : state) {
        QVariantList call;
        for (const QString& v : values)
            call << (v == QLatin1String("%letter") ? QString::fromLatin1(kLetters[i % std::size(kLetters)]) : v);
        ++i;
        const db::Statement command = db::proc(QString::fromLatin1(procedure), call);
        ours.push_back(msToOpen(SQLConnection(), command));
        // Capturing the statements (a second open through our connection) and running them raw are
        // excluded from the benchmark's time. The floor is kept only by its own timer.
        state.PauseTiming();
        floor.push_back(msRaw(raw, statementsOf(SQLConnection(), command)));
        state.ResumeTiming();
    }
    state.counters["ours_ms"] = bench::median(ours);
    state.counters["sqlite_ms"] = bench::median(floor);
    // The median of ours over the floor. With 12 ms and 4 ms the ratio is 3; a zero floor reports
    // 0 instead of dividing.
    state.counters["ratio"] = bench::median(floor) > 0 ? bench::median(ours) / bench::median(floor) : 0;
}
BENCHMARK_CAPTURE(besideFloor, request_search_by_slip_prefix_C1, "RADIOLOGY..spOB_SearchRequest",
                  {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(besideFloor, request_list_by_last_name_letter, "RADIOLOGY..spOB_SearchRequest",
                  {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("%letter")})->Unit(benchmark::kMillisecond);

void growth(benchmark::State& state, const char* procedure, QStringList values) {
    reg();
    db::Connection& quarter = quarterRegister();
    // indexOf gives -1 when no value is "%letter", as in the by-number cases, so no argument is
    // replaced.
    const qsizetype typed = values.indexOf(QStringLiteral("%letter"));
    std::vector<double> whole, part;
    int i = 0;
    for (auto _ : state) {
        QVariantList call;
        for (qsizetype v = 0; v < values.size(); ++v)
            call << (v == typed ? QString::fromLatin1(kLetters[i % std::size(kLetters)]) : values[v]);
        ++i;
        const db::Statement command = db::proc(QString::fromLatin1(procedure), call);
        whole.push_back(msToOpen(SQLConnection(), command));
        // Both registers run the same statement in every iteration, so cache state and drift
        // affect both alike.
        part.push_back(msToOpen(quarter, command));
        // Manual time is in seconds, hence the milliseconds divided by 1000. Only the whole
        // register's run becomes the reported time.
        state.SetIterationTime(whole.back() / 1000);
    }
    state.counters["whole_ms"] = bench::median(whole);
    state.counters["quarter_ms"] = bench::median(part);
    // Whole over quarter: 8 ms against 2 ms gives 4, a list whose time grows with the history's
    // size. A zero quarter median reports 0.
    state.counters["ratio"] = bench::median(part) > 0 ? bench::median(whole) / bench::median(part) : 0;
}
// UseManualTime makes the reported time the value given by SetIterationTime, not the wall time
// that also includes the quarter run.
#define GROWTH(name, ...) BENCHMARK_CAPTURE(growth, name, __VA_ARGS__)->UseManualTime()->Unit(benchmark::kMillisecond)
GROWTH(patients_by_last_name, "PATIENT_DATA..spSearch_Outpatients", {QStringLiteral("N"), QStringLiteral("%letter")});
GROWTH(patients_by_number, "PATIENT_DATA..spSearch_Outpatients", {QStringLiteral("#"), QStringLiteral("1000")});
GROWTH(registered_outpatients_by_last_name, "RADIOLOGY..spGlobal_RegisteredOPD",
       {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("%letter")});
GROWTH(registered_outpatients_by_number, "RADIOLOGY..spGlobal_RegisteredOPD",
       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("OPD00")});
GROWTH(requests_by_last_name, "RADIOLOGY..spOB_SearchRequest", {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("%letter")});
GROWTH(requests_by_slip_prefix, "RADIOLOGY..spOB_SearchRequest", {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")});
GROWTH(requests_to_cancel_by_last_name, "RADIOLOGY..spOB_SearchRequestCancel",
       {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("%letter")});
GROWTH(requests_to_cancel_by_slip_prefix, "RADIOLOGY..spOB_SearchRequestCancel",
       {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")});

}  // namespace

int main(int argc, char** argv) {
    // The offscreen application exists before any window is built, so the pick-list windows can be
    // shown without a display.
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    // Builds the shared session before benchmarks run, so no benchmark's first iteration pays for
    // it.
    reg();
    const int status = bench::runBenchmarks(argc, argv);
    // Closes the quarter connection while the application object is still alive.
    theQuarter.reset();
    return status;
}
