/*
 * Tests printing through ModFunc::PrintReport with a NamedReport, from the filled text down to the
 * viewer window it opens. The Printing fixture seeds a sample charge slip and a long test result,
 * logs a user in on the test database's connection, sets the hospital on the session, and points
 * the program's folder at a temporary directory holding copies of the two templates.
 * ScriptedDialogs stands in for every modal window and message box, so a test registers onModal
 * handlers, which inspect the frmReport viewer while it is open, and answers for messages before
 * it calls PrintReport. Afterwards report::lastDocument holds the filled document, which lastText
 * turns into text.
 */
#include "ReportFixtures.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/frmReport.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "report/Report.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// True only when the system lists no printers and has no default printer either. The tests about a
// missing printer skip on any other computer.
bool noPrinter() { return QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull(); }

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        addSampleSlip(db);
        QString findingsText;
        // Nine hundred sentences of findings make the result run over several pages, which the
        // page-moving and find test needs (it asserts at least three pages).
        for (int i = 1; i <= 900; ++i) findingsText += QString("Finding%1 of the adnexa is unremarkable. ").arg(i);
        db.exec("create table RADIOLOGY.tbTestResult (RequestNum text collate nocase, LastName text, FirstName text, "
                "Findings text, Sonologist text)");
        db.exec("insert into RADIOLOGY.tbTestResult values ('R-200', 'BAUTISTA', 'LUZ', '" + findingsText +
                "', 'DR. LIWAYWAY REYES')");
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), "encoder1", "E-0107", "ANA REYES", "AR");
        ::session().HospitalName = "ST. BRIGID GENERAL HOSPITAL";
        ::session().HospitalAddress = "12 Mabini Street, San Isidro";
        // The program's folder, with its Report folder.
        previousAppPath_ = vb::AppPath();
        // Relative template names resolve in the Report folder under the program's folder, as the
        // missing-template message in the failed print test shows.
        QDir(app.path()).mkpath("Report");
        for (const char* name : {"TestSlip.rpt", "TestResult.rpt"})
            QFile::copy(templateFile(name), app.filePath(QString("Report/") + name));
        vb::setAppPath(app.path());
        // Cleared so that lastText reads only what this test printed, never a document left by an
        // earlier test.
        report::setLastDocument(nullptr);
    }
    void TearDown() override {
        ::session().CurrentUser.reset();
        ::session().HospitalName.clear();
        ::session().HospitalAddress.clear();
        vb::setAppPath(previousAppPath_);
        report::setLastDocument(nullptr);
    }

    // Written with backslashes; the failed print test shows such a path still reaches the
    // template, since its error concerns the date, not a missing file.
    QString slipPath() const { return app.path() + "\\Report\\TestSlip.rpt"; }
    // The slip of the sample charge with the hospital in the report's two text properties, as the
    // charge windows print it.
    static NamedReport slip(const QString& caption = "CHARGESLIP") {
        // HospitalProperties puts the session's hospital name and address into the report's text
        // properties, and AskPrinter makes the viewer's print button ask for a printer first.
        return {.ReportFile = "TestSlip.rpt",
                .WindowCaption = caption,
                .Parameters = {{"RefNum", "C1042W"}, {"IDNum", "2024-0117"}},
                .HospitalProperties = true,
                .AskPrinter = true};
    }
    // Pages are joined with a form-feed line between them. The result is empty when no print has
    // set a last document.
    QString lastText() const { return report::lastDocument() ? report::lastDocument()->pageTexts().join("\n\f\n") : QString(); }

    support::TestDatabase db;
    support::ScriptedDialogs dlg;
    QTemporaryDir app;
    QString previousAppPath_;
};

}  // namespace

