// Saves from several processes at once, kills in the middle of saves, and backups taken while
// another process saves: no number drawn twice, no slip half saved, every backup opens whole.
#include "SafetyFixture.h"

#include <QMap>
#include <sys/stat.h>

using namespace safety;

namespace {

// A store with the counter at 1 and no slips.
void makeStore(const Folder& f) {
    hospital::install(hospital::Data::SchemaOnly);
    openStore(f.path());
}

Census censusOf(const QString& dir) {
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(dir);
    return census(*c);
}

// Waits until the child has saved this many slips (it prints a line for each), a minute at most;
// the lines it prints of its saves and refusals meanwhile are kept in `kept`.
bool waitForSlips(QProcess& child, int slips, QList<QByteArray>* kept = nullptr) {
    const QDeadlineTimer until(60000);
    int seen = 0;
    while (seen < slips) {
        if (until.hasExpired() || (!child.canReadLine() && !child.waitForReadyRead(int(until.remainingTime())))) {
            ADD_FAILURE() << "the saving process saved " << seen << " of " << slips << ": " << child.readAllStandardError().toStdString();
            return false;
        }
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("saved")) ++seen;
            if (kept && (line.startsWith("saved") || line.startsWith("refused"))) *kept << line;
        }
    }
    return true;
}

// What a saver that tries each save once prints of it: "saved <began> <ended>" or "refused <began>
// <ended>: <message>", the times in milliseconds since the epoch (one clock for every process on
// the machine). Gives when it began and ended, 0 and 0 for a line without its times.
std::pair<qint64, qint64> timesOf(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 3) return {0, 0};
    const QByteArray ended = words[2].endsWith(':') ? words[2].chopped(1) : words[2];
    return {words[1].toLongLong(), ended.toLongLong()};
}

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// When each database file of a store folder was last written, in nanoseconds, read without opening
// it (a file opened and closed gives up the locks this process holds on it).
QMap<QString, qint64> timesOfChange(const QString& dir) {
    QMap<QString, qint64> times;
    for (const QString& name : QDir(dir).entryList({"*.db"}, QDir::Files)) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(dir).filePath(name)).constData(), &st) == 0)
            times.insert(name, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    }
    return times;
}

}  // namespace

TEST(Probe, SeveralProcessesSavingAtOnceNeverDrawOneNumberTwice) {
    Folder f;
    makeStore(f);
    constexpr int kProcesses = 4, kSlipsEach = 12;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kProcesses; ++i)
        children.push_back(startChild("SavesSlips", {{"NESTOVIA_SAFETY_DIR", f.path()}, {"NESTOVIA_SAFETY_SLIPS", QString::number(kSlipsEach)}}));
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    }
    const Census c = censusOf(f.path());
    EXPECT_EQ(c.slips, kProcesses * kSlipsEach);
    EXPECT_EQ(c.counter, kProcesses * kSlipsEach + 1);
    EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join("\n").toStdString();
}

TEST(Probe, AProcessKilledWhileSavingLeavesNoHalfSavedSlip) {
    Folder f;
    makeStore(f);
    for (int kill = 0; kill < 5; ++kill) {
        auto a = startChild("SavesSlips", {{"NESTOVIA_SAFETY_DIR", f.path()}});
        auto b = startChild("SavesSlips", {{"NESTOVIA_SAFETY_DIR", f.path()}});
        ASSERT_TRUE(waitForSlips(*a, 2 + kill));
        QThread::msleep(ulong(3 * kill));
        a->kill();
        ASSERT_TRUE(waitForSlips(*b, 2));
        b->kill();
        a->waitForFinished();
        b->waitForFinished();
        const Census c = censusOf(f.path());
        EXPECT_TRUE(c.faults.isEmpty()) << "after kill " << kill << ": " << c.faults.join("\n").toStdString();
        EXPECT_EQ(c.slips, c.counter - 1) << kill;
    }
}

