// The order grid as the central-supply window configures it, and the older laboratory window
// that configures it differently.
#include "DeptFixture.h"

#include "assessment/frmCSEntry.h"
#include "assessment/frmLabRequest_.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dept_test;
using support::find;

namespace {

// Adds keyboard-level helpers to WindowTest for windows that hold an order grid; the using
// declarations make the dependent base's w and grid usable without this->.
template <class Window>
class GridWindow : public WindowTest<Window> {
protected:
    using WindowTest<Window>::w;
    using WindowTest<Window>::grid;
    void findConfined(const QString& idNum) { this->findPatient(false, idNum); }
    void deleteRow() { find<QPushButton>(&w, "cmdMedOption(2)")->click(); }
    // Lists each row from row 1 on as "column 0:column 1", skipping row 0; one entered item plus
    // the blank row gives {"1:10231", "2:"}.
    QStringList codes() {
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r) out << grid()->TextMatrix(r, 0) + ":" + grid()->TextMatrix(r, 1);
        return out;
    }
};

using OrderGrid = GridWindow<assessment::frmCSEntry>;

// The code "00" leaves the code cell empty, moves to column 2 and sends no drug search.
TEST_F(OrderGrid, CodeZeroZeroMovesOnWithoutALookup) {
    findConfined("5001");
    enter("00");
    EXPECT_TRUE(grid()->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(grid()->Col(), 2);  // the description is not skipped before a first code
    EXPECT_TRUE(sent("BUILD_FILE..spInv_SearchDrug").empty());
}

// Enter after a code jumps to the quantity (column 4), and after a quantity to the remarks (column
// 6). An empty remarks Enter opens a new row at column 1. Home returns to the code cell with the
// code back in the edit box.
TEST_F(OrderGrid, EnterWalksCodeQuantityRemarksAndHomeGoesBack) {
    findConfined("5001");
    enter("10231");
    EXPECT_EQ(grid()->Col(), 4);
    key(Qt::Key_Home);
    EXPECT_EQ(grid()->Col(), 1);
    EXPECT_EQ(box()->text(), "10231");
    key(Qt::Key_End);
    enter("1");
    EXPECT_EQ(grid()->Col(), 6);
    enter("");
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 1);
    EXPECT_EQ(codes(), (QStringList{"1:10231", "2:"}));
}

// The duplicate check covers row 2 even though its quantity is still empty; the refused code
// leaves row 1 holding 10231.
TEST_F(OrderGrid, TheSameItemIsFoundInEveryOtherRowTheLastIncluded) {
    findConfined("5001");
    enter("10231");
    enter("1");
    enter("");
    enter("10232");  // on the last row, no quantity yet
    key(Qt::Key_Up);
    key(Qt::Key_Home);
    ASSERT_EQ(grid()->Row(), 1);
    ASSERT_EQ(grid()->Col(), 1);
    dialogs.answer(vb::vbOK);
    enter("10232");
    EXPECT_EQ(dialogs.lastMessage(), "Can't Request the Same Medicine!");
    EXPECT_EQ(grid()->TextMatrix(1, 1), "10231");
}

TEST_F(OrderGrid, DeleteAsksRemovesAndRenumbers) {
    findConfined("5001");
    for (const char* code : {"10231", "10232"}) {
        enter(code);
        enter("1");
        enter("");
    }
    ASSERT_EQ(codes(), (QStringList{"1:10231", "2:10232", "3:"}));
    grid()->setRow(1);
    // No leaves every row; the Yes that follows removes row 1, and the numbers in column 0 close
    // up.
    dialogs.answer(vb::vbNo, "Are you sure to delete the request?");
    deleteRow();
    EXPECT_EQ(codes(), (QStringList{"1:10231", "2:10232", "3:"}));
    dialogs.answer(vb::vbYes, "Are you sure to delete the request?");
    deleteRow();
    EXPECT_EQ(dialogs.shown().back().prompt, "Are you sure to delete the request?");
    EXPECT_EQ(dialogs.shown().back().title, "MESSAGE");
    EXPECT_EQ(codes(), (QStringList{"1:10232", "2:"}));
    // F3 goes through the same question.
    grid()->setRow(1);
    dialogs.answer(vb::vbYes, "Are you sure to delete the request?");
    // F3 reaches the same confirmation as cmdMedOption(2).
    key(Qt::Key_F3);
    EXPECT_EQ(codes(), (QStringList{"1:"}));
    // Nothing left to delete.
    dialogs.answer(vb::vbOK);
    // With only the blank row left, delete shows a message instead of the question.
    deleteRow();
    EXPECT_EQ(dialogs.lastMessage(), "Row cannot be deleted because there are no entries yet.");
}

