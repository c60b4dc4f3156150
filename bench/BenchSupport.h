#pragma once
// What the benchmarks over a generated register share: an offscreen application, message boxes
// answered at once, a folder of a benchmark's own, and a main that ends the session in order.
#include "Memory.h"
#include "TimeZone.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "vb/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace bench {

// Message boxes are answered at once: a benchmark has nobody to read them. The last one is kept,
// for a benchmark that fails to say why.
class QuietDialogs : public vb::DialogHandler {
public:
    int msgBox(const QString& prompt, int, const QString&) override {
        last = prompt;
        return vb::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    int showModal(QWidget*) override { return 0; }
    QString last;
};

// The widgets run on the offscreen platform; the application lives as long as the benchmark.
// The heap is prepared as the program prepares it first thing.
inline std::unique_ptr<QApplication> offscreenApplication() {
    platform::prepareHeap();
    static int argc = 1;
    static char name[] = "nestovia_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::settleLocalTimeZone();
    return std::make_unique<QApplication>(argc, argv);
}

// The code search, the supply list and the drug component on the logged-in connection, as the
// program connects them after the login: what a charge entry's save needs.
inline void connectComponents(db::Connection* connection) {
    ::session().CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    ::session().CodeSearch->setSearchMode(true);
    ::session().CodeSearch->Initialize_Classes();
    ::session().CodeSearch->setConnection(connection);
    ::session().SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    ::session().SupplyList->InitConnection(connection);
    ::session().DrugInfo = std::make_unique<Ostravin::clsDrug>();
    ::session().DrugInfo->InitConnect(connection);
}

// A benchmark's own store (not the shared register of Register.h): NESTOVIA_BENCH_DIR/<name>,
// kept and reused; without NESTOVIA_BENCH_DIR, a temporary folder for one run.
inline QString ownFolder(const QTemporaryDir& temporary, const QString& name) {
    return qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR") ? qEnvironmentVariable("NESTOVIA_BENCH_DIR") + QLatin1Char('/') + name
                                                           : temporary.path();
}

// A smoke run (NESTOVIA_BENCH_SMOKE set, as the test command runs every benchmark) shows that each
// benchmark still runs, not how quick it is: registers a hundredth of their size, one iteration
// where a benchmark fixes its count.
inline bool smoke() {
    static const bool on = std::getenv("NESTOVIA_BENCH_SMOKE") != nullptr;
    return on;
}
inline int sized(int n) { return smoke() ? std::max(1, n / 100) : n; }
inline int iterations(int n) { return smoke() ? 1 : n; }

// The median of a benchmark's own timings (0 for none).
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Reports as the chosen format does and counts the benchmarks that could not run.
class FailureCounter : public benchmark::BenchmarkReporter {
public:
    explicit FailureCounter(bool json) {
        if (json) inner_ = std::make_unique<benchmark::JSONReporter>();
        else inner_ = std::make_unique<benchmark::ConsoleReporter>();
    }
    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            ++ran;
            if (!run.error_occurred) continue;
            ++failed;
            std::fprintf(stderr, "FAILED %s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        }
        inner_->ReportRuns(runs);
    }
    void Finalize() override { inner_->Finalize(); }
    int ran = 0;
    int failed = 0;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> inner_;
};

// Runs the benchmarks the command line names. Not zero when one of them could not run (it called
// SkipWithError or threw), or when none ran at all.
inline int runSpecified(int argc, char** argv) {
    bool json = false;
    for (int i = 1; i < argc; ++i) json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureCounter reporter(json);
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAILED: %s\n", e.what());
        reporter.failed += 1;
    }
    benchmark::Shutdown();
    if (reporter.ran == 0) std::fprintf(stderr, "FAILED: no benchmark ran\n");
    return reporter.failed > 0 || reporter.ran == 0 ? 1 : 0;
}

// Runs the benchmarks, then lets the components and the login go while everything the connection
// needs is still there: nothing is left for the destructors of globals at exit.
inline int runBenchmarks(int argc, char** argv) {
    const int status = runSpecified(argc, argv);
    ::session().PatientSearch.reset();
    ::session().CurrentUser.reset();
    vb::setDialogHandler(nullptr);
    return status;
}

}  // namespace bench
