#pragma once
// A filled report: its layout texts with every value in place, laid out in pages once and drawn the
// same way on every device (PDF, printer, preview).
//
// A long body (many table rows) is laid out a page at a time by the engine's own layout: the
// viewer can show the first page while the rest is laid out (layoutMore() on the event loop), and
// every page costs the same however long the list. The page count is known once the last page is
// laid out: the printer and the PDF are drawn after that; the viewer draws "…" in its place until
// then and draws the pages again with the count.
//
// A long text in the rich-text engine (a free-typed result of many thousand lines) is laid out in
// parts of its own, one after another, each beginning at the top of a page: every page draws only
// its part, and no text is lost past the height one layout can reach.
#include "Kinds.h"
#include "Template.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QTextDocument;
class QPainter;

namespace report {

class Document {
public:
    // The page header and footer carry the marks pageMark()/pagesMark() where the page number and
    // the page count go; they are replaced for every page.
    Document(PageDecl page, QString caption, QString templatePath, QString headerHtml, QString bodyHtml, QString footerHtml);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    static QChar pageMark() { return QChar(0xE000); }
    static QChar pagesMark() { return QChar(0xE001); }

    const QString& caption() const { return caption_; }
    const QString& templatePath() const { return templatePath_; }
    QString fileName() const;
    Destination destination() const { return destination_; }
    void setDestination(Destination d) { destination_ = d; }

    // Lays the whole report out (once) and gives its number of pages. Throws report::Error when the
    // page header and footer leave the body no room.
    int pageCount() const;

    // Lays out the first page only (the page header, the footer and enough of the body for one
    // page); throws report::Error as pageCount() does.
    void layoutFirstPage() const;
    // Lays out the next few pages; true once the whole report is laid out.
    bool layoutMore() const;
    bool isLaidOut() const;
    // The pages laid out so far (they do not change any more).
    int pagesLaidOut() const;
    // The text of one page (from 0) as it is laid out: header, body and footer lines, top to
    // bottom; the cells of a table row are joined by tabs.
    QString pageText(int page) const;
    QStringList pageTexts() const;

    QPageLayout pageLayout() const;
    // Draws every page on the device (the device takes the report's page size, orientation and margins).
    void render(QPagedPaintDevice& device) const;
    // Draws the pages laid out so far; while the count is not known it prints as "…".
    void renderLaidOut(QPagedPaintDevice& device) const;
    // Writes the report as a PDF file; throws report::Error when the file cannot be written.
    void savePdf(const QString& path) const;
    // The report as a PDF (the toolkit's PDF writer, as savePdf() writes it).
    QByteArray pdf() const;

    const QString& headerHtml() const { return header_; }
    const QString& bodyHtml() const { return body_; }

    // A body laid out by the rich-text engine of this many characters or more is laid out in parts
    // of about this size, one after another (see Document.cpp); a shorter one whole.
    static constexpr qsizetype kTextPartCharacters = 150000;
    void setTextPartCharacters(qsizetype characters) { partCharacters_ = std::max<qsizetype>(1, characters); }

private:
    struct Layout;
    Layout& started() const;  // the bands measured, no page of the body laid out yet
    const Layout& layout() const;  // every page laid out
    void layoutPart(Layout& l, int pages) const;
    int layoutTextPart(Layout& l) const;
    int partStop(Layout& l, int from, qsizetype size) const;
    const QTextDocument& band(const QString& html, int page, const QString& pages, std::unique_ptr<QTextDocument>& fixed,
                              std::unique_ptr<QTextDocument>& scratch) const;
    void paintPage(QPainter& painter, int page, const QString& pages) const;
    void renderPages(QPagedPaintDevice& device, int count, const QString& pages) const;
    void writePdf(QIODevice& out) const;

    PageDecl page_;
    QString caption_, templatePath_, header_, body_, footer_;
    Destination destination_ = Destination::ModalViewer;
    qsizetype partCharacters_ = kTextPartCharacters;
    mutable std::unique_ptr<Layout> layout_;
};

// The last report filled for a print (any destination), so that tests can read what was printed.
std::shared_ptr<const Document> lastDocument();
void setLastDocument(std::shared_ptr<const Document> document);

}  // namespace report
