// A backup of a large store while four processes save, as on a working day, on two stores of about
// 2 GiB: the program's own history (the benchmark register of Register.h, copied once into
// NESTOVIA_BENCH_DIR/backup-history and grown there: three million request lines with their seven
// indexes, a million cash assessment lines and their take-over records, 200,000 saved results, a
// million log-book rows), and a store of random blobs (made once in NESTOVIA_BENCH_DIR/backup-store:
// four files of one blob a page, no index; a smoke run makes a hundredth of both, and one backup to
// each place). Each saver process saves a slip again and again
// (the counter in RADIOLOGY and a line in REPORTS and BILLING, in one transaction, the program's
// own busy time-out), and each backup is checked: every number the savers drew below the copied
// counter has both its lines, none above it.
//
// Figures: the backup's time against the floor, measured in the same iteration: `cp` of the same
// files then `sync` of the copies (the kernel's copy, no lock, no consistency, no check; means, and
// medians with the median of each pair's ratio), the saves refused (must be 0), the saves made
// while the backups ran, how long the read locks were held (the mark a backup leaves meanwhile,
// watched), and the longest save during the backups against the longest during the floor's copy
// (a save's own syncs wait behind a disk busy with gigabytes, lock or not). The backup reads every
// page of its copy with SQLite's quick check before it names it: that check is timed again on its
// own on the first copy, one file after another, per GiB and against the floor.
// The first argument is the store: 0 the history, 1 the blobs. The second says where the backup
// goes: 0 the store's own disk, 1 another file system (/dev/shm, a tmpfs), where the snapshot is
// copied after the lock is given back. The third: 0 warm (the store's files in the page cache, as
// the savers leave them), 1 cold (the store's files dropped from the page cache before the floor's
// copy and before the backup, each; nothing else on the machine is dropped).
#include "BenchSupport.h"
#include "Register.h"
#include "db/Connection.h"
#include "db/EmbeddedStore.h"
#include "db/EmbeddedStoreSettings.h"
#include "hospital/Hospital.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A smoke run only shows the benchmark still runs: some 5 MiB a file instead of 512.
const qint64 kFillerBytesPerFile = (qint64(512) << 20) / (bench::smoke() ? 100 : 1);
constexpr int kFillerRowBytes = 4000;
constexpr int kSavers = 4;
// Bumped when what the store holds changes: an older one, or one of another size, is made again.
const QString kStoreVersion = QStringLiteral("1/%1").arg(kFillerBytesPerFile);
const char* const kFilled[] = {"RADIOLOGY", "PATIENT_DATA", "LABORATORY", "CLINICAL_AREA"};

QString benchDir() {
    return qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR") ? qEnvironmentVariable("NESTOVIA_BENCH_DIR") : QStringLiteral(NESTOVIA_BENCH_DEFAULT_DIR);
}

