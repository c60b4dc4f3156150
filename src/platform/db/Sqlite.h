#pragma once
// Statement running on a raw SQLite handle, shared by the embedded connection and the
// stand-in's procedures.
#include "Error.h"
#include "Recordset.h"

#include <QVariantList>

struct sqlite3;

namespace db::sqlite {

struct Outcome {
    Recordset rows;
    int affected = 0;
};

// Runs one statement (no rewriting) with bound values. Throws db::Error with a clear message.
Outcome run(sqlite3* handle, const QString& sql, const QVariantList& binds, bool wantRows);
// Runs a script of several statements without values (schema and demo files).
void runScript(sqlite3* handle, const QString& script, const QString& what);
// The failure SQLite reports for the last call: its message made fit to show, and its kind.
Error failure(sqlite3* handle, int code, const QString& what);

}  // namespace db::sqlite
