// The request forms to print: the list of recent transactions, the print, and the printed marks
// on the request lines (charge slips) and on the cash assessments (OR numbers).
#include "NursingFixture.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/frmReport.h"
#include "requests/RequestFormTransactions.h"
#include "requests/frmTransaction.h"
#include "shell/frmMain.h"
#include "vb/Runtime.h"

#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace nursingtest;

namespace {

// Grid columns by position: 2 holds the hospital number, 9 the reference and 10 the printed mark.
constexpr int colHospNum = 2, colReference = 9, colPrinted = 10;

class RequestForms : public Fixture {
protected:
    // These tests use the schema-only database, so the rows inserted here are all the data there
    // is.
    void SetUp() override {
        // The base SetUp runs first so the clock and the logged-in user exist before the inserts.
        Fixture::SetUp();
        // C1000W is dated a week back, C1023W has status 'C', C0007X belongs to 'XR' and A24-00320
        // has no OR number. OR0048211 is both a request reference and the OR number of two
        // assessments. NULL and '' in Printed both count as unprinted.
        db.exec(QStringLiteral(R"(
insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) values
    ('000104512', 'DIMACULANGAN', 'ROSALINDA', 'PANGANIBAN', 'F', '1991-03-14 00:00:00'),
    ('000104513', 'MALABANAN', 'JOCELYN', 'REYES', 'F', '1988-11-02 00:00:00'),
    ('000104515', 'SANTOS', 'ANALIZA', 'CRUZ', 'F', '1983-01-30 00:00:00'),
    ('000104520', 'O''CONNOR', 'MARY ANN', 'DELOS REYES', 'F', '1990-08-15 00:00:00');
insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, Quantity, DoctorName,
    RoomID, Printed, TransDate, Status) values
    ('C1021W', '000104512', '2410115', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'BUENCAMINO, RAFAEL', '301-A', NULL, '2024-10-16 10:05:00', 'W'),
    ('C1021W', '000104512', '2410115', 'WC', 'D', 'D0210', 'DR. BUENCAMINO, RAFAEL', 1, 'BUENCAMINO, RAFAEL', '301-A', '', '2024-10-16 10:05:00', 'N'),
    ('C1022W', '000104513', 'OPD2410-0451', 'WC', 'E', 'WC005', 'TRANSVAGINAL ULTRASOUND', 1, 'BUENCAMINO, RAFAEL', NULL, 'Y', '2024-10-15 09:30:00', 'W'),
    ('or0048300', '000104520', 'OPD2410-0454', 'WC', 'E', 'WC008', 'TWIN PREGNANCY ULTRASOUND', 1, 'QUIMPO, ANTONIO', NULL, NULL, '2024-10-16 13:55:00', 'W'),
    ('OR0048211', '000104515', 'CASH', 'WC', 'E', 'WC002', 'CONGENITAL ANOMALY SCAN', 1, 'ILUSTRE, MARISSA', NULL, NULL, '2024-10-16 11:30:00', 'W'),
    ('C1000W', '000104512', '2410115', 'WC', 'E', 'WC003', 'BIOPHYSICAL PROFILE', 1, NULL, NULL, NULL, '2024-10-09 23:59:00', 'W'),
    ('C1023W', '000104513', 'OPD2410-0451', 'WC', 'E', 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, NULL, NULL, NULL, '2024-10-16 08:00:00', 'C'),
    ('C0007X', '000104513', 'OPD2410-0451', 'XR', 'E', 'XR001', 'CHEST PA', 1, NULL, NULL, NULL, '2024-10-16 08:00:00', 'W');
insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, AssessDate,
    Ornumber, ORDate, Printed) values
    ('A24-00311', '000104515', 'CASH', 'WC', 'WC002', 'CONGENITAL ANOMALY SCAN', 1, 3500, '2024-10-16 10:50:00', 'OR0048211', '2024-10-16 11:20:00', NULL),
    ('A24-00311', '000104515', 'CASH', 'WC', 'WC003', 'BIOPHYSICAL PROFILE', 1, 1800, '2024-10-16 10:50:00', 'OR0048211', '2024-10-16 11:20:00', ''),
    ('A24-00320', '000104513', 'OPD2410-0451', 'WC', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1300, '2024-10-16 12:00:00', NULL, NULL, NULL)
)"));
    }

    // Shows the window modally and runs `action` on it while it is up.
    void withWindow(support::ScriptedDialogs& dlg, const std::function<void(frmTransaction&)>& action) {
        // Same pattern as the nursing list: the window lives on this frame and `action` runs while
        // it is modal.
        frmTransaction w;
        dlg.onModal([&](QWidget* shown) {
            ASSERT_EQ(shown, &w);
            action(w);
        });
        vb::showModal(&w);
    }

    static void choose(frmTransaction& w, const QString& reference) {
        // The reference column identifies a transaction; ASSERT_GT fails only on -1.
        const int row = rowWith(w.grdList, colReference, reference);
        ASSERT_GT(row, 0) << reference.toStdString() << " is not listed";
        // The current row is what the label click, the double-click and PrintRequestForm print.
        w.grdList->setRow(row);
    }

    // The request form's viewer is expected next; it is closed without printing.
    void expectViewer(support::ScriptedDialogs& dlg, int* shown = nullptr) {
        // `shown` is captured by value and may be null; when it is given, it counts the viewers
        // that opened.
        dlg.onModal([shown](QWidget* viewer) {
            EXPECT_NE(qobject_cast<frmReport*>(viewer), nullptr);
            EXPECT_EQ(viewer->windowTitle(), "REQUESTFORM");
            if (shown) ++*shown;
        });
    }

    QString requestMarks(const QString& ref) {
        // One character per request line in RequestNum order, with NULL or '' shown as '-'. C1021W
        // starts as "--", one line NULL and one '', and becomes "YY" once both lines are marked.
        return db.scalar("select group_concat(coalesce(nullif(Printed, ''), '-'), '') from (select Printed from RADIOLOGY..tbKRAVRequest "
                         "where RefNum = ? order by RequestNum)",
                         {ref});
    }
    QString assessmentMarks(const QString& orNumber) {
        // The same marks for cash assessments, in insertion order by rowid.
        return db.scalar("select group_concat(coalesce(nullif(Printed, ''), '-'), '') from (select Printed from BILLING..tbCashAssessment "
                         "where Ornumber = ? order by rowid)",
                         {orNumber});
    }
};

}  // namespace

