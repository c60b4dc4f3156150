// The layout renderer against the general mustache renderer the engine used before (kept here
// only, as the reference): every template of the Report folder and of these tests, filled over
// made-up rows that hold every kind of value and over the section's fixture, gives the very same
// text. Then the edge cases of the layout language, one table of layouts and the text each gives.
#include "ReportFixtures.h"
#include "db/Connection.h"
#include "report/Fill.h"
#include "report/Report.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <kainjow/mustache.hpp>

using namespace reporttest;

namespace {

// --- the reference: rows turned into mustache data, rendered by kainjow ---
namespace reference {

namespace mustache = kainjow::mustache;

// Removes the page and pages marks from any value before it is printed, so only the fill itself
// places them.
QString stripMarks(QString s) {
    s.remove(report::Document::pageMark());
    s.remove(report::Document::pagesMark());
    return s;
}

// A null prints empty, and no format prints the store's text. A format with '0' or '#' is numeric:
// number-typed values and texts vb::IsNumeric accepts are formatted, and others print as text
// ("N/A" stays "N/A"). Any other format is a date pattern, and values that give no valid date
// print as text.
QString fieldText(const QVariant& v, const QString& format) {
    if (v.isNull()) return {};
    if (format.isEmpty()) return db::Recordset::toText(v);
    if (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'))) {
        const bool numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                             v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Float ||
                             vb::IsNumeric(v.toString());
        return numeric ? vb::Format(db::Recordset::toNumber(v), format) : db::Recordset::toText(v);
    }
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? vb::Format(dt, format) : db::Recordset::toText(v);
}

// An empty value becomes mustache false rather than "": a section over it does not print, and an
// inverted section does.
mustache::data textData(const QString& text) {
    const QString s = stripMarks(text);
    if (s.isEmpty()) return mustache::data(false);
    return mustache::data(s.toStdString());
}

// Every data key, for parameters, tables and columns alike, is the lower-cased name.
std::string key(const QString& name) { return name.toLower().toStdString(); }
std::string keepValue(const std::string& s) { return s; }

// HTML-escapes the five markup signs, drops carriage returns and turns each line feed into <br/>:
// "a\r\nb" prints as "a<br/>b".
std::string escapeValue(const std::string& s) {
    std::string out;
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

// Builds the mustache data of one table. The constructor takes each column's key and format and
// the indexes of the group and total columns. It orders the rows by the group columns in turn, and
// build() then nests them into groups from that order.
class RowsetBuilder {
public:
    RowsetBuilder(const db::Recordset& rs, const report::TableDecl& decl, const report::Template& t) : rs_(rs) {
        for (int c = 0; c < rs.fieldCount(); ++c) {
            keys_.push_back(key(rs.fieldName(c)));
            formats_.push_back(t.formatOf(rs.fieldName(c)));
        }
        // Group and total names are resolved to column indexes once; the made-up rows always hold
        // these columns.
        for (const QString& g : decl.groups) groupColumns_.push_back(rs.fieldIndex(g));
        for (const QString& total : decl.totals) totalColumns_.push_back(rs.fieldIndex(total));
        for (int r = 0; r < rs.recordCount(); ++r) order_.push_back(r);
        if (!groupColumns_.empty()) {
            std::vector<std::vector<QVariant>> values(groupColumns_.size());
            for (size_t g = 0; g < groupColumns_.size(); ++g)
                for (int r : order_) values[g].push_back(rs_.cell(r, groupColumns_[g]));
            // The stable sort keeps the recordset order among rows with equal group values. values
            // is indexed by row number, which matches because order_ starts as 0..n-1.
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
    // Nulls sort first and equal each other. Non-text values with an ordered QVariant comparison
    // use it; texts and unordered pairs compare as case-insensitive text, so "ward a" and "WARD A"
    // fall in one group.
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

    // A level's object carries the first row's fields, so {{t.Name}} prints the first sorted row.
    // It also carries the rows list, count, one sum per total column, and groups: runs of adjacent
    // rows equal in this level's group column, each built again at the next level. For t the order
    // is BEA (A), ANA and CORA (B), giving groups A=1 and B=2.
    mustache::data rowset(const std::vector<int>& rows, size_t level) const {
        // No rows gives an empty object, so a table's own field names find nothing and print
        // empty.
        mustache::object o = rows.empty() ? mustache::object() : row(rows.front());
        mustache::list list;
        for (int r : rows) list.emplace_back(row(r));
        o["rows"] = mustache::data(std::move(list));
        o["count"] = mustache::data(QString::number(rows.size()).toStdString());
        mustache::object sums;
        for (const int c : totalColumns_) {
            double sum = 0;
            // Each cell goes through toNumber, and the total is formatted with the column's own
            // pattern: 2.5 under "#,##0.00" prints "2.50".
            for (int r : rows) sum += db::Recordset::toNumber(rs_.cell(r, c));
            sums[keys_[c]] = textData(fieldText(QVariant(sum), formats_[c]));
        }
        o["sum"] = mustache::data(std::move(sums));
        mustache::list groups;
        if (level < groupColumns_.size()) {
            const int c = groupColumns_[level];
            std::vector<int> run;
            for (int r : rows) {
                // A run ends when a row differs from the run's first row. This relies on the
                // constructor's sort, which orders every group level, not only the first.
                if (!run.empty() && compare(rs_.cell(run.front(), c), rs_.cell(r, c)) != 0) {
                    groups.emplace_back(rowset(run, level + 1));
                    run.clear();
                }
                run.push_back(r);
            }
            if (!run.empty()) groups.emplace_back(rowset(run, level + 1));
        }
        o["groups"] = mustache::data(std::move(groups));
        return mustache::data(std::move(o));
    }

    const db::Recordset& rs_;
    std::vector<std::string> keys_;
    QStringList formats_;
    std::vector<int> groupColumns_, totalColumns_, order_;
};

// An empty layout gives empty text without being parsed. Escaping is chosen per call so the
// patient line can be filled raw. A layout that fails to parse throws report::Error with kainjow's
// own message, which the broken-layout test compares word for word.
QString render(const QString& layoutText, const mustache::data& context, bool escape) {
    if (layoutText.isEmpty()) return {};
    mustache::mustache m(layoutText.toStdString());
    m.set_custom_escape(escape ? escapeValue : keepValue);
    const std::string out = m.render(context);
    if (!m.is_valid()) throw report::Error(QString::fromStdString(m.error_message()));
    return QString::fromStdString(out);
}

// Parameters are matched to values by index, and tables to recordsets by index, so both vectors
// must be at least as long as the template's lists. The patient line is filled first, then the
// page marks are added, then the three parts are rendered.
report::FilledLayout fill(const report::Template& t, const std::vector<QVariant>& values,
                          const std::vector<db::Recordset>& tables, const QString& name, const QString& address) {
    mustache::object context;
    for (size_t i = 0; i < t.parameters.size(); ++i)
        context[key(t.parameters[i].name)] = textData(fieldText(values[i], t.formatOf(t.parameters[i].name)));
    // The rows as the engine prints them (a line's price by its quantity and amount, tested on
    // its own): the layout is what is compared here.
    std::vector<db::Recordset> printed;
    // Each table's rows pass through report::rowsAsPrinted before grouping, the same rows the
    // engine prints.
    for (size_t i = 0; i < t.tables.size(); ++i) printed.push_back(report::rowsAsPrinted(t.tables[i], tables[i]));
    for (size_t i = 0; i < t.tables.size(); ++i)
        context[key(t.tables[i].name)] = RowsetBuilder(printed[i], t.tables[i], t).build();
    mustache::object institution;
    institution["name"] = textData(name);
    institution["address"] = textData(address);
    context["institution"] = mustache::data(std::move(institution));

    mustache::data data(context);
    // The patient line is filled unescaped before page and pages exist, so {{page}} prints nothing
    // there. It is then whitespace-simplified and escaped where the header prints it: "{{Title}}
    // ({{t.Name}}) {{page}}" over "  ANA \n B " becomes "DELA CRUZ & <SON> ( ANA B )".
    const QString patient = render(t.patient, data, false).simplified();
    data.set("patient", textData(patient));
    data.set("page", mustache::data(QString(report::Document::pageMark()).toStdString()));
    data.set("pages", mustache::data(QString(report::Document::pagesMark()).toStdString()));
    QString header = t.pageHeader;
    // A template with a patient line whose header does not print it gets a patient paragraph. One
    // whose footer does not show the page gets a "Page x of y" line.
    if (!t.patient.isEmpty() && !t.headerShowsPatient) header += QStringLiteral("<p>Patient: <b>{{patient}}</b></p>\n");
    QString footer = t.pageFooter;
    if (!t.footerShowsPage) footer += QStringLiteral("<p align=\"right\">Page {{page}} of {{pages}}</p>\n");
    report::FilledLayout out;
    out.body = render(t.body, data, true);
    // Marks printed into the body are removed, so only the header and footer carry them.
    out.body.remove(report::Document::pageMark()).remove(report::Document::pagesMark());
    out.header = render(header, data, true);
    out.footer = render(footer, data, true);
    return out;
}

}  // namespace reference

const QString kName = QStringLiteral("ST. BRIGID GENERAL HOSPITAL");
const QString kAddress = QStringLiteral("12 Mabini Street, San Isidro");

// Fills through report::Fill, the renderer under test: tables are added in template order before
// the layout is taken.
report::FilledLayout fillNew(const report::Template& t, const std::vector<QVariant>& values, const std::vector<db::Recordset>& tables) {
    report::Fill fill(t, values, kName, kAddress);
    for (size_t i = 0; i < t.tables.size(); ++i) fill.addTable(t.tables[i], tables[i]);
    return fill.layout();
}

void expectSameAsReference(const report::Template& t, const std::vector<QVariant>& values, const std::vector<db::Recordset>& tables,
                           const QString& what) {
    const report::FilledLayout expected = reference::fill(t, values, tables, kName, kAddress);
    const report::FilledLayout filled = fillNew(t, values, tables);
    EXPECT_EQ(filled.header, expected.header) << what;
    EXPECT_EQ(filled.body, expected.body) << what;
    EXPECT_EQ(filled.footer, expected.footer) << what;
}

// Gathers every .rpt file of the two folders under the source directory.
QStringList templatesToCompare() {
    QStringList files;
    for (const char* folder : {"/Report", "/tests/report/templates"}) {
        const QDir dir(QStringLiteral(NESTOVIA_SOURCE_DIR) + QLatin1String(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.rpt")}, QDir::Files)) files << dir.filePath(name);
    }
    return files;
}

// Every name the layout texts print or test, each part of a dotted name alike.
QStringList layoutNames(const report::Template& t) {
    // Captures the name inside a tag after any section, inverted, closing or unescaped sign.
    // Comments, delimiter changes and partials are not matched. Each dotted part counts once
    // regardless of case: "t.sum.Amount" gives t, sum and Amount.
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\s*[#^/&]?\\s*([^{}!=>][^{}]*)\\}\\}"));
    QStringList names;
    for (const QString* text : {&t.pageHeader, &t.body, &t.pageFooter, &t.patient})
        for (auto it = tag.globalMatch(*text); it.hasNext();)
            for (const QString& part : it.next().captured(1).trimmed().split(QLatin1Char('.')))
                if (!part.isEmpty() && !names.contains(part, Qt::CaseInsensitive)) names << part;
    return names;
}

// Uses the same split as fieldText: a non-empty format without '0' or '#' is read as a date
// pattern.
bool isDatePattern(const QString& f) {
    return !f.isEmpty() && !f.contains(QLatin1Char('0')) && !f.contains(QLatin1Char('#'));
}

// Rows for a table of a template: every column the layout names, its groups and totals, with
// values of every kind the store gives: texts with markup and line breaks, empty texts, nulls,
// numbers as numbers and as texts, dates in the stored forms and others, group values that differ
// only in case.
db::Recordset madeUpRows(const report::Template& t, const report::TableDecl& table, int count) {
    // The columns are every name the layouts use, with the group and total columns added when
    // missing, so each lookup and sum finds a column.
    QStringList columns = layoutNames(t);
    for (const QString& c : table.groups + table.totals)
        if (!columns.contains(c, Qt::CaseInsensitive)) columns << c;
    std::vector<QVariant> cells;
    for (int r = 0; r < count; ++r) {
        for (const QString& column : columns) {
            const QString format = t.formatOf(column);
            const qsizetype level = table.groups.indexOf(column);
            QVariant v;
            if (level >= 0) {
                static const char* wards[] = {"WARD B", "ward a", "WARD A", nullptr, "Ward b", "WARD C", "ward a"};
                // Wards cycle over seven entries with a null and case variants; a deeper level is
                // offset by its index, so its values differ from the level above on the same row.
                const char* w = wards[(r + int(level)) % 7];
                v = w ? QVariant(QString::fromLatin1(w)) : QVariant();
            } else if (isDatePattern(format)) {
                const QVariant dates[] = {QStringLiteral("2024-10-0%1 0%2:15:00").arg(1 + r % 3).arg(r % 10),
                                          QStringLiteral("2024-10-02"), QVariant(), QStringLiteral("no date"),
                                          QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QString(),
                                          QStringLiteral("10/03/2024 1:05:00 PM"), QStringLiteral("01/05/2024 12:30:00 AM"),
                                          QStringLiteral("2024-02-30 10:00:00"), QStringLiteral("2024-06-15 12:00:00"),
                                          QDate(2024, 7, 4), QStringLiteral("10/03/2024 01:05:00 PM"), 20241003.0};
                // There are 13 date forms, including a date that does not exist, plain text, an
                // empty text, a null and a number. Row r takes form r % 13.
                v = dates[r % 13];
            } else if (!format.isEmpty() || table.totals.contains(column, Qt::CaseInsensitive)) {
                const QVariant numbers[] = {1250.5 * (r + 1), QStringLiteral("1,200.25"), QVariant(), 0.125,
                                            QStringLiteral("N/A"), qlonglong(-3), 99999.995};
                // Seven numeric forms cycle, including grouped text, text that is not a number, a
                // null and a value held just under a half.
                v = numbers[r % 7];
            } else {
                const QVariant texts[] = {QStringLiteral("%1 <b>&amp; 'O'NEIL' \"Q\" r%2").arg(column).arg(r),
                                          QString(), QStringLiteral("first line\nsecond line"), QVariant(),
                                          QStringLiteral("   "), QString(report::Document::pageMark()) + QStringLiteral("marked"),
                                          QStringLiteral("Ñiño Peña — Ωμέγα 🩺 ") + QChar(0xD83D) + QStringLiteral("lone")};
                // The text is offset by the column name's length, so columns of one row get
                // different kinds of text.
                v = texts[(r + int(column.size())) % 7];
            }
            cells.push_back(v);
        }
    }
    return db::Recordset(columns, std::move(cells));
}

std::vector<QVariant> madeUpValues(const report::Template& t) {
    std::vector<QVariant> values;
    for (size_t i = 0; i < t.parameters.size(); ++i) {
        // The last parameter gets a null whenever there are at least two, so a missing value is
        // filled in every such template.
        if (i + 1 == t.parameters.size() && i > 0) {
            values.emplace_back();  // the last field has no value
            continue;
        }
        switch (t.parameters[i].type) {
        case report::ParameterType::Text: values.emplace_back(QStringLiteral("R&D <%1> 'x'").arg(t.parameters[i].name)); break;
        case report::ParameterType::Number: values.emplace_back(1234.5); break;
        case report::ParameterType::Date: values.emplace_back(QDate(2024, 10, 1 + int(i))); break;
        case report::ParameterType::DateTime: values.emplace_back(QDateTime(QDate(2024, 10, 1), QTime(14, 30))); break;
        }
    }
    return values;
}

}  // namespace

TEST(FillRenderer, EveryTemplateFillsAsTheReferenceDoesOverMadeUpRows) {
    const QStringList files = templatesToCompare();
    ASSERT_GT(files.size(), 30);
    for (const QString& file : files) {
        const report::Template t = report::Template::load(file);
        // 0 rows checks empty tables; 23 rows runs past the 13-form and 7-form cycles, so every
        // kind of value appears with each neighbour.
        for (const int count : {0, 1, 7, 23}) {
            std::vector<db::Recordset> tables;
            for (const report::TableDecl& table : t.tables) tables.push_back(madeUpRows(t, table, count));
            expectSameAsReference(t, madeUpValues(t), tables, QStringLiteral("%1, %2 rows").arg(QFileInfo(file).fileName()).arg(count));
        }
    }
}

// The section's fixture read through each template's own tables and procedures; the dates of
// the columns come as the store keeps them.
TEST(FillRenderer, EveryTemplateFillsAsTheReferenceDoesOverTheSectionsFixture) {
    support::TestDatabase db;
    QFile fixture(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/reports/fixture.sql"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(fixture.readAll()));
    addSampleSlip(db);
    // Known parameters get fixed values, matched upper-cased with or without the '@'.
    const QHash<QString, QVariant> named = {
        {QStringLiteral("@REVENUEID"), QStringLiteral("WC")}, {QStringLiteral("REVENUEID"), QStringLiteral("WC")},
        {QStringLiteral("REFNUM"), QStringLiteral("C4W")},    {QStringLiteral("HOSPNUM"), QStringLiteral("H4")},
        {QStringLiteral("IDNUM"), QStringLiteral("O4")},      {QStringLiteral("@REQUESTNUM"), QStringLiteral("1")},
        {QStringLiteral("REQUESTNUM"), QStringLiteral("1")},  {QStringLiteral("@SORTTYPE"), QStringLiteral("1")}};
    int withRows = 0;
    for (const QString& file : templatesToCompare()) {
        auto rpt = report::Report::open(file);
        rpt->logOnTables(QStringLiteral("RADIOLOGY"));
        int dates = 0;
        // Other dates take 10/01/2024 for the first date parameter and 10/31/2024 for later ones;
        // numbers take 1; texts take their name with markup signs.
        for (report::ParameterField& f : rpt->parameterFields()) {
            const QString name = f.name().toUpper();
            if (named.contains(name)) f.setCurrentValue(named[name]);
            else if (f.type() == report::ParameterType::Date || f.type() == report::ParameterType::DateTime)
                f.setCurrentValue(dates++ == 0 ? QStringLiteral("10/01/2024") : QStringLiteral("10/31/2024"));
            else if (f.type() == report::ParameterType::Number) f.setCurrentValue(1);
            else f.setCurrentValue(QStringLiteral("%1 & <co>").arg(f.name()));
        }
        std::vector<db::Recordset> tables;
        bool read = true;
        for (const report::Table& table : rpt->tables()) {
            try {
                tables.push_back(rpt->read(db.conn(), table));
            } catch (const platform::Failure&) {
                read = false;  // a source of the program this test does not register, or a table of another database
            }
        }
        if (!read) continue;
        // Counts tables with rows across all templates, so a fixture that reaches too few of them
        // fails below.
        for (const db::Recordset& rows : tables) withRows += rows.recordCount() > 0 ? 1 : 0;
        std::vector<QVariant> values;
        for (const report::ParameterField& f : rpt->parameterFields()) values.push_back(f.currentValue());
        expectSameAsReference(rpt->definition(), values, tables, QFileInfo(file).fileName());
    }
    EXPECT_GE(withRows, 10) << "the fixture gives rows to too few templates";
}

namespace {

struct LanguageCase {
    const char* name;
    const char* layout;
    const char* expected;
};

// Lets googletest print a case by its name.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// t: three rows in two wards (A: BEA; B: ANA, CORA) with a note that is empty or missing in two;
// n: rows grouped by ward and bed; e: no rows.
const char* kLanguageTemplate = R"([parameters]
Title = text
Empty = text
Note = text

[table t]
source = Edge
group = Ward
totals = Amount

[table n]
source = Edge
group = Ward, Bed

[table e]
source = Edge

[formats]
Amount = #,##0.00

[body]
)";

// Each case gives a body layout and the exact body it must print. The same body must also come
// from the reference fill.
const LanguageCase kLanguageCases[] = {
    {"an inverted section over no rows prints", "{{^e.rows}}none{{/e.rows}}|", "none|\n"},
    {"an inverted section over rows does not", "{{^t.rows}}none{{/t.rows}}|", "|\n"},
    {"an inverted section over an empty value prints", "{{^Empty}}no title{{/Empty}}", "no title\n"},
    {"a section over an empty value does not", "{{#Empty}}x{{/Empty}}.", ".\n"},
    {"a section over a value prints it as the current value", "{{#Title}}[{{.}}]{{/Title}}", "[T&amp;C]\n"},
    {"dotted names that miss print nothing", "[{{t.nothing}}][{{nothing.name}}][{{t.sum.Note}}][{{e.Name}}]", "[][][][]\n"},
    {"lists and objects print nothing", "[{{t.rows}}][{{t}}][{{t.sum}}][{{institution}}]", "[][][][]\n"},
    {"a table's own fields are its first sorted row's", "{{t.Name}} {{t.count}} {{e.count}}", "BEA 3 0\n"},
    {"a name found only in an outer context", "{{#t.groups}}{{Title}}:{{Ward}};{{/t.groups}}", "T&amp;C:A;T&amp;C:B;\n"},
    {"a dotted name found only in an outer context", "{{#t.rows}}{{institution.name}};{{/t.rows}}",
     "ST. BRIGID GENERAL HOSPITAL;ST. BRIGID GENERAL HOSPITAL;ST. BRIGID GENERAL HOSPITAL;\n"},
    {"a row's sums are its group's", "{{#t.groups}}{{#rows}}{{Name}}={{sum.Amount}} {{/rows}}{{/t.groups}}",
     "BEA=2.50 ANA=110.00 CORA=110.00 \n"},
    {"an empty cell hides an outer name of its own", "{{#t.rows}}[{{Note}}]{{/t.rows}} {{Note}}", "[][x][] param note\n"},
    {"groups with counts and sums", "{{#t.groups}}{{Ward}}={{count}}/{{sum.Amount}};{{/t.groups}}{{t.sum.Amount}}",
     "A=1/2.50;B=2/110.00;112.50\n"},
    {"nested groups", "{{#n.groups}}{{Ward}}:{{#groups}}{{Bed}}({{#rows}}{{Name}}{{/rows}}){{/groups}};{{/n.groups}}",
     "A:1(PS)2(R);B:2(Q);\n"},
    {"the last level has no groups", "{{#t.groups}}{{^groups}}leaf {{/groups}}{{/t.groups}}", "leaf leaf \n"},
    {"standalone section lines leave no line", "a\n{{#t.rows}}\n{{Name}}\n{{/t.rows}}\nb", "a\nBEA\nANA\nCORA\nb\n"},
    {"indented standalone section lines leave no line", "  {{#t.rows}}  \n{{Name}}\n  {{/t.rows}}\nb", "BEA\nANA\nCORA\nb\n"},
    {"the lines of a section that does not print leave an empty line", "a\n{{#Empty}}\nx\n{{/Empty}}\nb", "a\n\nb\n"},
    {"a section inside a line keeps the line", "<p>{{#t.rows}}{{Name}} {{/t.rows}}</p>", "<p>BEA ANA CORA </p>\n"},
    {"a line of blanks printed by a section is left out", "{{#t.rows}}{{Blank}}{{/t.rows}}\nend", "end\n"},
    {"comments print nothing and leave their line", "a{{! a note }}b\n{{! alone }}\nc", "ab\n\nc\n"},
    {"values print as text", "{{Title}} {{#t.rows}}{{Markup}}{{/t.rows}}", "T&amp;C &lt;b&gt;&quot;1&quot;&amp;&#39;<br/>2\n"},
};

class FillLanguage : public ::testing::TestWithParam<LanguageCase> {};

db::Recordset rowsOf(const QStringList& columns, const std::vector<QVariant>& cells) { return db::Recordset(columns, cells); }

}  // namespace

TEST_P(FillLanguage, GivesTheTextTheReferenceGives) {
    const LanguageCase& c = GetParam();
    const report::Template t = report::Template::parse(QString::fromUtf8(kLanguageTemplate) + QString::fromUtf8(c.layout) + "\n", "Edge.rpt");
    // The values are Title "T&C", Empty as an empty text and Note "param note".
    const std::vector<QVariant> values = {QStringLiteral("T&C"), QString(), QStringLiteral("param note")};
    const QStringList columns = {"Ward", "Name", "Amount", "Note", "Blank", "Markup"};
    // Sorted by Ward, t prints BEA, ANA, CORA with sums 2.50 and 110.00. n sorted by Ward then Bed
    // gives A1 P, A1 S, A2 R, B2 Q, hence "A:1(PS)2(R);B:2(Q);". e has no rows.
    const std::vector<db::Recordset> tables = {
        rowsOf(columns, {"B", "ANA", 100.0, "x", "  ", QVariant(), "A", "BEA", 2.5, "", "\t", "<b>\"1\"&'\n2", "B", "CORA", 10.0,
                         QVariant(), " ", QVariant()}),
        rowsOf({"Ward", "Bed", "Name"}, {"A", "1", "P", "B", "2", "Q", "A", "2", "R", "A", "1", "S"}),
        rowsOf({"Name"}, {}),
    };
    const report::FilledLayout filled = fillNew(t, values, tables);
    EXPECT_EQ(filled.body, QString::fromUtf8(c.expected));
    EXPECT_EQ(filled.body, reference::fill(t, values, tables, kName, kAddress).body);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillLanguage, ::testing::ValuesIn(kLanguageCases));

// The patient line is filled without the page marks and printed as text in every page header.
TEST(FillRenderer, ThePatientLineIsFilledOnceAndPrintedAsText) {
    const report::Template t = report::Template::parse(
        "[report]\npatient = {{Title}} ({{t.Name}}) {{page}}\n[parameters]\nTitle = text\n[table t]\nsource = Edge\n"
        "[page header]\n<p>{{institution.name}}</p>\n[body]\n{{#t.rows}}{{Name}}{{/t.rows}}\n",
        "Patient.rpt");
    const std::vector<QVariant> values = {QStringLiteral("DELA CRUZ & <SON>")};
    // The first row's name, with its spaces and line break, shows the patient line is simplified
    // after filling.
    const std::vector<db::Recordset> tables = {rowsOf({"Name"}, {"  ANA \n B ", "BEA"})};
    const report::FilledLayout filled = fillNew(t, values, tables);
    EXPECT_EQ(filled.header, "<p>ST. BRIGID GENERAL HOSPITAL</p>\n<p>Patient: <b>DELA CRUZ &amp; &lt;SON&gt; ( ANA B )</b></p>\n");
    EXPECT_EQ(filled.footer, QStringLiteral("<p align=\"right\">Page %1 of %2</p>\n")
                                 .arg(report::Document::pageMark())
                                 .arg(report::Document::pagesMark()));
    const report::FilledLayout expected = reference::fill(t, values, tables, kName, kAddress);
    EXPECT_EQ(filled.header, expected.header);
    EXPECT_EQ(filled.footer, expected.footer);
}

// The patient line is checked only as mustache text when the template loads, so it may change the
// tag marks, print unescaped or name another text: it fills as the reference fills it.
TEST(FillRenderer, PatientLinesFillAsTheReferenceFillsThem) {
    struct Line {
        const char* patient;
        const char* printed;
    };
    // Every line fills raw and unescaped. A value that looks like a tag ("{{Note}}") prints as it
    // stands rather than being filled again. The header's escaping then turns & and < into
    // entities.
    const Line lines[] = {
        {"{{=<% %>=}}<% title %> (<% t.name %>)", "{{Note}} &amp; &lt;b&gt; (ANA)"},
        {"{{{Title}}} {{&Note}}", "{{Note}} &amp; &lt;b&gt; NOTE"},
        {"{{>Title}} / {{>Note}} / {{>nothing}}", "&amp; &lt;b&gt; / NOTE /"},
        {"{{#t.rows}}{{Name}}, {{/t.rows}}", "ANA, BEA,"},
        {"{{^e.rows}}nobody{{/e.rows}} {{! who }}", "nobody"},
    };
    for (const Line& line : lines) {
        const report::Template t = report::Template::parse(
            QStringLiteral("[report]\npatient = %1\n[parameters]\nTitle = text\nNote = text\n[table t]\nsource = Edge\n"
                           "[table e]\nsource = Edge\n[body]\nx\n").arg(QString::fromUtf8(line.patient)),
            "Patient.rpt");
        const std::vector<QVariant> values = {QStringLiteral("{{Note}} & <b>"), QStringLiteral("NOTE")};
        const std::vector<db::Recordset> tables = {rowsOf({"Name"}, {"ANA", "BEA"}), rowsOf({"Name"}, {})};
        const report::FilledLayout filled = fillNew(t, values, tables);
        EXPECT_EQ(filled.header, QStringLiteral("<p>Patient: <b>%1</b></p>\n").arg(QString::fromUtf8(line.printed))) << line.patient;
        EXPECT_EQ(filled.header, reference::fill(t, values, tables, kName, kAddress).header) << line.patient;
    }
}

// A layout text that is not mustache text (a template made in the program, not loaded) is told
// in the words the reference uses.
TEST(FillRenderer, ABrokenLayoutIsToldAsTheReferenceTellsIt) {
    const char* broken[] = {"{{#t.rows}}x", "a {{/t.rows}}", "{{#a}}{{#b}}{{/a}}{{/b}}", "x {{name", "{{=a=}}", "{{=<% %>=}}<%#a%>"};
    for (const char* body : broken) {
        report::Template t = report::Template::parse("[table t]\nsource = Edge\n[body]\nx\n", "Broken.rpt");
        // The body is replaced after parsing, so the load-time check does not see it and the fill
        // itself must report it.
        t.body = QString::fromUtf8(body);
        const std::vector<db::Recordset> tables = {rowsOf({"Name"}, {"ANA"})};
        QString told, expected;
        try {
            fillNew(t, {}, tables);
        } catch (const report::Error& e) {
            told = e.message();
        }
        try {
            reference::fill(t, {}, tables, kName, kAddress);
        } catch (const report::Error& e) {
            expected = e.message();
        }
        // Both fills must throw, with the same message.
        EXPECT_FALSE(told.isEmpty()) << body;
        EXPECT_EQ(told, expected) << body;
    }
}