TEST_F(Printing, APrintShowsTheFilledSlipInANewViewerAndWaits) {
    bool shown = false;
    // The handler runs while the viewer is open as a modal window; PrintReport returns only after
    // it closes, so shown proves the viewer appeared.
    dlg.onModal([&](QWidget* w) {
        shown = true;
        auto* viewer = qobject_cast<frmReport*>(w);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "CHARGESLIP");
        EXPECT_FALSE(viewer->crvReport->options().fitWidth);
        EXPECT_TRUE(viewer->crvReport->options().askPrinter);
        EXPECT_EQ(viewer->crvReport->pageCount(), 1);
        // The report view must fill the whole client area of its window.
        EXPECT_EQ(viewer->crvReport->geometry(), viewer->rect());
        EXPECT_EQ(support::find<QWidget>(viewer, "crvReport"), viewer->crvReport);
    });
    EXPECT_TRUE(ModFunc(SQLConnection()).PrintReport(slip()));
    EXPECT_TRUE(shown);
    const QString text = lastText();
    // With HospitalProperties the slip starts with the hospital name and address before its own
    // title.
    EXPECT_TRUE(text.startsWith("ST. BRIGID GENERAL HOSPITAL\n12 Mabini Street, San Isidro\nCHARGE SLIP C1042W\n"
                                "Patient: DELA CRUZ, MARIA"))
        << text;
    EXPECT_TRUE(text.contains("US-TVS\tTRANSVAGINAL ULTRASOUND\t2\t4,300.50")) << text;
    // A print that names no destination goes to a modal viewer.
    EXPECT_EQ(report::lastDocument()->destination(), report::Destination::ModalViewer);
}

TEST_F(Printing, TheViewerFlagOpensThePagesAtTheirWidth) {
    dlg.onModal([&](QWidget* w) {
        auto* viewer = qobject_cast<frmReport*>(w);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->crvReport->options().fitWidth);
        EXPECT_TRUE(viewer->crvReport->fitsWidth());
        EXPECT_TRUE(viewer->crvReport->options().askPrinter);
    });
    NamedReport print = slip("Income Report (IPD)");
    // FitWidth turns on the viewer's fitWidth option, and the view really fits the page width when
    // it opens.
    print.FitWidth = true;
    ModFunc(SQLConnection()).PrintReport(print);
}

TEST_F(Printing, NoValuesStillPutsTheHospitalAndTheDatabaseInPlace) {
    dlg.onModal([](QWidget*) {});
    // Cleared so that sent().back() is the query of this print alone.
    db.clearSent();
    NamedReport print = slip();
    print.DatabaseName = "RAdiology";
    print.Parameters.clear();
    ModFunc(SQLConnection()).PrintReport(print);
    ASSERT_FALSE(db.sent().empty());
    // With no values each parameter goes into the query as NULL, and the database name is used as
    // written, "RAdiology" included, before ".dbo.".
    EXPECT_EQ(db.sent().back(), "select * from RAdiology.dbo.tbTestSlip where RefNum = NULL and IDNum = NULL order by LineNo");
    const QString text = lastText();
    EXPECT_TRUE(text.contains("ST. BRIGID GENERAL HOSPITAL\n12 Mabini Street, San Isidro")) << text;
    // A query without rows still prints the slip, with "No charges." in place of the lines.
    EXPECT_TRUE(text.contains("No charges.")) << text;
}

TEST_F(Printing, NamesOfNoFieldAreIgnoredAndDatesAreReadMonthFirst) {
    dlg.onModal([](QWidget*) {});
    NamedReport print = slip();
    // "03/04/2024" reads month first as March 4, and the names that match no field of the slip are
    // dropped without any message.
    print.Parameters += {{"ChargeDate", "03/04/2024"}, {"Extra", "EXTRA"}, {"Values", "VALUES"}};
    ModFunc(SQLConnection()).PrintReport(print);
    const QString text = lastText();
    EXPECT_TRUE(text.contains("Date: March 4, 2024")) << text;
    EXPECT_FALSE(text.contains("EXTRA")) << text;
}

