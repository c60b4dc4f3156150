// The laboratory request window with its exam entry and the remarks dialog of each exam: exams
// priced by room class, each with its own order details, sent to the nursing log book in one save.
#include "DeptFixture.h"

#include "assessment/LabExams.h"
#include "assessment/frmRemarks.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmRequestforLab.h"
#include "db/Procedures.h"
#include "vb/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace dept_test;
using support::find;

namespace {

// Enter on the current cell as it stands (STAT and REMARKS hold what the remarks dialog gave).
void pass(QWidget* dialog, int times = 1) {
    // Presses Return on the entry box `times` times without typing, leaving each cell as it is;
    // after L01 lands on STAT, pass(entry, 2) leads on to the next row.
    for (int i = 0; i < times; ++i) support::pressKey(find<QLineEdit>(dialog, "txtEntry"), Qt::Key_Return);
}

// What the user does in the remarks dialog of one exam.
std::function<void(QWidget*)> remarks(const QString& text, int specimenRow = 0) {
    // Captures the text and row by value, because the handler runs later, when the dialog opens; a
    // specimenRow of 0 leaves the specimen grid untouched, and a higher row is selected and
    // clicked as a user would before the remarks are typed and Enter is pressed.
    return [text, specimenRow](QWidget* w) {
        if (specimenRow > 0) {
            auto* grid = find<vb::FlexGrid>(w, "mshflexSpecimen");
            grid->setRow(specimenRow);
            Q_EMIT grid->Click();
        }
        find<QTextEdit>(w, "txtRemarks")->setPlainText(text);
        find<QPushButton>(w, "Command1")->click();
    };
}

// orders() is the main window's order grid, filled when the exam entry is accepted; the entry
// dialog has its own grid, mshflexEntry.
class Laboratory : public WindowTest<assessment::frmRequestLab> {
protected:
    vb::FlexGrid* orders() { return find<vb::FlexGrid>(&w, "mshflexOrders"); }
    void save() { find<QPushButton>(&w, "cmdSave")->click(); }
};

TEST_F(Laboratory, ConfinedPatientsExamsReachTheLogBookEachWithItsOwnDetails) {
    // The handler runs when the patient search opens the exam entry dialog; each inner onModal is
    // registered before the exam code is entered, because that Enter opens the remarks dialog.
    dialogs.onModal([this](QWidget* entry) {
        // A stat-only exam with one specimen.
        dialogs.onModal(remarks("FASTING"));
        enterInGrid(entry, "L01");
        // In the fixture L01 has Openquantity 0 and MaxQty 1, so the cursor skips the quantity
        // column.
        EXPECT_EQ(find<vb::FlexGrid>(entry, "mshflexEntry")->Col(), 6);  // on to STAT, the quantity is fixed
        pass(entry, 2);
        // An exam of up to 3 with two specimens: Enter is refused until one is picked.
        dialogs.onModal([this](QWidget* r) {
            // The queued OK answers the specimen warning, which must leave the dialog open; the
            // same handler then picks specimen row 2 and confirms.
            dialogs.answer(vb::vbOK);
            find<QPushButton>(r, "Command1")->click();
            EXPECT_EQ(dialogs.lastMessage(), "Please Select Specimen!");
            EXPECT_TRUE(r->isVisible());
            remarks("TWO\r\nLINES", 2)(r);
        });
        enterInGrid(entry, "L03");
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        // L03 has Openquantity 1 and MaxQty 3, so the cursor stops on the quantity.
        EXPECT_EQ(grid->Col(), 3);  // the quantity takes input
        dialogs.answer(vb::vbOK);
        enterInGrid(entry, "4");
        // 4 is over L03's MaxQty of 3, so the message is shown and the box is put back to 1.
        EXPECT_EQ(dialogs.lastMessage(), "Quantity should be > 0 and <=  3!");
        EXPECT_EQ(find<QLineEdit>(entry, "txtEntry")->text(), "1");
        enterInGrid(entry, "2");
        // 2 times L03's RateC of 320 (room 301 is class C) gives 640.
        EXPECT_EQ(grid->TextMatrix(2, 4), "640");
        pass(entry, 2);
        EXPECT_EQ(grid->Row(), 3);
        // cmdOption(0) accepts the entry and carries its rows to the window's orders grid.
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    // A header row plus the two exams.
    ASSERT_EQ(orders()->Rows(), 3);
    EXPECT_EQ(orders()->TextMatrix(1, 2), "L01");
    // L01's RateC is 120.
    EXPECT_EQ(orders()->TextMatrix(1, 5), "120");  // room class C
    EXPECT_EQ(orders()->TextMatrix(1, 7), "Y");
    EXPECT_EQ(orders()->TextMatrix(2, 7), "N");
    EXPECT_EQ(orders()->TextMatrix(2, 8), "TWO LINES");  // a line break becomes a blank

    // The doctor's code typed in the code box and looked up with cmdReqDoc fills the name box as
    // "LAST ,FIRST".
    find<QLineEdit>(&w, "txtRequestingDoctor(1)")->setText("D0210");
    find<QPushButton>(&w, "cmdReqDoc")->click();
    EXPECT_EQ(find<QLineEdit>(&w, "txtRequestingDoctor(0)")->text(), "BUENCAMINO ,RAFAEL");

    dialogs.answer(vb::vbOK);
    save();
    EXPECT_EQ(dialogs.lastMessage(), "2 items were sent to the nursing log book.");
    const auto appended = sent("STATION..Nurse_AppendNurseLogBook");
    ASSERT_EQ(appended.size(), 2u);
    // The rendered call carries the fixed server time, LB as the department, E1001 as the
    // logged-in user, the remarks FASTING and L01's only specimen, 01.
    EXPECT_EQ(appended[0], "STATION..Nurse_AppendNurseLogBook 'H1','5001','I','L01','120','1',' ','HEM',"
                           "'10/16/2024 10:15:30 AM','LB','D0210',' ','E1001','FASTING','COMPLETE BLOOD COUNT','','Y','0',"
                           "'01','0','0','','BUENCAMINO ,RAFAEL','0'");
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveNext();
    EXPECT_EQ(rows.text("SpecimenID"), "02");  // the second of PLASMA, SERUM
    // The quantity of 2 typed in the entry reaches the stored row, not only the grid.
    EXPECT_EQ(rows.text("Quantity"), "2");
    EXPECT_EQ(rows.text("StatFlag"), "N");
}

// The remarks dialog is worked from the keyboard: Tab leaves the remarks box for the next control,
// Ctrl+Return begins a new line of the remarks, Return confirms as the Enter button does, and
// Alt+E presses that button from any control.
TEST_F(Laboratory, TheRemarksDialogIsWorkedFromTheKeyboard) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal([](QWidget* r) {
            auto* box = find<QTextEdit>(r, "txtRemarks");
            auto* enter = find<QPushButton>(r, "Command1");
            EXPECT_EQ(enter->text(), "&Enter");
            EXPECT_TRUE(enter->isDefault());
            QTest::mouseClick(box->viewport(), Qt::LeftButton);
            ASSERT_EQ(support::focused(r), box);
            // The lowercase letters come out in upper case, and the Tab leaves the remarks box for
            // the Enter button.
            support::typeKeys(r, "fasting\t");
            EXPECT_EQ(box->toPlainText(), "FASTING");
            EXPECT_EQ(support::focused(r), enter);
            support::pressFocused(r, Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(support::focused(r), box);
            // Ctrl+Return adds a line inside the remarks without confirming the dialog.
            support::pressFocused(r, Qt::Key_Return, Qt::ControlModifier);
            support::typeKeys(r, "no water");
            EXPECT_TRUE(r->isVisible());
            EXPECT_EQ(box->toPlainText(), "FASTING\nNO WATER");
            support::typeKeys(r, "\n");
            EXPECT_FALSE(r->isVisible()) << "Return in the remarks confirms the dialog";
        });
        support::typeKeys(entry, "L01\n");
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        // In the entry grid the remarks sit in column 7; the two lines are joined by a blank.
        EXPECT_EQ(grid->TextMatrix(1, 7), "FASTING NO WATER");
        pass(entry, 2);
        ASSERT_EQ(grid->Row(), 2);
        dialogs.onModal([](QWidget* r) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(r));  // an access key works in the active window
            support::pressFocused(r, Qt::Key_E, Qt::AltModifier);
            // An access key presses its button as a click the user sees (a moment later).
            EXPECT_TRUE(QTest::qWaitFor([r] { return !r->isVisible(); }, 2000)) << "Alt+E presses Enter";
        });
        support::typeKeys(entry, "L02\n");
        EXPECT_EQ(grid->TextMatrix(2, 1), "L02");
        // L02 is marked N for Stat in the fixture, so the STAT cell is N.
        EXPECT_EQ(grid->TextMatrix(2, 6), "N");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    ASSERT_EQ(orders()->Rows(), 3);
    EXPECT_EQ(orders()->TextMatrix(1, 8), "FASTING NO WATER");
    EXPECT_EQ(orders()->TextMatrix(2, 2), "L02");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Typed key by key as the keys arrive: the quantity box arrives with its text all selected, so the
// digit typed is the quantity; one typed and not confirmed before Accept is taken as typed.
TEST_F(Laboratory, AQuantityTypedAsItArrivesIsTheQuantityAlsoWithoutEnter) {
    dialogs.onModal([this](QWidget* entry) {
        // Specimen row 2 is picked for L03 because, as in the first test, Enter in its remarks is
        // refused without a specimen.
        dialogs.onModal(remarks("", 2));
        support::typeKeys(entry, "L03\n");
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        ASSERT_EQ(grid->Col(), 3);
        // The quantity arrives with its text selected, so the typed 2 replaces it, and no quantity
        // message may appear.
        support::typeKeys(entry, "2\n");
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(grid->TextMatrix(1, 3), "2");
        EXPECT_EQ(grid->TextMatrix(1, 4), "640");
        ASSERT_EQ(grid->Col(), 6);
        // Home goes back to the quantity column, 3.
        support::pressFocused(entry, Qt::Key_Home);  // back on the quantity
        ASSERT_EQ(grid->Col(), 3);
        // The 3 is typed but never confirmed; Accept must still take it, which gives 3 times 320 =
        // 960 below.
        support::typeKeys(entry, "3");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    EXPECT_EQ(orders()->TextMatrix(1, 2), "L03");
    EXPECT_EQ(orders()->TextMatrix(1, 4), "3");
    EXPECT_EQ(orders()->TextMatrix(1, 5), "960");
}

// An exam's remarks closed by the close box or by Escape give no order details: the exam is not
// taken (never with the previous exam's stat flag, nor without the specimen it needs).
TEST_F(Laboratory, RemarksClosedWithoutEnterTakeNoExam) {
    // The same window is used for both passes, so the final check covers the orders left by each
    // way of closing the dialog.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        dialogs.onModal([this, escape](QWidget* entry) {
            dialogs.onModal(remarks("FASTING"));
            support::typeKeys(entry, "L01\n");
            pass(entry, 2);
            dialogs.onModal([escape](QWidget* r) {
                // Neither way presses Command1, so the dialog gives no order details.
                if (escape) QTest::keyClick(r, Qt::Key_Escape);
                else r->close();
            });
            // OK answers the message that L03 was not taken.
            dialogs.answer(vb::vbOK);
            support::typeKeys(entry, "L03\n");
            EXPECT_EQ(dialogs.lastMessage(), "The exam L03 was not taken: its remarks were closed without Enter.\n"
                                             "Press Enter on its code to give its order details.");
            // The row after L01 stays empty.
            EXPECT_TRUE(find<vb::FlexGrid>(entry, "mshflexEntry")->TextMatrix(2, 1).isEmpty());
            find<QPushButton>(entry, "cmdOption(0)")->click();
        });
        findPatient(false, "5001");
    }
    // Every row of the orders grid must be L01, so an L03 from either pass fails here.
    for (int r = 1; r < orders()->Rows(); ++r) EXPECT_EQ(orders()->TextMatrix(r, 2), "L01") << r;
}

TEST_F(Laboratory, OutPatientIsPricedAtRateAAndSentAsAnOutPatient) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L02");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(true, "OPD-1");
    // An out-patient is priced at RateA; for L02 that is 50.
    EXPECT_EQ(orders()->TextMatrix(1, 5), "50");
    dialogs.answer(vb::vbOK);
    save();
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("PatientType"), "O");
    // H7 is OPD-1's hospital number in the fixture.
    EXPECT_EQ(rows.text("HospNum"), "H7");
}

