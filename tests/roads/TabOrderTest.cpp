// Every working window of the program, shown on the demo data: it opens with the keyboard where
// the clerk types first, and Tab walks its controls in reading order (frame by frame, top to
// bottom, each line left to right). The result sheets follow the focus orders their forms give,
// which put boxes ahead of others above them; the sheets' own tests hold them to those orders.
#include "assessment/frmAssess.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmCSEntry.h"
#include "assessment/frmPatientList.h"
#include "assessment/frmRemarks.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmScheduling.h"
#include "cash/frmCancelChargeSlip.h"
#include "cash/frmCashList.h"
#include "cash/frmLedger.h"
#include "cash/frmReprint.h"
#include "cash/frmVerifySlip.h"
#include "cash/frmWalkInUpdate.h"
#include "common/Globals.h"
#include "films/frmBorrow.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "films/frmRequestFile.h"
#include "films/frmRequestMaster.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmRegisteredOPD.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmFileNumbers.h"
#include "masters/frmInterpretBuild.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmInPatient.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmOutPatient.h"
#include "requests/frmTransaction.h"
#include "results/formatted/frmPrevious.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/frmResultFormat.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"
#include "shell/frmMain.h"
#include "DemoWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include "support/Widgets.h"
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* firstFocus;  // where the first typing goes; "" for the window's first Tab stop, "*" unchecked
    // What the clerk has typed before walking on (a box that checks its value when left), with the
    // lists and questions it opens answered by the script.
    std::function<void(QWidget*, support::ScriptedDialogs&)> prepare = {};
    // A window the walk may rightly open (a lookup of the box left), closed at once.
    const char* mayOpen = nullptr;
    // The charge grid opens its cell box when it gets the focus; Tab there confirms the cell as
    // Enter does (a code left is looked up), and Escape closes the box, the grid keeping the
    // focus: the walk closes the box where it opens, and the next Tab leaves the grid.
    bool cellBoxClosedByEscape = false;
};