TEST_F(Printing, AFailedPrintSaysWhatFailedAndTheCallerGoesOn) {
    struct Case {
        QString path;
        QList<QPair<QString, QVariant>> values;
        QString message;  // part of the message shown
    };
    QFile broken(app.filePath("Report/Broken.rpt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Opens a section that no closing tag ends, which the template parser reports with its line
    // number.
    broken.write("[body]\n<p>{{#slip.rows}}</p>\n");
    broken.close();
    QFile crowded(app.filePath("Report/Crowded.rpt"));
    ASSERT_TRUE(crowded.open(QIODevice::WriteOnly));
    // Sixty header lines on an A6 page leave the body no room, which the layout refuses.
    crowded.write("[report]\npage = A6\n[page header]\n" + QByteArray("<p>HEADER LINE</p>\n").repeated(60) + "[body]\nx\n");
    crowded.close();
    const Case cases[] = {
        {"ChargeSlipNew.rpt", {{"RefNum", "C1042W"}, {"IDNum", "2024-0117"}},
         "The report template " + app.path() + "/Report/ChargeSlipNew.rpt is missing."},
        {app.path() + "\\Report\\Broken.rpt", {}, "Broken.rpt, line 2: no {{/...}} closes the section \"slip.rows\""},
        {slipPath(), {{"RefNum", "C1042W"}, {"IDNum", "2024-0117"}, {"ChargeDate", "15/03/2024"}},
         "TestSlip.rpt cannot be printed.\nThe value \"15/03/2024\" cannot be given to the date (mm/dd/yyyy) parameter field \"ChargeDate\"."},
        {app.path() + "/Report/Crowded.rpt", {}, "Crowded.rpt cannot be printed: its page header and footer leave no room on the page."},
    };
    for (const Case& c : cases) {
        // Each case starts from no recorded dialogs and answers OK to its one message. The print
        // returns false, and only the message is shown, never a viewer.
        dlg.clear();
        dlg.answer(vb::vbOK);
        EXPECT_FALSE(ModFunc(SQLConnection()).PrintReport({.ReportFile = c.path, .WindowCaption = "CHARGESLIP", .Parameters = c.values, .HospitalProperties = true}));
        ASSERT_EQ(dlg.shown().size(), 1u) << c.path;
        EXPECT_EQ(dlg.shown()[0].kind, support::ScriptedDialogs::Shown::Message);  // no viewer
        EXPECT_TRUE(dlg.lastMessage().contains(c.message)) << dlg.lastMessage();
    }
}

// The print reads through the connection it was made on: one that is gone is said, not a crash.
TEST_F(Printing, OnAClosedConnectionThePrintSaysSo) {
    // Made before the connection is closed, so the print runs on the user's connection after it is
    // gone, and the failure comes as a message instead of a crash.
    const ModFunc routines(SQLConnection());
    ::session().CurrentUser->SQLConnection()->close();
    dlg.answer(vb::vbOK);
    routines.PrintReport(slip());
    EXPECT_TRUE(dlg.lastMessage().contains("TestSlip.rpt could not read its table")) << dlg.lastMessage();
}

TEST_F(Printing, NamedPrintGivesValuesByNameAndSwitchesTheViewerOptions) {
    dlg.onModal([&](QWidget* w) {
        auto* viewer = qobject_cast<frmReport*>(w);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "RESULT");
        const report::ViewerOptions& o = viewer->crvReport->options();
        EXPECT_FALSE(o.fitWidth);
        EXPECT_FALSE(o.askPrinter);  // switched off by every print by names
        EXPECT_TRUE(o.closeAfterPrint);
        EXPECT_FALSE(o.findBox);
    });
    // HospitalProperties is off here, so the hospital reaches the result only as the HOSPITAL and
    // Address parameter values. "@requestnum" is written in lower case yet fills its field under
    // the default match, while "NOT-A-FIELD" is dropped.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestResult.rpt",
                                          .WindowCaption = "RESULT",
                                          .Parameters = {{"@requestnum", "R-200"}, {"HOSPITAL", ::session().HospitalName}, {"Address", ::session().HospitalAddress},
                                                         {"NOT-A-FIELD", "x"}},
                                          .CloseAfterPrint = true});
    const QString text = lastText();
    EXPECT_TRUE(text.startsWith("ST. BRIGID GENERAL HOSPITAL\n12 Mabini Street, San Isidro\nPatient: BAUTISTA, LUZ\n"
                                "Request: R-200   Section: WC"))
        << text;
}

