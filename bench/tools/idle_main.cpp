// The program's main window left idle after the login, as a whole process started as the program
// starts: the demo store in the folder given as the argument, the login given as accepted, the
// main window drawn and the alarm sounded (the demo store has nursing requests waiting). Three
// seconds after the alarm, the process's resident memory and the window's size are written to
// standard output ("rss_kib N alarm 0|1 size W H") and it ends.
#include "Memory.h"
#include "TimeZone.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "shell/frmMain.h"
#include "sound/Mci.h"
#include "vb/Style.h"

#include "../Resident.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    platform::prepareHeap();
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    platform::settleLocalTimeZone();
    QApplication app(argc, argv);
    vb::installProgramStyle();
    QApplication::setOrganizationName(QStringLiteral("Nestovia"));
    QApplication::setApplicationName(QStringLiteral("Nestovia"));
    const QString data = QString::fromLocal8Bit(argv[1]);
    hospital::install(hospital::Data::Demo);
    TALVOR_User::clsCurrentUser::setEmbeddedDataDir(data);
    TALVOR_User::clsCurrentUser::setLoginScript([&](const TALVOR_User::clsCurrentUser&) {
        return TALVOR_User::clsCurrentUser::loggedIn(db::Connection::openEmbedded({data, 5000}), QStringLiteral("MSANTOS"),
                                                     QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS"));
    });
    auto main = std::make_unique<frmMain>(nullptr, frmMain::Building::AfterFirstWindowDrawn);
    if (!main->Load()) return 1;
    bool sounded = false;
    waitFor([&] { return sounded = mci::isOpen(QStringLiteral("MP3Play")); }, 10000);
    waitFor([] { return false; }, 3000);
    std::printf("rss_kib %ld alarm %d size %d %d\n", bench::residentKiB(), sounded ? 1 : 0, main->width(), main->height());
    std::fflush(stdout);
    main.reset();
    ::session().CurrentUser.reset();
    return 0;
}