TEST(Probe, ABackupTakenWhileAnotherProcessSavesAlwaysOpensWithEverySlipWhole) {
    Folder f;
    makeStore(f);
    auto saver = startChild("SavesSlips", {{"NESTOVIA_SAFETY_DIR", f.path()}});
    ASSERT_TRUE(waitForSlips(*saver, 3));
    qlonglong first = 0, last = 0;
    for (int i = 0; i < 5; ++i) {
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("backup-%1").arg(i));
        ASSERT_NO_THROW(db::store::backup(f.path(), target)) << i;
        EXPECT_EQ(mode(target), 0700);
        EXPECT_EQ(mode(QDir(target).filePath("RADIOLOGY.db")), 0600);
        const Census c = censusOf(target);
        EXPECT_TRUE(c.faults.isEmpty()) << "backup " << i << ": " << c.faults.join("\n").toStdString();
        EXPECT_GE(c.slips, 3);
        EXPECT_GE(c.counter, last) << "backups follow the saves";
        last = c.counter;
        if (i == 0) first = last;
        ASSERT_TRUE(waitForSlips(*saver, 2));
    }
    saver->kill();
    saver->waitForFinished();
    EXPECT_GT(last, first) << "the saves went on while the copies were made";
}

// A store of some hundred megabytes, copied while four processes save, each save tried once: the
// backup holds its read locks longer than the savers' busy time-out (it is kept waiting there),
// and no save that waited for it is refused; every copy holds every slip whole. The time-out is
// long beside the moment two saves of the savers take, so that they are never refused for waiting
// for each other; were one refused between the copies, on a machine loaded with other work, it
// would be told but not counted (that is not the backup's).
TEST(Probe, ABackupNeverRefusesASaveAndEachCopyIsOneInstant) {
    Folder f;
    makeStore(f);
    {
        auto c = openStore(f.path());
        db::Transaction t(*c);
        c->execute(db::sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 24000) "
                                          "insert into REPORTS..tbChargeSlip (UserID, RefNum, Description) "
                                          "select 'FILLER', i, hex(randomblob(2000)) from n")));
        t.commit();
    }
    constexpr int kSavers = 4;
    constexpr qint64 kBusyMs = 1500;
    // Within the least a backup may hold its locks before a save is told it is held too long (5 s).
    constexpr qint64 kHeldMs = 2500;
    ASSERT_LT(kBusyMs, kHeldMs);
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < kSavers; ++i)
        savers.push_back(startChild("SavesSlipsOnceEach", {{"NESTOVIA_SAFETY_DIR", f.path()}, {"NESTOVIA_SAFETY_BUSY_MS", QString::number(kBusyMs)}}));
    QList<QByteArray> lines;
    for (auto& s : savers) ASSERT_TRUE(waitForSlips(*s, 2, &lines));
    std::vector<std::pair<qint64, qint64>> copies, holds;  // when each backup began and ended; held its locks
    QStringList writtenUnderLock;
    WatchBackup watch([&](db::store::BackupStep step, const QString&) {
        if (step != db::store::BackupStep::UnderLock) return;
        const qint64 from = now();
        const QMap<QString, qint64> before = timesOfChange(f.path());
        QThread::msleep(ulong(kHeldMs));
        // A save's COMMIT writes a file only once no read lock is left on it.
        const QMap<QString, qint64> after = timesOfChange(f.path());
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value()) writtenUnderLock << QStringLiteral("%1 (backup %2)").arg(it.key()).arg(holds.size());
        holds.emplace_back(from, now());
    });
    qlonglong last = 0;
    for (int i = 0; i < 3; ++i) {
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("large-%1").arg(i));
        const qint64 began = now();
        ASSERT_NO_THROW(db::store::backup(f.path(), target)) << i;
        copies.emplace_back(began, now());
        const Census c = censusOf(target);
        EXPECT_TRUE(c.faults.isEmpty()) << "backup " << i << ": " << c.faults.join("\n").toStdString();
        EXPECT_GT(c.counter, last) << "saves went on between the copies";
        last = c.counter;
        for (auto& s : savers) ASSERT_TRUE(waitForSlips(*s, 1, &lines));
    }
    for (auto& s : savers) {
        s->kill();
        s->waitForFinished();
        for (const QByteArray& line : s->readAllStandardOutput().split('\n'))
            if (line.startsWith("saved") || line.startsWith("refused")) lines << line;
    }
    ASSERT_EQ(holds.size(), copies.size()) << "each backup held its locks once";
    QStringList duringCopies, between;
    std::vector<int> waitedThrough(holds.size());
    for (const QByteArray& line : lines) {
        const auto [began, ended] = timesOf(line);
        ASSERT_GT(ended, 0) << "a line without its times: " << line.toStdString();
        for (size_t h = 0; h < holds.size(); ++h)
            if (line.startsWith("saved") && began <= holds[h].second - kBusyMs && ended >= holds[h].second) ++waitedThrough[h];
        if (!line.startsWith("refused")) continue;
        // A save that waited for a copy waits on until the copy has let go of the store and it has
        // seen the store change since: it can only be the copy's fault if it gave up while the copy
        // was being made.
        const bool duringACopy = std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return ended >= c.first && ended <= c.second; });
        (duringACopy ? duringCopies : between) << QString::fromUtf8(line);
    }
    QStringList made;
    for (const auto& c : copies) made << QStringLiteral("%1 to %2").arg(c.first).arg(c.second);
    EXPECT_TRUE(duringCopies.isEmpty()) << duringCopies.size() << " refused while a copy was made (the copies from " << made.join(", ").toStdString()
                                        << "):\n" << duringCopies.join("\n").toStdString();
    EXPECT_TRUE(writtenUnderLock.isEmpty()) << "written while the backup held its read locks: " << writtenUnderLock.join(", ").toStdString();
    // The savers did meet the locks: each time, a save waited for them longer than its time-out.
    for (size_t h = 0; h < holds.size(); ++h) EXPECT_GT(waitedThrough[h], 0) << "no save waited through the locks of backup " << h;
    if (!between.isEmpty()) std::printf("%d refused between the copies (the savers waiting for each other):\n%s\n", int(between.size()), qPrintable(between.join("\n")));
    // Nothing of the copies is left beside the store.
    EXPECT_EQ(QDir(f.path()).entryList({".nestovia-*"}, QDir::AllEntries | QDir::Hidden).size(), 0);
}

