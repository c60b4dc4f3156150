// A backup gives way to the saves: on a disk without room for one more copy of the store it is
// refused before it writes anything, and what a stopped backup left is cleared by the next one.
#include "SafetyFixture.h"

#include "components/TALVOR_UserStore.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <sched.h>
#include <sys/mount.h>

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
// beside its target: the next backup removes them. A live backup's are never touched, nor a folder
// of the same name that holds anything but a store's files.
TEST(Backup, TheNextBackupClearsWhatAStoppedOneLeftButNeverALiveOnes) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        saveSlip(*c);
    }
    QProcess live;
    live.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(live.waitForStarted());
    const QString alive = QString::number(live.processId());
    const QString dead = QString::number(deadPid());
    const QString backups = QDir(f.tmp.path()).filePath(QStringLiteral("backups"));

    // Left by the dead backup.
    makeFolder(f.file(".nestovia-backup-" + dead), {"RADIOLOGY.db", "REPORTS.db"});
    makeFolder(f.path(), {".nestovia-snapshot-" + dead});
    makeFolder(QDir(backups).filePath("2024-03-14.partial-" + dead), {"RADIOLOGY.db", "nestovia.db"});
    makeFolder(QDir(backups).filePath("2024-03-13.partial-" + dead), {});
    // A live backup's, and folders that only look like a backup's.
    makeFolder(f.file(".nestovia-backup-" + alive), {"RADIOLOGY.db"});
    makeFolder(QDir(backups).filePath("2024-03-15.partial-" + alive), {"RADIOLOGY.db"});
    makeFolder(QDir(backups).filePath("notes.partial-" + dead), {"RADIOLOGY.db", "letter.txt"});
    makeFolder(QDir(backups).filePath("2024-03-12"), {"RADIOLOGY.db"});

    ASSERT_NO_THROW(db::store::backup(f.path(), QDir(backups).filePath("2024-03-16")));
    EXPECT_FALSE(QFileInfo::exists(f.file(".nestovia-backup-" + dead)));
    EXPECT_FALSE(QFileInfo::exists(f.file(".nestovia-snapshot-" + dead)));
    EXPECT_TRUE(QFileInfo::exists(f.file(".nestovia-backup-" + alive)));
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"2024-03-12", "2024-03-15.partial-" + alive, "2024-03-16", "notes.partial-" + dead}));
    EXPECT_EQ(contents(QDir(backups).filePath("notes.partial-" + dead)), (QStringList{"RADIOLOGY.db", "letter.txt"}));
    live.kill();
    live.waitForFinished();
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
