// Statements that may only read, a busy database met at the start of a save or by a lookup, and
// the SQL Server login's connection string and messages.
#include "SafetyFixture.h"

#include <atomic>
#include <thread>

using namespace safety;

namespace {

// Another workstation holding a lock on RADIOLOGY.db for a while, from a thread of its own.
class LockHolder {
public:
    // Starts a thread that opens its own QSQLITE connection to the file, runs `begin` and an
    // update, sets locked_, holds for holdMs and commits. The constructor spins until locked_ is
    // set, so the caller's next statement meets a lock already taken.
    LockHolder(const QString& file, const char* begin, int holdMs) {
        thread_ = std::thread([=, this] {
            const QString name = QStringLiteral("safety-holder");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                d.setDatabaseName(file);
                d.open();
                QSqlQuery q(d);
                q.exec(QString::fromLatin1(begin));
                q.exec(QStringLiteral("update tbKRAVOPD set Switch = '1'"));
                // Set only after the begin and a write have run, so the lock is held by the time
                // the constructor returns.
                locked_ = true;
                QThread::msleep(ulong(holdMs));
                q.exec(QStringLiteral("commit"));
            }
            QSqlDatabase::removeDatabase(name);
        });
        while (!locked_) QThread::msleep(1);
    }
    // Joining waits for the commit, so leaving a LockHolder's scope means the other workstation
    // has let go of the file.
    ~LockHolder() { thread_.join(); }

private:
    // Atomic because the holder thread writes it while the constructing thread polls it.
    std::atomic<bool> locked_{false};
    std::thread thread_;
};

}  // namespace

TEST(Query, AStatementThatMayOnlyReadIsRefusedWhenItWouldWrite) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(f.path());
    c->execute(db::sql("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('MS', 'C1W')"));
    // Each text writes, or hides a write after a select in one string, or opens a transaction;
    // readingOnly must refuse all of them as BadValue.
    for (const char* text : {"delete from REPORTS..tbChargeSlip", "update REPORTS..tbChargeSlip set UserID = ''",
                             "insert into PASSWORD..tbUserAccount (UserID, PasswordHash) values ('X', 'Y')",
                             "select * from REPORTS..tbChargeSlip; delete from REPORTS..tbChargeSlip", "begin"}) {
        try {
            c->open(db::sql(QString::fromLatin1(text)).readingOnly());
            ADD_FAILURE() << "ran " << text;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::BadValue) << text;
        }
    }
    // Only the row inserted above remains, and no account was added, so none of the refused texts
    // ran even in part.
    EXPECT_EQ(count(*c, "REPORTS..tbChargeSlip"), 1);
    EXPECT_EQ(count(*c, "PASSWORD..tbUserAccount"), 0);
    // A plain select with a bound value still runs when marked readingOnly.
    EXPECT_EQ(c->open(db::sql("select UserID from REPORTS..tbChargeSlip where RefNum = ?", {"C1W"}).readingOnly()).text(0), "MS");
}

// Another save holds a file for 600 ms: a save whose busy time-out is longer waits for it and goes
// through; one whose time-out is shorter is told busy with nothing written (the start of a save is
// not tried again past one time-out), and goes through once the other save has ended.
TEST(Query, BusyAtTheStartOfASaveIsWaitedForUntilTheOtherSaveEndsWithinOneBusyTimeOut) {
    // 5000 ms outlasts the 600 ms hold, so that save waits and commits; 50 ms gives up while the
    // lock is still held.
    for (const int busyMs : {5000, 50}) {
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        auto c = openStore(f.path(), false, busyMs);
        {
            // Its scope closes before the reads below, so by then the holder has committed and let
            // go.
            LockHolder other(f.file("RADIOLOGY.db"), "begin immediate", 600);
            try {
                db::Transaction t(*c);
                c->execute(db::sql("update RADIOLOGY..tbKRAVOPD set CSlip = 7"));
                t.commit();
                EXPECT_EQ(busyMs, 5000) << "saved through a lock held past the busy time-out";
            } catch (const db::Error& e) {
                EXPECT_EQ(busyMs, 50) << e.message().toStdString();
                EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
                EXPECT_TRUE(e.message().contains("Nothing was written")) << e.message().toStdString();
            }
        }
        // After the busy refusal CSlip still reads "1", the schema-only value, showing the refused
        // save wrote nothing.
        EXPECT_EQ(c->open(db::sql("select CSlip from RADIOLOGY..tbKRAVOPD")).text(0), busyMs == 5000 ? "7" : "1") << busyMs;
        // With the other save ended, a save goes through whatever the time-out.
        db::Transaction t(*c);
        c->execute(db::sql("update RADIOLOGY..tbKRAVOPD set CSlip = 8"));
        t.commit();
        EXPECT_EQ(c->open(db::sql("select CSlip from RADIOLOGY..tbKRAVOPD")).text(0), "8") << busyMs;
    }
}