TEST_F(Printing, NamesComparedExactlyMustBeWrittenAsTheFieldIs) {
    dlg.onModal([&](QWidget* w) {
        EXPECT_TRUE(qobject_cast<frmReport*>(w)->crvReport->options().findBox);
    });
    // With NameMatch::Exact, "@REQUESTNUM" still fills its field, while "Hospital" fills nothing.
    // Setting FindBox shows the find box in the viewer.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestResult.rpt",
                                          .WindowCaption = "Census Report",
                                          .Parameters = {{"@REQUESTNUM", "R-200"}, {"Hospital", ::session().HospitalName}},
                                          .Match = report::NameMatch::Exact,
                                          .FindBox = true});
    const QString text = lastText();
    EXPECT_TRUE(text.contains("Request: R-200")) << text;
    EXPECT_FALSE(text.contains("ST. BRIGID")) << text;  // "Hospital" is not "HOSPITAL"
}

TEST_F(Printing, APrintStraightToThePrinterWithoutAPrinterSaysSo) {
    if (!noPrinter()) GTEST_SKIP() << "this computer has a printer";
    dlg.answer(vb::vbOK);
    // Going straight to the printer, a missing printer makes the print return false after one
    // message naming the caption. The document is still filled and marked for the printer, so its
    // text can be checked.
    EXPECT_FALSE(ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestSlip.rpt",
                                                       .DatabaseName = "RADIOLOGY",
                                                       .WindowCaption = "Assessment Slip",
                                                       .Parameters = {{"REFNUM", "C1042W"}, {"IDNUM", "2024-0117"}},
                                                       .Show = report::Destination::Printer}));
    ASSERT_EQ(dlg.shown().size(), 1u);  // a message, no viewer
    EXPECT_EQ(dlg.lastMessage(), "No printer is installed on this computer, so the report \"Assessment Slip\" was not printed.");
    ASSERT_NE(report::lastDocument(), nullptr);
    EXPECT_EQ(report::lastDocument()->destination(), report::Destination::Printer);
    EXPECT_TRUE(lastText().contains("PELVIC ULTRASOUND"));
}

TEST_F(Printing, AModelessViewerStaysOpenAfterThePrintHasEnded) {
    // A modeless viewer returns at once with nothing modal shown. HospitalProperties is off, so
    // the hospital is absent from the slip.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestSlip.rpt",
                                          .WindowCaption = "Audit Report",
                                          .Parameters = {{"REFNUM", "C1042W"}, {"IDNUM", "2024-0117"}},
                                          .Show = report::Destination::ModelessViewer,
                                          .FindBox = true});
    EXPECT_TRUE(dlg.shown().empty());  // nothing waited for the user
    // The hospital reaches the report's two text properties only when the print asks for it.
    EXPECT_TRUE(lastText().contains("CHARGE SLIP C1042W")) << lastText();
    EXPECT_FALSE(lastText().contains("ST. BRIGID")) << lastText();
    QPointer<frmReport> viewer;
    // The modeless viewer is found among the visible top-level windows; QPointer then tells
    // whether the window was deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmReport*>(w); f && f->isVisible()) viewer = f;
    ASSERT_FALSE(viewer.isNull());
    EXPECT_EQ(viewer->windowTitle(), "Audit Report");
    EXPECT_EQ(viewer->crvReport->pageCount(), 1);
    viewer->close();
    // Runs the deleteLater queued by closing, so a null QPointer proves the viewer deletes itself
    // when it is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST(ReportWindow, TheViewerFillsTheWindowWheneverItIsResized) {
    frmReport w;
    // A new report window has the default title and opens maximized. It is set back to normal so
    // that resize takes effect.
    EXPECT_EQ(w.windowTitle(), "Report Window");
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    for (const QSize size : {QSize(640, 480), QSize(1000, 300), QSize(300, 700)}) {
        w.resize(size);
        // Lets the resize events reach the window before the view's geometry is checked against
        // the new size.
        QApplication::processEvents();
        EXPECT_EQ(w.crvReport->geometry(), QRect(QPoint(0, 0), size));
    }
}

