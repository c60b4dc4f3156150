#include "Document.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace report {

namespace {

// Pages are laid out once, at this resolution, whatever they are drawn on: a preview, a PDF and a
// printer break the pages at the same lines, and the text that tests read is the text printed.
constexpr qreal kLayoutDpi = 600;
// Room between the page header, the body and the page footer.
constexpr qreal kBandGapPt = 4;

QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kLayoutDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

qreal fromPoints(qreal pt) { return pt * kLayoutDpi / 72.0; }

// The page height, when given, breaks the text into pages; it is set before the text, so the text
// is laid out once.
std::unique_ptr<QTextDocument> makeText(const QString& html, const PageDecl& page, qreal width, qreal pageHeight = 0) {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDocumentMargin(0);
    QFont font(page.fontFamily);
    font.setPointSizeF(page.fontPointSize);
    doc->setDefaultFont(font);
    // A word longer than the line (a long number, a run of letters) breaks where it must rather
    // than running off the paper.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    if (pageHeight > 0) doc->setPageSize(QSizeF(width, pageHeight));
    else doc->setTextWidth(width);
    doc->setHtml(html);
    return doc;
}

// A page header or footer repeats on every page: a long value in one of its paragraphs or cells
// (a patient's name of thousands of letters) wraps to a few lines and is cut there, so the
// page keeps its room for the body. The template's own lines are never cut.
constexpr int kBandLinesPerParagraph = 3;

std::unique_ptr<QTextDocument> makeBand(const QString& html, const PageDecl& page, qreal width) {
    auto doc = makeText(html, page, width);
    // The cuts are found on the laid-out text first and made from the last one back, so each
    // is made where it was measured.
    std::vector<std::pair<int, int>> cuts;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() <= kBandLinesPerParagraph) continue;
        const QTextLine last = lines->lineAt(kBandLinesPerParagraph - 1);
        const int keep = std::max(0, last.textStart() + last.textLength() - 1);
        cuts.emplace_back(block.position() + keep, block.position() + block.length() - 1);
    }
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        QTextCursor cut(doc.get());
        cut.setPosition(it->first);
        cut.setPosition(it->second, QTextCursor::KeepAnchor);
        cut.insertText(QString(QChar(0x2026)));
    }
    if (!cuts.empty()) doc->markContentsDirty(0, doc->characterCount());
    return doc;
}

QString forPage(QString html, int page, const QString& pages) {
    html.replace(Document::pageMark(), QString::number(page + 1));
    html.replace(Document::pagesMark(), pages);
    return html;
}

