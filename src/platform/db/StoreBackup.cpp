#include "EmbeddedStore.h"

#include "EmbeddedStoreSettings.h"
#include "StoreFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::store {
namespace {

// The device of the nearest folder of `path` that exists; 0 when none can be told.
dev_t deviceOf(const QString& path) {
    QString at = QDir::cleanPath(QDir(path).absolutePath());
    for (;;) {
        struct stat st {};
        if (::stat(local(at).constData(), &st) == 0) return st.st_dev;
        const QString up = QFileInfo(at).path();
        if (up == at) return 0;
        at = up;
    }
}

// Copies a file whole into a new private file; gives why it failed, or "". With `sync`, the copy
// is on the disk when it returns. With `keepFree` >= 0, the copy stops before the room left on its
// disk would fall below that many bytes (what other writers of that disk still need).
QString copyFile(const QString& from, const QString& to, bool sync, qint64 keepFree = -1) {
    const int in = ::open(local(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return QString::fromLocal8Bit(strerror(errno));
    const int out = ::open(local(to).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return QString::fromLocal8Bit(strerror(e));
    }
    constexpr size_t kSyncedStretch = size_t(32) << 20;
    QString why;
    bool byKernel = true;
    std::vector<char> buffer;
    qint64 written = 0;
    const QString folder = QFileInfo(to).path();
    struct stat fromStat {};
    const qint64 whole = ::fstat(in, &fromStat) == 0 ? qint64(fromStat.st_size) : 0;
    qint64 copied = 0;
    for (;;) {
        if (keepFree >= 0) {
            // Room for the next stretch, and what the others need after it.
            const qint64 next = qBound<qint64>(0, whole - copied, qint64(kSyncedStretch));
            const qint64 room = roomAt(folder);
            if (room >= 0 && room < keepFree + next) {
                why = QStringLiteral("the disk ran short of room: %1 left, which the saves need").arg(bytesText(qMax<qint64>(room, 0)));
                break;
            }
        }
        ssize_t n = -1;
        if (byKernel) {
            // Synced as it goes, a stretch at a time: a save's own sync then never waits behind
            // gigabytes the copy left for the disk. Each stretch's writing starts as soon as it is
            // copied, and the copy waits only for the stretches before it: the disk never idles
            // between stretches, and holds at most two of them unwritten.
            n = ::copy_file_range(in, nullptr, out, nullptr, sync || keepFree >= 0 ? kSyncedStretch : size_t(1) << 30, 0);
            if (n > 0 && sync) {
                ::sync_file_range(out, copied, n, SYNC_FILE_RANGE_WRITE);
                if (copied > 0) ::sync_file_range(out, 0, copied, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            }
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                byKernel = false;
                continue;
            }
        } else {
            buffer.resize(keepFree >= 0 ? kSyncedStretch : size_t(4) << 20);
            n = ::read(in, buffer.data(), buffer.size());
            if (n > 0 && sync && (written += n) >= qint64(kSyncedStretch)) {
                ::fdatasync(out);
                written = 0;
            }
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) { n = -1; break; }
                done += w;
            }
        }
        if (n == 0) break;
        if (n > 0) copied += n;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = QString::fromLocal8Bit(strerror(errno));
            break;
        }
    }
    if (why.isEmpty() && sync && ::fsync(out) != 0) why = QString::fromLocal8Bit(strerror(errno));
    ::close(in);
    if (::close(out) != 0 && why.isEmpty()) why = QString::fromLocal8Bit(strerror(errno));
    return why;
}

// Makes the copy `to` equal to `from`, writing only the stretches that differ; gives why it
// failed, or "".
QString catchUp(const QString& from, const QString& to, bool sync) {
    const int in = ::open(local(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return QString::fromLocal8Bit(strerror(errno));
    const int out = ::open(local(to).constData(), O_RDWR | O_CLOEXEC);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return QString::fromLocal8Bit(strerror(e));
    }
    constexpr size_t kStretch = size_t(1) << 20;
    std::vector<char> a(kStretch), b(kStretch);
    QString why;
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(in, a.data(), kStretch, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { why = QString::fromLocal8Bit(strerror(errno)); break; }
        if (n == 0) break;
        const ssize_t m = ::pread(out, b.data(), size_t(n), at);
        if (m != n || std::memcmp(a.data(), b.data(), size_t(n)) != 0) {
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::pwrite(out, a.data() + done, size_t(n - done), at + done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) { why = QString::fromLocal8Bit(strerror(errno)); break; }
                done += w;
            }
            if (!why.isEmpty()) break;
        }
        at += n;
    }
    if (why.isEmpty() && ::ftruncate(out, at) != 0) why = QString::fromLocal8Bit(strerror(errno));
    if (why.isEmpty() && sync && ::fsync(out) != 0) why = QString::fromLocal8Bit(strerror(errno));
    ::close(in);
    if (::close(out) != 0 && why.isEmpty()) why = QString::fromLocal8Bit(strerror(errno));
    return why;
}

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

