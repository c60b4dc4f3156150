#include "Flow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace report::flow {

namespace {

// Lengths of the markup are pixels of a 96 dpi screen, as in the rich-text engine.
constexpr qreal kPixelDpi = 96;
// A paragraph keeps this much room from the paragraph or table before it.
constexpr qreal kParagraphGapPx = 12;
// Rows the column widths are measured on: the heading rows, the first rows and the last ones (the
// totals). A later row wider than its column wraps.
constexpr int kMeasuredFirstRows = 300;
constexpr int kMeasuredLastRows = 20;

enum Style : quint8 { Plain = 0, Bold = 1, Italic = 2 };
enum class Align : quint8 { Left, Center, Right };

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
    bool plain = true;  // one style, no line break: one line when it fits
};

struct Cell {
    Text text;
    int column = 0, span = 1;
};

struct ColumnWidth {
    enum Kind : quint8 { Auto, Percent, Fixed } kind = Auto;
    qreal value = 0;
};

struct Table {
    ColumnWidth width;  // of the whole table
    qreal spacing = 2, padding = 0, border = 0;  // pixels
    int columns = 0, heading = 0;                 // heading: the leading rows of heading cells
    std::vector<std::vector<Cell>> rows;
    std::vector<ColumnWidth> columnWidths;
    // Laid out (device units): where each column's text starts and how wide it is.
    std::vector<qreal> textX, textWidth;
    bool measured = false;
};

struct Block {
    enum Kind : quint8 { Paragraph, Rule, Grid } kind = Paragraph;
    Text text;
    std::unique_ptr<Table> table;
};

// --- reading the markup ---

// Reads the markup a block at a time. A first reading only checks it (and counts the table rows)
// without keeping any text, so that a long body can be refused before any page is laid out and
// read for its pages only as far as they need.
class Reader {
public:
    enum Mode { Check, Build };
    Reader(const QString& html, std::deque<Block>& blocks, Mode mode) : h_(html), blocks_(blocks), checking_(mode == Check) {}

    // Reads on until the blocks number more than `count` or the markup ends; false when it holds
    // what this layout does not draw.
    bool readUntil(size_t count) {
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
            if (checking_) return true;
            if (space_ && !t->text.isEmpty() && t->text.back() != QChar::LineSeparator) append(*t, QLatin1Char(' '));
            space_ = false;
            const quint8 s = style();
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
        if (!t || checking_) return;
        space_ = false;
        append(*t, QChar::LineSeparator);
    }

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
        for (Span& s : spans_) s.to = std::min(s.to, int(t.text.size()));
        std::erase_if(spans_, [](const Span& s) { return s.from >= s.to; });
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
        if (headingCell_) --bold_;
        headingCell_ = false;
    }

    std::optional<QChar> entity() {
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
            const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                         : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code < 0xD800) return QChar(char16_t(code));
        }
        return std::nullopt;
    }

    static std::optional<Align> alignOf(QStringView v) {
        auto is = [&](QStringView x) { return v.compare(x, Qt::CaseInsensitive) == 0; };
        if (is(u"left") || is(u"justify")) return Align::Left;
        if (is(u"center")) return Align::Center;
        if (is(u"right")) return Align::Right;
        return std::nullopt;
    }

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
        auto only = [&](std::initializer_list<const char16_t*> allowed) {
            return std::all_of(attributes.begin(), attributes.end(), [&](const Attribute& a) {
                return std::any_of(allowed.begin(), allowed.end(), [&](const char16_t* x) { return a.is(x); });
            });
        };
        if (closing) return closeTag(name);
        if (name == u"b" || name == u"strong") return attributes.empty() && (++bold_, true);
        if (name == u"i" || name == u"em") return attributes.empty() && (++italic_, true);
        if (name == u"br") return attributes.empty() && (lineBreak(), true);
        if (name == u"p") {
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
        if (name == u"thead" || name == u"tbody") return table_ && !cell_ && attributes.empty();
        if (name == u"tr") {
            if (!table_ || !attributes.empty()) return false;
            endCell();
            ++rows_;
            rowOpen_ = true;
            if (checking_) return true;
            const size_t cells = table_->rows.empty() ? 4 : table_->rows.back().size();
            table_->rows.emplace_back();
            table_->rows.back().reserve(cells);
            return true;
        }
        if (name == u"td" || name == u"th") {
            if (!table_ || !rowOpen_ || !only({u"align", u"width", u"colspan"})) return false;
            endCell();
            const bool heading = name == u"th";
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
                    if (table_->columnWidths.size() <= size_t(column)) table_->columnWidths.resize(size_t(column) + 1);
                    if (table_->columnWidths[size_t(column)].kind == ColumnWidth::Auto) table_->columnWidths[size_t(column)] = *width;
                }
                cell_ = &cell.text;
            }
            headingCell_ = heading;
            if (heading) ++bold_;
            if (!checking_) {
                headings_.resize(table_->rows.size(), true);
                if (!heading) headings_.back() = false;
            }
            spans_.clear();
            space_ = false;
            return true;
        }
        return false;
    }

    bool closeTag(QStringView name) {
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
        std::erase_if(t.rows, [](const std::vector<Cell>& r) { return r.empty(); });
        for (auto& row : t.rows) {
            int column = 0;
            for (Cell& c : row) {
                c.column = column;
                column += c.span;
            }
            t.columns = std::max(t.columns, column);
        }
        // Short rows are filled with empty cells, as the rich-text engine draws them.
        for (auto& row : t.rows) {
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
        if (size_t(t.heading) >= t.rows.size()) t.heading = 0;
        headings_.clear();
        table_ = nullptr;
    }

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
            if (a.value.contains(QLatin1Char('&'))) return false;
            out.push_back(std::move(a));
        }
    }

    const QString& h_;
    std::deque<Block>& blocks_;
    const bool checking_;
    qsizetype at_ = 0;
    int rows_ = 0;
    bool rowOpen_ = false;
    Text scratch_;  // a cell's text while checking
    std::vector<Attribute> attributes_;  // of the tag being read
    Text* paragraph_ = nullptr;
    Text* cell_ = nullptr;
    Table* table_ = nullptr;
    std::vector<Span> spans_;
    std::vector<bool> headings_;  // per row of the open table: only heading cells so far
    int bold_ = 0, italic_ = 0;
    bool space_ = false, headingCell_ = false;
};

