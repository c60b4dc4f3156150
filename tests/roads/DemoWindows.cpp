#include "DemoWindows.h"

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
#include "db/Statement.h"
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
#include "results/formatted/SheetRegistry.h"
#include "results/formatted/frmFetalAnomalies.h"
#include "results/formatted/frmPrevious.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/frmResultFormat.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"
#include "shell/frmMain.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace roads_test {

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// A window made with no arguments.
template <class W>
WindowMaker made() {
    return [] { return std::unique_ptr<QWidget>(new W()); };
}

// The laboratory remarks of an exam of an admitted patient.
WindowMaker labRemarks() {
    return [] {
        auto* w = new assessment::frmRemarks;
        w->setExamID(QStringLiteral("L411"));
        w->setDeptID(QStringLiteral("LB"));
        w->setAdmissionNumber(QStringLiteral("2410140"));
        return std::unique_ptr<QWidget>(w);
    };
}

// The patient list as the assessment opens it for a kind of patient.
WindowMaker patientList() {
    return [] {
        auto* w = new frmPatientList;
        w->setListOption(4);
        return std::unique_ptr<QWidget>(w);
    };
}

// The section's request pick list.
WindowMaker requestSearch() {
    return [] {
        auto* w = new frmSearchRequest;
        w->setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"),
                             {db::slot(QStringLiteral("@A")), QStringLiteral("WC"), db::slot(QStringLiteral("@B"))}));
        return std::unique_ptr<QWidget>(w);
    };
}

// The generic pick list, on the revenue codes.
WindowMaker revenueCodeSearch() {
    return [] {
        auto* w = new frmSearch;
        w->setSearchCaption(QStringLiteral("Revenue Codes"));
        w->setQuery(clsRadioRevenueCode::SearchQuery());
        return std::unique_ptr<QWidget>(w);
    };
}

// A patient's results and film requests, and her previous results.
WindowMaker resultsFile() {
    return [] {
        auto* w = new frmResultsFile;
        w->setHospNum(QStringLiteral("000104512"));
        return std::unique_ptr<QWidget>(w);
    };
}
WindowMaker requestFile() {
    return [] {
        auto* w = new frmRequestFile;
        w->setHospNum(QStringLiteral("000104512"));
        return std::unique_ptr<QWidget>(w);
    };
}
WindowMaker previousResults() {
    return [] { return std::unique_ptr<QWidget>(new frmPrevious(QStringLiteral("000104512"))); };
}

// The film counts of a request, as the film road opens them once the request is picked.
template <class W>
WindowMaker filmCounts() {
    return [] {
        auto* w = new W(SQLConnection());
        w->setRequestNum(QStringLiteral("1001"));
        return std::unique_ptr<QWidget>(w);
    };
}

// The formatted result sheet of a format code, as the result roads open it, with its buttons
// enabled as they are once a request is loaded (the save and print buttons start disabled).
std::unique_ptr<QWidget> withButtonsEnabled(std::unique_ptr<QWidget> w) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) b->setEnabled(true);
    return w;
}
WindowMaker sheet(const char* formType) {
    return [formType] { return withButtonsEnabled(std::unique_ptr<QWidget>(results::makeSheet(QString::fromLatin1(formType)).release())); };
}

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

DemoWindow resultSheet(const char* name, WindowMaker make) {
    DemoWindow w{name, std::move(make), "txtSname"};
    w.sheet = true;
    return w;
}

}  // namespace

void PrintTo(const DemoWindow& w, std::ostream* os) { *os << w.name; }