// SQLite's check names a table by the number of its first page ("Tree 5 page 17 ...",
// or "Page 5: ..." when that page itself is damaged): the table (or index) is named as well.
QString withTableNames(sqlite3* h, QString line) {
    // Made here, not kept: the files' checks run at once, each on a thread of its own.
    const QRegularExpression tree(QStringLiteral("^(?:Tree|Page) (\\d+)\\b"));
    const QRegularExpressionMatch m = tree.match(line);
    if (!m.hasMatch()) return line;
    sqlite3_stmt* st = nullptr;
    QString name;
    if (sqlite3_prepare_v2(h, "select type || ' ' || name from sqlite_master where rootpage = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, m.captured(1).toLongLong());
        if (sqlite3_step(st) == SQLITE_ROW) name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (!name.isEmpty()) line.insert(m.capturedEnd(), QStringLiteral(" (the %1)").arg(name));
    return line;
}

// The checks of a backup's copies (damageIn), run at once on the machine's cores: each file's
// check starts as soon as its copy is in the backup folder, while the next file is copied there,
// the largest first. They read the copies alone, after the store's read locks are given back: no
// save ever waits for them.
class PageChecks {
public:
    PageChecks(int files, int workers) : damage_(size_t(files)) {
        for (int i = 0; i < qBound(1, workers, files); ++i) threads_.emplace_back([this] { work(); });
    }
    ~PageChecks() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
            queue_.clear();  // checks not started are not needed any more
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    PageChecks(const PageChecks&) = delete;
    PageChecks& operator=(const PageChecks&) = delete;

    // The copy of the file at `index` is complete at `path`: its check starts when a thread is free.
    void add(int index, const QString& path) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.emplace_back(index, path);
            ++pending_;
        }
        ready_.notify_one();
    }

    // Waits for every check added; gives what each found wrong ("" when the file is whole), by index.
    std::vector<QString> damage() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        return damage_;
    }

