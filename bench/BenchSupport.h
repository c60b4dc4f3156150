#pragma once
// What the benchmarks over a generated register share: an offscreen application, message boxes
// answered at once, and the folder the register is kept in.
#include "vb/Dialogs.h"

#include <QApplication>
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
    return std::make_unique<QApplication>(argc, argv);
}

// NESTOVIA_BENCH_DIR names a folder to keep the generated register in and to reuse it from;
// without it the register lives in a temporary folder for one run.
inline QString registerFolder(const QTemporaryDir& temporary) {
    return qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR") ? qEnvironmentVariable("NESTOVIA_BENCH_DIR") : temporary.path();
}

}  // namespace bench
