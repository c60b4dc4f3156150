#pragma once
#include "Error.h"
#include "Recordset.h"
#include "Statement.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {

// Where the embedded backend keeps its files and how long it waits for a busy database.
struct EmbeddedOptions {
    QString dataDir;          // one SQLite file per hospital database, plus nestovia.db
    int busyTimeoutMs = 5000;  // a locked database is waited for this long, then reported
    bool mustWrite = false;    // a folder or file that cannot be written is refused when opening
    // Answer as the hospital's server does (see ServerShape.h): each described procedure gives only
    // its documented columns, and a table or column only the stand-in has is unknown to statements.
    bool serverShaped = false;
};

// A SQL Server reached through ODBC.
struct OdbcOptions {
    QString server;            // host[,port] or host\instance
    QString database;          // default database; statements name theirs anyway
    QString userId;
    QString password;          // never logged, never shown
    QString driver = QStringLiteral("FreeTDS");
    int loginTimeoutSeconds = 5;
};

// The ODBC connection string of the options, every typed part quoted; throws db::Error for a port
// that is not a number.
QString odbcConnectionString(const OdbcOptions& options);
// A driver's message with every line that could carry the password left out.
QString withoutSecret(const QString& text, const QString& secret);

// The one connection the login component hands out. Statements run on it by execute() or by
// open(); every failure throws db::Error with a message fit to show the user.
class Connection {
public:
    virtual ~Connection();

    // The embedded stand-in: the database files are created, with their schema and demo data,
    // on first use (see db::setEmbeddedInitializer).
    static std::unique_ptr<Connection> openEmbedded(const EmbeddedOptions& options);
    static std::unique_ptr<Connection> openOdbc(const OdbcOptions& options);

    // Runs a statement; gives the number of rows it changed (-1 when unknown).
    int execute(const Statement& statement);
    // Runs a statement and gives its first result as a snapshot. A plain select of one table
    // gives an updatable recordset.
    Recordset open(const Statement& statement);

    // ADO's connection state: 0 closed, 1 open.
    int state() const { return isOpen() ? 1 : 0; }
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual QString backendName() const = 0;

    // Kept as the classic connection kept them: seconds, and 2 server / 3 client cursors.
    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds) { commandTimeout_ = seconds; }
    int cursorLocation() const { return cursorLocation_; }
    void setCursorLocation(int location) { cursorLocation_ = location; }

    // Every statement sent is reported here first (tests assert the exact statement a window sent).
    using Observer = std::function<void(const Statement&)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Transactions nest: the outermost one commits, inner ones are savepoints.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return depth_; }

protected:
    struct Result {
        Recordset rows;
        int affected = -1;
        QString updatableTable;  // set when the rows came from a plain one-table select
    };
    virtual Result run(const Statement& statement, bool wantRows) = 0;
    virtual void runControl(const QString& command) = 0;  // BEGIN, COMMIT, SAVEPOINT ...
    virtual bool supportsSavepoints() const { return true; }

private:
    friend class Recordset;
    void writeBack(Recordset::UpdateTarget& target, const QStringList& columns);

    int commandTimeout_ = 30;
    int cursorLocation_ = 2;
    int depth_ = 0;
    Observer observer_;
};

// RAII transaction: commit() makes the work stand, leaving the scope without it rolls back.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace db
