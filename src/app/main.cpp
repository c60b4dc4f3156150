// Nestovia: the obstetric and gynaecologic ultrasound section's program. The main window is the
// start object: loading it is the start-up, unloading it ends the program.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "hospital/Hospital.h"
#include "log/Log.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "Memory.h"
#include "TimeZone.h"
#include "vb/Style.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    platform::prepareHeap();
    // The GStreamer media backend: the other one needs a sound device to start at all.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    platform::settleLocalTimeZone();
    if (const QString problem = hospital::environmentProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        return 2;
    }
    if (argc > 1 && qstrcmp(argv[1], "--backup") == 0) {  // no window: a copy of the store, then exit
        QCoreApplication tool(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Nestovia"));
        QCoreApplication::setApplicationName(QStringLiteral("Nestovia"));
        return hospital::backupCommand(QCoreApplication::arguments().mid(2));
    }
    QApplication app(argc, argv);
    vb::installProgramStyle();
    shell::markProgramStart();
    QApplication::setOrganizationName(QStringLiteral("Nestovia"));
    QApplication::setApplicationName(QStringLiteral("Nestovia"));
    applog::openFile(applog::defaultFilePath());
    qCInfo(logStartUp) << "the program starts";
    {
        applog::Phase phase("embedded databases");
        // `nestovia --empty-store`: a hospital's own store starts without the demo rows.
        hospital::install(hospital::dataAskedBy(QCoreApplication::arguments()));
    }

    // The login comes first; the main window is built behind it ("main window: n ms" in the log).
    auto main = std::make_unique<frmMain>(nullptr, frmMain::Building::AfterFirstWindowDrawn);
    QObject::connect(main.get(), &frmMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!main->Load()) return 0;
    const int exitCode = app.exec();
    // The user's connection closes while the application it was opened under still stands.
    main.reset();
    session().CurrentUser.reset();
    return exitCode;
}
