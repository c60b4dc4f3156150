/*
 * Turns the text of a report template into a Template, checking each piece as it is read and
 * throwing Error on the first fault with the file name and, where known, the line. load reads and
 * decodes the file and hands the text to parse, which runs a one-use Parser over it. Parser::run
 * walks the lines once: a bracketed header switches the current section, "name = value" lines go
 * to the handler of that section, and layout lines are gathered verbatim; whole-template checks
 * and tag folding follow the loop. Every fault goes through fail, which reads the shared line_
 * counter, so helpers that find a fault inside a layout block set line_ first. A table can only
 * refer to parameters declared on earlier lines.
 */
#include "Template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <QStringDecoder>
#include <kainjow/mustache.hpp>

namespace report {

namespace {

// Names of the layout that the engine gives; parameters and tables may not take them.
const QStringList kReserved = {QStringLiteral("page"), QStringLiteral("pages"), QStringLiteral("patient"),
                               QStringLiteral("institution")};

class Parser {
public:
    // Lines are split on '\n' and a trailing '\r' is chopped, so files with CRLF endings parse the
    // same and line_ maps one to one onto the file's lines.
    Parser(const QString& text, const QString& path) : path_(path) {
        lines_ = text.split(QLatin1Char('\n'));
        for (QString& l : lines_)
            if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }

