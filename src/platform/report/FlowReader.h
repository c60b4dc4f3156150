/*
 * Walks an HTML-like string one character at a time and turns tags, entities and text runs into
 * blocks appended to a deque the caller owns: paragraphs, rules, and tables of cells. Its position
 * is kept in `at_`, so each `readUntil` call resumes where the last one stopped, and a caller can
 * ask for blocks only as far as it needs them. In Check mode the same walk accepts or refuses the
 * markup and counts rows, but it stores no text. Bold and italic counts, the open paragraph, cell
 * and table, and the pending spans are shared by every step until `finish` or `finishTable`
 * settles them.
 */
#pragma once
// What a long body's markup is read into (see Flow.h): blocks of paragraphs, rules and tables of
// text, and the reader that checks the markup and reads it a block at a time.
#include <QString>
#include <QtGlobal>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace report::flow {

// A bit set: Bold|Italic is 3, so a style doubles as an index into a four-font array (plain, bold,
// italic, both).
enum Style : quint8 { Plain = 0, Bold = 1, Italic = 2 };
enum class Align : quint8 { Left, Center, Right };

// A half-open range [from, to) of UTF-16 positions in the text, all in one style.
struct Span {
    int from, to;
    quint8 style;
};

// The text of a paragraph or a cell.
struct Text {
    QString text;             // a line break is QChar::LineSeparator
    std::vector<Span> spans;  // when the text mixes styles; else all of it is in `style`
    quint8 style = Plain;
    Align align = Align::Left;
    // Set by `finish`: true only when the text has no spans and no LineSeparator.
    bool plain = true;  // one style, no line break: one line when it fits
};

struct Cell {
    Text text;
    // `column` is set in `finishTable` as the sum of the spans of the cells before this one;
    // `span` comes from colspan and is 1 to 64.
    int column = 0, span = 1;
};

struct ColumnWidth {
    enum Kind : quint8 { Auto, Percent, Fixed } kind = Auto;
    // A percentage or pixels, depending on `kind`; an Auto width carries no value.
    qreal value = 0;
};

struct Table {
    ColumnWidth width;  // of the whole table
    // `pixelsOf` limits each of these to 0..100.
    qreal spacing = 2, padding = 0, border = 0;  // pixels
    // `finishTable` sets `columns` to the widest row's sum of spans.
    int columns = 0, heading = 0;                 // heading: the leading rows of heading cells
    std::vector<std::vector<Cell>> rows;
    // Filled while cells are read, then resized to `columns` in `finishTable`; the added entries
    // are Auto.
    std::vector<ColumnWidth> columnWidths;
    // Laid out (device units): where each column's text starts and how wide it is.
    std::vector<qreal> textX, textWidth;
    // Lets the layout compute the column widths only once per table.
    bool measured = false;
};

struct Block {
    enum Kind : quint8 { Paragraph, Rule, Grid } kind = Paragraph;
    Text text;
    // Set only for a Grid block.
    std::unique_ptr<Table> table;
};

// Reads the markup a block at a time. A first reading only checks it (and counts the table rows)
// without keeping any text, so that a long body can be refused before any page is laid out and
// read for its pages only as far as they need.
class Reader {
public:
    enum Mode { Check, Build };
    // The markup is held by reference and must outlive the reader. A deque is used because
    // `paragraph_`, `cell_` and `table_` point into its elements, and pushing at the back leaves
    // them valid.
    Reader(const QString& html, std::deque<Block>& blocks, Mode mode) : h_(html), blocks_(blocks), checking_(mode == Check) {}

    // Reads on until the blocks number more than `count` or the markup ends; false when it holds
    // what this layout does not draw.
    bool readUntil(size_t count) {
        // Stops once the deque holds more than `count` blocks. No block can begin inside an open
        // table, and every push first ends the open paragraph, so each block before the last is
        // complete: readUntil(n) leaves blocks 0..n-1 finished.
        while (at_ < h_.size() && blocks_.size() <= count) {
            const QChar c = h_.at(at_);
            if (c == QLatin1Char('<')) {
                if (!tag()) return false;
            } else if (c == QLatin1Char('&')) {
                const std::optional<QChar> ch = entity();
                if (!ch || !put(*ch)) return false;
            } else {
                qsizetype end = at_;
                while (end < h_.size() && h_.at(end) != QLatin1Char('<') && h_.at(end) != QLatin1Char('&')) ++end;
                if (!putText(QStringView(h_).mid(at_, end - at_))) return false;
                at_ = end;
            }
        }
        // At the end of the markup, an unclosed table refuses the body, and an open paragraph is
        // finished so that its style, spans and `plain` flag get set.
        if (at_ >= h_.size()) {
            if (table_) return false;  // a table not closed
            endParagraph();
        }
        return true;
    }