// The heading rows of a table (its leading rows of <th> cells) go into a <thead>: the layout then
// repeats them at the top of every page the table runs onto.
QString markHeadingRows(const QString& html) {
    static const QRegularExpression heading(
        QStringLiteral("(<table\\b[^>]*>\\s*)((?:<tr\\b[^>]*>\\s*(?:<th\\b[^>]*>(?:(?!</?t[dhr]\\b).)*</th>\\s*)+</tr>\\s*)+)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(QLatin1String("<th"), Qt::CaseInsensitive)) return html;
    QString out = html;
    out.replace(heading, QStringLiteral("\\1<thead>\\2</thead>"));
    return out;
}

// A table of the body with this many rows or more is laid out a few pages at a time.
constexpr int kLongTableRows = 120;
// The rows of the first part: a little more than the first page of a list holds.
constexpr int kFirstPartRows = 100;
// Later parts hold about this many pages.
constexpr int kPagesPerPart = 6;

// The body around its first long table: what comes before it, the table's own tag with its
// heading rows, its rows one by one, and what comes after it.
struct Flow {
    QString before, tableOpen, after;
    QStringList rows;
    int tablesBefore = 0;  // tables of the body before the long one
};

bool isRowTag(const QString& html, qsizetype at) {
    const qsizetype next = at + 3;
    return next < html.size() && (html.at(next) == QLatin1Char('>') || html.at(next).isSpace());
}

std::optional<Flow> longTable(const QString& html) {
    const auto ci = Qt::CaseInsensitive;
    qsizetype from = 0;
    int tables = 0;
    for (;;) {
        const qsizetype open = html.indexOf(QLatin1String("<table"), from, ci);
        if (open < 0) return std::nullopt;
        const qsizetype close = html.indexOf(QLatin1String("</table>"), open, ci);
        const qsizetype inner = html.indexOf(QLatin1String("<table"), open + 6, ci);
        // A table inside a table is laid out whole.
        if (close < 0 || (inner >= 0 && inner < close)) return std::nullopt;
        qsizetype rowsFrom = html.indexOf(QLatin1Char('>'), open) + 1;
        const qsizetype head = html.indexOf(QLatin1String("<thead"), rowsFrom, ci);
        if (head >= 0 && head < close && html.mid(rowsFrom, head - rowsFrom).trimmed().isEmpty()) {
            const qsizetype headEnd = html.indexOf(QLatin1String("</thead>"), head, ci);
            if (headEnd < 0 || headEnd > close) return std::nullopt;
            rowsFrom = headEnd + 8;
        }
        std::vector<qsizetype> starts;
        for (qsizetype at = html.indexOf(QLatin1String("<tr"), rowsFrom, ci); at >= 0 && at < close;
             at = html.indexOf(QLatin1String("<tr"), at + 3, ci))
            if (isRowTag(html, at)) starts.push_back(at);
        if (starts.size() >= size_t(kLongTableRows)) {
            Flow flow;
            flow.before = html.left(open);
            flow.tableOpen = html.mid(open, rowsFrom - open);
            flow.after = html.mid(close + 8);
            flow.tablesBefore = tables;
            flow.rows.reserve(qsizetype(starts.size()));
            for (size_t i = 0; i < starts.size(); ++i) {
                const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : close;
                flow.rows << html.mid(starts[i], end - starts[i]);
            }
            return flow;
        }
        ++tables;
        from = close + 8;
    }
}

QTextTable* tableAt(const QTextDocument& doc, int index) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && index-- == 0) return table;
    return nullptr;
}

QRectF cellBox(const QTextDocument& doc, const QTextTableCell& cell) {
    auto* layout = doc.documentLayout();
    const QRectF top = layout->blockBoundingRect(cell.firstCursorPosition().block());
    const QRectF bottom = layout->blockBoundingRect(cell.lastCursorPosition().block());
    return top.united(bottom);
}

// The share of the width each column takes as the first part lays it out, so that every part
// draws its columns at the same places.
QList<QTextLength> columnShares(const QTextDocument& doc, const QTextTable& table) {
    const int columns = table.columns();
    std::vector<qreal> left(size_t(columns), -1);
    for (int r = 0; r < std::min(table.rows(), 40); ++r)
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (left[size_t(c)] < 0 && cell.row() == r && cell.column() == c && cell.columnSpan() == 1)
                left[size_t(c)] = cellBox(doc, cell).left();
        }
    if (std::any_of(left.begin(), left.end(), [](qreal x) { return x < 0; })) return {};
    const QRectF box = doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(&table));
    const qreal whole = box.right() - left[0];
    QList<QTextLength> shares;
    for (int c = 0; c < columns; ++c) {
        const qreal width = (c + 1 < columns ? left[size_t(c + 1)] : box.right()) - left[size_t(c)];
        if (width <= 0 || whole <= 0) return {};
        shares << QTextLength(QTextLength::PercentageLength, 100 * width / whole);
    }
    return shares;
}

struct Piece { int page; qreal y, x, height; QString text; };

// A line below the last page belongs to it, unless the text was cut there (its last page is laid
// out again at the top of the next part).
void addLines(std::vector<Piece>& pieces, const QTextDocument& doc, const QTextBlock& block, qreal pageHeight, int pages,
              bool cut = false) {
    const QTextLayout* lines = block.layout();
    if (!lines || !block.isVisible()) return;
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    const QString text = block.text();
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        part.replace(QChar::LineSeparator, QLatin1Char(' '));
        part.replace(QChar::Nbsp, QLatin1Char(' '));
        part = part.trimmed();
        if (part.isEmpty()) continue;
        const qreal y = box.top() + line.y();
        int page = std::max(0, int(std::floor((y + line.height() / 2) / pageHeight)));
        if (page >= pages) {
            if (cut) continue;
            page = pages - 1;
        }
        pieces.push_back({page, y, box.left() + line.x(), line.height(), part});
    }
}

