#pragma once
// Statement running on a raw SQLite handle, shared by the embedded connection and the
// stand-in's procedures.
#include "Error.h"
#include "Recordset.h"

#include <QVariantList>
#include <functional>

struct sqlite3;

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
// Runs a script of several statements without values (schema and demo files).
void runScript(sqlite3* handle, const QString& script, const QString& what);
// The failure SQLite reports for the last call: its message made fit to show, and its kind. A
// damaged or read-only database is named by its file (among those `sql` reads or writes); a busy
// database is told in words that fit a read when `reading`.
Error failure(sqlite3* handle, int code, const QString& what, const QString& sql = {}, bool reading = false);

}  // namespace db::sqlite
