#include "cash/PatientLedger.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "vb/Runtime.h"

#include <QStringList>
#include <vector>

namespace cash {

namespace {

// The particulars' column of a printed ledger line, in characters (the template's heading matches
// it), and the width of each amount.
constexpr int kParticulars = 40;
constexpr int kAmount = 13;

// A text in lines of at most `width` characters, broken after a blank where the line has one.
QStringList linesOf(const QString& text, int width) {
    QStringList lines;
    QString rest = text.trimmed();
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= 0) cut = width;
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    return lines;
}

}  // namespace

db::Recordset PatientLedgerRows(db::Connection& conn, const QVariantList& arguments) {
    QVariantList values;
    for (const QVariant& a : arguments) values << a.toString();
    db::Recordset rows = conn.open(db::proc(QStringLiteral("RADIOLOGY..spOB_PatientLedger"), values));
    QStringList columns = rows.fieldNames();
    int line = int(columns.indexOf(QStringLiteral("Line")));
    if (line < 0) {
        line = int(columns.size());
        columns << QStringLiteral("Line");
    }
    const auto amount = [&](const char* field) {
        const QVariant v = rows.value(QString::fromLatin1(field));
        return (v.isNull() ? QString() : vb::Format(v.toDouble(), QStringLiteral("#,##0.00"))).rightJustified(kAmount);
    };
    std::vector<QVariant> cells;
    cells.reserve(size_t(rows.recordCount()) * size_t(columns.size()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString head = rows.text(QStringLiteral("EntryDate")).leftJustified(19) + QStringLiteral("  ") +
                             rows.text(QStringLiteral("RefNum")).leftJustified(12, QLatin1Char(' '), true) + QStringLiteral("  ");
        const QStringList particulars = linesOf(rows.text(QStringLiteral("Particulars")), kParticulars);
        QString text = head + particulars.front().leftJustified(kParticulars) + amount("Charges") + amount("Credits") + amount("Balance");
        for (qsizetype i = 1; i < particulars.size(); ++i)
            text += QLatin1Char('\n') + QString(head.size(), QLatin1Char(' ')) + particulars[i];
        for (int f = 0; f < int(columns.size()); ++f) cells.push_back(f == line ? QVariant(text) : rows.value(f));
    }
    return db::Recordset(columns, std::move(cells));
}


}  // namespace cash
