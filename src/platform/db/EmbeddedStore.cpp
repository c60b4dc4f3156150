#include "EmbeddedStore.h"

#include "EmbeddedStoreSettings.h"
#include "StoreFiles.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::store {
namespace {

// A complete store waiting to be moved.
const QString kReadyFolder = QStringLiteral(".nestovia-ready");

// Readable and writable by the owner only. A folder or file made by an earlier version loses the
// rights of the group and of others; one that cannot be changed (another owner) stays as it is.
void makeOwnerOnly(const QString& path) {
    struct stat st {};
    const QByteArray p = local(path);
    if (::stat(p.constData(), &st) != 0) return;
    if (st.st_mode & 077) ::chmod(p.constData(), st.st_mode & 0700);
}

void createPrivateFile(const QString& path) {
    const int fd = ::open(local(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) throw Error(QStringLiteral("The database file %1 cannot be created (%2).").arg(native(path), QString::fromLocal8Bit(strerror(errno))), ErrorKind::Unavailable);
    ::close(fd);
}

// Moves a file without ever replacing one that is there: a store in place always wins.
void moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray f = local(from), t = local(to);
    if (::link(f.constData(), t.constData()) == 0 || errno == EEXIST) {
        ::unlink(f.constData());
        return;
    }
    if (!QFileInfo::exists(to)) ::rename(f.constData(), t.constData());
}

// A store that was complete when an earlier start was interrupted goes into place now.
void finishPending(const QString& dataDir) {
    const QDir dir(dataDir);
    const QString ready = dir.filePath(kReadyFolder);
    if (!QFileInfo(ready).isDir()) return;
    for (const QString& f : allFiles()) {
        const QString from = QDir(ready).filePath(f);
        if (QFileInfo::exists(from)) moveWithoutReplacing(from, dir.filePath(f));
    }
    QDir(ready).removeRecursively();
}

QMutex& createdLock() {
    static QMutex m;
    return m;
}

QSet<QString>& createdFolders() {
    static QSet<QString> s;
    return s;
}

QString canonical(const QString& dir) {
    const QString c = QFileInfo(dir).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : c;
}

}  // namespace

std::optional<Error> writeTrouble(const QString& dataDir, bool diskFull) {
    if (dataDir.isEmpty()) return std::nullopt;
    if (::access(local(dataDir).constData(), W_OK) != 0)
        return Error(QStringLiteral("The data folder %1 is read-only: nothing was saved. Give this account the right to write in "
                                    "it, then save again.")
                         .arg(native(dataDir)),
                     ErrorKind::ReadOnly);
    // The disk is full when the database says so and the disk has little room left (a large save's
    // journal may have taken what the failure gave back), or, for any other failed write, next to
    // none. A database that says so on a disk with room is full by a limit of its own, and says so.
    const qint64 limit = diskFull ? qint64(64) << 20 : qint64(1) << 20;
    const qint64 room = roomAt(dataDir);
    if (room < 0 ? !diskFull : room >= limit) return std::nullopt;
    return Error(QStringLiteral("The disk of the data folder %1 is full%2: nothing was saved. Free some room on that disk, then "
                                "save again.")
                     .arg(native(dataDir), room >= 0 ? QStringLiteral(" (%1 free)").arg(bytesText(room)) : QString()),
                 ErrorKind::Unavailable);
}

State inspect(const QString& dataDir) {
    const QDir dir(dataDir);
    if (!dir.exists()) {
        const QString parent = QFileInfo(QDir::cleanPath(dir.absolutePath())).path();
        if (!QDir().mkpath(parent) || !makePrivateFolder(dataDir))
            throw Error(QStringLiteral("The data folder %1 cannot be created.").arg(native(dataDir)), ErrorKind::Unavailable);
        return State::New;
    }
    makeOwnerOnly(dataDir);
    finishPending(dataDir);
    removeAbandoned(dataDir);

    QStringList missing;
    bool any = false;
    for (const QString& f : databaseFiles()) {
        const QString path = dir.filePath(f);
        if (QFileInfo::exists(path)) any = true;
        else missing << path;
    }
    // The main file holds none of the hospital's records: alone it is no store.
    if (!any) return State::New;
    if (!missing.isEmpty()) {
        const QString what = missing.size() == 1 ? QStringLiteral("The database file %1 is missing.")
                                                 : QStringLiteral("The database files %1 are missing.");
        throw Error(what.arg(joinNames(missing)) + QStringLiteral(" It is never made again empty, since that would lose its records. ") +
                        restoreAdvice(),
                    ErrorKind::MissingObject);
    }
    // The main file holds no records: one that is lost or empty is made again, and the log says so.
    const QString mainFile = dir.filePath(mainFileName());
    const QFileInfo mainInfo(mainFile);
    const bool mainLost = !mainInfo.exists();
    if (mainLost || mainInfo.size() == 0) {
        // Made private here (another process may be making it too; opening it tells any other fault).
        const int fd = mainLost ? ::open(local(mainFile).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600) : -1;
        if (fd >= 0) ::close(fd);
        qCWarning(logStartUp).noquote() << QStringLiteral("The file %1 was %2 and was made again (it holds none of the hospital's records).")
                                               .arg(native(mainFile), mainLost ? QStringLiteral("missing") : QStringLiteral("empty"));
    }
    for (const QString& f : allFiles()) makeOwnerOnly(dir.filePath(f));
    return State::Existing;
}

