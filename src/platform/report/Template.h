#pragma once
// A report template: the parsed form of a Report/<name>.rpt file (see docs/report-templates.md).
#include "Failure.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace report {

// Every fault of a print: a missing or broken template, a value a parameter field cannot take,
// a table the database cannot read. message() names the file and the fault, fit to show the user.
class Error : public platform::Failure {
public:
    explicit Error(const QString& message, platform::ErrorKind kind = platform::ErrorKind::Other) : Failure(message, kind) {}
};

enum class ParameterType { Text, Number, Date, DateTime };

struct ParameterDecl {
    QString name;  // as written in the template, e.g. "@REQUESTNUM"
    ParameterType type = ParameterType::Text;
};

// One argument of a procedure or one value of a where clause: a parameter field or a literal.
struct Argument {
    int parameter = -1;  // index into the parameter fields, or -1 for a literal
    QString literal;
};

struct TableDecl {
    QString name;        // the name the layout reads it by
    QString location;    // DATABASE.dbo.name, as written
    bool procedure = false;
    QString source;      // a data source of the program (report::registerSource), in place of a location
    std::vector<Argument> arguments;  // of a procedure or a source
    QString columns;     // of a table: the select list ("*" when not given)
    QString where;       // of a table: condition with ? where the template wrote {Parameter}
    std::vector<Argument> whereValues;
    QString order;       // of a table: order-by list
    QStringList groups;  // columns the rows are grouped by, outermost first
    QStringList totals;  // columns summed for the table and for each group
    // `unit price = Price, Quantity, Amount`: the price column of a priced line, printed so that
    // quantity times the printed price makes the line's amount to the centavo (empty: none).
    QString unitPrice, unitQuantity, unitAmount;
};

struct PageDecl {
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(12, 12, 12, 12);
    QString fontFamily = QStringLiteral("DejaVu Sans");
    qreal fontPointSize = 9;
};

struct Template {
    QString path;     // the file it was read from
    PageDecl page;
    QString patient;  // layout text naming the patient of the report; empty when not about one patient
    std::vector<ParameterDecl> parameters;
    std::vector<TableDecl> tables;
    std::vector<std::pair<QString, QString>> formats;  // field name -> Format pattern
    // Layout texts (HTML with {{fields}}); tag names already folded to lower case.
    QString pageHeader, body, pageFooter;
    bool headerShowsPatient = false;  // the page header prints {{patient}} itself
    bool footerShowsPage = false;     // the page footer prints {{page}} itself

    // Reads and checks a template file; throws report::Error naming the file, the line and the fault.
    static Template load(const QString& path);
    static Template parse(const QString& text, const QString& path);

    QString fileName() const;
    int parameterIndex(const QString& name) const;  // case-insensitive; -1 when absent
    QString formatOf(const QString& field) const;   // case-insensitive; empty when none
};

// The location rule: everything before the first "." becomes the database name
// ("RADIOLOGY.dbo.tbX" printed against REPORTS is "REPORTS.dbo.tbX"); a location without a dot
// is kept as it is.
QString relocate(const QString& location, const QString& database);

}  // namespace report
