// The alarm's player: a program of its own beside the others, started for each sound (see
// Mci.cpp). It plays the file given as its argument once and ends, with status 0 when the sound
// played to its end and 1 when the file could not be played. It ends with the program that started
// it.
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QUrl>

#if defined(__linux__)
#include <csignal>
#include <sys/prctl.h>
#endif

int main(int argc, char** argv) {
#if defined(__linux__)
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QAudioOutput output;
    QMediaPlayer player;
    player.setAudioOutput(&output);
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) QCoreApplication::exit(0);
        if (status == QMediaPlayer::InvalidMedia) QCoreApplication::exit(1);
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [] { QCoreApplication::exit(1); });
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    player.play();
    return app.exec();
}