TEST_F(Laboratory, AFailedSaveSendsNothingAndKeepsTheOrders) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L02");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    // Dropping the log book table on the checker connection makes the program's save fail.
    exec("drop table STATION..tbNurseLogBook");
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_TRUE(dialogs.lastMessage().startsWith("Error While Saving Request  ")) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(w.isVisible());
    // The window stays open with the order still in its grid, so the user can save again.
    EXPECT_EQ(orders()->TextMatrix(1, 2), "L02");
}

// One refusal rule: the patient type to choose, the number to search, the message shown by the
// search and the message shown by Save.
struct LabRefusal {
    bool outpatient;
    const char* number;
    const char* message;
    // What Save says then: an account under cash basis is told the road to take.
    const char* saveMessage = "There is no complete item to send: nothing was saved.";
};

constexpr const char* kCashBasisRoad =
    "Nothing was sent: the patient's account has been placed under cash basis.\n"
    "If you want to post charges, please contact the credit and collections officer.";

// Runs the Laboratory window once for each LabRefusal listed below.
class LaboratoryRefusal : public Laboratory, public ::testing::WithParamInterface<LabRefusal> {};

TEST_P(LaboratoryRefusal, OpensNoExamEntryAndLeavesNothingToSave) {
    // No onModal handler is registered, so the test also shows that no exam entry dialog opens.
    dialogs.answer(vb::vbOK);
    findPatient(GetParam().outpatient, GetParam().number);
    // Exactly one message is shown during the search, which is the refusal.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), GetParam().message);
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_EQ(dialogs.lastMessage(), GetParam().saveMessage);
    EXPECT_TRUE(w.isVisible());
    // Neither the refused search nor Save writes anything to the log book.
    EXPECT_EQ(logBook().recordCount(), 0);
}