void createNew(const QString& dataDir, const std::function<void(const QString&)>& build) {
    const QDir dir(dataDir);
    const QString building = dir.filePath(kBuildingPrefix + QString::number(QCoreApplication::applicationPid()));
    Hold hold;
    if (!hold.newFolder(building))
        throw Error(QStringLiteral("The data folder %1 cannot be written: a new store cannot be made there.").arg(native(dataDir)),
                    ErrorKind::ReadOnly);
    try {
        for (const QString& f : allFiles()) createPrivateFile(QDir(building).filePath(f));
        build(building);
        // Built without syncing: on disk before it goes into place.
        for (const QString& f : allFiles()) syncToDisk(QDir(building).filePath(f));
        syncToDisk(building);
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
    // Complete: it becomes the store waiting to be moved in one step, then goes into place.
    const QString ready = dir.filePath(kReadyFolder);
    if (::rename(local(building).constData(), local(ready).constData()) != 0) {
        QDir(building).removeRecursively();  // another process is moving its store in
        finishPending(dataDir);
        return;
    }
    bool ours = true;
    for (const QString& f : databaseFiles()) ours = ours && !QFileInfo::exists(dir.filePath(f));
    finishPending(dataDir);
    syncToDisk(dataDir);
    if (ours) {
        QMutexLocker lock(&createdLock());
        createdFolders().insert(canonical(dataDir));
    }
}

bool createdThisRun(const QString& dataDir) {
    QMutexLocker lock(&createdLock());
    return createdFolders().contains(canonical(dataDir));
}

void checkFiles(sqlite3* handle, const QString& dataDir, bool mustWrite) {
    const QDir dir(dataDir);
    QStringList names = hospitalDatabases();
    names.prepend(QStringLiteral("main"));
    std::vector<std::pair<QString, QString>> files;
    for (const QString& name : names)
        files.emplace_back(name, dir.filePath(name == QLatin1String("main") ? mainFileName() : fileNameOf(name)));
    checkReadable(handle, QStringLiteral("main"), files);
    if (!mustWrite) return;
    if (::access(local(dataDir).constData(), W_OK) != 0)
        throw Error(QStringLiteral("The data folder %1 is read-only: nothing could be saved. Give this account the right to write "
                                   "in it, then start again.").arg(native(dataDir)),
                    ErrorKind::ReadOnly);
    QStringList readOnly;
    for (const QString& name : names) {
        const QString path = dir.filePath(name == QLatin1String("main") ? mainFileName() : fileNameOf(name));
        if (::access(local(path).constData(), W_OK) != 0 || sqlite3_db_readonly(handle, name.toUtf8().constData()) == 1) readOnly << path;
    }
    if (!readOnly.isEmpty())
        throw Error((readOnly.size() == 1 ? QStringLiteral("The database file %1 is read-only") : QStringLiteral("The database files %1 are read-only"))
                            .arg(joinNames(readOnly)) +
                        QStringLiteral(": nothing could be saved. Give this account the right to write it, then start again."),
                    ErrorKind::ReadOnly);
}

bool snapshotUnderWay(const QString& dataDir) {
    if (dataDir.isEmpty()) return false;
    const QDir dir(dataDir);
    // The mark, while the read locks are held (and only then: while the snapshot is copied before
    // and after, a save that meets a held store is told it is busy within its time-out).
    for (const QString& name : dir.entryList({kSnapshotPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = name.mid(kSnapshotPrefix.size()).toLongLong(&ok);
        if (ok && heldByLive(dir.filePath(name), pid)) return true;
    }
    return false;
}

int longestSnapshotMs(const QString& dataDir) {
    // Under the locks each first copy is read again beside its file and brought up to it: the locks
    // were held 1.2-3.7 s a backup of a 2 GiB store on a busy machine (bench/log.md); about twice
    // that is allowed.
    constexpr qint64 kBytesPerMs = 250000;
    constexpr qint64 kLeastMs = 5000;
    qint64 size = 0;
    for (const QString& f : allFiles()) size += QFileInfo(QDir(dataDir).filePath(f)).size();
    return int(qBound(kLeastMs, size / kBytesPerMs, qint64(INT_MAX)));
}

qint64 changeMark(const QString& dataDir) {
    // Read from the folder's entries alone: a file of the store opened and closed here would give
    // up the locks this process's connections hold on it. Every save makes and removes a journal
    // in the folder and writes its files, so their times of change move with each save.
    // The times are summed as unsigned numbers, which wrap: only whether the mark moved counts.
    quint64 mark = 0;
    QStringList paths{dataDir};
    for (const QString& f : allFiles()) paths << QDir(dataDir).filePath(f);
    for (const QString& path : paths) {
        struct stat st {};
        if (::stat(local(path).constData(), &st) == 0) mark += quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec);
    }
    return qint64(mark);
}

}  // namespace db::store