    bool atEnd() const { return at_ >= h_.size(); }
    int rows() const { return rows_; }

private:
    // Views into the markup.
    struct Attribute {
        QStringView name, value;
        bool is(QStringView n) const { return name.compare(n, Qt::CaseInsensitive) == 0; }
    };

    // Text goes to the open cell, the open paragraph, or a paragraph of its own.
    Text* target() {
        // Text inside a table but outside a cell gets nullptr, which the callers treat as a
        // refusal. Text outside a table with no paragraph open starts a paragraph block of its
        // own.
        if (cell_) return cell_;
        if (table_) return nullptr;
        if (!paragraph_) {
            blocks_.push_back(Block{});
            paragraph_ = &blocks_.back().text;
            spans_.clear();
        }
        return paragraph_;
    }

    // HTML's white space; a no-break space is text.
    static bool isBlank(QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
    }

    // A run of text between two tags: each run of white space is one space, none at a line's start.
    bool putText(QStringView run) {
        // For example, the run "  a \n b" sets `space_`, appends "a", and then puts one space
        // before "b". A pending space is dropped at the start of a text or after a line break, and
        // trailing spaces are chopped in `finish`.
        for (qsizetype i = 0; i < run.size();) {
            if (isBlank(run.at(i))) {
                space_ = true;
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < run.size() && !isBlank(run.at(j))) ++j;
            Text* t = target();
            if (!t) return false;  // text between a table's cells
            // Checking only needs to know whether the run has somewhere to go; every word of the
            // run shares that target.
            if (checking_) return true;
            if (space_ && !t->text.isEmpty() && t->text.back() != QChar::LineSeparator) append(*t, QLatin1Char(' '));
            space_ = false;
            const quint8 s = style();
            // A new span opens only when the style changes, so runs in the same style extend a
            // single span.
            if (spans_.empty() || spans_.back().style != s) spans_.push_back({int(t->text.size()), int(t->text.size()), s});
            t->text.append(run.mid(i, j - i));
            spans_.back().to = int(t->text.size());
            i = j;
        }
        return true;
    }

    bool put(QChar c) {
        Text* t = target();
        if (!t) return false;  // text between a table's cells
        if (checking_) return true;
        if (space_ && !t->text.isEmpty() && t->text.back() != QChar::LineSeparator) append(*t, QLatin1Char(' '));
        space_ = false;
        append(*t, c);
        return true;
    }

    void lineBreak() {
        Text* t = target();
        // A `<br>` in Check mode, or between a table's cells, is ignored rather than refused.
        if (!t || checking_) return;
        space_ = false;
        append(*t, QChar::LineSeparator);
    }

    // `bold_` and `italic_` are nesting counts, so `<b><b>x</b>y</b>` keeps y bold.
    quint8 style() const { return quint8((bold_ > 0 ? Bold : Plain) | (italic_ > 0 ? Italic : Plain)); }

    void append(Text& t, QChar c) {
        const quint8 s = style();
        if (spans_.empty() || spans_.back().style != s) spans_.push_back({int(t.text.size()), int(t.text.size()), s});
        t.text.append(c);
        spans_.back().to = int(t.text.size());
    }

    // The spans of a finished text: one style for all of it, or the runs.
    void finish(Text& t) {
        while (!t.text.isEmpty() && t.text.back() == QLatin1Char(' ')) t.text.chop(1);
        // Trailing spaces were just chopped, so each span is clipped to the new length and emptied
        // spans are dropped. For example, "a " with the span {0,2} becomes "a" with {0,1}.
        for (Span& s : spans_) s.to = std::min(s.to, int(t.text.size()));
        std::erase_if(spans_, [](const Span& s) { return s.from >= s.to; });
        // With one style, the text keeps it in `style` and has no spans. An empty text has no
        // spans and keeps its previous style.
        if (spans_.size() <= 1) {
            t.style = spans_.empty() ? t.style : spans_.front().style;
            t.spans.clear();
        } else {
            t.spans = spans_;
        }
        t.plain = t.spans.empty() && !t.text.contains(QChar::LineSeparator);
        spans_.clear();
        space_ = false;
    }