    Template run() {
        Template t;
        t.path = path_;
        enum class In { Nothing, Report, Parameters, Table, Formats, Text } in = In::Nothing;
        QString* text = nullptr;
        int textStart = 0;
        bool seenText[3] = {false, false, false};  // page header, body, page footer
        bool seenReport = false, seenParameters = false, seenFormats = false;
        // A header is a whole line in square brackets with optional blanks around the name, e.g. "
        // [ Table Orders ]  " captures "Table Orders". Any such line is a header, even inside a
        // layout section.
        static const QRegularExpression header(QStringLiteral("^\\[\\s*([^\\]]*?)\\s*\\]\\s*$"));

        for (line_ = 1; line_ <= lines_.size(); ++line_) {
            const QString& raw = lines_[line_ - 1];
            const auto m = header.match(raw);
            if (m.hasMatch()) {
                // Leaving a layout section checks its gathered text now, while textStart still
                // holds where that section began.
                if (text) checkLayout(*text, textStart);
                text = nullptr;
                // simplified() collapses inner runs of blanks, so "[page    header]" and "[table
                // Orders]" are still recognised.
                const QString name = m.captured(1).simplified();
                const QString lower = name.toLower();
                // Marks a once-only section as seen and fails on a second one; [table NAME]
                // sections skip this, since repeats of those are caught by checkName.
                auto once = [&](bool& flag) {
                    if (flag) fail(QStringLiteral("the section [%1] is given twice").arg(name));
                    flag = true;
                };
                if (lower == QLatin1String("report")) { once(seenReport); in = In::Report; }
                else if (lower == QLatin1String("parameters")) { once(seenParameters); in = In::Parameters; }
                else if (lower == QLatin1String("formats")) { once(seenFormats); in = In::Formats; }
                else if (lower.startsWith(QLatin1String("table "))) {
                    in = In::Table;
                    // mid(6) skips the six characters of "table " and keeps the table name as
                    // written.
                    const QString tableName = name.mid(6).trimmed();
                    // The name is checked before the new table is pushed, so it is compared with
                    // earlier tables and parameters, never with itself.
                    checkName(t, tableName, "table");
                    t.tables.push_back({});
                    t.tables.back().name = tableName;
                } else if (lower == QLatin1String("page header") || lower == QLatin1String("body") ||
                           lower == QLatin1String("page footer")) {
                    const int k = lower == QLatin1String("page header") ? 0 : lower == QLatin1String("body") ? 1 : 2;
                    once(seenText[k]);
                    in = In::Text;
                    text = k == 0 ? &t.pageHeader : k == 1 ? &t.body : &t.pageFooter;
                    // The first line of the section's text, used to turn an offset inside the text
                    // back into a file line when checkLayout or checkMustache fails.
                    textStart = line_ + 1;
                } else {
                    fail(QStringLiteral("unknown section [%1] (sections: [report], [parameters], [table NAME], "
                                        "[formats], [page header], [body], [page footer])").arg(name));
                }
                continue;
            }
            if (in == In::Text) {
                // Leading blank lines are dropped; once text has started, blank and '#' lines are
                // kept as written, since layout is HTML. Each line gets its '\n' back.
                if (!text->isEmpty() || !raw.trimmed().isEmpty()) text->append(raw).append(QLatin1Char('\n'));
                continue;
            }
            const QString trimmed = raw.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
            // Blank and '#' lines are allowed before the first header; anything else there is a
            // fault.
            if (in == In::Nothing) fail(QStringLiteral("text before the first section"));
            const int eq = trimmed.indexOf(QLatin1Char('='));
            // eq is -1 when there is no '=' and 0 when the key is empty; both fail. The value is
            // split at the first '=', so "where = A = 1" keeps "A = 1".
            if (eq <= 0) fail(QStringLiteral("expected \"name = value\", found \"%1\"").arg(trimmed));
            const QString key = trimmed.left(eq).trimmed();
            const QString value = trimmed.mid(eq + 1).trimmed();
            switch (in) {
            case In::Report: reportKey(t, key, value); break;
            case In::Parameters: parameter(t, key, value); break;
            case In::Table: tableKey(t, t.tables.back(), key, value); break;
            // Formats are appended as written; a repeated field name is kept, and formatOf returns
            // the first one.
            case In::Formats: t.formats.emplace_back(key, value); break;
            default: break;
            }
        }
        // From here faults concern the whole file, so fail names the file without a line.
        line_ = 0;
        // The last layout section is still open when the file ends and is checked here.
        if (text) checkLayout(*text, textStart);
        if (!seenText[1]) fail(QStringLiteral("the template has no [body] section"));
        for (const TableDecl& table : t.tables) {
            if (table.location.isEmpty() && table.source.isEmpty())
                fail(QStringLiteral("the table \"%1\" names neither a table nor a procedure").arg(table.name));
        }
        // Trailing blank lines are chopped down to one final newline: "row\n\n\n" becomes "row\n".
        for (QString* section : {&t.pageHeader, &t.body, &t.pageFooter})
            while (section->endsWith(QLatin1String("\n\n"))) section->chop(1);
        // Folding runs after checkLayout and checkMustache have seen the text as written, so fault
        // offsets match the file.
        t.pageHeader = foldTags(t.pageHeader);
        t.body = foldTags(t.body);
        t.pageFooter = foldTags(t.pageFooter);
        t.patient = foldTags(t.patient);
        static const QRegularExpression patientTag(QStringLiteral("\\{\\{\\s*patient\\s*\\}\\}"));
        static const QRegularExpression pageTag(QStringLiteral("\\{\\{\\s*page\\s*\\}\\}"));
        // Matched on the folded text; the regex also allows blanks inside the braces.
        t.headerShowsPatient = patientTag.match(t.pageHeader).hasMatch();
        t.footerShowsPage = pageTag.match(t.pageFooter).hasMatch();
        return t;
    }

private:
    // Builds a message naming the full path, then "file, line N" or just the file when line_ is 0,
    // and throws it as Damaged. It never returns, which callers rely on to skip further code.
    [[noreturn]] void fail(const QString& fault) const {
        const QString where = line_ > 0 ? QStringLiteral("%1, line %2").arg(QFileInfo(path_).fileName()).arg(line_)
                                        : QFileInfo(path_).fileName();
        throw Error(QStringLiteral("The report template %1 has an error.\n%2: %3")
                        .arg(QDir::toNativeSeparators(path_), where, fault),
                    platform::ErrorKind::Damaged);
    }

