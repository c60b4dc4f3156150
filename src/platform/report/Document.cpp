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

QString forPage(QString html, int page, int pages) {
    html.replace(Document::pageMark(), QString::number(page + 1));
    html.replace(Document::pagesMark(), QString::number(pages));
    return html;
}

// The lines of a laid-out text by page: cells that share a line of the page are joined by tabs.
QList<QStringList> linesByPage(const QTextDocument& doc, qreal pageHeight, int pages) {
    struct Piece { int page; qreal y, x, height; QString text; };
    std::vector<Piece> pieces;
    auto* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || !block.isVisible()) continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QString text = block.text();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            QString part = text.mid(line.textStart(), line.textLength());
            part.replace(QChar::LineSeparator, QLatin1Char(' '));
            part.replace(QChar::Nbsp, QLatin1Char(' '));
            part = part.trimmed();
            if (part.isEmpty()) continue;
            const qreal y = box.top() + line.y();
            const int page = std::clamp(int(std::floor((y + line.height() / 2) / pageHeight)), 0, pages - 1);
            pieces.push_back({page, y, box.left() + line.x(), line.height(), part});
        }
    }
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

struct Document::Layout {
    qreal width = 0, height = 0;   // the printable area
    qreal headerHeight = 0, footerHeight = 0, bodyHeight = 0;
    std::unique_ptr<QTextDocument> body;
    int pages = 1;
    QList<QStringList> bodyLines;  // by page; read on first use (finding a word reads every page)
};

Document::Document(PageDecl page, QString caption, QString templatePath, QString headerHtml, QString bodyHtml, QString footerHtml)
    : page_(std::move(page)), caption_(std::move(caption)), templatePath_(std::move(templatePath)),
      header_(std::move(headerHtml)), body_(std::move(bodyHtml)), footer_(std::move(footerHtml)) {}

Document::~Document() = default;

QString Document::fileName() const { return QFileInfo(templatePath_).fileName(); }

QPageLayout Document::pageLayout() const {
    return QPageLayout(page_.size, page_.orientation, page_.marginsMm, QPageLayout::Millimeter);
}

const Document::Layout& Document::layout() const {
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
    l->body = makeText(body_, page_, l->width, l->bodyHeight);
    l->pages = std::max(1, l->body->pageCount());
    layout_ = std::move(l);
    return *layout_;
}

int Document::pageCount() const { return layout().pages; }

QString Document::pageText(int page) const {
    const Layout& l = layout();
    if (page < 0 || page >= l.pages) return {};
    QStringList lines;
    if (!header_.trimmed().isEmpty()) {
        auto header = makeBand(forPage(header_, page, l.pages), page_, l.width);
        lines << linesByPage(*header, 1e12, 1).value(0);
    }
    if (l.bodyLines.isEmpty()) layout_->bodyLines = linesByPage(*l.body, l.bodyHeight, l.pages);
    lines << l.bodyLines.value(page);
    if (!footer_.trimmed().isEmpty()) {
        auto footer = makeBand(forPage(footer_, page, l.pages), page_, l.width);
        lines << linesByPage(*footer, 1e12, 1).value(0);
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList Document::pageTexts() const {
    QStringList out;
    for (int i = 0; i < pageCount(); ++i) out << pageText(i);
    return out;
}

void Document::paintPage(QPainter& painter, int page) const {
    const Layout& l = layout();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    if (!header_.trimmed().isEmpty()) {
        auto header = makeBand(forPage(header_, page, l.pages), page_, l.width);
        context.clip = QRectF(0, 0, l.width, l.headerHeight);
        header->documentLayout()->draw(&painter, context);
    }
    painter.save();
    painter.translate(0, l.headerHeight - page * l.bodyHeight);
    context.clip = QRectF(0, page * l.bodyHeight, l.width, l.bodyHeight);
    painter.setClipRect(context.clip);
    l.body->documentLayout()->draw(&painter, context);
    painter.restore();
    if (!footer_.trimmed().isEmpty()) {
        auto footer = makeBand(forPage(footer_, page, l.pages), page_, l.width);
        painter.save();
        painter.translate(0, l.height - l.footerHeight + fromPoints(kBandGapPt));
        context.clip = QRectF(0, 0, l.width, l.footerHeight);
        footer->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void Document::render(QPagedPaintDevice& device) const {
    const Layout& l = layout();
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("The report %1 could not be drawn on the printer or file.").arg(fileName()), platform::ErrorKind::Unavailable);
    for (int page = 0; page < l.pages; ++page) {
        if (page > 0) device.newPage();
        painter.save();
        painter.scale(device.logicalDpiX() / kLayoutDpi, device.logicalDpiY() / kLayoutDpi);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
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
