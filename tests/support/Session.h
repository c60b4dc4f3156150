#pragma once
// A logged-in session of the program on a fresh embedded database, started exactly as the program
// starts (shell::startSession): a user logged in, the section's records read into the globals, the
// outside components connected. The server's clock is fixed; a second connection arranges and
// checks rows, as another workstation would; the statements the program sends are recorded.
//
//     TEST_F(SessionTest, ...) { session.exec("insert into ..."); ...; EXPECT_EQ(session.sent()...); }
//     support::Session s({"hospital", "patients", "exam-prices"});   // small named fixtures
#include "support/Printing.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace support {

class Session {
public:
    // Who logs in.
    struct User {
        QString id, employeeCode, name, initials;
    };
    // The user every session logs in as unless told otherwise.
    static User defaultUser() {
        return {QStringLiteral("MSANTOS"), QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS")};
    }
    // The server's and the workstation's "now" in every session: the morning of 10/16/2024.
    static QDateTime now() { return QDateTime(QDate(2024, 10, 16), QTime(10, 30)); }

    // The fixtures (tests/support/fixtures/<name>.sql) are loaded before the start-up, on an
    // empty store (SchemaOnly) unless data says otherwise.
    explicit Session(const QStringList& fixtures = {}, hospital::Data data = hospital::Data::SchemaOnly,
                     const User& user = defaultUser());
    // A session on a copy of a store an earlier release made (see StoreCopy).
    explicit Session(const StoreCopy& store, const User& user = defaultUser());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs hospital-dialect statements on the arranging connection (';' at line ends separates them).
    void exec(const QString& text);
    // Loads tests/support/fixtures/<name>.sql on the arranging connection.
    void fixture(const QString& name);
    db::Recordset query(const QString& text, const QVariantList& values = {});
    QString scalar(const QString& text, const QVariantList& values = {});

    // The login's connection: what the program sends.
    db::Connection& conn();
    // Every statement the program sent since the start-up, rendered.
    const std::vector<QString>& sent() const { return db.sent(); }
    void clearSent() { db.clearSent(); }
    // The statements sent whose text begins with `prefix` (case-insensitive).
    std::vector<QString> sentStarting(const QString& prefix) const;

    TestDatabase db;
    std::unique_ptr<db::Connection> arranging;

private:
    void arrange();                // the clocks and the arranging connection
    void start(const User& user);  // the login and the program's start-up
};

// A test with a session of its own.
class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(const QStringList& fixtures = {}) : session(fixtures) {}
    Session session;
};

}  // namespace support