TEST(Query, ABusyDatabaseIsToldInWordsThatFitAReadOrAWrite) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(f.path(), false, 50);
    // An exclusive lock held for 800 ms blocks reads as well as writes; with a 50 ms time-out both
    // attempts below fall inside the hold.
    LockHolder other(f.file("RADIOLOGY.db"), "begin exclusive", 800);
    try {
        c->open(db::sql("select CSlip from RADIOLOGY..tbKRAVOPD"));
        ADD_FAILURE() << "read through an exclusive lock";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
        EXPECT_TRUE(e.message().contains("could not be read just now")) << e.message().toStdString();
        // A refused read must not speak of writing, while a refused write below must say nothing
        // was written.
        EXPECT_FALSE(e.message().contains("written")) << e.message().toStdString();
    }
    try {
        c->execute(db::sql("update RADIOLOGY..tbKRAVOPD set CSlip = 9"));
        ADD_FAILURE() << "wrote through an exclusive lock";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("Nothing was written")) << e.message().toStdString();
    }
}

TEST(Odbc, EveryTypedPartOfTheConnectionStringIsQuoted) {
    db::OdbcOptions o;
    o.server = "SQL01\\MAIN";
    o.userId = "nest}ovia";
    o.password = "p;w}d=1;DRIVER={Other}";
    const QString cs = db::odbcConnectionString(o);
    EXPECT_TRUE(cs.startsWith("DRIVER={FreeTDS};SERVER={SQL01\\MAIN};")) << cs.toStdString();
    // A closing brace inside a braced value is doubled: "nest}ovia" becomes "{nest}}ovia}", so the
    // password's ";" and "DRIVER=" stay inside its value.
    EXPECT_TRUE(cs.contains("UID={nest}}ovia};PWD={p;w}}d=1;DRIVER={Other}}};")) << cs.toStdString();
    EXPECT_EQ(cs.count("DRIVER="), 2);  // the second only inside the braced password

    o.server = " SQL01 , 1433 ";
    // Spaces around the server and port are trimmed and the comma splits them into SERVER and
    // PORT.
    EXPECT_TRUE(db::odbcConnectionString(o).contains("SERVER={SQL01};PORT=1433;"));
    // Refused: text after the port, a space in it, an empty port, one above 65535 and a negative
    // one.
    for (const char* server : {"SQL01,1433;DRIVER={SQLite3}", "SQL01,14 33", "SQL01,", "SQL01,70000", "SQL01,-1"}) {
        o.server = QString::fromLatin1(server);
        try {
            db::odbcConnectionString(o);
            ADD_FAILURE() << "took " << server;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::BadValue) << server;
        }
    }
}

TEST(Odbc, ThePasswordIsKeptOutOfMessagesWithoutGarblingThem) {
    const QString answer = "[unixODBC][FreeTDS][SQL Server]Login failed for user 'sa'.\n"
                           "[FreeTDS][SQL Server]Unable to connect to data source";
    struct Case { QString secret; QString text; QString shown; };
    // Lines of the message are joined with spaces and any line holding the secret is dropped; an
    // empty or one-letter secret drops nothing.
    const Case cases[] = {
        {"", answer, answer.split('\n').join(' ')},
        {"a", answer, answer.split('\n').join(' ')},  // a short password leaves every letter a in place
        {"Secr3t!", "Connect failed: PWD={Secr3t!};UID={sa}\n" + answer, answer.split('\n').join(' ')},
        {"Secr3t!", "bad password 'Secr3t!' given\nUnable to connect", "Unable to connect"},
    };
    for (const Case& k : cases) {
        const QString shown = db::withoutSecret(k.text, k.secret);
        EXPECT_EQ(shown.toStdString(), k.shown.toStdString()) << k.secret.toStdString();
        // Skipped for an empty or one-letter secret, which every string or the kept text contains.
        if (k.secret.size() > 1) {
            EXPECT_FALSE(shown.contains(k.secret));
        }
    }
}
