/*
 * Opens a report template, gives its parameter fields their values, points its tables at a
 * database and fills a Document from the rows read. open locates the template file, and the
 * constructor makes one ParameterField for each declared parameter and one Table for each declared
 * table. Values are set by position or by name, with text turned into numbers or dates by the
 * field's type. fill then reads each table through read, which uses a registered data source, a
 * procedure or a built select statement with the current parameter values bound, hands the rows to
 * Fill and wraps the resulting layout in a Document. Read and template errors come back as
 * report::Error naming the template file. Registered data sources live in one process-wide map
 * keyed by the upper-cased name.
 */
#include "Report.h"

#include "Fill.h"

#include "db/Connection.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <map>

namespace report {

namespace {

// --- data sources of the program ---

std::map<QString, Source>& sources() {
    // A function-local static is built on its first call, so a registration made from anywhere,
    // including another file's static initializer, finds the map constructed.
    static std::map<QString, Source> all;
    return all;
}

db::Recordset readSource(const QString& name, db::Connection& connection, const QVariantList& arguments) {
    // registerSource stores keys upper-cased, so "census" and "CENSUS" find the same source.
    const auto found = sources().find(name.toUpper());
    if (found == sources().end()) throw Error(QStringLiteral("the data source \"%1\" is not known").arg(name));
    return found->second(connection, arguments);
}

// --- parameter values ---

QDateTime monthDayYear(const QString& text, bool withTime) {
    // simplified collapses runs of spaces, so the text splits at one space. The part before it
    // goes to vb::CDate and the rest is tried as a time. A null QDateTime, which setCurrentValue
    // refuses, means either part failed.
    const QString s = text.simplified();
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    const QDate date = vb::CDate(space < 0 ? s : s.left(space));
    if (!date.isValid()) return {};
    // A date-only field ignores any time text instead of checking it, and takes midnight.
    if (space < 0 || !withTime) return QDateTime(date, QTime(0, 0));
    QString time = s.mid(space + 1).toUpper();
    // Upper-casing and then joining the marker to the digits turns "2:30 pm" into "2:30PM", which
    // the "h:mmAP" form accepts.
    time.replace(QLatin1String(" AM"), QLatin1String("AM")).replace(QLatin1String(" PM"), QLatin1String("PM"));
    // The 12-hour forms are tried first. "14:05" has no AM/PM marker, fails them and is read by
    // "H:mm". QLocale::c() keeps the AM/PM text English whatever the user's locale is.
    static const char* formats[] = {"h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm", "H:mm:ss.zzz"};
    for (const char* f : formats) {
        const QTime t = QLocale::c().toTime(time, QString::fromLatin1(f));
        if (t.isValid()) return QDateTime(date, t);
    }
    return {};
}

QString findTemplate(const QString& given) {
    QString path = given;
    // Backslashes become slashes and cleanPath removes "." and ".." parts and doubled separators,
    // so "..\Report\x.rpt" resolves on any platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(path);
    const QFileInfo info(path);
    if (info.exists()) return path;
    // Template names are written as on a case-blind file system ("CensusMOnthly.rpt").
    const QDir dir = info.dir();
    // Only the file name is matched without case; the directory must exist as written. With no
    // match, the cleaned path is returned unchanged.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return path;
}

}  // namespace

void ParameterField::setCurrentValue(const QVariant& value) {
    // refuse always throws a BadValue error quoting the value as text, so no case that calls it
    // reaches the assignment below.
    auto refuse = [&](const char* what) {
        throw Error(QStringLiteral("The value \"%1\" cannot be given to the %2 parameter field \"%3\".")
                        .arg(db::Recordset::toText(value), QLatin1String(what), decl_.name),
                    platform::ErrorKind::BadValue);
    };
    // A null or blank text clears a non-text field rather than refusing it. A Text field instead
    // stores the empty text and counts as having a value.
    const bool emptyText = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
    if (emptyText && decl_.type != ParameterType::Text) {
        clearCurrentValue();
        return;
    }
    QVariant v;
    switch (decl_.type) {
    case ParameterType::Text:
        v = value.isNull() ? QString() : db::Recordset::toText(value);
        break;
    case ParameterType::Number: {
        const int id = value.typeId();
        // Numeric types convert directly. Anything else goes through its text, so "12.5" gives
        // 12.5 through vb::Val and "abc" is refused.
        if (id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Float ||
            id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Short)
            v = value.toDouble();
        else if (vb::IsNumeric(value.toString()))
            v = vb::Val(value.toString());
        else
            refuse("number");
        break;
    }
    case ParameterType::Date: {
        // A text is read as month/day/year. Other values, such as a QDate, go through
        // db::Recordset::toDateTime. Only the day is kept.
        const QDateTime dt = value.typeId() == QMetaType::QString ? monthDayYear(value.toString(), false)
                                                                   : db::Recordset::toDateTime(value);
        if (!dt.isValid()) refuse("date (mm/dd/yyyy)");
        v = dt.date();
        break;
    }
    case ParameterType::DateTime: {
        const QDateTime dt = value.typeId() == QMetaType::QString ? monthDayYear(value.toString(), true)
                                                                   : db::Recordset::toDateTime(value);
        if (!dt.isValid()) refuse("date-time (mm/dd/yyyy hh:mm)");
        v = dt;
        break;
    }
    }
    // value_ and has_ change only after the conversion succeeded, so a refused value leaves the
    // earlier value in place.
    value_ = v;
    has_ = true;
}

std::unique_ptr<Report> Report::open(const QString& path) {
    return std::make_unique<Report>(Template::load(findTemplate(path)));
}

// Each Table keeps a pointer to a TableDecl inside template_. template_ is therefore declared and
// built before tables_, and a Report cannot be copied.
Report::Report(Template definition) : template_(std::move(definition)) {
    for (const ParameterDecl& p : template_.parameters) fields_.emplace_back(p);
    for (const TableDecl& t : template_.tables) tables_.emplace_back(t);
}

void Report::setParameterValues(const QVariantList& values) {
    // With 5 values and 3 fields, n is 3: fields 0 to 2 are set and 2 values are dropped. Fields
    // past the values are not touched.
    const qsizetype n = std::min<qsizetype>(values.size(), qsizetype(fields_.size()));
    try {
        // The first refused value stops the loop, and fields before it keep their new values. The
        // error is rethrown with the template path prepended and its kind kept.
        for (qsizetype i = 0; i < n; ++i) fields_[size_t(i)].setCurrentValue(values[i]);
    } catch (const Error& e) {
        throw Error(QStringLiteral("The report %1 cannot be printed.\n%2").arg(QDir::toNativeSeparators(path()), e.message()), e.kind());
    }
}

int Report::setParameterValue(const QString& name, const QVariant& value, NameMatch match) {
    int matched = 0;
    try {
        for (ParameterField& f : fields_) {
            // UpperCase matches "StartDate" with "STARTDATE". Every matching field is set, and a
            // result of 0 means none matched.
            const bool same = match == NameMatch::Exact ? f.name() == name : f.name().toUpper() == name.toUpper();
            if (!same) continue;
            f.setCurrentValue(value);
            ++matched;
        }
    } catch (const Error& e) {
        throw Error(QStringLiteral("The report %1 cannot be printed.\n%2").arg(QDir::toNativeSeparators(path()), e.message()), e.kind());
    }
    return matched;
}

void registerSource(const QString& name, Source source) { sources()[name.toUpper()] = std::move(source); }

void Report::logOnTables(const QString& database) {
    // Each table's current location, not its declared one, is passed to relocate.
    for (Table& t : tables_) t.setLocation(relocate(t.location(), database));
}

db::Recordset Report::read(db::Connection& connection, const Table& table) const {
    const TableDecl& decl = table.declaration();
    auto bound = [&](const std::vector<Argument>& args) {
        QVariantList values;
        // An argument with a parameter index of 0 or more takes that field's current value, which
        // is Null when the field has none. A negative index takes the literal.
        for (const Argument& a : args) values << (a.parameter >= 0 ? fields_[size_t(a.parameter)].currentValue() : QVariant(a.literal));
        return values;
    };
    // A named source wins over a procedure, and a procedure wins over the built select.
    if (!decl.source.isEmpty()) return readSource(decl.source, connection, bound(decl.arguments));
    if (decl.procedure) return connection.open(db::proc(table.location(), bound(decl.arguments)));
    // Columns, where and order are pasted into the text, e.g. "select * from DB.dbo.T where ...
    // order by ...". Only whereValues are bound as values.
    QString text = QStringLiteral("select %1 from %2").arg(decl.columns.isEmpty() ? QStringLiteral("*") : decl.columns, table.location());
    if (!decl.where.isEmpty()) text += QStringLiteral(" where ") + decl.where;
    if (!decl.order.isEmpty()) text += QStringLiteral(" order by ") + decl.order;
    return connection.open(db::sql(text, bound(decl.whereValues)).readingOnly());
}

std::shared_ptr<Document> Report::fill(db::Connection& connection, const QString& caption) const {
    const QString file = QDir::toNativeSeparators(template_.path);
    std::vector<QVariant> values;
    // Fill gets a copy of the current values, so changing fields during the fill does not change
    // it.
    for (const ParameterField& f : fields_) values.push_back(f.currentValue());
    Fill filled(template_, std::move(values), institutionName_, institutionAddress_);

    // Tables are read in declaration order, and the first failure aborts the fill. A database
    // error names the table and its location; a report::Error, such as an unknown source, is
    // reported as a template error.
    for (const Table& table : tables_) {
        const TableDecl& decl = table.declaration();
        try {
            db::Recordset rows = read(connection, table);
            filled.addTable(decl, std::move(rows));
        } catch (const db::Error& e) {
            throw Error(QStringLiteral("The report %1 could not read its table \"%2\" (%3).\n%4")
                            .arg(file, decl.name, table.location(), e.message()),
                        e.kind());
        } catch (const Error& e) {
            throw Error(QStringLiteral("The report template %1 has an error.\n%2").arg(file, e.message()), e.kind());
        }
    }
    try {
        // Errors raised while laying out, after every table was read, are also reported as
        // template errors.
        FilledLayout layout = filled.layout();
        return std::make_shared<Document>(template_.page, caption, template_.path, std::move(layout.header), std::move(layout.body),
                                          std::move(layout.footer));
    } catch (const Error& e) {
        throw Error(QStringLiteral("The report template %1 has an error.\n%2").arg(file, e.message()), e.kind());
    }
}

}  // namespace report
