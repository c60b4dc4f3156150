#include "EmbeddedStore.h"

#include "EmbeddedStoreSettings.h"
#include "PageChecks.h"
#include "StoreCopies.h"
#include "StoreFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <unistd.h>

namespace db::store {
namespace {

// The folders a backup that is gone left beside its target (`<target>.partial-<pid>`): a folder
// of that name is taken for one only when it holds nothing but files of a store.
void removeAbandonedPartials(const QString& folder) {
    static const QRegularExpression partialName(QStringLiteral("^.+\\.partial-([0-9]+)$"));
    const QStringList storeFiles = allFiles();
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = partialName.match(name);
        if (!m.hasMatch()) continue;
        removeLeftover(dir.filePath(name), m.captured(1).toLongLong(), [&](const QString& path) {
            bool storeOnly = true;
            for (const QFileInfo& f : QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                storeOnly = storeOnly && f.isFile() && !f.isSymLink() && storeFiles.contains(f.fileName());
            return storeOnly;
        });
    }
}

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

FirstCopyWatcher& firstCopyWatcher() {
    static FirstCopyWatcher watcher;
    return watcher;
}

bool damagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// One backup: the steps below, in this order, each throwing db::Error ("No backup was made: ...")
// after removing what the backup made so far.
class StoreBackup {
public:
    StoreBackup(const QString& dataDir, const QString& target, int busyTimeoutMs)
        : dir_(dataDir), dataDir_(dataDir), target_(target), absTarget_(QDir::cleanPath(QDir(target).absolutePath())),
          parent_(QFileInfo(absTarget_).path()), pid_(QString::number(QCoreApplication::applicationPid())),
          partial_(absTarget_ + QStringLiteral(".partial-") + pid_), snapshot_(dir_.filePath(kSnapshotFolderPrefix + pid_)),
          marker_(dir_.filePath(kSnapshotPrefix + pid_)), busyTimeoutMs_(qMax(busyTimeoutMs, 0)) {}
    ~StoreBackup() { cleanUp(); }
    StoreBackup(const StoreBackup&) = delete;
    StoreBackup& operator=(const StoreBackup&) = delete;

