#include "Document.h"

#include "Flow.h"
#include "PdfFile.h"

#include <QBuffer>
#include <QFile>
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

// A body with this many table rows or more is laid out by the engine's own layout, a page at a
// time (see Flow.h); a shorter one, or one with other markup, by the rich-text engine, whole.
constexpr int kLongTableRows = 120;
// The viewer lays out this many pages at a time between two looks at the user's input.
constexpr int kPagesPerSlice = 8;

QRectF cellBox(const QTextDocument& doc, const QTextTableCell& cell) {
    auto* layout = doc.documentLayout();
    const QRectF top = layout->blockBoundingRect(cell.firstCursorPosition().block());
    const QRectF bottom = layout->blockBoundingRect(cell.lastCursorPosition().block());
    return top.united(bottom);
}

using flow::Piece;


// A line below the last page belongs to it.
void addLines(std::vector<Piece>& pieces, const QTextDocument& doc, const QTextBlock& block, qreal pageHeight, int pages) {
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
        page = std::min(page, pages - 1);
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

// The lines of pieces by page: pieces that share a line of the page (the cells of a row) are
// joined by tabs.
QList<QStringList> joinLines(std::vector<Piece>& pieces, int pages) {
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

// The lines of a laid-out text by page.
QList<QStringList> linesByPage(const QTextDocument& doc, qreal pageHeight, int pages) {
    std::vector<Piece> pieces;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) addLines(pieces, doc, block, pageHeight, pages);
    addRepeatedHeadings(pieces, doc, pageHeight, pages);
    return joinLines(pieces, pages);
}

}  // namespace

// The laid-out report: its bands measured, and its body laid out by the rich-text engine (whole)
// or by the engine's own layout (a page at a time).
struct Document::Layout {
    qreal width = 0, height = 0;   // the printable area
    qreal headerHeight = 0, footerHeight = 0, bodyHeight = 0;
    std::unique_ptr<QTextDocument> text;  // a body laid out by the rich-text engine
    mutable QList<QStringList> lines;      // its lines by page, read on first use
    std::unique_ptr<flow::Body> flow;     // a long body
    int pages = 0;  // laid out so far
    bool done = false;
    // A band without page numbers is the same on every page: laid out once.
    mutable std::unique_ptr<QTextDocument> fixedHeader, fixedFooter;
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
    if (auto body = flow::Body::read(body_, page_, layoutDevice()); body && body->tableRows() >= kLongTableRows) {
        body->setPage(l->width, l->bodyHeight);
        l->flow = std::move(body);
    }
    layout_ = std::move(l);
    return *layout_;
}

void Document::layoutPart(Layout& l, int pages) const {
    if (l.done) return;
    if (l.flow) {
        for (int i = 0; i < pages && !l.done; ++i) l.done = l.flow->layoutPage();
        l.pages = l.flow->pages();
        return;
    }
    l.text = makeText(markHeadingRows(body_), page_, l.width, l.bodyHeight);
    l.pages = std::max(1, l.text->pageCount());
    l.done = true;
}

const Document::Layout& Document::layout() const {
    Layout& l = started();
    while (!l.done) layoutPart(l, kPagesPerSlice);
    return l;
}

void Document::layoutFirstPage() const {
    Layout& l = started();
    if (l.pages == 0) layoutPart(l, 1);
}

bool Document::layoutMore() const {
    Layout& l = started();
    layoutPart(l, kPagesPerSlice);
    return l.done;
}

bool Document::isLaidOut() const { return layout_ && layout_->done; }

int Document::pagesLaidOut() const { return layout_ ? layout_->pages : 0; }

int Document::pageCount() const { return layout().pages; }

// A page header or footer as it prints on one page.
const QTextDocument& Document::band(const QString& html, int page, const QString& pages,
                                    std::unique_ptr<QTextDocument>& fixed, std::unique_ptr<QTextDocument>& scratch) const {
    if (!html.contains(pageMark()) && !html.contains(pagesMark())) {
        if (!fixed) fixed = makeBand(html, page_, layout_->width);
        return *fixed;
    }
    scratch = makeBand(forPage(html, page, pages), page_, layout_->width);
    return *scratch;
}

QString Document::pageText(int page) const {
    const Layout& l = layout();
    if (page < 0 || page >= l.pages) return {};
    const QString pages = QString::number(l.pages);
    QStringList lines;
    std::unique_ptr<QTextDocument> scratch;
    if (!header_.trimmed().isEmpty()) lines << linesByPage(band(header_, page, pages, l.fixedHeader, scratch), 1e12, 1).value(0);
    if (l.flow) {
        std::vector<Piece> pieces;
        l.flow->pieces(page, pieces);
        for (Piece& p : pieces) p.page = 0;
        lines << joinLines(pieces, 1).value(0);
    } else {
        if (l.lines.isEmpty()) l.lines = linesByPage(*l.text, l.bodyHeight, l.pages);
        lines << l.lines.value(page);
    }
    if (!footer_.trimmed().isEmpty()) lines << linesByPage(band(footer_, page, pages, l.fixedFooter, scratch), 1e12, 1).value(0);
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
    std::unique_ptr<QTextDocument> scratch;
    if (!header_.trimmed().isEmpty()) {
        context.clip = QRectF(0, 0, l.width, l.headerHeight);
        band(header_, page, pages, l.fixedHeader, scratch).documentLayout()->draw(&painter, context);
    }
    painter.save();
    if (l.flow) {
        painter.translate(0, l.headerHeight);
        painter.setClipRect(QRectF(0, 0, l.width, l.bodyHeight));
        l.flow->draw(painter, page);
    } else {
        painter.translate(0, l.headerHeight - page * l.bodyHeight);
        context.clip = QRectF(0, page * l.bodyHeight, l.width, l.bodyHeight);
        painter.setClipRect(context.clip);
        l.text->documentLayout()->draw(&painter, context);
    }
    painter.restore();
    if (!footer_.trimmed().isEmpty()) {
        painter.save();
        painter.translate(0, l.height - l.footerHeight + fromPoints(kBandGapPt));
        context.clip = QRectF(0, 0, l.width, l.footerHeight);
        band(footer_, page, pages, l.fixedFooter, scratch).documentLayout()->draw(&painter, context);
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

QByteArray Document::pdf() const {
    const int pages = pageCount();
    const QString count = QString::number(pages);
    QByteArray out = pdf::write(pageLayout(), kLayoutDpi, pages, [&](QPainter& painter, int page) { paintPage(painter, page, count); },
                                {caption_, QStringLiteral("Nestovia")});
    if (!out.isEmpty()) return out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(caption_);
    writer.setCreator(QStringLiteral("Nestovia"));
    writer.setResolution(300);
    render(writer);
    return out;
}

void Document::savePdf(const QString& path) const {
    const QByteArray data = pdf();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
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
