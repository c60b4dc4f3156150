// The central-supply request window: patients found and refused, items typed into the order grid
// and sent to the nursing log book in one transaction.
#include "DeptFixture.h"

#include "assessment/frmCSEntry.h"
#include "vb/FlexGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dept_test;
using support::find;

namespace {

// Runs the central-supply window with the department fixture's patients, items and scripted
// dialogs.
class CentralSupply : public WindowTest<assessment::frmCSEntry> {
protected:
    // Code, quantity and remarks of one item, as the user types them.
    void item(const QString& code, const QString& quantity, const QString& remarks = {}) {
        // Each enter commits one cell and moves on, so code, quantity and remarks fill one row.
        enter(code);
        enter(quantity);
        enter(remarks);
    }
    // cmdMedOption(0) is the save button.
    void save() { find<QPushButton>(&w, "cmdMedOption(0)")->click(); }
};

TEST_F(CentralSupply, ConfinedPatientsItemsReachTheLogBookAtTheServersTime) {
    // false finds an in-patient by admission number 5001.
    findPatient(false, "5001");
    EXPECT_EQ(find<QLineEdit>(&w, "txtPname")->text(), "AQUINO, LIZAREYES");
    EXPECT_EQ(find<QLineEdit>(&w, "txtRoomNo")->text(), "C");
    item("10231", "3", "BEDSIDE");
    EXPECT_EQ(grid()->TextMatrix(1, 2), "ULTRASOUND GEL");
    EXPECT_EQ(grid()->TextMatrix(1, 5), "36");  // in-patient price 12
    // Filling a row adds a fresh one. The grid then holds the heading, the filled row and an empty
    // row 2 numbered 2, with the cursor on its code column.
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(2, 0), "2");
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 1);
    item("10232", "2");
    // 2 × 18.75 shows as 37.5, without trailing zeros.
    EXPECT_EQ(grid()->TextMatrix(2, 5), "37.5");
    // Queues the OK for the message that reports how many items were sent.
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_EQ(dialogs.lastMessage(), "2 items were sent to the nursing log book.");
    // A successful save hides the window.
    EXPECT_FALSE(w.isVisible());
    const auto appended = sent("STATION..Nurse_AppendNurseLogBook");
    ASSERT_EQ(appended.size(), 2u);
    EXPECT_EQ(appended[0], "STATION..Nurse_AppendNurseLogBook 'H1','5001','I','10231','36','3','','CS',"
                           "'10/16/2024 10:15:30 AM','CS','D0210','','E1001','BEDSIDE','ULTRASOUND GEL','WC','N','0',"
                           "'0','0','0','0'");
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveNext();
    EXPECT_EQ(rows.text("ItemID"), "10232");
    EXPECT_EQ(rows.text("Amount"), "37.5");
    // The request date is the server's time, not the workstation's.
    EXPECT_EQ(rows.dateTime("RequestDate"), serverTime());
}

TEST_F(CentralSupply, OutPatientIsPricedAtTheOutPatientPriceWithTheRegistrationsDoctor) {
    // true finds an out-patient by registration number.
    findPatient(true, "OPD-1");
    EXPECT_EQ(find<QLineEdit>(&w, "txtPname")->text(), "GARCIA , SOL UY");
    EXPECT_EQ(find<QLineEdit>(&w, "txtRoomNo")->text(), "OPD");
    item("10231", "3");
    // A quantity of 3 at the out-patient price of 10 gives 30.
    EXPECT_EQ(grid()->TextMatrix(1, 5), "30");
    // Entering the quantity again prices it afresh from the unit price.
    grid()->setCol(4);
    // Entering the same quantity again gives 30 again, not a doubled amount.
    enter("3");
    EXPECT_EQ(grid()->TextMatrix(1, 5), "30");
    dialogs.answer(vb::vbOK);
    save();
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("PatientType"), "O");
    // The doctor stored is the one on the registration.
    EXPECT_EQ(rows.text("DoctorID"), "D0214");
    EXPECT_EQ(rows.text("Amount"), "30");
}

struct Refusal {
    bool outpatient;
    const char* number;
    const char* message;
    const char* title;
};

