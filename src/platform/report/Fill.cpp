/*
 * Fills a report template with values and turns it into the header, body and footer HTML of a
 * filled layout. The constructor turns each parameter into a formatted top-level value. addTable
 * adds a table whose rows are sorted by its grouping columns and cut into nested sets, with totals
 * summed on demand. layout() renders the patient line first and stores it in Data::patient, which
 * the header can then name; it then renders the body, header and footer. Each text goes through
 * LayoutParser, which builds a tree of Parts, and Renderer, which walks that tree over a stack of
 * contexts that Data::get resolves names in.
 */
#include "Fill.h"

#include "Document.h"
#include "vb/Format.h"
#include "vb/Runtime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>
#include <unordered_map>

namespace report {

namespace {

// --- field text ---

// Data must never carry the page marks into a page header or footer.
QString stripMarks(QString s) {
    // Every text a value takes from data passes through here via Value::textOf, so only the
    // literal page and pages values can ever hold the two mark characters.
    s.remove(Document::pageMark());
    s.remove(Document::pagesMark());
    return s;
}

// Any pattern holding a 0 or a # counts as a number pattern; every other non-empty pattern is
// treated as a date pattern.
bool isNumberPattern(const QString& pattern) {
    return pattern.contains(QLatin1Char('0')) || pattern.contains(QLatin1Char('#'));
}

// A null value prints as nothing. A value that does not suit the pattern prints as plain text: a
// non-numeric value under a number pattern, or a value that gives no valid QDateTime under a date
// pattern.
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

// Names are compared lower-cased, so the parameter, column and total lookups ignore case; of two
// names equal but for case, the last one stored wins.
std::string key(const QString& name) { return name.toLower().toStdString(); }

// A date as a cell's text gives it: the stored forms (yyyy-MM-dd, yyyy-MM-dd hh:mm:ss) and the
// forms a date cell reads as (MM/dd/yyyy, MM/dd/yyyy h:mm:ss AM); false for anything else.
bool readDate(const QString& text, QDate& date, QTime& time) {
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    auto digits = [p](qsizetype at, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t ch = p[i].unicode();
            if (ch < '0' || ch > '9') return false;
            out = out * 10 + (ch - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The ISO forms must be exactly 10 or 19 characters long; n >= 10 guards the reads at
    // positions 4 and 7.
    if (n >= 10 && p[4] == QLatin1Char('-')) {
        if ((n != 10 && n != 19) || p[7] != QLatin1Char('-') || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return false;
        if (n == 19 && (p[10] != QLatin1Char(' ') || p[13] != QLatin1Char(':') || p[16] != QLatin1Char(':') || !digits(11, 2, h) ||
                        !digits(14, 2, mi) || !digits(17, 2, sec)))
            return false;
    } else if (n >= 10 && p[2] == QLatin1Char('/')) {
        if (p[5] != QLatin1Char('/') || !digits(0, 2, m) || !digits(3, 2, d) || !digits(6, 4, y)) return false;
        if (n > 10) {
            // " h:mm:ss AM" or " hh:mm:ss PM", the hour 1 to 12
            const qsizetype hourDigits = n - 10 - 10;
            // A leading zero ("09") is rejected, because the cell form writes the hour without
            // one.
            if ((hourDigits != 1 && hourDigits != 2) || p[10] != QLatin1Char(' ') || !digits(11, hourDigits, h) || h < 1 || h > 12 ||
                p[11] == QLatin1Char('0'))
                return false;
            const qsizetype at = 11 + hourDigits;
            // With one hour digit, at is 12: the colons are at 12 and 15, a space at 18, A or P at
            // 19 and M at 20.
            if (p[at] != QLatin1Char(':') || p[at + 3] != QLatin1Char(':') || p[at + 6] != QLatin1Char(' ') || p[at + 8] != QLatin1Char('M') ||
                !digits(at + 1, 2, mi) || !digits(at + 4, 2, sec))
                return false;
            // This turns the clock to 24 hours: 9 PM becomes 21, 12 PM stays 12, and 12 AM becomes
            // 0.
            if (p[at + 7] == QLatin1Char('P')) h = h == 12 ? 12 : h + 12;
            else if (p[at + 7] == QLatin1Char('A')) h = h == 12 ? 0 : h;
            else return false;
        }
    } else {
        return false;
    }
    // QDate and QTime reject fields that are well formed but out of range, such as month 13 or day
    // 30 of February, so the function returns false for them.
    date = QDate(y, m, d);
    time = QTime(h, mi, sec);
    return date.isValid() && time.isValid();
}

// How a column prints: as it reads, or by a number or a date pattern read once.
struct ColumnFormat {
    QString pattern;
    std::optional<vb::NumberFormat> number;
    std::optional<vb::DateFormat> date;

    // Built once per column in addTable, so every cell reuses the parsed format. An empty pattern
    // leaves both formats unset, and the cell prints as it reads.
    explicit ColumnFormat(const QString& p) : pattern(p) {
        if (p.isEmpty()) return;
        if (isNumberPattern(p)) number.emplace(p);
        else date.emplace(p);
    }
};

// --- the layout text, parsed ---

enum class Kind : quint8 { Text, Newline, Variable, Unescaped, Section, Inverted, SectionEnd, Partial, Comment, Delimiters };

// One node of a parsed layout. position is the byte offset in the layout text and is used in parse
// errors. path is set only for dotted names other than ".", and children only for Section and
// Inverted parts.
struct Part {
    Kind kind = Kind::Text;
    std::string text;  // the name of a tag; the bytes of a text or a line break
    QString shown;     // a text or a line break, as printed
    std::vector<std::string> path;  // a dotted name, split
    std::vector<Part> children;     // of a section
    size_t position = 0;
};

bool isSpace(char ch) { return std::isspace(ch) != 0; }

// Removes leading and trailing whitespace from tag contents and delimiter definitions.
std::string trim(const std::string& s) {
    auto begin = s.begin();
    while (begin != s.end() && isSpace(*begin)) ++begin;
    auto end = s.end();
    while (end != begin && isSpace(*(end - 1))) --end;
    return {begin, end};
}

// "a.b" -> a, b; "a..b" -> a, "", b; "a." -> a.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    std::string item;
    while (std::getline(in, item, '.')) parts.push_back(item);
    return parts;
}

// Parses mustache-style tags into a tree of Parts. Plain text is cut into runs and separate
// Newline parts, so the Renderer can decide line by line whether to keep a line.
class LayoutParser {
public:
    // Returns false with the fault in `error` ("Unclosed tag at 12", "Unclosed section \"x\" at 3").
    static bool parse(const std::string& input, std::vector<Part>& root, std::string& error) {
        LayoutParser p(input, root, error);
        return p.run();
    }

private:
    LayoutParser(const std::string& input, std::vector<Part>& root, std::string& error) : in_(input), root_(root), error_(error) {}

    bool fail(const std::string& what, size_t at) {
        error_ = what + " at " + std::to_string(at);
        return false;
    }

    // begin and end are the delimiters in force. braces stays true only while they are the default
    // {{ }}, because the triple-brace unescaped form is recognised only then. open is the stack of
    // part lists that receive new parts, innermost last.
    bool run() {
        std::string begin = "{{", end = "}}";
        bool braces = true;
        std::vector<std::vector<Part>*> open{&root_};
        std::vector<Part*> sections;
        std::string text;
        size_t textAt = 0;
        auto flushText = [&] {
            if (text.empty()) return;
            Part p;
            p.text = std::move(text);
            p.shown = QString::fromStdString(p.text);
            p.position = textAt;
            // A text run becomes one Text part; position records where the run began, for
            // messages.
            open.back()->push_back(std::move(p));
            text.clear();
        };
        const size_t size = in_.size();
        for (size_t at = 0; at != size;) {
            if (in_.compare(at, begin.size(), begin) != 0) {
                const char ch = in_[at];
                if (ch == '\n' || ch == '\r') {
                    flushText();
                    Part p;
                    p.kind = Kind::Newline;
                    p.position = at;
                    // A CRLF pair becomes one Newline part, and its exact bytes are kept so the
                    // output keeps the same line endings.
                    const size_t n = ch == '\r' && at + 1 < size && in_[at + 1] == '\n' ? 2 : 1;
                    p.text = in_.substr(at, n);
                    p.shown = QString::fromStdString(p.text);
                    open.back()->push_back(std::move(p));
                    at += n;
                } else {
                    if (text.empty()) textAt = at;
                    text += ch;
                    ++at;
                }
                continue;
            }
            flushText();
            const size_t start = at;
            size_t contents = start + begin.size();
            // The start != size - 2 check keeps a "{{" at the very end from reading past the
            // input. In "{{{name}}}" the third brace moves contents past it, and the tag then
            // closes at "}}}".
            const bool unescaped = braces && start != size - 2 && in_.at(contents) == begin[0];
            const std::string closing = unescaped ? std::string("}}}") : end;
            if (unescaped) ++contents;
            const size_t close = in_.find(closing, contents);
            // With no closing delimiter anywhere after it, parsing stops with an error at the
            // tag's start.
            if (close == std::string::npos) return fail("Unclosed tag", start);
            const std::string inner = trim(in_.substr(contents, close - contents));
            Part tag;
            tag.position = start;
            // A set-delimiter tag such as "{{=<% %>=}}" changes the delimiters for the rest of the
            // text; from then on "<%" opens tags and "%>" closes them.
            if (!inner.empty() && inner[0] == '=') {
                if (!delimiters(inner, begin, end)) return fail("Invalid set delimiter tag", start);
                braces = begin == "{{" && end == "}}";
                tag.kind = Kind::Delimiters;
            } else {
                contentsOf(unescaped, inner, tag);
            }
            at = close + closing.size();
            const Kind kind = tag.kind;
            open.back()->push_back(std::move(tag));
            // The pointer to the section part stays valid, because until its end tag every new
            // part goes into its children. The parent list grows again only after the pointer has
            // been popped.
            if (kind == Kind::Section || kind == Kind::Inverted) {
                sections.push_back(&open.back()->back());
                open.push_back(&sections.back()->children);
            } else if (kind == Kind::SectionEnd) {
                // An end tag at the top level has no section to close; the tag was just pushed
                // into the root, so back() gives its name.
                if (open.size() == 1) {
                    error_ = "Unopened section \"" + open.back()->back().text + "\" at " + std::to_string(start);
                    return false;
                }
                open.pop_back();
                sections.pop_back();
            }
        }
        flushText();
        std::string unclosed;
        // A section still open at the end of the input, or one closed by another name, is reported
        // here.
        if (!closeSections(root_, unclosed)) {
            error_ = unclosed;
            return false;
        }
        return true;
    }

    // Every section ends with the end tag of its own name (checked in the order the sections
    // open); the end tags are then dropped.
    static bool closeSections(std::vector<Part>& parts, std::string& error) {
        for (Part& p : parts) {
            if (p.kind != Kind::Section && p.kind != Kind::Inverted) continue;
            // For example, {{#a}}...{{/b}} is reported as unclosed section "a" at the position of
            // its opening tag.
            if (p.children.empty() || p.children.back().kind != Kind::SectionEnd || p.children.back().text != p.text) {
                error = "Unclosed section \"" + p.text + "\" at " + std::to_string(p.position);
                return false;
            }
            p.children.pop_back();
            if (!closeSections(p.children, error)) return false;
        }
        return true;
    }

    static bool delimiters(const std::string& contents, std::string& begin, std::string& end) {
        // The contents run from the opening = to the closing one. At least five characters are
        // needed, "=a b=" being the shortest. The two delimiters are split at the first space, and
        // neither may hold = or whitespace, so "=a b c=" fails.
        if (contents.size() < 5 || contents.back() != '=') return false;
        const std::string inner = trim(contents.substr(1, contents.size() - 2));
        const size_t space = inner.find(' ');
        if (space == std::string::npos) return false;
        const size_t next = inner.find_first_not_of(' ', space + 1);
        if (next == std::string::npos) return false;
        const std::string b = inner.substr(0, space), e = inner.substr(next);
        auto valid = [](const std::string& s) {
            return std::none_of(s.begin(), s.end(), [](char ch) { return ch == '=' || isSpace(ch); });
        };
        if (!valid(b) || !valid(e)) return false;
        begin = b;
        end = e;
        return true;
    }

    // The first character picks the kind, and the name after it is trimmed. A plain variable keeps
    // its contents whole, and empty contents make a variable with an empty name.
    static void contentsOf(bool unescaped, const std::string& contents, Part& tag) {
        if (unescaped) {
            tag.kind = Kind::Unescaped;
            tag.text = contents;
        } else if (contents.empty()) {
            tag.kind = Kind::Variable;
        } else {
            switch (contents[0]) {
            case '#': tag.kind = Kind::Section; break;
            case '^': tag.kind = Kind::Inverted; break;
            case '/': tag.kind = Kind::SectionEnd; break;
            case '>': tag.kind = Kind::Partial; break;
            case '&': tag.kind = Kind::Unescaped; break;
            case '!': tag.kind = Kind::Comment; break;
            default: tag.kind = Kind::Variable; break;
            }
            tag.text = tag.kind == Kind::Variable ? contents : trim(contents.substr(1));
        }
        // "orders.sum.total" becomes three names that the Renderer resolves one after another; "."
        // alone names the current context.
        if (tag.text != "." && tag.text.find('.') != std::string::npos) tag.path = split(tag.text);
    }

    const std::string& in_;
    std::vector<Part>& root_;
    std::string& error_;
};

// A value prints as the text of its UTF-8 form (a lone surrogate becomes the replacement
// character); markup characters as entities, a line break as a line break.
void appendValue(QString& out, const QString& value, bool escape) {
    const QChar* chars = value.constData();
    const qsizetype size = value.size();
    // The UTF-8 round trip runs only when a surrogate is present. Properly paired surrogates come
    // back unchanged and fall through. When the round trip does change the text, it recurses once
    // with the repaired text, which then comes back unchanged.
    if (std::any_of(chars, chars + size, [](QChar ch) { return ch.isSurrogate(); })) {
        const QString valid = QString::fromUtf8(value.toUtf8());
        if (valid != value) return appendValue(out, valid, escape);
    }
    if (!escape) {
        out += value;
        return;
    }
    // Unescaped characters are copied in runs between the special ones, so "a<b" becomes "a", then
    // "&lt;", then "b". A carriage return is dropped and a line feed becomes <br/>.
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = chars[i].unicode();
        const char* entity = nullptr;
        switch (ch) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&#39;"; break;
        case '\r': entity = ""; break;
        case '\n': entity = "<br/>"; break;
        default: continue;
        }
        out.append(QStringView(chars + run, i - run));
        out.append(QLatin1String(entity));
        run = i + 1;
    }
    out.append(QStringView(chars + run, size - run));
}

}  // namespace

// --- the values ---

namespace {

// What a name stands for: nothing, an empty value, a text, or one of the objects and lists the
// layout walks (the values, a set of rows, one row, the sums of a set, the report's properties).
struct Value {
    // False is a found but empty value: sections skip it and inverted sections show. table indexes
    // Data::tables.
    enum Type : quint8 { None, False, Text, Values, Rowset, Row, Sums, Institution, Rows, Groups };
    Type type = None;
    int table = -1;
    int index = -1;  // the set of rows (Rowset, Sums, Rows, Groups) or the row (Row)
    QString text;

