// SQL Server reports some failures in several diagnostic records: the failure, then "The statement
// has been terminated." (3621). Met through Qt's ODBC driver and the driver manager, as on the
// hospital's server, with a driver standing in for the server's (tests/support/odbc).
#include "db/Connection.h"
#include "support/odbc/FakeServer.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The server answers by the statement's text alone (fakeodbc::byMarks).
std::unique_ptr<db::Connection> openFakeServer() {
    fakeodbc::serverIn(NESTOVIA_FAKE_ODBC_DRIVER).reset();
    db::OdbcOptions o;
    o.server = QStringLiteral("SQLSERVER01");
    o.userId = QStringLiteral("encoder");
    o.driver = QStringLiteral(NESTOVIA_FAKE_ODBC_DRIVER);
    return db::Connection::openOdbc(o);
}

}  // namespace

// The failure is told by its own number, whichever record holds it: a lock time-out is busy (and
// tried again), a duplicate key refused (the key is taken), a constraint conflict a bad value.
TEST(OdbcDiagnostics, AFailureIsToldByItsOwnNumberNotByTheTerminationAfterIt) {
    const std::unique_ptr<db::Connection> conn = openFakeServer();
    struct Case {
        const char* records;  // the native numbers, in the server's order
        db::ErrorKind kind;
    };
    const Case cases[] = {
        {"1222_3621", db::ErrorKind::Busy},      {"2627_3621", db::ErrorKind::Refused}, {"547_3621", db::ErrorKind::BadValue},
        {"1205", db::ErrorKind::Busy},           {"3621_1222", db::ErrorKind::Busy},     {"50000_3621", db::ErrorKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        const QString name = QStringLiteral("RADIOLOGY..spTest_Fail_") + QLatin1String(c.records);
        try {
            conn->execute(db::proc(name, {QStringLiteral("K1")}));
            ADD_FAILURE() << "a failure was taken for success";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The stored procedure ") + name + QStringLiteral(" failed"))) << e.message().toStdString();
        }
    }
}

// A save whose statement waited out the lock time-out runs again, and stands.
TEST(OdbcDiagnostics, ASaveMeetingALockTimeOutRunsAgain) {
    const std::unique_ptr<db::Connection> conn = openFakeServer();
    std::vector<std::pair<db::ErrorKind, bool>> told;
    db::setSaveAttemptObserver([&](int, const db::Error& e, bool again) { told.emplace_back(e.kind(), again); });
    int attempts = 0;
    db::retrySave(*conn, [&] {
        ++attempts;
        conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_FailOnce_1222_3621"), {QStringLiteral("K1")}));
    });
    db::setSaveAttemptObserver({});
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(told, (std::vector<std::pair<db::ErrorKind, bool>>{{db::ErrorKind::Busy, true}}));
    EXPECT_EQ(conn->transactionDepth(), 0);
}

// After a failure inside a save the server is asked whether its transaction goes on: after a lock
// time-out it does, and the caller may go on with the save; a deadlock victim's was ended by the
// server, so nothing more runs in it and the save is told busy, to run again.
TEST(OdbcDiagnostics, AfterAFailureInASaveTheServerIsAskedWhetherItsTransactionGoesOn) {
    const std::unique_ptr<db::Connection> conn = openFakeServer();
    const db::Statement next = db::proc(QStringLiteral("RADIOLOGY..spTest_Log"), {QStringLiteral("K2")});
    {
        db::Transaction save(*conn);
        EXPECT_THROW(conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Fail_1222_3621"), {QStringLiteral("K1")})), db::Error);
        EXPECT_NO_THROW(conn->execute(next));
        EXPECT_NO_THROW(save.commit());
    }
    {
        db::Transaction save(*conn);
        EXPECT_THROW(conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Fail_1205"), {QStringLiteral("K1")})), db::Error);
        try {
            conn->execute(next);
            ADD_FAILURE() << "a statement ran after the server ended the save's transaction";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << e.message().toStdString();
        }
        EXPECT_THROW(save.commit(), db::Error);
    }
    EXPECT_EQ(conn->transactionDepth(), 0);
}
