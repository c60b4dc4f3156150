// The account of a copy's pages, which a backup's check of each table leaves to it: on whole files
// of every shape SQLite writes it agrees page for page with SQLite's own account (dbstat, the free
// list's count) and finds nothing; a page of two tables, a page of none and a free list of another
// length than the header says, which no table's check sees, stop the backup and are named.
#include "SafetyFixture.h"
#include "db/PageWalk.h"

#include <QtEndian>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace safety;

namespace {

// A database file written by SQLite itself, through a connection of the test's own.
class RawFile {
public:
    explicit RawFile(const QString& file) { EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK); }
    ~RawFile() { sqlite3_close_v2(h_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    void exec(const QString& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(h_, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Each row's columns as text.
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h_);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }
    int reserve(int bytes) { return sqlite3_file_control(h_, "main", SQLITE_FCNTL_RESERVE_BYTES, &bytes); }
    qlonglong integer(const QString& sql) {
        const auto r = rows(sql);
        return r.isEmpty() ? -1 : r.first().value(0).toLongLong();
    }

private:
    sqlite3* h_ = nullptr;
};

// The trees of a file as its schema names them, the schema's own first.
std::vector<db::store::Tree> treesOf(RawFile& raw) {
    std::vector<db::store::Tree> trees{{"sqlite_master", "sqlite_master", 1}};
    for (const QStringList& r : raw.rows("select tbl_name, name, rootpage from sqlite_master where rootpage > 0"))
        trees.push_back({r[0], r[1], r[2].toLongLong()});
    return trees;
}

db::store::PageAccount accountOf(const QString& file, const std::vector<db::store::Tree>& trees) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    EXPECT_GE(fd, 0);
    const std::atomic<bool> never{false};
    db::store::PageAccount account = db::store::walkPages(fd, trees, never);
    ::close(fd);
    return account;
}

struct Shape {
    const char* name;
    int pageSize;
    int reserved;  // bytes at the end of each page SQLite leaves alone
    const char* sql;
};

}  // namespace

TEST(PageAccount, EveryPageOfAWholeFileIsOfTheTreeSQLiteNamesOrOfTheFreeList) {
    const Shape shapes[] = {
        {"rows that overflow, a page of 512", 512, 0,
         "create table t (a integer primary key, b blob); "
         "insert into t(b) select randomblob(abs(random()) % 3000) from seq where value <= 400;"},
        {"indexed keys that overflow, and a table without row numbers", 4096, 0,
         "create table k (a text primary key, b text) without rowid; create index kb on k(b); "
         "insert into k select hex(randomblob(900 + value % 700)), hex(randomblob(1200 + value)) from seq where value <= 300;"},
        {"a free list of several trunks after deletes", 1024, 0,
         "create table f (a integer primary key autoincrement, b blob); create index fb on f(b); "
         "insert into f(b) select randomblob(300) from seq where value <= 6000; delete from f where a % 3 <> 0; "
         "delete from f where a > 5000;"},
        {"pages of 65536 with rows that overflow them", 65536, 0,
         "create table g (a, b); create index ga on g(a); "
         "insert into g select value, randomblob(70000 + value * 10) from seq where value <= 40; delete from g where a % 4 = 0;"},
        {"bytes reserved at the end of each page", 4096, 32,
         "create table r (a text); create index ra on r(a); "
         "insert into r select hex(randomblob(1500)) from seq where value <= 500; delete from r where rowid % 5 = 0;"},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("shape.db");
        RawFile raw(file);
        raw.exec(QStringLiteral("pragma page_size = %1").arg(s.pageSize));
        raw.exec("vacuum");
        // Bytes reserved at each page's end, through SQLite's own file control, then the file made again.
        if (s.reserved > 0) {
            int reserve = s.reserved;
            ASSERT_EQ(raw.reserve(reserve), SQLITE_OK);
            raw.exec("vacuum");
        }
        raw.exec("create temp table seq (value integer primary key); "
                 "insert into seq with recursive n(i) as (select 1 union all select i + 1 from n where i < 70000) select i from n");
        raw.exec(QString::fromLatin1(s.sql));
        ASSERT_EQ(raw.rows("pragma quick_check").value(0).value(0), QStringLiteral("ok"));
        const std::vector<db::store::Tree> trees = treesOf(raw);
        const db::store::PageAccount account = accountOf(file, trees);
        ASSERT_TRUE(account.walked);
        EXPECT_EQ(account.faults, QStringList());
        EXPECT_EQ(account.pageSize, s.pageSize);
        const qlonglong pages = raw.integer("pragma page_count");
        ASSERT_EQ(qlonglong(account.owner.size()) - 1, pages);
        // SQLite's own account of every tree's pages, overflow pages included.
        int told = 0;
        for (const QStringList& r : raw.rows("select name, pageno from dbstat")) {
            const qlonglong page = r[1].toLongLong();
            ASSERT_GE(page, 1);
            ASSERT_LE(page, pages);
            const int owner = account.owner[size_t(page)];
            ASSERT_GE(owner, 0) << "page " << page << " of " << r[0].toStdString();
            const QString name = trees[size_t(owner)].name;
            EXPECT_TRUE(name == r[0] || (name == QLatin1String("sqlite_master") && r[0] == QLatin1String("sqlite_schema")))
                << "page " << page << ": " << name.toStdString() << " for " << r[0].toStdString();
            ++told;
        }
        const long long free = std::count(account.owner.begin(), account.owner.end(), db::store::PageAccount::kFree);
        EXPECT_EQ(free, raw.integer("pragma freelist_count"));
        EXPECT_EQ(told + free, pages) << "every page is of a tree or free";
        if (QByteArray(s.name).contains("free list")) {
            EXPECT_GT(free, s.pageSize / 4 - 2) << "the free list has more than one trunk";
        }
    }
}

