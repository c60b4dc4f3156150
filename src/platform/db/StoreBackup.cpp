#include "EmbeddedStore.h"

#include "AttachedStore.h"
#include "PageChecks.h"
#include "StoreCopies.h"
#include "StoreFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <numeric>
#include <optional>
#include <unistd.h>

namespace db::store {
namespace {

// The folders a backup that is gone left beside its target (`<target>.partial-<pid>`): a folder
// of that name is taken for one only when it holds nothing but files of a store.
void removeAbandonedPartials(const QString& folder) {
    static const QRegularExpression partialName(QStringLiteral("^.+\\.partial-([0-9]+)$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = partialName.match(name);
        if (m.hasMatch()) removeLeftover(dir.filePath(name), m.captured(1).toLongLong(), holdsOnlyStoreFiles);
    }
}

BackupWatcher& backupWatcher() {
    static BackupWatcher watcher;
    return watcher;
}

// What keeps a backup from being made at all: the store's files not known or not all there, a
// target that exists and is not empty.
void refuseWhatCannotBeBackedUp(const QString& dataDir, const QString& target) {
    // Without the hospital's databases only the main file would be copied, which holds none of
    // the records: that is no backup.
    if (databaseFiles().isEmpty())
        noBackup(QStringLiteral("the store's database files are not known to this process (nothing named the hospital's databases "
                                "before the backup); nothing was copied."),
                 ErrorKind::Other);
    QStringList missing;
    for (const QString& f : databaseFiles())
        if (!QFileInfo::exists(QDir(dataDir).filePath(f))) missing << QDir(dataDir).filePath(f);
    if (!missing.isEmpty())
        noBackup(QStringLiteral("%1 holds no complete store (missing: %2).").arg(native(dataDir), joinNames(missing)), ErrorKind::MissingObject);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !(targetInfo.isDir() && QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
        noBackup(QStringLiteral("%1 exists already; name a new folder.").arg(native(target)), ErrorKind::BadValue);
}

// The snapshot is taken on the store's disk: it must leave the saves of the other workstations
// their room (a full disk refuses a save), so the backup gives way before it begins. Gives the room
// kept for the saves meanwhile.
qint64 roomForSaves(const QString& dataDir, const QString& target, const QString& parent) {
    qint64 storeSize = 0;
    for (const QString& f : allFiles()) storeSize += QFileInfo(QDir(dataDir).filePath(f)).size();
    const qint64 forSaves = qMax<qint64>(qint64(64) << 20, storeSize / 20);
    const bool snapshotOnStoreDisk = ::access(local(dataDir).constData(), W_OK) == 0;
    if (snapshotOnStoreDisk) {
        const qint64 room = roomAt(dataDir);
        if (room >= 0 && room < storeSize + forSaves)
            noBackup(QStringLiteral("the disk of the data folder %1 has %2 free, and the backup needs %3 there (a copy of the store, %4, "
                                    "and room for the saves meanwhile). Nothing was changed; free some room on that disk, then make the "
                                    "backup again.")
                         .arg(native(dataDir), bytesText(room), bytesText(storeSize + forSaves), bytesText(storeSize)),
                     ErrorKind::Unavailable);
    }
    if (!snapshotOnStoreDisk || deviceOf(parent) != deviceOf(dataDir)) {
        const qint64 room = roomAt(parent);
        if (room >= 0 && room < storeSize)
            noBackup(QStringLiteral("the disk of %1 has %2 free, and the copy of the store needs %3. Choose a folder on a disk with more room.")
                         .arg(native(target), bytesText(room), bytesText(storeSize)),
                     ErrorKind::Unavailable);
    }
    return forSaves;
}

// One backup: the steps below, in this order; when one throws (noBackup), what the backup made so
// far is removed.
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
        refuseWhatCannotBeBackedUp(dataDir_, target_);
        // What a backup that was stopped left (its snapshot beside the store, its unfinished folder
        // beside its target) goes first: it may be the room this one needs.
        removeAbandoned(dataDir_);
        removeAbandonedPartials(parent_);
        forSaves_ = roomForSaves(dataDir_, target_, parent_);
        try {
            makeFolders();
            store_.emplace(dataDir_, busyTimeoutMs_);
            for (const auto& [name, file] : store_->files()) fileNames_ << file;
            copyBeside();
            snapshotUnderLock();
            moveToTarget();
            checkEveryPage();
            nameTheCopy();
        } catch (...) {
            cleanUp();
            if (madePartial_) QDir(partial_).removeRecursively();
            madePartial_ = false;
            partialHold_.release();
            throw;
        }
    }

private:
    void makeFolders() {
        if (!QDir().mkpath(parent_) || !partialHold_.newFolder(partial_)) {
            // A folder of the name this backup's unfinished copy takes, which holds something else.
            if (QFileInfo(partial_).isDir() && !holdsOnlyStoreFiles(partial_))
                noBackup(QStringLiteral("the folder %1 has the name this backup gives its unfinished copy and holds files that are "
                                        "not the store's; it was left as it is. Move or rename it, then make the backup again.")
                             .arg(native(partial_)),
                         ErrorKind::BadValue);
            noBackup(QStringLiteral("the folder %1 cannot be created.").arg(native(target_)), ErrorKind::Unavailable);
        }
        madePartial_ = true;
        // The snapshot is taken beside the store, on its own disk, whatever disk the backup goes
        // to. A data folder that cannot be written (a store on a read-only disk) is copied straight
        // into the backup folder under the lock: no save can come then anyway.
        stage_ = snapshotHold_.newFolder(snapshot_) ? snapshot_ : partial_;
        stageIsFinal_ = stage_ == partial_ || deviceOf(stage_) == deviceOf(partial_);
        // The copies are checked where they are first made, beside the store: on another disk the
        // backup's copies are those bytes again (moveToTarget).
    }

    // A first copy of each file beside the store, taken while saves go on, the largest first, and
    // put on the disk, so that the lock is not held while the kernel writes it out. Each file is
    // stamped first, under its own read lock: a file whose stamp is the same under the snapshot's
    // lock was written by no one since, and its copy is final. Where the copy beside the store is
    // the one that will be named, its check starts as soon as it is copied, while the next file is
    // copied: it stands if no save changes that file meanwhile.
    void copyBeside() {
        const int files = int(fileNames_.size());
        std::vector<qint64> sizes;
        for (int i = 0; i < files; ++i) sizes.push_back(QFileInfo(dir_.filePath(fileName(i))).size());
        order_.resize(size_t(files));
        std::iota(order_.begin(), order_.end(), 0);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
        stamps_.resize(size_t(files));
        checks_ = std::make_unique<PageChecks>(files, QThread::idealThreadCount());
        for (const int i : order_) {
            stamps_[size_t(i)] = store_->stampUnderReadLock(i);
            const QString why = copyFile(dir_.filePath(fileName(i)), staged(i), true, stage_ == snapshot_ ? forSaves_ / 2 : -1);
            if (!why.isEmpty()) noBackup(QStringLiteral("%1 could not be copied (%2).").arg(native(dir_.filePath(fileName(i))), why), ErrorKind::Other);
            checks_->add(i, staged(i));
            if (backupWatcher()) backupWatcher()(BackupStep::FirstCopy, fileName(i));
        }
    }

    const QString& fileName(int i) const { return fileNames_[i]; }
    QString staged(int i) const { return QDir(stage_).filePath(fileName(i)); }

    // One read lock on every file: a save's COMMIT cannot write a file while it is held, so every
    // file is, byte for byte, as the last save left it. While it is held the copies of the files
    // written since their first copy are brought up to them; the lock is then given back at once.
    void snapshotUnderLock() {
        // Saves that meet the snapshot's read locks wait for them past their busy time-out while
        // the mark is there and held (it is made in the snapshot's folder, held, then named).
        if (stage_ == snapshot_) markHold_.newFile(marker_, QDir(snapshot_).filePath(QStringLiteral(".mark")));
        store_->lockAll();
        catchUpChanged();
        if (backupWatcher()) backupWatcher()(BackupStep::UnderLock, {});
        store_.reset();
        dropMark();
    }

    // Under the read locks: a file no one wrote since its first copy is skipped (its copy is that
    // file as it stands, and its check stands); the copy of any other is caught up: what differs is
    // found first, the parts of its check that read those bytes stop (the others read on), they are
    // written, and the check goes on on the copy as it is now.
    void catchUpChanged() {
        for (const int i : order_) {
            const QString from = dir_.filePath(fileName(i));
            if (unchangedSince(stamps_[size_t(i)], store_->stampUnderLocks(i))) continue;
            ByteRanges differ;
            QString why = store_->differencesUnderLocks(i, staged(i), &differ);
            if (why.isEmpty()) checks_->writing(i, differ);
            if (why.isEmpty()) why = store_->copyRangesUnderLocks(i, staged(i), differ, stage_ == partial_);
            if (!why.isEmpty()) noBackup(QStringLiteral("%1 could not be copied (%2).").arg(native(from), why), ErrorKind::Other);
            checks_->add(i, staged(i), &differ);
        }
    }

    void dropMark() {
        if (markHold_.held()) ::unlink(local(marker_).constData());
        markHold_.release();
    }

    // The slow part, while saves go on: the snapshot goes to the backup folder, moved where that is
    // on the same disk (the checks under way read on), copied and synced where it is not (the
    // largest first); a copy on another disk is then read back and compared with the snapshot's,
    // whose check stands for it once they are the same bytes.
    void moveToTarget() {
        if (stage_ == snapshot_) {
            for (const int i : order_) {
                const QString to = QDir(partial_).filePath(fileName(i));
                if (stageIsFinal_ && checks_->rename(i, staged(i), to)) {
                    syncToDisk(to);
                    continue;
                }
                QString why = copyFile(staged(i), to, true);
                if (!why.isEmpty()) noBackup(QStringLiteral("%1 cannot be written (%2).").arg(native(to), why), ErrorKind::ReadOnly);
                const int fd = ::open(local(staged(i)).constData(), O_RDONLY | O_CLOEXEC);
                ByteRanges differ;
                why = fd < 0 ? QString::fromLocal8Bit(strerror(errno)) : differences(fd, to, &differ);
                if (fd >= 0) ::close(fd);
                if (why.isEmpty() && !differ.empty()) why = QStringLiteral("it reads back other than it was written");
                if (!why.isEmpty()) noBackup(QStringLiteral("%1 was not written whole (%2).").arg(native(to), why), ErrorKind::Other);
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
        for (size_t i = 0; i < damage.size(); ++i) {
            const QString file = native(dir_.filePath(fileName(int(i))));
            if (!damage[i]) noBackup(QStringLiteral("the copy of %1 was not checked.").arg(file), ErrorKind::Other);
            if (!damage[i]->isEmpty())
                noBackup(QStringLiteral("the database file %1 is damaged (%2). ").arg(file, *damage[i]) + restoreAdvice(), ErrorKind::Damaged);
        }
    }

    void nameTheCopy() {
        if (QFileInfo::exists(absTarget_)) ::rmdir(local(absTarget_).constData());
        if (::rename(local(partial_).constData(), local(absTarget_).constData()) != 0) {
            const int e = errno;
            // Another backup to the same folder, or someone else, made it while this one ran.
            if (e == EEXIST || e == ENOTEMPTY)
                noBackup(QStringLiteral("%1 exists now (it was made while this backup ran); name a new folder.").arg(native(target_)),
                         ErrorKind::BadValue);
            noBackup(QStringLiteral("the copy could not be named %1 (%2).").arg(native(target_), QString::fromLocal8Bit(strerror(e))),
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
        store_.reset();
        dropMark();
        if (snapshotHold_.held()) QDir(snapshot_).removeRecursively();
        snapshotHold_.release();
    }

    const QDir dir_;
    const QString dataDir_, target_, absTarget_, parent_, pid_, partial_, snapshot_, marker_;
    const int busyTimeoutMs_;
    qint64 forSaves_ = 0;
    bool madePartial_ = false;
    QString stage_;
    bool stageIsFinal_ = false;  // the copies beside the store are the ones named (renamed into place)
    std::optional<AttachedStore> store_;  // from the first copies until the read locks are given back
    QStringList fileNames_;               // of the attached files, in the store's order
    std::vector<int> order_;          // the files, the largest first
    std::vector<FileStamp> stamps_;   // of each file, when its first copy began
    std::unique_ptr<PageChecks> checks_;
    // Held while they are there: the unfinished folder beside the target, the snapshot, the mark.
    Hold partialHold_, snapshotHold_, markHold_;
};

}  // namespace

void backup(const QString& dataDir, const QString& target, int busyTimeoutMs) { StoreBackup(dataDir, target, busyTimeoutMs).run(); }

void setBackupWatcher(BackupWatcher watcher) { backupWatcher() = std::move(watcher); }

}  // namespace db::store