// The heading rows of a table that runs onto more pages print again at the top of each.
void addRepeatedHeadings(std::vector<Piece>& pieces, const QTextDocument& doc, qreal pageHeight, int pages) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        const int heading = std::min(table->format().headerRowCount(), table->rows() - 1);
        if (heading <= 0) continue;
        std::vector<Piece> head;
        for (int r = 0; r < heading; ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
                    addLines(head, doc, b, 1e12, 1);
            }
        if (head.empty()) continue;
        const qreal top = std::min_element(head.begin(), head.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; })->y;
        const int first = int(std::floor(top / pageHeight));
        const int last = int(std::floor(cellBox(doc, table->cellAt(table->rows() - 1, 0)).top() / pageHeight));
        for (int page = first + 1; page <= std::min(last, pages - 1); ++page)
            for (const Piece& p : head) pieces.push_back({page, page * pageHeight + (p.y - top), p.x, p.height, p.text});
    }
}

// The lines of a laid-out text by page: cells that share a line of the page are joined by tabs.
QList<QStringList> linesByPage(const QTextDocument& doc, qreal pageHeight, int pages, bool cut = false) {
    std::vector<Piece> pieces;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) addLines(pieces, doc, block, pageHeight, pages, cut);
    addRepeatedHeadings(pieces, doc, pageHeight, pages);
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        if (a.page != b.page) return a.page < b.page;
        if (std::fabs(a.y - b.y) > a.height / 4) return a.y < b.y;
        return a.x < b.x;
    });
    QList<QStringList> out(pages);
    const Piece* previous = nullptr;
    for (const Piece& p : pieces) {
        QStringList& page = out[p.page];
        if (previous && previous->page == p.page && std::fabs(previous->y - p.y) <= p.height / 4)
            page.last() += QLatin1Char('\t') + p.text;
        else
            page << p.text;
        previous = &p;
    }
    return out;
}

}  // namespace

// Some pages of the body, laid out as one text: the whole body, or a part of its long table.
struct Document::Part {
    std::unique_ptr<QTextDocument> text;
    int firstPage = 0;  // of the report
    int pages = 0;      // the pages of the text the report keeps (from its first)
    bool cut = false;   // the text has a page more, laid out again in the next part
    QList<QStringList> lines;  // by page; read on first use (finding a word reads every page)
};

struct Document::Layout {
    qreal width = 0, height = 0;   // the printable area
    qreal headerHeight = 0, footerHeight = 0, bodyHeight = 0;
    std::vector<Part> parts;
    int pages = 0;  // laid out so far
    bool done = false;
    std::optional<Flow> flow;  // a body with a long table
    int nextRow = 0, rowsPerPage = 0;
    QList<QTextLength> columns;
};

Document::Document(PageDecl page, QString caption, QString templatePath, QString headerHtml, QString bodyHtml, QString footerHtml)
    : page_(std::move(page)), caption_(std::move(caption)), templatePath_(std::move(templatePath)),
      header_(std::move(headerHtml)), body_(std::move(bodyHtml)), footer_(std::move(footerHtml)) {}

Document::~Document() = default;

QString Document::fileName() const { return QFileInfo(templatePath_).fileName(); }

QPageLayout Document::pageLayout() const {
    return QPageLayout(page_.size, page_.orientation, page_.marginsMm, QPageLayout::Millimeter);
}

Document::Layout& Document::started() const {
    if (layout_) return *layout_;
    auto l = std::make_unique<Layout>();
    const QRectF area = pageLayout().paintRect(QPageLayout::Point);
    l->width = fromPoints(area.width());
    l->height = fromPoints(area.height());
    // The bands are measured with the widest page numbers they may show.
    const QString widest = QStringLiteral("888");
    auto measure = [&](const QString& html) {
        if (html.trimmed().isEmpty()) return qreal(0);
        QString sample = html;
        sample.replace(pageMark(), widest).replace(pagesMark(), widest);
        return makeBand(sample, page_, l->width)->size().height() + fromPoints(kBandGapPt);
    };
    l->headerHeight = measure(header_);
    l->footerHeight = measure(footer_);
    l->bodyHeight = l->height - l->headerHeight - l->footerHeight;
    if (l->bodyHeight < l->height / 5)
        throw Error(QStringLiteral("The report %1 cannot be printed: its page header and footer leave no room on the page.")
                        .arg(QDir::toNativeSeparators(templatePath_)),
                    platform::ErrorKind::Damaged);
    l->flow = longTable(markHeadingRows(body_));
    layout_ = std::move(l);
    return *layout_;
}

void Document::layoutPart(Layout& l) const {
    if (l.done) return;
    auto keep = [&](std::unique_ptr<QTextDocument> text, int pages, bool cut = false) {
        l.parts.push_back({std::move(text), l.pages, pages, cut, {}});
        l.pages += pages;
    };
    if (!l.flow) {
        auto text = makeText(markHeadingRows(body_), page_, l.width, l.bodyHeight);
        const int pages = std::max(1, text->pageCount());
        keep(std::move(text), pages);
        l.done = true;
        return;
    }
    const Flow& flow = *l.flow;
    const bool first = l.nextRow == 0;
    const int total = int(flow.rows.size());
    int count = first ? kFirstPartRows : std::max(kFirstPartRows, l.rowsPerPage * kPagesPerPart);
    for (;;) {
        const int end = std::min(total, l.nextRow + count);
        const bool last = end == total;
        QString html = first ? flow.before : QString();
        html += flow.tableOpen;
        for (int r = l.nextRow; r < end; ++r) html += flow.rows[r];
        html += QStringLiteral("</table>");
        if (last) html += flow.after;
        auto text = makeText(html, page_, l.width, l.bodyHeight);
        QTextTable* table = tableAt(*text, first ? flow.tablesBefore : 0);
        if (!table) {  // not the table it was taken for: the body is laid out whole
            l.flow.reset();
            layoutPart(l);
            return;
        }
        // Every part draws the columns where the first one did.
        if (l.columns.isEmpty()) l.columns = columnShares(*text, *table);
        if (l.columns.size() == table->columns()) {
            QTextTableFormat format = table->format();
            format.setColumnWidthConstraints(l.columns);
            table->setFormat(format);
            // Laid out again whole: what follows the table would otherwise keep no lines.
            text->markContentsDirty(0, text->characterCount());
        }
        const int pages = std::max(1, text->pageCount());
        if (last) {
            keep(std::move(text), pages);
            l.done = true;
            return;
        }
        if (pages < 2) {
            count *= 2;
            continue;
        }
        // The rows that begin on the part's last page begin the next part, at the top of a page,
        // under the table's heading rows.
        const int heading = table->format().headerRowCount();
        const int rows = end - l.nextRow;
        const qreal lastPageTop = (pages - 1) * l.bodyHeight;
        int lo = 0, hi = rows;  // the first row that begins on the last page
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (cellBox(*text, table->cellAt(heading + mid, 0)).top() >= lastPageTop) hi = mid;
            else lo = mid + 1;
        }
        const int carried = lo;
        bool spills = carried == 0;  // nothing of the table before the last page: not worth a part
        if (!spills)
            for (int c = 0; c < table->columns(); ++c)
                spills = spills || cellBox(*text, table->cellAt(heading + carried - 1, c)).bottom() > lastPageTop;
        if (spills) {
            // A row taller than the rest of its page: the remaining rows are laid out as one part.
            count = total - l.nextRow;
            continue;
        }
        keep(std::move(text), pages - 1, true);
        l.rowsPerPage = std::max(1, carried / (pages - 1));
        l.nextRow += carried;
        return;
    }
}

const Document::Layout& Document::layout() const {
    Layout& l = started();
    while (!l.done) layoutPart(l);
    return l;
}

void Document::layoutFirstPage() const {
    Layout& l = started();
    if (l.pages == 0) layoutPart(l);
}

bool Document::layoutMore() const {
    Layout& l = started();
    layoutPart(l);
    return l.done;
}

bool Document::isLaidOut() const { return layout_ && layout_->done; }

