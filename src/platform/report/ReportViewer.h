#pragma once
// The report viewer control: the pages of a filled report in a print preview, with print, save as
// PDF, zoom and page moves.
#include "Document.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace report {

// The viewer's four display options, in the order the printing routines number them.
struct ViewerOptions {
    // First: open zoomed to the page width (wide tabular reports) rather than showing the whole page.
    bool fitWidth = false;
    // Second: Print asks for the printer and the number of copies; off, Print prints one copy on
    // the default printer at once.
    bool askPrinter = true;
    // Third: the viewer's window closes once the report has gone to the printer.
    bool closeAfterPrint = false;
    // Fourth: a find box that moves to the next page holding a word (a name, a number).
    bool findBox = false;
};

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setOptions(const ViewerOptions& options);
    const ViewerOptions& options() const { return options_; }

    // The report to show; ViewReport() shows its first page at once and lays out the rest on the
    // event loop, a few pages at a time; the preview then shows every page, with the page count
    // ("…" until then), and laidOut() is emitted.
    void setReportSource(std::shared_ptr<const Document> document);
    const std::shared_ptr<const Document>& reportSource() const { return document_; }
    void ViewReport();

    int currentPage() const;  // from 1
    int pageCount() const;
    void showPage(int page);  // from 1, kept within the report
    bool fitsWidth() const;
    double zoomFactor() const;

    // The toolbar's commands.
    void printReport();
    void saveAsPdf();
    void findNext(const QString& text);

    QPrintPreviewWidget* preview() const { return preview_; }

signals:
    void printed();
    void laidOut();

private:
    void layoutSlice();
    void updatePageLabel();
    void paintPreview(QPrinter* printer);

    ViewerOptions options_;
    std::shared_ptr<const Document> document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    QToolButton* cmdFind_ = nullptr;
};

// Prints on the default printer without asking. When there is no printer, or the printer fails,
// says so in a message and gives false; the caller goes on either way.
bool printOnDefaultPrinter(const Document& document);

}  // namespace report
