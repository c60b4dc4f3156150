#include "Document.h"

#include "Flow.h"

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
#include <QTextDocumentFragment>
#include <QTextList>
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
// A hair of the layout's units: far less than any line's height.
constexpr qreal kEdge = 0.5;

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

// A text of the report's font, not laid out yet (it has no layout until laidOut() gives it one:
// a long text is read whole for its parts and never laid out whole).
std::unique_ptr<QTextDocument> newText(const PageDecl& page) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    QFont font(page.fontFamily);
    font.setPointSizeF(page.fontPointSize);
    doc->setDefaultFont(font);
    // A word longer than the line (a long number, a run of letters) breaks where it must rather
    // than running off the paper.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    return doc;
}

// The page height, when given, breaks the text into pages.
void layOut(QTextDocument& doc, qreal width, qreal pageHeight) {
    doc.documentLayout()->setPaintDevice(layoutDevice());
    if (pageHeight > 0) doc.setPageSize(QSizeF(width, pageHeight));
    else doc.setTextWidth(width);
}

// The page size is set before the text, so the text is laid out once.
std::unique_ptr<QTextDocument> makeText(const QString& html, const PageDecl& page, qreal width, qreal pageHeight = 0) {
    auto doc = newText(page);
    layOut(*doc, width, pageHeight);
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

// A block of a laid-out text and the box it is drawn in (in the text's coordinates).
struct BlockBox {
    QTextBlock block;
    QRectF box;
};

std::vector<BlockBox> blockBoxes(const QTextDocument& doc) {
    std::vector<BlockBox> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.isVisible() && block.layout() && block.layout()->lineCount() > 0)
            out.push_back({block, doc.documentLayout()->blockBoundingRect(block)});
    return out;
}

// Draws one page of a text laid out in pages (`area`, in the text's coordinates).
//
// The text layout draws a paragraph's lines from the last one wholly above the area it is asked
// for, and a line that touches the area's edge: a paragraph that runs on from the page before drew
// that page's last line too, and one that begins on the next page its first line. Clipped out of
// sight on paper, they were in a PDF's text all the same (a search, a copy found them twice). So
// the area asked for lies a hair inside the page, and a paragraph that begins above the page is
// drawn apart, line by line, from its first line on the page.
void drawPageOfText(QPainter& painter, const QTextDocument& doc, const std::vector<BlockBox>& blocks, const QRectF& area,
                    QAbstractTextDocumentLayout::PaintContext context) {
    std::vector<const BlockBox*> runningOn;  // the paragraphs whose first line lies on an earlier page
    for (const BlockBox& b : blocks) {
        if (b.box.top() >= area.top() || b.box.bottom() <= area.top()) continue;
        const QTextLine first = b.block.layout()->lineAt(0);
        if (b.box.top() + first.y() + first.height() / 2 < area.top()) runningOn.push_back(&b);
    }
    // Hidden only while the layout draws: hiding changes no layout.
    for (const BlockBox* b : runningOn) QTextBlock(b->block).setVisible(false);
    context.clip = area.adjusted(0, kEdge, 0, -kEdge);
    doc.documentLayout()->draw(&painter, context);
    for (const BlockBox* b : runningOn) QTextBlock(b->block).setVisible(true);
    painter.setPen(context.palette.color(QPalette::Text));
    for (const BlockBox* b : runningOn) {
        const QTextLayout* lines = b->block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal middle = b->box.top() + line.y() + line.height() / 2;
            if (middle > area.top() && middle < area.bottom()) line.draw(&painter, b->box.topLeft());
        }
    }
}

// The lines of a laid-out text by page.
QList<QStringList> linesByPage(const QTextDocument& doc, qreal pageHeight, int pages) {
    std::vector<Piece> pieces;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) addLines(pieces, doc, block, pageHeight, pages);
    addRepeatedHeadings(pieces, doc, pageHeight, pages);
    return joinLines(pieces, pages);
}

// --- a long text laid out in parts ---
//
// The rich-text engine keeps positions in 1/64 of a device unit in a 32-bit number: a text taller
// than about 33.5 million units (some 5,000 pages at the layout's resolution) lost every line past
// that height, and every page drew the text's layout from its start. A long body is therefore
// parsed once, not laid out, and laid out in parts of about kTextPartCharacters, one after
// another: each part is a document of its own, copied from the parsed body, laid out in pages
// from the top of a page. A part ends at the top of its last page whose first line lies in the
// body's own paragraphs (not in a table or a list): that page and what follows begin the next
// part, from that line (a paragraph broken there goes on from the line, without its indent and
// the room above it), so every page but the body's last is laid out once, whole, and the pages
// break where one long layout would break them.