// Each refusal rule runs as its own test.
class CentralSupplyRefusal : public CentralSupply, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CentralSupplyRefusal, RefusedPatientKeepsNoItemsAndCannotBeSavedTo) {
    // An item is typed for an accepted patient first, to show that a refused patient clears it.
    findPatient(false, "5001");
    item("10231", "1");
    dialogs.answer(vb::vbOK);
    findPatient(GetParam().outpatient, GetParam().number);
    // Exactly one message appears, with the wording and title of the rule.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, GetParam().message);
    EXPECT_EQ(dialogs.shown()[0].title, GetParam().title);
    // The grid empties back to the heading and one row, and both saving and the item list are
    // disabled.
    EXPECT_TRUE(grid()->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_FALSE(find<QPushButton>(&w, "cmdMedOption(0)")->isEnabled());
    EXPECT_FALSE(find<QGroupBox>(&w, "fmeItemList")->isEnabled());
    EXPECT_EQ(logBook().recordCount(), 0);
}

// Out-patients are refused for a closed bill, a revoked registration or cash basis; in-patients
// are refused for cash basis or a closed account.
INSTANTIATE_TEST_SUITE_P(
    EachRule, CentralSupplyRefusal,
    ::testing::Values(
        Refusal{true, "OPD-2",
                "Cannot post charges because the patient's account has already been closed. \r\n"
                "Please contact BILLING DEPARTMENT for further instructions.",
                "Closed Bill"},
        Refusal{true, "OPD-3", "Patient's Registration is Revoked.", "Message"},
        Refusal{true, "OPD-4", "Cannot post charges because the patient's account has been made under cash basis. ", "Message"},
        Refusal{false, "5002", "Patient's account has been placed under cash basis.", "Message"},
        Refusal{false, "5003", "Patient's account has already been closed.", "Message"}));

TEST_F(CentralSupply, AnotherPatientStartsWithAnEmptyItemList) {
    findPatient(false, "5001");
    item("10231", "2");
    // Finding another patient empties the grid.
    findPatient(false, "5006");
    EXPECT_TRUE(grid()->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(grid()->Rows(), 2);
    // Finding the same patient again keeps what was typed for her.
    item("10232", "1");
    // Finding the same patient again keeps the grid as typed.
    findPatient(false, "5006");
    EXPECT_EQ(grid()->TextMatrix(1, 1), "10232");
}

TEST_F(CentralSupply, SaveWithNothingCompleteSaysSoAndSavesNothing) {
    findPatient(false, "5001");
    enter("10231");  // no quantity yet
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_EQ(dialogs.lastMessage(), "There is no complete item to send: nothing was saved.");
    // With nothing complete to send, the window stays open and no procedure is called.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(sent("STATION..Nurse_AppendNurseLogBook").empty());
}

TEST_F(CentralSupply, FailedSaveIsToldAndKeepsTheItemsForAnotherTry) {
    findPatient(false, "5001");
    item("10231", "1");
    item("10232", "1");
    // Dropping the log book table makes the save fail.
    exec("drop table STATION..tbNurseLogBook");
    dialogs.answer(vb::vbOK);
    save();
    EXPECT_TRUE(dialogs.lastMessage().startsWith("Error While Saving Pharmacy Requests  "));
    // The window stays open with both items kept for another try.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(grid()->TextMatrix(2, 1), "10232");
}

TEST_F(CentralSupply, ItemLookupRefusals) {
    findPatient(false, "5001");
    dialogs.answer(vb::vbOK);
    enter("99999");
    // An unknown code is reported and left in the edit box.
    EXPECT_EQ(dialogs.lastMessage(), "Code Not Exists!");
    EXPECT_EQ(box()->text(), "99999");
    dialogs.answer(vb::vbOK);
    enter("20399");
    EXPECT_EQ(dialogs.lastMessage(), "Record is inactive...please reenter...");
    // An inactive code keeps the cursor on the code column.
    EXPECT_EQ(grid()->Col(), 1);
    // A text that does not begin with a number opens the supply list; leaving it picks nothing.
    dialogs.onModal([](QWidget*) {});
    enter("GEL");
    EXPECT_TRUE(box()->text().isEmpty());
    EXPECT_EQ(grid()->Col(), 1);
    // Both queued OK answers were taken by the two messages.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CentralSupply, QuantityMustBeAboveZero) {
    findPatient(false, "5001");
    enter("10231");
    // A found code moves the cursor straight to quantity column 4.
    ASSERT_EQ(grid()->Col(), 4);
    dialogs.answer(vb::vbOK);
    enter("0");
    EXPECT_EQ(dialogs.lastMessage(), "Quantity should be greater than zero!");
    EXPECT_EQ(grid()->Col(), 4);
    // The refused 0 is not kept, and the cursor stays on the quantity.
    EXPECT_TRUE(grid()->TextMatrix(1, 4).isEmpty());
}

}  // namespace
