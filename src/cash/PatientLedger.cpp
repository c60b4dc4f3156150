#include "cash/PatientLedger.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "vb/Format.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace cash {

namespace {

// The printed ledger line's columns, in characters (the template's heading matches them): the
// date, the reference and the particulars left-aligned, two blanks after the date and after the
// reference, then the charges, the credits and the balance right-aligned in their widths.
constexpr int kDate = 19;
constexpr int kReference = 12;
constexpr int kParticulars = 40;
constexpr int kAmount = 13;
const QString kGap = QStringLiteral("  ");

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

// An entry as its printed lines: the first with every column, the particulars that do not fit
// their column going on under it on lines of their own. A reference longer than its column is cut
// there, so that it never pushes the particulars along.
QString ledgerLines(const QString& date, const QString& reference, const QString& particulars, const QString& charges,
                    const QString& credits, const QString& balance) {
    const QString head = date.leftJustified(kDate) + kGap + reference.leftJustified(kReference, QLatin1Char(' '), true) + kGap;
    const QStringList lines = linesOf(particulars, kParticulars);
    QString text = head + lines.front().leftJustified(kParticulars) + charges.rightJustified(kAmount) + credits.rightJustified(kAmount) +
                   balance.rightJustified(kAmount);
    const QString under(head.size(), QLatin1Char(' '));
    for (qsizetype i = 1; i < lines.size(); ++i) text += QLatin1Char('\n') + under + lines[i];
    return text;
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
    const vb::NumberFormat money(QStringLiteral("#,##0.00"));
    const auto amount = [&](const char* field) {
        const QVariant v = rows.value(QString::fromLatin1(field));
        return v.isNull() ? QString() : money(v.toDouble());
    };
    std::vector<QVariant> cells;
    cells.reserve(size_t(rows.recordCount()) * size_t(columns.size()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString text = ledgerLines(rows.text(QStringLiteral("EntryDate")), rows.text(QStringLiteral("RefNum")),
                                         rows.text(QStringLiteral("Particulars")), amount("Charges"), amount("Credits"), amount("Balance"));
        for (int f = 0; f < int(columns.size()); ++f) cells.push_back(f == line ? QVariant(text) : rows.value(f));
    }
    return db::Recordset(columns, std::move(cells));
}

}  // namespace cash
