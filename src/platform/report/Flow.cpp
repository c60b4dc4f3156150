#include "Flow.h"
#include "FlowReader.h"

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

    std::unique_ptr<QTextLayout> shaped(const Text& t, qreal wrapWidth) const {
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
            QTextLine textLine = layout->createLine();
            if (!textLine.isValid()) break;
            textLine.setLineWidth(std::max<qreal>(wrapWidth, 1));
            textLine.setPosition(QPointF(0, i * lineHeight));
        }
        layout->endLayout();
        return layout;
    }

    // The text last shaped, kept for the next page: a long paragraph runs over many pages, and
    // each page asks for its lines and draws a few of them; shaping it again for every page would
    // make a print grow with the square of its text.
    struct Shaped {
        const Text* text = nullptr;
        qreal width = -1;
        std::unique_ptr<QTextLayout> layout;
    };
    mutable Shaped lastShaped;
    // The number of lines of every text shaped so far, by its width.
    mutable QHash<const Text*, std::pair<qreal, int>> lineCounts;

    const QTextLayout& shapedOnce(const Text& t, qreal wrapWidth) const {
        if (lastShaped.text != &t || lastShaped.width != wrapWidth) {
            lastShaped.layout = shaped(t, wrapWidth);
            lastShaped.text = &t;
            lastShaped.width = wrapWidth;
        }
        return *lastShaped.layout;
    }

    int lines(const Text& t, qreal wrapWidth) const {
        if (t.text.isEmpty()) return 1;
        if (t.plain && natural(t) <= wrapWidth) return 1;
        const auto known = lineCounts.constFind(&t);
        if (known != lineCounts.constEnd() && known->first == wrapWidth) return known->second;
        const int count = std::max(1, shapedOnce(t, wrapWidth).lineCount());
        lineCounts.insert(&t, {wrapWidth, count});
        return count;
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
        const int rowCount = int(t.rows.size());
        auto take = [&](int r) {
            for (const Cell& c : t.rows[size_t(r)])
                if (c.span == 1) widest[size_t(c.column)] = std::max(widest[size_t(c.column)], naturalWidest(c.text));
        };
        for (int r = 0; r < std::min(rowCount, t.heading + kMeasuredFirstRows); ++r) take(r);
        for (int r = std::max(t.heading + kMeasuredFirstRows, rowCount - kMeasuredLastRows); r < rowCount; ++r) take(r);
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
            for (int r = 0; r < std::min(rowCount, t.heading + kMeasuredFirstRows); ++r) takeWords(r);
            for (size_t c : free) least[c] = std::min(least[c], widest[c]);
            std::vector<size_t> wide = free;
            qreal roomLeft = left;
            for (bool settled = false; !settled && !wide.empty();) {
                settled = true;
                const qreal share = roomLeft / wide.size();
                for (auto it = wide.begin(); it != wide.end();)
                    if (widest[*it] <= share) {
                        w[*it] = widest[*it];
                        roomLeft -= widest[*it];
                        it = wide.erase(it);
                        settled = false;
                    } else {
                        ++it;
                    }
            }
            qreal leastSum = 0, wideWanted = 0;
            for (size_t c : wide) {
                leastSum += least[c];
                wideWanted += widest[c];
            }
            for (size_t c : wide) {
                if (leastSum >= roomLeft) w[c] = std::max<qreal>(1, least[c] * roomLeft / std::max<qreal>(leastSum, 1));
                else w[c] = std::max(least[c], roomLeft * widest[c] / wideWanted);
            }
            // The columns kept at their longest word took room from the others.
            qreal over = -roomLeft;
            for (size_t c : wide) over += w[c];
            if (over > 0 && leastSum < roomLeft) {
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
    qreal placeRow(Page& into, const Table& t, int r, qreal y, qreal limit, std::vector<int>& rest) const {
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
            if (n > 0 && !c.text.text.isEmpty()) placeText(into, c.text, t.textX[size_t(c.column)], y + inset(t), w, first, n);
        }
        const qreal bottom = y + most * lineHeight + 2 * inset(t);
        if (t.border > 0)
            for (const Cell& c : cells) {
                const qreal x = t.textX[size_t(c.column)] - inset(t);
                into.boxes.push_back(QRectF(x, y, cellWidth(t, c) + 2 * inset(t), bottom - y));
            }
        if (whole) rest.clear();
        else rest = std::move(next);
        return bottom;
    }

    void placeText(Page& into, const Text& t, qreal x, qreal y, qreal w, int first, int count) const {
        into.texts.push_back({&t, float(x), float(y), float(w), t.plain ? natural(t) : 0.f, first, count});
    }

    bool layoutPage();
    bool placeTable(Page& into, Table& t, qreal& y, bool& pageEmpty);
};

