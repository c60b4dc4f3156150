#include "Mci.h"

#include "Player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QRegularExpression>
#include <future>
#include <memory>

#ifndef NESTOVIA_SOUND_MODULE
#define NESTOVIA_SOUND_MODULE "nestovia_sound.so"
#endif

namespace mci {
namespace {

struct Device {
    std::unique_ptr<Player> player;
    bool playing = false;
};

QHash<QString, std::shared_ptr<Device>>& devices() {
    static QHash<QString, std::shared_ptr<Device>> d;
    return d;
}

// The player module beside the program, loaded once (never unloaded).
MakePlayer loadModule(const QString& file) {
    QLibrary module(file);
    if (!module.load()) return nullptr;
    return reinterpret_cast<MakePlayer>(module.resolve(kMakePlayerSymbol));
}

std::shared_future<MakePlayer>& moduleLoad() {
    static std::shared_future<MakePlayer> f;
    return f;
}

QString moduleFile() { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(NESTOVIA_SOUND_MODULE); }

MakePlayer makePlayer() {
    if (!moduleLoad().valid()) moduleLoad() = std::async(std::launch::deferred, loadModule, moduleFile()).share();
    return moduleLoad().get();
}

}  // namespace

void loadPlayerSoon() {
    if (!moduleLoad().valid()) moduleLoad() = std::async(std::launch::async, loadModule, moduleFile()).share();
}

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
        const MakePlayer make = makePlayer();
        auto d = std::make_shared<Device>();
        if (make) d->player.reset(make(fi.absoluteFilePath()));
        // No player module beside the program: the file cannot be played here.
        if (!d->player) return kCannotPlay;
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
            if (d.player->failed()) return kCannotPlay;
            d.player->play();
            d.playing = true;
        } else if (what == QLatin1String("stop")) {
            d.player->stop();
            d.playing = false;
        } else {
            d.player->stop();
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
    return it != devices().constEnd() && (*it)->playing;
}

}  // namespace mci
