#include "AttachedStore.h"

#include "EmbeddedStore.h"
#include "EmbeddedStoreSettings.h"
#include "StoreFiles.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db::store {
namespace {

// Runs one statement of the store's own (no values); gives SQLite's result code.
int exec(sqlite3* h, const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }

// The name the main file is attached under while a backup reads the store.
const QString kMainAlias = QStringLiteral("nestovia_main");

// Runs a step of the backup that reads a file a save may hold until it is no longer refused as
// busy, or the deadline has passed: SQLite's own busy wait fills the time (its time-out is what
// is left of the deadline), and a refusal SQLite gives without waiting is tried again after a
// moment. Gives SQLite's last result code.
int untilFree(sqlite3* h, const QDeadlineTimer& deadline, const std::function<int()>& step) {
    for (;;) {
        sqlite3_busy_timeout(h, int(qBound<qint64>(0, deadline.remainingTime(), qint64(INT_MAX))));
        const int rc = step();
        if ((rc & 0xff) != SQLITE_BUSY || deadline.hasExpired()) return rc;
        QThread::msleep(1);
    }
}

bool damagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

[[noreturn]] void stayedBusy() { noBackup(QStringLiteral("the database stayed busy; try again in a quieter moment."), ErrorKind::Busy); }

}  // namespace

void noBackup(const QString& why, ErrorKind kind) { throw Error(QStringLiteral("No backup was made: %1").arg(why), kind); }

AttachedStore::AttachedStore(const QString& dataDir, int busyTimeoutMs) : dataDir_(dataDir), busyTimeoutMs_(busyTimeoutMs) {
    if (sqlite3_open_v2(":memory:", &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        close();
        noBackup(QStringLiteral("SQLite cannot start."), ErrorKind::Other);
    }
    if (QFileInfo::exists(QDir(dataDir_).filePath(mainFileName()))) files_.emplace_back(kMainAlias, mainFileName());
    for (const QString& db : hospitalDatabases()) files_.emplace_back(db, fileNameOf(db));
    const QDeadlineTimer deadline(busyTimeoutMs_);
    for (int i = 0; i < int(files_.size()); ++i) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("attach database ? as %1").arg(files_[size_t(i)].first).toUtf8();
        const QByteArray path = pathOf(i).toUtf8();
        int rc = sqlite3_prepare_v2(handle_, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
            rc = untilFree(handle_, deadline, [&] {
                sqlite3_reset(st);
                return sqlite3_step(st);
            });
        }
        const QString why = lastError(handle_);
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) continue;
        close();
        if (damagedCode(rc))
            noBackup(QStringLiteral("the database file %1 is damaged (%2). ").arg(native(pathOf(i)), why) + restoreAdvice(), ErrorKind::Damaged);
        if ((rc & 0xff) == SQLITE_BUSY) stayedBusy();
        noBackup(QStringLiteral("%1 cannot be opened (%2).").arg(native(pathOf(i)), why), ErrorKind::Unavailable);
    }
    for (int i = 0; i < int(files_.size()); ++i) {
        reading_.push_back(::open(local(pathOf(i)).constData(), O_RDONLY | O_CLOEXEC));
        if (reading_.back() >= 0) continue;
        const QString why = QString::fromLocal8Bit(strerror(errno));
        close();
        noBackup(QStringLiteral("%1 cannot be opened (%2).").arg(native(pathOf(i)), why), ErrorKind::Unavailable);
    }
}

AttachedStore::~AttachedStore() { close(); }

QString AttachedStore::pathOf(int i) const { return QDir(dataDir_).filePath(files_[size_t(i)].second); }

FileStamp AttachedStore::stampUnderReadLock(int i) {
    const QByteArray read = QStringLiteral("select count(*) from %1.sqlite_master").arg(files_[size_t(i)].first).toUtf8();
    const int rc = untilFree(handle_, QDeadlineTimer(qMin(busyTimeoutMs_, 1000)), [&] {
        int step = exec(handle_, "begin");
        if (step == SQLITE_OK) step = exec(handle_, read.constData());
        if (step != SQLITE_OK) exec(handle_, "rollback");
        return step;
    });
    if (rc != SQLITE_OK) return {};
    const FileStamp stamp = stampOf(reading_[size_t(i)]);
    exec(handle_, "commit");
    return stamp;
}

FileStamp AttachedStore::stampUnderLocks(int i) const { return stampOf(reading_[size_t(i)]); }

QString AttachedStore::differencesUnderLocks(int i, const QString& to, ByteRanges* differ) const {
    return differences(reading_[size_t(i)], to, differ);
}

QString AttachedStore::copyRangesUnderLocks(int i, const QString& to, const ByteRanges& ranges, bool sync) const {
    return copyRanges(reading_[size_t(i)], to, ranges, sync);
}

void AttachedStore::lockAll() {
    QString unreadable;
    const int rc = untilFree(handle_, QDeadlineTimer(busyTimeoutMs_), [&] {
        int step = exec(handle_, "begin");
        for (int i = 0; step == SQLITE_OK && i < int(files_.size()); ++i) {
            step = exec(handle_, QStringLiteral("select count(*) from %1.sqlite_master").arg(files_[size_t(i)].first).toUtf8().constData());
            if (step != SQLITE_OK) unreadable = pathOf(i);
        }
        if (step != SQLITE_OK) {
            const QString why = lastError(handle_);
            exec(handle_, "rollback");
            unreadable = QStringLiteral("%1 cannot be read (%2). ").arg(native(unreadable), why);
        }
        return step;
    });
    if ((rc & 0xff) == SQLITE_BUSY) stayedBusy();
    if (rc != SQLITE_OK) noBackup(unreadable + restoreAdvice(), ErrorKind::Damaged);
    // The locks are on the files as they were when this connection opened them: a file put in the
    // place of one since (a lost file made again) is not the one they hold.
    for (int i = 0; i < int(files_.size()); ++i) {
        struct stat opened {}, now {};
        if (::fstat(reading_[size_t(i)], &opened) != 0 || ::stat(local(pathOf(i)).constData(), &now) != 0 || opened.st_ino != now.st_ino ||
            opened.st_dev != now.st_dev)
            noBackup(QStringLiteral("%1 was replaced while the backup ran; make the backup again.").arg(native(pathOf(i))), ErrorKind::Busy);
    }
    // What is copied is a store the login takes: a file that is empty or cannot be read as a
    // database is named, and no backup vouches for it.
    std::vector<std::pair<QString, QString>> attached;
    for (int i = 0; i < int(files_.size()); ++i) attached.emplace_back(files_[size_t(i)].first, pathOf(i));
    try {
        checkReadable(handle_, files_.front().first == kMainAlias ? kMainAlias : QString(), attached);
    } catch (const Error& e) {
        QString why = e.message();
        if (!why.isEmpty()) why[0] = why[0].toLower();
        noBackup(why, e.kind());
    }
}

void AttachedStore::close() {
    if (handle_) {
        exec(handle_, "commit");
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    // Only once the connection has given its locks back.
    for (const int fd : reading_)
        if (fd >= 0) ::close(fd);
    reading_.clear();
}

}  // namespace db::store
