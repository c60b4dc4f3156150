// A connection keeps its prepared statements between runs. What must not change with that: a kept
// statement holds no lock between its runs, reads what another workstation wrote since (rows and
// columns), runs a batch whole every time, answers to the checks in place when it runs (not those
// of its first run), and is gone when its connection closes.
#include "db/Connection.h"
#include "db/Procedures.h"
#include "db/Sqlite.h"
#include "db/TSql.h"
#include "support/ReplacedProcedure.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using support::TestDatabase;

namespace {

TEST(KeptStatements, AKeptReadHoldsNoLockAndSeesWhatAnotherWorkstationSavedSince) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbKeptCounter (k text primary key, n integer); "
                           "insert into RADIOLOGY.tbKeptCounter values ('WC', 0)"));
    const QString read = QStringLiteral("select n from RADIOLOGY..tbKeptCounter where k = ?");
    for (int round = 1; round <= 3; ++round) {
        // The same read on the first workstation, again and again...
        const db::Recordset shown = db.conn().open(db::sql(read, {QStringLiteral("WC")}));
        ASSERT_FALSE(shown.eof());
        EXPECT_EQ(shown.value(0).toInt(), round - 1);
        // ...never keeps the second from saving (a read left open would keep its shared lock,
        // and the second's commit would wait it out and be told the store is busy).
        auto second = db.openAnother(300);
        db::Transaction save(*second);
        second->execute(db::sql(QStringLiteral("update RADIOLOGY..tbKeptCounter set n = ? where k = 'WC'"), {round}));
        ASSERT_NO_THROW(save.commit()) << "round " << round;
        EXPECT_EQ(db.scalar(QStringLiteral("select n from RADIOLOGY.tbKeptCounter")).toInt(), round);
    }
    EXPECT_EQ(db.conn().open(db::sql(read, {QStringLiteral("WC")})).value(0).toInt(), 3);
}

TEST(KeptStatements, ABatchRunsWholeEveryTime) {
    TestDatabase db;
    const db::Statement batch = db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 0); "
                                                       "insert into RADIOLOGY..tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 1)"),
                                        {QStringLiteral("A1"), QStringLiteral("B1")});
    db.conn().execute(batch);
    db.conn().execute(db::sql(batch.text(), {QStringLiteral("A2"), QStringLiteral("B2")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(RevenueID, ',') from (select RevenueID from RADIOLOGY.tbRadioOptions "
                                       "order by RevenueID)")),
              QStringLiteral("A1,A2,B1,B2"));
}

TEST(KeptStatements, ATableMadeAndDroppedByAnotherWorkstationIsSeenByTheKeptText) {
    TestDatabase db;
    const QString read = QStringLiteral("select count(*) from RADIOLOGY..tbKeptProbe");
    auto second = db.openAnother();
    second->execute(db::sql(QStringLiteral("create table RADIOLOGY.tbKeptProbe (v int)")));
    EXPECT_EQ(db.conn().open(db::sql(read)).value(0).toInt(), 0);
    second->execute(db::sql(QStringLiteral("drop table RADIOLOGY.tbKeptProbe")));
    EXPECT_THROW(db.conn().open(db::sql(read)), db::Error);
    second->execute(db::sql(QStringLiteral("create table RADIOLOGY.tbKeptProbe (v int, w int)")));
    second->execute(db::sql(QStringLiteral("insert into RADIOLOGY.tbKeptProbe values (1, 2)")));
    EXPECT_EQ(db.conn().open(db::sql(read)).value(0).toInt(), 1);
}

// What may be read is checked where the statement runs. A check SQLite asks while it prepares a
// statement leaves its answers in the prepared statement: a text kept from a run under the check is
// not the text run without it, and the other way round.
int refuseSecret(void*, int action, const char*, const char* column, const char*, const char*) {
    return action == SQLITE_READ && column && QByteArray(column) == "secret" ? SQLITE_DENY : SQLITE_OK;
}
int hideSecret(void* seen, int action, const char*, const char* column, const char*, const char*) {
    if (action != SQLITE_READ || !column || QByteArray(column) != "secret") return SQLITE_OK;
    ++*static_cast<int*>(seen);
    return SQLITE_IGNORE;
}

