/*
 * Sends the program's own log categories to a private file. openFile installs a message handler;
 * under one mutex, the handler writes each message whose category starts with "nestovia." to the
 * open file, one stamped line each. It passes every other message, and the program's own warnings
 * and worse, to the handler that was installed before. closeFile puts that earlier handler back
 * before the file is deleted.
 */
#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// With QtInfoMsg as the default level, debug messages of these categories are disabled unless
// logging rules enable them.
Q_LOGGING_CATEGORY(logStartUp, "nestovia.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(logLogin, "nestovia.login", QtInfoMsg)
Q_LOGGING_CATEGORY(logSave, "nestovia.save", QtInfoMsg)
Q_LOGGING_CATEGORY(logFailure, "nestovia.failure", QtInfoMsg)

namespace applog {
namespace {

// Guards file and filePathOpen, which the handler reads from any thread.
QMutex mutex;
QFile* file = nullptr;
QString filePathOpen;  // the path of `file`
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
    // The 9 is the length of "nestovia.", the prefix every category in this file shares.
    const bool ours = context.category && qstrncmp(context.category, "nestovia.", 9) == 0;
    if (ours) {
        QMutexLocker lock(&mutex);
        if (file) {
            const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') +
                                 QLatin1String(kindOf(type)) + QLatin1Char(' ') + QLatin1String(context.category) +
                                 QStringLiteral(": ") + message + QLatin1Char('\n');
            file->write(line.toUtf8());
            // Flushed after each line, so every message reaches the file even if the process ends
            // abruptly.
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
    // Closing first puts back the earlier handler, so the handler saved below is never this file's
    // own.
    closeFile();
    // The log names users and what they saved: its folder and the file are the owner's alone from
    // the first line on (a folder or file made by an earlier version loses the others' rights).
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    if (!QFileInfo(folder).isDir()) {
        // The parents come from mkpath, but the last folder is made by mkdir with 0700, so it is
        // private from the moment it exists.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(folderName.constData(), 0700);
    }
    struct stat st {};
    // Removes the group and other bits of a folder that already existed: 0755 becomes 0700.
    if (::stat(folderName.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077)) ::chmod(folderName.constData(), st.st_mode & 0700);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The same for the file: 0644 becomes 0600.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077)) ::fchmod(fd, st.st_mode & 0700);
    auto f = std::make_unique<QFile>();
    // On success the QFile owns the descriptor and closes it; on failure it must be closed here.
    if (!f->open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    {
        QMutexLocker lock(&mutex);
        file = f.release();
        filePathOpen = path;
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
    return file ? filePathOpen : QString();
}

// The timer starts on construction and the destructor logs its time, so one object's scope marks
// one phase.
Phase::Phase(const char* name) : name_(name) { timer_.start(); }

Phase::~Phase() { qCInfo(logStartUp).noquote() << QStringLiteral("%1: %2 ms").arg(QLatin1String(name_)).arg(timer_.elapsed()); }

}  // namespace applog