TEST_F(RequestForms, TheListShowsTheWeeksTransactionsShadesPaidOnesAndMarksPrintedOnes) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmTransaction& w) {
        const vb::FlexGrid* g = w.grdList;
        QStringList references;
        // Collects the references of all data rows, in the order listed.
        for (int r = 1; r < g->Rows(); ++r) references << g->TextMatrix(r, colReference);
        // Newest first; an old, a cancelled and another section's slip are not listed, nor an unpaid
        // assessment; the paid request saved under its OR number is listed once, as the assessment.
        EXPECT_EQ(references, (QStringList{"or0048300", "OR0048211", "C1021W", "C1022W"}));
        // The guard is empty while the list has rows.
        EXPECT_EQ(w.EmptyListGuard(), "");

        // The widths are the least ones: a column is wider where its values need it.
        EXPECT_EQ(g->ColWidth(0), 250);
        const std::vector<std::pair<int, int>> widths = {{2, 1000}, {3, 1000}, {4, 2500}, {5, 800}, {6, 2500}, {8, 1000}};
        for (const auto& [col, twips] : widths) EXPECT_GE(g->ColWidth(col), twips) << "column " << col;
        EXPECT_TRUE(g->isColumnHidden(0));  // list column 1
        EXPECT_TRUE(g->isColumnHidden(6));  // list column 7

        const int paid = rowWith(g, colReference, "OR0048211");
        EXPECT_EQ(g->TextMatrix(paid, colHospNum), "000104515");
        // The paid row shows only the date of its transaction, 10/16/2024.
        EXPECT_EQ(g->TextMatrix(paid, 8), "10/16/2024");
        EXPECT_EQ(g->TextMatrix(rowWith(g, colReference, "C1022W"), 8), "10/15/2024");
        // Every column of the paid row except column 0 is shaded; column 0 stays white.
        for (int c = 1; c < g->Cols(); ++c) EXPECT_EQ(w.CellBackColor(paid, c), vb::color(0xC0C0FF)) << "column " << c;
        EXPECT_EQ(w.CellBackColor(paid, 0), QColor(Qt::white));
        for (const char* white : {"C1021W", "C1022W", "or0048300"}) {
            const int r = rowWith(g, colReference, QString::fromLatin1(white));
            for (int c = 1; c < g->Cols(); ++c) EXPECT_EQ(w.CellBackColor(r, c), QColor(Qt::white)) << white;
        }
        // Marker 2 marks a printed transaction (C1022W has 'Y'); marker 1 marks an unprinted one.
        EXPECT_EQ(w.MarkerOf(rowWith(g, colReference, "C1022W")), 2);
        for (const char* unprinted : {"C1021W", "or0048300", "OR0048211"})
            EXPECT_EQ(w.MarkerOf(rowWith(g, colReference, QString::fromLatin1(unprinted))), 1) << unprinted;
        EXPECT_EQ(g->TextMatrix(rowWith(g, colReference, "C1022W"), colPrinted), "Y");
    });
}

