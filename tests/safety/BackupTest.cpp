// A backup gives way to the saves: on a disk without room for one more copy of the store it is
// refused before it writes anything, and what a stopped backup left is cleared by the next one.
#include "SafetyFixture.h"

#include "cash/WalkInPatients.h"
#include "components/TALVOR_UserStore.h"
#include "db/EmbeddedStoreSettings.h"
#include "db/StoreCopies.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <latch>
#include <sched.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace safety;

namespace {

// A reading of the disk's room put in place for one test; the disk's own comes back after it.
class FakeRoom {
public:
    explicit FakeRoom(db::store::RoomReader reader) { db::store::setRoomReader(std::move(reader)); }
    ~FakeRoom() { db::store::setRoomReader({}); }
    FakeRoom(const FakeRoom&) = delete;
    FakeRoom& operator=(const FakeRoom&) = delete;
};

qint64 storeSize(const QString& dir) {
    qint64 size = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) size += f.size();
    return size;
}

// Everything the folder holds, below it too, by name.
QStringList contents(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

qint64 deadPid() {
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    EXPECT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    EXPECT_TRUE(gone.waitForFinished());
    return pid;
}

void makeFolder(const QString& path, const QStringList& files) {
    ASSERT_TRUE(QDir().mkpath(path));
    for (const QString& f : files) {
        QFile file(QDir(path).filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
}

// Writes over the first page of a table (its root) as a failing disk would.
void garbleFirstPageOf(const QString& file, const QString& table) {
    const qlonglong page = rawScalar(file, QStringLiteral("select rootpage from sqlite_master where name = '%1'").arg(table)).toLongLong();
    const qlonglong pageSize = rawScalar(file, QStringLiteral("pragma page_size")).toLongLong();
    ASSERT_GT(page, 1) << table.toStdString();
    ASSERT_GT(pageSize, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(int(pageSize), '\x5a')), pageSize);
}

// The program's own backup (scripts/backup, as a daily job runs it) refuses the store: it names
// the file and what is wrong, exits non-zero, and leaves no backup folder, whole or partial, and
// nothing beside the store.
void expectRefusedByTheProgram(const Folder& f, const QString& file, const QString& says, const QStringList& before,
                               const QString& alsoSays = {}) {
    const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("daily"));
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NESTOVIA_PROGRAM"), QStringLiteral(NESTOVIA_PROGRAM_FILE));
    script.setProcessEnvironment(env);
    script.start(QStringLiteral(NESTOVIA_SOURCE_DIR "/scripts/backup"), {target, f.path()});
    ASSERT_TRUE(script.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(script.readAllStandardError());
    const QString out = QString::fromLocal8Bit(script.readAllStandardOutput());
    EXPECT_NE(script.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(said.startsWith(QLatin1String("No backup was made: the database file ") + QDir::toNativeSeparators(f.file(file))))
        << said.toStdString();
    EXPECT_TRUE(said.contains(says)) << said.toStdString();
    EXPECT_TRUE(said.contains(alsoSays)) << said.toStdString();
    EXPECT_TRUE(said.contains(db::store::restoreAdvice())) << said.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("was copied"))) << out.toStdString();
    EXPECT_EQ(QDir(f.tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Nestovia")})
        << "no backup folder, whole or partial";
    EXPECT_EQ(contents(f.path()), before) << "nothing is left beside the store";
}

// Another workstation's save holding one file of the store (its write lock, which keeps readers
// out too) until it ends: a backup waits for it at its start, its folders made.
class HeldByASave {
public:
    explicit HeldByASave(const QString& file) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h_);
    }
    ~HeldByASave() { end(); }
    HeldByASave(const HeldByASave&) = delete;
    HeldByASave& operator=(const HeldByASave&) = delete;
    void end() {
        if (!h_) return;
        sqlite3_exec(h_, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h_);
        h_ = nullptr;
    }

private:
    sqlite3* h_ = nullptr;
};

// A backup in a process of its own (Child.BacksUp), which says "made" or "refused: <why>".
std::unique_ptr<QProcess> startBackup(const QString& data, const QString& target) {
    return startChild(QStringLiteral("BacksUp"), {{"NESTOVIA_SAFETY_DIR", data}, {"NESTOVIA_BACKUP_TARGET", target}});
}

QString saidBy(QProcess& backup) {
    EXPECT_TRUE(backup.waitForFinished(120000));
    for (const QByteArray& line : backup.readAllStandardOutput().split('\n'))
        if (line.startsWith("made") || line.startsWith("refused")) return QString::fromUtf8(line);
    return QStringLiteral("nothing said: ") + QString::fromLocal8Bit(backup.readAllStandardError());
}

// Waits (a minute at most) until every path is there.
bool appear(const QStringList& paths) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool all = true;
        for (const QString& p : paths) all = all && QFileInfo::exists(p);
        if (all) return true;
        if (t.elapsed() > 60000) return false;
        QThread::msleep(10);
    }
}

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

// The state of a process as the system tells it ('T' while it is stopped); ' ' when it is gone.
char stateOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return ' ';
    const QByteArray line = stat.readAll();
    const qsizetype at = line.lastIndexOf(')');
    return at >= 0 && at + 2 < line.size() ? line.at(at + 2) : ' ';
}

// Waits (a minute at most) until the process is stopped.
bool stops(qint64 pid) {
    QElapsedTimer t;
    t.start();
    while (stateOf(pid) != 'T') {
        if (t.elapsed() > 60000 || stateOf(pid) == ' ') return false;
        QThread::msleep(5);
    }
    return true;
}

