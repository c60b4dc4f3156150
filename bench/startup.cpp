// The start-up as the user waits for it: from starting the program to its login window on the
// screen, against a plain Qt dialog program started the same way (the ratio in one run); and from
// the login accepted to the main window on the screen (the password's hash is not part of it:
// the login is given as accepted).
#include "BenchSupport.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "shell/frmMain.h"
#include "sound/Mci.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Starts a program and gives the milliseconds until a line holding marker is written to file
// (after what it held before); the program is then ended. -1 when the line never comes.
double untilLine(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& file,
                 const QByteArray& marker) {
    const qint64 from = QFileInfo(file).size();
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start();
    double ms = -1;
    QFile f(file);
    while (timer.elapsed() < 30000) {
        if (f.isOpen() || f.open(QIODevice::ReadOnly)) {
            f.seek(from);
            if (f.readAll().contains(marker)) {
                ms = double(timer.nsecsElapsed()) / 1e6;
                break;
            }
        }
        QThread::usleep(200);
    }
    process.kill();
    process.waitForFinished(5000);
    return ms;
}

// The environment the measured programs start in: offscreen, their data and settings in home.
QProcessEnvironment environmentIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

// Start -> login window: the program (its log's first "on the screen" line) and the plain dialog
// program, started alternately with the same environment.
void BM_StartToLoginWindowVsPlainDialog(benchmark::State& state) {
    QTemporaryDir home;
    const QProcessEnvironment env = environmentIn(home);
    const QString log = home.filePath(QStringLiteral("data/Nestovia/Nestovia/nestovia.log"));
    const QString plainFile = home.filePath(QStringLiteral("plain.txt"));
    const QString program = QStringLiteral(NESTOVIA_PROGRAM), plain = QStringLiteral(PLAIN_DIALOG_PROGRAM);
    // The first start makes the store and warms the file cache; neither is measured.
    untilLine(program, {}, env, log, "on the screen");
    untilLine(plain, {plainFile}, env, plainFile, "on the screen");
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const double a = untilLine(program, {}, env, log, "on the screen");
        const double b = untilLine(plain, {plainFile}, env, plainFile, "on the screen");
        if (a < 0 || b < 0) {
            state.SkipWithError("a window never came");
            return;
        }
        ours.push_back(a);
        theirs.push_back(b);
        state.SetIterationTime(a / 1000);
    }
    state.counters["program_ms"] = bench::median(ours);
    state.counters["plain_dialog_ms"] = bench::median(theirs);
    state.counters["ratio"] = bench::median(ours) / bench::median(theirs);
}
BENCHMARK(BM_StartToLoginWindowVsPlainDialog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(9));

// Login accepted -> main window drawn, on the demo store (which has pending nursing requests, so
// the alarm sounds).
void BM_LoginAcceptedToMainWindowDrawn(benchmark::State& state) {
    QTemporaryDir data;
    TALVOR_User::clsCurrentUser::setEmbeddedDataDir(data.path());
    db::Connection::openEmbedded({data.path(), 5000});  // the demo store, made once
    QElapsedTimer sinceLogin;
    TALVOR_User::clsCurrentUser::setLoginScript([&](const TALVOR_User::clsCurrentUser&) {
        auto user = TALVOR_User::clsCurrentUser::loggedIn(db::Connection::openEmbedded({data.path(), 5000}), QStringLiteral("MSANTOS"),
                                                          QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS"));
        sinceLogin.start();
        return user;
    });
    std::vector<double> played, times;
    for (auto _ : state) {
        frmMain w;
        double drawn = -1;
        struct FirstPaint : QObject {
            QWidget* window = nullptr;
            std::function<void()> then;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window) {
                    qApp->removeEventFilter(this);
                    QTimer::singleShot(0, qApp, then);
                }
                return false;
            }
        } watch;
        watch.window = &w;
        watch.then = [&] { drawn = double(sinceLogin.nsecsElapsed()) / 1e6; };
        qApp->installEventFilter(&watch);
        if (!w.Load()) {
            state.SkipWithError("the start-up did not finish");
            return;
        }
        QElapsedTimer guard;
        guard.start();
        while (drawn < 0 && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(&watch);
        state.SetIterationTime(drawn / 1000);
        times.push_back(drawn);
        // The alarm's player, prepared after the window (not measured), before the window goes.
        while (!mci::isOpen(QStringLiteral("MP3Play")) && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        played.push_back(mci::isOpen(QStringLiteral("MP3Play")) ? 1 : 0);
        w.close();
        QCoreApplication::processEvents();
    }
    state.counters["alarm_sounded"] = bench::median(played);
    // The first window of the process draws with nothing of Qt's ready yet (fonts, glyphs,
    // styles): what a user meets once a day. The median above is a window shown again.
    if (!times.empty()) state.counters["first_ms"] = times.front();
    TALVOR_User::clsCurrentUser::setLoginScript({});
}
BENCHMARK(BM_LoginAcceptedToMainWindowDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(9));

// The main window left idle three seconds after the alarm sounded, as a whole process
// (bench_tool_idle_main: the program's start, the login given as accepted, the demo store), against
// a plain Qt main window program of the same size left idle as long; resident memory of both, run
// alternately, and their ratio.
QByteArray runToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

void BM_IdleMainWindowMemoryVsPlainMainWindow(benchmark::State& state) {
    QTemporaryDir home;
    const QProcessEnvironment env = environmentIn(home);
    const QString store = home.filePath(QStringLiteral("store"));
    std::vector<double> ours, theirs, sounded;
    for (auto _ : state) {
        const QList<QByteArray> a = runToEnd(QStringLiteral(IDLE_MAIN_TOOL), {store}, env).simplified().split(' ');
        if (a.size() != 7 || a[0] != "rss_kib") {
            state.SkipWithError("the program's main window did not come");
            break;
        }
        const QList<QByteArray> b =
            runToEnd(QStringLiteral(PLAIN_MAIN_WINDOW_PROGRAM), {QString::fromLatin1(a[5]), QString::fromLatin1(a[6])}, env).simplified().split(' ');
        if (b.size() != 2 || b[0] != "rss_kib") {
            state.SkipWithError("the plain main window did not come");
            break;
        }
        ours.push_back(a[1].toDouble() / 1024);
        theirs.push_back(b[1].toDouble() / 1024);
        sounded.push_back(a[3].toDouble());
    }
    if (ours.empty()) return;
    state.counters["program_mib"] = bench::median(ours);
    state.counters["plain_main_window_mib"] = bench::median(theirs);
    state.counters["ratio"] = bench::median(ours) / bench::median(theirs);
    state.counters["alarm_sounded"] = bench::median(sounded);
}
BENCHMARK(BM_IdleMainWindowMemoryVsPlainMainWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    auto app = bench::offscreenApplication();
    bench::QuietDialogs quiet;
    vb::setDialogHandler(&quiet);
    hospital::install(hospital::Data::Demo);
    const int status = bench::runSpecified(argc, argv);
    vb::setDialogHandler(nullptr);
    return status;
}