    static Value of(Type t, int table = -1, int index = -1) {
        Value v;
        v.type = t;
        v.table = table;
        v.index = index;
        return v;
    }
    // An empty value is false, so that {{#Remarks}}...{{/Remarks}} prints only when there is one.
    static Value textOf(const QString& s) {
        Value v;
        const QString text = stripMarks(s);
        if (text.isEmpty()) {
            v.type = False;
        } else {
            v.type = Text;
            v.text = text;
        }
        return v;
    }
    // Unlike textOf, this keeps the page marks and keeps an empty text as Text; it serves the page
    // marks and the row counts.
    static Value literal(QString s) {
        Value v;
        v.type = Text;
        v.text = std::move(s);
        return v;
    }
    bool found() const { return type != None; }
};

// The table as the layout walks it. order lists row indexes sorted by the grouping columns.
// sets[0] is the whole table, and each set's groups are the sets firstGroup to firstGroup + groups
// - 1, each covering a range of order.
struct FilledTable {
    const TableDecl* decl = nullptr;
    db::Recordset rows;
    std::unordered_map<std::string, int> columns;  // by lower-case name; of two alike, the last
    std::unordered_map<std::string, int> totals;   // lower-case name -> column summed
    std::vector<ColumnFormat> formats;
    std::vector<int> groupColumns;
    std::vector<int> order;  // the rows sorted by the groups
    // A set of rows: the table, or a group (a range of `order`), with its groups next to each other.
    struct Set {
        int begin = 0, end = 0;
        size_t level = 0;
        int firstGroup = 0, groups = 0;
    };
    std::vector<Set> sets;
    mutable std::vector<std::vector<double>> sums;  // of each set, by column; worked out when asked