// SQLite's files as the process's own SQLite opens them, each lock taken on one seen on its way:
// once `files` files are read-locked at once, the process stops itself, as a terminal's Ctrl+Z or
// a debugger stops it. Only a backup's snapshot holds a lock on every file of a store at once.
namespace stopping {

sqlite3_vfs* underlying = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods;
int files = 0;
int readLocked = 0;

struct File {
    sqlite3_file base;
    int level;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

int lock(sqlite3_file* f, int level) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real()->pMethods->xLock(file->real(), level);
    if (rc == SQLITE_OK && file->level == SQLITE_LOCK_NONE && level >= SQLITE_LOCK_SHARED && ++readLocked == files) std::raise(SIGSTOP);
    if (rc == SQLITE_OK && level > file->level) file->level = level;
    return rc;
}

int unlock(sqlite3_file* f, int level) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real()->pMethods->xUnlock(file->real(), level);
    if (rc == SQLITE_OK && level == SQLITE_LOCK_NONE && file->level != SQLITE_LOCK_NONE) --readLocked;
    if (rc == SQLITE_OK && level < file->level) file->level = level;
    return rc;
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->level = SQLITE_LOCK_NONE;
    const int rc = underlying->xOpen(underlying, name, file->real(), flags, outFlags);
    if (rc == SQLITE_OK && file->real()->pMethods) file->base.pMethods = &methods;
    return rc;
}

// Put in place as the process's SQLite's default, once.
void install(int filesOfTheStore) {
    files = filesOfTheStore;
    underlying = sqlite3_vfs_find(nullptr);
    shim = *underlying;
    shim.zName = "stops-under-a-snapshot";
    shim.szOsFile = int(sizeof(File)) + underlying->szOsFile;
    shim.xOpen = open;
    methods = {};
    methods.iVersion = 1;  // no shared memory (the store keeps a rollback journal), no memory map
    methods.xClose = [](sqlite3_file* f) {
        if (reinterpret_cast<File*>(f)->level != SQLITE_LOCK_NONE) --readLocked;
        return real(f)->pMethods->xClose(real(f));
    };
    methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), b, n, at); };
    methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xWrite(real(f), b, n, at); };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
    methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
    methods.xLock = lock;
    methods.xUnlock = unlock;
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
    methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    ASSERT_EQ(sqlite3_vfs_register(&shim, 1), SQLITE_OK);
}

}  // namespace stopping

// A walk-in of that last name, as a clerk registers her.
cash::WalkInRecord walkIn(const QString& lastName) {
    cash::WalkInRecord r;
    r.LastName = lastName;
    r.FirstName = QStringLiteral("AMELIA");
    r.BirthDate = QStringLiteral("02/29/1992");
    r.Sex = QStringLiteral("F");
    r.CivilStatusId = QStringLiteral("1");
    return r;
}

// The walk-ins on file in the store of a folder ("<number> <last name>", by number), and the last
// number drawn, read back by the stand-in itself.
QStringList walkInsOf(const QString& dir) {
    QStringList out;
    const auto c = support::openStandIn(dir);
    for (db::Recordset rs = c->open(db::sql(QStringLiteral("select HospNum, LastName from PATIENT_DATA..tbCashPatient order by HospNum"))); !rs.eof();
         rs.moveNext())
        out << rs.text(QStringLiteral("HospNum")) + QLatin1Char(' ') + rs.text(QStringLiteral("LastName"));
    return out;
}

QString lastWalkInNumber(const QString& dir) {
    return support::openStandIn(dir)->open(db::sql(QStringLiteral("select lastopd from PATIENT_DATA..tbLastWalkInNum"))).text(QStringLiteral("lastopd"));
}

// What a backup leaves beside the store or its target, by name.
QStringList leftovers(const QString& dir) {
    QStringList out;
    for (const QString& name : QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1String(".nestovia-")) || name.contains(QLatin1String(".partial-"))) out << name;
    return out;
}

}  // namespace

// Too little room on the store's disk, told before the copy or met while it grows (the saves of
// the other workstations took it meanwhile): the backup is refused by name of the disk, leaves
// nothing behind, and the clerk's save goes through.
TEST(Backup, ADiskWithoutRoomForACopyRefusesTheBackupAndNeverASave) {
    struct Case {
        const char* name;
        std::function<qint64(qint64 size, int reading)> room;  // the room told at each reading
        const char* says;
    };
    const Case cases[] = {
        {"less than one copy", [](qint64 size, int) { return size / 2; }, "No backup was made: the disk of the data folder"},
        {"one copy but nothing for the saves", [](qint64 size, int) { return size + 1024; }, "room for the saves meanwhile"},
        {"room taken while the copy grows", [](qint64 size, int reading) { return reading == 0 ? size + (qint64(1) << 30) : size / 2; },
         "the disk ran short of room"},
    };
    for (const Case& c : cases) {
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        auto clerk = openStore(f.path(), false, 300);
        saveSlip(*clerk);
        const qint64 size = storeSize(f.path());
        ASSERT_GT(size, 0);
        const QStringList before = contents(f.path());
        int readings = 0;
        QStringList readPaths;
        FakeRoom room([&](const QString& path) {
            readPaths << path;
            return c.room(size, readings++);
        });

        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
        try {
            db::store::backup(f.path(), target, 300);
            ADD_FAILURE() << c.name << ": the backup was made";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().startsWith("No backup was made: ")) << c.name << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << c.name << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(readPaths.contains(f.path())) << c.name << ": the store's own disk was read";
        EXPECT_EQ(contents(f.path()), before) << c.name << ": nothing is left beside the store";
        EXPECT_EQ(contents(f.tmp.path()), QStringList{QStringLiteral("Nestovia")} + [&] {
            QStringList in;
            for (const QString& p : before) in << QStringLiteral("Nestovia/") + p;
            return in;
        }()) << c.name << ": no backup folder, whole or partial";
        ASSERT_NO_THROW(saveSlipOnce(*clerk)) << c.name;
        EXPECT_EQ(census(*clerk).slips, 2) << c.name;
    }
}

