// The main window's table of controls that open something: the picture buttons of the category
// panels, the command buttons of the command panels and the menus with their items, in the order
// they are made. A new road into a window is one row here (and, while its window is not yet part
// of the program, one function in frmMain_Routes.cpp).
#include "frmMain.h"

#include "common/Globals.h"
#include "vb/Runtime.h"

#include <QCursor>
#include <QMenu>

namespace {

using Route = frmMain::Route;
using Go = frmMain::Go;

// Builds a Route in its field order: kind, name, caption, place, slot, go, available, shortcut.
// Only the caption is converted. Name and place keep the pointers passed, and every row below
// passes string literals, which last for the whole run.
Route picture(const char* name, const char* caption, const char* panel, int slot, Go go, bool available = true) {
    return {Route::PictureButton, name, QString::fromLatin1(caption), panel, slot, std::move(go), available, {}};
}
Route command(const char* name, const char* caption, const char* panel, int slot, Go go, bool available = true) {
    return {Route::CommandButton, name, QString::fromLatin1(caption), panel, slot, std::move(go), available, {}};
}
// A menu row has no slot and no function; a null parent puts it on the menu bar.
Route menu(const char* name, const char* caption, const char* parent, bool available = true) {
    return {Route::Menu, name, QString::fromLatin1(caption), parent, 0, {}, available, {}};
}
// With the empty default shortcut, buildRoutes sets no shortcut and adds no window-wide action.
Route item(const char* name, const char* caption, const char* menu, Go go, bool available = true, QKeySequence shortcut = {}) {
    return {Route::MenuItem, name, QString::fromLatin1(caption), menu, 0, std::move(go), available, shortcut};
}
// A separator carries only the menu it goes into; its empty name is never set on anything.
Route separator(const char* menu) { return {Route::Separator, "", QString(), menu, 0, {}, true, {}}; }

}  // namespace