    // Keys are matched without regard to case; each value has its own parser, and an unknown key
    // fails with the list of known ones.
    void reportKey(Template& t, const QString& key, const QString& value) {
        const QString k = key.toLower();
        if (k == QLatin1String("page")) pageSize(t.page, value);
        else if (k == QLatin1String("margins")) margins(t.page, value);
        else if (k == QLatin1String("font")) font(t.page, value);
        else if (k == QLatin1String("patient")) {
            // The patient text is checked as a template here and folded with the layouts at the
            // end of run.
            checkMustache(value, line_);
            t.patient = value;
        } else fail(QStringLiteral("unknown setting \"%1\" of [report] (settings: page, margins, font, patient)").arg(key));
    }

    void pageSize(PageDecl& page, const QString& value) {
        // An optional last word sets the orientation and is removed; the rest names the size. "A4
        // landscape" gives A4 turned; "210 x 297 mm" keeps the default orientation.
        QStringList words = value.simplified().split(QLatin1Char(' '));
        const QString last = words.last().toLower();
        if (last == QLatin1String("portrait") || last == QLatin1String("landscape")) {
            page.orientation = last == QLatin1String("portrait") ? QPageLayout::Portrait : QPageLayout::Landscape;
            words.removeLast();
        }
        const QString size = words.join(QLatin1Char(' '));
        static const QRegularExpression custom(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*x\\s*(\\d+(?:\\.\\d+)?)\\s*mm$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const auto m = custom.match(size);
        if (m.hasMatch()) {
            const QSizeF mm(m.captured(1).toDouble(), m.captured(2).toDouble());
            // Each side of a custom page must be at least 30 mm: "20 x 200 mm" fails.
            if (mm.width() < 30 || mm.height() < 30) fail(QStringLiteral("the page %1 is too small").arg(size));
            // ExactMatch keeps the given millimetres rather than rounding to a nearby standard
            // size.
            page.size = QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            return;
        }
        static const std::pair<const char*, QPageSize::PageSizeId> named[] = {
            {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5}, {"a6", QPageSize::A6},
            {"b5", QPageSize::B5}, {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal},
            {"executive", QPageSize::Executive}, {"folio", QPageSize::FanFoldGermanLegal}};
        // Named sizes compare without case, so "a4", "A4" and "Letter" all match; a miss ends in
        // the fail below.
        for (const auto& [name, id] : named) {
            if (size.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                page.size = QPageSize(id);
                return;
            }
        }
        fail(QStringLiteral("unknown page \"%1\" (A3, A4, A5, A6, B5, Letter, Legal, Executive, Folio or "
                            "WIDTH x HEIGHT mm, then portrait or landscape)").arg(value));
    }

    void margins(PageDecl& page, const QString& value) {
        QList<qreal> mm;
        // Words are split on blanks and a trailing "mm" is dropped, so the unit must touch the
        // number: "10 mm" gives a lone "mm", which is not a number and fails.
        for (QString part : value.simplified().split(QLatin1Char(' '))) {
            if (part.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) part.chop(2);
            bool ok = false;
            const qreal v = part.toDouble(&ok);
            // Each margin must lie in 0–60 mm.
            if (!ok || v < 0 || v > 60) fail(QStringLiteral("margins are one or four numbers of millimetres, found \"%1\"").arg(value));
            mm << v;
        }
        // One value sets all four sides; four values go in order left, top, right, bottom: "10 15
        // 10 20mm" has top 15 and bottom 20.
        if (mm.size() == 1) page.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
        else if (mm.size() == 4) page.marginsMm = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
        else fail(QStringLiteral("margins are one or four numbers of millimetres (left top right bottom), found \"%1\"").arg(value));
    }

    void font(PageDecl& page, const QString& value) {
        QStringList words = value.simplified().split(QLatin1Char(' '));
        bool ok = false;
        // The last word is the point size, 4–72, and at least one word must come before it:
        // "DejaVu Sans 9" gives family "DejaVu Sans" and size 9, while "9" alone fails.
        const qreal size = words.last().toDouble(&ok);
        if (!ok || size < 4 || size > 72 || words.size() < 2)
            fail(QStringLiteral("a font is a family and a size in points, e.g. \"DejaVu Sans 9\"; found \"%1\"").arg(value));
        words.removeLast();
        page.fontFamily = words.join(QLatin1Char(' '));
        page.fontPointSize = size;
    }

    // Parameters and tables share one name space in the layout.
    void checkName(const Template& t, const QString& name, const char* what) {
        // A name starts with a letter, '_' or '@', then letters, digits and _ $ # - @, with no
        // blanks or dots: "@REQUESTNUM" passes, "Order.Id" fails.
        static const QRegularExpression valid(QStringLiteral("^[@A-Za-z_][@A-Za-z0-9_$#-]*$"));
        if (!valid.match(name).hasMatch())
            fail(QStringLiteral("\"%1\" is no valid %2 name (letters, digits, _ and @, no blanks or dots)").arg(name, QLatin1String(what)));
        if (kReserved.contains(name.toLower()))
            fail(QStringLiteral("\"%1\" is a name the engine gives; choose another %2 name").arg(name, QLatin1String(what)));
        bool taken = t.parameterIndex(name) >= 0;
        // The name is compared without case against every parameter and every earlier table, since
        // both are read through one name space.
        for (const TableDecl& table : t.tables) taken = taken || table.name.compare(name, Qt::CaseInsensitive) == 0;
        if (taken) fail(QStringLiteral("the name \"%1\" is used twice").arg(name));
    }

    void parameter(Template& t, const QString& name, const QString& type) {
        checkName(t, name, "parameter");
        // The type loses case and hyphens, so "Date-Time", "datetime" and "DATETIME" all give
        // DateTime.
        const QString k = type.toLower().remove(QLatin1Char('-'));
        ParameterDecl p{name, ParameterType::Text};
        if (k == QLatin1String("text")) p.type = ParameterType::Text;
        else if (k == QLatin1String("number")) p.type = ParameterType::Number;
        else if (k == QLatin1String("date")) p.type = ParameterType::Date;
        else if (k == QLatin1String("datetime")) p.type = ParameterType::DateTime;
        else fail(QStringLiteral("unknown type \"%1\" of the parameter \"%2\" (text, number, date or date-time)").arg(type, name));
        t.parameters.push_back(p);
    }

    void tableKey(Template& t, TableDecl& table, const QString& key, const QString& value) {
        const QString k = key.toLower();
        // A location is one identifier followed by at most two ".part" pieces, which may be empty:
        // "DB.dbo.tbX" and "DB..tbX" pass, "a.b.c.d" fails.
        static const QRegularExpression location(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z0-9_]*){0,2}$"));
        if (k == QLatin1String("source")) {
            // A table has exactly one of source, table or procedure; whichever comes second fails.
            if (!table.location.isEmpty() || !table.source.isEmpty())
                fail(QStringLiteral("the table \"%1\" names its source twice").arg(table.name));
            table.source = value;
            table.procedure = true;  // takes arguments, like a procedure
        } else if (k == QLatin1String("table") || k == QLatin1String("procedure")) {
            if (!table.location.isEmpty() || !table.source.isEmpty()) fail(QStringLiteral("the table \"%1\" names its source twice").arg(table.name));
            if (!location.match(value).hasMatch())
                fail(QStringLiteral("\"%1\" is no location; write DATABASE.dbo.name").arg(value));
            table.location = value;
            table.procedure = k == QLatin1String("procedure");
        } else if (k == QLatin1String("arguments")) {
            // Each list item must be {Parameter} or {"literal"}; a repeated arguments key appends
            // to the list already read.
            for (const QString& item : splitList(value)) table.arguments.push_back(argument(t, item));
        } else if (k == QLatin1String("where")) {
            // The {…} placeholders are turned into '?' first, so checkClause sees "?" and accepts
            // it as a token.
            table.where = placeholders(t, value, table.whereValues);
            checkClause(table, key, table.where);
        } else if (k == QLatin1String("columns")) {
            checkClause(table, key, value);
            table.columns = value;
        } else if (k == QLatin1String("order")) {
            checkClause(table, key, value);
            table.order = value;
        } else if (k == QLatin1String("group")) {
            // Group and total columns are kept as a trimmed, comma-split list, with empty items
            // dropped.
            table.groups = splitList(value);
        } else if (k == QLatin1String("totals")) {
            table.totals = splitList(value);
        } else if (k == QLatin1String("unit price")) {
            const QStringList columns = splitList(value);
            // Exactly three columns, in the order price, quantity, amount.
            if (columns.size() != 3)
                fail(QStringLiteral("the unit price of a table names three columns: price, quantity, amount"));
            table.unitPrice = columns[0];
            table.unitQuantity = columns[1];
            table.unitAmount = columns[2];
        } else {
            fail(QStringLiteral("unknown setting \"%1\" of a table (table, procedure or source, arguments, where, columns, "
                                "order, group, totals, unit price)").arg(key));
        }
        // After each key, the table is checked against what has been read so far: a procedure or
        // source may not take where, columns or order, and a named table may not take arguments.
        const bool tableOnly = k == QLatin1String("where") || k == QLatin1String("columns") || k == QLatin1String("order");
        if (table.procedure && (tableOnly || !table.where.isEmpty()))
            fail(QStringLiteral("a procedure takes arguments, not where, columns or order"));
        if (!table.procedure && !table.location.isEmpty() && !table.arguments.empty())
            fail(QStringLiteral("a table takes where, not arguments"));
    }