// Each case matches one fixture row: OPD-2 has a billing date, OPD-4 is under cash basis in
// tbPatient2, 5004 has OkeyLab set and 5005 is cleared by LB in tbNurseClearedDepartment.
INSTANTIATE_TEST_SUITE_P(
    EachRule, LaboratoryRefusal,
    ::testing::Values(
        LabRefusal{true, "OPD-2",
                   "Cannot post charges because the patient's account has already been closed. \r\n"
                   "Please contact BILLING DEPARTMENT for further instructions."},
        LabRefusal{true, "OPD-4", "Cannot post charges because the patient's account has been made under cash basis. ",
                   kCashBasisRoad},
        LabRefusal{false, "5004", "Patient's account has been placed under cash basis.", kCashBasisRoad},
        LabRefusal{false, "5005",
                   "Patient is already cleared by (Laboratory Department). If you have requests to make, notify the "
                   "Billing staff immediately for further instructions....."}));

TEST_F(Laboratory, AnotherPatientTypeDropsTheOrders) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L02");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    ASSERT_EQ(orders()->TextMatrix(1, 2), "L02");
    // optType(1) switches to out-patient, which clears both the orders and the chosen patient's
    // number.
    find<QRadioButton>(&w, "optType(1)")->click();
    EXPECT_TRUE(orders()->TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(find<QLineEdit>(&w, "txtIdNum")->text().isEmpty());
}

