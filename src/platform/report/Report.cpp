#include "Report.h"

#include "db/Connection.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <map>
#include <kainjow/mustache.hpp>

namespace report {

namespace mustache = kainjow::mustache;

namespace {

// --- data sources of the program ---

std::map<QString, Source>& sources() {
    static std::map<QString, Source> all;
    return all;
}

db::Recordset readSource(const QString& name, db::Connection& connection, const QVariantList& arguments) {
    const auto found = sources().find(name.toUpper());
    if (found == sources().end()) throw Error(QStringLiteral("the data source \"%1\" is not known").arg(name));
    return found->second(connection, arguments);
}

// --- parameter values ---

QDateTime monthDayYear(const QString& text, bool withTime) {
    const QString s = text.simplified();
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    const QDate date = vb::CDate(space < 0 ? s : s.left(space));
    if (!date.isValid()) return {};
    if (space < 0 || !withTime) return QDateTime(date, QTime(0, 0));
    QString time = s.mid(space + 1).toUpper();
    time.replace(QLatin1String(" AM"), QLatin1String("AM")).replace(QLatin1String(" PM"), QLatin1String("PM"));
    static const char* formats[] = {"h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm", "H:mm:ss.zzz"};
    for (const char* f : formats) {
        const QTime t = QLocale::c().toTime(time, QString::fromLatin1(f));
        if (t.isValid()) return QDateTime(date, t);
    }
    return {};
}

// --- field text ---

// Data must never carry the page marks into a page header or footer.
QString stripMarks(QString s) {
    s.remove(Document::pageMark());
    s.remove(Document::pagesMark());
    return s;
}

bool isNumberPattern(const QString& pattern) {
    return pattern.contains(QLatin1Char('0')) || pattern.contains(QLatin1Char('#'));
}

QString fieldText(const QVariant& v, const QString& format) {
    if (v.isNull()) return {};
    if (format.isEmpty()) return db::Recordset::toText(v);
    if (isNumberPattern(format)) {
        const bool numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                             v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Float ||
                             vb::IsNumeric(v.toString());
        return numeric ? vb::Format(db::Recordset::toNumber(v), format) : db::Recordset::toText(v);
    }
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? vb::Format(dt, format) : db::Recordset::toText(v);
}

// An empty value is false, so that {{#Remarks}}...{{/Remarks}} prints only when there is one.
mustache::data textData(const QString& text) {
    const QString s = stripMarks(text);
    if (s.isEmpty()) return mustache::data(false);
    return mustache::data(s.toStdString());
}

std::string key(const QString& name) { return name.toLower().toStdString(); }

// Every value is printed as text: markup characters become entities, line breaks stay line breaks.
std::string escapeValue(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r': break;
        case '\n': out += "<br/>"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string keepValue(const std::string& s) { return s; }

// --- rows ---

class RowsetBuilder {
public:
    RowsetBuilder(const db::Recordset& rs, const TableDecl& decl, const Template& t) : rs_(rs), decl_(decl) {
        for (int c = 0; c < rs.fieldCount(); ++c) {
            keys_.push_back(key(rs.fieldName(c)));
            formats_.push_back(t.formatOf(rs.fieldName(c)));
        }
        for (const QString& g : decl.groups) groupColumns_.push_back(column(g));
        for (const QString& total : decl.totals) totalColumns_.push_back(column(total));
        for (int r = 0; r < rs.recordCount(); ++r) order_.push_back(r);
        if (!groupColumns_.empty()) {
            // Each grouping value is read once, not at every comparison.
            std::vector<std::vector<QVariant>> values(groupColumns_.size());
            for (size_t g = 0; g < groupColumns_.size(); ++g) {
                values[g].reserve(order_.size());
                for (int r : order_) values[g].push_back(rs_.cell(r, groupColumns_[g]));
            }
            std::stable_sort(order_.begin(), order_.end(), [&values](int a, int b) {
                for (const std::vector<QVariant>& v : values) {
                    const int cmp = compare(v[size_t(a)], v[size_t(b)]);
                    if (cmp != 0) return cmp < 0;
                }
                return false;
            });
        }
    }

    mustache::data build() { return rowset(order_, 0); }

private:
    int column(const QString& name) const {
        const int c = rs_.fieldIndex(name);
        if (c < 0)
            throw Error(QStringLiteral("the table \"%1\" has no column \"%2\" (its columns: %3)")
                            .arg(decl_.name, name, rs_.fieldNames().join(QLatin1String(", "))),
                        platform::ErrorKind::MissingObject);
        return c;
    }

    static int compare(const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
        const QPartialOrdering o = QVariant::compare(a, b);
        if (a.typeId() != QMetaType::QString && o != QPartialOrdering::Unordered)
            return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
        return QString::compare(db::Recordset::toText(a), db::Recordset::toText(b), Qt::CaseInsensitive);
    }

    mustache::object row(int r) const {
        mustache::object o;
        for (int c = 0; c < rs_.fieldCount(); ++c) o[keys_[c]] = textData(fieldText(rs_.cell(r, c), formats_[c]));
        return o;
    }

    // A set of rows (the table, or one group): the first row's fields, then rows, count, sum, groups.
    mustache::data rowset(const std::vector<int>& rows, size_t level) const {
        mustache::object o = rows.empty() ? mustache::object() : row(rows.front());
        mustache::list list;
        for (int r : rows) list.emplace_back(row(r));
        o["rows"] = mustache::data(std::move(list));
        o["count"] = mustache::data(QString::number(rows.size()).toStdString());
        mustache::object sums;
        for (size_t i = 0; i < totalColumns_.size(); ++i) {
            const int c = totalColumns_[i];
            double sum = 0;
            for (int r : rows) sum += db::Recordset::toNumber(rs_.cell(r, c));
            sums[keys_[c]] = textData(fieldText(QVariant(sum), formats_[c]));
        }
        o["sum"] = mustache::data(std::move(sums));
        mustache::list groups;
        if (level < groupColumns_.size()) {
            const int c = groupColumns_[level];
            std::vector<int> run;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (!run.empty() && compare(rs_.cell(run.front(), c), rs_.cell(rows[i], c)) != 0) {
                    groups.emplace_back(rowset(run, level + 1));
                    run.clear();
                }
                run.push_back(rows[i]);
            }
            if (!run.empty()) groups.emplace_back(rowset(run, level + 1));
        }
        o["groups"] = mustache::data(std::move(groups));
        return mustache::data(std::move(o));
    }

    const db::Recordset& rs_;
    const TableDecl& decl_;
    std::vector<std::string> keys_;
    QStringList formats_;
    std::vector<int> groupColumns_, totalColumns_, order_;
};

QString render(const QString& layoutText, const mustache::data& context, bool escape) {
    if (layoutText.isEmpty()) return {};
    mustache::mustache m(layoutText.toStdString());
    m.set_custom_escape(escape ? escapeValue : keepValue);
    const std::string out = m.render(context);
    if (!m.is_valid()) throw Error(QString::fromStdString(m.error_message()), platform::ErrorKind::Damaged);
    return QString::fromStdString(out);
}

QString findTemplate(const QString& given) {
    QString path = given;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(path);
    const QFileInfo info(path);
    if (info.exists()) return path;
    // Template names are written as on a case-blind file system ("CensusMOnthly.rpt").
    const QDir dir = info.dir();
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return path;
}

}  // namespace

void ParameterField::setCurrentValue(const QVariant& value) {
    auto refuse = [&](const char* what) {
        throw Error(QStringLiteral("The value \"%1\" cannot be given to the %2 parameter field \"%3\".")
                        .arg(db::Recordset::toText(value), QLatin1String(what), decl_.name),
                    platform::ErrorKind::BadValue);
    };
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
    value_ = v;
    has_ = true;
}

std::unique_ptr<Report> Report::open(const QString& path) {
    return std::make_unique<Report>(Template::load(findTemplate(path)));
}

Report::Report(Template definition) : template_(std::move(definition)) {
    for (const ParameterDecl& p : template_.parameters) fields_.emplace_back(p);
    for (const TableDecl& t : template_.tables) tables_.emplace_back(t);
}

void Report::setParameterValues(const QVariantList& values) {
    const qsizetype n = std::min<qsizetype>(values.size(), qsizetype(fields_.size()));
    try {
        for (qsizetype i = 0; i < n; ++i) fields_[size_t(i)].setCurrentValue(values[i]);
    } catch (const Error& e) {
        throw Error(QStringLiteral("The report %1 cannot be printed.\n%2").arg(QDir::toNativeSeparators(path()), e.message()), e.kind());
    }
}

int Report::setParameterValue(const QString& name, const QVariant& value, NameMatch match) {
    int matched = 0;
    try {
        for (ParameterField& f : fields_) {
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
    for (Table& t : tables_) t.setLocation(relocate(t.location(), database));
}

std::shared_ptr<Document> Report::fill(db::Connection& connection, const QString& caption) const {
    const QString file = QDir::toNativeSeparators(template_.path);
    mustache::object context;
    for (const ParameterField& f : fields_)
        context[key(f.name())] = textData(fieldText(f.currentValue(), template_.formatOf(f.name())));

    auto bound = [&](const std::vector<Argument>& args) {
        QVariantList values;
        for (const Argument& a : args) values << (a.parameter >= 0 ? fields_[size_t(a.parameter)].currentValue() : QVariant(a.literal));
        return values;
    };
    for (const Table& table : tables_) {
        const TableDecl& decl = table.declaration();
        db::Recordset rows;
        try {
            if (!decl.source.isEmpty()) {
                rows = readSource(decl.source, connection, bound(decl.arguments));
            } else if (decl.procedure) {
                rows = connection.open(db::proc(table.location(), bound(decl.arguments)));
            } else {
                QString text = QStringLiteral("select %1 from %2").arg(decl.columns.isEmpty() ? QStringLiteral("*") : decl.columns, table.location());
                if (!decl.where.isEmpty()) text += QStringLiteral(" where ") + decl.where;
                if (!decl.order.isEmpty()) text += QStringLiteral(" order by ") + decl.order;
                rows = connection.open(db::sql(text, bound(decl.whereValues)).readingOnly());
            }
            context[key(decl.name)] = RowsetBuilder(rows, decl, template_).build();
        } catch (const db::Error& e) {
            throw Error(QStringLiteral("The report %1 could not read its table \"%2\" (%3).\n%4")
                            .arg(file, decl.name, table.location(), e.message()),
                        e.kind());
        } catch (const Error& e) {
            throw Error(QStringLiteral("The report template %1 has an error.\n%2").arg(file, e.message()), e.kind());
        }
    }
    mustache::object institution;
    institution["name"] = textData(institutionName_);
    institution["address"] = textData(institutionAddress_);
    context["institution"] = mustache::data(std::move(institution));

    try {
        mustache::data data(context);
        const QString patient = render(template_.patient, data, false).simplified();
        data.set("patient", textData(patient));
        data.set("page", mustache::data(QString(Document::pageMark()).toStdString()));
        data.set("pages", mustache::data(QString(Document::pagesMark()).toStdString()));

        QString header = template_.pageHeader;
        if (!template_.patient.isEmpty() && !template_.headerShowsPatient)
            header += QStringLiteral("<p>Patient: <b>{{patient}}</b></p>\n");
        QString footer = template_.pageFooter;
        if (!template_.footerShowsPage) footer += QStringLiteral("<p align=\"right\">Page {{page}} of {{pages}}</p>\n");

        QString body = render(template_.body, data, true);
        body.remove(Document::pageMark()).remove(Document::pagesMark());
        return std::make_shared<Document>(template_.page, caption, template_.path, render(header, data, true), body,
                                          render(footer, data, true));
    } catch (const Error& e) {
        throw Error(QStringLiteral("The report template %1 has an error.\n%2").arg(file, e.message()), e.kind());
    }
}

}  // namespace report
