// What every result sheet shares: consistent descriptions, the faults mended in the skeleton, the
// sonologist lookup, the previous results and the fetal anomalies form.
#include "SheetFixture.h"
#include "lookups/frmSearch.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/SheetRegistry.h"
#include "results/formatted/clsSonologist.h"
#include "results/formatted/frmFetalAnomalies.h"
#include "results/formatted/frmObstetrics.h"
#include "results/formatted/frmPrevious.h"
#include "vb/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "vb/DateBox.h"
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <map>

using namespace results_test;
using support::find;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// --- descriptions ---------------------------------------------------------------------------

TEST_F(SheetTest, EveryDescribedSheetIsConsistentAndBuildsItsControls) {
    // The loop below checks each description it gets, so an empty list would let this test pass
    // while checking nothing.
    ASSERT_FALSE(results::describedSheets().empty());
    for (const results::SheetDescription& d : results::describedSheets()) {
        SCOPED_TRACE(d.className.toStdString());
        // problems() gives one sentence per fault found in the description, so an empty list means
        // the boxes, pages, focus order and jumps all agree.
        EXPECT_THAT(d.problems(), ::testing::IsEmpty());
        results::ResultEntry e;
        // One empty value per box, so that the entry holds exactly as many boxes as the
        // description declares.
        for (int i = 0; i < d.boxCount(); ++i) e.boxes << QString();
        // The save call carries 19 fixed values and then one value per box; a description with 27
        // boxes, for example, must give 46 values.
        EXPECT_EQ(results::ResultStore::storeCall(d.store.save, e).values().size(), 19 + d.boxCount());
        // The sheet is built from the description alone, so each control checked below comes from
        // the description's data.
        results::ResultSheet sheet(d);
        EXPECT_EQ(sheet.objectName(), d.className);
        // Each described page becomes one tab of tabResult.
        EXPECT_EQ(sheet.findChild<QTabWidget*>("tabResult")->count(), d.pages.size());
        for (int i = 0; i < d.boxCount(); ++i) {
            const QString name = QStringLiteral("txtResult%1").arg(i);
            // findChild matches both the name and the class, so a box built as the wrong kind of
            // editor is found as null and fails here.
            if (d.boxes[size_t(i)].kind == results::FieldKind::MultiLine)
                EXPECT_NE(sheet.findChild<QPlainTextEdit*>(name), nullptr) << i;
            else
                EXPECT_NE(sheet.findChild<QLineEdit*>(name), nullptr) << i;
        }
        // Boxes are numbered from 0 to boxCount() - 1; a box with the next number would mean the
        // sheet built more boxes than it describes.
        EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("txtResult%1").arg(d.boxCount())), nullptr);
        // Each rich-text editor named in the description must exist as a QTextEdit.
        for (const results::EditorField& editor : d.editors) EXPECT_NE(sheet.findChild<QTextEdit*>(editor.name), nullptr) << editor.name.toStdString();
        // previousButton names the sheet's button that opens the patient's previous results.
        EXPECT_NE(sheet.findChild<QPushButton*>(d.previousButton), nullptr);
    }
    // Code "2" is registered; an empty code and an unknown code are not, and showing an unknown
    // code returns false without opening anything.
    EXPECT_TRUE(results::hasResultSheet("2"));
    EXPECT_FALSE(results::hasResultSheet(""));   // the fetal anomalies form has no code
    EXPECT_FALSE(results::hasResultSheet("X"));
    EXPECT_FALSE(results::showResultSheet("X", kRequest));
}

// Three faults are added to a description that is otherwise consistent, and each fault must come
// back as its own sentence naming the box.
TEST(SheetDescription, ProblemsNameTheBoxesThatAreMissing) {
    results::SheetDescription d = frmObstetrics::description();
    // The message checked below shows that this description has no box 27.
    d.tabOrder.push_back(27);
    d.jumps.push_back({3, 30});
    // The message below shows that page 5 matches none of the sheet's pages, so box 4 is left on
    // no page.
    d.boxes[4].page = 5;
    const QStringList problems = d.problems();
    EXPECT_THAT(problems, ::testing::Contains(QString("the focus order names box 27, which the sheet lacks")));
    EXPECT_THAT(problems, ::testing::Contains(QString("the jump 3 to 30 names a box the sheet lacks")));
    EXPECT_THAT(problems, ::testing::Contains(QString("box 4 is on no page")));
}