    // Days on which the local time has no gap or fold: a date and time read from a cell is then
    // the local time it names, and prints without asking the time zone.
    mutable std::unordered_map<qint64, bool> steadyDays;

    // The UTC offsets one second before the day starts and one second before it ends are compared.
    // A gap or fold during the day makes them differ, and the day is then not steady. The answer
    // is cached by Julian day, so each day is asked about once.
    bool steady(QDate day) const {
        const auto found = steadyDays.find(day.toJulianDay());
        if (found != steadyDays.end()) return found->second;
        const QDateTime before(day.addDays(-1), QTime(23, 59, 59)), last(day, QTime(23, 59, 59));
        const bool steady = before.isValid() && last.isValid() && before.offsetFromUtc() == last.offsetFromUtc();
        steadyDays.emplace(day.toJulianDay(), steady);
        return steady;
    }

    // The cell as the layout prints it (what fieldText gives, without a QDateTime for the dates
    // in the forms cells hold).
    QString text(int row, int column) const {
        // The order is: no pattern prints the cell's text; a number pattern formats numeric cells;
        // a date pattern uses the pre-parsed DateFormat only for texts readDate accepts on steady
        // days.
        const ColumnFormat& format = formats[size_t(column)];
        if (format.pattern.isEmpty()) return rows.cellText(row, column);
        if (format.number) {
            const QVariant v = rows.cell(row, column);
            if (v.isNull()) return {};
            const int type = v.typeId();
            const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
                                 type == QMetaType::Float || vb::IsNumeric(v.toString());
            return numeric ? (*format.number)(db::Recordset::toNumber(v)) : db::Recordset::toText(v);
        }
        QDate date;
        QTime time;
        if (readDate(rows.cellText(row, column), date, time) && steady(date)) return (*format.date)(date, time);
        // Texts readDate rejects, and dates on days with a time change, go through fieldText,
        // which builds a QDateTime.
        return fieldText(rows.cell(row, column), format.pattern);
    }

