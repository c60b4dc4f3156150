// A connection keeps its prepared statements between runs. What must not change with that: a kept
// statement holds no lock between its runs, reads what another workstation wrote since, runs a
// batch whole every time, answers to the checks in place when it runs (not those of its first
// run), and is gone when its connection closes.
#include "db/Connection.h"
#include "db/Sqlite.h"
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

// What may be read is checked where the statement runs, also for a text kept from a run that was
// not checked (the stand-in's own statements run unchecked on the same connection).
int refuseSecret(void*, int action, const char*, const char* column, const char*, const char*) {
    return action == SQLITE_READ && column && QByteArray(column) == "secret" ? SQLITE_DENY : SQLITE_OK;
}

TEST(KeptStatements, AKeptTextIsCheckedAgainWhenACheckIsInPlaceAndTheHandleClosesClean) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    db::sqlite::keepStatements(h);
    db::sqlite::run(h, QStringLiteral("create table t (open text, secret text)"), {}, false);
    db::sqlite::run(h, QStringLiteral("insert into t values ('a', 'b')"), {}, false);
    const QString read = QStringLiteral("select secret from t");
    EXPECT_EQ(db::sqlite::run(h, read, {}, true).rows.text(0), QStringLiteral("b"));

    sqlite3_set_authorizer(h, &refuseSecret, nullptr);
    EXPECT_THROW(db::sqlite::run(h, read, {}, true), db::Error);
    EXPECT_EQ(db::sqlite::run(h, QStringLiteral("select open from t"), {}, true).rows.text(0), QStringLiteral("a"));
    sqlite3_set_authorizer(h, nullptr, nullptr);
    EXPECT_EQ(db::sqlite::run(h, read, {}, true).rows.text(0), QStringLiteral("b"));

    // More texts than are kept: the oldest make room, and each still runs.
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(db::sqlite::run(h, QStringLiteral("select %1 + 0 from t").arg(i), {}, true).rows.value(0).toInt(), i);
    EXPECT_EQ(db::sqlite::run(h, read, {}, true).rows.text(0), QStringLiteral("b"));

    // Nothing is left prepared once they are dropped: a plain close succeeds.
    db::sqlite::dropStatements(h);
    EXPECT_EQ(sqlite3_next_stmt(h, nullptr), nullptr);
    EXPECT_EQ(sqlite3_close(h), SQLITE_OK);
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
