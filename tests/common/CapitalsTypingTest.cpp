// Capitals as typed (vb::CapitalsTyping), box by box as the user meets them: keys typed into the
// box arrive as capitals, a paste goes in as capitals, the cursor stays where the typing leaves it,
// and what the program writes into a box stays as written.
#include "assessment/frmAssess.h"
#include "assessment/frmCSEntry.h"
#include "assessment/frmLabRequest_.h"
#include "assessment/frmPatientList.h"
#include "assessment/frmRemarks.h"
#include "assessment/frmScheduling.h"
#include "cash/frmCashList.h"
#include "cash/frmLedger.h"
#include "cash/frmWalkIn.h"
#include "cash/frmWalkInUpdate.h"
#include "components/TALVOR_LoginDialog.h"
#include "films/frmRequestMaster.h"
#include "lookups/frmRegisteredOPD.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmFileNumbers.h"
#include "requests/frmInPatient.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/frmResultMaster.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/Capitals.h"
#include "vb/CellEditor.h"
#include "vb/FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct CapitalsBox {
    const char* window;
    const char* box;  // objectName of the box
    std::function<QWidget*()> open;
};

void PrintTo(const CapitalsBox& c, std::ostream* os) { *os << c.window << "." << c.box; }

const CapitalsBox kBoxes[] = {
    {"frmWalkIn", "txtSname", [] { return new frmWalkIn; }},
    {"frmWalkIn", "txtBarangay", [] { return new frmWalkIn; }},
    {"frmWalkInUpdate", "txtSearch", [] { return new frmWalkInUpdate; }},
    {"frmWalkInUpdate", "txtLastName", [] { return new frmWalkInUpdate; }},
    {"frmLedger", "txtIDNum", [] { return new frmLedger; }},
    {"frmCashList", "txtSearch", [] { return new frmCashList; }},
    {"frmInPatient", "txtSname", [] { return new frmInPatient; }},
    {"frmAssess", "txtSname", [] { return new frmAssess; }},
    {"frmPatientList", "txtSearch", [] { return new frmPatientList; }},
    {"frmScheduling", "txtIdNum", [] { return new assessment::frmScheduling; }},
    {"frmLabRequest_", "txtPname", [] { return new assessment::frmLabRequest_; }},
    {"frmSearchRequest", "txtSearch", [] { return new frmSearchRequest; }},
    {"frmRegisteredOPD", "txtSearch", [] { return new frmRegisteredOPD; }},
    {"frmSearch", "txtSearchStr", [] { return new frmSearch; }},
    {"frmResultMaster", "txtSearch", [] { return new frmResultMaster; }},
    {"frmVerificationList", "txtLastName", [] { return new frmVerificationList; }},
    {"frmRequestMaster", "txtSearch", [] { return new frmRequestMaster; }},
    {"frmBuildFilms", "txtCode", [] { return new frmBuildFilms; }},
    {"frmDefaultRadio", "txtSname", [] { return new frmDefaultRadio; }},
    {"frmExamBuild", "txtSearch", [] { return new frmExamBuild; }},
    {"frmFileNumbers", "txtSearch", [] { return new frmFileNumbers; }},
};

class CapitalsTypingTest : public ::testing::TestWithParam<CapitalsBox> {
protected:
    support::Session session;
};

TEST_P(CapitalsTypingTest, TypedAndPastedLettersGoInAsCapitalsAndTheCursorStaysWhereTheTypingLeftIt) {
    const std::unique_ptr<QWidget> window(GetParam().open());
    auto* box = support::find<QLineEdit>(window.get(), QString::fromLatin1(GetParam().box));
    ASSERT_NE(box, nullptr);
    box->setReadOnly(false);  // some boxes open locked until the window's loading frees them
    ASSERT_EQ(box->text(), "");

    QTest::keyClicks(box, QStringLiteral("dl cruz"));
    EXPECT_EQ(box->text(), "DL CRUZ");
    // Back into the middle of the name: the letter goes in there, the cursor just after it.
    for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, QStringLiteral("e"));
    EXPECT_EQ(box->text(), "DLE CRUZ");
    EXPECT_EQ(box->cursorPosition(), 3);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_EQ(box->text(), "DLA CRUZ");
    // A paste at the end, by the keys.
    QTest::keyClick(box, Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral(", maría"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "DLA CRUZ, MARÍA");
    EXPECT_EQ(box->cursorPosition(), box->text().size());
    // Undo takes the paste back whole.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "DLA CRUZ");
    // What the program writes stays as written; typing after it upper-cases only what is typed.
    box->setText(QStringLiteral("Santos"));
    EXPECT_EQ(box->text(), "Santos");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("-ong"));
    EXPECT_EQ(box->text(), "Santos-ONG");
}