namespace {

// Four bytes of a file, big-endian, read and written in place.
quint32 readAt(const QString& file, qint64 at) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(at);
    return qFromBigEndian<quint32>(f.read(4).constData());
}
void writeAt(const QString& file, qint64 at, quint32 value) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    char bytes[4];
    qToBigEndian(value, bytes);
    ASSERT_EQ(f.write(bytes, 4), 4);
}

struct Damage {
    const char* name;
    const char* says;  // in what the backup tells
    std::function<void(const QString& file)> make;
};

}  // namespace

// Damage no table's own check sees, each made in a file of the store with two tables of its own
// (`older`, row numbers 1 to 2000, and `newer`, 1 to 3000): the backup finds it, names the file,
// and no backup folder is left. SQLite's check of the whole file finds each too.
TEST(PageAccount, DamageBetweenTheTablesStopsTheBackup) {
    const Damage damages[] = {
        {"a free list longer than the header says", "Freelist: size is",
         [](const QString& file) { writeAt(file, 36, readAt(file, 36) + 1); }},
        {"a page of no table nor of the free list", "is never used",
         [](const QString& file) {
             const qlonglong pageSize = rawScalar(file, "pragma page_size").toLongLong();
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 pages = f.size() / pageSize;
             ASSERT_TRUE(f.resize((pages + 1) * pageSize));
             f.close();
             // The header's count of pages, which holds while its version number is the change counter's.
             writeAt(file, 28, quint32(pages + 1));
             writeAt(file, 92, readAt(file, 24));
         }},
        {"a page of two tables", "2nd reference to page",
         [](const QString& file) {
             // The last page of `newer`'s rows, its right-most, given to `older` as its right-most
             // too: row numbers above all of `older`'s, in order for each table's own check.
             const qlonglong pageSize = rawScalar(file, "pragma page_size").toLongLong();
             const qlonglong olderRoot = rawScalar(file, "select rootpage from sqlite_master where name = 'older'").toLongLong();
             const qlonglong newerRoot = rawScalar(file, "select rootpage from sqlite_master where name = 'newer'").toLongLong();
             const quint32 newersLast = readAt(file, (newerRoot - 1) * pageSize + 8);
             ASSERT_GT(newersLast, 1u);
             writeAt(file, (olderRoot - 1) * pageSize + 8, newersLast);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        const QString file = f.file(QStringLiteral("REPORTS.db"));
        rawScalar(file, "create table older (a integer primary key, b text)");
        rawScalar(file, "insert into older with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) select i, hex(randomblob(40)) from n");
        rawScalar(file, "create table newer (a integer primary key, b text)");
        rawScalar(file, "insert into newer with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) select i, hex(randomblob(40)) from n");
        rawScalar(file, "create table gone (a blob)");
        rawScalar(file, "insert into gone with recursive n(i) as (select 1 union all select i + 1 from n where i < 50) select randomblob(3000) from n");
        rawScalar(file, "drop table gone");
        ASSERT_GT(rawScalar(file, "pragma freelist_count").toInt(), 10);
        ASSERT_EQ(rawScalar(file, "pragma quick_check"), QStringLiteral("ok"));
        d.make(file);
        ASSERT_FALSE(db::store::damageIn(file).isEmpty()) << "SQLite's own check finds it";
        const QString target = QDir(f.tmp.path()).filePath(QStringLiteral("copy"));
        try {
            db::store::backup(f.path(), target, 300);
            ADD_FAILURE() << "backed up";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No backup was made: the database file %1 is damaged (").arg(QDir::toNativeSeparators(file))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(d.says))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}
