#include "StoreFiles.h"

#include "EmbeddedStoreSettings.h"
#include "Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db::store {

// A new store being built by the process of that id.
const QString kBuildingPrefix = QStringLiteral(".nestovia-new-");
// While a backup of the process of that id holds its read locks, and its snapshot of the files.
const QString kSnapshotPrefix = QStringLiteral(".nestovia-snapshot-");
const QString kSnapshotFolderPrefix = QStringLiteral(".nestovia-backup-");

QString mainFileName() { return QStringLiteral("nestovia.db"); }

QString fileNameOf(const QString& database) { return database + QStringLiteral(".db"); }

QString restoreAdvice() {
    return QStringLiteral("Restore the data folder from the latest backup before going on (see \"Backup and restore\" in the README).");
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray local(const QString& path) { return QFile::encodeName(path); }

QStringList databaseFiles() {
    QStringList out;
    for (const QString& db : hospitalDatabases()) out << fileNameOf(db);
    return out;
}

QStringList allFiles() { return databaseFiles() << mainFileName(); }

bool makePrivateFolder(const QString& path) {
    return ::mkdir(local(path).constData(), 0700) == 0 || errno == EEXIST;
}

void syncToDisk(const QString& path) {
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool processAlive(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH); }

namespace {

// The room this account may still fill on the disk of `path` (the nearest folder of it that
// exists); -1 when it cannot be told.
qint64 roomOnDisk(const QString& path) {
    QString at = QDir::cleanPath(QDir(path).absolutePath());
    for (;;) {
        struct statvfs fs {};
        if (::statvfs(local(at).constData(), &fs) == 0) return qint64(fs.f_bavail) * qint64(fs.f_frsize);
        const QString up = QFileInfo(at).path();
        if (errno != ENOENT || up == at) return -1;
        at = up;
    }
}

RoomReader& roomReader() {
    static RoomReader reader;
    return reader;
}

}  // namespace

qint64 roomAt(const QString& path) { return roomReader() ? roomReader()(path) : roomOnDisk(path); }

QString bytesText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1); }

QString joinNames(const QStringList& paths) {
    QStringList shown;
    for (const QString& p : paths) shown << native(p);
    return shown.join(QStringLiteral(", "));
}

// Stores left half built, and backups' snapshots and marks left, by a process that is gone.
void removeAbandoned(const QString& dataDir) {
    const QDir dir(dataDir);
    for (const QString& prefix : {kBuildingPrefix, kSnapshotFolderPrefix, kSnapshotPrefix}) {
        for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
            if (ok) removeLeftover(dir.filePath(name), pid);
        }
    }
}

namespace {

// An entry opened to be held or told about (never followed when it is a link); -1 when it is not there.
int openEntry(const QString& path) { return ::open(local(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); }

// The descriptor is still that of the entry `path` names (no one removed or replaced it meanwhile).
bool stillNamed(int fd, const QString& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(local(path).constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A lock is kept by this disk (flock gave no other answer than "held").
bool keepsLocks(int error) { return error == EWOULDBLOCK; }

}  // namespace

bool holdsOnlyStoreFiles(const QString& folder) {
    const QStringList storeFiles = allFiles();
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!f.isFile() || f.isSymLink() || !storeFiles.contains(f.fileName())) return false;
    return true;
}

bool Hold::newFolder(const QString& path) {
    release();
    const QByteArray p = local(path);
    // A remover that holds a folder of the name a moment, to look at it, is waited for.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const bool made = ::mkdir(p.constData(), 0700) == 0;
        if (!made && errno != EEXIST) return false;
        const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && keepsLocks(errno)) {
            ::close(fd);
            QThread::msleep(5);
            continue;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        if (!made) {
            // Left by a process that is gone (it had this one's number, as every process has in a
            // container of its own): made again empty, unless it holds anything but a store's files,
            // which is someone's own folder of that name, and stays as it is.
            const bool leftOver = holdsOnlyStoreFiles(path);
            if (leftOver) QDir(path).removeRecursively();
            ::close(fd);
            if (!leftOver) return false;
            continue;
        }
        fd_ = fd;
        return true;
    }
    return false;
}

bool Hold::newFile(const QString& path, const QString& draft) {
    release();
    const QByteArray d = local(draft), p = local(path);
    const int fd = ::open(d.constData(), O_CREAT | O_EXCL | O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX | LOCK_NB);  // a disk that keeps no locks tells by the process's number
    bool named = ::link(d.constData(), p.constData()) == 0;
    if (!named && errno == EEXIST) {
        removeLeftover(path, QCoreApplication::applicationPid());
        named = ::link(d.constData(), p.constData()) == 0;
    }
    ::unlink(d.constData());
    if (!named) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void Hold::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void removeLeftover(const QString& path, qint64 pid, const std::function<bool(const QString&)>& mayGo) {
    const int fd = openEntry(path);
    if (fd < 0) return;  // gone already (another process cleared it), or a link
    bool left = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) left = stillNamed(fd, path);
    else left = !keepsLocks(errno) && pid != QCoreApplication::applicationPid() && !processAlive(pid);
    // Removed while it is held here: one that two processes clear at once is removed whole by one.
    if (left && (!mayGo || mayGo(path))) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) QDir(path).removeRecursively();
        else ::unlink(local(path).constData());
    }
    ::close(fd);
}

bool heldByLive(const QString& path, qint64 pid) {
    const int fd = openEntry(path);
    if (fd < 0) return false;
    const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && (keepsLocks(errno) || processAlive(pid));
    ::close(fd);
    return live;
}

// Each attached file, by the name it is attached under, is read as a database: one that is empty
// (unless the store is of the layout before each file kept its record) or cannot be read as a
// database is named. `mainName` is the name the main file is attached under; empty when it is not.
void checkReadable(sqlite3* handle, const QString& mainName, const std::vector<std::pair<QString, QString>>& files) {
    // A store made before each file kept its own record had files with no table at all.
    bool earlierLayout = false;
    if (!mainName.isEmpty()) {
        sqlite3_stmt* st = nullptr;
        const QByteArray probe = QStringLiteral("select 1 from %1.sqlite_master where name = 'nestovia_applied'").arg(mainName).toUtf8();
        if (sqlite3_prepare_v2(handle, probe.constData(), -1, &st, nullptr) == SQLITE_OK) earlierLayout = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    for (const auto& [name, path] : files) {
        if (name != mainName && !earlierLayout && QFileInfo(path).size() == 0)
            throw Error(QStringLiteral("The database file %1 is empty: it is damaged. ").arg(native(path)) + restoreAdvice(), ErrorKind::Damaged);
        const QByteArray probe = QStringLiteral("select count(*) from %1.sqlite_master").arg(name).toUtf8();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle, probe.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const QString detail = lastError(handle);
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) continue;
        switch (rc & 0xff) {
        case SQLITE_NOTADB: case SQLITE_CORRUPT: case SQLITE_FORMAT:
            throw Error(QStringLiteral("The database file %1 is damaged (%2). ").arg(native(path), detail) + restoreAdvice(), ErrorKind::Damaged);
        case SQLITE_BUSY: case SQLITE_LOCKED:
            throw Error(QStringLiteral("The database is busy: another workstation is saving. Please try again in a moment."), ErrorKind::Busy);
        default:
            throw Error(QStringLiteral("The database file %1 cannot be read (%2).").arg(native(path), detail), ErrorKind::Unavailable);
        }
    }
}

QString lastError(sqlite3* h) { return QString::fromUtf8(sqlite3_errmsg(h)); }

void setRoomReader(RoomReader reader) { roomReader() = std::move(reader); }

}  // namespace db::store