    // The columns, where and order of a table become part of one select: they may hold column
    // names and the engine's expressions, never a second statement, a comment or a word that
    // reads another source or changes data. (The select also runs as a statement that can only
    // read; this check names the file and the key at load.)
    void checkClause(const TableDecl& table, const QString& key, const QString& text) {
        // The text is split into tokens, each of which must begin exactly where the previous one
        // ended: blanks, bare words (group 1), numbers, '…' strings with '' inside, [..] or "…"
        // names, and operators. A character that starts no token, such as ';', fails.
        static const QRegularExpression token(QStringLiteral(
            "\\s+|([A-Za-z_][A-Za-z0-9_$#@]*)|\\d+(?:\\.\\d+)?|'(?:[^']|'')*'|\\[[A-Za-z0-9_ $#@]*\\]|\"[A-Za-z0-9_ $#@]*\"|"
            "\\|\\||<>|<=|>=|!=|[-+*/%=<>(),.?]"));
        // Only bare words are compared with this list, without case; the same word inside quotes
        // or brackets is taken as a literal or a name.
        static const QSet<QString> refused = {
            QStringLiteral("select"), QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
            QStringLiteral("replace"), QStringLiteral("merge"), QStringLiteral("truncate"), QStringLiteral("drop"),
            QStringLiteral("create"), QStringLiteral("alter"), QStringLiteral("attach"), QStringLiteral("detach"),
            QStringLiteral("pragma"), QStringLiteral("vacuum"), QStringLiteral("reindex"), QStringLiteral("analyze"),
            QStringLiteral("begin"), QStringLiteral("commit"), QStringLiteral("rollback"), QStringLiteral("end"),
            QStringLiteral("savepoint"), QStringLiteral("release"), QStringLiteral("exec"), QStringLiteral("execute"),
            QStringLiteral("declare"), QStringLiteral("set"), QStringLiteral("grant"), QStringLiteral("revoke"),
            QStringLiteral("with"), QStringLiteral("union"), QStringLiteral("intersect"), QStringLiteral("except"),
            QStringLiteral("from"), QStringLiteral("into"), QStringLiteral("values"), QStringLiteral("returning"),
            QStringLiteral("where"), QStringLiteral("group"), QStringLiteral("having"), QStringLiteral("order"),
            QStringLiteral("limit"), QStringLiteral("offset"), QStringLiteral("join"), QStringLiteral("window"),
            QStringLiteral("load_extension"), QStringLiteral("waitfor"), QStringLiteral("shutdown"),
            QStringLiteral("openrowset"), QStringLiteral("opendatasource"), QStringLiteral("openquery")};
        auto refuse = [&](const QString& what) {
            fail(QStringLiteral("the key \"%1\" of the table \"%2\" may hold only column names and expressions; %3 is not allowed")
                     .arg(key, table.name, what));
        };
        if (text.contains(QLatin1String("--")) || text.contains(QLatin1String("/*"))) refuse(QStringLiteral("a comment"));
        for (qsizetype at = 0; at < text.size();) {
            const auto m = token.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            // Example: "Total * 2, Name" passes; "Name; drop" stops at ';'; "Id from X" stops at
            // the bare word "from".
            if (!m.hasMatch() || m.capturedLength() == 0) refuse(QStringLiteral("\"%1\"").arg(text.at(at)));
            if (refused.contains(m.captured(1).toLower())) refuse(QStringLiteral("\"%1\"").arg(m.captured(1)));
            at = m.capturedEnd();
        }
    }