// Four switches are changed on the obstetrics description, and each one is then checked by what
// typing does in the sheet built from it.
TEST_F(SheetTest, TheKeySwitchesOfADescriptionApply) {
    results::SheetDescription d = frmObstetrics::description();
    d.apostropheToBacktick = true;  // as the other sheets have it
    // keepEnter lists the boxes in which Enter keeps the focus instead of moving it on.
    d.keepEnter = {3};
    // Making boxes 5 and 8 plain Text lets them take whatever is typed, as the "a1" check below
    // shows.
    d.boxes[5].kind = results::FieldKind::Text;
    d.boxes[8].kind = results::FieldKind::Text;
    results::ResultSheet sheet(d);
    sheet.setResultRequestNum(kRequest);
    dlg.onModal([](QWidget* w) {
        QTest::keyClicks(resultBox(w, 2), QStringLiteral("O'NEIL"));
        // With apostropheToBacktick set, a typed apostrophe is stored as a backtick.
        EXPECT_EQ(resultBox(w, 2)->text(), "O`NEIL");
        QTest::keyClicks(find<QLineEdit>(w, "txtDoctorID"), QStringLiteral("A'"));
        // The doctor's code box already holds the request's code, the typed text is added after
        // it, and the apostrophe is turned into a backtick here too.
        EXPECT_EQ(find<QLineEdit>(w, "txtDoctorID")->text(), "D0210A`");
        resultBox(w, 3)->setFocus();
        QTest::keyClick(resultBox(w, 3), Qt::Key_Return);
        // Box 3 is in keepEnter, so Return leaves the focus where it was.
        EXPECT_EQ(w->focusWidget(), resultBox(w, 3));
        QTest::keyClicks(resultBox(w, 8), QStringLiteral("a1"));
        EXPECT_EQ(resultBox(w, 8)->text(), "a1");
        // A last name of blanks asks nothing on closing.
        find<QLineEdit>(w, "txtSname")->setText("   ");
    });
    // showModal runs the script queued with onModal while the sheet is open.
    vb::showModal(&sheet);
    // No message at all, including none on closing, because the last name holds only blanks.
    EXPECT_TRUE(dlg.messages().empty());
}

// --- mends ----------------------------------------------------------------------------------

TEST_F(SheetTest, DatesGoToTheStoreMonthFirstWhateverTheRegionalFormat) {
    // The default locale is saved, and it is put back only after the save has run, so the whole
    // save runs with a day-first regional format.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dlg.onModal([](QWidget* w) {
        find<vb::DateTimeBox>(w, "dtpExamDate")->setDate(QDate(2024, 11, 4));
        find<QPushButton>(w, "cmdSave")->click();
    });
    results::showResultSheet("2", kRequest);
    QLocale::setDefault(before);
    const std::vector<QString> calls = sentTo("RADIOLOGY..spOB_SaveResultWomens_OB");
    ASSERT_EQ(calls.size(), 1u);
    // Every date in the one save call is written month/day/year, even though the locale in force
    // writes the day first.
    EXPECT_THAT(calls[0].toStdString(), HasSubstr("'11/04/2024','10/16/2024','10/16/2024','11/03/2024'"));
    // Style 101 reads the stored date back month first, which shows that the month and the day
    // were not swapped on the way in.
    EXPECT_EQ(scalar("select convert(varchar, ExamDate, 101) from RADIOLOGY..tbOBResult"), "11/04/2024");
}

TEST_F(SheetTest, ARequestNumberThatFindsNothingSaysSoAndOffersNoSave) {
    dlg.onModal([](QWidget* w) {
        // With no request found, none of the four save buttons can be pressed.
        for (const char* name : {"cmdSave", "cmdSaveVerify", "cmdPrint", "cmdPrintVerify"})
            EXPECT_FALSE(find<QPushButton>(w, name)->isEnabled()) << name;
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");
    });
    // One OK answer is queued for the single "not found" message.
    dlg.answer(vb::vbOK);
    EXPECT_FALSE(results::showResultSheet("2", "9999"));
    EXPECT_THAT(dlg.messages(), ElementsAre("Request No. 9999 was not found."));
}

