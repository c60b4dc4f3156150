#pragma once
// What the benchmarks over a generated register share: an offscreen application, message boxes
// answered at once, a folder of a benchmark's own, and a main that ends the session in order.
#include "TimeZone.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/TALVOR_User.h"
#include "vb/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// Message boxes are answered at once: a benchmark has nobody to read them.
class QuietDialogs : public vb::DialogHandler {
public:
    int msgBox(const QString&, int, const QString&) override { return vb::vbOK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    int showModal(QWidget*) override { return 0; }
};

// The widgets run on the offscreen platform; the application lives as long as the benchmark.
inline std::unique_ptr<QApplication> offscreenApplication() {
    static int argc = 1;
    static char name[] = "nestovia_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::settleLocalTimeZone();
    return std::make_unique<QApplication>(argc, argv);
}

// A benchmark's own store (not the shared register of Register.h): NESTOVIA_BENCH_DIR/<name>,
// kept and reused; without NESTOVIA_BENCH_DIR, a temporary folder for one run.
inline QString ownFolder(const QTemporaryDir& temporary, const QString& name) {
    return qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR") ? qEnvironmentVariable("NESTOVIA_BENCH_DIR") + QLatin1Char('/') + name
                                                           : temporary.path();
}

// Runs the benchmarks, then lets the components and the login go while everything the connection
// needs is still there: nothing is left for the destructors of globals at exit.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PatientSearch.reset();
    CurrentUser.reset();
    vb::setDialogHandler(nullptr);
    return 0;
}

}  // namespace bench