    void run() {
        refuseWhatCannotBeBackedUp();
        // What a backup that was stopped left (its snapshot beside the store, its unfinished folder
        // beside its target) goes first: it may be the room this one needs.
        removeAbandoned(dataDir_);
        removeAbandonedPartials(parent_);
        checkRoom();
        makeFolders();
        attachAll();
        copyBeside();
        snapshotUnderLock();
        moveToTarget();
        checkEveryPage();
        nameTheCopy();
    }

private:
    void refuseWhatCannotBeBackedUp() const {
        // Without the hospital's databases only the main file would be copied, which holds none of
        // the records: that is no backup.
        if (databaseFiles().isEmpty())
            throw Error(QStringLiteral("No backup was made: the store's database files are not known to this process (nothing named "
                                       "the hospital's databases before the backup); nothing was copied."),
                        ErrorKind::Other);
        QStringList missing;
        for (const QString& f : databaseFiles())
            if (!QFileInfo::exists(dir_.filePath(f))) missing << dir_.filePath(f);
        if (!missing.isEmpty())
            throw Error(QStringLiteral("No backup was made: %1 holds no complete store (missing: %2).").arg(native(dataDir_), joinNames(missing)),
                        ErrorKind::MissingObject);
        const QFileInfo targetInfo(target_);
        if (targetInfo.exists() && !(targetInfo.isDir() && QDir(target_).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
            throw Error(QStringLiteral("No backup was made: %1 exists already; name a new folder.").arg(native(target_)), ErrorKind::BadValue);
    }

    // The snapshot is taken on the store's disk: it must leave the saves of the other workstations
    // their room (a full disk refuses a save), so the backup gives way before it begins.
    void checkRoom() {
        qint64 storeSize = 0;
        for (const QString& f : allFiles()) storeSize += QFileInfo(dir_.filePath(f)).size();
        forSaves_ = qMax<qint64>(qint64(64) << 20, storeSize / 20);
        snapshotOnStoreDisk_ = ::access(local(dataDir_).constData(), W_OK) == 0;
        if (snapshotOnStoreDisk_) {
            const qint64 room = roomAt(dataDir_);
            if (room >= 0 && room < storeSize + forSaves_)
                throw Error(QStringLiteral("No backup was made: the disk of the data folder %1 has %2 free, and the backup needs %3 there "
                                           "(a copy of the store, %4, and room for the saves meanwhile). Nothing was changed; free "
                                           "some room on that disk, then make the backup again.")
                                .arg(native(dataDir_), bytesText(room), bytesText(storeSize + forSaves_), bytesText(storeSize)),
                            ErrorKind::Unavailable);
        }
        if (!snapshotOnStoreDisk_ || deviceOf(parent_) != deviceOf(dataDir_)) {
            const qint64 room = roomAt(parent_);
            if (room >= 0 && room < storeSize)
                throw Error(QStringLiteral("No backup was made: the disk of %1 has %2 free, and the copy of the store needs %3. "
                                           "Choose a folder on a disk with more room.")
                                .arg(native(target_), bytesText(room), bytesText(storeSize)),
                            ErrorKind::Unavailable);
        }
    }

    void makeFolders() {
        if (!QDir().mkpath(parent_) || !partialHold_.newFolder(partial_))
            throw Error(QStringLiteral("No backup was made: the folder %1 cannot be created.").arg(native(target_)), ErrorKind::Unavailable);
        madePartial_ = true;
        // The snapshot is taken beside the store, on its own disk, whatever disk the backup goes
        // to. A data folder that cannot be written (a store on a read-only disk) is copied straight
        // into the backup folder under the lock: no save can come then anyway.
        stage_ = snapshotHold_.newFolder(snapshot_) ? snapshot_ : partial_;
    }

    // Every file under one name; the main file only when it is there (it holds no records).
    // Attaching reads the file's schema: a file held by a save is waited for.
    void attachAll() {
        if (sqlite3_open_v2(":memory:", &source_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(QStringLiteral("SQLite cannot start."), ErrorKind::Other);
        if (QFileInfo::exists(dir_.filePath(mainFileName()))) files_.emplace_back(kMainAlias, mainFileName());
        for (const QString& db : hospitalDatabases()) files_.emplace_back(db, fileNameOf(db));
        const QDeadlineTimer deadline(busyTimeoutMs_);
        for (const auto& [name, file] : files_) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = QStringLiteral("attach database ? as %1").arg(name).toUtf8();
            const QByteArray path = dir_.filePath(file).toUtf8();
            int rc = sqlite3_prepare_v2(source_, sql.constData(), -1, &st, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
                rc = untilFree(source_, deadline, [&] {
                    sqlite3_reset(st);
                    return sqlite3_step(st);
                });
            }
            const QString why = lastError(source_);
            sqlite3_finalize(st);
            if (rc == SQLITE_DONE) continue;
            if (damagedCode(rc))
                fail(QStringLiteral("the database file %1 is damaged (%2). ").arg(native(dir_.filePath(file)), why) + restoreAdvice(),
                     ErrorKind::Damaged);
            if ((rc & 0xff) == SQLITE_BUSY) fail(QStringLiteral("the database stayed busy; try again in a quieter moment."), ErrorKind::Busy);
            fail(QStringLiteral("%1 cannot be opened (%2).").arg(native(dir_.filePath(file)), why), ErrorKind::Unavailable);
        }
    }

    // A first copy of each file beside the store, taken while saves go on, the largest first, and
    // put on the disk, so that the lock is not held while the kernel writes it out. Each file is
    // stamped first, under its own read lock (no save is writing it then): a file whose stamp is
    // the same under the snapshot's lock was written by no save since, and its copy is final. Where
    // the copy beside the store is the one that will be named, its check starts as soon as it is
    // copied, while the next file is copied: it stands if no save changes that file meanwhile.
    void copyBeside() {
        std::vector<qint64> sizes;
        for (const auto& [name, file] : files_) sizes.push_back(QFileInfo(dir_.filePath(file)).size());
        order_.resize(files_.size());
        std::iota(order_.begin(), order_.end(), 0);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
        stamps_.resize(files_.size());
        stageIsFinal_ = stage_ == partial_ || deviceOf(stage_) == deviceOf(partial_);
        checks_ = std::make_unique<PageChecks>(int(files_.size()), QThread::idealThreadCount());
        for (const int i : order_) {
            const QString& file = files_[size_t(i)].second;
            stamps_[size_t(i)] = stampUnderReadLock(i);
            const QString why = copyFile(dir_.filePath(file), staged(i), true, stage_ == snapshot_ ? forSaves_ / 2 : -1);
            if (!why.isEmpty()) fail(QStringLiteral("%1 could not be copied (%2).").arg(native(dir_.filePath(file)), why), ErrorKind::Other);
            if (stageIsFinal_) checks_->add(i, staged(i));
            if (firstCopyWatcher()) firstCopyWatcher()(file);
        }
    }

    // The stamp of one file, taken under its read lock; not known when a save holds the file past a
    // moment (its copy is then caught up under the snapshot's lock, as a changed one is).
    FileStamp stampUnderReadLock(int i) {
        const auto& [name, file] = files_[size_t(i)];
        const QByteArray read = QStringLiteral("select count(*) from %1.sqlite_master").arg(name).toUtf8();
        const int rc = untilFree(source_, QDeadlineTimer(qMin(busyTimeoutMs_, 1000)), [&] {
            int step = exec(source_, "begin");
            if (step == SQLITE_OK) step = exec(source_, read.constData());
            if (step != SQLITE_OK) exec(source_, "rollback");
            return step;
        });
        if (rc != SQLITE_OK) return {};
        const FileStamp stamp = stampOf(dir_.filePath(file));
        exec(source_, "commit");
        return stamp;
    }

    QString staged(int i) const { return QDir(stage_).filePath(files_[size_t(i)].second); }

    // One read lock on every file, taken in the order a save takes its write locks: no save can end
    // between two of the copies. A save's COMMIT cannot write a file while it is held, so every
    // file is, byte for byte, as the last save left it. While it is held the copies of the files
    // the saves changed since their first copy are brought up to them; the lock is then given back
    // at once.
    void snapshotUnderLock() {
        // Saves that meet the snapshot's read locks wait for them past their busy time-out while
        // the mark is there and held (it is made in the snapshot's folder, held, then named).
        if (stage_ == snapshot_) markHold_.newFile(marker_, QDir(snapshot_).filePath(QStringLiteral(".mark")));
        takeReadLocks();
        // What is copied is a store the login takes: a file that is empty or cannot be read as a
        // database is named, and no backup vouches for it.
        std::vector<std::pair<QString, QString>> attached;
        for (const auto& [name, file] : files_) attached.emplace_back(name, dir_.filePath(file));
        try {
            checkReadable(source_, files_.front().first == kMainAlias ? kMainAlias : QString(), attached);
        } catch (const Error& e) {
            QString why = e.message();
            if (!why.isEmpty()) why[0] = why[0].toLower();
            fail(why, e.kind());
        }
        catchUpChanged();
        exec(source_, "commit");
        sqlite3_close_v2(source_);
        source_ = nullptr;
        dropMark();
    }

    void takeReadLocks() {
        QString unreadable;
        const int rc = untilFree(source_, QDeadlineTimer(busyTimeoutMs_), [&] {
            int step = exec(source_, "begin");
            for (auto it = files_.cbegin(); step == SQLITE_OK && it != files_.cend(); ++it) {
                step = exec(source_, QStringLiteral("select count(*) from %1.sqlite_master").arg(it->first).toUtf8().constData());
                if (step != SQLITE_OK) unreadable = dir_.filePath(it->second);
            }
            if (step != SQLITE_OK) {
                const QString why = lastError(source_);
                exec(source_, "rollback");
                unreadable = QStringLiteral("%1 cannot be read (%2). ").arg(native(unreadable), why);
            }
            return step;
        });
        if ((rc & 0xff) == SQLITE_BUSY) fail(QStringLiteral("the database stayed busy; try again in a quieter moment."), ErrorKind::Busy);
        if (rc != SQLITE_OK) fail(unreadable + restoreAdvice(), ErrorKind::Damaged);
    }

    // Under the read locks: a file no save wrote since its first copy is skipped (its copy is that
    // file as it stands, and its check stands); the copy of any other is caught up, the check of
    // its first copy dropped, and its own check started as soon as it is final.
    void catchUpChanged() {
        for (const int i : order_) {
            const QString& file = files_[size_t(i)].second;
            if (unchangedSince(stamps_[size_t(i)], stampOf(dir_.filePath(file)))) continue;
            if (stageIsFinal_) checks_->withdraw(i);
            const QString why = catchUp(dir_.filePath(file), staged(i), stage_ == partial_);
            if (!why.isEmpty()) fail(QStringLiteral("%1 could not be copied (%2).").arg(native(dir_.filePath(file)), why), ErrorKind::Other);
            if (stageIsFinal_) checks_->add(i, staged(i));
        }
    }

    void dropMark() {
        if (markHold_.held()) ::unlink(local(marker_).constData());
        markHold_.release();
    }

    // The slow part, while saves go on: the snapshot goes to the backup folder, moved where that is
    // on the same disk (the checks already under way read on), copied and synced where it is not,
    // each copy's check starting as soon as it is there (the largest first, so that the longest
    // checks run beside the other copies).
    void moveToTarget() {
        if (stage_ == snapshot_) {
            for (const int i : order_) {
                const QString& file = files_[size_t(i)].second;
                const QString to = QDir(partial_).filePath(file);
                if (stageIsFinal_ && checks_->rename(i, staged(i), to)) {
                    syncToDisk(to);
                    continue;
                }
                if (stageIsFinal_) checks_->withdraw(i);
                const QString why = copyFile(staged(i), to, true);
                if (!why.isEmpty()) fail(QStringLiteral("%1 cannot be written (%2).").arg(native(to), why), ErrorKind::ReadOnly);
                checks_->add(i, to);
            }
        }
        syncToDisk(partial_);
    }

    // Every page of every copy is read by SQLite's own check before the copy is named: a page the
    // login never reads may be damaged too, and a backup must never vouch for it. The file of the
    // store it was copied from is named (the copy is that file as it stood), with what is wrong;
    // of several, the first in the store's order.
    void checkEveryPage() {
        const std::vector<std::optional<QString>> damage = checks_->damage();
        checks_.reset();
        for (size_t i = 0; i < files_.size(); ++i) {
            const QString file = native(dir_.filePath(files_[i].second));
            if (!damage[i]) fail(QStringLiteral("the copy of %1 was not checked.").arg(file), ErrorKind::Other);
            if (!damage[i]->isEmpty())
                fail(QStringLiteral("the database file %1 is damaged (%2). ").arg(file, *damage[i]) + restoreAdvice(), ErrorKind::Damaged);
        }
    }

    void nameTheCopy() {
        if (QFileInfo::exists(absTarget_)) ::rmdir(local(absTarget_).constData());
        if (::rename(local(partial_).constData(), local(absTarget_).constData()) != 0) {
            const int e = errno;
            // Another backup to the same folder, or someone else, made it while this one ran.
            if (e == EEXIST || e == ENOTEMPTY)
                fail(QStringLiteral("%1 exists now (it was made while this backup ran); name a new folder.").arg(native(target_)),
                     ErrorKind::BadValue);
            fail(QStringLiteral("the copy could not be named %1 (%2).").arg(native(target_), QString::fromLocal8Bit(strerror(e))),
                 ErrorKind::Unavailable);
        }
        madePartial_ = false;
        partialHold_.release();
        syncToDisk(parent_);
        // The snapshot's (now empty) folder goes last: the saves wait on past their time-out until
        // the copy's own syncs are done, the last of them included.
        cleanUp();
    }

    void cleanUp() {
        checks_.reset();  // before the copies it reads may be removed
        if (source_) sqlite3_close_v2(source_);
        source_ = nullptr;
        dropMark();
        if (snapshotHold_.held()) QDir(snapshot_).removeRecursively();
        snapshotHold_.release();
    }

    [[noreturn]] void fail(const QString& why, ErrorKind kind) {
        cleanUp();
        if (madePartial_) QDir(partial_).removeRecursively();
        madePartial_ = false;
        partialHold_.release();
        throw Error(QStringLiteral("No backup was made: %1").arg(why), kind);
    }

    const QDir dir_;
    const QString dataDir_, target_, absTarget_, parent_, pid_, partial_, snapshot_, marker_;
    const int busyTimeoutMs_;
    qint64 forSaves_ = 0;
    bool snapshotOnStoreDisk_ = false;
    bool madePartial_ = false;
    QString stage_;
    sqlite3* source_ = nullptr;
    std::vector<std::pair<QString, QString>> files_;  // attached name, file name
    std::vector<int> order_;                          // the files, the largest first
    std::vector<FileStamp> stamps_;                   // of each file, when its first copy began
    bool stageIsFinal_ = false;                       // the copies beside the store are the ones named
    std::unique_ptr<PageChecks> checks_;
    // Held while they are there: the unfinished folder beside the target, the snapshot, the mark.
    Hold partialHold_, snapshotHold_, markHold_;
};


}  // namespace

void backup(const QString& dataDir, const QString& target, int busyTimeoutMs) { StoreBackup(dataDir, target, busyTimeoutMs).run(); }

void setFirstCopyWatcher(FirstCopyWatcher watcher) { firstCopyWatcher() = std::move(watcher); }

}  // namespace db::store