TEST(KeptStatements, ATextRunUnderACheckAndWithoutItIsTwoStatementsAndTheHandleClosesClean) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    {
        db::sqlite::KeptStatements kept(h);
        db::sqlite::run(kept, QStringLiteral("create table t (open text, secret text)"), {}, false);
        db::sqlite::run(kept, QStringLiteral("insert into t values ('a', 'b')"), {}, false);
        const QString read = QStringLiteral("select open, secret from t");
        auto shown = [&](db::sqlite::Check check = {}) {
            const db::Recordset rs = db::sqlite::run(kept, read, {}, true, false, check).rows;
            return rs.text(0) + QLatin1Char('/') + (rs.isNull(1) ? QStringLiteral("NULL") : rs.text(1));
        };
        int hidden = 0;
        const db::sqlite::Check hiding{&hideSecret, &hidden};
        // Each way round, again and again: the check's answers hold only where it is in place,
        // and it is asked at every run under it.
        EXPECT_EQ(shown(), QStringLiteral("a/b"));
        EXPECT_EQ(shown(hiding), QStringLiteral("a/NULL"));
        EXPECT_EQ(shown(), QStringLiteral("a/b"));
        EXPECT_EQ(shown(hiding), QStringLiteral("a/NULL"));
        EXPECT_EQ(shown(), QStringLiteral("a/b"));
        EXPECT_EQ(hidden, 2);

        // A check that refuses: the run fails, the next without it reads, and no check stays in
        // place after a run.
        EXPECT_THROW(shown({&refuseSecret, nullptr}), db::Error);
        EXPECT_EQ(shown(), QStringLiteral("a/b"));
        EXPECT_EQ(db::sqlite::run(kept, QStringLiteral("select secret from t"), {}, true).rows.text(0), QStringLiteral("b"));
        // One put in place on the handle by hand expires what is kept: the kept text answers to it.
        sqlite3_set_authorizer(h, &refuseSecret, nullptr);
        EXPECT_THROW(shown(), db::Error);
        sqlite3_set_authorizer(h, nullptr, nullptr);
        EXPECT_EQ(shown(), QStringLiteral("a/b"));

        // More texts than are kept: the oldest make room, and each still runs.
        for (int i = 0; i < 600; ++i)
            EXPECT_EQ(db::sqlite::run(kept, QStringLiteral("select %1 + 0 from t").arg(i), {}, true).rows.value(0).toInt(), i);
        EXPECT_EQ(shown(hiding), QStringLiteral("a/NULL"));
        EXPECT_EQ(shown(), QStringLiteral("a/b"));
    }
    // Nothing is left prepared once the connection's statements are gone: a plain close succeeds.
    EXPECT_EQ(sqlite3_next_stmt(h, nullptr), nullptr);
    EXPECT_EQ(sqlite3_close(h), SQLITE_OK);
}

// On a server-shaped connection the program's statements run under the server's check, which
// leaves the stand-in's own columns out of a "select *", while the stand-in's procedures run
// without it on the same connection: one that sends the same text reads every column.
TEST(KeptStatements, AStatementKeptUnderTheServersCheckIsNeverRunByTheStandInWithoutIt) {
    TestDatabase store;
    store.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ExamID, Description, Status, FormType) "
                              "values (5001, 'C0001W', '000123', '12345', 'WC', 'US01', 'PELVIC ULTRASOUND', 'W', '')"));
    db::EmbeddedOptions o;
    o.dataDir = store.dataDir();
    o.serverShaped = true;
    auto server = db::Connection::openEmbedded(o);
    const QString read = QStringLiteral("Select * from Radiology..tbKRAVRequest where requestNum = ?");
    QStringList seenByTheStandIn;
    support::ReplacedProcedure standIn(QStringLiteral("RADIOLOGY..spRadio_CashUpdate"), 0, 3, [&](db::ProcCall& c) {
        const db::Recordset rs = c.query(db::rewriteTSql(read), {QStringLiteral("5001")});
        seenByTheStandIn << rs.text(QStringLiteral("ExamID")) + QLatin1Char('/') + rs.text(QStringLiteral("Status"));
        return db::Recordset();
    });
    const db::Statement call = db::proc(QStringLiteral("RADIOLOGY..spRadio_CashUpdate"), {QStringLiteral("OR1"), QStringLiteral("WC001"), QStringLiteral("WC")});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const db::Recordset shown = server->open(db::sql(read, {QStringLiteral("5001")}));
        ASSERT_FALSE(shown.eof());
        EXPECT_EQ(shown.text(QStringLiteral("FormType")), QString());
        EXPECT_TRUE(shown.hasField(QStringLiteral("RefNum")));
        EXPECT_FALSE(shown.hasField(QStringLiteral("ExamID")));
        EXPECT_FALSE(shown.hasField(QStringLiteral("Status")));
        server->execute(call);
    }
    EXPECT_EQ(seenByTheStandIn, QStringList({QStringLiteral("US01/W"), QStringLiteral("US01/W")}));
}