private:
    void work() {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
            if (queue_.empty()) return;
            const auto [index, path] = queue_.front();
            queue_.pop_front();
            lock.unlock();
            QString found = damageIn(path);
            lock.lock();
            damage_[size_t(index)] = std::move(found);
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<std::pair<int, QString>> queue_;
    int pending_ = 0;
    bool closed_ = false;
    std::vector<QString> damage_;
    std::vector<std::thread> threads_;
};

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
        if (!QDir().mkpath(parent_) || !partialHold_.newFolder(partial_)) {
            // A folder of the name this backup's unfinished copy takes, which holds something else.
            if (QFileInfo(partial_).isDir() && !holdsOnlyStoreFiles(partial_))
                throw Error(QStringLiteral("No backup was made: the folder %1 has the name this backup gives its unfinished copy and holds "
                                           "files that are not the store's; it was left as it is. Move or rename it, then make the "
                                           "backup again.")
                                .arg(native(partial_)),
                            ErrorKind::BadValue);
            throw Error(QStringLiteral("No backup was made: the folder %1 cannot be created.").arg(native(target_)), ErrorKind::Unavailable);
        }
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

    // A first copy of each file beside the store, taken while saves go on (it may be torn: what the
    // saves change meanwhile is caught up under the lock), and put on the disk, so that the lock is
    // not held while the kernel writes it out.
    void copyBeside() {
        for (const auto& [name, file] : files_) {
            const QString why = copyFile(dir_.filePath(file), QDir(stage_).filePath(file), true, stage_ == snapshot_ ? forSaves_ / 2 : -1);
            if (!why.isEmpty()) fail(QStringLiteral("%1 could not be copied (%2).").arg(native(dir_.filePath(file)), why), ErrorKind::Other);
        }
    }

    // One read lock on every file, taken in the order a save takes its write locks: no save can end
    // between two of the copies. A save's COMMIT cannot write a file while it is held, so every
    // file is, byte for byte, as the last save left it. While it is held the first copies are
    // brought up to the files (only what the saves since changed is written; the rest is read from
    // the page cache, where the first copy just left it); the lock is then given back at once.
    void snapshotUnderLock() {
        // Saves that meet the snapshot's read locks wait for them past their busy time-out while
        // the mark is there and held (it is made in the snapshot's folder, held, then named).
        if (stage_ == snapshot_) markHold_.newFile(marker_, QDir(snapshot_).filePath(QStringLiteral(".mark")));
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
        for (const auto& [name, file] : files_) {
            const QString why = catchUp(dir_.filePath(file), QDir(stage_).filePath(file), stage_ == partial_);
            if (!why.isEmpty()) fail(QStringLiteral("%1 could not be copied (%2).").arg(native(dir_.filePath(file)), why), ErrorKind::Other);
        }
        exec(source_, "commit");
        sqlite3_close_v2(source_);
        source_ = nullptr;
        dropMark();
    }

    void dropMark() {
        if (markHold_.held()) ::unlink(local(marker_).constData());
        markHold_.release();
    }

    // The slow part, while saves go on: the snapshot goes to the backup folder, moved where that is
    // on the same disk, copied and synced where it is not; each file's check starts as soon as it
    // is there (the largest first, so that the longest checks run beside the other copies).
    void moveToTarget() {
        checks_ = std::make_unique<PageChecks>(int(files_.size()), QThread::idealThreadCount());
        std::vector<int> order(files_.size());
        std::iota(order.begin(), order.end(), 0);
        std::vector<qint64> sizes;
        for (const auto& [name, file] : files_) sizes.push_back(QFileInfo(QDir(stage_).filePath(file)).size());
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
        for (const int i : order) {
            const QString& file = files_[size_t(i)].second;
            const QString to = QDir(partial_).filePath(file);
            if (stage_ == snapshot_) {
                const QString from = QDir(snapshot_).filePath(file);
                if (::rename(local(from).constData(), local(to).constData()) == 0) {
                    syncToDisk(to);
                } else {
                    const QString why = copyFile(from, to, true);
                    if (!why.isEmpty()) fail(QStringLiteral("%1 cannot be written (%2).").arg(native(to), why), ErrorKind::ReadOnly);
                }
            }
            checks_->add(i, to);
        }
        syncToDisk(partial_);
    }

    // Every page of every copy is read by SQLite's own check before the copy is named: a page the
    // login never reads may be damaged too, and a backup must never vouch for it. The file of the
    // store it was copied from is named (the copy is that file as it stood), with what is wrong;
    // of several, the first in the store's order.
    void checkEveryPage() {
        const std::vector<QString> damage = checks_->damage();
        checks_.reset();
        for (size_t i = 0; i < files_.size(); ++i) {
            if (!damage[i].isEmpty())
                fail(QStringLiteral("the database file %1 is damaged (%2). ").arg(native(dir_.filePath(files_[i].second)), damage[i]) +
                         restoreAdvice(),
                     ErrorKind::Damaged);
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
    std::unique_ptr<PageChecks> checks_;
    // Held while they are there: the unfinished folder beside the target, the snapshot, the mark.
    Hold partialHold_, snapshotHold_, markHold_;
};


}  // namespace

QString damageIn(const QString& file) {
    sqlite3* h = nullptr;
    // Opened as a file no one writes: no lock is taken and no journal looked for.
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded(QUrl::RemoveScheme) +
                           QByteArrayLiteral("?immutable=1");
    QString out;
    int rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* st = nullptr;
    // The quick check reads every page and checks each b-tree, as the full check does, but does not
    // look up every row's index entries one by one: on a store of long histories with several
    // indexes a table that costs many times the copy (bench/log.md). What only that finds is an
    // index out of step with its table, or a damaged value in an indexed column.
    // Read through a map of the file (no system call and no copy for each page; no one changes it).
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, "pragma mmap_size = 1099511627776", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(h, "pragma quick_check", -1, &st, nullptr);
    QStringList faults;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        // A row may hold several lines, the first of them the name of the schema checked.
        const QString row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        for (const QString& line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line != QLatin1String("ok") && !line.startsWith(QLatin1String("*** in database"))) faults << line;
    }
    if (rc != SQLITE_DONE && faults.isEmpty()) faults << (h ? lastError(h) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_finalize(st);
    constexpr int kTold = 3;
    QStringList told;
    for (const QString& f : faults.mid(0, kTold)) told << withTableNames(h, f);
    if (faults.size() > kTold) told << QStringLiteral("and %1 more").arg(faults.size() - kTold);
    out = told.join(QStringLiteral("; "));
    sqlite3_close_v2(h);
    return out;
}

void backup(const QString& dataDir, const QString& target, int busyTimeoutMs) { StoreBackup(dataDir, target, busyTimeoutMs).run(); }

}  // namespace db::store