TEST_F(SheetTest, TheThreeStatementsOfASaveStandOrFallTogether) {
    // The trigger aborts any update of FormType on the request table, so the save statement that
    // updates it fails.
    exec("create trigger RADIOLOGY.trRefuseFormType before update of FormType on tbKRAVRequest "
         "begin select raise(abort, 'the request is locked'); end");
    dlg.onModal([](QWidget* w) {
        resultBox(w, 0)->setText("CEPHALIC");
        find<QPushButton>(w, "cmdSave")->click();
        // The entries stay for another try.
        EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");
        EXPECT_TRUE(find<QPushButton>(w, "cmdSave")->isEnabled());
    });
    // The first answer dismisses the failure message; the second confirms abandoning the entry
    // when the sheet closes.
    dlg.answer(vb::vbOK).answer(vb::vbYes, "Abandon current entry?");
    EXPECT_FALSE(results::showResultSheet("2", kRequest));
    EXPECT_THAT(dlg.messages().front().toStdString(), HasSubstr("The result was not saved."));
    // Nothing the save began remains: no result row, the file number's control number still at the
    // fixture's value, and no user log row.
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult"), "0");
    EXPECT_EQ(scalar("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = '10031'"), "41");
    EXPECT_EQ(scalar("select count(*) from BUILD_FILE..tbLogUser"), "0");
}

// --- the sonologist lookup ------------------------------------------------------------------

TEST_F(SheetTest, SonologistLookupTakesTheOnlySonologistWithoutAList) {
    // Deleting the other two doctors leaves D0112 as the only sonologist.
    exec("delete from BUILD_FILE.tbCoDoctor where DoctorID in ('D0107', 'D0125')");
    clsSonologist s(*conn);
    // With a single sonologist, Validate succeeds without showing a list, which is why no dialog
    // script is queued here.
    EXPECT_TRUE(s.Validate(""));
    EXPECT_EQ(s.DoctorID(), "D0112");
    EXPECT_EQ(s.LastName(), "SANDOVAL");
    EXPECT_EQ(s.FirstName(), "REGINA");
    EXPECT_EQ(s.MiddleName(), "AMPARO");
    // The search is sent once, with an empty code.
    EXPECT_EQ(sentTo("radiology..spRadio_SearchSonologists"), std::vector<QString>{"radiology..spRadio_SearchSonologists '1',''"});
}

TEST_F(SheetTest, SonologistLookupRunsOnTheConnectionItWasMadeOn) {
    exec("delete from BUILD_FILE.tbCoDoctor where DoctorID in ('D0107', 'D0125')");
    auto workstation = db.openAnother();
    ::session().CurrentUser.reset();  // nobody logged in: the login's connection cannot be reached
    clsSonologist s(*workstation);
    EXPECT_TRUE(s.Validate(""));
    EXPECT_EQ(s.DoctorID(), "D0112");
}

TEST_F(SheetTest, SonologistLookupWithNoneSaysSo) {
    // With no sonologist at all, Validate fails and shows a single exclamation message.
    exec("update BUILD_FILE.tbCoDoctor set IsSonologist = 0");
    dlg.answer(vb::vbOK);
    clsSonologist s(*conn);
    EXPECT_FALSE(s.Validate(""));
    EXPECT_THAT(dlg.messages(), ElementsAre("Item does not exists."));
    EXPECT_EQ(dlg.shown().front().style, vb::vbExclamation);
}

TEST_F(SheetTest, SonologistLookupTakesThePickedSonologist) {
    // pickInList answers the list that Validate opens by choosing D0125's row.
    pickInList(dlg, "D0125");
    clsSonologist s(*conn);
    EXPECT_TRUE(s.Validate(""));
    EXPECT_EQ(s.DoctorID(), "D0125");
    EXPECT_EQ(s.MiddleName(), "");
    // After the pick, the search is sent again with the picked code.
    EXPECT_EQ(sentTo("radiology..spRadio_SearchSonologists").back(), "radiology..spRadio_SearchSonologists '1','D0125'");
}

TEST_F(SheetTest, SonologistLookupIsFalseWhenThePickedSonologistIsGone) {
    // The callback deletes D0125 after the pick, so the second search finds nothing.
    pickInList(dlg, "D0125", [this] { exec("delete from BUILD_FILE.tbCoDoctor where DoctorID = 'D0125'"); });
    clsSonologist s(*conn);
    s.setDoctorID("KEPT");
    EXPECT_FALSE(s.Validate(""));
    // A failed lookup leaves the code it held before.
    EXPECT_EQ(s.DoctorID(), "KEPT");
}

