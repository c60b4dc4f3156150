#pragma once
// Statement running on a raw SQLite handle, shared by the embedded connection and the
// stand-in's procedures.
#include "Error.h"
#include "Recordset.h"

#include <QVariantList>
#include <functional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

struct Outcome {
    Recordset rows;
    int affected = 0;
};

// Runs one statement (no rewriting) with bound values. Throws db::Error with a clear message.
// With `readingOnly`, a statement that would write is refused before it runs.
Outcome run(sqlite3* handle, const QString& sql, const QVariantList& binds, bool wantRows, bool readingOnly = false);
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
    bool told_ = false;
};
// A handle whose prepared statements are kept between runs (until dropStatements, which must come
// before the handle is closed). Other handles prepare each statement anew.
void keepStatements(sqlite3* handle);
void dropStatements(sqlite3* handle);
// Runs a script of several statements without values (schema and demo files).
void runScript(sqlite3* handle, const QString& script, const QString& what);
// The failure SQLite reports for the last call: its message made fit to show, and its kind. A
// damaged or read-only database is named by its file (among those `sql` reads or writes); a busy
// database is told in words that fit a read when `reading`.
Error failure(sqlite3* handle, int code, const QString& what, const QString& sql = {}, bool reading = false);

}  // namespace db::sqlite
