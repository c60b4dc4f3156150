// What the windows do most, on the hospital-sized register (Register.h): a large list read and
// bound into a grid, measured as a whole new process against the sqlite3 tool reading the same
// rows from the same file in the same run; the first large list of a process against a warm one;
// a stored-procedure round trip and a plain query through the dialect rewriter.
#include "BenchSupport.h"
#include "Register.h"
#include "db/Connection.h"
#include "db/EmbeddedStore.h"
#include "hospital/Hospital.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kRows = bench::sized(100000);
const char* const kColumns = "RequestNum, RefNum, HospNum, IDNum, ExamID, Description, Amount, TransDate, Status";

QString listQuery() {
    return QStringLiteral("select %1 from RADIOLOGY..tbKRAVRequest where RequestNum <= %2").arg(QLatin1String(kColumns)).arg(kRows);
}

struct Register {
    std::unique_ptr<db::Connection> conn;
    Register() {
        hospital::install(hospital::Data::SchemaOnly);
        conn = db::Connection::openEmbedded({bench::registerFolder(), 5000});
    }
    QString file(const char* database) const {
        return QDir(bench::registerFolder()).filePath(db::store::fileNameOf(QString::fromLatin1(database)));
    }
};

Register& reg() {
    static Register r;
    return r;
}

struct ProcessRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
    std::string out;
};

// Runs a program to its end, its standard output kept (or thrown away), its wall time and
// peak resident memory measured.
ProcessRun runProcess(const std::vector<std::string>& args, bool keepOutput) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    if (keepOutput && pipe(pipeFds) != 0) return {};
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = keepOutput ? pipeFds[1] : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        if (keepOutput) close(pipeFds[0]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ProcessRun run;
    if (keepOutput) {
        close(pipeFds[1]);
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, size_t(n));
        close(pipeFds[0]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::vector<std::string> ourProcess(const char* repeats = nullptr) {
    std::vector<std::string> args = {NESTOVIA_BENCH_TOOL_OPEN_BIND, bench::registerFolder().toStdString(), listQuery().toStdString()};
    if (repeats) args.emplace_back(repeats);
    return args;
}

// Open the store, read 100,000 rows, bind them into the grid and show it, as a whole new process;
// the sqlite3 tool reads the same rows from the same file in the same iteration. The iteration's
// time is ours; the counters give both, their ratio and both peaks.
void BM_WholeProcessOpenAndBind100kRowsVsSqlite3Tool(benchmark::State& state) {
    reg();
    const std::vector<std::string> tool = {"sqlite3", "-batch", reg().file("RADIOLOGY").toStdString(),
                                           QStringLiteral("select %1 from tbKRAVRequest where RequestNum <= %2")
                                               .arg(QLatin1String(kColumns)).arg(kRows).toStdString()};
    double ours = 0, theirs = 0, ourPeak = 0, theirPeak = 0;
    for (auto _ : state) {
        const ProcessRun a = runProcess(ourProcess(), false);
        const ProcessRun b = runProcess(tool, false);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a process failed");
            break;
        }
        state.SetIterationTime(a.seconds);
        ours += a.seconds;
        theirs += b.seconds;
        ourPeak = std::max(ourPeak, a.peakMiB);
        theirPeak = std::max(theirPeak, b.peakMiB);
    }
    state.counters["ours_ms"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sqlite3_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["ours_peak_MiB"] = ourPeak;
    state.counters["sqlite3_peak_MiB"] = theirPeak;
}
BENCHMARK(BM_WholeProcessOpenAndBind100kRowsVsSqlite3Tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The first large list of a new process against the same list again in that process (the median
// of five later readings).
void BM_FirstLargeListInANewProcessVsWarm(benchmark::State& state) {
    reg();
    double first = 0, warm = 0;
    for (auto _ : state) {
        const ProcessRun run = runProcess(ourProcess("5"), true);
        int rows = 0;
        double f = 0, w = 0;
        if (!run.ok || std::sscanf(run.out.c_str(), "%d %lf %lf", &rows, &f, &w) != 3 || rows != kRows) {
            state.SkipWithError("the list process failed");
            break;
        }
        state.SetIterationTime(f / 1000);
        first += f;
        warm += w;
    }
    state.counters["first_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
    state.counters["warm_ms"] = benchmark::Counter(warm, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = warm > 0 ? first / warm : 0;
}
BENCHMARK(BM_FirstLargeListInANewProcessVsWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The same 100,000 rows read in this process (no start-up), with the file's memory map at the
// size given in MiB (256 is the program's setting; 0: no map, every page read into the page cache).
void BM_Open100kRows(benchmark::State& state) {
    reg().conn->execute(db::sql(QStringLiteral("pragma RADIOLOGY.mmap_size = %1").arg(state.range(0) << 20)));
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::sql(listQuery()));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    reg().conn->execute(db::sql(QStringLiteral("pragma RADIOLOGY.mmap_size = %1").arg(qint64(256) << 20)));
}
BENCHMARK(BM_Open100kRows)->Arg(0)->Arg(256)->Unit(benchmark::kMillisecond);

// Binding the rows and drawing the grid's first screen, the cells made from the recordset.
void BM_BindAndDrawFirstScreen(benchmark::State& state) {
    const db::Recordset rs = reg().conn->open(db::sql(listQuery()));
    vb::FlexGrid grid;
    grid.resize(1000, 700);
    QPixmap screen(grid.size());
    for (auto _ : state) {
        grid.bind(rs);
        grid.render(&screen);
    }
}
BENCHMARK(BM_BindAndDrawFirstScreen)->Unit(benchmark::kMillisecond);

void BM_ProcedureRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
        benchmark::DoNotOptimize(rs.text(0));
    }
}
BENCHMARK(BM_ProcedureRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PlainQueryThroughRewriter(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::sql(QStringLiteral("select isnull(Description,'') as Name, Amount from Radiology.dbo.tbKRAVRequest where RequestNum = ?"),
                                                    {(i++ % kRows) + 1}));
        benchmark::DoNotOptimize(rs.text(0));
    }
}
BENCHMARK(BM_PlainQueryThroughRewriter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    reg();
    const int result = bench::runBenchmarks(argc, argv);
    reg().conn.reset();
    return result;
}
