// A busy store: a COMMIT refused while another workstation reads leaves nothing behind, and saves
// from many processes at once wait for one another instead of being refused.
#include "SafetyFixture.h"

#include "films/FilmRecords.h"

#include <QElapsedTimer>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace safety;

namespace {

// Another workstation reading one file in a long transaction: it holds the file's read lock
// until it ends, so no save can write that file meanwhile.
class LongReader {
public:
    explicit LongReader(const QString& file) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, "begin; select count(*) from sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LongReader() { end(); }
    void end() {
        if (!h_) return;
        sqlite3_exec(h_, "commit", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h_);
        h_ = nullptr;
    }

private:
    sqlite3* h_ = nullptr;
};

QString firstRequest(db::Connection& c) {
    return c.open(db::sql(QStringLiteral("select min(RequestNum) as N from RADIOLOGY..tbKRAVRequest"))).text(QStringLiteral("N"));
}

films::FilmCounts countsOf(int n) { return {short(n), 0, 0, 0, 0, 0, short(n % 7)}; }

int film1Of(db::Connection& c, const QString& request) {
    return int(c.open(db::sql(QStringLiteral("select Film1 from RADIOLOGY..tbKRAVRequest where RequestNum = ?"), {request})).integer(QStringLiteral("Film1")));
}

}  // namespace

// Two roads of a save, each met by a reader that holds the file past the busy time-out: the
// refused save leaves no row and no lock, and the same connection saves again at once.
TEST(Busy, ACommitRefusedAsBusyIsRolledBackAndTheConnectionSavesAgainAtOnce) {
    struct Road {
        const char* name;
        const char* file;
        std::function<void(db::Connection&, int)> save;
        std::function<int(db::Connection&)> saved;
    };
    const Road roads[] = {
        {"a transaction of several statements", "REPORTS.db",
         [](db::Connection& c, int n) {
             db::Transaction t(c);
             c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('BUSY', ?)"), {n}));
             c.execute(db::sql(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, IdNum) values (?, 'BUSY')"), {n}));
             t.commit();
         },
         [](db::Connection& c) { return int(count(c, QStringLiteral("REPORTS..tbChargeSlip where UserID = 'BUSY'")) * 10 +
                                            count(c, QStringLiteral("BILLING..tbCashAssessment where IdNum = 'BUSY'"))); }},
        {"one procedure call", "RADIOLOGY.db",
         [](db::Connection& c, int n) { films::FilmRecords(c).post(films::FilmRecord::Used, firstRequest(c), countsOf(n)); },
         [](db::Connection& c) { return film1Of(c, firstRequest(c)); }},
    };
    for (const Road& road : roads) {
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        auto clerk = openStore(f.path(), false, 300);
        auto other = openStore(f.path(), false, 300);
        const int before = road.saved(*clerk);

        auto reader = std::make_unique<LongReader>(f.file(QString::fromLatin1(road.file)));
        try {
            road.save(*clerk, 3);
            ADD_FAILURE() << road.name << ": saved while a reader held the file";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << road.name << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Nothing was written")) << e.message().toStdString();
        }
        EXPECT_EQ(clerk->transactionDepth(), 0) << road.name;
        reader->end();

        // Nothing of the refused save stands, and it holds no lock: another workstation saves at once.
        EXPECT_EQ(road.saved(*other), before) << road.name;
        ASSERT_NO_THROW(road.save(*other, 1)) << road.name;
        // The clerk's next save goes through on the same connection.
        ASSERT_NO_THROW(road.save(*clerk, 2)) << road.name;
        EXPECT_NE(road.saved(*other), before) << road.name;
        EXPECT_EQ(road.saved(*other), road.saved(*clerk)) << road.name;
    }
}

// Eight workstations posting films used on one request as fast as they can: each post is one
// procedure that reads the request and then writes it. None is refused.
TEST(Busy, EightProcessesPostingFilmsUsedAtOnceAreNeverRefused) {
    Folder f;
    hospital::install(hospital::Data::Demo);
    QString request;
    {
        auto c = openStore(f.path());
        request = firstRequest(*c);
    }
    constexpr int kProcesses = 8, kPostsEach = 20;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kProcesses; ++i)
        children.push_back(startChild("PostsFilmsUsed", {{"NESTOVIA_SAFETY_DIR", f.path()},
                                                         {"NESTOVIA_SAFETY_REQUEST", request},
                                                         {"NESTOVIA_SAFETY_POSTS", QString::number(kPostsEach)}}));
    int posted = 0;
    QStringList refusals;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(110000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            if (line == "posted") ++posted;
            else if (line.startsWith("refused")) refusals << QString::fromUtf8(line);
        }
    }
    EXPECT_TRUE(refusals.isEmpty()) << refusals.size() << " refused:\n" << refusals.join("\n").toStdString();
    EXPECT_EQ(posted, kProcesses * kPostsEach);
}