int Document::pagesLaidOut() const { return layout_ ? layout_->pages : 0; }

int Document::pageCount() const { return layout().pages; }

namespace {
template <typename Parts>
auto& partOf(Parts& parts, int page) {
    auto it = std::upper_bound(parts.begin(), parts.end(), page, [](int p, const auto& part) { return p < part.firstPage; });
    return *std::prev(it);
}
}  // namespace

QString Document::pageText(int page) const {
    const Layout& l = layout();
    if (page < 0 || page >= l.pages) return {};
    const QString pages = QString::number(l.pages);
    QStringList lines;
    if (!header_.trimmed().isEmpty()) {
        auto header = makeBand(forPage(header_, page, pages), page_, l.width);
        lines << linesByPage(*header, 1e12, 1).value(0);
    }
    Part& part = partOf(layout_->parts, page);
    if (part.lines.isEmpty()) part.lines = linesByPage(*part.text, l.bodyHeight, part.pages, part.cut);
    lines << part.lines.value(page - part.firstPage);
    if (!footer_.trimmed().isEmpty()) {
        auto footer = makeBand(forPage(footer_, page, pages), page_, l.width);
        lines << linesByPage(*footer, 1e12, 1).value(0);
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList Document::pageTexts() const {
    QStringList out;
    for (int i = 0; i < pageCount(); ++i) out << pageText(i);
    return out;
}

void Document::paintPage(QPainter& painter, int page, const QString& pages) const {
    const Layout& l = *layout_;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    if (!header_.trimmed().isEmpty()) {
        auto header = makeBand(forPage(header_, page, pages), page_, l.width);
        context.clip = QRectF(0, 0, l.width, l.headerHeight);
        header->documentLayout()->draw(&painter, context);
    }
    const Part& part = partOf(l.parts, page);
    const int local = page - part.firstPage;
    painter.save();
    painter.translate(0, l.headerHeight - local * l.bodyHeight);
    context.clip = QRectF(0, local * l.bodyHeight, l.width, l.bodyHeight);
    painter.setClipRect(context.clip);
    part.text->documentLayout()->draw(&painter, context);
    painter.restore();
    if (!footer_.trimmed().isEmpty()) {
        auto footer = makeBand(forPage(footer_, page, pages), page_, l.width);
        painter.save();
        painter.translate(0, l.height - l.footerHeight + fromPoints(kBandGapPt));
        context.clip = QRectF(0, 0, l.width, l.footerHeight);
        footer->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void Document::renderPages(QPagedPaintDevice& device, int count, const QString& pages) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("The report %1 could not be drawn on the printer or file.").arg(fileName()), platform::ErrorKind::Unavailable);
    for (int page = 0; page < count; ++page) {
        if (page > 0) device.newPage();
        painter.save();
        painter.scale(device.logicalDpiX() / kLayoutDpi, device.logicalDpiY() / kLayoutDpi);
        paintPage(painter, page, pages);
        painter.restore();
    }
    painter.end();
}

void Document::render(QPagedPaintDevice& device) const {
    const int pages = pageCount();
    renderPages(device, pages, QString::number(pages));
}

void Document::renderLaidOut(QPagedPaintDevice& device) const {
    layoutFirstPage();
    const Layout& l = *layout_;
    renderPages(device, l.pages, l.done ? QString::number(l.pages) : QString(QChar(0x2026)));
}

void Document::savePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setTitle(caption_);
    writer.setCreator(QStringLiteral("Nestovia"));
    writer.setResolution(300);
    render(writer);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        throw Error(QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(path)), platform::ErrorKind::Unavailable);
}

namespace {
std::shared_ptr<const Document>& last() {
    static std::shared_ptr<const Document> document;
    return document;
}
}  // namespace

std::shared_ptr<const Document> lastDocument() { return last(); }

void setLastDocument(std::shared_ptr<const Document> document) {
    // The kept report holds text documents and fonts: it goes with the application, not after it.
    static const bool releasedAtExit = [] {
        qAddPostRoutine([] { last().reset(); });
        return true;
    }();
    (void)releasedAtExit;
    last() = std::move(document);
}

}  // namespace report