    void endParagraph() {
        if (!paragraph_) return;
        finish(*paragraph_);
        paragraph_ = nullptr;
    }

    void endCell() {
        if (!cell_) return;
        finish(*cell_);
        cell_ = nullptr;
        // Removes the bold that `<th>` added for the cell's duration.
        if (headingCell_) --bold_;
        headingCell_ = false;
    }

    std::optional<QChar> entity() {
        // The entity must end with ';' within 10 characters of the '&'; anything else refuses the
        // body.
        const qsizetype end = h_.indexOf(QLatin1Char(';'), at_);
        if (end < 0 || end - at_ > 10) return std::nullopt;
        const QStringView name = QStringView(h_).mid(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        if (name == u"amp") return QLatin1Char('&');
        if (name == u"lt") return QLatin1Char('<');
        if (name == u"gt") return QLatin1Char('>');
        if (name == u"quot") return QLatin1Char('"');
        if (name == u"apos") return QLatin1Char('\'');
        if (name == u"nbsp") return QChar(QChar::Nbsp);
        if (name.startsWith(u'#')) {
            bool ok = false;
            // Decimal or hex numeric entities are accepted only for codes 1 to 0xD7FF. Any other
            // code, such as a surrogate or anything above the first plane, refuses the body.
            const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                         : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code < 0xD800) return QChar(char16_t(code));
        }
        return std::nullopt;
    }

    static std::optional<Align> alignOf(QStringView v) {
        auto is = [&](QStringView x) { return v.compare(x, Qt::CaseInsensitive) == 0; };
        // "justify" is laid out as left.
        if (is(u"left") || is(u"justify")) return Align::Left;
        if (is(u"center")) return Align::Center;
        if (is(u"right")) return Align::Right;
        return std::nullopt;
    }

    // For example, "50%" gives Percent 50, and "120px" or "120" gives Fixed 120. A value that is
    // not a number, or is negative, is refused.
    static std::optional<ColumnWidth> widthOf(QStringView view) {
        QString value = view.trimmed().toString().toLower();
        ColumnWidth w;
        if (value.endsWith(QLatin1Char('%'))) {
            w.kind = ColumnWidth::Percent;
            value.chop(1);
        } else {
            w.kind = ColumnWidth::Fixed;
            if (value.endsWith(QLatin1String("px"))) value.chop(2);
        }
        bool ok = false;
        w.value = value.toDouble(&ok);
        if (!ok || w.value < 0) return std::nullopt;
        return w;
    }

    static std::optional<qreal> pixelsOf(QStringView value) {
        bool ok = false;
        const qreal v = value.trimmed().toDouble(&ok);
        if (!ok || v < 0 || v > 100) return std::nullopt;
        return v;
    }