class Raw {
public:
    explicit Raw(const QString& folder) {
        if (sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(db::store::mainFileName())).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("backup bench: the store cannot be opened");
        for (const QString& name : db::hospitalDatabases())
            exec(QStringLiteral("attach database '%1' as %2").arg(QDir(folder).filePath(db::store::fileNameOf(name)), name));
    }
    ~Raw() { sqlite3_close_v2(h_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    void exec(const QString& sql) {
        if (sqlite3_exec(h_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("backup bench: " + std::string(sqlite3_errmsg(h_)));
    }
    QString scalar(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    QMap<qlonglong, int> counts(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        QMap<qlonglong, int> out;
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) out[sqlite3_column_int64(st, 0)] = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* h_ = nullptr;
};

// The store, made once: the schema, and some 512 MiB of rows in each of four files.
QString largeStore() {
    const QString dir = benchDir() + QStringLiteral("/backup-store");
    hospital::install(hospital::Data::SchemaOnly);
    QDir().mkpath(benchDir());
    if (db::store::inspect(dir) == db::store::State::Existing) {
        db::Connection::openEmbedded({dir, 5000});
        Raw raw(dir);
        if (raw.scalar(QStringLiteral("select version from RADIOLOGY.bench_backup_store")) == kStoreVersion) return dir;
        QDir(dir).removeRecursively();
    }
    QElapsedTimer t;
    t.start();
    db::Connection::openEmbedded({dir, 5000});
    Raw raw(dir);
    const qint64 rows = kFillerBytesPerFile / kFillerRowBytes;
    for (const char* name : kFilled) {
        raw.exec(QStringLiteral("pragma %1.synchronous = off").arg(QLatin1String(name)));
        raw.exec(QStringLiteral("begin; create table if not exists %1.bench_filler (id integer primary key, body blob); "
                                "with recursive n(i) as (select 1 union all select i + 1 from n where i < %2) "
                                "insert into %1.bench_filler (body) select randomblob(%3) from n; commit")
                     .arg(QLatin1String(name))
                     .arg(rows)
                     .arg(kFillerRowBytes));
    }
    raw.exec(QStringLiteral("create table RADIOLOGY.bench_backup_store (version text); insert into RADIOLOGY.bench_backup_store values ('%1')")
                 .arg(kStoreVersion));
    std::fprintf(stderr, "backup store made in %.1f s in %s\n", t.elapsed() / 1000.0, qPrintable(dir));
    return dir;
}

// Runs a program to its end; throws when it fails.
void run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("backup bench: " + program.toStdString() + " failed");
}

QStringList storeFiles(const QString& dir) {
    QStringList out;
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) out << f.filePath();
    return out;
}

// The program's own history, about 2 GiB: the benchmark register copied once beside it (the savers
// write into the copy, never into the register the other benchmarks read), then grown in one
// transaction as the program's saves grow it: two more charge histories (each request line again,
// under a slip number of its own, with its seven indexes), the cash take-over history (a take-over
// record for each of a million request lines, from the assessment line of the same number) and
// 200,000 saved obstetric results. Made again when the register's version or this growth changes.
QString historyStore() {
    hospital::install(hospital::Data::SchemaOnly);
    const QString registerDir = bench::registerFolder(bench::History::Whole);
    const QString dir = benchDir() + QStringLiteral("/backup-history");
    const QString version = QStringLiteral("grown 2/") + bench::versionOf(bench::sizeOf(bench::History::Whole));
    if (db::store::inspect(dir) == db::store::State::Existing) {
        db::Connection::openEmbedded({dir, 5000});
        Raw raw(dir);
        if (raw.scalar(QStringLiteral("select version from RADIOLOGY.nestovia_bench_backup_history")) == version) return dir;
    }
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QElapsedTimer t;
    t.start();
    run(QStringLiteral("cp"), storeFiles(registerDir) << dir);
    db::Connection::openEmbedded({dir, 5000});
    Raw raw(dir);
    raw.exec(QStringLiteral("pragma cache_size = -524288"));
    for (const QString& name : db::hospitalDatabases()) raw.exec(QStringLiteral("pragma %1.synchronous = off").arg(name));
    raw.exec(QStringLiteral("begin"));
    const QString columns = QStringLiteral("HospNum, IDNum, RevenueID, ItemType, ExamID, Description, Quantity, Price, Amount, TransDate, Status, Printed, UserID");
    raw.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, %1) select 'H' || k.n || RefNum, %1 "
                            "from RADIOLOGY.tbKRAVRequest, (select 1 as n union all select 2) as k order by k.n, RequestNum")
                 .arg(columns));
    raw.exec(QStringLiteral("insert into BILLING.tbCashTakeOver (RequestNum, AssessNum, Ornumber, ItemID) "
                            "select r.RequestNum, a.AssessNum, a.Ornumber, a.ItemID from RADIOLOGY.tbKRAVRequest r "
                            "join BILLING.tbCashAssessment a on a.rowid = r.RequestNum"));
    QStringList boxes, values;
    for (int b = 0; b < 27; ++b) {
        boxes << QStringLiteral("Result%1").arg(b);
        values << QStringLiteral("'VALUE %1'").arg(b);
    }
    raw.exec(QStringLiteral("insert into RADIOLOGY.tbOBResult (StoreKind, RequestNum, HospNum, IDNum, ExamCode, SonologistID, Sonologist, "
                            "UserID, ResultDate, Remarks, Interpretation, BoxCount, %1) select 'O', RequestNum, HospNum, IDNum, ExamID, "
                            "'D0107', 'CORAZON VALDERAMA', 'E0001', TransDate, 'Cord around the neck.', 'SINGLE LIVE INTRAUTERINE "
                            "PREGNANCY, 32 WEEKS AGE OF GESTATION BY BIOMETRY.', 27, %2 from RADIOLOGY.tbKRAVRequest where RequestNum <= %3")
                 .arg(boxes.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                 .arg(bench::sized(200000)));
    raw.exec(QStringLiteral("create table RADIOLOGY.nestovia_bench_backup_history (version text); "
                            "insert into RADIOLOGY.nestovia_bench_backup_history values ('%1')")
                 .arg(version));
    raw.exec(QStringLiteral("commit"));
    std::fprintf(stderr, "history store grown in %.1f s in %s\n", t.elapsed() / 1000.0, qPrintable(dir));
    return dir;
}

qint64 folderBytes(const QString& dir) {
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files)) bytes += f.size();
    return bytes;
}