// With room for the copy and the saves, the backup is made, and its copy holds what was saved.
TEST(Backup, ADiskWithRoomForACopyAndTheSavesGetsTheBackup) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    auto clerk = openStore(f.path(), false, 300);
    saveSlip(*clerk);
    const qint64 size = storeSize(f.path());
    FakeRoom room([&](const QString&) { return size + (qint64(65) << 20); });
    const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
    ASSERT_NO_THROW(db::store::backup(f.path(), target, 300));
    auto copy = openStore(target);
    EXPECT_EQ(census(*copy).slips, 1);
}

// A backup that was stopped left its snapshot and mark beside the store and its unfinished folder
// beside its target: the next backup removes them, though their number is a live process's again.
// A live backup's are never touched (it holds them, as a lock of its process, whatever its number),
// nor a folder of the same name that holds anything but a store's files.
TEST(Backup, TheNextBackupClearsWhatAStoppedOneLeftButNeverALiveOnes) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        saveSlip(*c);
    }
    QProcess reused;
    reused.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(reused.waitForStarted());
    const QString inUse = QString::number(reused.processId());
    const QString dead = QString::number(deadPid());
    const QString backups = QDir(f.tmp.path()).filePath(QStringLiteral("backups"));

    // Left by the stopped backup, whose number a live process has now.
    makeFolder(f.file(".nestovia-backup-" + inUse), {"RADIOLOGY.db", "REPORTS.db"});
    makeFolder(f.path(), {".nestovia-snapshot-" + inUse});
    makeFolder(QDir(backups).filePath("2024-03-14.partial-" + inUse), {"RADIOLOGY.db", "nestovia.db"});
    makeFolder(QDir(backups).filePath("2024-03-13.partial-" + inUse), {});
    // A live backup's, held by it, and folders that only look like a backup's.
    makeFolder(f.file(".nestovia-backup-" + dead), {"RADIOLOGY.db"});
    makeFolder(QDir(backups).filePath("2024-03-15.partial-" + dead), {"RADIOLOGY.db"});
    std::vector<int> held;
    for (const QString& path : {f.file(".nestovia-backup-" + dead), QDir(backups).filePath("2024-03-15.partial-" + dead)}) {
        held.push_back(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
    makeFolder(QDir(backups).filePath("notes.partial-" + dead), {"RADIOLOGY.db", "letter.txt"});
    makeFolder(QDir(backups).filePath("2024-03-12"), {"RADIOLOGY.db"});

    ASSERT_NO_THROW(db::store::backup(f.path(), QDir(backups).filePath("2024-03-16")));
    EXPECT_FALSE(QFileInfo::exists(f.file(".nestovia-backup-" + inUse)));
    EXPECT_FALSE(QFileInfo::exists(f.file(".nestovia-snapshot-" + inUse)));
    EXPECT_TRUE(QFileInfo::exists(f.file(".nestovia-backup-" + dead)));
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"2024-03-12", "2024-03-15.partial-" + dead, "2024-03-16", "notes.partial-" + dead}));
    EXPECT_EQ(contents(QDir(backups).filePath("notes.partial-" + dead)), (QStringList{"RADIOLOGY.db", "letter.txt"}));
    for (const int fd : held) ::close(fd);
    reused.kill();
    reused.waitForFinished();
    auto copy = openStore(QDir(backups).filePath("2024-03-16"));
    EXPECT_EQ(census(*copy).slips, 1);
}

// A store the login would refuse is never vouched for by a backup: the program's own backup
// (scripts/backup) names the file, exits non-zero, and leaves no backup folder, whole or partial,
// and nothing beside the store. A backup that went on would push out the last good copy.
TEST(Backup, AStoreTheLoginWouldRefuseIsNotBackedUp) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(QFile&)> harm;
        const char* says;
    };
    const Case cases[] = {
        {"emptied", "BILLING.db", [](QFile& f) { ASSERT_TRUE(f.resize(0)); }, "is empty: it is damaged"},
        {"garbled", "RADIOLOGY.db",
         [](QFile& f) {
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(8192, '\x5a'));
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        {
            auto clerk = openStore(f.path());
            saveSlip(*clerk);
        }
        {
            QFile file(f.file(QString::fromLatin1(c.file)));
            c.harm(file);
        }
        const QString refused = openFailure(f.path(), true);
        ASSERT_TRUE(refused.contains(QLatin1String(c.says))) << c.name << ": the login refuses it: " << refused.toStdString();
        const QStringList before = contents(f.path());

        expectRefusedByTheProgram(f, QString::fromLatin1(c.file), QString::fromLatin1(c.says), before);
    }
}

// A damaged page of any table is found by the backup, whether the login reads that table (the
// users) or not (the printed slips, which a store opens and works without until a report reads
// them): every page of each copy is read before the backup is named.
TEST(Backup, AStoreWithADamagedPageOfAnyTableIsNotBackedUp) {
    struct Case {
        const char* name;
        const char* database;
        const char* table;
        bool loginReadsIt;
    };
    const Case cases[] = {
        {"a table the login reads", "PASSWORD", "tbUserAccount", true},
        {"a table the login does not read", "REPORTS", "tbChargeSlip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        {
            auto clerk = openStore(f.path());
            TALVOR_User::UserStore::createFirst(*clerk, {"ADMIN", "E001", "ADMIN", "A"}, "Sunrise-2024");
            for (int i = 0; i < 40; ++i) saveSlip(*clerk);
        }
        const QString file = f.file(QString::fromLatin1(c.database) + QStringLiteral(".db"));
        garbleFirstPageOf(file, QString::fromLatin1(c.table));
        {
            // What the store's users meet: the login's read of its users fails on the page; a store
            // whose damaged table the login does not read opens and logs in.
            auto clerk = openStore(f.path(), true);
            try {
                EXPECT_TRUE(TALVOR_User::UserStore::verify(*clerk, "ADMIN", "Sunrise-2024"));
                EXPECT_FALSE(c.loginReadsIt) << "the login read the users";
            } catch (const db::Error& e) {
                EXPECT_TRUE(c.loginReadsIt) << e.message().toStdString();
                EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
            }
        }
        expectRefusedByTheProgram(f, QString::fromLatin1(c.database) + QStringLiteral(".db"), QStringLiteral("is damaged ("),
                                  contents(f.path()), QString::fromLatin1(c.table));
    }
}

// In every hospital file, a damaged page of a table is found: the backup is refused by the file's
// name, and no backup folder is left.
TEST(Backup, ADamagedPageInAnyFileOfTheStoreIsFound) {
    const QStringList databases{"RADIOLOGY", "PATIENT_DATA", "BILLING", "BUILD_FILE", "STATION",
                                "PASSWORD", "REPORTS", "LABORATORY", "CLINICAL_AREA"};
    for (const QString& database : databases) {
        SCOPED_TRACE(database.toStdString());
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        const QString file = f.file(database + QStringLiteral(".db"));
        // The table made last in the file (its first page is not shared with the schema's).
        const QString table = rawScalar(file, QStringLiteral("select name from sqlite_master where type = 'table' and rootpage > 1 "
                                                             "order by rootpage desc limit 1"));
        ASSERT_FALSE(table.isEmpty());
        garbleFirstPageOf(file, table);
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
        try {
            db::store::backup(f.path(), target, 300);
            ADD_FAILURE() << table.toStdString() << ": backed up";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No backup was made: the database file %1 is damaged (")
                                                   .arg(QDir::toNativeSeparators(file))))
                << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// With two files damaged, the backup names the first of them in the store's order, though the
// files are checked at once and the other's check ends first (the first is the larger): on the
// store's own disk, and on another file system (where each file is checked while the next is
// copied there). No backup folder is left.
TEST(Backup, OfTwoDamagedFilesTheFirstInTheStoresOrderIsNamed) {
    QStringList places{QString()};
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() && QStorageInfo(shm).device() != QStorageInfo(QDir::tempPath()).device())
        places << shm;
    for (const QString& place : places) {
        SCOPED_TRACE(place.isEmpty() ? "the store's own disk" : place.toStdString());
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        const QString first = f.file(QStringLiteral("RADIOLOGY.db")), later = f.file(QStringLiteral("REPORTS.db"));
        rawScalar(first, QStringLiteral("create table filler (body blob)"));
        rawScalar(first, QStringLiteral("insert into filler with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
                                        "select randomblob(4000) from n"));
        ASSERT_GT(QFileInfo(first).size(), 20 * QFileInfo(later).size());
        garbleFirstPageOf(first, QStringLiteral("filler"));
        garbleFirstPageOf(later, QStringLiteral("tbChargeSlip"));
        QTemporaryDir elsewhere(place.isEmpty() ? QDir::tempPath() + QStringLiteral("/backup-XXXXXX") : place + QStringLiteral("/backup-XXXXXX"));
        ASSERT_TRUE(elsewhere.isValid());
        const QString target = place.isEmpty() ? QDir(f.tmp.path()).filePath(QStringLiteral("copy")) : elsewhere.filePath(QStringLiteral("copy"));
        const QStringList before = contents(f.path());
        try {
            db::store::backup(f.path(), target, 300);
            ADD_FAILURE() << "backed up";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No backup was made: the database file %1 is damaged (").arg(QDir::toNativeSeparators(first))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("filler"))) << e.message().toStdString();
        }
        EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  place.isEmpty() ? QStringList{QStringLiteral("Nestovia")} : QStringList())
            << "no backup folder, whole or partial";
        EXPECT_EQ(contents(f.path()), before) << "nothing is left beside the store";
    }
}

// A save that ends while the backup copies the files, after the file it wrote was copied, is in
// the copy (its file's copy is caught up under the snapshot's lock), though it left the file's size
// as it was; every file of the copy is, byte for byte, the store's file as the backup ended.
TEST(Backup, WhatASaveWritesWhileTheFilesAreCopiedIsInTheCopy) {
    struct Case {
        const char* name;
        const char* saveAfterCopyOf;  // the save ends after the first copy of this file; "" after the last
        const char* database;         // the file it writes
    };
    const Case cases[] = {
        {"just after its own file is copied", "REPORTS.db", "REPORTS"},
        {"after every file is copied", "", "REPORTS"},
        {"in the largest file, after every file is copied", "", "RADIOLOGY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        const QString written = f.file(QString::fromLatin1(c.database) + QStringLiteral(".db"));
        rawScalar(f.file(QStringLiteral("RADIOLOGY.db")),
                  QStringLiteral("create table filler as with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                 "select randomblob(3000) as body from n"));
        rawScalar(written, QStringLiteral("create table saved_meanwhile (v text)"));
        const int files = int(db::hospitalDatabases().size()) + 1;
        QStringList copied;
        bool saved = false;
        WatchBackup watch([&](db::store::BackupStep step, const QString& file) {
            if (step != db::store::BackupStep::FirstCopy) return;
            copied << file;
            const bool now = QString::fromLatin1(c.saveAfterCopyOf).isEmpty() ? copied.size() == files : file == QLatin1String(c.saveAfterCopyOf);
            if (!now) return;
            const qint64 size = QFileInfo(written).size();
            rawScalar(written, QStringLiteral("insert into saved_meanwhile values ('WATCH')"));
            saved = QFileInfo(written).size() == size;
        });
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
        ASSERT_NO_THROW(db::store::backup(f.path(), target, 5000));
        EXPECT_TRUE(saved) << "the save was made, and left the file's size";
        EXPECT_EQ(copied.size(), files) << copied.join(' ').toStdString();
        EXPECT_EQ(rawScalar(QDir(target).filePath(QFileInfo(written).fileName()), QStringLiteral("select group_concat(v) from saved_meanwhile")),
                  QStringLiteral("WATCH"));
        for (const QFileInfo& file : QDir(f.path()).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            EXPECT_TRUE(bytesOf(file.filePath()) == bytesOf(QDir(target).filePath(file.fileName()))) << file.fileName().toStdString();
    }
}

// Two rows of a table's first page (a leaf) given in each other's place: the page is a page of
// that table as the file's account of its pages reads it, and only the table's own check finds its
// rows out of order.
void swapFirstTwoRowsOf(const QString& file, const QString& table) {
    const qlonglong page = rawScalar(file, QStringLiteral("select rootpage from sqlite_master where name = '%1'").arg(table)).toLongLong();
    const qlonglong pageSize = rawScalar(file, QStringLiteral("pragma page_size")).toLongLong();
    ASSERT_GT(page, 1) << table.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    const QByteArray header = f.read(12);
    ASSERT_EQ(header.at(0), '\x0d') << "a leaf of a table";
    ASSERT_GE((uchar(header.at(3)) << 8) | uchar(header.at(4)), 2) << "two rows at least";
    ASSERT_TRUE(f.seek((page - 1) * pageSize + 8));
    const QByteArray pointers = f.read(4);
    ASSERT_TRUE(f.seek((page - 1) * pageSize + 8));
    ASSERT_EQ(f.write(pointers.mid(2, 2) + pointers.mid(0, 2)), 4);
}

// A page of a file damaged after the file's first copy was made (and after that copy's check of
// the table was made) is found: by a save's write, or by the disk alone (the file's change counter
// not raised); a page garbled, or two rows out of order, which the table's own check alone finds.
// The backup is refused by the file's name, and no backup folder is left.
TEST(Backup, APageDamagedWhileTheFilesAreCopiedIsFound) {
    for (const bool bySave : {true, false})
    for (const bool garbled : {true, false}) {
        SCOPED_TRACE(bySave ? "with a save" : "by the disk alone");
        SCOPED_TRACE(garbled ? "the page garbled" : "two rows out of order");
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        const QString file = f.file(QStringLiteral("REPORTS.db"));
        rawScalar(file, QStringLiteral("insert into tbChargeSlip (UserID, RefNum, Description) values ('ONE', '1', 'A'), ('TWO', '2', 'B')"));
        WatchBackup watch([&](db::store::BackupStep step, const QString& copied) {
            if (step != db::store::BackupStep::FirstCopy || copied != QLatin1String("REPORTS.db")) return;
            // Later than the file's stamp by more than its clock's step (a write the same moment is
            // told by the change counter alone), and time for the first copy's check to be made.
            QThread::msleep(300);
            if (bySave) rawScalar(file, QStringLiteral("pragma user_version = 7"));
            if (garbled) garbleFirstPageOf(file, QStringLiteral("tbChargeSlip"));
            else swapFirstTwoRowsOf(file, QStringLiteral("tbChargeSlip"));
        });
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
        try {
            db::store::backup(f.path(), target, 5000);
            ADD_FAILURE() << "backed up";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No backup was made: the database file %1 is damaged (").arg(QDir::toNativeSeparators(file))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("tbChargeSlip"))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(leftovers(f.tmp.path()), QStringList());
        EXPECT_EQ(leftovers(f.path()), QStringList());
    }
}

// A copy brought up to its file is that file byte for byte, whatever differs: a large file (its
// parts compared at once) changed at its first and last bytes and on either side of where its parts
// meet, a copy longer than its file, and one shorter.
TEST(Backup, ACopyCaughtUpIsItsFileByteForByte) {
    const qint64 size = (qint64(200) << 20) + 12345;  // three parts of 64 MiB and more
    const qint64 mib = qint64(1) << 20;
    struct Case {
        const char* name;
        qint64 copySize;
        std::vector<qint64> changed;  // bytes of the copy that differ from the file's
    };
    const Case cases[] = {
        {"bytes changed", size, {0, 66 * mib - 1, 66 * mib, 132 * mib + 5, size - 1}},
        {"a copy longer than its file", size + 5 * mib, {}},
        {"a copy shorter than its file", size - 3 * mib - 7, {10}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray file(size, Qt::Uninitialized);
    QRandomGenerator r(7);
    r.fillRange(reinterpret_cast<quint32*>(file.data()), size / 4);
    const QString from = dir.filePath(QStringLiteral("file.db")), to = dir.filePath(QStringLiteral("copy.db"));
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), size);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray copy = file.left(c.copySize);
        if (copy.size() < c.copySize) copy.append(QByteArray(c.copySize - copy.size(), '\x11'));
        for (const qint64 at : c.changed) copy[at] = char(~copy[at]);
        {
            QFile f(to);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(copy), c.copySize);
        }
        EXPECT_EQ(db::store::catchUp(from, to, false), QString());
        EXPECT_TRUE(bytesOf(to) == file) << "the copy is " << QFileInfo(to).size() << " bytes, the file " << size;
    }
}

// On a real disk of its own (a small file system mounted for the test where the system allows it):
// a store that fills more than half of it is not backed up, the disk keeps its room, and saves go
// on.
TEST(Backup, OnASmallDiskOfItsOwnTheBackupIsRefusedAndTheSavesGoOn) {
    Folder f;
    auto child = startChild("BacksUpOnASmallDisk", {{"NESTOVIA_SAFETY_DIR", f.tmp.path()}});
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString out = QString::fromUtf8(child->readAllStandardOutput());
    if (!notHere(out).isEmpty())
        GTEST_SKIP() << notTried("a backup of a store on a real disk too small for a copy is not tried: whether it is refused "
                                 "before it writes anything and the saves go on",
                                 notHere(out));
    EXPECT_EQ(child->exitCode(), 0) << out.toStdString() << child->readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("refused: No backup was made: the disk of the data folder")) << out.toStdString();
    EXPECT_TRUE(out.contains("saved after")) << out.toStdString();
}

TEST(Child, BacksUpOnASmallDisk) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    QString why;
    const QString disk = smallDisk("24m", &why);
    if (disk.isEmpty()) {
        std::printf("not here: %s\n", qPrintable(why));
        return;
    }
    const QString data = QDir(disk).filePath(QStringLiteral("Nestovia"));
    hospital::install(hospital::Data::SchemaOnly);
    auto clerk = openStore(data, false, 300);
    {
        db::Transaction t(*clerk);
        clerk->execute(db::sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 7000) "
                                              "insert into REPORTS..tbChargeSlip (UserID, RefNum, Description) "
                                              "select 'FILLER', i, hex(randomblob(1000)) from n")));
        t.commit();
    }
    const qint64 size = storeSize(data);
    const qint64 roomBefore = QStorageInfo(disk).bytesAvailable();
    std::printf("store %lld, room %lld\n", size, roomBefore);
    EXPECT_LT(roomBefore, size) << "the disk has less room than a copy of the store";
    try {
        db::store::backup(data, QDir(disk).filePath(QStringLiteral("copy")), 300);
        std::printf("made\n");
    } catch (const db::Error& e) {
        std::printf("refused: %s\n", e.message().toUtf8().constData());
    }
    EXPECT_EQ(QStorageInfo(disk).bytesAvailable(), roomBefore);
    EXPECT_FALSE(QFileInfo::exists(QDir(disk).filePath(QStringLiteral("copy"))));
    saveSlip(*clerk);
    std::printf("saved after\n");
    EXPECT_EQ(census(*clerk).slips, 1);
    clerk.reset();
    ::umount(QFile::encodeName(disk).constData());
}

// A live backup (in a process of its own, waiting for a save that holds the store) keeps its
// snapshot and its unfinished folder while another backup and a start run beside it. Killed, it
// leaves them, and a mark as when it is killed under its read locks; the system gives its number
// to another process (here this one, and a running one): a save that meets the store held is
// still told it is busy within its own time-out, and the next backup, or the next start, clears
// all of it.
TEST(Backup, WhatAKilledBackupLeftIsClearedThoughItsNumberIsInUseAgain) {
    for (const bool byStart : {false, true}) {
        SCOPED_TRACE(byStart ? "cleared by the next start" : "cleared by the next backup");
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        auto clerk = openStore(f.path(), false, 300);
        saveSlip(*clerk);
        const QString backups = QDir(f.tmp.path()).filePath(QStringLiteral("backups"));
        QProcess reused;
        reused.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(reused.waitForStarted());
        const QString self = QString::number(QCoreApplication::applicationPid()), other = QString::number(reused.processId());

        auto hold = std::make_unique<HeldByASave>(f.file(QStringLiteral("REPORTS.db")));
        auto live = startBackup(f.path(), QDir(backups).filePath(QStringLiteral("first")));
        ASSERT_TRUE(live->waitForStarted());
        const QString pid = QString::number(live->processId());
        const QString snapshot = f.file(".nestovia-backup-" + pid), partial = QDir(backups).filePath("first.partial-" + pid);
        ASSERT_TRUE(appear({snapshot, partial})) << live->readAllStandardOutput().toStdString();
        EXPECT_THROW(db::store::backup(f.path(), QDir(backups).filePath(QStringLiteral("beside")), 300), db::Error);
        EXPECT_NO_THROW(db::store::inspect(f.path()));
        EXPECT_TRUE(QFileInfo(snapshot).isDir()) << "a live backup's snapshot is kept";
        EXPECT_TRUE(QFileInfo(partial).isDir()) << "a live backup's folder is kept";

        live->kill();
        live->waitForFinished();
        ASSERT_TRUE(QDir().rename(snapshot, f.file(".nestovia-backup-" + self)));
        ASSERT_TRUE(QDir().rename(partial, QDir(backups).filePath("first.partial-" + other)));
        ASSERT_TRUE(QFile(f.file(".nestovia-snapshot-" + self)).open(QIODevice::WriteOnly));
        EXPECT_FALSE(db::store::snapshotUnderWay(f.path()));
        {
            // Refused after its 300 ms, long before the save that holds the store ends.
            std::thread ends([&] {
                QThread::msleep(6000);
                hold->end();
            });
            QElapsedTimer waited;
            waited.start();
            EXPECT_THROW(saveSlipOnce(*clerk), db::Error);
            EXPECT_LT(waited.elapsed(), 3000);
            ends.join();
        }
        EXPECT_EQ(leftovers(f.path()), (QStringList{".nestovia-backup-" + self, ".nestovia-snapshot-" + self}));
        if (byStart) {
            auto started = openStore(f.path());
            EXPECT_EQ(census(*started).slips, 1);
            EXPECT_EQ(leftovers(backups), QStringList{"first.partial-" + other}) << "a start clears beside the store only";
        } else {
            ASSERT_NO_THROW(db::store::backup(f.path(), QDir(backups).filePath(QStringLiteral("second")), 300));
            EXPECT_EQ(leftovers(backups), QStringList());
            EXPECT_EQ(census(*openStore(QDir(backups).filePath(QStringLiteral("second")))).slips, 1);
        }
        EXPECT_EQ(leftovers(f.path()), QStringList());
        reused.kill();
        reused.waitForFinished();
    }
}

// A start and a backup at one moment both find the snapshot a killed backup left: one of them
// removes it whole, and no empty folder is left.
TEST(Backup, AStartAndABackupClearingOneSnapshotAtOnceLeaveNoFolder) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        saveSlip(*c);
    }
    const QString dead = QString::number(deadPid());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QStringList many;
        for (int i = 0; i < 3000; ++i) many << QStringLiteral("page-%1").arg(i);
        makeFolder(f.file(".nestovia-backup-" + dead), many);
        std::latch go(2);
        std::thread start([&] {
            go.arrive_and_wait();
            EXPECT_NO_THROW(db::store::inspect(f.path()));
        });
        go.arrive_and_wait();
        EXPECT_NO_THROW(db::store::backup(f.path(), QDir(f.tmp.path()).filePath(QStringLiteral("copy-%1").arg(round)), 5000));
        start.join();
        EXPECT_EQ(leftovers(f.path()), QStringList());
    }
}

// Two backups to one folder at once (two daily jobs): one makes it, the other says the folder
// exists now, and neither leaves an unfinished folder.
TEST(Backup, OfTwoBackupsToOneFolderAtOnceTheSecondSaysTheFolderExistsNow) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        saveSlip(*c);
    }
    const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("daily"));
    auto hold = std::make_unique<HeldByASave>(f.file(QStringLiteral("REPORTS.db")));
    auto one = startBackup(f.path(), target), two = startBackup(f.path(), target);
    ASSERT_TRUE(one->waitForStarted() && two->waitForStarted());
    ASSERT_TRUE(appear({target + ".partial-" + QString::number(one->processId()), target + ".partial-" + QString::number(two->processId())}));
    hold->end();
    QStringList said{saidBy(*one), saidBy(*two)};
    said.sort();
    EXPECT_EQ(said.value(0), QStringLiteral("made")) << said.join('\n').toStdString();
    EXPECT_EQ(said.value(1), QStringLiteral("refused: No backup was made: %1 exists now (it was made while this backup ran); name a new folder.")
                                 .arg(QDir::toNativeSeparators(target)));
    EXPECT_EQ(leftovers(f.tmp.path()), QStringList());
    EXPECT_EQ(census(*openStore(target)).slips, 1);
}

// A backup stopped while it holds its read locks on the store (a terminal's Ctrl+Z, a debugger):
// a save at another workstation (a 2 s busy time-out) waits for it no longer than a backup of
// that store may take (4 s for each GB, 5 s at least), is told the store is held by a backup and
// what to do, and nothing of it stands; other workstations go on reading after it. Once the
// backup goes on, the save goes through, and the backup is made of the store as it stood at its
// locks; once it is killed, at once.
TEST(Backup, ASaveThatMeetsAStoppedBackupsLocksIsToldWithinTheLongestABackupTakes) {
    for (const bool goesOn : {true, false}) {
        SCOPED_TRACE(goesOn ? "the backup goes on" : "the backup is killed");
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        auto clerk = openStore(f.path(), false, 2000);
        auto other = openStore(f.path(), false, 2000);
        ASSERT_EQ(cash::WalkInPatients(*clerk).Register(walkIn(QStringLiteral("SANTOS"))), "W1");
        const qint64 longest = qMax<qint64>(5000, storeSize(f.path()) * 4000 / 1000000000);
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("daily"));

        auto backup = startChild(QStringLiteral("BacksUpAndStopsUnderItsLocks"), {{"NESTOVIA_SAFETY_DIR", f.path()}, {"NESTOVIA_BACKUP_TARGET", target}});
        ASSERT_TRUE(backup->waitForStarted());
        ASSERT_TRUE(stops(backup->processId())) << backup->readAllStandardOutput().toStdString() << backup->readAllStandardError().toStdString();
        ASSERT_TRUE(db::store::snapshotUnderWay(f.path())) << "stopped under its read locks, its mark held";

        // A save still waiting well past the longest is let go (the backup killed): it fails the test
        // without waiting on for minutes.
        std::atomic<bool> told{false};
        std::thread watch([&, pid = pid_t(backup->processId())] {
            QElapsedTimer t;
            t.start();
            while (!told && t.elapsed() < longest + 30000) QThread::msleep(20);
            if (!told) ::kill(pid, SIGKILL);
        });
        QElapsedTimer waited;
        waited.start();
        try {
            cash::WalkInPatients(*clerk).Register(walkIn(QStringLiteral("REYES")));
            told = true;
            ADD_FAILURE() << "saved while the backup held the store, after " << waited.elapsed() << " ms";
        } catch (const db::Error& e) {
            told = true;
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("The database is held by a backup"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("nothing was saved. Save again once the backup goes on or ends.")))
                << e.message().toStdString();
        }
        watch.join();
        EXPECT_GE(waited.elapsed(), longest);
        EXPECT_LT(waited.elapsed(), longest + 4000) << "told once the longest a backup of this store takes is over";
        EXPECT_EQ(clerk->transactionDepth(), 0);
        EXPECT_EQ(count(*other, QStringLiteral("PATIENT_DATA..tbCashPatient")), 1) << "another workstation reads, the backup still stopped";
        EXPECT_EQ(walkInsOf(f.path()), QStringList{"W1 SANTOS"}) << "nothing of the refused save stands";
        EXPECT_EQ(lastWalkInNumber(f.path()), "W1") << "no number spent";

        if (goesOn) {
            ::kill(pid_t(backup->processId()), SIGCONT);
            EXPECT_EQ(saidBy(*backup), QStringLiteral("made"));
        } else {
            ::kill(pid_t(backup->processId()), SIGKILL);
            backup->waitForFinished();
        }
        waited.restart();
        EXPECT_EQ(cash::WalkInPatients(*clerk).Register(walkIn(QStringLiteral("REYES"))), "W2");
        EXPECT_LT(waited.elapsed(), 2000) << "no wait once the backup went on or ended";
        EXPECT_EQ(walkInsOf(f.path()), (QStringList{"W1 SANTOS", "W2 REYES"}));
        if (goesOn) {
            EXPECT_EQ(walkInsOf(target), QStringList{"W1 SANTOS"}) << "the store as it stood when the backup took its locks";
            EXPECT_EQ(leftovers(f.path()), QStringList());
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
}

// The longest a backup may hold a store's read locks, by the size of the store's files (here
// files of that size that hold nothing: sparse ones): 4 s for each GB, 5 s at least.
TEST(Backup, TheLongestABackupHoldsAStoreGrowsWithItsSize) {
    const struct {
        qint64 radiology, reports;
        int ms;
    } cases[] = {
        {0, 0, 5000},
        {1000000000, 0, 5000},
        {1000000000, 250000000, 5000},
        {2000000000, 0, 8000},
        {2000000000, 500000000, 10000},
        {0, 30000000000, 120000},
    };
    hospital::install(hospital::Data::SchemaOnly);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        QTemporaryDir dir;
        for (const auto& [name, size] : {std::pair{QStringLiteral("RADIOLOGY.db"), c.radiology}, std::pair{QStringLiteral("REPORTS.db"), c.reports}}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(size));
        }
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        ASSERT_TRUE(other.resize(qint64(8000000000)));
        EXPECT_EQ(db::store::longestSnapshotMs(dir.path()), c.ms);
    }
}

// A folder of the name this backup gives its unfinished copy (`<target>.partial-<number>`), with
// its own number, as every backup has in a container where it is the first process: one that
// holds nothing but a store's files is what an earlier backup of that number left, and goes; one
// that holds anything else is left as it is, and the backup is refused naming it.
TEST(Backup, AFolderOfTheBackupsOwnUnfinishedNameWithOtherFilesIsLeft) {
    const struct {
        const char* name;
        QStringList files;
        QString folder;  // a folder inside
        bool made;
    } cases[] = {
        {"a store's files", {"RADIOLOGY.db", "nestovia.db"}, {}, true},
        {"nothing", {}, {}, true},
        {"a letter beside a store's file", {"RADIOLOGY.db", "letter.txt"}, {}, false},
        {"a letter alone", {"letter.txt"}, {}, false},
        {"a folder of a store's file's name", {}, "REPORTS.db", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        ASSERT_EQ(cash::WalkInPatients(*openStore(f.path())).Register(walkIn(QStringLiteral("SANTOS"))), "W1");
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("daily"));
        const QString partial = target + QStringLiteral(".partial-") + QString::number(QCoreApplication::applicationPid());
        makeFolder(partial, c.files);
        if (!c.folder.isEmpty()) makeFolder(QDir(partial).filePath(c.folder), {QStringLiteral("page")});
        const QStringList before = contents(partial);
        const QStringList store = contents(f.path());
        try {
            db::store::backup(f.path(), target, 300);
            EXPECT_TRUE(c.made) << "backed up";
        } catch (const db::Error& e) {
            EXPECT_FALSE(c.made) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("No backup was made: the folder %1 has the name this backup gives its unfinished copy and holds "
                                                  "files that are not the store's; it was left as it is. Move or rename it, then make the "
                                                  "backup again.")
                                       .arg(QDir::toNativeSeparators(partial)));
        }
        if (c.made) {
            EXPECT_FALSE(QFileInfo::exists(partial));
            EXPECT_EQ(walkInsOf(target), QStringList{"W1 SANTOS"});
        } else {
            EXPECT_EQ(contents(partial), before) << "left as it was";
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_EQ(contents(f.path()), store) << "nothing is left beside the store";
        }
    }
}

// A process that was not told the hospital's databases would copy the main file alone, which holds
// none of the records: the backup is refused, and no folder made.
TEST(Backup, WithoutTheStoresDatabasesKnownNoBackupIsMade) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    openStore(f.path());
    db::setEmbeddedStore({});
    const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
    try {
        db::store::backup(f.path(), target, 300);
        ADD_FAILURE() << "backup made";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("No backup was made: the store's database files are not known"))) << e.message().toStdString();
    }
    hospital::install(hospital::Data::SchemaOnly);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(leftovers(f.tmp.path()), QStringList());
}

namespace {

// The backup a child was told to make; it says "made" or "refused: <why>".
void backUpAsTold() {
    try {
        db::store::backup(childArgument("NESTOVIA_SAFETY_DIR"), childArgument("NESTOVIA_BACKUP_TARGET"), 60000);
        std::printf("made\n");
    } catch (const db::Error& e) {
        std::printf("refused: %s\n", e.message().toUtf8().constData());
    }
}

}  // namespace

TEST(Child, BacksUp) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    backUpAsTold();
}

TEST(Child, BacksUpAndStopsUnderItsLocks) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    stopping::install(int(db::hospitalDatabases().size()) + 1);  // the main file and the hospital's
    backUpAsTold();
}