// A "select *" kept from before another workstation changed its table's columns reads the columns
// the table has now, by their names now: rebuilt in another order, one dropped, one added.
TEST(KeptStatements, AKeptSelectOfEveryColumnReadsTheColumnsAsAnotherWorkstationLeftThem) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbKeptShape (a text, b text, c text); insert into RADIOLOGY.tbKeptShape values ('a1', 'b1', 'c1')"));
    const QString all = QStringLiteral("select * from RADIOLOGY..tbKeptShape");
    const QString none = QStringLiteral("select * from RADIOLOGY..tbKeptShape where a = ?");
    auto shown = [&] {
        const db::Recordset rs = db.conn().open(db::sql(all));
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.fieldName(i) + QLatin1Char('=') + rs.text(i);
        return cells.join(QLatin1Char(' '));
    };
    auto namesOfNone = [&] {
        const db::Recordset rs = db.conn().open(db::sql(none, {QStringLiteral("nothing")}));
        EXPECT_TRUE(rs.eof());
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i) names << rs.fieldName(i);
        return names.join(QLatin1Char(' '));
    };
    EXPECT_EQ(shown(), QStringLiteral("a=a1 b=b1 c=c1"));
    EXPECT_EQ(namesOfNone(), QStringLiteral("a b c"));
    const struct {
        const char* change;
        const char* rows;
        const char* names;
    } cases[] = {
        {"drop table RADIOLOGY.tbKeptShape; create table RADIOLOGY.tbKeptShape (c text, b text, a text); "
         "insert into RADIOLOGY.tbKeptShape values ('c2', 'b2', 'a2')",
         "c=c2 b=b2 a=a2", "c b a"},
        {"alter table RADIOLOGY.tbKeptShape drop column b", "c=c2 a=a2", "c a"},
        {"alter table RADIOLOGY.tbKeptShape add column d text default 'd2'", "c=c2 a=a2 d=d2", "c a d"},
    };
    auto second = db.openAnother();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        for (const QString& statement : QString::fromUtf8(c.change).split(QStringLiteral("; "))) second->execute(db::sql(statement));
        EXPECT_EQ(shown(), QString::fromUtf8(c.rows));
        EXPECT_EQ(shown(), QString::fromUtf8(c.rows));
        EXPECT_EQ(namesOfNone(), QString::fromUtf8(c.names));
    }
}

TEST(KeptStatements, AFailedRunLeavesTheKeptStatementReadyForTheNext) {
    TestDatabase db;
    const QString insert = QStringLiteral("insert into RADIOLOGY..tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 0)");
    db.conn().execute(db::sql(insert, {QStringLiteral("WC")}));
    // The same key again is refused (the key is unique)...
    EXPECT_THROW(db.conn().execute(db::sql(insert, {QStringLiteral("WC")})), db::Error);
    // ...and the next run of the text, with another value, writes, and nothing holds the store.
    db.conn().execute(db::sql(insert, {QStringLiteral("OB")}));
    auto second = db.openAnother(300);
    db::Transaction save(*second);
    second->execute(db::sql(insert, {QStringLiteral("MR")}));
    EXPECT_NO_THROW(save.commit());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbRadioOptions")).toInt(), 3);
}

}  // namespace