INSTANTIATE_TEST_SUITE_P(EveryCapitalsBox, CapitalsTypingTest, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<CapitalsBox>& tested) {
                             return std::string(tested.param.window) + "_" + tested.param.box;
                         });

class CapitalsTypingRule : public ::testing::Test {
protected:
    support::Session session;
};

// The new user's codes and names, in the login's own dialog.
TEST_F(CapitalsTypingRule, TheNewUserDialogTakesCodesAndNamesInCapitalsAndThePasswordAsTyped) {
    TALVOR_User::NewUserDialog dialog(session.conn(), QString());
    for (const char* name : {"txtUserID", "txtEmployeeName", "txtInitial", "txtEmployeeCode"}) {
        auto* box = support::find<QLineEdit>(&dialog, QString::fromLatin1(name));
        QTest::keyClicks(box, QStringLiteral("msa"));
        EXPECT_EQ(box->text(), "MSA") << name;
    }
    auto* password = support::find<QLineEdit>(&dialog, QStringLiteral("txtPassword"));
    QTest::keyClicks(password, QStringLiteral("secret"));
    EXPECT_EQ(password->text(), "secret");
}

// The central-supply request takes the patient's name as typed: the rule is the box's, not the window kind's.
TEST_F(CapitalsTypingRule, TheCentralSupplyRequestTakesTheNameAsTyped) {
    assessment::frmCSEntry entry;
    auto* box = support::find<QLineEdit>(&entry, QStringLiteral("txtPname"));
    QTest::keyClicks(box, QStringLiteral("dela cruz"));
    EXPECT_EQ(box->text(), "dela cruz");
}

// The remarks of a departmental request: capitals, and an apostrophe typed as a backtick.
TEST_F(CapitalsTypingRule, TheRemarksEditorTakesCapitalsAndABacktickForAnApostrophe) {
    assessment::frmRemarks remarks;
    auto* editor = support::find<QTextEdit>(&remarks, QStringLiteral("txtRemarks"));
    QTest::keyClicks(editor, QStringLiteral("o'brien"));
    EXPECT_EQ(editor->toPlainText(), "O`BRIEN");
    QGuiApplication::clipboard()->setText(QStringLiteral(" stat"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), "O`BRIEN STAT");
}

// A grid's cell box upper-cases the columns whose filter says so, and only those.
TEST(CapitalsTypingCells, TheCellBoxUpperCasesOnlyInUpperCaseColumns) {
    vb::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    auto* box = new QLineEdit(grid.viewport());
    vb::CellEditor editor(&grid, box);
    editor.filterOf = [](int col) { return col == 1 ? vb::CellEditor::Filter::UpperCase : vb::CellEditor::Filter::Any; };
    grid.show();
    editor.open(1, 1, QString());
    QTest::keyClicks(box, QStringLiteral("us001"));
    EXPECT_EQ(box->text(), "US001");
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "US001X");
    editor.open(1, 2, QString());
    QTest::keyClicks(box, QStringLiteral("remarks"));
    EXPECT_EQ(box->text(), "remarks");
}

// The character rule itself: a capital for each letter, the length never changing.
TEST(CapitalsTypingCells, ALetterWithoutASingleCapitalAndCharactersWithoutCaseStayAsTyped) {
    EXPECT_EQ(vb::capitalsOf(QStringLiteral("straße 12-b ñ")), QStringLiteral("STRAßE 12-B Ñ"));
    EXPECT_EQ(vb::capitalOf(QChar(13)), QChar(13));
}

}  // namespace