    // On the first request for a set, every total column of that set is summed at once over its
    // range of order. The result is then formatted with the column's own pattern.
    QString sumText(int set, int column) const {
        std::vector<double>& of = sums[size_t(set)];
        if (of.empty()) {
            of.assign(size_t(rows.fieldCount()), 0.0);
            for (const auto& [name, c] : totals) {
                double sum = 0;
                for (int i = sets[size_t(set)].begin; i < sets[size_t(set)].end; ++i)
                    sum += db::Recordset::toNumber(rows.cell(order[size_t(i)], c));
                of[size_t(c)] = sum;
            }
        }
        return fieldText(QVariant(of[size_t(column)]), formats[size_t(column)].pattern);
    }
};

// Returns -1, 0 or 1, with nulls first. A text compares to anything by text, ignoring case. Other
// values use QVariant::compare, and values it cannot order fall back to case-insensitive text.
int compare(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    // Texts compare as texts, without regard to case.
    if (a.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(a.constData());
        if (b.typeId() == QMetaType::QString) return QString::compare(text, *static_cast<const QString*>(b.constData()), Qt::CaseInsensitive);
        return QString::compare(text, db::Recordset::toText(b), Qt::CaseInsensitive);
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o != QPartialOrdering::Unordered) return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
    return QString::compare(db::Recordset::toText(a), db::Recordset::toText(b), Qt::CaseInsensitive);
}

}  // namespace

// The filled values the Renderer reads. values maps lower-case top-level names, and tables holds
// each added table by index.
struct Fill::Data {
    const Template& definition;
    std::vector<FilledTable> tables;
    std::unordered_map<std::string, Value> values;  // the names of the layout's top level
    QString institutionName, institutionAddress;