TEST_F(RequestForms, AChargeSlipsFormIsPrintedAndMarkedAndCanBePrintedAgain) {
    support::ScriptedDialogs dlg;
    int viewers = 0;
    withWindow(dlg, [&](frmTransaction& w) {
        // C1021W has two request lines, one NULL and one '', so both are unprinted.
        choose(w, "C1021W");
        clearSent();
        expectViewer(dlg, &viewers);
        // A click on Label2 prints the current transaction.
        QTest::mouseClick(w.Label2, Qt::LeftButton);
        ASSERT_EQ(viewers, 1);

        const QString text = printedText();
        for (const char* expected : {"REQUEST FORM", "C1021W", "DIMACULANGAN, ROSALINDA PANGANIBAN", "PELVIC ULTRASOUND (OBSTETRIC)",
                                     "Printed by: NORMA PADILLA", "SAINT BRENDALE MEDICAL CENTER"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        // The form procedure receives the revenue, the hospital number and the reference.
        EXPECT_EQ(sentStarting("RADIOLOGY.dbo.spOB_RequestForm"),
                  std::vector<QString>{"RADIOLOGY.dbo.spOB_RequestForm 'WC','000104512','C1021W'"});
        // The update changes only lines whose Printed is NULL or empty.
        EXPECT_EQ(sentStarting("Update"),
                  std::vector<QString>{"Update Radiology..tbKRAVRequest  set Printed = 'Y'  where HospNum = '000104512' "
                                       "and Refnum = 'C1021W' and isnull(Printed,'') = '' "});
        // Both lines of C1021W are now marked.
        EXPECT_EQ(requestMarks("C1021W"), "YY");
        // The list was read again: the row's marker is now the printed one.
        EXPECT_EQ(sent().back(), "Radiology..spOB_RequestTransaction 'WC'");
        EXPECT_EQ(w.MarkerOf(rowWith(w.grdList, colReference, "C1021W")), 2);

        // A second print of the same form.
        choose(w, "C1021W");
        // Reset so printedText shows only the second print.
        report::setLastDocument(nullptr);
        expectViewer(dlg, &viewers);
        // A reprint finds no unprinted lines, so the marker stays 2.
        w.PrintRequestForm();
        EXPECT_EQ(viewers, 2);
        EXPECT_TRUE(printedText().contains("C1021W"));
        EXPECT_EQ(w.MarkerOf(rowWith(w.grdList, colReference, "C1021W")), 2);
    });
    // Neither print showed a message box.
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_EQ(requestMarks("C1021W"), "YY");
    EXPECT_EQ(requestMarks("C1022W"), "Y");
    // The other transactions keep their marks.
    EXPECT_EQ(requestMarks("or0048300"), "-");
    EXPECT_EQ(assessmentMarks("OR0048211"), "--");
}

TEST_F(RequestForms, APaidTransactionMarksItsCashAssessmentByTheOrNumber) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmTransaction& w) {
        choose(w, "OR0048211");
        expectViewer(dlg);
        // A double-click on the list prints as well.
        w.grdList->DblClick();
        EXPECT_EQ(w.MarkerOf(rowWith(w.grdList, colReference, "OR0048211")), 2);
    });
    // A reference starting with "OR" marks the cash assessments by OR number, in the billing
    // table.
    EXPECT_EQ(sentStarting("Update"),
              std::vector<QString>{"Update Billing..tbcashAssessment  set Printed = 'Y'  where HospNum = '000104515' "
                                   "and Ornumber = 'OR0048211' and isnull(Printed,'') = '' "});
    EXPECT_EQ(assessmentMarks("OR0048211"), "YY");
    // Request lines with the same reference keep their NULL mark.
    EXPECT_EQ(requestMarks("OR0048211"), "-") << "the request lines of a paid transaction keep their mark";
    EXPECT_TRUE(printedText().contains("CONGENITAL ANOMALY SCAN"));
}

