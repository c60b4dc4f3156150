#pragma once
// How the hospital's own server answers, as far as the program may rely on it: what each stored
// procedure gives the program to read, and which tables and columns are the stand-in's own (the
// server has none of them). An embedded connection opened with EmbeddedOptions::serverShaped
// answers only that much, so that the program can be run and tested as it would meet the server.
#include "Recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db {

struct ServerShape {
    // Procedure (full name, any spelling) -> the columns it gives, in its own order. A name read
    // by position is written "#Name": it keeps its place, its name is the server's own (hidden).
    // A procedure not named here answers as the stand-in does.
    QHash<QString, QStringList> procedures;
    // Tables only the stand-in has, as "DATABASE.table" (any case).
    QStringList tables;
    // Columns only the stand-in has, per "DATABASE.table".
    QHash<QString, QStringList> columns;
};

// Set once, before the first server-shaped connection (the stand-in does so when installed).
void setServerShape(ServerShape shape);

namespace shape {

// The rows of `procedure` as the server gives them; unchanged for a procedure not described.
Recordset answer(const QString& procedure, Recordset rows);
// Whether the stand-in's own table or column (column empty: the table itself) is beyond the server.
bool standInOnly(const QString& database, const QString& table, const QString& column = {});
// The stand-in's own columns of a table the server has (as named in the shape).
QStringList standInColumnsOf(const QString& database, const QString& table);
// Whether this run was asked to answer as the server does: NESTOVIA_STANDIN_PROFILE=server in
// the environment (for trying the program and its tests as they meet the hospital's server).
bool askedByEnvironment();
// The name a column read by position carries on the server-shaped connection.
QString hiddenName(int position);

}  // namespace shape
}  // namespace db
