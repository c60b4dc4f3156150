// The result entry road: a pending request through the request search and the format chooser to
// the result sheet of the chosen format; the format code reaches the request line only when the
// sheet saved a result.
#include "RoadsFixture.h"

#include "results/roads/ResultRoads.h"
#include "results/roads/frmResultFormat.h"

#include <QHeaderView>
#include <QLabel>

using roads_test::RoadsTest;

namespace {

using roads_test::chooseFormats;
using roads_test::doubleClickRow;
using roads_test::pickRequest;

}  // namespace

TEST_F(RoadsTest, ChooserListsOnlyTheFormatNamesInCodeOrder) {
    support::ScriptedDialogs dlg;
    frmResultFormat chooser(QStringLiteral("2001"));
    dlg.onModal([](QWidget* w) {
        auto* grid = support::find<vb::FlexGrid>(w, QStringLiteral("grdResultFormat"));
        ASSERT_EQ(grid->Rows(), 9);
        EXPECT_EQ(grid->TextMatrix(1, 1), "2");
        EXPECT_EQ(grid->TextMatrix(1, 2), "OBSTETRIC REPORT");
        EXPECT_EQ(grid->TextMatrix(8, 1), "9");
        EXPECT_TRUE(grid->isColumnHidden(0));                  // the code column
        EXPECT_FALSE(grid->isColumnHidden(1));                 // the name column
        EXPECT_FALSE(grid->horizontalHeader()->isVisible());   // the heading row
        EXPECT_FALSE(grid->verticalHeader()->isVisible());     // the row-header column
        EXPECT_EQ(support::find<QLabel>(w, QStringLiteral("lblTitle"))->text(), "Result Format");
    });
    vb::showModal(&chooser);
}

TEST_F(RoadsTest, EntryRoadOpensTheChosenSheetOnThePickedRequestAndRecordsItsFormatWhenSaved) {
    support::ScriptedDialogs dlg;
    dlg.onModal(pickRequest(QStringLiteral("2001")));
    dlg.onModal(chooseFormats({QStringLiteral("OBSTETRIC REPORT")}));
    dlg.onModal(sheetThat(true, dlg));
    results::ResultEntryRoad();
    EXPECT_TRUE(dlg.allAnswersUsed());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].window, "frmObstetrics");
    EXPECT_EQ(sheets[0].requestNum, "2001");
    EXPECT_EQ(sheets[0].resultFormType, "2");  // what the sheet's own save stores
    EXPECT_EQ(formTypeOf(2001), "2");
    // The request search ran first with an empty criteria text.
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spOB_SearchRequest '0','WC',''");
    EXPECT_EQ(sentStarting(QStringLiteral("Select * from Radiology..tbKRAVRequest")),
              std::vector<QString>{QStringLiteral("Select * from Radiology..tbKRAVRequest where requestNum = '2001' ")});
}

// By keys alone: the chooser opens with the keyboard on its first format; Down and Enter (or
// Space) open a format's sheet as a double-click does, and after the sheet the chooser has the
// keyboard again; Escape leaves it.
TEST_F(RoadsTest, ChooserAnswersEnterAndSpaceAndHasTheKeyboardAfterTheSheet) {
    support::ScriptedDialogs dlg;
    dlg.onModal([this, &dlg](QWidget* chooser) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        auto* grid = support::find<vb::FlexGrid>(chooser, QStringLiteral("grdResultFormat"));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Down);  // the second format: the congenital anomaly scan
        dlg.onModal(sheetThat(false, dlg));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::activeWindow(), chooser);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        dlg.onModal(sheetThat(false, dlg));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(chooser->isVisible());
    });
    results::ShowResultFormat(QStringLiteral("2001"));
    EXPECT_TRUE(dlg.allAnswersUsed());
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].window, "frmCongenital");
    EXPECT_EQ(sheets[1].window, "frmCongenital");
}

// What the chooser's double-clicks leave on the request line.
struct ChooserCase {
    const char* name;
    int request;
    QStringList formats;       // double-clicked in this order
    std::vector<bool> saves;   // what each opened sheet does
    const char* formTypeAfter;
};
void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

class ChooserWriteBack : public RoadsTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserWriteBack, FormatCodeFollowsOnlySavedResults) {
    const ChooserCase& c = GetParam();
    checker->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioResultFormat ([Format], FormatName) values ('X', 'FETAL ECHO')")));
    support::ScriptedDialogs dlg;
    dlg.onModal(pickRequest(QString::number(c.request)));
    dlg.onModal(chooseFormats(c.formats));
    for (bool saves : c.saves) dlg.onModal(sheetThat(saves, dlg));
    results::ResultEntryRoad();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(sheets.size(), c.saves.size());
    EXPECT_EQ(formTypeOf(c.request), c.formTypeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserWriteBack,
    ::testing::Values(
        ChooserCase{"ClosedWithoutSaving", 2001, {QStringLiteral("OBSTETRIC REPORT")}, {false}, "<null>"},
        // A stray double-click on another format never re-routes a saved result.
        ChooserCase{"StrayDoubleClickAfterASave", 2004, {QStringLiteral("OBSTETRIC REPORT")}, {false}, "5"},
        ChooserCase{"SavedThenReopenedWithoutSaving", 2001,
                    {QStringLiteral("OBSTETRIC REPORT"), QStringLiteral("OBSTETRIC REPORT")}, {true, false}, "2"},
        ChooserCase{"SavedThenAFormatWithoutASheet", 2001,
                    {QStringLiteral("OBSTETRIC REPORT"), QStringLiteral("FETAL ECHO")}, {true}, "2"}),
    [](const ::testing::TestParamInfo<ChooserCase>& i) { return std::string(i.param.name); });

TEST_F(RoadsTest, FormatWithoutASheetOpensNothingAndWritesNothing) {
    checker->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioResultFormat ([Format], FormatName) values ('X', 'FETAL ECHO')")));
    support::ScriptedDialogs dlg;
    // 2004 waits for its result under format 5 (the list offers only waiting requests).
    dlg.onModal(pickRequest(QStringLiteral("2004")));
    dlg.onModal(chooseFormats({QStringLiteral("FETAL ECHO")}));
    results::ResultEntryRoad();
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(formTypeOf(2004), "5");
}

TEST_F(RoadsTest, EmptyFormatListOpensNothingOnADoubleClick) {
    checker->execute(db::sql(QStringLiteral("delete from RADIOLOGY..tbRadioResultFormat")));
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* chooser) { doubleClickRow(support::find<vb::FlexGrid>(chooser, QStringLiteral("grdResultFormat")), 1); });
    results::ShowResultFormat(QStringLiteral("2002"));
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(formTypeOf(2002), "2");
}

TEST_F(RoadsTest, CancelledRequestSearchShowsNoChooser) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* list) { support::find<QPushButton>(list, QStringLiteral("cmdClose"))->click(); });
    results::ResultEntryRoad();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].prompt, "frmSearchRequest");
}

TEST_F(RoadsTest, FailedStatementInTheRoadIsReportedAndEndsOnlyThatStep) {
    checker->execute(db::sql(QStringLiteral("drop table RADIOLOGY.tbRadioResultFormat")));
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal(pickRequest(QStringLiteral("2001")));
    dlg.onModal([](QWidget* chooser) { EXPECT_TRUE(chooser->isVisible()); });
    results::ResultEntryRoad();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(formTypeOf(2001), "<null>");
}