TEST_F(Printing, TheViewerMovesBetweenPagesZoomsAndFinds) {
    dlg.onModal([&](QWidget* w) {
        auto* viewer = qobject_cast<frmReport*>(w)->crvReport;
        const int pages = report::lastDocument()->pageCount();
        ASSERT_GE(pages, 3);
        EXPECT_EQ(viewer->pageCount(), pages);
        EXPECT_EQ(viewer->currentPage(), 1);
        // The navigation buttons move one page or jump to an end; Next on the last page stays on
        // the last page.
        auto click = [&](const char* name) { support::find<QToolButton>(viewer, name)->click(); };
        click("cmdNextPage");
        EXPECT_EQ(viewer->currentPage(), 2);
        click("cmdLastPage");
        EXPECT_EQ(viewer->currentPage(), pages);
        click("cmdNextPage");
        EXPECT_EQ(viewer->currentPage(), pages);
        click("cmdFirstPage");
        EXPECT_EQ(viewer->currentPage(), 1);
        click("cmdFitWidth");
        EXPECT_TRUE(viewer->fitsWidth());
        const double before = viewer->zoomFactor();
        click("cmdZoomIn");
        EXPECT_GT(viewer->zoomFactor(), before);
        // The find box (the fourth option) moves to the page holding the text.
        auto* find = support::find<QLineEdit>(viewer, "txtFind");
        ASSERT_TRUE(find->isVisibleTo(viewer));
        // The expected page is the last one holding "Finding850 ". It must be past page 1 so that
        // the search has to move the view, and the lower-case text typed shows the search ignores
        // case.
        int expected = 0;
        for (int p = 0; p < pages; ++p)
            if (report::lastDocument()->pageText(p).contains("Finding850 ")) expected = p + 1;
        ASSERT_GT(expected, 1);
        find->setText("finding850 ");
        QTest::keyClick(find, Qt::Key_Return);
        EXPECT_EQ(viewer->currentPage(), expected);
    });
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestResult.rpt",
                                          .WindowCaption = "RESULT",
                                          .Parameters = {{"@REQUESTNUM", "R-200"}},
                                          .FindBox = true});
}

TEST_F(Printing, TheViewerSavesTheReportAsPdf) {
    QTemporaryDir out;
    const QString pdf = out.filePath("slip.pdf");
    // Two handlers queued in order: the first handles the viewer and clicks save, and the second
    // handles the file dialog that the click opens inside it.
    dlg.onModal([&](QWidget* w) {
        support::find<QToolButton>(w, "cmdSavePdf")->click();
    });
    dlg.onModal([&](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(files, nullptr);
        // The user types the name of the file over the one proposed.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "CHARGESLIP.pdf");  // the caption names the file
        name->setText(pdf);
        // The name typed over the proposed one is taken by accepting the dialog directly, as if OK
        // were pressed.
        static_cast<QDialog*>(files)->accept();
    });
    ModFunc(SQLConnection()).PrintReport(slip());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no PDF written";
    // The file must exist after the print returns and begin with the PDF signature.
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST_F(Printing, PrintingFromTheViewerWithoutAPrinterSaysSo) {
    if (!noPrinter()) GTEST_SKIP() << "this computer has a printer";
    dlg.onModal([&](QWidget* w) {
        // Printing from the viewer without a printer shows a message and leaves the viewer open,
        // despite CloseAfterPrint, since nothing was printed.
        support::find<QToolButton>(w, "cmdPrint")->click();
        EXPECT_TRUE(w->isVisible());  // nothing was printed, so the viewer stays
    });
    // Answers the message that the print button brings up from inside the viewer.
    dlg.answer(vb::vbOK);
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "TestSlip.rpt", .WindowCaption = "Consultation Form", .Parameters = {}, .CloseAfterPrint = true});
    EXPECT_EQ(dlg.lastMessage(), "No printer is installed on this computer, so the report \"Consultation Form\" was not printed.");
}
