#pragma once
// Filling a report's layout: the page header, body and page footer of a template with the values
// of its parameter fields, the rows of its tables and the report's two text properties.
//
// The layout language is the one docs/report-templates.md describes (variables, dotted names,
// sections over rows, groups and values, inverted sections, comments). The filling reads every
// value straight from the rows: a cell is formatted only when the layout prints it or asks whether
// it has a value, the groups are ranges of the sorted rows, and counts and sums are worked out
// from the rows when the layout asks for them.
#include "Template.h"

#include "db/Recordset.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

struct FilledLayout {
    QString header, body, footer;  // rich text, the page marks (Document) left in header and footer
};

class Fill {
public:
    // parameterValues: the current value of each parameter field, in the template's order (Null
    // for a field without a value).
    Fill(const Template& definition, std::vector<QVariant> parameterValues, const QString& institutionName,
         const QString& institutionAddress);
    ~Fill();
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;

    // The rows read for a table of the template, in the template's order. Sorts them by the
    // table's groups, and gives each line its price as printed (rowsAsPrinted). Throws
    // report::Error when a group, total or unit price names a column the rows lack.
    void addTable(const TableDecl& table, db::Recordset rows);

    // The filled layout texts. Throws report::Error for a fault of the layout text.
    FilledLayout layout() const;

    struct Data;  // the values and the rows, read by the renderer

private:
    std::unique_ptr<Data> d_;
};

// The rows of a table as they print: where the table declares a `unit price`, each line's price
// is the one whose product with the line's quantity makes its amount to the centavo (the stored
// price with the fewest decimals, two to six, that does; else the amount over the quantity); the
// amount is never changed. The rows themselves otherwise. Throws report::Error when the
// declaration names a column the rows lack.
db::Recordset rowsAsPrinted(const TableDecl& table, const db::Recordset& rows);

}  // namespace report