TEST_F(RequestForms, AReferenceBeginningWithLowerCaseOrIsAChargeSlip) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmTransaction& w) {
        choose(w, "or0048300");
        expectViewer(dlg);
        // Matching is case-sensitive, so "or0048300" is treated as a charge slip.
        w.PrintRequestForm();
    });
    EXPECT_EQ(requestMarks("or0048300"), "Y");
    EXPECT_EQ(sentStarting("Update Radiology..tbKRAVRequest").size(), 1u);
    EXPECT_TRUE(sentStarting("Update Billing").empty());
}

TEST_F(RequestForms, AnEmptyListRefusesToPrintUntilALaterLoadingFindsRows) {
    // A clock 30 days later leaves no transactions within the last seven days.
    db::setServerClock([] { return serverToday().addDays(30); });  // nothing of the last seven days
    support::ScriptedDialogs dlg;
    // Queued before the window opens, because the empty first loading shows its message.
    dlg.answer(vb::vbOK);  // "No Patient Found."
    withWindow(dlg, [&](frmTransaction& w) {
        // The guard is "0" while the list is empty.
        EXPECT_EQ(w.EmptyListGuard(), "0");
        dlg.answer(vb::vbOK);
        // The label click is refused with a message and the window stays open.
        QTest::mouseClick(w.Label2, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());

        db::setServerClock([] { return serverToday(); });
        // The list is reloaded with the clock back at today, and the guard clears.
        w.ShowList();
        EXPECT_EQ(w.EmptyListGuard(), "");
        choose(w, "C1021W");
        expectViewer(dlg);
        w.PrintRequestForm();
    });
    // Only the two refusals show messages; the later print shows none.
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{"No Patient Found.", "Can't Print Request Form. Please Select Patient."}));
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(dlg.shown()[i].title, "Message");
        EXPECT_EQ(dlg.shown()[i].style, vb::vbInformation);
    }
    // The print after the reload marked C1021W.
    EXPECT_EQ(requestMarks("C1021W"), "YY");
}

TEST_F(RequestForms, AFormThatCannotBePrintedLeavesTheTransactionUnmarked) {
    QTemporaryDir emptyProgramFolder;  // no Report folder beside the program
    // Points the program folder at an empty directory so the report template cannot be found.
    vb::setAppPath(emptyProgramFolder.path());
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmTransaction& w) {
        choose(w, "C1021W");
        dlg.answer(vb::vbOK);
        w.PrintRequestForm();
    });
    // Restores the program folder for the following tests.
    vb::setAppPath({});
    ASSERT_EQ(dlg.messages().size(), 1u);
    // The single message names the missing template file.
    EXPECT_TRUE(dlg.messages()[0].contains("RequestForm.rpt")) << dlg.messages()[0].toStdString();
    EXPECT_TRUE(sentStarting("Update").empty());
    // A failed print sends no update, so both lines stay unmarked.
    EXPECT_EQ(requestMarks("C1021W"), "--");
}

TEST_F(RequestForms, TheMainWindowsToolbarButtonOpensTheListAndItsOwnButtonClosesIt) {
    frmMain main;
    support::ScriptedDialogs dlg;
    bool closed = false;
    dlg.onModal([&](QWidget* shown) {
        auto* w = qobject_cast<frmTransaction*>(shown);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->grdList->Rows(), 1);
        // The window's own toolbar button closes it.
        w->ToolbarButton2->click();
        closed = !w->isVisible();
    });
    // The main window's first toolbar button opens the list modally.
    support::find<QToolButton>(&main, "ToolbarButton1")->click();
    EXPECT_TRUE(closed);
}