// Lays out a table, or what is left of it, from y; false when the page is full before its end.
bool Body::Data::placeTable(Page& into, Table& t, qreal& y, bool& pageEmpty) {
    const qreal edge = px(t.border) + px(t.spacing);
    const int rowCount = int(t.rows.size());
    const bool freshPage = pageEmpty;
    // The table starts on a fresh page rather than leave its heading alone at the foot of this one.
    if (!started && !pageEmpty && y + leadHeight(t) > height) return false;
    const qreal top = y;
    y += edge;
    bool bodyPlaced = false;
    if (started && row >= t.heading)
        for (int r = 0; r < t.heading; ++r) {
            std::vector<int> none;
            y = placeRow(into, t, r, y, 1e12, none) + px(t.spacing);
        }
    while (row < rowCount) {
        const qreal h = cellLines.empty() ? rowHeight(t, row) : restHeight(t, row);
        if (y + h + px(t.border) > height) {
            if (bodyPlaced || !freshPage) {
                // A row that fits a page waits for the next one; a taller one starts here if a
                // line of it fits.
                if (h + headingHeight(t) + 2 * edge <= height) break;
                if (y + 2 * inset(t) + lineHeight + px(t.border) > height) break;
            }
            // The row does not fit what is left of the page: it is broken between its lines.
            y = placeRow(into, t, row, y, height - px(t.border), cellLines);
            if (cellLines.empty()) ++row;
            y += px(t.spacing);
            bodyPlaced = true;
            break;
        }
        std::vector<int>& rest = cellLines;
        y = placeRow(into, t, row, y, 1e12, rest) + px(t.spacing);
        bodyPlaced = bodyPlaced || row >= t.heading;
        ++row;
    }
    y += px(t.border);
    if (t.border > 0 && y - top > 2 * px(t.border)) into.boxes.push_back(QRectF(0, top, t.textX.empty() ? 0 : tableWidth(t), y - top));
    pageEmpty = false;
    if (row < rowCount) {
        started = true;
        return false;
    }
    row = 0;
    started = false;
    return true;
}

bool Body::Data::layoutPage() {
    if (done) return true;
    Page laid;
    qreal y = 0;
    bool pageEmpty = true;
    while (has(block)) {
        Block& b = blocks[block];
        if (b.kind == Block::Grid) {
            measure(*b.table);
            if (!placeTable(laid, *b.table, y, pageEmpty)) break;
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
        if (b.kind == Block::Rule) laid.rules.push_back(QLineF(0, top + lineHeight / 2, width, top + lineHeight / 2));
        else placeText(laid, b.text, 0, top, width, line, n);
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
    if (!(laid.texts.empty() && laid.boxes.empty() && laid.rules.empty() && !pages.empty()))
        pages.push_back(std::move(laid));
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
        // A paragraph of many pages is shaped once for all of them (see shapedOnce).
        const QTextLayout& layout = d->shapedOnce(t, p.width);
        painter.save();
        painter.setClipRect(QRectF(p.x, p.y, p.width, p.count * d->lineHeight), Qt::IntersectClip);
        // Only the lines placed on this page are drawn: a PDF keeps clipped text in its text
        // layer, so the lines of a row broken between pages were found on both.
        const QPointF origin(p.x, p.y - p.first * d->lineHeight);
        for (int i = p.first; i < std::min(p.first + p.count, layout.lineCount()); ++i) layout.lineAt(i).draw(&painter, origin);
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
        const QTextLayout& layout = d->shapedOnce(t, p.width);
        for (int i = p.first; i < std::min(p.first + p.count, layout.lineCount()); ++i) {
            const QTextLine line = layout.lineAt(i);
            add(p, p.y + (i - p.first) * d->lineHeight, t.text.mid(line.textStart(), line.textLength()));
        }
    }
}

}  // namespace report::flow