// --- a laid-out page ---

struct Placed {
    const Text* text;
    float x, y, width, natural;  // natural: the width of a plain text on one line
    int first, count;            // the lines of the text on this page
};

struct Page {
    std::vector<Placed> texts;
    std::vector<QRectF> boxes;  // cell borders
    std::vector<QLineF> rules;
};

}  // namespace

struct Body::Data {
    QString html;
    std::deque<Block> blocks;  // read so far (a deque: the laid-out pages point into it)
    std::unique_ptr<Reader> reader;
    int rows = 0;

    // Whether there is a block `i`, read as far as it goes.
    bool has(size_t i) {
        if (i < blocks.size() && (i + 1 < blocks.size() || reader->atEnd())) return true;
        reader->readUntil(i + 1);
        return i < blocks.size();
    }

    PageDecl page;
    QPaintDevice* device = nullptr;
    qreal scale = 1;  // device units of a pixel of the markup
    QFont fonts[4];
    qreal ascent[4] = {};
    qreal lineHeight = 0;
    mutable QHash<QString, float> widths[4];
    qreal width = 0, height = 0;
    std::vector<Page> pages;
    // Where the next page starts.
    size_t block = 0;
    int row = 0, line = 0;
    std::vector<int> cellLines;  // a row broken between pages: the first line of each cell still to come
    bool started = false;        // the block has begun on an earlier page
    bool done = false;

    qreal px(qreal pixels) const { return pixels * scale; }

    float natural(const Text& t) const {
        auto& cache = widths[t.style & 3];
        const auto found = cache.constFind(t.text);
        if (found != cache.constEnd()) return *found;
        const float w = float(QFontMetricsF(fonts[t.style & 3], device).horizontalAdvance(t.text));
        if (cache.size() < 50000) cache.insert(t.text, w);
        return w;
    }

    std::unique_ptr<QTextLayout> shaped(const Text& t, qreal width) const {
        auto layout = std::make_unique<QTextLayout>(t.text, fonts[t.spans.empty() ? t.style & 3 : 0], device);
        QTextOption option(t.align == Align::Right ? Qt::AlignRight : t.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        if (!t.spans.empty()) {
            QList<QTextLayout::FormatRange> formats;
            for (const Span& s : t.spans) {
                QTextCharFormat f;
                f.setFont(fonts[s.style & 3]);
                formats.append({s.from, s.to - s.from, f});
            }
            layout->setFormats(formats);
        }
        layout->beginLayout();
        for (int i = 0;; ++i) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(std::max<qreal>(width, 1));
            line.setPosition(QPointF(0, i * lineHeight));
        }
        layout->endLayout();
        return layout;
    }

    int lines(const Text& t, qreal width) const {
        if (t.text.isEmpty()) return 1;
        if (t.plain && natural(t) <= width) return 1;
        return std::max(1, shaped(t, width)->lineCount());
    }

    // --- tables ---

    qreal cellBorder(const Table& t) const { return t.border > 0 ? px(1) : 0; }
    // From a cell's border box to its text, on each side.
    qreal inset(const Table& t) const { return cellBorder(t) + px(t.padding); }

    void measure(Table& t) const {
        if (t.measured) return;
        t.measured = true;
        const size_t n = size_t(t.columns);
        std::vector<qreal> widest(n, 0);
        const int rows = int(t.rows.size());
        auto take = [&](int r) {
            for (const Cell& c : t.rows[size_t(r)])
                if (c.span == 1) widest[size_t(c.column)] = std::max(widest[size_t(c.column)], naturalWidest(c.text));
        };
        for (int r = 0; r < std::min(rows, t.heading + kMeasuredFirstRows); ++r) take(r);
        for (int r = std::max(t.heading + kMeasuredFirstRows, rows - kMeasuredLastRows); r < rows; ++r) take(r);
        const qreal frame = 2 * px(t.border) + (n + 1) * px(t.spacing) + n * 2 * inset(t);
        qreal outer = 0;
        switch (t.width.kind) {
        case ColumnWidth::Percent: outer = width * std::min<qreal>(t.width.value, 100) / 100; break;
        case ColumnWidth::Fixed: outer = std::min(width, px(t.width.value)); break;
        case ColumnWidth::Auto: {
            qreal sum = frame;
            for (size_t c = 0; c < n; ++c) sum += widest[c];
            outer = std::min(width, sum);
        }
        }
        const qreal room = std::max<qreal>(outer - frame, n);
        std::vector<qreal> w(n, 0);
        qreal fixed = 0;
        std::vector<size_t> free;
        for (size_t c = 0; c < n; ++c) {
            const ColumnWidth& cw = t.columnWidths[c];
            if (cw.kind == ColumnWidth::Percent) w[c] = outer * cw.value / 100 - 2 * inset(t) - px(t.spacing);
            else if (cw.kind == ColumnWidth::Fixed) w[c] = px(cw.value);
            else free.push_back(c);
            if (cw.kind != ColumnWidth::Auto) fixed += w[c] = std::max<qreal>(w[c], 1);
        }
        const qreal left = std::max<qreal>(room - fixed, free.size());
        qreal wanted = 0;
        for (size_t c : free) wanted += widest[c];
        if (wanted <= left) {
            // Room to spare goes to every column alike.
            const qreal extra = free.empty() ? 0 : (left - wanted) / free.size();
            for (size_t c : free) w[c] = widest[c] + extra;
        } else {
            // Not room for every column on one line: a column narrower than its share keeps its
            // width, and the wide ones share what is left by their widths, none narrower than its
            // longest word.
            std::vector<qreal> least(n, 0);
            auto takeWords = [&](int r) {
                for (const Cell& c : t.rows[size_t(r)])
                    if (c.span == 1) least[size_t(c.column)] = std::max(least[size_t(c.column)], widestWord(c.text));
            };
            for (int r = 0; r < std::min(rows, t.heading + kMeasuredFirstRows); ++r) takeWords(r);
            for (size_t c : free) least[c] = std::min(least[c], widest[c]);
            std::vector<size_t> wide = free;
            qreal room = left;
            for (bool settled = false; !settled && !wide.empty();) {
                settled = true;
                const qreal share = room / wide.size();
                for (auto it = wide.begin(); it != wide.end();)
                    if (widest[*it] <= share) {
                        w[*it] = widest[*it];
                        room -= widest[*it];
                        it = wide.erase(it);
                        settled = false;
                    } else {
                        ++it;
                    }
            }
            qreal leastSum = 0, wanted = 0;
            for (size_t c : wide) {
                leastSum += least[c];
                wanted += widest[c];
            }
            for (size_t c : wide) {
                if (leastSum >= room) w[c] = std::max<qreal>(1, least[c] * room / std::max<qreal>(leastSum, 1));
                else w[c] = std::max(least[c], room * widest[c] / wanted);
            }
            // The columns kept at their longest word took room from the others.
            qreal over = -room;
            for (size_t c : wide) over += w[c];
            if (over > 0 && leastSum < room) {
                qreal give = 0;
                for (size_t c : wide) give += w[c] - least[c];
                for (size_t c : wide) w[c] -= give > 0 ? over * (w[c] - least[c]) / give : 0;
            }
        }
        t.textX.assign(n, 0);
        t.textWidth = w;
        qreal x = px(t.border) + px(t.spacing);
        for (size_t c = 0; c < n; ++c) {
            t.textX[c] = x + inset(t);
            x += w[c] + 2 * inset(t) + px(t.spacing);
        }
    }