TEST_F(OrderGrid, CompletingAnEarlierRowAddsNoRowWhileTheLastIsIncomplete) {
    findConfined("5001");
    enter("10231");
    enter("1");
    enter("");
    enter("10232");  // row 2 incomplete
    key(Qt::Key_Up);
    key(Qt::Key_End);  // row 1, quantity
    enter("2");
    // Rows stays 3 (row 0 and the two item rows): completing row 1 adds no row while row 2 has no
    // quantity.
    EXPECT_EQ(grid()->Rows(), 3);
}

// ---- the older laboratory window

using OlderLaboratory = GridWindow<assessment::frmLabRequest_>;

// Unlike frmCSEntry, this window stops at the description (column 2) after a code. It prices per
// quantity: 120 for one at room class C, 240 for two. Saving sends one Nurse_AppendNurseLogBook
// call for the complete line, then hides the window.
TEST_F(OlderLaboratory, SavesItsCompleteLinesInOneTransaction) {
    findConfined("5001");
    enter("L01");
    EXPECT_EQ(grid()->TextMatrix(1, 4), "120");  // room class C
    EXPECT_EQ(grid()->Col(), 2);
    enter("COMPLETE BLOOD COUNT");
    enter("2");
    EXPECT_EQ(grid()->TextMatrix(1, 4), "240");
    EXPECT_EQ(grid()->Col(), 6);
    enter("URGENT");
    EXPECT_EQ(grid()->Rows(), 3);
    dialogs.answer(vb::vbOK);
    find<QPushButton>(&w, "cmdMedOption(0)")->click();
    EXPECT_EQ(dialogs.lastMessage(), "1 item was sent to the nursing log book.");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sent("STATION..Nurse_AppendNurseLogBook"),
              std::vector<QString>{"STATION..Nurse_AppendNurseLogBook 'H1','5001','I','L01','240','2','','',"
                                   "'10/16/2024 10:15:30 AM','LB','D0210','','E1001','URGENT','COMPLETE BLOOD COUNT','WC',"
                                   "'Y','','0','0','0','0','',''"});
    EXPECT_EQ(logBook().recordCount(), 1);
}

TEST_F(OlderLaboratory, ReportsNoSaveItDidNotMake) {
    // With no amount, the line is not complete, so saving reports that nothing was sent and the
    // window stays open.
    findConfined("5006");  // a room of no rate class: the exam gets no amount
    enter("L01");
    EXPECT_TRUE(grid()->TextMatrix(1, 4).isEmpty());
    enter("");
    enter("1");
    dialogs.answer(vb::vbOK);
    find<QPushButton>(&w, "cmdMedOption(0)")->click();
    EXPECT_EQ(dialogs.lastMessage(), "There is no complete item to send: nothing was saved.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(sent("STATION..Nurse_AppendNurseLogBook").empty());
}

TEST_F(OlderLaboratory, RefusesAPatientUnderCashBasisForTheLaboratory) {
    dialogs.answer(vb::vbOK);
    // Patient 5004 is refused at lookup, and the save button is left disabled.
    findConfined("5004");
    EXPECT_EQ(dialogs.lastMessage(), "Patient's account has been placed under cash basis.");
    EXPECT_FALSE(find<QPushButton>(&w, "cmdMedOption(0)")->isEnabled());
}

}  // namespace
