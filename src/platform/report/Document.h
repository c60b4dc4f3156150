#pragma once
// A filled report: its layout texts with every value in place, laid out in pages once and drawn the
// same way on every device (PDF, printer, preview).
#include "Kinds.h"
#include "Template.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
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

    int pageCount() const;
    // The text of one page (from 0) as it is laid out: header, body and footer lines, top to
    // bottom; the cells of a table row are joined by tabs.
    QString pageText(int page) const;
    QStringList pageTexts() const;

    QPageLayout pageLayout() const;
    // Draws every page on the device (the device takes the report's page size, orientation and margins).
    void render(QPagedPaintDevice& device) const;
    // Writes the report as a PDF file; throws report::Error when the file cannot be written.
    void savePdf(const QString& path) const;

    const QString& bodyHtml() const { return body_; }

private:
    struct Layout;
    const Layout& layout() const;
    void paintPage(QPainter& painter, int page) const;

    PageDecl page_;
    QString caption_, templatePath_, header_, body_, footer_;
    Destination destination_ = Destination::ModalViewer;
    mutable std::unique_ptr<Layout> layout_;
};

// The last report filled for a print (any destination), so that tests can read what was printed.
std::shared_ptr<const Document> lastDocument();
void setLastDocument(std::shared_ptr<const Document> document);

}  // namespace report