TEST_F(RequestForms, TheRequestFormTemplateTakesItsFourValuesByName) {
    report::setLastDocument(nullptr);
    support::ScriptedDialogs dlg;
    expectViewer(dlg);
    // Prints the template directly and passes its four parameters by name.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = "RequestForm.rpt",
                                          .WindowCaption = "REQUESTFORM",
                                          .Parameters = {{"RevenueID", "WC"}, {"HospNum", "000104515"}, {"RefNum", "OR0048211"}, {"UserName", "ANA REYES"}},
                                          .HospitalProperties = true});
    const QString text = printedText();
    // The patient's name comes from the master table through the hospital number.
    EXPECT_TRUE(text.contains("SANTOS, ANALIZA CRUZ")) << text.toStdString();
    EXPECT_TRUE(text.contains("CONGENITAL ANOMALY SCAN"));
    // The UserName parameter appears in the printed-by line.
    EXPECT_TRUE(text.contains("Printed by: ANA REYES"));
}

TEST_F(RequestForms, TheMarkerPicturesAreDrawnInTheRowHeaderColumn) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmTransaction& w) {
        QHeaderView* header = w.grdList->verticalHeader();
        // The header is grabbed once and every section is compared against this image.
        const QImage shown = header->grab().toImage();
        // Each row's section shows its own marker picture, pixel for pixel.
        auto showsMarker = [&](int row, int marker) {
            // Header section index is row - 1.
            const QRect section(0, header->sectionViewportPosition(row - 1), header->width(), header->sectionSize(row - 1));
            // Marker 1 is ImageList1[0], marker 2 is ImageList1[1].
            const QImage pic = w.ImageList1[size_t(marker - 1)].toImage();
            // The picture is expected centred in the section.
            const QPoint at = section.center() - QPoint(pic.width() / 2, pic.height() / 2);
            int same = 0, inked = 0;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) {
                    // Only fully opaque pixels of the picture are compared.
                    if (qAlpha(pic.pixel(x, y)) < 255) continue;
                    ++inked;
                    same += shown.pixel(at + QPoint(x, y)) == pic.pixel(x, y);
                }
            // inked > 0 keeps a fully transparent picture from matching everywhere.
            return inked > 0 && same == inked;
        };
        const int printed = rowWith(w.grdList, colReference, "C1022W");
        const int unprinted = rowWith(w.grdList, colReference, "C1021W");
        EXPECT_TRUE(showsMarker(printed, 2));
        // The other marker must not also match, so two alike pictures cannot pass.
        EXPECT_FALSE(showsMarker(printed, 1));
        EXPECT_TRUE(showsMarker(unprinted, 1));
        EXPECT_FALSE(showsMarker(unprinted, 2));
    });
}

// The domain class alone, without the window.
TEST_F(RequestForms, TheReferenceChoosesWhichRowsAreMarkedAndOnlyUnprintedOnesChange) {
    EXPECT_EQ(RequestFormTransactions::ListStatement("WC").render(), "Radiology..spOB_RequestTransaction 'WC'");
    // The quote in the reference is doubled in the statement.
    EXPECT_EQ(RequestFormTransactions::MarkPrintedStatement("000104520", "O'1").render(),
              "Update Radiology..tbKRAVRequest  set Printed = 'Y'  where HospNum = '000104520' and Refnum = 'O''1' "
              "and isnull(Printed,'') = '' ");

    // One line of C1021W gets 'N', which is neither NULL nor empty.
    db.exec("update RADIOLOGY.tbKRAVRequest set Printed = 'N' where RefNum = 'C1021W' and ExamID = 'WC001'");
    const RequestFormTransactions forms(db.conn());
    // Only the unprinted line changes, giving "NY".
    forms.MarkPrinted("000104512", "C1021W");
    EXPECT_EQ(requestMarks("C1021W"), "NY") << "a row marked otherwise keeps its mark";
    forms.MarkPrinted("000104515", "OR0048211");
    EXPECT_EQ(assessmentMarks("OR0048211"), "YY");
    // The hospital number does not match C1022W's patient, so no row changes.
    forms.MarkPrinted("000104999", "C1022W");  // another patient's reference changes nothing
    EXPECT_EQ(requestMarks("C1022W"), "Y");

    const db::Recordset listed = forms.List("WC");
    // The same four transactions the window lists.
    EXPECT_EQ(listed.recordCount(), 4);
}
