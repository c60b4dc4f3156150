/*
 * The daily report dialog: one date box, with Ok and Cancel. The code given at construction fixes
 * which report it prints. Ok checks the date, formats it as mm/dd/yyyy, and branches on the code.
 * The two film reports first run a server preparation under a wait cursor, then print one shared
 * template with their own heading. DIPS-REPORT and 24HOURS print directly, and any other code
 * prints the in-patient or out-patient census.
 */
#include "reports/frmDaily.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "reports/ReportDialogLayout.h"
#include "reports/ReportPrints.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Both helpers give an empty string when no user is logged in.
QString employeeCode() { return session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(); }
QString employeeName() { return session().CurrentUser ? session().CurrentUser->employeename() : QString(); }
}  // namespace

frmDaily::frmDaily(const QString& dailyReportCode, QWidget* parent) : vb::Form(parent), DailyReportCode(dailyReportCode) {
    setObjectName(QStringLiteral("frmDaily"));
    setWindowTitle(QStringLiteral("Report Generation"));
    // Enter does not move on here: the date-dialog layout's filter on its last row, this box,
    // makes Enter go to Ok and press it instead.
    mskRange1 = reports::DateBox(this, "mskRange1", false);
    const reports::DialogButtons buttons =
        reports::LayOutDateDialog(this, QStringLiteral("Daily Census"), {{QStringLiteral("Enter Date (mm/dd/yyyy)"), mskRange1}});
    cmdOk = buttons.first;
    cmdCancel = buttons.second;

    connectGuarded(cmdOk, &QPushButton::clicked, &frmDaily::cmdOk_Click);
}

void frmDaily::Form_Load() {
    // The workstation's date, on every opening.
    mskRange1->setText(vb::Date().toString(QStringLiteral("MM/dd/yyyy")));
    mskRange1->setFocus();
}

void frmDaily::cmdOk_Click() {
    // A text that is no date is refused as the date-range dialog refuses it.
    const QDate date = reports::CheckedDate(mskRange1);
    // On an invalid date nothing prints and the dialog stays open.
    if (!date.isValid()) return;
    const QString formatted = reports::MonthDayYear(date);
    // The code compares exactly and is case-sensitive.
    const QString code = DailyReportCode;
    if (code == QLatin1String("XRAY-FILM")) {
        PrintFilmConsumption(formatted);
    } else if (code == QLatin1String("XRAY-WASTE")) {
        PrintFilmWastage(formatted);
    } else if (code == QLatin1String("DIPS-REPORT")) {
        PrintDipsReport();
    } else if (code == QLatin1String("24HOURS")) {
        // The same date is passed as start and end, so the report covers that one day.
        ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("RadioFilm.rpt"),
                                              .WindowCaption = QStringLiteral("24 Hours Report"),
                                              .Parameters = {{QStringLiteral("@StartDate"), formatted},
                                                             {QStringLiteral("@EndDate"), formatted},
                                                             {QStringLiteral("Hospital"), session().HospitalName},
                                                             {QStringLiteral("Address"), session().HospitalAddress},
                                                             {QStringLiteral("PreparedBy"), employeeName()}},
                                              .HospitalProperties = true,
                                              .AskPrinter = true});
    } else {
        // Every code not matched above lands here, and PrintDailyCensus picks the in-patient
        // template only for "IN".
        PrintDailyCensus(formatted);
    }
}

void frmDaily::PrintDailyCensus(const QString& formattedDate) {
    const bool in = DailyReportCode == QLatin1String("IN");
    ModFunc(SQLConnection()).PrintReport({.ReportFile = in ? QStringLiteral("DailyReport.rpt") : QStringLiteral("DailyReportOut.rpt"),
                                          .WindowCaption = in ? QStringLiteral("In-Patient Daily Report") : QStringLiteral("OPD Daily Report"),
                                          .Parameters = {{QStringLiteral("ReportDate"), formattedDate}},
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
}

void frmDaily::PrintFilmConsumption(const QString& formattedDate) {
    {
        // The cursor is scoped to this block, so it is restored before the viewer opens, and also
        // if the procedure throws.
        vb::WaitCursor wait;
        reports::DailyPreparation(SQLConnection()).FilmConsumption(formattedDate, employeeCode());
    }
    PrintFilmReport(formattedDate, QStringLiteral("XRAY-FILM CONSUMPTION REPORTS"));
}

void frmDaily::PrintFilmWastage(const QString& formattedDate) {
    {
        vb::WaitCursor wait;
        reports::DailyPreparation(SQLConnection()).FilmWastage(formattedDate, employeeCode());
    }
    PrintFilmReport(formattedDate, QStringLiteral("XRAY-FILM WASTAGE REPORT"));
}

void frmDaily::PrintFilmReport(const QString& formattedDate, const QString& heading) {
    NamedReport print;
    print.ReportFile = QStringLiteral("RadioDaily.rpt");
    // The caption uses the box's text, which CheckedDate has just rewritten.
    print.WindowCaption = QStringLiteral("DAILY CENSUS REPORT ( ") + mskRange1->text() + QStringLiteral(")");
    print.Parameters = {{QStringLiteral("STRCENSUS"), heading},
                        {QStringLiteral("STRASOF"),
                         QStringLiteral("As of ") + vb::Format(vb::CDate(formattedDate), QStringLiteral("mmmm dd, yyyy"))},
                        {QStringLiteral("HOSPITAL"), session().HospitalName},
                        {QStringLiteral("ADDRESS"), session().HospitalAddress},
                        {QStringLiteral("USERID"), employeeCode()},
                        {QStringLiteral("ENCODER"), employeeName()}};
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmDaily::PrintDipsReport() {
    NamedReport print;
    print.ReportFile = QStringLiteral("RadioDailyDIPSReport.rpt");
    print.WindowCaption = QStringLiteral("DIPS REPORT");
    // The box's text serves as both start and end, so the range is that one day.
    print.Parameters = {{QStringLiteral("@STARTDATE"), mskRange1->text()}, {QStringLiteral("@ENDDATE"), mskRange1->text()},
                        {QStringLiteral("@REVENUEID"), session().DeptRevenueID},     {QStringLiteral("HOSPITALNAME"), session().HospitalName},
                        {QStringLiteral("HOSPITALADDRESS"), session().HospitalAddress}, {QStringLiteral("PREPAREDBY"), employeeName()}};
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmDaily::PrintDailyReport(const QString& kind, const QString& formattedDate) {
    // Kind "I" runs the DailyIn preparation and prints DailyReport.rpt. Any other kind skips the
    // preparation and prints OutDailyReport.rpt.
    if (kind == QLatin1String("I")) reports::DailyPreparation(SQLConnection()).DailyIn(formattedDate, employeeCode());
    NamedReport print;
    print.ReportFile = kind == QLatin1String("I") ? QStringLiteral("DailyReport.rpt") : QStringLiteral("OutDailyReport.rpt");
    print.WindowCaption = QStringLiteral("DAILY CENSUS REPORT ( ") + mskRange1->text() + QStringLiteral(")");
    print.Parameters = {{QStringLiteral("HOSPITAL"), session().HospitalName},
                        {QStringLiteral("ADDRESS"), session().HospitalAddress},
                        {QStringLiteral("ENCODER"), employeeName()},
                        {QStringLiteral("REPORTDATE"), mskRange1->text()}};
    ModFunc(SQLConnection()).PrintReport(print);
}
