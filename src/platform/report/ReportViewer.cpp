/*
 * Shows a filled Document in a print preview with a toolbar for printing, saving as PDF, zooming,
 * moving between pages and an optional find box. setReportSource gives the document, and
 * ViewReport sets the printer's page layout and refreshes the preview. When the document is not
 * yet laid out, layoutSlice finishes the layout in time-limited slices from the event loop, then
 * refreshes the preview and emits laidOut. Every repaint goes through paintPreview, which draws
 * only the pages laid out so far. options_, set by setOptions, decides the fit mode, whether
 * printing asks for a printer and whether the window closes after a print.
 */
#include "ReportViewer.h"

#include "vb/Dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Builds an auto-raised tool button with a standard icon from the parent's style and its text
// beside the icon. The parent must not be null.
QToolButton* button(QWidget* parent, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                    const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// The document name is set before rendering so it shows for the print job. A report::Error is
// shown in a message box and returned as false, so callers do not treat the print as done.
bool printOn(QPrinter& printer, const Document& document) {
    try {
        printer.setDocName(document.caption());
        document.render(printer);
        return true;
    } catch (const Error& e) {
        vb::MsgBox(e.message(), vb::vbExclamation);
        return false;
    }
}

}  // namespace

bool printOnDefaultPrinter(const Document& document) {
    // The system default printer is used at high resolution. With none installed, the message
    // names the caption, or the file name when the caption is empty.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        vb::MsgBox(QStringLiteral("No printer is installed on this computer, so the report \"%1\" was not printed.")
                       .arg(document.caption().isEmpty() ? document.fileName() : document.caption()),
                   vb::vbExclamation);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return printOn(printer, document);
}

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The preview draws on printer_, which the viewer owns.
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("preview"));
    // updatePreview raises paintRequested, so every refresh repaints through paintPreview.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPreview);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    auto* cmdPrint = button(this, QStringLiteral("cmdPrint"), tr("&Print"), QStyle::SP_DialogSaveButton, tr("Print the report"));
    auto* cmdPdf = button(this, QStringLiteral("cmdSavePdf"), tr("Save as P&DF"), QStyle::SP_DriveFDIcon, tr("Save the report as a PDF file"));
    auto* cmdZoomOut = button(this, QStringLiteral("cmdZoomOut"), tr("-"), QStyle::SP_ArrowDown, tr("Zoom out"));
    auto* cmdZoomIn = button(this, QStringLiteral("cmdZoomIn"), tr("+"), QStyle::SP_ArrowUp, tr("Zoom in"));
    auto* cmdWidth = button(this, QStringLiteral("cmdFitWidth"), tr("Page &width"), QStyle::SP_ToolBarHorizontalExtensionButton, tr("Fit the page width"));
    auto* cmdWhole = button(this, QStringLiteral("cmdFitPage"), tr("&Whole page"), QStyle::SP_TitleBarNormalButton, tr("Show the whole page"));
    auto* cmdFirst = button(this, QStringLiteral("cmdFirstPage"), tr("First"), QStyle::SP_MediaSkipBackward, tr("First page"));
    auto* cmdPrevious = button(this, QStringLiteral("cmdPreviousPage"), tr("Previous"), QStyle::SP_MediaSeekBackward, tr("Previous page"));
    auto* cmdNext = button(this, QStringLiteral("cmdNextPage"), tr("Next"), QStyle::SP_MediaSeekForward, tr("Next page"));
    auto* cmdLast = button(this, QStringLiteral("cmdLastPage"), tr("Last"), QStyle::SP_MediaSkipForward, tr("Last page"));
    // Zoom and page buttons show only their icons; the other buttons keep their text beside the
    // icon.
    for (auto* b : {cmdZoomOut, cmdZoomIn, cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setPlaceholderText(tr("Find"));
    txtFind_->setMaximumWidth(200);
    cmdFind_ = button(this, QStringLiteral("cmdFind"), tr("Find next"), QStyle::SP_FileDialogContentsView, tr("Find the next page holding this text"));
    // The find box stays hidden until setOptions turns on findBox.
    txtFind_->hide();
    cmdFind_->hide();

    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdPdf, cmdZoomOut, cmdZoomIn, cmdWidth, cmdWhole, cmdFirst,
                                                      cmdPrevious, lblPage_, cmdNext, cmdLast, txtFind_, cmdFind_})
        bar->addWidget(w);
    bar->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);

    connect(cmdPrint, &QToolButton::clicked, this, &ReportViewer::printReport);
    connect(cmdPdf, &QToolButton::clicked, this, &ReportViewer::saveAsPdf);
    connect(cmdZoomIn, &QToolButton::clicked, preview_, [this] { preview_->zoomIn(1.25); });
    connect(cmdZoomOut, &QToolButton::clicked, preview_, [this] { preview_->zoomOut(1.25); });
    connect(cmdWidth, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(cmdWhole, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(cmdFirst, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(cmdLast, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    connect(txtFind_, &QLineEdit::returnPressed, this, [this] { findNext(txtFind_->text()); });
    connect(cmdFind_, &QToolButton::clicked, this, [this] { findNext(txtFind_->text()); });
    // With no document, the label reads "Page 1 of 1", because currentPage and pageCount are
    // raised to at least 1.
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setOptions(const ViewerOptions& options) {
    options_ = options;
    txtFind_->setVisible(options.findBox);
    cmdFind_->setVisible(options.findBox);
    // The fit mode takes effect at once and is applied again by each ViewReport.
    if (options.fitWidth) preview_->fitToWidth();
    else preview_->fitInView();
}

void ReportViewer::setReportSource(std::shared_ptr<const Document> document) { document_ = std::move(document); }

void ReportViewer::ViewReport() {
    // The document's page layout has to be set before updatePreview so the preview pages get its
    // size and orientation.
    if (document_) printer_->setPageLayout(document_->pageLayout());
    if (options_.fitWidth) preview_->fitToWidth();
    else preview_->fitInView();
    preview_->updatePreview();
    updatePageLabel();
    // A zero-delay timer starts the layout after ViewReport returns, so the preview first shows
    // the pages already laid out.
    if (document_ && !document_->isLaidOut()) QTimer::singleShot(0, this, &ReportViewer::layoutSlice);
}

void ReportViewer::layoutSlice() {
    if (!document_) return;
    // A slice of a few tens of milliseconds keeps the window answering while the pages are laid out.
    constexpr int kSliceMs = 40;
    QElapsedTimer slice;
    slice.start();
    try {
        // layoutMore returns true once the layout is finished. After 40 ms the slice queues the
        // next one, so a 200 ms layout runs in about five slices with events handled between them.
        // An Error stops the layout and laidOut is not emitted.
        while (!document_->layoutMore())
            if (slice.elapsed() >= kSliceMs) {
                QTimer::singleShot(0, this, &ReportViewer::layoutSlice);
                return;
            }
    } catch (const Error& e) {
        vb::MsgBox(e.message(), vb::vbExclamation);
        return;
    }
    // The current page is saved before updatePreview and restored afterwards, clamped by showPage.
    const int page = currentPage();
    preview_->updatePreview();
    showPage(page);
    emit laidOut();
}

void ReportViewer::paintPreview(QPrinter* printer) {
    if (!document_) return;
    try {
        // Only laid-out pages are drawn, so the page count grows as slices finish.
        document_->renderLaidOut(*printer);
    } catch (const Error& e) {
        vb::MsgBox(e.message(), vb::vbExclamation);
    }
}

int ReportViewer::currentPage() const { return preview_->currentPage(); }
int ReportViewer::pageCount() const { return preview_->pageCount(); }
bool ReportViewer::fitsWidth() const { return preview_->zoomMode() == QPrintPreviewWidget::FitToWidth; }
double ReportViewer::zoomFactor() const { return preview_->zoomFactor(); }

void ReportViewer::showPage(int page) {
    // The range is 1 to pageCount, and at least 1..1 when the preview is empty. Next on page 7 of
    // 7 stays on 7.
    preview_->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

void ReportViewer::updatePageLabel() {
    // Until the layout is done the total is an ellipsis, as in "Page 3 of …".
    const bool counted = !document_ || document_->isLaidOut();
    lblPage_->setText(tr("Page %1 of %2")
                          .arg(std::max(1, currentPage()))
                          .arg(counted ? QString::number(std::max(1, pageCount())) : QString(QChar(0x2026))));
}

void ReportViewer::printReport() {
    if (!document_) return;
    bool done = false;
    if (options_.askPrinter) {
        // The printer check comes before the dialog. The dialog's printer starts with the
        // document's page layout, and cancelling returns without emitting printed.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            vb::MsgBox(tr("No printer is installed on this computer, so the report \"%1\" was not printed.")
                           .arg(document_->caption().isEmpty() ? document_->fileName() : document_->caption()),
                       vb::vbExclamation);
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(document_->pageLayout());
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("dlgPrint"));
        if (vb::showModal(&dialog) != QDialog::Accepted) return;
        done = printOn(printer, *document_);
    } else {
        done = printOnDefaultPrinter(*document_);
    }
    if (!done) return;
    emit printed();
    // The top-level window holding the viewer closes only after a successful print.
    if (options_.closeAfterPrint) window()->close();
}

void ReportViewer::saveAsPdf() {
    if (!document_) return;
    QFileDialog dialog(this, tr("Save the report as PDF"));
    dialog.setObjectName(QStringLiteral("dlgSavePdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QString name = document_->caption().isEmpty() ? QFileInfo(document_->fileName()).completeBaseName() : document_->caption();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    dialog.selectFile(name + QStringLiteral(".pdf"));
    // A cancelled dialog or an empty selection saves nothing.
    if (vb::showModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        document_->savePdf(dialog.selectedFiles().constFirst());
    } catch (const Error& e) {
        vb::MsgBox(e.message(), vb::vbExclamation);
    }
}

void ReportViewer::findNext(const QString& text) {
    // pageText takes 0-based pages and the preview shows 1-based ones. On page 2 of 5, from is 2
    // and the steps try indexes 2, 3, 4, 0, 1, which are pages 3, 4, 5, 1, 2. The trimmed text is
    // matched without case. With 0 pages the loop is skipped and the not-found message shows.
    if (!document_ || text.trimmed().isEmpty()) return;
    const int pages = document_->pageCount();
    const int from = std::max(1, currentPage());
    for (int step = 1; step <= pages; ++step) {
        const int page = (from - 1 + step) % pages;  // the next page first, the current one last
        if (document_->pageText(page).contains(text.trimmed(), Qt::CaseInsensitive)) {
            showPage(page + 1);
            return;
        }
    }
    vb::MsgBox(tr("\"%1\" is not in this report.").arg(text.trimmed()), vb::vbInformation);
}

}  // namespace report
