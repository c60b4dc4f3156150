// SQL Server reports some failures in several diagnostic records: the failure, then "The statement
// has been terminated." (3621). Met through Qt's ODBC driver and the driver manager, as on the
// hospital's server, with a driver standing in for the server's (tests/support/odbc).
#include "db/Connection.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<db::Connection> openFakeServer() {
    db::OdbcOptions o;
    o.server = QStringLiteral("SQLSERVER01");
    o.userId = QStringLiteral("encoder");
    o.driver = QStringLiteral(NESTOVIA_FAKE_ODBC_DRIVER);
    return db::Connection::openOdbc(o);
}

}  // namespace

// The failure is told by its own number, whichever record holds it: a lock time-out is busy (and
// tried again), a duplicate key or a constraint conflict a bad value.
TEST(OdbcDiagnostics, AFailureIsToldByItsOwnNumberNotByTheTerminationAfterIt) {
    const std::unique_ptr<db::Connection> conn = openFakeServer();
    struct Case {
        const char* records;  // the native numbers, in the server's order
        db::ErrorKind kind;
    };
    const Case cases[] = {
        {"1222_3621", db::ErrorKind::Busy},      {"2627_3621", db::ErrorKind::BadValue}, {"547_3621", db::ErrorKind::BadValue},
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
