// Every window the main window opens, and every list window, shown on the demo data as the clerk
// opens it: the keyboard is in the box where the clerk's first typing goes, and no two controls
// answer one access key (on any page of the window), so that every Alt key does what its caption
// says.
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
#include "results/formatted/ResultSheet.h"
#include "results/formatted/SheetRegistry.h"
#include "results/formatted/frmFetalAnomalies.h"
#include "results/formatted/frmPrevious.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/frmResultFormat.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"
#include "shell/frmMain.h"
#include "common/Globals.h"
#include "support/AccessKeys.h"
#include "DemoWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct OpenedWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    // The control that has the keyboard when the window opens: where the clerk types first ("*":
    // a window whose first key is a choice of the mouse or of Tab, not checked).
    const char* firstFocus;
    // A window it rightly opens as it opens (a pick list), closed at once.
    const char* mayOpen = nullptr;
};
void PrintTo(const OpenedWindow& c, std::ostream* os) { *os << c.name; }

// The formatted result sheet of a format code, as the result roads open it, with its buttons
// enabled as they are once a request is loaded (the save and print buttons start disabled).
std::unique_ptr<QWidget> withButtonsEnabled(std::unique_ptr<QWidget> w) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) b->setEnabled(true);
    return w;
}

std::function<std::unique_ptr<QWidget>()> sheet(const char* formType) {
    return [formType] { return withButtonsEnabled(std::unique_ptr<QWidget>(results::makeSheet(QString::fromLatin1(formType)).release())); };
}

using roads_test::made;

const OpenedWindow kOpened[] = {
    // The main window's roads.
    {"frmMain", made<frmMain>(), "*"},
    {"frmAssess", made<frmAssess>(), "txtSname"},
    {"frmInPatient", made<frmInPatient>(), "txtSname"},
    {"frmOutPatient", made<frmOutPatient>(), "grdTable"},
    {"frmCashList", made<frmCashList>(), "txtSearch"},
    {"frmCSEntry", made<assessment::frmCSEntry>(), "txtPname"},
    // No patient type is chosen when it opens: the first key chooses one.
    {"frmRequestLab", made<assessment::frmRequestLab>(), "optType(1)"},
    {"frmVerificationList", made<frmVerificationList>(), "txtLastName"},
    {"frmEntry", made<frmEntry>(), "txtSname"},
    // The formatted result sheets.
    {"frmObstetrics", sheet("2"), "txtSname"},
    {"frmCongenital", sheet("3"), "txtSname"},
    {"frmBiophysical", sheet("4"), "txtSname"},
    {"frmTVS", sheet("5"), "txtSname"},
    {"frmGynecologic", sheet("6"), "txtSname"},
    {"frmHSSG", sheet("7"), "txtSname"},
    {"frmTwin", sheet("8"), "txtSname"},
    {"frmTwinFirstTri", sheet("9"), "txtSname"},
    {"frmFetalAnomalies", [] { return withButtonsEnabled(std::make_unique<frmFetalAnomalies>()); }, "txtSname"},
    {"frmDateRange", made<frmDateRange>(), "mskRange1"},
    {"frmDaily", [] { return std::unique_ptr<QWidget>(new frmDaily(QStringLiteral("IN"))); }, "mskRange1"},
    {"frmInterpretBuild", made<frmInterpretBuild>(), "cmdNew"},
    {"frmDefaultRadio", made<frmDefaultRadio>(), "txtSname"},
    {"frmExamBuild", made<frmExamBuild>(), "cmdNew"},
    {"frmBuildFilms", made<frmBuildFilms>(), "txtCode"},
    {"frmCancelChargeSlip", made<frmCancelChargeSlip>(), "txtSname"},
    {"frmTransaction", made<frmTransaction>(), "grdList"},
    {"frmWalkInUpdate", made<frmWalkInUpdate>(), "txtSearch"},
    {"frmReprint", made<frmReprint>(), "cmbPatientCode"},
    {"frmVerifySlip", made<frmVerifySlip>(), "txtRefNum"},
    {"frmLedger", made<frmLedger>(), "cmbPatientCode"},
    {"frmCensus", made<frmCensus>(), "optCensus0"},
    {"frmFileNumbers", made<frmFileNumbers>(), "cmbDisplay"},
    {"frmScheduling", made<assessment::frmScheduling>(), "dtDate"},
    {"frmChargeslipsetting", made<frmChargeslipsetting>(), "txtChargeslip"},
    {"frmAssessStatus", made<frmAssessStatus>(), "txtSearch"},
    {"frmNursingRequest", made<frmNursingRequest>(), "grdRequest"},
    {"frmFilmsUsedEntry", [] { return std::unique_ptr<QWidget>(new frmFilmsUsedEntry(SQLConnection())); }, "txtEntry"},
    {"frmFilmsWasteEntry", [] { return std::unique_ptr<QWidget>(new frmFilmsWasteEntry(SQLConnection())); }, "txtEntry"},
    // Opened with no request, it offers the requests' pick list.
    {"frmBorrow", made<frmBorrow>(), "txtBorrowedBy", "frmSearchRequest"},
    // The remarks of an exam being ordered: typed first, Return then confirms.
    {"frmRemarks", roads_test::labRemarks(), "txtRemarks"},
    // The list windows.
    {"frmPatientList",
     [] {
         auto* w = new frmPatientList;
         w->setListOption(4);
         return std::unique_ptr<QWidget>(w);
     },
     "txtSearch"},
    {"frmSearchRequest", roads_test::requestSearch(), "txtSearch"},
    {"frmSearch", roads_test::revenueCodeSearch(), "txtSearchStr"},
    {"frmRegisteredOPD", made<frmRegisteredOPD>(), "txtSearch"},
    {"frmResultMaster", made<frmResultMaster>(), "txtSearch"},
    {"frmRequestMaster", made<frmRequestMaster>(), "txtSearch"},
    {"frmResultsFile", roads_test::resultsFile(), "grdTable"},
    {"frmRequestFile", roads_test::requestFile(), "grdTable"},
    {"frmPrevious", roads_test::previousResults(), "grdList"},
    {"frmResultFormat", [] { return std::unique_ptr<QWidget>(new frmResultFormat(QStringLiteral("2006"))); }, "grdResultFormat"},
};