    Data(const Template& t) : definition(t) {}

    // Resolves one name inside one context and returns a None value when the context does not know
    // it. The top level's own values come first, so a parameter named page hides the page number.
    Value get(const Value& in, const std::string& name, bool withPages) const {
        switch (in.type) {
        case Value::Values: {
            const auto found = values.find(name);
            if (found != values.end()) return found->second;
            if (!withPages) return {};
            // These names exist only when withPages is true. The header and footer then receive
            // the mark characters, which Document replaces on each page.
            if (name == "page") return Value::literal(QString(Document::pageMark()));
            if (name == "pages") return Value::literal(QString(Document::pagesMark()));
            if (name == "patient") return patient;
            return {};
        }
        case Value::Rowset: {
            const FilledTable& t = tables[size_t(in.table)];
            const FilledTable::Set& set = t.sets[size_t(in.index)];
            // A set answers rows, count, sum and groups. Any other name reads that column from the
            // set's first sorted row, which is how a group's heading prints its grouping value; an
            // empty set answers nothing.
            if (name == "rows") return Value::of(Value::Rows, in.table, in.index);
            if (name == "count") return Value::literal(QString::number(set.end - set.begin));
            if (name == "sum") return Value::of(Value::Sums, in.table, in.index);
            if (name == "groups") return Value::of(Value::Groups, in.table, in.index);
            if (set.begin == set.end) return {};
            const auto c = t.columns.find(name);
            if (c == t.columns.end()) return {};
            return Value::textOf(t.text(t.order[size_t(set.begin)], c->second));
        }
        case Value::Row: {
            const FilledTable& t = tables[size_t(in.table)];
            const auto c = t.columns.find(name);
            if (c == t.columns.end()) return {};
            return Value::textOf(t.text(in.index, c->second));
        }
        case Value::Sums: {
            const FilledTable& t = tables[size_t(in.table)];
            const auto c = t.totals.find(name);
            if (c == t.totals.end()) return {};
            return Value::textOf(t.sumText(in.index, c->second));
        }
        case Value::Institution:
            if (name == "name") return Value::textOf(institutionName);
            if (name == "address") return Value::textOf(institutionAddress);
            return {};
        default: return {};
        }
    }

    // Stays None until layout() renders the patient line. The patient line itself is rendered with
    // withPages false, so it cannot name itself.
    Value patient;  // set once the patient line is filled
};

namespace {

// Walks the parsed layout over the values, line by line: a line that held a section tag and
// printed nothing but blanks is left out whole, as a standalone section line is.
class Renderer {
public:
    // The bottom of the stack is the top-level values, so any name not found in an inner context
    // is finally looked up there.
    Renderer(const Fill::Data& d, bool escape, bool withPages) : d_(d), escape_(escape), withPages_(withPages) {
        stack_.push_back(Value::of(Value::Values));
    }

    QString run(const std::vector<Part>& parts) {
        walk(parts);
        // The last line has no line break of its own. Ending it here still lets a trailing blank
        // section line be dropped.
        endLine(nullptr);
        return std::move(out_);
    }

private:
    void walk(const std::vector<Part>& parts) {
        for (const Part& p : parts) part(p);
    }

