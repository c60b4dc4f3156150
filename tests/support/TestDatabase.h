#pragma once
#include "support/Printing.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"

#include <QStringList>
#include <QTemporaryDir>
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

// A fresh embedded hospital database in a temporary folder, for one test.
// SchemaOnly gives empty tables (add the rows a test needs with exec() or a fixture);
// Demo gives the demo data the program starts with.
class TestDatabase {
public:
    explicit TestDatabase(hospital::Data data = hospital::Data::SchemaOnly);
    // An empty store with the named fixtures loaded (tests/support/fixtures/<name>.sql).
    explicit TestDatabase(const QStringList& fixtures, hospital::Data data = hospital::Data::SchemaOnly);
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

private:
    db::Connection& arranging();  // conn(), or on a server-shaped run a connection of the stand-in's own

    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> conn_;
    std::unique_ptr<db::Connection> arranging_;
    std::shared_ptr<std::vector<QString>> sent_ = std::make_shared<std::vector<QString>>();
};

}  // namespace support
