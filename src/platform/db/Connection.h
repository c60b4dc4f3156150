#pragma once
#include "Error.h"
#include "Recordset.h"
#include "Statement.h"

#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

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

// One step of a transaction. The outermost transaction begins, commits or rolls back; an inner one
// is a savepoint of it, numbered by its depth (1 for the first inner one), that is set, released
// (its work joins the transaction's) or rolled back to (its work undone, the transaction goes on).
struct TransactionStep {
    enum Kind { Begin, Savepoint, Release, RollbackTo, Commit, Rollback };
    Kind kind;
    int savepoint = 0;  // Savepoint, Release, RollbackTo: which one

    // The name the savepoint goes by in the database.
    QString savepointName() const { return QStringLiteral("nestovia_%1").arg(savepoint); }
};

// The one connection the login component hands out. Statements run on it by execute() or by
// open(); every failure throws db::Error with a message fit to show the user.
class Connection {
public:
    virtual ~Connection();

    // The embedded stand-in: the database files are created, with their schema and demo data,
    // on first use (see db::EmbeddedStoreSettings).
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

    // Transactions nest: the outermost one commits, inner ones are savepoints, and an inner one
    // rolled back undoes its own work only. Where the database ends the whole transaction under a
    // failure (the server's deadlock victim) or leaves it fit only to be rolled back, it is rolled
    // back whole at once: nothing more runs in it, and its commit says that nothing was saved.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return depth_; }

    // How long a wait for another workstation's locks lasts before the database is reported busy.
    virtual int busyTimeoutMs() const { return commandTimeout_ * 1000; }
    // While a save runs under retrySave, every wait for another workstation's locks ends by this
    // moment, however many times the save is tried; never otherwise.
    QDeadlineTimer saveDeadline() const { return saveDeadline_; }

protected:
    struct Result {
        Recordset rows;
        int affected = -1;
        QString updatableTable;  // set when the rows came from a plain one-table select
    };
    virtual Result run(const Statement& statement, bool wantRows) = 0;
    // One step of a transaction, which each backend writes in its own database's words.
    virtual void runStep(const TransactionStep& step) = 0;
    // Whether the transaction begun can still go on (asked after a failure inside it, and before
    // an inner transaction is rolled back to its savepoint).
    virtual bool transactionAlive() { return true; }

private:
    friend class Recordset;
    friend class SaveDeadline;
    void writeBack(Recordset::UpdateTarget& target, const QStringList& columns);
    // Runs a statement: refused with a value no database can store as it is, or in a transaction
    // rolled back whole; a failure that ended the transaction rolls it back whole.
    Result runStatement(const Statement& statement, bool wantRows);
    void loseTransaction();
    Error undoneError() const;

    QDeadlineTimer saveDeadline_{QDeadlineTimer::Forever};

    int commandTimeout_ = 30;
    int cursorLocation_ = 2;
    int depth_ = 0;
    // The database ended the transaction (or left it fit only to be rolled back) and it was rolled
    // back whole; `undoneKind_`: the kind of the failure that ended it (a deadlock is Busy, so the
    // save is tried again), `lastFailure_`: of the latest failure in the transaction.
    bool undone_ = false;
    ErrorKind undoneKind_ = ErrorKind::Other;
    ErrorKind lastFailure_ = ErrorKind::Other;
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

// What the one rule tries again: a failure another workstation caused that need not recur, a busy
// database (Busy) or a row changed since it was read (ChangedByAnother). A refusal (Refused: what
// the save would take is taken, cancelled or settled) and every other failure never are.
bool triedAgain(const Error& failure);

// The one rule of every save that another workstation may get in the way of. `save` runs in a
// transaction of its own, which is then committed; when another workstation held the database
// (Busy) or changed a row that was read (ChangedByAnother), nothing stands of the attempt, and it
// runs again after a short, growing pause (so two workstations fall out of step). All attempts
// together wait about one busy time-out for a workstation that holds the database and does not
// let go: every such wait ends by the save's deadline, so an attempt that waited out the time-out
// is the last, and the clerk hears the database is busy after one time-out however the save meets
// it (at its start, in a statement or at its COMMIT). A wait during which other saves go on
// ending is a wait for a turn, not for a stuck workstation, and the backend lets it go on.
// Inside a caller's transaction `save` is one attempt of the caller's save, and a conflict goes to
// the caller. A save that must end for good throws Refused, never a kind of its own to escape the
// rule. Gives what `save` gives; throws the failure of the last attempt.
template <typename Save>
auto retrySave(Connection& connection, Save&& save) -> std::invoke_result_t<Save&>;

// Told of every failed attempt of a save under retrySave (its number from 1, the failure, and
// whether it is tried again). For tests; none is set in the program.
using SaveAttemptObserver = std::function<void(int attempt, const Error& failure, bool tryAgain)>;
void setSaveAttemptObserver(SaveAttemptObserver observer);

// While it lives, every wait of the connection for another workstation's locks ends by
// `deadline` (or by an earlier one already set).
class SaveDeadline {
public:
    SaveDeadline(Connection& connection, QDeadlineTimer deadline);
    ~SaveDeadline();
    SaveDeadline(const SaveDeadline&) = delete;
    SaveDeadline& operator=(const SaveDeadline&) = delete;
    QDeadlineTimer deadline() const { return connection_.saveDeadline_; }

private:
    Connection& connection_;
    QDeadlineTimer before_;
};

// Runs `attempt` again while it fails as Busy (or, with `changedToo`, ChangedByAnother), with a
// short, growing pause, until `deadline` leaves no room for a pause or `mostAttempts` were made;
// each failure is told to `told` when set. Throws the last failure.
void retryWithin(QDeadlineTimer deadline, const std::function<void()>& attempt, bool changedToo, int mostAttempts,
                 const std::function<void(int, const Error&, bool)>& told = {});

namespace detail {
void retrySave(Connection& connection, const std::function<void()>& attempt);
}

template <typename Save>
auto retrySave(Connection& connection, Save&& save) -> std::invoke_result_t<Save&> {
    using Result = std::invoke_result_t<Save&>;
    if constexpr (std::is_void_v<Result>) {
        detail::retrySave(connection, [&] {
            Transaction t(connection);
            save();
            t.commit();
        });
    } else {
        std::optional<Result> out;
        detail::retrySave(connection, [&] {
            out.reset();
            Transaction t(connection);
            Result r = save();
            t.commit();
            out.emplace(std::move(r));
        });
        return std::move(*out);
    }
}

}  // namespace db