TEST_F(SheetTest, SonologistButtonFillsTheSonologistAndDeleteEmptiesOnlyTheName) {
    // The sheet's script clicks the button, the list it opens is answered by the pickInList queued
    // below, and the checks run after the pick.
    dlg.onModal([](QWidget* w) {
        find<QPushButton>(w, "cmdRadio")->click();
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "REGINA SANDOVAL");
        // Delete in the name box clears the name only; the code stays.
        QTest::keyClick(find<QLineEdit>(w, "txtRadio"), Qt::Key_Delete);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");
    });
    pickInList(dlg, "D0112");
    // Yes to abandoning the entry lets the sheet close without saving.
    dlg.answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet("2", kRequest);
}

TEST_F(SheetTest, CodedInterpretationIsAppendedAfterALineBreakWithoutItsStrayPairs) {
    // The interpretation holds two characters between its two halves; both are dropped when the
    // text is appended.
    exec("insert into RADIOLOGY.tbOBInterpretation (Code, Description, SectionID, Interpretation, RevenueID) values "
         "('0101', 'NORMAL PELVIS', '', 'NORMAL UTERUS' || char(236) || char(10) || 'AND OVARIES.', 'WC')");
    QString text;
    dlg.onModal([&](QWidget* w) {
        find<QTextEdit>(w, "rtfDiagnosis")->clear();
        find<QPushButton>(w, "cmdCoded")->click();
        text = find<QTextEdit>(w, "rtfDiagnosis")->toPlainText();
    });
    dlg.onModal([](QWidget* list) {
        auto* grid = find<vb::FlexGrid>(list, "grdList");
        // Row 1 is the first data row under the heading.
        grid->setRow(1);
        find<QPushButton>(list, "cmdSelect")->click();
    });
    dlg.answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet("2", kRequest);
    // The length is the joined text plus one, so exactly one line-break character comes before it.
    EXPECT_EQ(text.size(), QString("NORMAL UTERUSAND OVARIES.").size() + 1) << text.toStdString();
    EXPECT_TRUE(text.endsWith("NORMAL UTERUSAND OVARIES.")) << text.toStdString();
    EXPECT_TRUE(text.startsWith('\r') || text.startsWith('\n'));
}

// --- previous results -----------------------------------------------------------------------

class PreviousResults : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // Two earlier results for the same patient: 5001 carries format code 2, and 5003 has an
        // empty format code, that is, a free-typed result.
        exec("insert into RADIOLOGY.tbOBResult (RequestNum, HospNum, ExamCode, SonologistID, Sonologist, UserID, ResultDate, "
             "Interpretation, BoxCount, Result0) values "
             "('5001', '000200111', 'WC001', 'D0112', 'REGINA SANDOVAL', 'E1021', '2024-11-03 00:00:00', 'EARLIER FINDING', 27, 'BREECH'), "
             "('5003', '000200111', 'WC090', 'D0107', 'CORAZON VALDERAMA', 'E1021', '2024-11-04 00:00:00', '', 27, '')");
        exec("update RADIOLOGY.tbKRAVRequest set FormType = '2' where RequestNum = 5001");
        exec("update RADIOLOGY.tbKRAVRequest set FormType = '' where RequestNum = 5003");
    }
    int rowOf(vb::FlexGrid* grid, const QString& request) {
        // Row 0 holds the headings; the request number is in column 2, and -1 is returned when no
        // row has it.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 2) == request) return r;
        return -1;
    }
};

TEST_F(PreviousResults, ListsThePatientsResultsAndPrintsARowByItsFormat) {
    QString printed;
    dlg.onModal([&](QWidget* w) {
        auto* grid = find<vb::FlexGrid>(w, "grdList");
        // The heading row plus one row for each result.
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_GE(grid->ColWidth(2), 1500);
        EXPECT_TRUE(grid->isColumnHidden(4)) << "the format code (list column 5) is not shown";
        grid->setRow(rowOf(grid, "5003"));  // a free-typed result: no report
        // Double-clicking 5003 prints nothing; double-clicking 5001 prints through the report for
        // its format, which the second script captures.
        emit grid->DblClick();
        grid->setRow(rowOf(grid, "5001"));
        emit grid->DblClick();
    });
    dlg.onModal([&](QWidget*) { printed = printedText(); });
    frmPrevious previous(kHospNum);
    vb::showModal(&previous);
    // The previous results are queried once, by the hospital number.
    EXPECT_EQ(sentTo("Radiology..spOB_GetPreviousResult"), std::vector<QString>{"Radiology..spOB_GetPreviousResult '000200111'"});
    ASSERT_NE(report::lastDocument(), nullptr);
    EXPECT_EQ(report::lastDocument()->fileName(), "RadioResultWomens_OB.rpt");
    for (const char* text : {"5001", "BREECH", "EARLIER FINDING", "Sonologist: REGINA SANDOVAL"})
        EXPECT_THAT(printed.toStdString(), HasSubstr(text));
    // Nobody verified the result: the print names no verifier.
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Verified by")));
    EXPECT_TRUE(dlg.allAnswersUsed());
}