    // One tag; false when it is not one this layout draws.
    bool tag() {
        // A tag with no closing '>' or an HTML comment refuses the body.
        const qsizetype end = h_.indexOf(QLatin1Char('>'), at_);
        if (end < 0) return false;
        QStringView inside = QStringView(h_).mid(at_ + 1, end - at_ - 1).trimmed();
        at_ = end + 1;
        if (inside.startsWith(u"!--")) return false;
        const bool closing = inside.startsWith(u'/');
        if (closing) inside = inside.mid(1);
        if (inside.endsWith(u'/')) inside.chop(1);
        // The tag's name in lower case (the names this layout knows are short).
        char16_t lower[8];
        qsizetype n = 0;
        while (n < inside.size() && inside.at(n).isLetterOrNumber()) {
            if (n == qsizetype(std::size(lower))) return false;
            lower[n] = inside.at(n).toLower().unicode();
            ++n;
        }
        const QStringView name(lower, n);
        attributes_.clear();
        if (!readAttributes(inside.mid(n), attributes_)) return false;
        const auto& attributes = attributes_;
        // Checks only attribute names against the allowed list; the values are checked by each
        // tag's own code.
        auto only = [&](std::initializer_list<const char16_t*> allowed) {
            return std::all_of(attributes.begin(), attributes.end(), [&](const Attribute& a) {
                return std::any_of(allowed.begin(), allowed.end(), [&](const char16_t* x) { return a.is(x); });
            });
        };
        // A closing tag's attributes must parse, but they are otherwise ignored.
        if (closing) return closeTag(name);
        // The counter is raised only when the tag has no attributes; otherwise the tag is refused.
        if (name == u"b" || name == u"strong") return attributes.empty() && (++bold_, true);
        if (name == u"i" || name == u"em") return attributes.empty() && (++italic_, true);
        if (name == u"br") return attributes.empty() && (lineBreak(), true);
        if (name == u"p") {
            // An explicit `<p>` always starts a new block, ending any paragraph begun implicitly
            // by earlier text.
            if (table_ || !only({u"align"})) return false;
            endParagraph();
            blocks_.push_back(Block{});
            paragraph_ = &blocks_.back().text;
            for (const Attribute& a : attributes) {
                const auto align = alignOf(a.value);
                if (!align) return false;
                paragraph_->align = *align;
            }
            return true;
        }
        if (name == u"hr") {
            if (table_ || !attributes.empty()) return false;
            endParagraph();
            blocks_.push_back(Block{Block::Rule, {}, {}});
            return true;
        }
        if (name == u"table") {
            // A table nested in another is refused.
            if (table_ || !only({u"width", u"cellspacing", u"cellpadding", u"border"})) return false;
            endParagraph();
            auto t = std::make_unique<Table>();
            for (const Attribute& a : attributes) {
                if (a.is(u"width")) {
                    const auto w = widthOf(a.value);
                    if (!w) return false;
                    t->width = *w;
                    continue;
                }
                const auto px = pixelsOf(a.value);
                if (!px) return false;
                (a.is(u"cellspacing") ? t->spacing : a.is(u"cellpadding") ? t->padding : t->border) = *px;
            }
            blocks_.push_back(Block{Block::Grid, {}, std::move(t)});
            table_ = blocks_.back().table.get();
            return true;
        }
        // `thead` and `tbody` only need to appear in a table outside a cell; they change nothing.
        if (name == u"thead" || name == u"tbody") return table_ && !cell_ && attributes.empty();
        if (name == u"tr") {
            if (!table_ || !attributes.empty()) return false;
            // `<tr>` closes any open cell. `rows_` counts every `<tr>` in both modes, including
            // rows that `finishTable` later drops for being empty.
            endCell();
            ++rows_;
            rowOpen_ = true;
            if (checking_) return true;
            // Reserves as many cells as the previous row had, or 4 for the first row.
            const size_t cells = table_->rows.empty() ? 4 : table_->rows.back().size();
            table_->rows.emplace_back();
            table_->rows.back().reserve(cells);
            return true;
        }
        if (name == u"td" || name == u"th") {
            if (!table_ || !rowOpen_ || !only({u"align", u"width", u"colspan"})) return false;
            endCell();
            const bool heading = name == u"th";
            // A heading cell defaults to centred alignment and bold text.
            Align align = heading ? Align::Center : Align::Left;
            int span = 1;
            std::optional<ColumnWidth> width;
            for (const Attribute& a : attributes) {
                if (a.is(u"align")) {
                    const auto given = alignOf(a.value);
                    if (!given) return false;
                    align = *given;
                } else if (a.is(u"colspan")) {
                    bool ok = false;
                    span = a.value.trimmed().toInt(&ok);
                    if (!ok || span < 1 || span > 64) return false;
                } else {
                    width = widthOf(a.value);
                    if (!width) return false;
                }
            }
            // While checking, each cell's text goes to a scratch Text reset per cell, so nothing
            // is kept.
            if (checking_) {
                scratch_ = Text{};
                cell_ = &scratch_;
            } else {
                auto& row = table_->rows.back();
                row.emplace_back();
                Cell& cell = row.back();
                cell.text.align = align;
                cell.span = span;
                if (width) {
                    const int column = int(row.size()) - 1;
                    // The first width given at a given cell position in its row sets that column's
                    // width; later widths there are ignored.
                    if (table_->columnWidths.size() <= size_t(column)) table_->columnWidths.resize(size_t(column) + 1);
                    if (table_->columnWidths[size_t(column)].kind == ColumnWidth::Auto) table_->columnWidths[size_t(column)] = *width;
                }
                cell_ = &cell.text;
            }
            headingCell_ = heading;
            if (heading) ++bold_;
            if (!checking_) {
                // `headings_` holds one flag per row: true until a `<td>` appears in that row.
                headings_.resize(table_->rows.size(), true);
                if (!heading) headings_.back() = false;
            }
            // Spans restart for each cell.
            spans_.clear();
            space_ = false;
            return true;
        }
        return false;
    }

