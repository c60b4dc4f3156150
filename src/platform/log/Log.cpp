#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <memory>

Q_LOGGING_CATEGORY(logStartUp, "nestovia.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(logLogin, "nestovia.login", QtInfoMsg)
Q_LOGGING_CATEGORY(logSave, "nestovia.save", QtInfoMsg)
Q_LOGGING_CATEGORY(logFailure, "nestovia.failure", QtInfoMsg)

namespace applog {
namespace {

QMutex mutex;
QFile* file = nullptr;
QtMessageHandler previous = nullptr;

const char* kindOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return "DEBUG";
    case QtInfoMsg: return "INFO";
    case QtWarningMsg: return "WARNING";
    case QtCriticalMsg: return "CRITICAL";
    case QtFatalMsg: return "FATAL";
    }
    return "INFO";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool ours = context.category && qstrncmp(context.category, "nestovia.", 9) == 0;
    if (ours) {
        QMutexLocker lock(&mutex);
        if (file) {
            const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') +
                                 QLatin1String(kindOf(type)) + QLatin1Char(' ') + QLatin1String(context.category) +
                                 QStringLiteral(": ") + message + QLatin1Char('\n');
            file->write(line.toUtf8());
            file->flush();
        }
    }
    // Our own notes stay in the file; everything else, and our warnings, go on as before.
    if ((!ours || type >= QtWarningMsg) && previous) previous(type, context, message);
}

}  // namespace

QString defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/nestovia.log");
}

bool openFile(const QString& path) {
    closeFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    {
        QMutexLocker lock(&mutex);
        file = f.release();
    }
    previous = qInstallMessageHandler(handler);
    return true;
}

void closeFile() {
    QMutexLocker lock(&mutex);
    if (!file) return;
    qInstallMessageHandler(previous);
    previous = nullptr;
    delete file;
    file = nullptr;
}

QString filePath() {
    QMutexLocker lock(&mutex);
    return file ? file->fileName() : QString();
}

Phase::Phase(const char* name) : name_(name) { timer_.start(); }

Phase::~Phase() { qCInfo(logStartUp).noquote() << QStringLiteral("%1: %2 ms").arg(QLatin1String(name_)).arg(timer_.elapsed()); }

}  // namespace applog
