#pragma once
// Statement running on a raw SQLite handle, shared by the embedded connection and the
// stand-in's procedures.
#include "Error.h"
#include "Recordset.h"

#include <QVariantList>
#include <functional>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

struct Outcome {
    Recordset rows;
    int affected = 0;
};

// A check SQLite asks, while it prepares a statement, about each table and column the statement
// names (an authorizer: see sqlite3_set_authorizer). Its answers are part of the prepared statement.
struct Check {
    using Decide = int (*)(void* self, int action, const char* a, const char* b, const char* database, const char* trigger);
    Decide decide = nullptr;
    void* self = nullptr;
};

// The statements one connection keeps prepared between its runs, for as long as it is open: a save
// sends the same few texts again and again, and preparing one costs more than running it. The
// connection owns it and lets it go before it closes its handle. A statement is kept by what gives
// it its meaning: its text and the check it was prepared under (the same text run with and without
// the check is two statements).
class KeptStatements {
public:
    explicit KeptStatements(sqlite3* handle);
    ~KeptStatements();  // every kept statement is finalized
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    sqlite3* handle() const { return handle_; }
    struct Store;  // what is kept (Sqlite.cpp)
    Store& store() { return *store_; }

private:
    sqlite3* handle_;
    std::unique_ptr<Store> store_;
};

// Runs one statement (no rewriting) with bound values, prepared for this run. Throws db::Error with
// a clear message. With `readingOnly`, a statement that would write is refused before it runs. A
// text that cannot be stored as it is (a lone half of a two-part character) is refused.
Outcome run(sqlite3* handle, const QString& sql, const QVariantList& binds, bool wantRows, bool readingOnly = false);
// The same on a connection's handle, a text of one statement kept prepared for its next runs; with
// `check` in place while it is prepared and run (and only then).
Outcome run(KeptStatements& kept, const QString& sql, const QVariantList& binds, bool wantRows, bool readingOnly = false,
            Check check = {});
// The whole number in the first column of a kept statement's first row (0 when it gives none),
// read where SQLite keeps it: for a value read at every save, without a recordset.
qint64 integerOf(KeptStatements& kept, const QString& sql);
// Told each statement a connection runs (one at a time, also those inside a procedure), with its
// values, after it ran; statements the observer runs itself are not told. For checking the plans
// of the lists in tests; none is set in the program.
using StatementObserver = std::function<void(sqlite3* handle, const QString& sql, const QVariantList& values)>;
void setStatementObserver(StatementObserver observer);
// A statement whose rows its caller walks one by one and reads where SQLite keeps them (no copy),
// for the stand-in's procedures that do the work over many rows in the program. It may be run
// again with other values; the observer is told of it once, when its first run ends.
class Rows {
public:
    Rows(sqlite3* handle, const QString& sql);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    void start(const QVariantList& values);  // binds the values (again) and starts from the first row
    bool next();                             // false after the last row; throws db::Error on a failure
    // The current row's cells: SQLite's type (SQLITE_NULL, SQLITE_TEXT, ...), the cell as text.
    int type(int col) const;
    bool isNull(int col) const;
    std::string_view text(int col) const;
    double real(int col) const;
    qint64 integer(int col) const;

private:
    sqlite3* handle_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    QVariantList values_;
    bool started_ = false;
    bool told_ = false;
};
// Runs a script of several statements without values (schema and demo files).
void runScript(sqlite3* handle, const QString& script, const QString& what);
// The failure SQLite reports for the last call: its message made fit to show, and its kind. A
// damaged or read-only database is named by its file (among those `sql` reads or writes); a busy
// database is told in words that fit a read when `reading`. A journal another process removed in
// the moment SQLite went to open it (both clearing after the same save cut short) is a busy
// database: the next attempt finds it cleared.
Error failure(sqlite3* handle, int code, const QString& what, const QString& sql = {}, bool reading = false);

}  // namespace db::sqlite