    // A line is dropped only when a section tag touched it (contained_) and what it printed is all
    // spaces and tabs. For example, "  {{#rows}}\n" prints "  ", so the spaces and the line break
    // both go. A blank line without a section tag keeps its break.
    void endLine(const QString* lineBreak) {
        bool blank = contained_;
        for (qsizetype i = lineStart_; blank && i < out_.size(); ++i) blank = out_[i] == QLatin1Char(' ') || out_[i] == QLatin1Char('\t');
        if (blank) out_.resize(lineStart_);
        else if (lineBreak) out_ += *lineBreak;
        lineStart_ = out_.size();
        contained_ = false;
    }

    // "." is the innermost context. A plain name is tried from the innermost context outwards. A
    // dotted path must resolve whole from one context, and the first context where it does wins:
    // inside a group, {{sum.total}} finds "sum" in the group's Rowset and then "total" in its
    // Sums.
    Value resolve(const Part& tag) const {
        if (tag.text == ".") return stack_.back();
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (tag.path.empty()) {
                Value v = d_.get(*it, tag.text, withPages_);
                if (v.found()) return v;
                continue;
            }
            Value v = *it;
            for (const std::string& name : tag.path) {
                v = d_.get(v, name, withPages_);
                if (!v.found()) break;
            }
            if (v.found()) return v;
        }
        return {};
    }

    bool isEmptyList(const Value& v) const {
        if (v.type == Value::Rows) {
            const FilledTable::Set& set = d_.tables[size_t(v.table)].sets[size_t(v.index)];
            return set.begin == set.end;
        }
        if (v.type == Value::Groups) return d_.tables[size_t(v.table)].sets[size_t(v.index)].groups == 0;
        return false;
    }

    // A list repeats the children once per item: Rows pushes each row as a Row context in sorted
    // order, and Groups pushes each group set as a Rowset. contained_ is set before and after each
    // pass, so the lines holding the opening and closing tags count as section lines.
    void section(const Part& p, const Value* v) {
        if (v && (v->type == Value::Rows || v->type == Value::Groups) && !isEmptyList(*v)) {
            const FilledTable& t = d_.tables[size_t(v->table)];
            const FilledTable::Set& set = t.sets[size_t(v->index)];
            const bool rows = v->type == Value::Rows;
            const int from = rows ? set.begin : set.firstGroup, to = rows ? set.end : set.firstGroup + set.groups;
            for (int i = from; i < to; ++i) {
                contained_ = true;
                stack_.push_back(Value::of(rows ? Value::Row : Value::Rowset, v->table, rows ? t.order[size_t(i)] : i));
                walk(p.children);
                stack_.pop_back();
                contained_ = true;
            }
            return;
        }
        contained_ = true;
        // Any other value becomes the context for the children; an inverted section for a missing
        // name pushes nothing.
        if (v) stack_.push_back(*v);
        walk(p.children);
        if (v) stack_.pop_back();
        contained_ = true;
    }

    void part(const Part& p) {
        switch (p.kind) {
        case Kind::Text: out_ += p.shown; break;
        case Kind::Newline: endLine(&p.shown); break;
        case Kind::Variable:
        case Kind::Unescaped: {
            const Value v = resolve(p);
            // Only Text values print, so False, missing values and objects print nothing. Only the
            // double-brace variable is escaped.
            if (v.type == Value::Text) appendValue(out_, v.text, escape_ && p.kind == Kind::Variable);
            break;
        }
        case Kind::Section: {
            const Value v = resolve(p);
            // A section shows for a found value that is not False and not an empty list. A Text
            // value becomes the context, so {{.}} inside prints it.
            if (v.found() && v.type != Value::False && !isEmptyList(v)) section(p, &v);
            break;
        }
        case Kind::Inverted: {
            const Value v = resolve(p);
            // An inverted section shows for a missing name, a False value or an empty list.
            if (!v.found()) section(p, nullptr);
            else if (v.type == Value::False || isEmptyList(v)) section(p, &v);
            break;
        }
        case Kind::Partial: {
            // Another text named by a value: filled in place (only the patient line may hold one).
            Value v;
            // The partial's name is looked up through the context stack as a plain name, without
            // dotted paths.
            for (auto it = stack_.rbegin(); it != stack_.rend() && !v.found(); ++it) v = d_.get(*it, p.text, withPages_);
            if (v.type != Value::Text) break;
            std::vector<Part> parts;
            std::string error;
            // A partial whose text fails to parse stops the whole fill with a Damaged error.
            if (!LayoutParser::parse(v.text.toStdString(), parts, error)) throw Error(QString::fromStdString(error), platform::ErrorKind::Damaged);
            walk(parts);
            break;
        }
        case Kind::SectionEnd:
        case Kind::Comment:
        case Kind::Delimiters: break;
        }
    }