TEST(Probe, TheBackupCommandMakesANewFolderAndNeverWritesOverOne) {
    Folder f;
    makeStore(f);
    {
        auto c = openStore(f.path());
        saveSlip(*c);
    }
    const QString target = QDir(f.tmp.path()).filePath("copy");
    EXPECT_EQ(hospital::backupCommand({target, "--data", f.path()}), 0);
    EXPECT_EQ(censusOf(target).slips, 1);
    // Restoring is copying the folder back: the copy is a store like the original.
    EXPECT_EQ(hospital::backupCommand({target, "--data", f.path()}), 1);
    EXPECT_EQ(hospital::backupCommand({}), 2);
    QDir(f.path()).removeRecursively();
    EXPECT_EQ(hospital::backupCommand({QDir(f.tmp.path()).filePath("other"), "--data", f.path()}), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(f.tmp.path()).filePath("other")));
}

TEST(Child, SavesSlips) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(childArgument("NESTOVIA_SAFETY_DIR"));
    const int slips = childArgument("NESTOVIA_SAFETY_SLIPS").toInt();
    for (int i = 0; slips == 0 || i < slips; ++i) {
        saveSlip(*c);
        std::printf("saved\n");
        std::fflush(stdout);
        QThread::msleep(2);  // a clerk never saves back to back: the others get their turn
    }
}

// Saves slips without end, each tried once: a refusal is printed, not tried again.
TEST(Child, SavesSlipsOnceEach) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(childArgument("NESTOVIA_SAFETY_DIR"), false, childArgument("NESTOVIA_SAFETY_BUSY_MS").toInt());
    for (;;) {
        const qint64 began = now();
        try {
            saveSlipOnce(*c);
            std::printf("saved %lld %lld\n", began, now());
        } catch (const db::Error& e) {
            std::printf("refused %lld %lld: %s\n", began, now(), e.message().toUtf8().constData());
        }
        std::fflush(stdout);
        QThread::msleep(2);
    }
}
