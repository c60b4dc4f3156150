#pragma once
// An open report: a template with the values of its parameter fields, the locations of its tables
// and its two text properties, ready to be filled from a database connection.
#include "Document.h"
#include "Kinds.h"
#include "Template.h"

#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db { class Connection; class Recordset; }

namespace report {

// A data source the program registers for its templates: a table written `source = NAME` reads
// its rows from this function, given the print's connection and the table's arguments, where
// another table reads a database table or procedure. Registering a name again replaces it.
using Source = std::function<db::Recordset(db::Connection& connection, const QVariantList& arguments)>;
void registerSource(const QString& name, Source source);

class ParameterField {
public:
    explicit ParameterField(ParameterDecl decl) : decl_(std::move(decl)) {}

    const QString& name() const { return decl_.name; }
    ParameterType type() const { return decl_.type; }
    bool hasCurrentValue() const { return has_; }
    // A QString, a double, a QDate or a QDateTime by the field's type; Null without a value.
    const QVariant& currentValue() const { return value_; }

    // Gives the field its value. Date and date-time fields take a date or a text month/day/year
    // ("03/15/2024", "03/15/2024 2:30 PM"), number fields a number or a numeric text; an empty text
    // leaves the field without a value. Throws report::Error for a value the field cannot take.
    void setCurrentValue(const QVariant& value);
    void clearCurrentValue() { value_ = QVariant(); has_ = false; }

private:
    ParameterDecl decl_;
    QVariant value_;
    bool has_ = false;
};

class Table {
public:
    explicit Table(const TableDecl& decl) : decl_(&decl), location_(decl.location) {}
    const QString& name() const { return decl_->name; }
    bool isProcedure() const { return decl_->procedure; }
    // DATABASE.dbo.name; changed by the location rule (logOnTables).
    const QString& location() const { return location_; }
    void setLocation(const QString& location) { location_ = location; }
    const TableDecl& declaration() const { return *decl_; }

private:
    const TableDecl* decl_;
    QString location_;
};

class Report {
public:
    // Opens a template. Paths written with backslashes ("...\Report\ChargeSlipNew.rpt") are
    // accepted, and a file whose name differs only in case is found. Throws report::Error.
    static std::unique_ptr<Report> open(const QString& path);
    explicit Report(Template definition);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const Template& definition() const { return template_; }
    const QString& path() const { return template_.path; }
    QString fileName() const { return template_.fileName(); }

    std::vector<ParameterField>& parameterFields() { return fields_; }
    const std::vector<ParameterField>& parameterFields() const { return fields_; }
    std::vector<Table>& tables() { return tables_; }
    const std::vector<Table>& tables() const { return tables_; }

    // The report's two text properties, printed as {{institution.name}} and {{institution.address}}.
    const QString& institutionName() const { return institutionName_; }
    void setInstitutionName(const QString& v) { institutionName_ = v; }
    const QString& institutionAddress() const { return institutionAddress_; }
    void setInstitutionAddress(const QString& v) { institutionAddress_ = v; }

    // Positional filling: value i goes to the i-th parameter field in the template's order; values
    // beyond the fields are ignored, fields beyond the values keep no value.
    void setParameterValues(const QVariantList& values);
    // Filling by name: every field whose name matches gets the value; gives how many matched.
    int setParameterValue(const QString& name, const QVariant& value, NameMatch match = NameMatch::UpperCase);

    // Points every table at the database by the location rule (see report::relocate).
    void logOnTables(const QString& database);

    // The rows of one of its tables, read through the connection with the values bound, as fill()
    // reads them. Throws db::Error (or report::Error for a data source that is not known).
    db::Recordset read(db::Connection& connection, const Table& table) const;

    // Reads the tables through the connection (values bound) and fills the layout.
    // Throws report::Error naming the file and the table when a read fails.
    std::shared_ptr<Document> fill(db::Connection& connection, const QString& caption) const;

private:
    Template template_;
    std::vector<ParameterField> fields_;
    std::vector<Table> tables_;
    QString institutionName_, institutionAddress_;
};

}  // namespace report
