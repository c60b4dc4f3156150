#include "ServerShape.h"

#include <QtGlobal>
#include <vector>

namespace db {

QString procedureKey(const QString& fullName);

namespace {

struct Shape {
    QHash<QString, QStringList> procedures;  // by procedureKey
    QSet<QString> tables;                    // "database.table", small letters
    QSet<QString> columns;                   // "database.table.column", small letters
    QHash<QString, QStringList> columnsOf;   // "database.table" (small letters) -> its columns
};

Shape& current() {
    static Shape s;
    return s;
}

}  // namespace

void setServerShape(ServerShape shape) {
    Shape s;
    for (auto it = shape.procedures.cbegin(); it != shape.procedures.cend(); ++it) s.procedures.insert(procedureKey(it.key()), it.value());
    for (const QString& t : shape.tables) s.tables.insert(t.toLower());
    for (auto it = shape.columns.cbegin(); it != shape.columns.cend(); ++it)
        for (const QString& c : it.value()) {
            s.columns.insert(it.key().toLower() + QLatin1Char('.') + c.toLower());
            s.columnsOf[it.key().toLower()] << c;
        }
    current() = std::move(s);
}

namespace shape {

bool askedByEnvironment() { return qEnvironmentVariable("NESTOVIA_STANDIN_PROFILE") == QLatin1String("server"); }

QString hiddenName(int position) { return QStringLiteral("Column%1").arg(position + 1); }

Recordset answer(const QString& procedure, Recordset rows) {
    const auto found = current().procedures.constFind(procedureKey(procedure));
    if (found == current().procedures.cend() || rows.fieldCount() == 0) return rows;
    std::vector<int> positions;
    QStringList names;
    for (const QString& entry : *found) {
        const bool byPosition = entry.startsWith(QLatin1Char('#'));
        const QString name = byPosition ? entry.mid(1) : entry;
        const int at = rows.fieldIndex(name);
        if (at < 0) continue;  // a column this call of the procedure does not give (another mode)
        positions.push_back(at);
        names << (byPosition ? hiddenName(int(names.size())) : rows.fieldName(at));
    }
    return rows.columnsAt(positions, names);
}

bool standInOnly(const QString& database, const QString& table, const QString& column) {
    const QString t = database.toLower() + QLatin1Char('.') + table.toLower();
    if (current().tables.contains(t)) return true;
    return !column.isEmpty() && current().columns.contains(t + QLatin1Char('.') + column.toLower());
}

QStringList standInColumnsOf(const QString& database, const QString& table) {
    return current().columnsOf.value(database.toLower() + QLatin1Char('.') + table.toLower());
}

}  // namespace shape
}  // namespace db