// The floor: `cp` of the store's files into a new folder, then `sync` of the copies (on the disk
// when it returns).
void copyAndSync(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QStringList files = storeFiles(from);
    run(QStringLiteral("cp"), QStringList(files) << to);
    QStringList copies;
    for (const QString& f : files) copies << QDir(to).filePath(QFileInfo(f).fileName());
    run(QStringLiteral("sync"), copies);
}

// Drops the store's files from the page cache (what is written of them: the savers' pages not yet
// on the disk stay).
void dropFromCache(const QString& dir) {
    for (const QString& file : storeFiles(dir)) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The faults of a copy: a slip the savers drew (from `first` on) whose lines are not all there, or
// a line beyond the counter.
QStringList faultsOf(const QString& copy, qlonglong first, qlonglong* counter) {
    Raw raw(copy);
    *counter = raw.scalar(QStringLiteral("select CSlip from RADIOLOGY.tbKRAVOPD")).toLongLong();
    const auto reports = raw.counts(QStringLiteral("select cast(RefNum as integer), count(*) from REPORTS.tbChargeSlip where UserID = 'BENCH' group by RefNum"));
    const auto billing = raw.counts(QStringLiteral("select cast(AssessNum as integer), count(*) from BILLING.tbCashAssessment where IdNum = 'BENCH' group by AssessNum"));
    QStringList faults;
    for (qlonglong n = first; n < *counter; ++n)
        if (reports.value(n) != 1 || billing.value(n) != 1) faults << QStringLiteral("slip %1").arg(n);
    for (auto it = reports.cbegin(); it != reports.cend(); ++it)
        if (it.key() >= *counter) faults << QStringLiteral("slip %1 beyond the counter").arg(it.key());
    return faults;
}

// What the savers wrote since the last look: saves, refusals, the longest save.
struct SaverNews {
    int saved = 0;
    int refused = 0;
    double longestMs = 0;
    QStringList refusals;
};

class Savers {
public:
    explicit Savers(const QString& dir) {
        for (int i = 0; i < kSavers; ++i) {
            auto p = std::make_unique<QProcess>();
            const QString out = QDir(dir).filePath(QStringLiteral("../backup-saver-%1.txt").arg(i));
            QFile::remove(out);
            outputs_.push_back(out);
            offsets_.push_back(0);
            p->setStandardOutputFile(out);
            p->setStandardErrorFile(QProcess::nullDevice());
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--saver"), dir});
            processes_.push_back(std::move(p));
        }
        // Every saver has saved once before the backups start.
        for (int i = 0; i < kSavers; ++i)
            for (QElapsedTimer t; !t.isValid() || t.elapsed() < 60000;) {
                if (!t.isValid()) t.start();
                if (QFileInfo(outputs_[size_t(i)]).size() > 0) break;
                QThread::msleep(20);
            }
        news();
    }
    ~Savers() {
        for (auto& p : processes_) {
            p->kill();
            p->waitForFinished();
        }
        for (const QString& out : outputs_) QFile::remove(out);
    }

    SaverNews news() {
        SaverNews n;
        for (size_t i = 0; i < outputs_.size(); ++i) {
            QFile f(outputs_[i]);
            if (!f.open(QIODevice::ReadOnly)) continue;
            f.seek(offsets_[i]);
            const QByteArray text = f.readAll();
            const qsizetype complete = text.lastIndexOf('\n') + 1;
            offsets_[i] += complete;
            for (const QByteArray& line : text.left(complete).split('\n')) {
                if (line.startsWith("saved ")) {
                    ++n.saved;
                    n.longestMs = std::max(n.longestMs, line.mid(6).toDouble());
                } else if (line.startsWith("refused")) {
                    ++n.refused;
                    n.refusals << QString::fromUtf8(line);
                }
            }
        }
        return n;
    }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
    std::vector<QString> outputs_;
    std::vector<qint64> offsets_;
};

// Watches the data folder for the mark a backup leaves while it holds the store's read locks, and
// adds up how long it was there.
class LockWatch {
public:
    explicit LockWatch(const QString& dir) : dir_(dir), thread_([this] { run(); }) {}
    ~LockWatch() {
        stop_ = true;
        thread_.join();
    }
    double heldMs() const { return heldNs_ / 1e6; }
    double longestMs() const { return longestNs_ / 1e6; }

private:
    void run() {
        QElapsedTimer since;
        while (!stop_) {
            const bool marked = db::store::snapshotUnderWay(dir_);
            if (marked && !since.isValid()) since.start();
            if (!marked && since.isValid()) {
                const qint64 ns = since.nsecsElapsed();
                heldNs_ += ns;
                longestNs_ = std::max<qint64>(longestNs_, ns);
                since.invalidate();
            }
            QThread::usleep(500);
        }
    }

    QString dir_;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> heldNs_{0}, longestNs_{0};
    std::thread thread_;
};

qlonglong counterOf(const QString& dir) {
    Raw raw(dir);
    return raw.scalar(QStringLiteral("select CSlip from RADIOLOGY.tbKRAVOPD")).toLongLong();
}

void BM_BackupOfALargeStoreWhileFourProcessesSave(benchmark::State& state) {
    const bool history = state.range(0) == 0;
    const QString dir = history ? historyStore() : largeStore();
    const bool otherDisk = state.range(1) == 1;
    const bool cold = state.range(2) == 1;
    const QString targets = otherDisk ? QStringLiteral("/dev/shm/nestovia-bench-backup") : benchDir() + QStringLiteral("/backup-copies");
    if (otherDisk && !QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        state.SkipWithError("no /dev/shm here");
        return;
    }
    QDir(targets).removeRecursively();
    QDir().mkpath(targets);
    const qlonglong first = counterOf(dir);
    Savers savers(dir);
    LockWatch lock(dir);
    double backupSeconds = 0, plainSeconds = 0, checkSeconds = 0, longestMs = 0, longestPlainMs = 0;
    std::vector<double> backups, plains, pairRatios;
    int saved = 0, refused = 0, faults = 0, round = 0;
    qlonglong lastCounter = 0;
    QStringList refusals;
    for (auto _ : state) {
        const QString plain = QDir(targets).filePath(QStringLiteral("plain"));
        if (cold) dropFromCache(dir);
        savers.news();
        QElapsedTimer t;
        t.start();
        copyAndSync(dir, plain);
        plains.push_back(t.nsecsElapsed() / 1e9);
        plainSeconds += plains.back();
        longestPlainMs = std::max(longestPlainMs, savers.news().longestMs);
        QDir(plain).removeRecursively();

        const QString copy = QDir(targets).filePath(QStringLiteral("copy-%1").arg(++round));
        if (cold) dropFromCache(dir);
        savers.news();
        t.restart();
        db::store::backup(dir, copy);
        backups.push_back(t.nsecsElapsed() / 1e9);
        backupSeconds += backups.back();
        pairRatios.push_back(backups.back() / plains.back());
        const SaverNews n = savers.news();
        saved += n.saved;
        refused += n.refused;
        refusals += n.refusals;
        longestMs = std::max(longestMs, n.longestMs);

        state.PauseTiming();
        if (round == 1) {
            t.restart();
            for (const QFileInfo& f : QDir(copy).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
                if (!db::store::damageIn(f.filePath()).isEmpty()) ++faults;
            checkSeconds = t.nsecsElapsed() / 1e9;
        }
        qlonglong counter = 0;
        const QStringList f = faultsOf(copy, first, &counter);
        faults += int(f.size());
        if (counter <= lastCounter) ++faults;  // each copy holds the saves made before it
        lastCounter = counter;
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
    QDir(targets).removeRecursively();
    const double iterations = double(state.iterations());
    const double gib = double(folderBytes(dir)) / double(qint64(1) << 30);
    state.counters["store_GiB"] = gib;
    state.counters["page_check_s"] = checkSeconds;
    state.counters["page_check_s_per_GiB"] = gib > 0 ? checkSeconds / gib : 0;
    state.counters["page_check_vs_plain_copy"] = plainSeconds > 0 ? checkSeconds / (plainSeconds / iterations) : 0;
    state.counters["backup_s"] = backupSeconds / iterations;
    state.counters["plain_copy_s"] = plainSeconds / iterations;
    state.counters["backup_vs_plain_copy"] = plainSeconds > 0 ? backupSeconds / plainSeconds : 0;
    state.counters["backup_s_median"] = bench::median(backups);
    state.counters["plain_copy_s_median"] = bench::median(plains);
    state.counters["backup_vs_plain_copy_median"] = bench::median(pairRatios);
    state.counters["saves_during_backups"] = saved;
    state.counters["saves_refused"] = refused;
    state.counters["longest_save_ms"] = longestMs;
    state.counters["longest_save_ms_in_plain_copy"] = longestPlainMs;
    state.counters["lock_ms_longest"] = lock.longestMs();
    state.counters["lock_ms_per_backup"] = lock.heldMs() / iterations;
    state.counters["inconsistent_copies"] = faults;
    if (refused > 0) std::fprintf(stderr, "refused:\n%s\n", qPrintable(refusals.join('\n')));
}
BENCHMARK(BM_BackupOfALargeStoreWhileFourProcessesSave)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->ArgNames({"blobs", "elsewhere", "cold"})->Iterations(bench::iterations(5))->Unit(benchmark::kSecond)->UseRealTime();

// One saver: a slip again and again until it is ended, each save tried once; prints "saved <ms>"
// or "refused <why>" for each.
int saverMain(const QString& dir) {
    hospital::install(hospital::Data::SchemaOnly);
    auto c = db::Connection::openEmbedded({dir, 5000});
    for (;;) {
        QElapsedTimer t;
        t.start();
        try {
            db::Transaction tx(*c);
            db::Recordset rs = c->open(db::sql(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")));
            const qlonglong number = rs.integer(QStringLiteral("CSlip"));
            rs.setValue(QStringLiteral("CSlip"), number + 1);
            rs.update();
            c->execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('BENCH', ?)"), {QString::number(number)}));
            c->execute(db::sql(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, IdNum) values (?, 'BENCH')"), {QString::number(number)}));
            tx.commit();
            std::printf("saved %.1f\n", t.nsecsElapsed() / 1e6);
        } catch (const db::Error& e) {
            std::printf("refused %s\n", e.message().toUtf8().constData());
        }
        std::fflush(stdout);
        QThread::msleep(5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--saver") == 0) {
        QCoreApplication app(argc, argv);
        return saverMain(QString::fromLocal8Bit(argv[2]));
    }
    auto app = bench::offscreenApplication();
    return bench::runBenchmarks(argc, argv);
}