const std::vector<DemoWindow>& demoWindows() {
    static const std::vector<DemoWindow> windows = {
        // The main window's roads.
        {"frmMain", made<frmMain>(), "*"},
        {"frmAssess", made<frmAssess>(), "txtSname"},
        // Leaving the last name runs the patient search: she is found first, as the clerk finds her.
        {.name = "frmInPatient", .make = made<frmInPatient>(), .firstFocus = "txtSname", .prepare = inPatientFound, .cellBoxClosedByEscape = true},
        {.name = "frmOutPatient", .make = made<frmOutPatient>(), .firstFocus = "grdTable", .prepare = doctorGiven},
        {"frmCashList", made<frmCashList>(), "txtSearch"},
        {"frmCSEntry", made<assessment::frmCSEntry>(), "txtPname"},
        // No patient type is chosen when it opens: the first key chooses one.
        {"frmRequestLab", made<assessment::frmRequestLab>(), "optType(1)", true},
        {"frmVerificationList", made<frmVerificationList>(), "txtLastName"},
        {"frmEntry", made<frmEntry>(), "txtSname"},
        // The formatted result sheets.
        resultSheet("frmObstetrics", sheet("2")),
        resultSheet("frmCongenital", sheet("3")),
        resultSheet("frmBiophysical", sheet("4")),
        resultSheet("frmTVS", sheet("5")),
        resultSheet("frmGynecologic", sheet("6")),
        resultSheet("frmHSSG", sheet("7")),
        resultSheet("frmTwin", sheet("8")),
        resultSheet("frmTwinFirstTri", sheet("9")),
        resultSheet("frmFetalAnomalies", [] { return withButtonsEnabled(std::make_unique<frmFetalAnomalies>()); }),
        {.name = "frmDateRange", .make = made<frmDateRange>(), .firstFocus = "mskRange1", .prepare = periodGiven},
        {"frmDaily", [] { return std::unique_ptr<QWidget>(new frmDaily(QStringLiteral("IN"))); }, "mskRange1"},
        {"frmInterpretBuild", made<frmInterpretBuild>(), "cmdNew", true},
        // Leaving the radiologist's last name for another box looks it up in the doctors' list.
        {.name = "frmDefaultRadio", .make = made<frmDefaultRadio>(), .firstFocus = "txtSname", .firstStop = true, .tabMayOpen = "MorvaneList"},
        {"frmExamBuild", made<frmExamBuild>(), "cmdNew", true},
        {"frmBuildFilms", made<frmBuildFilms>(), "txtCode", true},
        {"frmCancelChargeSlip", made<frmCancelChargeSlip>(), "txtSname"},
        {"frmTransaction", made<frmTransaction>(), "grdList"},
        {"frmWalkInUpdate", made<frmWalkInUpdate>(), "txtSearch"},
        {"frmReprint", made<frmReprint>(), "cmbPatientCode", true},
        {"frmVerifySlip", made<frmVerifySlip>(), "txtRefNum"},
        {"frmLedger", made<frmLedger>(), "cmbPatientCode", true},
        {"frmCensus", made<frmCensus>(), "optCensus0", true},
        {"frmFileNumbers", made<frmFileNumbers>(), "cmbDisplay", true},
        {"frmScheduling", made<assessment::frmScheduling>(), "dtDate"},
        {"frmChargeslipsetting", made<frmChargeslipsetting>(), "txtChargeslip", true},
        {"frmAssessStatus", made<frmAssessStatus>(), "txtSearch", true},
        {"frmNursingRequest", made<frmNursingRequest>(), "grdRequest"},
        // The first film size's count takes the typing.
        {"frmFilmsUsedEntry", filmCounts<frmFilmsUsedEntry>(), "txtEntry"},
        {"frmFilmsWasteEntry", filmCounts<frmFilmsWasteEntry>(), "txtEntry"},
        // Opened with no request, it offers the requests' pick list.
        {"frmBorrow", made<frmBorrow>(), "txtBorrowedBy", false, "frmSearchRequest"},
        // The remarks of an exam being ordered: typed first, Return then confirms.
        {"frmRemarks", labRemarks(), "txtRemarks"},
        // The list windows.
        {"frmPatientList", patientList(), "txtSearch"},
        {"frmSearchRequest", requestSearch(), "txtSearch"},
        {"frmSearch", revenueCodeSearch(), "txtSearchStr"},
        {"frmRegisteredOPD", made<frmRegisteredOPD>(), "txtSearch"},
        {"frmResultMaster", made<frmResultMaster>(), "txtSearch"},
        {"frmRequestMaster", made<frmRequestMaster>(), "txtSearch"},
        {"frmResultsFile", resultsFile(), "grdTable"},
        {"frmRequestFile", requestFile(), "grdTable"},
        {"frmPrevious", previousResults(), "grdList"},
        {"frmResultFormat", [] { return std::unique_ptr<QWidget>(new frmResultFormat(QStringLiteral("2001"))); }, "grdResultFormat"},
    };
    return windows;
}

std::vector<DemoWindow> windowsInReadingOrder() {
    std::vector<DemoWindow> walked;
    for (const DemoWindow& w : demoWindows())
        if (!w.sheet) walked.push_back(w);
    return walked;
}

}  // namespace roads_test
