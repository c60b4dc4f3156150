/*
 * Gives a server-shaped embedded connection only what the described server would: calls, answers
 * and tables outside the description are refused, and each answer's rows and columns are cut to
 * the server's. setServerShape builds a lower-cased lookup into one shared Shape, replacing
 * whatever was set before. The shape functions read that Shape: checkKnown and answer for
 * procedure calls, known and wholeTable for plain statements. answer picks the first described
 * Answer whose argument fits the call, filters rows by kind, then selects and renames columns.
 */
#include "ServerShape.h"

#include "Error.h"

#include <QSet>
#include <algorithm>
#include <QtGlobal>
#include <vector>

namespace db {

QString procedureKey(const QString& fullName);

namespace {

// The lookup form of ServerShape: procedures keyed by procedureKey, tables and columns lower-cased
// for case-blind lookups.
struct Shape {
    QHash<QString, QList<ServerShape::Answer>> procedures;  // by procedureKey
    QHash<QString, QSet<QString>> tables;                    // "database.table" -> columns (small letters)
    QSet<QString> wholeTables;                               // "database.table" (small letters)
};

// One Shape shared by every caller; empty until setServerShape runs, so before that every
// procedure and table is unknown.
Shape& current() {
    static Shape s;
    return s;
}

QString tableKey(const QString& database, const QString& table) { return database.toLower() + QLatin1Char('.') + table.toLower(); }

bool fits(const ServerShape::Answer& answer, const QVariantList& values) {
    if (answer.argument < 0) return true;
    // A call with fewer values than `argument` compares as an empty string, so it fits only an
    // answer that lists "" among its values.
    const QString value = answer.argument < values.size() ? values[answer.argument].toString().trimmed() : QString();
    for (const QString& v : answer.values)
        if (v.compare(value, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The rows of `rows` whose column `answer.rowsOf` holds one of `answer.rowValues`.
Recordset rowsOfKind(const QString& procedure, const ServerShape::Answer& answer, Recordset& rows) {
    // A negative index means the column is absent.
    const int at = rows.fieldIndex(answer.rowsOf);
    if (at < 0)
        throw Error(QStringLiteral("The stand-in's %1 gives no column %2, which tells its rows apart.").arg(procedure.trimmed(), answer.rowsOf));
    std::vector<QVariant> cells;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString kind = rows.text(at).trimmed();
        if (!std::any_of(answer.rowValues.cbegin(), answer.rowValues.cend(),
                         [&](const QString& v) { return v.compare(kind, Qt::CaseInsensitive) == 0; }))
            continue;
        // Row-major: each kept row appends every one of its cells, so the new Recordset keeps the
        // original field order.
        for (int c = 0; c < rows.fieldCount(); ++c) cells.push_back(rows.value(c));
    }
    return Recordset(rows.fieldNames(), std::move(cells));
}

}  // namespace

void setServerShape(ServerShape shape) {
    Shape s;
    for (auto it = shape.procedures.cbegin(); it != shape.procedures.cend(); ++it) s.procedures.insert(procedureKey(it.key()), it.value());
    for (auto it = shape.tables.cbegin(); it != shape.tables.cend(); ++it) {
        const QString key = it.key().toLower();
        QSet<QString>& columns = s.tables[key];
        for (const QString& c : it.value()) columns.insert(c.toLower());
        // The table's entry was already created by operator[] above, so a whole table is also
        // found by known().
        if (it.value().isEmpty()) s.wholeTables.insert(key);
    }
    // Built in a local first, so a caller never sees a half-filled shape.
    current() = std::move(s);
}

namespace shape {

bool askedByEnvironment() { return qEnvironmentVariable("NESTOVIA_STANDIN_PROFILE") == QLatin1String("server"); }

QString hiddenName(int position) { return QStringLiteral("Column%1").arg(position + 1); }

void checkKnown(const QString& procedure) {
    if (!current().procedures.contains(procedureKey(procedure)))
        throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()), ErrorKind::MissingObject);
}

Recordset answer(const QString& procedure, const QVariantList& values, Recordset rows) {
    checkKnown(procedure);
    // The answers as the shape holds them (not a copy): `found` points into them.
    const QList<ServerShape::Answer>& answers = *current().procedures.constFind(procedureKey(procedure));
    const ServerShape::Answer* found = nullptr;
    for (const ServerShape::Answer& a : answers)
        if (fits(a, values)) {
            found = &a;
            break;
        }
    if (!found)
        throw Error(QStringLiteral("What the server's %1 gives for this call is not described.").arg(procedure.trimmed()));
    // A procedure that gives nothing to read: no rows reach the program.
    if (found->columns.isEmpty()) return {};
    // A result with no columns is passed on as is, untouched by row filtering or column checks.
    if (rows.fieldCount() == 0) return rows;
    if (!found->rowsOf.isEmpty()) rows = rowsOfKind(procedure, *found, rows);
    // Checked after the row filter, so "*" still honours rowsOf.
    if (found->columns == QStringList{QStringLiteral("*")}) return rows;
    std::vector<int> positions;
    QStringList names;
    for (const QString& described : found->columns) {
        const bool optional = described.startsWith(QLatin1Char('?'));
        const QString entry = optional ? described.mid(1) : described;
        const bool byPosition = entry.startsWith(QLatin1Char('#'));
        const QString name = byPosition ? entry.mid(1) : entry;
        // `place` is the server column's position among those kept so far, because skipped
        // optional columns add no name; for {"Name", "#", "?Extra", "#Code"} with Extra absent,
        // "#" takes column 1 as Column2 and "#Code" becomes Column3.
        const int place = int(names.size());
        // An empty name ("#" alone) takes the column at the same place, if there is one.
        const int at = name.isEmpty() ? (place < rows.fieldCount() ? place : -1) : rows.fieldIndex(name);
        if (at < 0 && optional) continue;
        if (at < 0)
            throw Error(QStringLiteral("The stand-in's %1 gives no column %2, which the server gives.")
                            .arg(procedure.trimmed(), name.isEmpty() ? QString::number(place + 1) : name));
        positions.push_back(at);
        names << (byPosition ? hiddenName(place) : rows.fieldName(at));
    }
    return rows.columnsAt(positions, names);
}

bool known(const QString& database, const QString& table, const QString& column) {
    const QString key = tableKey(database, table);
    const auto found = current().tables.constFind(key);
    if (found == current().tables.cend()) return false;
    // Stored columns are lower-case, so the column is lowered too; a table of the program's own
    // accepts any column.
    return column.isEmpty() || current().wholeTables.contains(key) || found->contains(column.toLower());
}

bool wholeTable(const QString& database, const QString& table) { return current().wholeTables.contains(tableKey(database, table)); }

}  // namespace shape
}  // namespace db