TEST_F(PreviousResults, APatientWithoutResultsGivesAnEmptyList) {
    dlg.onModal([](QWidget* w) {
        auto* grid = find<vb::FlexGrid>(w, "grdList");
        // Only the heading row: a double-click finds no result to print.
        EXPECT_EQ(grid->Rows(), 1);
        // The headings are the names the database gives its columns.
        if (!support::serverShaped()) {
            // The headings are checked only when the database is not server-shaped.
            EXPECT_EQ(grid->TextMatrix(0, 2), "Request No.");
        }
        // With no data rows, a double-click finds no result and opens nothing.
        emit grid->DblClick();
    });
    frmPrevious previous(QStringLiteral("  "));
    vb::showModal(&previous);
    // A hospital number of blanks is sent unchanged, quoted.
    EXPECT_EQ(sentTo("Radiology..spOB_GetPreviousResult"), std::vector<QString>{"Radiology..spOB_GetPreviousResult '  '"});
}

// The window as shown: the hint and the exit controls lie inside the band across the bottom and
// inside the window, and show their texts whole; the list lies inside its frame.
TEST_F(PreviousResults, ItsHintAndExitShowWholeInsideTheBottomBand) {
    dlg.onModal([](QWidget* w) {
        auto* previous = qobject_cast<frmPrevious*>(w);
        ASSERT_NE(previous, nullptr);
        // Maps a child's rectangle into window coordinates, so that controls with different
        // parents can be compared.
        auto inWindow = [w](const QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
        // The band across the bottom: below the list's frame, inside the window.
        const QRect listFrame = inWindow(previous->grdList->parentWidget());
        // The band runs from the first pixel below the list's frame to the window's bottom-right
        // corner.
        const QRect band = QRect(QPoint(0, listFrame.bottom() + 1), w->rect().bottomRight());
        for (const QLabel* label : {previous->lblHint, previous->lblExit, static_cast<QLabel*>(previous->imgExit)}) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_TRUE(label->isVisible());
            EXPECT_TRUE(band.contains(inWindow(label))) << "outside the band";
            EXPECT_TRUE(w->rect().contains(inWindow(label))) << "outside the window";
            // The contents are at least as wide as the text's advance and as tall as one line of
            // the font, so the text shows whole.
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height());
        }
        const QWidget* frame = previous->grdList->parentWidget();
        // The grid's geometry is given in its frame's coordinates, which is why it is compared
        // with the frame's own rect.
        EXPECT_TRUE(frame->rect().contains(previous->grdList->geometry()));
        // A click on "eXit" closes the window.
        QTest::mouseClick(previous->lblExit, Qt::LeftButton);
    });
    frmPrevious previous(QStringLiteral("000200112"));
    vb::showModal(&previous);
    // The click on "eXit" closed the window.
    EXPECT_FALSE(previous.isVisible());
}

TEST_F(PreviousResults, TheSheetsButtonOpensThemForItsHospitalNumber) {
    // The sheet's script clicks the button, and the second script checks the window that click
    // opens.
    dlg.onModal([](QWidget* w) { find<QPushButton>(w, "cmdPreviousResult")->click(); });
    QString opened;
    dlg.onModal([&opened](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmPrevious");
        if (auto* previous = qobject_cast<frmPrevious*>(w)) opened = previous->PreviousResultHospNum;
    });
    // Request 5002 belongs to the hospital number that is expected below.
    results::showResultSheet("2", QStringLiteral("5002"));
    EXPECT_EQ(opened, "000200112");
}

// --- the fetal anomalies form ---------------------------------------------------------------

