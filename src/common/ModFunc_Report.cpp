// Report printing of the module ModFunc: PrintReport (values by parameter name), the templates'
// folder and SetTableLogOn.
#include "ModFunc.h"

#include "Globals.h"
#include "db/Error.h"
#include "frmReport.h"
#include "report/Report.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// A bare file name is a template of the Report folder beside the program.
QString templatePath(const QString& file) {
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) return file;
    return ReportTemplatePath(file);
}

// The window at the root of the one in front (the main window), or none.
QWidget* programWindow() {
    QWidget* w = QApplication::activeWindow();
    if (!w) w = QApplication::activeModalWidget();
    while (w && w->parentWidget()) w = w->parentWidget()->window();
    // A dialog without an owner that is closing owns nothing that outlives it.
    return w && w->isVisible() ? w : nullptr;
}

// Shows the filled report as the print asks; returns when a modal viewer has been closed. False
// when it was to go to the printer and did not (the message is shown).
bool deliver(const std::shared_ptr<report::Document>& document, const QString& caption, report::Destination show,
             const report::ViewerOptions& options) {
    document->layoutFirstPage();  // a page that cannot hold the report is told before any window opens
    document->setDestination(show);
    report::setLastDocument(document);
    switch (show) {
    case report::Destination::Printer:
        return report::printOnDefaultPrinter(*document);
    case report::Destination::ModelessViewer: {
        // The viewer holds the filled report itself, so it outlives the print that opened it.
        // It belongs to the program's first window (the report dialog that asked for it closes at
        // once), and comes up in front of every window of the program, the focus in it.
        auto* viewer = new frmReport(programWindow());
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(caption);
        viewer->crvReport->setOptions(options);
        viewer->crvReport->setReportSource(document);
        viewer->crvReport->ViewReport();
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        // Once the dialog that asked for it has gone, the viewer is brought in front again.
        QTimer::singleShot(0, viewer, [viewer] {
            viewer->raise();
            viewer->activateWindow();
        });
        return true;
    }
    case report::Destination::ModalViewer: {
        frmReport viewer;
        viewer.setWindowTitle(caption);
        viewer.crvReport->setOptions(options);
        viewer.crvReport->setReportSource(document);
        viewer.crvReport->ViewReport();
        vb::showModal(&viewer);
        return true;
    }
    }
    return false;
}

// Every fault of a print ends here: the user reads what went wrong and the caller goes on.
void tell(const QString& message) { vb::MsgBox(message, vb::vbExclamation); }

}  // namespace

void SetTableLogOn(report::Report& rpt, const QString& DatabaseName) {
    for (report::Table& table : rpt.tables()) SetTableLogOn(table, DatabaseName);
}

void SetTableLogOn(report::Table& Table, const QString& DatabaseName) {
    // The tables are read through the login's own connection, which is already logged on to the
    // server with the user's credentials; only the location changes.
    Table.setLocation(report::relocate(Table.location(), DatabaseName));
}

QString ReportTemplatePath(const QString& file) { return QDir::toNativeSeparators(vb::AppPath() + QStringLiteral("/Report/") + file); }

bool ModFunc::PrintReport(const NamedReport& Print) const {
    const QString path = templatePath(Print.ReportFile);
    try {
        const std::unique_ptr<report::Report> rpt = report::Report::open(path);
        if (Print.HospitalProperties) {
            rpt->setInstitutionName(session().HospitalName);
            rpt->setInstitutionAddress(session().HospitalAddress);
        }
        SetTableLogOn(*rpt, Print.DatabaseName);
        for (const auto& [name, value] : Print.Parameters) rpt->setParameterValue(name, value, Print.Match);
        auto document = rpt->fill(conn_, Print.WindowCaption);
        report::ViewerOptions options;
        options.fitWidth = Print.FitWidth;
        options.askPrinter = Print.AskPrinter;
        options.closeAfterPrint = Print.CloseAfterPrint;
        options.findBox = Print.FindBox;
        return deliver(document, Print.WindowCaption, Print.Show, options);
    } catch (const report::Error& e) {
        tell(e.message());
    } catch (const db::Error& e) {
        tell(QStringLiteral("The report %1 could not be printed.\n%2").arg(QFileInfo(path).fileName(), e.message()));
    }
    return false;
}