    qreal naturalWidest(const Text& t) const {
        if (t.plain) return natural(t);
        qreal widest = 0;
        for (const QString& part : t.text.split(QChar::LineSeparator)) {
            Text piece;
            piece.text = part;
            piece.style = t.spans.empty() ? t.style : quint8(Bold);  // mixed: measured at its widest
            widest = std::max<qreal>(widest, natural(piece));
        }
        return widest;
    }

    qreal widestWord(const Text& t) const {
        qreal widest = 0;
        const QFontMetricsF fm(fonts[t.spans.empty() ? t.style & 3 : Bold], device);
        for (const QString& word : t.text.split(QRegularExpression(QStringLiteral("[ \\x{2028}]")), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        return widest;
    }

    qreal tableWidth(const Table& t) const {
        if (t.textX.empty()) return 0;
        return t.textX.back() + t.textWidth.back() + inset(t) + px(t.spacing) + px(t.border);
    }

    qreal cellWidth(const Table& t, const Cell& c) const {
        qreal w = 0;
        for (int k = 0; k < c.span && c.column + k < t.columns; ++k) w += t.textWidth[size_t(c.column + k)];
        return w + (c.span - 1) * (2 * inset(t) + px(t.spacing));
    }

    qreal rowHeight(const Table& t, int r) const {
        int most = 1;
        for (const Cell& c : t.rows[size_t(r)]) most = std::max(most, lines(c.text, cellWidth(t, c)));
        return most * lineHeight + 2 * inset(t);
    }

    // What is left of a row broken between pages.
    qreal restHeight(const Table& t, int r) const {
        int most = 1;
        const auto& cells = t.rows[size_t(r)];
        for (size_t i = 0; i < cells.size(); ++i)
            most = std::max(most, lines(cells[i].text, cellWidth(t, cells[i])) - (i < cellLines.size() ? cellLines[i] : 0));
        return most * lineHeight + 2 * inset(t);
    }

    qreal headingHeight(const Table& t) const {
        qreal h = 0;
        for (int r = 0; r < t.heading; ++r) h += rowHeight(t, r) + px(t.spacing);
        return h;
    }

    // What a table needs at the foot of a page to start there: its top edge, its heading rows and
    // its first row (the first few lines of a tall one).
    qreal leadHeight(const Table& t) const {
        qreal h = px(t.border) + px(t.spacing) + headingHeight(t);
        if (size_t(t.heading) < t.rows.size()) h += std::min(rowHeight(t, t.heading), 3 * lineHeight + 2 * inset(t)) + px(t.spacing);
        return h;
    }

    // Places a row (or what is left of it) at y, as much of it as ends above `limit`, at least a line
    // of every cell; `rest` then holds the first line of each cell still to come (empty once the row
    // is placed whole). Gives the bottom of the row's boxes on this page.
    qreal placeRow(Page& page, const Table& t, int r, qreal y, qreal limit, std::vector<int>& rest) const {
        const auto& cells = t.rows[size_t(r)];
        const int fit = int(std::clamp(std::floor((limit - y - 2 * inset(t)) / lineHeight + 1e-6), 1.0, 1e6));
        std::vector<int> next(cells.size(), 0);
        int most = 1;
        bool whole = true;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            const qreal w = cellWidth(t, c);
            const int total = lines(c.text, w);
            const int first = i < rest.size() ? rest[i] : 0;
            const int n = std::clamp(total - first, 0, fit);
            next[i] = first + n;
            whole = whole && next[i] >= total;
            most = std::max(most, n);
            if (n > 0 && !c.text.text.isEmpty()) placeText(page, c.text, t.textX[size_t(c.column)], y + inset(t), w, first, n);
        }
        const qreal bottom = y + most * lineHeight + 2 * inset(t);
        if (t.border > 0)
            for (const Cell& c : cells) {
                const qreal x = t.textX[size_t(c.column)] - inset(t);
                page.boxes.push_back(QRectF(x, y, cellWidth(t, c) + 2 * inset(t), bottom - y));
            }
        if (whole) rest.clear();
        else rest = std::move(next);
        return bottom;
    }

    void placeText(Page& page, const Text& t, qreal x, qreal y, qreal w, int first, int count) const {
        page.texts.push_back({&t, float(x), float(y), float(w), t.plain ? natural(t) : 0.f, first, count});
    }

    bool layoutPage();
    bool placeTable(Page& page, Table& t, qreal& y, bool& pageEmpty);
};

// Lays out a table, or what is left of it, from y; false when the page is full before its end.
bool Body::Data::placeTable(Page& page, Table& t, qreal& y, bool& pageEmpty) {
    const qreal edge = px(t.border) + px(t.spacing);
    const int rows = int(t.rows.size());
    const bool freshPage = pageEmpty;
    // The table starts on a fresh page rather than leave its heading alone at the foot of this one.
    if (!started && !pageEmpty && y + leadHeight(t) > height) return false;
    const qreal top = y;
    y += edge;
    bool bodyPlaced = false;
    if (started && row >= t.heading)
        for (int r = 0; r < t.heading; ++r) {
            std::vector<int> none;
            y = placeRow(page, t, r, y, 1e12, none) + px(t.spacing);
        }
    while (row < rows) {
        const qreal h = cellLines.empty() ? rowHeight(t, row) : restHeight(t, row);
        if (y + h + px(t.border) > height) {
            if (bodyPlaced || !freshPage) {
                // A row that fits a page waits for the next one; a taller one starts here if a
                // line of it fits.
                if (h + headingHeight(t) + 2 * edge <= height) break;
                if (y + 2 * inset(t) + lineHeight + px(t.border) > height) break;
            }
            // The row does not fit what is left of the page: it is broken between its lines.
            y = placeRow(page, t, row, y, height - px(t.border), cellLines);
            if (cellLines.empty()) ++row;
            y += px(t.spacing);
            bodyPlaced = true;
            break;
        }
        std::vector<int>& rest = cellLines;
        y = placeRow(page, t, row, y, 1e12, rest) + px(t.spacing);
        bodyPlaced = bodyPlaced || row >= t.heading;
        ++row;
    }
    y += px(t.border);
    if (t.border > 0 && y - top > 2 * px(t.border)) page.boxes.push_back(QRectF(0, top, t.textX.empty() ? 0 : tableWidth(t), y - top));
    pageEmpty = false;
    if (row < rows) {
        started = true;
        return false;
    }
    row = 0;
    started = false;
    return true;
}

bool Body::Data::layoutPage() {
    if (done) return true;
    Page page;
    qreal y = 0;
    bool pageEmpty = true;
    while (has(block)) {
        Block& b = blocks[block];
        if (b.kind == Block::Grid) {
            measure(*b.table);
            if (!placeTable(page, *b.table, y, pageEmpty)) break;
            ++block;
            continue;
        }
        const int count = b.kind == Block::Rule ? 1 : lines(b.text, width);
        const qreal top = started || pageEmpty || block == 0 ? y : y + px(kParagraphGapPx);
        // A short paragraph just before a table (its title) goes with the table's heading and first row.
        if (!started && !pageEmpty && count <= 3 && has(block + 1) && blocks[block + 1].kind == Block::Grid) {
            Table& t = *blocks[block + 1].table;
            measure(t);
            if (top + count * lineHeight + leadHeight(t) > height) break;
        }
        const int fit = int(std::floor((height - top) / lineHeight + 1e-6));
        if (fit <= 0 && !pageEmpty) break;
        const int n = std::min(count - line, std::max(fit, 1));
        if (b.kind == Block::Rule) page.rules.push_back(QLineF(0, top + lineHeight / 2, width, top + lineHeight / 2));
        else placeText(page, b.text, 0, top, width, line, n);
        y = top + n * lineHeight;
        pageEmpty = false;
        line += n;
        if (line < count) {
            started = true;
            break;
        }
        line = 0;
        started = false;
        ++block;
    }
    if (!has(block)) done = true;
    if (!(page.texts.empty() && page.boxes.empty() && page.rules.empty() && !pages.empty()))
        pages.push_back(std::move(page));
    return done;
}

Body::Body() : d(std::make_unique<Data>()) {}
Body::~Body() = default;

std::unique_ptr<Body> Body::read(const QString& html, const PageDecl& page, QPaintDevice* device) {
    std::deque<Block> checked;
    Reader check(html, checked, Reader::Check);
    if (!check.readUntil(std::numeric_limits<size_t>::max())) return nullptr;
    std::unique_ptr<Body> body(new Body);
    Data& d = *body->d;
    d.html = html;
    d.reader = std::make_unique<Reader>(d.html, d.blocks, Reader::Build);
    d.rows = check.rows();
    d.page = page;
    d.device = device;
    d.scale = device->logicalDpiY() / kPixelDpi;
    for (int s = 0; s < 4; ++s) {
        QFont f(page.fontFamily);
        f.setPointSizeF(page.fontPointSize);
        f.setBold(s & Bold);
        f.setItalic(s & Italic);
        d.fonts[s] = f;
        const QFontMetricsF fm(f, device);
        d.ascent[s] = fm.ascent();
        d.lineHeight = std::max(d.lineHeight, std::ceil(fm.height()));
    }
    return body;
}

int Body::tableRows() const { return d->rows; }

void Body::setPage(qreal width, qreal height) {
    d->width = width;
    d->height = height;
}

bool Body::layoutPage() { return d->layoutPage(); }
bool Body::isLaidOut() const { return d->done; }
int Body::pages() const { return int(d->pages.size()); }

void Body::draw(QPainter& painter, int index) const {
    if (index < 0 || index >= pages()) return;
    const Page& page = d->pages[size_t(index)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, d->px(1)));
    painter.setBrush(Qt::NoBrush);
    if (!page.boxes.empty()) painter.drawRects(page.boxes.data(), int(page.boxes.size()));
    if (!page.rules.empty()) painter.drawLines(page.rules.data(), int(page.rules.size()));
    // The painter measures a font's points at its device's resolution, and the page is scaled from
    // the layout's resolution to the device's: the fonts are sized to come out as laid out.
    const qreal deviceDpi = painter.device() ? painter.device()->logicalDpiY() : d->device->logicalDpiY();
    QFont drawn[4];
    for (int s = 0; s < 4; ++s) {
        drawn[s] = d->fonts[s];
        drawn[s].setPointSizeF(d->page.fontPointSize * d->device->logicalDpiY() / deviceDpi);
    }
    int font = -1;
    for (const Placed& p : page.texts) {
        const Text& t = *p.text;
        if (t.plain && p.natural <= p.width + 0.5f) {
            if (font != t.style) painter.setFont(drawn[font = t.style & 3]);
            qreal x = p.x;
            if (t.align == Align::Right) x += p.width - p.natural;
            else if (t.align == Align::Center) x += (p.width - p.natural) / 2;
            painter.drawText(QPointF(x, p.y + d->ascent[font]), t.text);
            continue;
        }
        const auto layout = d->shaped(t, p.width);
        painter.save();
        painter.setClipRect(QRectF(p.x, p.y, p.width, p.count * d->lineHeight), Qt::IntersectClip);
        layout->draw(&painter, QPointF(p.x, p.y - p.first * d->lineHeight));
        painter.restore();
        font = -1;
    }
    painter.restore();
}

void Body::pieces(int index, std::vector<Piece>& out) const {
    if (index < 0 || index >= pages()) return;
    auto add = [&](const Placed& p, qreal y, const QString& text) {
        QString s = text;
        s.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        s = s.trimmed();
        if (!s.isEmpty()) out.push_back({index, y, qreal(p.x), d->lineHeight, s});
    };
    for (const Placed& p : d->pages[size_t(index)].texts) {
        const Text& t = *p.text;
        if (t.plain && p.natural <= p.width + 0.5f) {
            add(p, p.y, t.text);
            continue;
        }
        const auto layout = d->shaped(t, p.width);
        for (int i = p.first; i < std::min(p.first + p.count, layout->lineCount()); ++i) {
            const QTextLine line = layout->lineAt(i);
            add(p, p.y + (i - p.first) * d->lineHeight, t.text.mid(line.textStart(), line.textLength()));
        }
    }
}

}  // namespace report::flow