class FetalAnomalies : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        QStringList cols, values;
        // Values V0 to V47 fill all 48 result columns, so each box can be traced to its own
        // column.
        for (int i = 0; i < 48; ++i) {
            cols << QString("Result%1").arg(i);
            values << QString("'V%1'").arg(i);
        }
        exec(QString("insert into RADIOLOGY.tbOBResult (RequestNum, HospNum, SonologistID, Sonologist, UserID, ResultDate, "
                     "Interpretation, BoxCount, %1) values ('5001', '000200111', 'D0112', 'REGINA SANDOVAL', 'E1021', "
                     "'2024-11-03 00:00:00', 'NO ANOMALY SEEN', 48, %2)")
                 .arg(cols.join(", "), values.join(", ")));
    }
};

TEST_F(FetalAnomalies, ReloadsEveryBoxAndTheSavedSonologistSoASaveLosesNothing) {
    keepNoCoSonologist();
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(find<QPushButton>(w, "cmdPrevious")->text(), "p&revious Result");
        EXPECT_EQ(resultBox(w, 0)->text(), "V0");
        EXPECT_EQ(resultBox(w, 46)->text(), "V46");
        EXPECT_EQ(resultBox(w, 47)->text(), "V47");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), "NO ANOMALY SEEN");
        // The dates are typed before the save.
        support::typeDatesNotGivenBack(w);
        find<QPushButton>(w, "cmdSave")->click();
    });
    frmFetalAnomalies sheet;
    sheet.setResultRequestNum(kRequest);
    vb::showModal(&sheet);
    EXPECT_TRUE(sheet.savedResult());
    // The reload on opening, and the save's look at what is stored: under the form's own name.
    const std::vector<QString> checks = sentTo("RADIOLOGY..spOBo_CheckIfWithResult");
    ASSERT_FALSE(checks.empty());
    for (const QString& check : checks) EXPECT_EQ(check, "RADIOLOGY..spOBo_CheckIfWithResult '5001','O'");
    const std::vector<QString> calls = sentTo("RADIOLOGY..spOB_SaveResultWomens_OB");
    ASSERT_EQ(calls.size(), 1u);
    // The call begins with an empty first value and ends with the last three boxes, so all 48
    // boxes go to the store.
    EXPECT_TRUE(calls[0].startsWith("RADIOLOGY..spOB_SaveResultWomens_OB '','000200111',"));
    EXPECT_TRUE(calls[0].endsWith(",'V45','V46','V47'"));
    EXPECT_EQ(sentTo("RADIOLOGY..spRadio_FileNumUpdate"),
              std::vector<QString>{"RADIOLOGY..spRadio_FileNumUpdate 'WC','10031','000200111','MALONZO','ERLINDA','CRUZ'"});
    // Without a format code, no FormType update is sent, and FormType stays null.
    EXPECT_TRUE(sentTo("Update Radiology..tbKRAVRequest").empty());  // no format code
    EXPECT_EQ(scalar("select Result47 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "V47");
    EXPECT_EQ(scalar("select SonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0112");
    EXPECT_EQ(scalar("select ifnull(FormType, 'none') from RADIOLOGY..tbKRAVRequest where RequestNum = 5001"), "none");
}

TEST_F(FetalAnomalies, AMammographyRequestFilesUnderTheMammographyRevenue) {
    dlg.onModal([](QWidget* w) {
        // Request 5003 is a mammography request, so its number is the mammogram number.
        EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "20444");  // the mammogram number
        find<QPushButton>(w, "cmdSave")->click();
    });
    frmFetalAnomalies sheet;
    sheet.setResultRequestNum("5003");
    vb::showModal(&sheet);
    EXPECT_EQ(sentTo("RADIOLOGY..spRadio_FileNumUpdate"),
              std::vector<QString>{"RADIOLOGY..spRadio_FileNumUpdate 'XM','20444','000200111','MALONZO','ERLINDA','CRUZ'"});
    // The file number update files the result under the mammography revenue and advances that
    // number's control number.
    EXPECT_EQ(scalar("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = '20444'"), "3");
}

TEST_F(FetalAnomalies, EnterFollowsTheFormsFocusOrderAcrossItsPages) {
    dlg.onModal([](QWidget* w) {
        auto* tabs = find<QTabWidget>(w, "tabResult");
        // Each pair is a box and the box that Return in it should focus, following the form's
        // order rather than the box numbers.
        const std::pair<int, int> moves[] = {{0, 2}, {11, 1}, {1, 12}, {21, 22}, {44, 47}, {47, 45}, {45, 46}};
        for (const auto& [from, to] : moves) {
            QTest::keyClick(resultBox(w, from), Qt::Key_Return);
            EXPECT_EQ(w->focusWidget(), resultBox(w, to)) << from << " to " << to;
        }
        // Focusing box 22 brought its page to the front.
        EXPECT_EQ(tabs->currentIndex(), 1);  // box 22 brought its page to the front
    });
    dlg.answer(vb::vbYes, "Abandon current entry?");
    frmFetalAnomalies sheet;
    sheet.setResultRequestNum(kRequest);
    vb::showModal(&sheet);
}

TEST_F(FetalAnomalies, ItsPrintShowsItsOwnBoxes) {
    // The test is skipped when the database is server-shaped.
    if (support::serverShaped()) GTEST_SKIP() << "a sheet without a format code is told by the box count the stand-in keeps";
    dlg.onModal([](QWidget* w) { find<QPushButton>(w, "cmdPrint")->click(); });
    QString printed;
    dlg.onModal([&](QWidget*) { printed = printedText(); });
    frmFetalAnomalies sheet;
    sheet.setResultRequestNum(kRequest);
    vb::showModal(&sheet);
    EXPECT_TRUE(dlg.messages().empty());  // the print closes the sheet without asking
    // The print shows each label and its box value separated by a tab.
    EXPECT_THAT(printed.toStdString(), HasSubstr("GRAMS :\tV47"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Nuclear Thickness\tV21"));
}

// The result boxes in the focus order their forms give, whatever the boxes' places on the page:
// Tab, and Enter in a box, follow it. The orders are the forms' own, written out here.
TEST_F(SheetTest, TabWalksTheResultBoxesInTheFocusOrderOfTheirForm) {
    // Expands inclusive spans into one list; {{6, 7}, {5, 5}} gives 6, 7, 5.
    const auto run = [](std::initializer_list<std::pair<int, int>> spans) {
        std::vector<int> order;
        for (const auto& [from, to] : spans)
            for (int i = from; i <= to; ++i) order.push_back(i);
        return order;
    };
    std::map<QString, std::vector<int>> given = {
        {"frmCongenital", run({{6, 7}, {5, 5}, {0, 4}, {11, 11}, {9, 9}, {8, 8}, {10, 10}, {15, 15}, {14, 14}, {13, 13},
                               {12, 12}, {17, 17}, {16, 16}, {18, 45}})},
        {"frmBiophysical", run({{23, 25}, {0, 11}, {15, 15}, {12, 12}, {16, 16}, {13, 13}, {17, 17}, {14, 14}, {18, 22},
                                {26, 29}, {30, 31}})},
        {"frmTwin", run({{0, 46}})},
        {"frmTVS", run({{0, 17}})},
        {"frmTwinFirstTri", run({{0, 26}})},
        {"frmGynecologic", run({{0, 7}})},
        {"frmHSSG", run({{3, 3}, {0, 2}, {4, 15}})},
        {"frmFetalAnomalies", run({{0, 0}, {2, 11}, {1, 1}, {12, 44}, {47, 47}, {45, 46}})},
    };
    for (const results::SheetDescription& d : results::describedSheets()) {
        const auto it = given.find(d.className);
        if (it == given.end()) continue;
        SCOPED_TRACE(d.className.toStdString());
        results::ResultSheet sheet(d);
        // The window's focus chain, on every page (the pages behind the one in front included).
        std::vector<int> walked;
        // Walks the whole focus chain once, from the sheet back to itself, so boxes on pages
        // behind the front one are included.
        for (QWidget* w = sheet.nextInFocusChain(); w && w != &sheet; w = w->nextInFocusChain()) {
            const QString name = w->objectName();
            // Only result boxes that accept Tab count; the number after the nine-letter prefix
            // "txtResult" is the box number.
            if (name.startsWith(QLatin1String("txtResult")) && w->focusPolicy() & Qt::TabFocus)
                walked.push_back(name.mid(9).toInt());
        }
        EXPECT_EQ(walked, it->second);
        // Each checked sheet is removed from the map, so any entry left over names a sheet that
        // has no description.
        given.erase(it);
    }
    EXPECT_TRUE(given.empty()) << "no sheet " << given.begin()->first.toStdString();
}

}  // namespace