// The table is made once, on the first call, and later calls return the same vector. The helper
// lambdas below are used only while that first call builds it.
const std::vector<frmMain::Route>& frmMain::routes() {
    // Opening a command panel, or leaving it before a road.
    auto open = [](QWidget* frmMain::*panel) { return [panel](frmMain& m) { m.openCommandPanel(m.*panel); }; };
    // Closes the panel, which enables the left column again, then runs the road. A null road, as
    // for Back to Menu, only closes.
    auto leave = [](QWidget* frmMain::*panel, void (frmMain::*road)()) {
        return [panel, road](frmMain& m) {
            m.closeCommandPanel(m.*panel);
            if (road) (m.*road)();
        };
    };
    // The report code stays a const char* until the click, when it becomes the QString that
    // showDaily takes.
    auto daily = [](const char* code) {
        return [code](frmMain& m) {
            m.showDaily(QString::fromLatin1(code));
        };
    };
    auto dateRange = [](const char* code) { return [code](frmMain& m) { m.showDateRange(QString::fromLatin1(code)); }; };
    // The value is set before runFilmRoad, which reads it back through FilmAdjustOrWaste(). The
    // table passes 1 for adjustment and 2 for wastage.
    auto film = [](int adjustOrWaste) {
        return [adjustOrWaste](frmMain& m) {
            m.setFilmAdjustOrWaste(adjustOrWaste);
            m.runFilmRoad();
        };
    };
    auto censusDaily = [](const char* code) {
        // The daily panel stays shown; the left column works again.
        return [code](frmMain& m) {
            // openCommandPanel disabled the left column when this panel opened. This enables it
            // again without closing the panel.
            m.pctMainMenu->setEnabled(true);
            m.showDaily(QString::fromLatin1(code));
        };
    };

    // Rows are made in this order, and menus come before the items that name them. buildRoutes
    // looks up ToolbarButton1 and mnuLock by name after its loop, so those rows must keep their
    // names. Two pairs share a slot: btnAdjust with btnWaste, and cmdFileNumbers with cmdCensus.
    // In each pair the first is stored unavailable, so buildRoutes hides it.
    static const std::vector<Route> table = {
        picture("btnAssessment", "Assessment", "pctRequest", 0, &frmMain::showAssess),
        picture("btnOutRequest", "Out-Patient Request", "pctRequest", 1, open(&frmMain::pctOutType)),
        picture("btnInRequest", "In-Patient Request", "pctRequest", 2, &frmMain::showInPatient),
        picture("btnCSRRequest", "CSSR Request", "pctRequest", 3, &frmMain::showCSEntry),
        picture("btnLBRequest", "Laboratory Request", "pctRequest", 4, &frmMain::showRequestLab),

        picture("btnResultEntry", "Result Entry", "pctResults", 0, [](frmMain& m) { m.popupMenu("mnuResult"); }),
        picture("btnInquiry", "Inquiry / Retrieve", "pctResults", 1, &frmMain::runResultInquiry),
        picture("btnVerify", "Verification", "pctResults", 2, &frmMain::showVerificationList),
        picture("btnBorrow", "Borrowed Film", "pctResults", 3, &frmMain::runBorrowedFilmRoad, false),

        picture("btnTransReport", "Monthly Transaction Report", "pctReports", 0, dateRange("MONTH")),
        picture("btnDailyCensus", "Daily Census  Report", "pctReports", 1, open(&frmMain::pctDailyCensus)),
        picture("btnOtherReports", "Other Reports", "pctReports", 2, [](frmMain& m) { m.popupMenu("mnuReports"); }),

        picture("btnInterpretation", "Interpretation", "pctBuildFile", 0, &frmMain::showInterpretBuild),
        picture("btnDefault", "Default Radiologist", "pctBuildFile", 1, &frmMain::showDefaultRadio),
        picture("btnExam", "Examination", "pctBuildFile", 2, &frmMain::showExamBuild, false),
        picture("btnFilms", "Films", "pctBuildFile", 3, &frmMain::showBuildFilms, false),

        picture("btnCancellation", "Request Cancellation", "pctMaintenance", 0, &frmMain::runChargeSlipCancellation),
        picture("btnOtherOptions", "Other Options", "pctMaintenance", 1,
                [](frmMain& m) {
                    // Puts the panel at (60, 2340) twips, the place buildLayout first gave it,
                    // before it is shown.
                    m.pctOtherOptions->move(vb::twips(60), vb::twips(2340));
                    // Disables the left column. The panel's Back to Menu row, or another leave
                    // row, enables it again.
                    m.openCommandPanel(m.pctOtherOptions);
                }),
        picture("btnAdjust", "Film Adjustment", "pctMaintenance", 2, film(1), false),
        picture("btnWaste", "Film Wastage", "pctMaintenance", 2, film(2), false),

        picture("ToolbarButton1", "Request Forms", "Picture2", 0, &frmMain::showTransaction),

        command("cmdCash", "Cash Patient Entry", "pctOutType", 0, leave(&frmMain::pctOutType, &frmMain::showCashList)),
        command("cmdCharge", "Charge Patient Entry", "pctOutType", 1, leave(&frmMain::pctOutType, &frmMain::runOutPatientChargeCheck)),
        command("cmdBack", "Back to Menu", "pctOutType", 2, leave(&frmMain::pctOutType, nullptr)),

        command("cmdInDaily", "In-Patient Daily Census", "pctDailyCensus", 0, censusDaily("IN")),
        command("cmdOutDaily", "Out-Patient Daily Census", "pctDailyCensus", 1, censusDaily("OUT")),
        command("cmdBackDaily", "Back to Menu", "pctDailyCensus", 2, leave(&frmMain::pctDailyCensus, nullptr)),

        command("cmdWalkInUpdate", "&Walk-in Master File Update", "pctOtherOptions", 0, leave(&frmMain::pctOtherOptions, &frmMain::showWalkInUpdate)),
        command("cmdDuplicate", "Charge Slip &Duplicate", "pctOtherOptions", 1, leave(&frmMain::pctOtherOptions, &frmMain::showReprint)),
        command("cmdSlip", "Slip &Verification", "pctOtherOptions", 2, leave(&frmMain::pctOtherOptions, &frmMain::showVerifySlip)),
        command("cmdLedger", "Patient's &Ledger", "pctOtherOptions", 3, leave(&frmMain::pctOtherOptions, &frmMain::showLedger)),
        command("cmdFileNumbers", "&File Numbers Used", "pctOtherOptions", 4, leave(&frmMain::pctOtherOptions, &frmMain::showFileNumbers), false),
        command("cmdCensus", "&Inpatient Census", "pctOtherOptions", 4, leave(&frmMain::pctOtherOptions, &frmMain::showCensus)),
        // These two leave the panel open and the left column disabled.
        command("cmdSchedule", "&Scheduling", "pctOtherOptions", 5, &frmMain::showScheduling),
        command("Command7", "Charge Slip Settings", "pctOtherOptions", 6, [](frmMain& m) { m.showChargeslipSetting(false); }),
        command("cmdOtherOptionsBack", "Back to Menu", "pctOtherOptions", 7, leave(&frmMain::pctOtherOptions, nullptr)),

        // The menu bar; items stored unavailable are drawn greyed.
        menu("mnuResultEntry", "Result Entry", nullptr, false),
        item("mnuResultFree", "Free Typing Result ", "mnuResultEntry", &frmMain::showEntry, false),
        item("mnuResultFormatted", "Formatted Results", "mnuResultEntry", &frmMain::runFormattedResultEntry),

        // The menus leave Alt+R to the Request category button: Other Reports answers Alt+T, Request
        // Alt+Q.
        menu("mnuReports", "O&ther Reports", nullptr),
        item("mnuReportAssess", "&Assessment Status", "mnuReports", &frmMain::showAssessStatus),
        item("mnuReportAudit", "A&udit Report", "mnuReports", dateRange("audit")),
        menu("mnuReportIncome", "&Income Report", "mnuReports", false),
        item("mnuIPD", "Income Reportt", "mnuReportIncome", dateRange("incomeipd")),
        item("mnuOPD", "Out-Patient", "mnuReportIncome", dateRange("incomeopd"), false),
        item("mnuReportBorrow", "&Borrowed Films Report", "mnuReports", &frmMain::showBorrowReport, false),
        item("mnuReportReturn", "&Returned Films Report", "mnuReports", &frmMain::showReturnReport, false),
        item("mnuXrayConsumption", "Xray Film Consumption Reports", "mnuReports", daily("XRAY-FILM"), false),
        item("mnuWasteFilm", "Xray Film Wastage Reports", "mnuReports", daily("XRAY-WASTE"), false),
        item("mnu24HrsFilm", "Xray Film 24 Hours Report", "mnuReports", daily("24HOURS"), false),
        item("mnuDipsReport", "Radiology D.I.P.S. Report", "mnuReports", daily("DIPS-REPORT"), false),
        separator("mnuReports"),
        item("mnuReportStat", "&Statistical Monthly Report", "mnuReports", dateRange("stat")),
        item("mnuReportStatGrouped", "Statiscal Report (Grouped)", "mnuReports", dateRange("statgrouped"), false),
        item("mnuReportStatGroupedExams", "Statiscal Report (Grouped-WithExams)", "mnuReports", dateRange("statgroupedexams"), false),
        item("mnuReportStatDoctor", "Statistical Report by Referring &Doctor", "mnuReports", dateRange("statdoc"), false),
        item("mnuReportStatPirenna", "Statiscal Report (Pirenna)", "mnuReports", dateRange("statpirenna"), false),
        item("mnuReportDoctorsContribution", "Doctors &Contribution", "mnuReports", dateRange("DocContribution"), false),

        menu("mnuRequest", "Re&quest", nullptr),
        item("mnuAssessment", "Assessment Entry", "mnuRequest", &frmMain::showAssess, true, Qt::Key_F1),

        menu("mnuResult", "Result", nullptr),
        item("mnuEntry", "Result Entry", "mnuResult", &frmMain::runFormattedResultEntry, true, Qt::Key_F2),
        item("mnuInquiry", "Result Inquiry", "mnuResult", &frmMain::runResultInquiry, true, Qt::Key_F3),

        menu("mnuFile", "&Others", nullptr),
        item("mnuLock", "&Lock Computer", "mnuFile", &frmMain::mnuLock_Click, true, QKeySequence(Qt::CTRL | Qt::Key_L)),
        item("mnuChargeslipSettings", "Chargeslip Settings", "mnuFile",
             [](frmMain& m) { m.showChargeslipSetting(true); },
             false),

        // The result formats as a menu: stored unavailable, its items do nothing.
        menu("mnuResultFormat", "Result Format", nullptr, false),
        item("", "Gynecologic Report", "mnuResultFormat", {}),
        item("", "Obstetric Report", "mnuResultFormat", {}),
        item("", "Congenital Anomaly Scan", "mnuResultFormat", {}),
        item("", "Biophysical Profile", "mnuResultFormat", {}),
        item("", "1st Trimester Report", "mnuResultFormat", {}),
        item("", "Twin Obstetrical Report", "mnuResultFormat", {}),
        item("", "Gynecologic Report (HSSG)", "mnuResultFormat", {}),
        item("", "Fetal Echocardiography Report", "mnuResultFormat", {}),
    };
    // Returns a reference to the function's static vector, which stays valid for the rest of the
    // run.
    return table;
}