    const Fill::Data& d_;
    const bool escape_, withPages_;
    std::vector<Value> stack_;
    QString out_;
    qsizetype lineStart_ = 0;
    bool contained_ = false;
};

QString renderText(const Fill::Data& d, const QString& layoutText, bool escape, bool withPages) {
    // An empty layout text renders as nothing without being parsed.
    if (layoutText.isEmpty()) return {};
    std::vector<Part> parts;
    std::string error;
    if (!LayoutParser::parse(layoutText.toStdString(), parts, error)) throw Error(QString::fromStdString(error), platform::ErrorKind::Damaged);
    return Renderer(d, escape, withPages).run(parts);
}

// A sum of money in whole centavos, half away from zero (a computed product may fall a hair short
// of the half it is).
long long centavos(double value) { return std::llround(value * 100 + (value < 0 ? -1e-7 : 1e-7)); }

// The price a priced line prints: the stored price with the fewest decimals (two at least) at
// which quantity times the printed price makes the stored amount to the centavo; where the
// stored price never does (an amount that is not quantity times price), the amount over the
// quantity so. The amount is what was charged and what the total sums: it is never changed.
// Null, a zero quantity or an amount no price of six decimals makes leave the stored price.
QVariant printedUnitPrice(const QVariant& price, const QVariant& quantity, const QVariant& amount) {
    // Example: quantity 3, amount 10.00, stored price 3.3333. Two decimals give 3.33, and 3 times
    // 3.33 is 999 centavos, not 1000. Three decimals give 3.333, and 3 times that rounds to 1000,
    // so 3.333 is printed. With price 5, quantity 2 and amount 9, no rounding of 5 makes 900, so
    // the loop goes on to the amount over the quantity, 4.5.
    if (price.isNull() || quantity.isNull() || amount.isNull()) return price;
    const double q = db::Recordset::toNumber(quantity);
    if (q == 0) return price;
    const long long charged = centavos(db::Recordset::toNumber(amount));
    for (const double unit : {db::Recordset::toNumber(price), db::Recordset::toNumber(amount) / q}) {
        for (int decimals = 2; decimals <= 6; ++decimals) {
            const double scale = std::pow(10.0, decimals);
            // The magnitude is rounded and the sign then restored, so a negative price rounds the
            // same way as a positive one.
            const double shown = std::round(std::fabs(unit) * scale + 1e-9) / scale * (unit < 0 ? -1 : 1);
            if (centavos(q * shown) == charged) return shown;
        }
    }
    return price;
}

}  // namespace

db::Recordset rowsAsPrinted(const TableDecl& decl, const db::Recordset& rows) {
    // A table that declares no unit price column keeps its rows as they are.
    if (decl.unitPrice.isEmpty()) return rows;
    const int price = rows.fieldIndex(decl.unitPrice);
    const int quantity = rows.fieldIndex(decl.unitQuantity);
    const int amount = rows.fieldIndex(decl.unitAmount);
    const std::pair<int, QString> needed[] = {{price, decl.unitPrice}, {quantity, decl.unitQuantity}, {amount, decl.unitAmount}};
    // All three named columns must exist; otherwise a MissingObject error lists the table's
    // columns.
    for (const auto& [index, name] : needed)
        if (index < 0)
            throw Error(QStringLiteral("the table \"%1\" has no column \"%2\" (its columns: %3)")
                            .arg(decl.name, name, rows.fieldNames().join(QLatin1String(", "))),
                        platform::ErrorKind::MissingObject);
    std::vector<QVariant> cells;
    cells.reserve(size_t(rows.recordCount()) * size_t(rows.fieldCount()));
    // The cells are pushed row by row, each row's columns in order, and only the price column is
    // replaced.
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < rows.fieldCount(); ++c)
            cells.push_back(c == price ? printedUnitPrice(rows.cell(r, price), rows.cell(r, quantity), rows.cell(r, amount))
                                       : rows.cell(r, c));
    return db::Recordset(rows.fieldNames(), std::move(cells));
}

Fill::Fill(const Template& definition, std::vector<QVariant> parameterValues, const QString& institutionName,
           const QString& institutionAddress)
    : d_(std::make_unique<Data>(definition)) {
    // Parameters match values by position. A parameter with no value gets a null, which prints
    // empty and so becomes False; values beyond the declared parameters are ignored.
    for (size_t i = 0; i < definition.parameters.size(); ++i) {
        const ParameterDecl& p = definition.parameters[i];
        const QVariant value = i < parameterValues.size() ? parameterValues[i] : QVariant();
        d_->values[key(p.name)] = Value::textOf(fieldText(value, definition.formatOf(p.name)));
    }
    // "institution" names the Institution object, whose name and address fields are read from the
    // two strings below.
    d_->values["institution"] = Value::of(Value::Institution);
    d_->institutionName = institutionName;
    d_->institutionAddress = institutionAddress;
}

Fill::~Fill() = default;