TEST_F(Laboratory, TheSameExamTwiceInOneEntryIsRefused) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L02");
        pass(entry, 2);
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        ASSERT_EQ(grid->Row(), 2);
        dialogs.answer(vb::vbOK);
        // The same code on the next row of the same entry is refused and leaves that row empty.
        enterInGrid(entry, "L02");
        EXPECT_EQ(dialogs.lastMessage(), "Can't Request the Same Examination!");
        EXPECT_TRUE(grid->TextMatrix(2, 1).isEmpty());
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    // A header row and the single L02.
    EXPECT_EQ(orders()->Rows(), 2);
}

// An exam ordered in one entry is refused in the next entry for the same patient: the request
// sends it once.
TEST_F(Laboratory, AnExamOrderedInAnEarlierEntryIsRefusedAndSentOnce) {
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L02");
        pass(entry, 2);
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    ASSERT_EQ(orders()->TextMatrix(1, 2), "L02");
    // The second entry: L02 again is refused as a line of its own entry is; L01 is taken.
    dialogs.onModal([this](QWidget* entry) {
        dialogs.answer(vb::vbOK);
        enterInGrid(entry, "L02");
        EXPECT_EQ(dialogs.lastMessage(), "Can't Request the Same Examination!");
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        EXPECT_TRUE(grid->TextMatrix(1, 1).isEmpty());
        dialogs.onModal(remarks(""));
        enterInGrid(entry, "L01");
        pass(entry, 2);
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    // The patient searched again from the name box: a new entry opens.
    auto* name = find<QLineEdit>(&w, "txtPname");
    name->setFocus();
    // Ctrl+A selects the name box's text, so the keys typed next replace it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("5001"));
    support::pressKey(name, Qt::Key_Return);
    // L02 from the first entry, then L01 from the second.
    ASSERT_EQ(orders()->Rows(), 3);
    EXPECT_EQ(orders()->TextMatrix(2, 2), "L01");

    find<QLineEdit>(&w, "txtRequestingDoctor(1)")->setText("D0210");
    find<QPushButton>(&w, "cmdReqDoc")->click();
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_EQ(dialogs.lastMessage(), "2 items were sent to the nursing log book.");
    const auto appended = sent("STATION..Nurse_AppendNurseLogBook");
    // Two appends, one per exam, in grid order, so L02 was not sent twice.
    ASSERT_EQ(appended.size(), 2u);
    EXPECT_TRUE(appended[0].contains("'L02'"));
    EXPECT_TRUE(appended[1].contains("'L01'"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Laboratory, AnExamAlreadyRequestedIsLeftOutWhenTheUserCancels) {
    // A pending (P) L02 request already in the log book for 5001 makes the entry ask before the
    // exam is taken again.
    exec("insert into STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, Status) "
         "values ('5001', 'L02', 'LB', '2024-10-16 08:00:00', 'P')");
    dialogs.onModal([this](QWidget* entry) {
        // Cancel is given only to a message containing this text; the message shown also includes
        // the time of the earlier request.
        dialogs.answer(vb::vbCancel, "The Item is already requested at 10/16/2024");
        enterInGrid(entry, "L02");
        EXPECT_EQ(dialogs.lastMessage(), " The Item is already requested at 10/16/2024 08:00:00. Do you want to proceed? ");
        // After Cancel the exam is not put in the grid.
        EXPECT_TRUE(find<vb::FlexGrid>(entry, "mshflexEntry")->TextMatrix(1, 1).isEmpty());
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    EXPECT_TRUE(orders()->TextMatrix(1, 2).isEmpty());
}

// ---- the remarks dialog on its own

struct StatCase {
    // exam is the code; serverTime is the clock of that case; the flags give the expected enabled
    // state of Routine and Stat and whether Stat is preselected.
    const char* exam;
    QDateTime serverTime;
    bool routineEnabled, statEnabled, statChosen;
};

class StatRule : public DeptTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatRule, RoutineOrStatByTheExamAndTheServersClock) {
    const StatCase c = GetParam();
    // Replaces the fixture's clock for this case only; the fixture's destructor clears it at the
    // end.
    db::setServerClock([t = c.serverTime] { return t; });
    assessment::frmRemarks r;
    r.setExamID(c.exam);
    r.setDeptID("LB");
    r.setAdmissionNumber("5001");
    r.show();
    EXPECT_EQ(find<QRadioButton>(&r, "Option1(0)")->isEnabled(), c.routineEnabled);
    EXPECT_EQ(find<QRadioButton>(&r, "Option1(1)")->isEnabled(), c.statEnabled);
    EXPECT_EQ(find<QRadioButton>(&r, "Option1(1)")->isChecked(), c.statChosen);
}

const QDate kWednesday(2024, 10, 16), kSaturday(2024, 10, 19);
// In the fixture L01 is Y (Stat only), L02 N (Routine only) and L03 blank (both); for L03 only the
// listed instants are checked, and Stat is preselected on Saturday at 9:00 and at 17:00:01 on
// Wednesday, but not at 17:00:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatRule,
    ::testing::Values(StatCase{"L01", QDateTime(kWednesday, QTime(10, 0)), false, true, true},
                      StatCase{"L02", QDateTime(kSaturday, QTime(10, 0)), true, false, false},
                      StatCase{"L03", QDateTime(kWednesday, QTime(10, 0)), true, true, false},
                      StatCase{"L03", QDateTime(kSaturday, QTime(9, 0)), true, true, true},
                      StatCase{"L03", QDateTime(kWednesday, QTime(17, 0, 0)), true, true, false},
                      StatCase{"L03", QDateTime(kWednesday, QTime(17, 0, 1)), true, true, true}));

// In-patient 5005 has TransplantID 1 and DialysisID 2 in the fixture, and L02 has no
// tbCoLabExamSpecimen row.
TEST_F(DeptTest, RemarksKeepThePatientsTransplantAndDialysisStatus) {
    assessment::frmRemarks r;
    r.setExamID("L02");
    r.setDeptID("LB");
    r.setAdmissionNumber("5005");
    r.show();
    EXPECT_EQ(r.result().transplantId, "1");
    EXPECT_EQ(r.result().dialysisId, "2");
    EXPECT_EQ(r.result().specimenCode, "0");  // an exam without a specimen
    EXPECT_EQ(find<QLabel>(&r, "lblSpecimen(1)")->text(), "None");
    // Checking AM pick-up writes its text into the remarks, and with an L02 exam Stat stays
    // disabled.
    find<QCheckBox>(&r, "chkAMPickUp")->click();
    EXPECT_EQ(find<QTextEdit>(&r, "txtRemarks")->toPlainText(), "In AM PICK UP");
    EXPECT_FALSE(find<QRadioButton>(&r, "Option1(1)")->isEnabled());
    find<QPushButton>(&r, "Command1")->click();
    EXPECT_EQ(r.result().statFlag, "N");
    EXPECT_TRUE(r.result().amPickUp);
    EXPECT_EQ(r.result().remarks, "In AM PICK UP");
    EXPECT_EQ(sent("STATION..sp_Nurse_Update_OtherInfo"),
              std::vector<QString>{"STATION..sp_Nurse_Update_OtherInfo '5005','1','2','I'"});
}

}  // namespace
