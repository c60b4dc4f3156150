// The yardstick of the idle-memory benchmark: a plain Qt Widgets program whose only window is a
// main window of the size given (a menu, a status row, an empty centre). Three seconds after the
// window is drawn it writes its resident memory to standard output ("rss_kib N") and ends.
#include "../Resident.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Main"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Ready")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(argc > 2 ? atoi(argv[1]) : 800, argc > 2 ? atoi(argv[2]) : 600);
    window.show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::printf("rss_kib %ld\n", bench::residentKiB());
    return 0;
}
