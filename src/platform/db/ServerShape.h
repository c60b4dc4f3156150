#pragma once
// How the hospital's own server answers, as far as the program may rely on it: what each stored
// procedure gives the program to read, and which tables and columns a plain statement may name.
// An embedded connection opened with EmbeddedOptions::serverShaped answers only that much, so
// that the program can be run and tested as it would meet the server.
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

struct ServerShape {
    // What one call of a procedure gives. `argument` >= 0 ties the answer to calls whose value at
    // that place (0 = the first) is one of `values` (trimmed, any case); -1 answers every call.
    // Each entry of `columns` is one column, in the server's order:
    //   "Name"   a column the program reads by name (the stand-in's column of that name);
    //   "#Name"  a column read by its place: the stand-in's column of that name, under a hidden
    //            name (the server names it as it likes);
    //   "#"      a column read by its place: the stand-in's column at that same place, hidden;
    //   "*"      alone: every column as the stand-in gives it (the program's own procedures,
    //            whose columns are the program's design).
    // "?" before "Name" or "#Name" makes the column optional: one the server may give or not (its
    // procedure decides). It is given where the stand-in's answer has it and left out where not,
    // the columns after it then standing one place earlier.
    // No entry: the procedure gives the program nothing to read.
    // `rowsOf`, when set, gives only the stand-in's rows whose column of that name holds one of
    // `rowValues` (trimmed, any case): where the server has two procedures for two kinds of rows
    // that the stand-in answers from one query, each gives only its own kind. The column itself
    // reaches the program only when `columns` names it.
    struct Answer {
        int argument = -1;
        QStringList values;
        QStringList columns;
        QString rowsOf;
        QStringList rowValues;
    };
    // Procedure (full name, any spelling) -> its answers; the first that fits a call is used. A
    // procedure not named here does not exist on the server.
    QHash<QString, QList<Answer>> procedures;
    // "DATABASE.table" (any case) -> the columns a plain statement may name; an empty list: every
    // column (a table of the program's own). A table not named here does not exist on the server.
    QHash<QString, QStringList> tables;
};

// Set once, before the first server-shaped connection (the stand-in does so when installed).
void setServerShape(ServerShape shape);

namespace shape {

// Refuses a procedure the server does not have, as the server does (db::Error naming it).
void checkKnown(const QString& procedure);
// The rows of `procedure`, called with `values`, as the server gives them. A described column the
// stand-in's answer lacks is a fault of the stand-in: db::Error naming the procedure and column.
Recordset answer(const QString& procedure, const QVariantList& values, Recordset rows);
// Whether a plain statement may name the table (column empty) or the table's column.
bool known(const QString& database, const QString& table, const QString& column = {});
// Whether every column of the table may be named (a table of the program's own).
bool wholeTable(const QString& database, const QString& table);
// Whether this run was asked to answer as the server does: NESTOVIA_STANDIN_PROFILE=server in
// the environment (for trying the program and its tests as they meet the hospital's server).
bool askedByEnvironment();
// The name a column read by position carries on the server-shaped connection.
QString hiddenName(int position);

}  // namespace shape
}  // namespace db