    bool closeTag(QStringView name) {
        // A closing tag with no matching opening tag is refused.
        if (name == u"b" || name == u"strong") return bold_ > 0 && (--bold_, true);
        if (name == u"i" || name == u"em") return italic_ > 0 && (--italic_, true);
        if (name == u"p") {
            if (table_) return false;
            endParagraph();
            return true;
        }
        if (name == u"td" || name == u"th") {
            if (!table_) return false;
            endCell();
            return true;
        }
        // These only close the open cell; `rowOpen_` stays set until the table ends.
        if (name == u"tr" || name == u"thead" || name == u"tbody") {
            if (!table_) return false;
            endCell();
            return true;
        }
        if (name == u"table") {
            if (!table_) return false;
            endCell();
            finishTable();
            return true;
        }
        return false;
    }

    void finishTable() {
        rowOpen_ = false;
        if (checking_) {
            table_ = nullptr;
            return;
        }
        Table& t = *table_;
        // Rows with no cells are dropped.
        std::erase_if(t.rows, [](const std::vector<Cell>& r) { return r.empty(); });
        for (auto& row : t.rows) {
            int column = 0;
            // For example, cells with spans 1, 2 and 1 get columns 0, 1 and 3, which makes the row
            // 4 columns wide.
            for (Cell& c : row) {
                c.column = column;
                column += c.span;
            }
            t.columns = std::max(t.columns, column);
        }
        // Short rows are filled with empty cells, as the rich-text engine draws them.
        for (auto& row : t.rows) {
            // Each short row is padded with empty single-column cells up to `columns`.
            int column = row.empty() ? 0 : row.back().column + row.back().span;
            for (; column < t.columns; ++column) {
                row.emplace_back();
                row.back().column = column;
            }
        }
        t.columnWidths.resize(size_t(t.columns));
        t.heading = 0;
        // Heading rows are the leading rows of heading cells, if rows follow them.
        while (size_t(t.heading) < headings_.size() && size_t(t.heading) < t.rows.size() && headings_[size_t(t.heading)])
            ++t.heading;
        // When every row is a heading row, for example two rows of only `<th>` giving a count of 2
        // out of 2, the table keeps no heading at all.
        if (size_t(t.heading) >= t.rows.size()) t.heading = 0;
        headings_.clear();
        table_ = nullptr;
    }

    // An attribute is a name of letters, digits and hyphens, with an optional '=' and a quoted or
    // unquoted value. An unquoted value runs to the next white space, and anything else refuses
    // the tag.
    static bool readAttributes(QStringView s, std::vector<Attribute>& out) {
        if (s.isEmpty()) return true;
        qsizetype i = 0;
        for (;;) {
            while (i < s.size() && s.at(i).isSpace()) ++i;
            if (i >= s.size()) return true;
            const qsizetype from = i;
            while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == u'-')) ++i;
            if (i == from) return false;
            Attribute a{s.mid(from, i - from), {}};
            while (i < s.size() && s.at(i).isSpace()) ++i;
            if (i < s.size() && s.at(i) == u'=') {
                ++i;
                while (i < s.size() && s.at(i).isSpace()) ++i;
                if (i < s.size() && (s.at(i) == u'"' || s.at(i) == u'\'')) {
                    const QChar quote = s.at(i);
                    const qsizetype close = s.indexOf(quote, i + 1);
                    if (close < 0) return false;
                    a.value = s.mid(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const qsizetype start = i;
                    while (i < s.size() && !s.at(i).isSpace()) ++i;
                    a.value = s.mid(start, i - start);
                }
            }
            // Values are not decoded, so a value holding an entity is refused.
            if (a.value.contains(QLatin1Char('&'))) return false;
            out.push_back(std::move(a));
        }
    }

    const QString& h_;
    std::deque<Block>& blocks_;
    const bool checking_;
    // Index of the next character of the markup to read.
    qsizetype at_ = 0;
    int rows_ = 0;
    // Set by `<tr>`; cleared only when the table ends.
    bool rowOpen_ = false;
    Text scratch_;  // a cell's text while checking
    std::vector<Attribute> attributes_;  // of the tag being read
    // These point into the deque's elements, or to `scratch_` while checking; null when nothing is
    // open.
    Text* paragraph_ = nullptr;
    Text* cell_ = nullptr;
    Table* table_ = nullptr;
    // The style runs of the paragraph or cell being filled; `finish` copies them into the Text.
    std::vector<Span> spans_;
    std::vector<bool> headings_;  // per row of the open table: only heading cells so far
    int bold_ = 0, italic_ = 0;
    // `space_`: white space was seen and is owed before the next character, unless that character
    // starts the text or follows a line break.
    bool space_ = false, headingCell_ = false;
};

}  // namespace report::flow