void Fill::addTable(const TableDecl& decl, db::Recordset rows) {
    FilledTable t;
    t.decl = &decl;
    // Unit prices are rewritten before anything reads the rows, so the printed cells, the sorting
    // and the sums all see the printed price.
    t.rows = decl.unitPrice.isEmpty() ? std::move(rows) : rowsAsPrinted(decl, rows);
    const db::Recordset& rs = t.rows;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        t.columns[key(rs.fieldName(c))] = c;
        t.formats.emplace_back(d_->definition.formatOf(rs.fieldName(c)));
    }
    auto column = [&](const QString& name) {
        const int c = rs.fieldIndex(name);
        // A missing grouping or total column throws before the table is stored, so a failed call
        // leaves the Fill without it.
        if (c < 0)
            throw Error(QStringLiteral("the table \"%1\" has no column \"%2\" (its columns: %3)")
                            .arg(decl.name, name, rs.fieldNames().join(QLatin1String(", "))),
                        platform::ErrorKind::MissingObject);
        return c;
    };
    for (const QString& g : decl.groups) t.groupColumns.push_back(column(g));
    for (const QString& total : decl.totals) {
        const int c = column(total);
        t.totals[key(rs.fieldName(c))] = c;
    }
    const int count = rs.recordCount();
    t.order.resize(size_t(count));
    for (int r = 0; r < count; ++r) t.order[size_t(r)] = r;
    // Each grouping value is read once, not at every comparison.
    std::vector<std::vector<QVariant>> values(t.groupColumns.size());
    for (size_t g = 0; g < t.groupColumns.size(); ++g) {
        values[g].reserve(size_t(count));
        for (int r = 0; r < count; ++r) values[g].push_back(rs.cell(r, t.groupColumns[g]));
    }
    if (!t.groupColumns.empty()) {
        // A stable sort keeps the original row order within equal groups. The grouping columns are
        // compared in their declared order.
        std::stable_sort(t.order.begin(), t.order.end(), [&values](int a, int b) {
            for (const std::vector<QVariant>& v : values) {
                const int cmp = compare(v[size_t(a)], v[size_t(b)]);
                if (cmp != 0) return cmp < 0;
            }
            return false;
        });
    }
    // The sets of rows, level by level: a set's groups are the runs of equal values of the next
    // grouping column, and lie next to each other.
    t.sets.push_back({0, count, 0, 0, 0});
    for (size_t s = 0; s < t.sets.size(); ++s) {
        // The set is copied, because the push_back calls below may reallocate the vector it sits
        // in.
        const FilledTable::Set set = t.sets[s];
        if (set.level >= t.groupColumns.size() || set.begin == set.end) continue;
        const std::vector<QVariant>& v = values[set.level];
        const int first = int(t.sets.size());
        int run = set.begin;
        // The loop runs to set.end inclusive, so the last run is also closed and added.
        for (int i = set.begin + 1; i <= set.end; ++i) {
            if (i < set.end && compare(v[size_t(t.order[size_t(run)])], v[size_t(t.order[size_t(i)])]) == 0) continue;
            t.sets.push_back({run, i, set.level + 1, 0, 0});
            run = i;
        }
        t.sets[s].firstGroup = first;
        t.sets[s].groups = int(t.sets.size()) - first;
    }
    // Each set gets one empty sum vector, which sumText fills on first use.
    t.sums.resize(t.sets.size());
    // The table's name maps to its whole-table set. It replaces a parameter, or an earlier table,
    // with the same lower-case name in the top-level values.
    d_->values[key(decl.name)] = Value::of(Value::Rowset, int(d_->tables.size()), 0);
    d_->tables.push_back(std::move(t));
}

FilledLayout Fill::layout() const {
    const Template& t = d_->definition;
    // The patient line is rendered first, unescaped and without page names, with its whitespace
    // collapsed. The header's {{patient}} below then reads it and escapes it.
    d_->patient = Value::textOf(renderText(*d_, t.patient, false, false).simplified());

    QString header = t.pageHeader;
    // The patient line is added to the header only when the template has a patient line and its
    // header does not show one itself.
    if (!t.patient.isEmpty() && !t.headerShowsPatient) header += QStringLiteral("<p>Patient: <b>{{patient}}</b></p>\n");
    QString footer = t.pageFooter;
    if (!t.footerShowsPage) footer += QStringLiteral("<p align=\"right\">Page {{page}} of {{pages}}</p>\n");

    FilledLayout out;
    out.body = renderText(*d_, t.body, true, true);
    // The body is rendered with the page names too, but their marks are removed, so {{page}} in
    // the body prints nothing. Only the header and footer keep marks for Document to replace.
    out.body.remove(Document::pageMark()).remove(Document::pagesMark());
    out.header = renderText(*d_, header, true, true);
    out.footer = renderText(*d_, footer, true, true);
    return out;
}

}  // namespace report