// A line break weighs as much as this many characters in a part's size.
constexpr qsizetype kLineWeight = 40;

// Where a part cut off at `stop` may end: `stop` itself in a paragraph of the body, or after the
// table (or other frame) it falls in.
int partStopInBody(const QTextDocument& source, int stop) {
    QTextCursor at(const_cast<QTextDocument*>(&source));
    at.setPosition(stop);
    QTextFrame* frame = at.currentFrame();
    QTextFrame* root = source.rootFrame();
    if (!frame || frame == root) return stop;
    while (frame->parentFrame() && frame->parentFrame() != root) frame = frame->parentFrame();
    return frame->lastPosition() + 1;
}

// A page of a laid-out part where the next part may begin: the position of its first line, and
// whether that line goes on from a line above it in the same paragraph.
struct PartCut {
    int page = 0;  // none when 0
    int position = 0;
    bool withinParagraph = false;
};

// The last page (after the first) whose first line is a line of the body's own paragraphs.
PartCut lastPartCut(const QTextDocument& doc, qreal pageHeight, int pages) {
    constexpr int unset = -2, notHere = -1;
    std::vector<int> first(size_t(pages), unset);
    std::vector<char> within(size_t(pages), 0);
    auto pageAt = [&](qreal y) { return std::clamp(int(std::floor(y / pageHeight)), 0, pages - 1); };
    auto* layout = doc.documentLayout();
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF box = layout->frameBoundingRect(frame);
            for (int p = pageAt(box.top()); p <= pageAt(std::max(box.top(), box.bottom() - 1)); ++p)
                if (first[size_t(p)] == unset) first[size_t(p)] = notHere;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        if (!lines || !block.isVisible()) continue;
        const QRectF box = layout->blockBoundingRect(block);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int p = std::clamp(int(std::floor((box.top() + line.y() + line.height() / 2) / pageHeight)), 0, pages - 1);
            if (first[size_t(p)] != unset) continue;
            first[size_t(p)] = block.textList() ? notHere : block.position() + line.textStart();
            within[size_t(p)] = i > 0;
        }
    }
    // A page whose first line is the part's own first (a line taller than a page) is no place to
    // cut: the next part would begin where this one began.
    for (int p = pages - 1; p >= 1; --p)
        if (first[size_t(p)] > 0) return {p, first[size_t(p)], within[size_t(p)] != 0};
    return {};
}

}  // namespace

// The laid-out report: its bands measured, and its body laid out by the rich-text engine (whole,
// or a long text in parts) or by the engine's own layout (a page at a time).
struct Document::Layout {
    qreal width = 0, height = 0;   // the printable area
    qreal headerHeight = 0, footerHeight = 0, bodyHeight = 0;
    // A body laid out by the rich-text engine: one part, or a long text's parts one after another.
    struct Part {
        std::unique_ptr<QTextDocument> text;
        int firstPage = 0;  // the report's page its first page is
        int pages = 0;      // its pages printed
        int laidOut = 0;    // its pages laid out (the last ones begin the next part)
        mutable QList<QStringList> lines;  // its lines by page, read on first use
        mutable std::vector<BlockBox> blocks;  // its blocks where they lie, read on first draw
    };
    std::vector<Part> parts;
    // A long text, parsed and not laid out, while its parts are laid out: the next part begins at
    // `next`, within a paragraph or not.
    std::unique_ptr<QTextDocument> source;
    int next = 0;
    bool nextWithinParagraph = false;
    QString blockText;  // the text of the source's block blockTextAt, read once for its parts
    int blockTextAt = -1;
    std::unique_ptr<flow::Body> flow;     // a long body
    int pages = 0;  // laid out so far
    bool done = false;
    // A band without page numbers is the same on every page: laid out once.
    mutable std::unique_ptr<QTextDocument> fixedHeader, fixedFooter;

    const Part& partOf(int page) const {
        auto it = std::upper_bound(parts.begin(), parts.end(), page, [](int p, const Part& part) { return p < part.firstPage; });
        return *std::prev(it);
    }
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
    if (!l.source && l.parts.empty()) {
        const QString html = markHeadingRows(body_);
        if (body_.size() < partCharacters_) {
            Layout::Part whole;
            whole.text = makeText(html, page_, l.width, l.bodyHeight);
            whole.pages = whole.laidOut = std::max(1, whole.text->pageCount());
            l.pages = whole.pages;
            l.parts.push_back(std::move(whole));
            l.done = true;
            return;
        }
        l.source = newText(page_);
        l.source->setHtml(html);
    }
    for (int added = 0; added < pages && !l.done;) added += layoutTextPart(l);
    if (l.done) {
        l.source.reset();
        l.blockText.clear();
    }
}

// Where a part of about `size` characters from `from` is cut off: in a paragraph of the body, or
// the source's end.
int Document::partStop(Layout& l, int from, qsizetype size) const {
    const QTextDocument& source = *l.source;
    const int end = source.characterCount() - 1;
    qsizetype left = size;
    for (QTextBlock block = source.findBlock(from); block.isValid(); block = block.next()) {
        if (l.blockTextAt != block.position()) {
            l.blockText = block.text();
            l.blockTextAt = block.position();
        }
        const int start = block.position();
        for (qsizetype i = std::max(0, from - start); i < l.blockText.size(); ++i) {
            left -= l.blockText.at(i) == QChar::LineSeparator ? kLineWeight : 1;
            if (left <= 0) return std::min(end, partStopInBody(source, start + int(i)));
        }
        left -= kLineWeight;
        if (left <= 0 && block.next().isValid()) return std::min(end, partStopInBody(source, block.next().position()));
    }
    return end;
}

// Lays out the next part of a long text; gives the pages it adds.
int Document::layoutTextPart(Layout& l) const {
    const QTextDocument& source = *l.source;
    const int end = source.characterCount() - 1;
    for (qsizetype size = partCharacters_;; size *= 2) {
        const int stop = partStop(l, l.next, size);
        auto text = newText(page_);
        QTextCursor selection(const_cast<QTextDocument*>(&source));
        selection.setPosition(l.next);
        selection.setPosition(stop, QTextCursor::KeepAnchor);
        QTextCursor into(text.get());
        into.insertFragment(QTextDocumentFragment(selection));
        // The part's first paragraph keeps its own form; after the first part it begins at the
        // top of a page.
        const QTextBlock first = source.findBlock(l.next);
        QTextBlockFormat format = first.blockFormat();
        if (l.next > 0) {
            format.setTopMargin(0);
            format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            if (l.nextWithinParagraph) format.setTextIndent(0);
        }
        QTextCursor top(text.get());
        top.setBlockFormat(format);
        top.setBlockCharFormat(first.charFormat());
        layOut(*text, l.width, l.bodyHeight);
        Layout::Part part;
        part.firstPage = l.pages;
        part.laidOut = std::max(1, text->pageCount());
        part.pages = part.laidOut;
        const PartCut cut = stop >= end ? PartCut{} : lastPartCut(*text, l.bodyHeight, part.laidOut);
        if (stop < end && cut.page == 0) continue;  // no page to cut at: a longer part
        if (stop < end) {
            // The part's text is the source's from l.next on, character for character.
            if (text->characterAt(cut.position) != source.characterAt(l.next + cut.position))
                throw Error(QStringLiteral("The report %1 could not be laid out in pages.").arg(fileName()), platform::ErrorKind::Damaged);
            part.pages = cut.page;
            l.next += cut.position;
            l.nextWithinParagraph = cut.withinParagraph;
        }
        part.text = std::move(text);
        l.pages += part.pages;
        const int added = part.pages;
        l.parts.push_back(std::move(part));
        if (stop >= end) l.done = true;
        return added;
    }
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
        const Layout::Part& part = l.partOf(page);
        if (part.lines.isEmpty()) part.lines = linesByPage(*part.text, l.bodyHeight, part.laidOut);
        lines << part.lines.value(page - part.firstPage);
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
        const Layout::Part& part = l.partOf(page);
        const int inPart = page - part.firstPage;
        painter.translate(0, l.headerHeight - inPart * l.bodyHeight);
        const QRectF area(0, inPart * l.bodyHeight, l.width, l.bodyHeight);
        painter.setClipRect(area);
        if (part.blocks.empty()) part.blocks = blockBoxes(*part.text);
        drawPageOfText(painter, *part.text, part.blocks, area, context);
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

void Document::writePdf(QIODevice& out) const {
    QPdfWriter writer(&out);
    writer.setTitle(caption_);
    writer.setCreator(QStringLiteral("Nestovia"));
    // The layout's own resolution: the pages are drawn unscaled.
    writer.setResolution(int(kLayoutDpi));
    render(writer);
}

QByteArray Document::pdf() const {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writePdf(buffer);
    return out;
}

void Document::savePdf(const QString& path) const {
    const auto failed = [&] {
        return Error(QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(path)), platform::ErrorKind::Unavailable);
    };
    // Laid out before the file is opened: a report that cannot be laid out leaves no empty file.
    pageCount();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw failed();
    writePdf(file);
    if (!file.flush() || file.error() != QFileDevice::NoError) throw failed();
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
