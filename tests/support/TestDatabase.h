#pragma once
#include "support/Printing.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace support {

// The statements of a script: separated by ';' at a line's end, comment lines ("--") left out.
QStringList splitStatements(const QString& script);
// The text of tests/support/fixtures/<name>.sql; fails the test when there is none.
QString fixtureText(const QString& name);

// Whether the tests run on the stand-in shaped as the hospital's server answers
// (NESTOVIA_STANDIN_PROFILE=server): conn() and openAnother() are then server-shaped, while
// exec(), fixture(), query() and scalar() arrange and read the stand-in's own rows as they are.
bool serverShaped();
// The one place a test opens a connection on a store's files (dir). A workstation's connection
// meets the database as the program does: server-shaped on a server-shaped run. The stand-in's
// own connection arranges a test and reads its rows back (tables and columns the server does not
// have included): it never stands for a workstation.
std::unique_ptr<db::Connection> openWorkstation(const QString& dir, int busyTimeoutMs = 5000, bool mustWrite = false);
std::unique_ptr<db::Connection> openStandIn(const QString& dir, int busyTimeoutMs = 5000);

// A store an earlier release made, kept in tests/support/fixtures/stores/<name>: its files are
// copied into the test's folder and opened as the program opens the store it finds there.
struct StoreCopy {
    // Named by a Latin-1 view, so that a brace of texts is never taken for it (that is a list of
    // fixtures).
    explicit StoreCopy(QLatin1StringView store) : name(store) {}
    QString name;
    // Run on the copied folder before the program first opens it (rows a release could have left).
    std::function<void(const QString& folder)> beforeOpening;
};

// A fresh embedded hospital database in a temporary folder, for one test.
// SchemaOnly gives empty tables (add the rows a test needs with exec() or a fixture);
// Demo gives the demo data the program starts with.
class TestDatabase {
public:
    explicit TestDatabase(hospital::Data data = hospital::Data::SchemaOnly);
    // An empty store with the named fixtures loaded (tests/support/fixtures/<name>.sql).
    explicit TestDatabase(const QStringList& fixtures, hospital::Data data = hospital::Data::SchemaOnly);
    // A copy of a kept store (no demo rows are added to it).
    explicit TestDatabase(const StoreCopy& store);
    ~TestDatabase();

    db::Connection& conn() { return *conn_; }
    std::unique_ptr<db::Connection> takeConnection();  // e.g. for a login component
    // A second connection on the same files (another workstation).
    std::unique_ptr<db::Connection> openAnother(int busyTimeoutMs = 5000) const;
    // A connection for arranging a test and reading its rows back: the stand-in as it is, on a
    // server-shaped run too.
    std::unique_ptr<db::Connection> openArranging() const;
    QString dataDir() const { return dir_.path(); }

    // Runs SQLite text on the files (tables as DATABASE.table); for arranging a test.
    void exec(const QString& sqliteText);
    // Loads tests/support/fixtures/<name>.sql.
    void fixture(const QString& name);
    // Reads with the connection, in the hospital's dialect.
    db::Recordset query(const QString& text, const QVariantList& values = {});
    QString scalar(const QString& text, const QVariantList& values = {});

    // Every statement sent through conn(), rendered, in order.
    const std::vector<QString>& sent() const { return *sent_; }
    void clearSent() { sent_->clear(); }

    // Arranges rows with values: conn(), or on a server-shaped run a connection of the stand-in's own.
    db::Connection& arranging();

private:

    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> conn_;
    std::unique_ptr<db::Connection> arranging_;
    std::shared_ptr<std::vector<QString>> sent_ = std::make_shared<std::vector<QString>>();
};

}  // namespace support
