#include "Mci.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#ifndef NESTOVIA_SOUND_PLAYER
#define NESTOVIA_SOUND_PLAYER "nestovia_sound_player"
#endif

namespace mci {
namespace {

// An open alias: its file, and the player program while it plays. The sound is played by a
// program of its own (the multimedia libraries, some twenty with theirs, and the sound server's
// threads and buffers are never part of this process), started at each "play" and ended at
// "stop" or "close"; it ends by itself at the end of the sound.
struct Device {
    QString path;
    std::unique_ptr<QProcess> player;
    bool playing = false;

    void stop() {
        playing = false;
        if (!player) return;
        if (player->state() != QProcess::NotRunning) {
            player->kill();
            player->waitForFinished(1000);
        }
        player.reset();
    }
};

QHash<QString, std::shared_ptr<Device>>& devices() {
    static QHash<QString, std::shared_ptr<Device>> d;
    return d;
}

QString playerProgram() { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(NESTOVIA_SOUND_PLAYER); }

}  // namespace

int mciSendString(const QString& command) {
    static const QRegularExpression open(QStringLiteral("^\\s*open\\s+(\"[^\"]+\"|\\S+)\\s+type\\s+\\w+\\s+alias\\s+(\\S+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression verb(QStringLiteral("^\\s*(play|stop|close)\\s+(\\S+)(?:\\s+.*)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (auto m = open.match(command); m.hasMatch()) {
        QString path = m.captured(1);
        if (path.startsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
        const QString alias = m.captured(2).toLower();
        if (devices().contains(alias)) return kAliasInUse;
        QFileInfo fi(path);
        if (!fi.exists() || !fi.isReadable()) return kFileNotFound;
        // No player program beside the program: the file cannot be played here.
        if (!QFileInfo(playerProgram()).isExecutable()) return kCannotPlay;
        auto d = std::make_shared<Device>();
        d->path = fi.absoluteFilePath();
        devices().insert(alias, d);
        return kOk;
    }
    if (auto m = verb.match(command); m.hasMatch()) {
        const QString what = m.captured(1).toLower();
        const QString alias = m.captured(2).toLower();
        auto it = devices().find(alias);
        if (it == devices().end()) return kUnknownAlias;
        Device& d = **it;
        if (what == QLatin1String("play")) {
            // From the start: a sound still playing is ended first.
            d.stop();
            d.player = std::make_unique<QProcess>();
            d.player->setProgram(playerProgram());
            d.player->setArguments({d.path});
            d.player->setStandardOutputFile(QProcess::nullDevice());
            d.player->setStandardErrorFile(QProcess::nullDevice());
            d.player->start(QIODevice::NotOpen);
            if (!d.player->waitForStarted(5000)) {
                d.stop();
                return kCannotPlay;
            }
            d.playing = true;
        } else if (what == QLatin1String("stop")) {
            d.stop();
        } else {
            d.stop();
            devices().erase(it);
        }
        return kOk;
    }
    return kUnrecognizedCommand;
}

QString mciGetErrorString(int code) {
    switch (code) {
    case kOk: return QStringLiteral("The specified command was carried out.");
    case kFileNotFound: return QStringLiteral("Cannot find the specified file. Make sure the path and filename are correct.");
    case kAliasInUse: return QStringLiteral("The specified alias is already being used in this application. Use a unique alias.");
    case kUnknownAlias: return QStringLiteral("The specified device is not open or is not recognized by MCI.");
    case kCannotPlay: return QStringLiteral("The specified file cannot be played on the specified MCI device.");
    case kUnrecognizedCommand: return QStringLiteral("The driver cannot recognize the specified command.");
    default: return QStringLiteral("Unknown multimedia error %1.").arg(code);
    }
}

bool isOpen(const QString& alias) { return devices().contains(alias.toLower()); }
bool isPlaying(const QString& alias) {
    auto it = devices().constFind(alias.toLower());
    return it != devices().constEnd() && (*it)->playing && (*it)->player && (*it)->player->state() != QProcess::NotRunning;
}

}  // namespace mci