    // Splits on commas, trims each item and drops empty ones: "a, ,b," gives [a, b].
    static QStringList splitList(const QString& value) {
        QStringList out;
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QString p = part.trimmed();
            if (!p.isEmpty()) out << p;
        }
        return out;
    }

    // {Parameter} or {"literal"}: a value bound to the statement.
    Argument argument(const Template& t, const QString& item) {
        // {"X"} gives a literal X with parameter -1; {@ID} gives @ID's index among the parameters
        // declared so far; anything else fails.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('{')) && item.endsWith(QLatin1Char('}'))) {
            const QString inner = item.mid(1, item.size() - 2).trimmed();
            if (inner.size() >= 2 && inner.startsWith(QLatin1Char('"')) && inner.endsWith(QLatin1Char('"')))
                return {-1, inner.mid(1, inner.size() - 2)};
            const int i = t.parameterIndex(inner);
            if (i < 0) fail(QStringLiteral("{%1} names no parameter; declare it in [parameters] first").arg(inner));
            return {i, {}};
        }
        fail(QStringLiteral("a value is {Parameter} or {\"literal\"}, found %1").arg(item));
    }

    // {Parameter} in a where clause becomes a bound value.
    QString placeholders(const Template& t, const QString& where, std::vector<Argument>& values) {
        // Each {…} group becomes one '?', in order, and its value is appended in the same order,
        // so the nth '?' binds whereValues[n]: "Id = {@ID} and Kind = {\"A\"}" becomes "Id = ? and
        // Kind = ?".
        static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
        QString out;
        qsizetype at = 0;
        for (auto it = ref.globalMatch(where); it.hasNext();) {
            const auto m = it.next();
            out += where.mid(at, m.capturedStart() - at);
            out += QLatin1Char('?');
            values.push_back(argument(t, m.captured(0)));
            at = m.capturedEnd();
        }
        out += where.mid(at);
        // Checked after substitution, so a ';' inside a {"literal"} is gone by then and is not
        // refused.
        if (out.contains(QLatin1Char(';'))) fail(QStringLiteral("a where clause is one condition, without semicolons"));
        return out;
    }

    // The layout prints every value as text: tags that would print markup unescaped, load other
    // text or change the tag marks are refused.
    void checkLayout(const QString& text, int firstLine) {
        // Refuses a tag whose first non-blank character after {{ is {, &, >, = or <.
        static const QRegularExpression unsafe(QStringLiteral("\\{\\{\\s*([{&>=<])"));
        const auto m = unsafe.match(text);
        if (m.hasMatch()) {
            line_ = firstLine + int(text.left(m.capturedStart()).count(QLatin1Char('\n')));
            fail(QStringLiteral("\"%1\" is not allowed: values always print as text").arg(m.captured(0)));
        }
        checkMustache(text, firstLine);
    }

    void checkMustache(const QString& text, int firstLine) {
        // The mustache library works on UTF-8 bytes, and the position in its error is a byte
        // offset into this string.
        const std::string utf8 = text.toStdString();
        kainjow::mustache::mustache m(utf8);
        if (m.is_valid()) return;
        QString fault = QString::fromStdString(m.error_message());
        static const QRegularExpression at(QStringLiteral(" at (\\d+)$"));
        const auto pos = at.match(fault);
        if (pos.hasMatch()) {
            // The prefix is clamped to the string's length before counting newlines; the " at N"
            // suffix is then cut from the message.
            const std::string before = utf8.substr(0, std::min<size_t>(utf8.size(), pos.captured(1).toULongLong()));
            line_ = firstLine + int(std::count(before.begin(), before.end(), '\n'));
            fault.truncate(pos.capturedStart());
        }
        // The library's phrases are reworded in template terms; any other message passes through
        // as it is.
        fault = fault.replace(QLatin1String("Unclosed section"), QLatin1String("no {{/...}} closes the section"))
                                     .replace(QLatin1String("Unopened section"), QLatin1String("no {{#...}} opens the section"))
                                     .replace(QLatin1String("Unclosed tag"), QLatin1String("a {{ is not closed by }}"));
        fail(fault);
    }

    // Field names are matched without regard to case, as the database matches column names.
    static QString foldTags(const QString& text) {
        // Group 1 is the optional blanks and a section mark (# ^ /), group 2 the name; a name
        // starting with '!' is not matched. "{{# Rows }}" becomes "{{#rows}}" and "{{ Amount}}"
        // becomes "{{amount}}".
        static const QRegularExpression tag(QStringLiteral("\\{\\{(\\s*[#^/]?)([^!}][^}]*)\\}\\}"));
        QString out;
        qsizetype at = 0;
        for (auto it = tag.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(at, m.capturedStart() - at);
            out += QLatin1String("{{") + m.captured(1).trimmed() + m.captured(2).trimmed().toLower() + QLatin1String("}}");
            at = m.capturedEnd();
        }
        return out + text.mid(at);
    }

    QString path_;
    QStringList lines_;
    // The file line being read, from 1; 0 means no line applies. checkLayout and checkMustache
    // overwrite it just before failing.
    int line_ = 0;
};

}  // namespace

Template Template::load(const QString& path) {
    QFile file(path);
    // A missing file is MissingObject and an unreadable one Unavailable, which separates them from
    // Damaged, the kind of every parse fault.
    if (!file.exists())
        throw Error(QStringLiteral("The report template %1 is missing.").arg(QDir::toNativeSeparators(path)), platform::ErrorKind::MissingObject);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The report template %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()),
                    platform::ErrorKind::Unavailable);
    const QByteArray bytes = file.readAll();
    // The whole file is decoded in one call; any invalid UTF-8 sequence sets hasError and the load
    // fails.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        throw Error(QStringLiteral("The report template %1 has an error.\n%2: the file is not UTF-8 text")
                        .arg(QDir::toNativeSeparators(path), QFileInfo(path).fileName()),
                    platform::ErrorKind::Damaged);
    // A leading byte order mark is dropped so the first line can still be a header.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return parse(text, path);
}

Template Template::parse(const QString& text, const QString& path) { return Parser(text, path).run(); }

QString Template::fileName() const { return QFileInfo(path).fileName(); }

int Template::parameterIndex(const QString& name) const {
    // A linear scan comparing without case; "@id" finds "@ID".
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString Template::formatOf(const QString& field) const {
    // The first entry whose field matches, compared without case, wins.
    for (const auto& [name, pattern] : formats)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return pattern;
    return {};
}

QString relocate(const QString& location, const QString& database) {
    // Only the part before the first dot is replaced: "A.B.C" against "R" gives "R.B.C".
    const qsizetype dot = location.indexOf(QLatin1Char('.'));
    if (dot < 0) return location;
    return database + location.mid(dot);
}

}  // namespace report