TEST(Child, PostsFilmsUsed) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::Demo);
    auto c = openStore(childArgument("NESTOVIA_SAFETY_DIR"));
    const QString request = childArgument("NESTOVIA_SAFETY_REQUEST");
    const int posts = childArgument("NESTOVIA_SAFETY_POSTS").toInt();
    films::FilmRecords records(*c);
    for (int i = 0; i < posts; ++i) {
        try {
            records.post(films::FilmRecord::Used, request, countsOf(i + 1));
            std::printf("posted\n");
        } catch (const db::Error& e) {
            std::printf("refused: %s\n", e.message().toUtf8().constData());
        }
        std::fflush(stdout);
    }
}

// While a backup holds its snapshot's read locks (its mark is in the data folder, held by the
// backup's process), a save waits past its busy time-out for them, and only then; a mark left by a
// backup that died makes nobody wait, though its number is a live process's again (this one's),
// and goes when the store is next opened.
TEST(Busy, ASaveWaitsOutABackupsReadLocksButNotItsCopyNorTheMarkOfOneThatDied) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    openStore(f.path());
    const qint64 reusedPid = QCoreApplication::applicationPid();
    QFile(f.file(QStringLiteral(".nestovia-snapshot-%1").arg(reusedPid))).open(QIODevice::WriteOnly);
    QDir().mkpath(f.file(QStringLiteral(".nestovia-backup-%1").arg(reusedPid)));
    EXPECT_FALSE(db::store::snapshotUnderWay(f.path()));

    auto clerk = openStore(f.path(), false, 100);
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral(".nestovia-snapshot-%1").arg(reusedPid))));
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral(".nestovia-backup-%1").arg(reusedPid))));

    // A dead mark: the save is refused after its time-out, as without one.
    QFile(f.file(QStringLiteral(".nestovia-snapshot-%1").arg(reusedPid))).open(QIODevice::WriteOnly);
    {
        LongReader reader(f.file("REPORTS.db"));
        EXPECT_THROW(saveSlipOnce(*clerk), db::Error);
    }
    QFile::remove(f.file(QStringLiteral(".nestovia-snapshot-%1").arg(reusedPid)));
    // A live backup copying its snapshot to or from the disk, its read locks not held (its folder
    // there, no mark): the save is told the store is busy within its time-out, never held until the
    // reader is done.
    const QString copying = f.file(QStringLiteral(".nestovia-backup-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QDir().mkpath(copying));
    EXPECT_FALSE(db::store::snapshotUnderWay(f.path()));
    {
        auto held = std::make_unique<LongReader>(f.file("REPORTS.db"));
        std::thread letGo([&] {
            QThread::msleep(1500);
            held->end();
        });
        EXPECT_THROW(saveSlipOnce(*clerk), db::Error);
        letGo.join();
    }
    QDir(copying).removeRecursively();
    EXPECT_EQ(census(*clerk).slips, 0);
    // A live one (its mark held, as a backup holds it while it lives, by a lock of its own): the
    // save waits until the reader is done, well past 100 ms.
    const QString mark = f.file(QStringLiteral(".nestovia-snapshot-%1").arg(QCoreApplication::applicationPid()));
    const int held = ::open(QFile::encodeName(mark).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(db::store::snapshotUnderWay(f.path()));
    auto reader = std::make_unique<LongReader>(f.file("REPORTS.db"));
    std::thread releaser([&] {
        QThread::msleep(800);
        reader->end();
        QFile::remove(mark);
        ::close(held);
    });
    QElapsedTimer waited;
    waited.start();
    EXPECT_NO_THROW(saveSlipOnce(*clerk));
    releaser.join();
    EXPECT_GE(waited.elapsed(), 700);
    EXPECT_EQ(census(*clerk).slips, 1);
}
