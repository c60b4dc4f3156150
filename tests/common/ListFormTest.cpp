// The list-window skeleton: a window that is its column table, title and handlers.
#include "common/ColorScheme.h"
#include "vb/ListForm.h"
#include "db/Error.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A made-up list of examinations.
class frmExamList : public ListForm {
public:
    static std::vector<ListColumn> columns() {
        return {
            {QString(), QString(), 300},
            {QStringLiteral("Code"), QStringLiteral("Exam Code"), -1, true},
            {QStringLiteral("Description"), QStringLiteral("Examination"), 3000},
            {QStringLiteral("Price"), QString(), 1200, false, QStringLiteral("#,##0.00")},
            {QStringLiteral("Done"), QStringLiteral("Done On"), -1, false, QStringLiteral("mm/dd/yyyy")},
        };
    }
    // The grid exists before any loading, with five columns and two rows: the heading row and one
    // blank row.
    frmExamList() : ListForm(QStringLiteral("frmExamList"), QStringLiteral("Examinations"), QStringLiteral("grdList"), columns()) {
        // Colours are read with the low byte as red. So 0x800000 for the hint comes out as
        // QColor(0, 0, 0x80), which the skeleton test checks.
        lblTitle = setTitleBand({QStringLiteral("Examinations"), 0x808080});
        lblHint = setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the examination."), 0x800000);
        // The handler always throws. The skeleton reports the error's message once through a
        // message box and the window stays open.
        cmdRemove = addButton(QStringLiteral("cmdRemove"), QStringLiteral("&Remove"), &frmExamList::cmdRemove_Click);
        // A band button sits in the title band, with the same parent as lblTitle. Its handler here
        // is reject, which hides the window.
        cmdClose = addBandButton(QStringLiteral("cmdClose"), QStringLiteral("Close"), QIcon(), &frmExamList::reject);
        // Enter and a double-click both reach grdList_DblClick, but not on the blank row of an
        // empty list.
        onChoose(&frmExamList::grdList_DblClick);
    }

    // Runs when the window is shown. With loadWhenShown false the grid keeps its single blank row,
    // as a list waiting for a search would.
    void Form_Load() override {
        if (loadWhenShown) showRows(rows);
    }
    // Appends rather than replaces, so the tests can count how many times a row was chosen.
    void grdList_DblClick() { chosen << cell(grid()->Row(), QStringLiteral("Code")); }
    void cmdRemove_Click() { throw db::Error(QStringLiteral("The examination is in use."), db::ErrorKind::BadValue); }

    // Two rows of four fields each, laid out flat. Row 2 has a code of two blanks, so
    // hasCurrentRow("Code") is false there. Its rate is the text "950", which formats to "950.00",
    // and its null date shows as "".
    db::Recordset rows = db::Recordset(
        {QStringLiteral("ExamID"), QStringLiteral("ExamName"), QStringLiteral("Rate"), QStringLiteral("LastDone")},
        {QVariant(QStringLiteral("WC001")), QVariant(QStringLiteral("PELVIC ULTRASOUND")), QVariant(1800.0),
         QVariant(QDateTime(QDate(2024, 10, 16), QTime(8, 0))), QVariant(QStringLiteral("  ")), QVariant(QStringLiteral("BPP")),
         QVariant(QStringLiteral("950")), QVariant()});
    // Every Code chosen by Enter or double-click, in order.
    QStringList chosen;
    bool loadWhenShown = true;  // a list that waits for a search shows its blank row until then
    QLabel* lblTitle;
    QLabel* lblHint;
    QPushButton* cmdRemove;
    QToolButton* cmdClose;
};

}  // namespace

TEST(ListForm, BeforeItsFirstLoadingTheListShowsItsOwnHeadings) {
    // Each entry gives the name cells are read by, the heading, a width, and for some a flag and a
    // display format. With "#,##0.00" the value 1800.0 shows as "1,800.00", and with "mm/dd/yyyy"
    // a date shows as "10/16/2024", as the loading test checks.
    frmExamList w;
    EXPECT_EQ(w.grid()->objectName(), "grdList");
    EXPECT_EQ(w.grid()->Cols(), 5);
    EXPECT_EQ(w.grid()->Rows(), 2);
    const QStringList headings = {"", "Exam Code", "Examination", "", "Done On"};
    for (int c = 1; c < 5; ++c) EXPECT_EQ(w.grid()->TextMatrix(0, c), headings[c]) << c;
}

TEST(ListForm, LoadingLaysTheColumnsOutAsTheTableSays) {
    support::ScriptedDialogs dlg;
    frmExamList w;
    w.show();
    const vb::FlexGrid* g = w.grid();
    // Eight values over four field names give two data rows.
    EXPECT_EQ(w.dataRows(), 2);
    EXPECT_TRUE(g->isColumnHidden(0));  // list column 1
    EXPECT_EQ(g->ColWidth(0), 300);
    EXPECT_EQ(g->ColWidth(2), 3000);
    EXPECT_EQ(g->ColWidth(3), 1200);
    EXPECT_FALSE(g->isColumnHidden(3));
    EXPECT_EQ(g->TextMatrix(1, 3), "1,800.00");
    EXPECT_EQ(g->TextMatrix(2, 3), "950.00");
    EXPECT_EQ(g->TextMatrix(1, 4), "10/16/2024");
    EXPECT_EQ(g->TextMatrix(2, 4), "");
    // The table's headings; a column without one reads the statement's name as words.
    const QStringList headings = {"", "", "Examination", "Rate", "Done On"};
    // Price has no heading in the table, so the statement's field name "Rate" shows instead.
    for (int c = 2; c < 5; ++c) EXPECT_EQ(g->TextMatrix(0, c), headings[c]) << c;
}

// A fifth field, SectionID, has no table entry. It still gets a visible column, headed "Section
// ID" with the name split into words.
TEST(ListForm, AColumnIsAtLeastItsTableWidthAndWideEnoughForItsLongestValue) {
    support::ScriptedDialogs dlg;
    frmExamList w;
    w.rows = db::Recordset({QStringLiteral("ExamID"), QStringLiteral("ExamName"), QStringLiteral("Rate"), QStringLiteral("LastDone"),
                            QStringLiteral("SectionID")},
                           {QVariant(QStringLiteral("WC001")),
                            QVariant(QStringLiteral("PELVIC ULTRASOUND WITH DOPPLER VELOCIMETRY AND BIOPHYSICAL PROFILE")),
                            QVariant(1800.0), QVariant(), QVariant(QStringLiteral("OBU"))});
    w.show();
    const vb::FlexGrid* g = w.grid();
    const QFontMetrics fm(g->font());
    EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance(g->TextMatrix(1, 2))) << "the long name is not cut";
    EXPECT_GT(g->ColWidth(2), 3000);
    EXPECT_EQ(g->ColWidth(3), 1200) << "a short value keeps the table's width";
    EXPECT_EQ(g->TextMatrix(0, 5), "Section ID") << "a column beyond the table shows under a readable heading";
    EXPECT_FALSE(g->isColumnHidden(4));
}

// Names are matched without regard to case: "description" finds "Description" in column 2. A row
// past the end, or the heading row, reads as "".
TEST(ListForm, CellsAreReadByTheNamesOfTheColumnTable) {
    support::ScriptedDialogs dlg;
    frmExamList w;
    w.show();
    EXPECT_EQ(w.columnOf("description"), 2);
    EXPECT_EQ(w.columnOf("ExamName"), -1) << "the table's names, not the statement's";
    EXPECT_EQ(w.cell(1, "Code"), "WC001");
    EXPECT_EQ(w.cell(9, "Code"), "");
    EXPECT_EQ(w.cell(0, "Code"), "") << "the heading row is no data row";
    w.grid()->setRow(1);
    EXPECT_TRUE(w.hasCurrentRow("Code"));
    w.grid()->setRow(2);
    EXPECT_TRUE(w.hasCurrentRow());
    // Row 2 exists, but its Code is only blanks, so it is no row to act on when a code is
    // required.
    EXPECT_FALSE(w.hasCurrentRow("Code")) << "a blank code is no row to act on";
}

// Enter and the double-click each add WC001 once. vbOK is scripted as the answer to the error box
// raised by cmdRemove, and messages() then holds exactly that one text.
TEST(ListForm, EnterAndDoubleClickChooseAndAFailingButtonIsToldOnce) {
    support::ScriptedDialogs dlg;
    frmExamList w;
    w.show();
    w.grid()->setRow(1);
    support::pressKey(w.grid(), Qt::Key_Return);
    w.grid()->DblClick();
    EXPECT_EQ(w.chosen, (QStringList{"WC001", "WC001"}));

    dlg.answer(vb::vbOK);
    w.cmdRemove->click();
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"The examination is in use."});
    EXPECT_TRUE(w.isVisible());
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

// Click, double-click and Enter on the blank row must all leave chosen empty. Form_Load is then
// called directly to reload with one row without showing the window again.
TEST(ListForm, TheBlankRowOfAnEmptyListIsNoChoice) {
    support::ScriptedDialogs dlg;
    frmExamList w;
    w.loadWhenShown = false;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    vb::FlexGrid* g = w.grid();
    ASSERT_EQ(g->Rows(), g->FixedRows() + 1) << "the empty list shows its one blank row";
    g->setRow(g->FixedRows());
    const QRect blank = g->visualRect(g->model()->index(0, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, blank.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, blank.center());
    support::pressKey(g, Qt::Key_Return);
    EXPECT_TRUE(w.chosen.isEmpty()) << "the blank row was chosen: " << w.chosen.join(QLatin1Char(' ')).toStdString();
    // Loaded again with a row, the same double-click chooses it.
    w.rows = db::Recordset({QStringLiteral("ExamID"), QStringLiteral("ExamName")},
                           {QVariant(QStringLiteral("WC004")), QVariant(QStringLiteral("BPP"))});
    w.loadWhenShown = true;
    w.Form_Load();
    g->setRow(g->FixedRows());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
    EXPECT_EQ(w.chosen, QStringList{"WC004"});
}

TEST(ListForm, TheSkeletonNamesItsControlsAndDrawsItsBand) {
    frmExamList w;
    EXPECT_EQ(w.objectName(), "frmExamList");
    EXPECT_EQ(w.windowTitle(), "Examinations");
    EXPECT_EQ(support::find<QLabel>(&w, "lblTitle")->text(), "Examinations");
    EXPECT_EQ(w.lblTitle->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(w.lblHint->text(), "Double-click on the examination.");
    EXPECT_EQ(w.lblHint->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(support::find<QPushButton>(&w, "cmdRemove")->text(), "&Remove");
    EXPECT_EQ(support::find<QToolButton>(&w, "cmdClose")->parentWidget(), w.lblTitle->parentWidget()) << "in the title band";
}

// QSettings is pointed at a temporary directory so that the stored scheme stays out of the user's
// real settings. With the low byte read as red, BackColor 0x0000FF gives the window QColor(255, 0,
// 0), BandColor goes to the band, and OtherColor 0xFF0000 gives the title text blue.
TEST(ListForm, AWindowFollowingTheColourSchemeTakesItWhenShown) {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ColorScheme::Store(QStringLiteral("BackColor"), 0x0000FF);
    ColorScheme::Store(QStringLiteral("BandColor"), 0x00FF00);
    ColorScheme::Store(QStringLiteral("OtherColor"), 0xFF0000);
    support::ScriptedDialogs dlg;
    frmExamList w;
    QWidget* band = w.lblTitle->parentWidget();
    ColorScheme::Follow(w, band, w.lblTitle);
    w.show();
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(w.lblTitle->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // A scheme changed meanwhile is taken at the next activation.
    ColorScheme::Store(QStringLiteral("BackColor"), 0x000080);
    // Activating the window re-reads the scheme, so the new BackColor 0x000080 shows as
    // QColor(128, 0, 0).
    QApplication::setActiveWindow(&w);
    QEvent activate(QEvent::ActivationChange);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(128, 0, 0));
}