class OpenedWindows : public ::testing::TestWithParam<OpenedWindow> {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;

    std::unique_ptr<QWidget> open() {
        if (GetParam().mayOpen) dialogs.allowWindow(QString::fromLatin1(GetParam().mayOpen));
        std::unique_ptr<QWidget> w = GetParam().make();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        return w;
    }
};

}  // namespace

TEST_P(OpenedWindows, OpenWithTheKeyboardWhereTheFirstTypingGoes) {
    const OpenedWindow& c = GetParam();
    std::unique_ptr<QWidget> w = open();
    QWidget* focus = QApplication::focusWidget();
    if (QLatin1String(c.firstFocus) == QLatin1String("*"))
        GTEST_SKIP() << "no one box takes the first typing; the keyboard is in "
                     << (focus ? focus->objectName().toStdString() + " " + focus->metaObject()->className() : "nothing");
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
    EXPECT_EQ(focus->window(), w.get());
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.firstFocus)) << "the keyboard is in "
                                                                      << focus->metaObject()->className();
    w->close();
}

TEST_P(OpenedWindows, NoTwoControlsAnswerOneAccessKey) {
    std::unique_ptr<QWidget> w = open();
    const QStringList shared = support::sharedAccessKeysOnEveryPage(w.get());
    EXPECT_TRUE(shared.isEmpty()) << shared.join(QStringLiteral("\n")).toStdString();
    w->close();
}

// On the screens the section works on (ctest runs these cases again at 1024 x 768 and 1366 x 768),
// every window opens whole on the screen: no frame, button or box beyond its edges.
TEST_P(OpenedWindows, OpenWholeOnTheScreen) {
    std::unique_ptr<QWidget> w = open();
    const QRect screen = w->screen()->availableGeometry();
    if (screen.width() < 1024 || screen.height() < 768)
        GTEST_SKIP() << "a " << screen.width() << "x" << screen.height() << " screen is smaller than any the section works on";
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << GetParam().name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " on a " << screen.width() << "x" << screen.height() << " screen";
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedWindows, ::testing::ValuesIn(kOpened),
                         [](const ::testing::TestParamInfo<OpenedWindow>& tested) { return std::string(tested.param.name); });