// A requesting doctor given, so that leaving the doctor's code checks a known code.
void doctorGiven(QWidget* w, support::ScriptedDialogs&) {
    support::find<QLineEdit>(w, QStringLiteral("txtDoctorID"))->setText(QStringLiteral("D0210"));
    support::find<QLineEdit>(w, QStringLiteral("txtDoctor"))->setText(QStringLiteral("BUENCAMINO, RAFAEL"));
}
void periodGiven(QWidget* w, support::ScriptedDialogs&) {
    support::find<QLineEdit>(w, QStringLiteral("mskRange1"))->setText(QStringLiteral("10/01/2024"));
    support::find<QLineEdit>(w, QStringLiteral("mskRange2"))->setText(QStringLiteral("10/31/2024"));
}
// The admitted patient found by her last name as the clerk finds her (Enter, her admission picked
// in the list), so that the name box, left again, searches no more.
void inPatientFound(QWidget* w, support::ScriptedDialogs& dialogs) {
    dialogs.onModal(QStringLiteral("FerragoList"), [](QWidget* list) {
        auto* grid = support::find<vb::FlexGrid>(list, QStringLiteral("grdList"));
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 1; c < grid->Cols(); ++c)
                if (grid->TextMatrix(r, c) == QLatin1String("2410115")) grid->setRow(r);
        support::find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    auto* name = support::find<QLineEdit>(w, QStringLiteral("txtSname"));
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, QStringLiteral("dimaculangan"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(support::find<QLineEdit>(w, QStringLiteral("txtAdmNo"))->text(), QStringLiteral("2410115"));
    // The accepted patient's lines take the focus, the cell box on the first line's department.
    auto* cell = support::find<QLineEdit>(w, QStringLiteral("txtEntry"));
    ASSERT_EQ(QApplication::focusWidget(), cell);
    QTest::keyClick(cell, Qt::Key_Escape);
    ASSERT_TRUE(w->isVisible());
    ASSERT_FALSE(cell->isVisible());
}
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

using roads_test::made;

const WindowCase kWindows[] = {
    {"frmAssessStatus", made<frmAssessStatus>(), ""},
    {"frmCSEntry", made<assessment::frmCSEntry>(), "txtPname"},
    {"frmPatientList", made<frmPatientList>(), "txtSearch"},
    {"frmRequestLab", made<assessment::frmRequestLab>(), ""},
    {"frmScheduling", made<assessment::frmScheduling>(), "dtDate"},
    {"frmCancelChargeSlip", made<frmCancelChargeSlip>(), "txtSname"},
    {"frmCashList", made<frmCashList>(), "txtSearch"},
    {"frmLedger", made<frmLedger>(), ""},
    {"frmReprint", made<frmReprint>(), ""},
    {"frmVerifySlip", made<frmVerifySlip>(), "txtRefNum"},
    {"frmWalkInUpdate", made<frmWalkInUpdate>(), "txtSearch"},
    {"frmBuildFilms", made<frmBuildFilms>(), ""},
    // Leaving the radiologist's last name for another box looks it up in the doctors' list.
    {"frmDefaultRadio", made<frmDefaultRadio>(), "", {}, "MorvaneList"},
    {"frmExamBuild", made<frmExamBuild>(), ""},
    {"frmFileNumbers", made<frmFileNumbers>(), ""},
    {"frmInterpretBuild", made<frmInterpretBuild>(), ""},
    {"frmCensus", made<frmCensus>(), ""},
    {"frmDaily", [] { return std::unique_ptr<QWidget>(new frmDaily(QStringLiteral("IN"))); }, "mskRange1"},
    {"frmDateRange", made<frmDateRange>(), "mskRange1", periodGiven},
    {"frmChargeslipsetting", made<frmChargeslipsetting>(), ""},
    {"frmOutPatient", made<frmOutPatient>(), "grdTable", doctorGiven},
    {"frmTransaction", made<frmTransaction>(), "grdList"},
    {"frmVerificationList", made<frmVerificationList>(), "txtLastName"},
    {"frmResultFormat", [] { return std::unique_ptr<QWidget>(new frmResultFormat(QStringLiteral("2001"))); }, "grdResultFormat"},
    {"frmAssess", made<frmAssess>(), "txtSname"},
    {"frmNursingRequest", made<frmNursingRequest>(), "grdRequest"},
    // Opened with no request, it offers the requests' pick list.
    {"frmBorrow", made<frmBorrow>(), "txtBorrowedBy", {}, "frmSearchRequest"},
    {"frmRemarks", roads_test::labRemarks(), "txtRemarks"},
    {"frmSearchRequest", roads_test::requestSearch(), "txtSearch"},
    {"frmSearch", roads_test::revenueCodeSearch(), "txtSearchStr"},
    {"frmRegisteredOPD", made<frmRegisteredOPD>(), "txtSearch"},
    {"frmResultMaster", made<frmResultMaster>(), "txtSearch"},
    {"frmRequestMaster", made<frmRequestMaster>(), "txtSearch"},
    {"frmResultsFile", roads_test::resultsFile(), "grdTable"},
    {"frmRequestFile", roads_test::requestFile(), "grdTable"},
    {"frmPrevious", roads_test::previousResults(), "grdList"},
    {"frmEntry", made<frmEntry>(), "txtSname"},
    {"frmMain", made<frmMain>(), "*"},
    // Leaving the last name runs the patient search: she is found first, as the clerk finds her.
    {"frmInPatient", made<frmInPatient>(), "txtSname", inPatientFound, nullptr, true},
    // The first film size's count takes the typing.
    {"frmFilmsUsedEntry",
     [] {
         auto* w = new frmFilmsUsedEntry(SQLConnection());
         w->setRequestNum(QStringLiteral("1001"));
         return std::unique_ptr<QWidget>(w);
     },
     "txtEntry"},
    {"frmFilmsWasteEntry",
     [] {
         auto* w = new frmFilmsWasteEntry(SQLConnection());
         w->setRequestNum(QStringLiteral("1001"));
         return std::unique_ptr<QWidget>(w);
     },
     "txtEntry"},
};

class TabOrder : public ::testing::TestWithParam<WindowCase> {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;
};

}  // namespace

// Tab from the first stop in reading order walks the others in their order, on the page in front.
void walkInReadingOrder(QWidget* w, const QString& where, bool cellBoxClosedByEscape) {
    SCOPED_TRACE(where.toStdString());
    QApplication::processEvents();
    const QList<QWidget*> reading = support::readingOrder(w);
    ASSERT_FALSE(reading.isEmpty());
    QList<QWidget*> walked;
    reading.front()->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < 4 * reading.size(); ++presses) {
        QWidget* at = QApplication::focusWidget();
        if (at && cellBoxClosedByEscape && at->objectName() == QLatin1String("txtEntry")) {
            QTest::keyClick(at, Qt::Key_Escape);
            at = QApplication::focusWidget();
        }
        if (!at) break;
        if (!walked.isEmpty() && walked.front() == at && walked.size() > 1) break;  // round the chain
        if (!walked.contains(at)) walked << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_EQ(walked, reading) << "Tab:     " << support::describe(walked) << "\nreading: " << support::describe(reading);
}

TEST_P(TabOrder, OpensWhereTheClerkTypesAndTabFollowsTheReadingOrder) {
    const WindowCase& c = GetParam();
    if (c.mayOpen) dialogs.allowWindow(QString::fromLatin1(c.mayOpen));
    std::unique_ptr<QWidget> w = c.make();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    const QList<QWidget*> reading = support::readingOrder(w.get());
    ASSERT_FALSE(reading.isEmpty());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (QLatin1String(c.firstFocus) == QLatin1String("*")) {
    } else if (*c.firstFocus) EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.firstFocus));
    else EXPECT_EQ(focus, reading.front()) << "first: " << support::describe({focus});

    if (c.prepare) c.prepare(w.get(), dialogs);
    walkInReadingOrder(w.get(), QStringLiteral("as opened"), c.cellBoxClosedByEscape);
    // Every other page of every tab control, brought to the front as a click on its caption does.
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(w.get())) continue;
        const int opened = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == opened || !tabs->isTabEnabled(page)) continue;
            tabs->setCurrentIndex(page);
            walkInReadingOrder(w.get(), tabs->objectName() + QStringLiteral(" page \"") + tabs->tabText(page) + QLatin1Char('"'), c.cellBoxClosedByEscape);
        }
        tabs->setCurrentIndex(opened);
    }
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, TabOrder, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });
