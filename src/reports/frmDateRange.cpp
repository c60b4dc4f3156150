/*
 * Runs the period-report dialog: two date boxes are checked when the focus moves between controls
 * and again on OK, then the code given through setReportCode picks the print. Audit and income
 * reports are built here as named reports and sent to a modeless viewer after the dialog closes.
 * Every other code is looked up in the shared period-print table and passed to PrintReport with
 * the typed beginning and ending text. The checking_ flag ties the focus filter to the date
 * checks, so that putting the focus back during one check starts no second check.
 */
#include "reports/frmDateRange.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "reports/ReportDialogLayout.h"
#include "reports/ReportPrints.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "common/SectionCodes.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

frmDateRange::frmDateRange(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmDateRange"));
    setWindowTitle(QStringLiteral("Reports"));
    // Both boxes come from the shared report helper; LayOutDateDialog lays them out with their
    // captions and makes the OK and Cancel pair, returned as first and second.
    mskRange1 = reports::DateBox(this, "mskRange1", true);
    mskRange2 = reports::DateBox(this, "mskRange2", true);
    const reports::DialogButtons buttons = reports::LayOutDateDialog(
        this, QStringLiteral("Report Generation"),
        {{QStringLiteral("Beginning Date of the report"), mskRange1}, {QStringLiteral("Ending Date of the report"), mskRange2}});
    cmdOk = buttons.first;
    cmdCancel = buttons.second;

    // Tab goes beginning date, ending date, OK, Cancel. eventFilter watches both boxes, so leaving
    // either one checks its date.
    vb::chainTabStops({mskRange1, mskRange2, cmdOk, cmdCancel});
    mskRange1->installEventFilter(this);
    mskRange2->installEventFilter(this);
    connectGuarded(cmdOk, &QPushButton::clicked, &frmDateRange::cmdOk_Click);
}

void frmDateRange::Form_Load() {
    // Each load starts empty, so dates typed for an earlier report are not carried over.
    mskRange1->clear();
    mskRange2->clear();
    mskRange1->setFocus();
}

// A box the focus leaves for another control of the window must hold a date; Cancel does not ask.
bool frmDateRange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == mskRange1 || watched == mskRange2)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        // Only a move to another control inside this window counts. No check starts when the focus
        // goes to another window or a popup (such as the check's own message box), stays on the
        // same box, or goes to Cancel.
        const bool validates = !checking_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                               next && next != watched && next != cmdCancel && isAncestorOf(next);
        if (validates) {
            // Putting the focus back is no leaving of the other box: it is not checked then.
            checking_ = true;
            reports::CheckedDate(static_cast<vb::DateBox*>(watched));
            checking_ = false;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

void frmDateRange::cmdOk_Click() {
    // The ending date is checked only once the beginning date is valid.
    const QDate first = reports::CheckedDate(mskRange1);
    if (!first.isValid()) return;
    const QDate last = reports::CheckedDate(mskRange2);
    if (!last.isValid()) return;
    // Equal dates pass, so a one-day period is allowed.
    if (first > last) {
        vb::MsgBox(QStringLiteral("The ending date must be equal or greater than ending date."), vb::vbExclamation);
        return;
    }
    // Upper-casing lets a caller pass "audit" or "Audit" for the same report.
    const QString code = ReportCode_.toUpper();
    // The reports receive the boxes' text as typed, not the checked QDate values.
    const QString beginning = mskRange1->text();
    const QString ending = mskRange2->text();
    if (code == QLatin1String("AUDIT")) {
        PrintAuditReport();
        return;
    }
    if (code == QLatin1String("INCOME")) {
        PrintIncomeReport();
        return;
    }
    // Any other code is looked up in the shared period-print table. A code not found there prints
    // nothing and leaves the dialog open with no message.
    const reports::PeriodPrint* print = reports::FindPeriodPrint(code);
    if (!print) return;
    // When the table entry asks for it, a missing template file stops the print here.
    if (print->testsFile && !reports::TemplateIsThere(ReportTemplatePath(print->file))) return;
    ModFunc(SQLConnection()).PrintReport({.ReportFile = print->file,
                                          .DatabaseName = print->database,
                                          .WindowCaption = print->caption,
                                          .Parameters = print->values(beginning, ending),
                                          .HospitalProperties = true,
                                          .FitWidth = print->fitWidth,
                                          .AskPrinter = true});
}

void frmDateRange::PrintAuditReport() {
    NamedReport print;
    print.ReportFile = QStringLiteral("AuditReport.rpt");
    print.WindowCaption = QStringLiteral("Audit Report");
    print.Match = report::NameMatch::Exact;
    print.Parameters = {{QStringLiteral("Hospital"), session().HospitalName},
                        {QStringLiteral("Address"), session().HospitalAddress},
                        {QStringLiteral("@FirstDay"), mskRange1->text()},
                        {QStringLiteral("@LastDay"), mskRange2->text()},
                        {QStringLiteral("Title"), QStringLiteral("Womens Care Audit Report")},
                        {QStringLiteral("@RevenueID"), session().DeptRevenueID}};
    print.Show = report::Destination::ModelessViewer;
    print.FindBox = true;
    // The parameters already hold the dates' text, so the dialog can close before the modeless
    // viewer opens.
    close();
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmDateRange::PrintIncomeReport() {
    NamedReport print;
    print.ReportFile = QStringLiteral("RadioIncome.rpt");
    print.WindowCaption = QStringLiteral("Income Report");
    print.Match = report::NameMatch::Exact;
    print.Parameters = {{QStringLiteral("Hospital"), session().HospitalName},
                        {QStringLiteral("Address"), session().HospitalAddress},
                        {QStringLiteral("@RevenueID"), session().DeptRevenueID}};
    QString department;
    // Only the X-ray, CT scan and ultrasound sections get a Department caption. For any other
    // revenue ID that parameter is left out of the list.
    if (session().DeptRevenueID == sections::kXRay) department = QStringLiteral("X-RAY SECTION");
    else if (session().DeptRevenueID == sections::kCTScan) department = QStringLiteral("C.T. SCAN SECTION");
    else if (session().DeptRevenueID == sections::kUltrasound) department = QStringLiteral("ULTRASOUND SECTION");
    if (!department.isEmpty()) print.Parameters.append({QStringLiteral("Department"), department});
    print.Parameters.append({QStringLiteral("@StartDate"), mskRange1->text()});
    print.Parameters.append({QStringLiteral("@EndDate"), mskRange2->text()});
    print.Show = report::Destination::ModelessViewer;
    print.FindBox = true;
    close();
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmDateRange::PrintDoctorsContributionNoHeading() {
    NamedReport print;
    print.ReportFile = QStringLiteral("DoctorsContribution_NoHeading.rpt");
    print.WindowCaption = QStringLiteral("DOCTORS CONTRIBUTION REPORT");
    // The type is 0, and the company name, address and heading are sent empty. Match and Show keep
    // NamedReport's defaults.
    print.Parameters = {{QStringLiteral("@STARTDATE"), mskRange1->text()},
                        {QStringLiteral("@ENDDATE"), mskRange2->text()},
                        {QStringLiteral("@TYPE"), 0},
                        {QStringLiteral("CompanyName"), QString()},
                        {QStringLiteral("CompanyAddress"), QString()},
                        {QStringLiteral("ReportHeading"), QString()}};
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmDateRange::PrintMonthReport() {
    const QDate ending = vb::CDate(mskRange2->text());
    NamedReport print;
    print.ReportFile = QStringLiteral("XRMonth.rpt");
    print.WindowCaption = QStringLiteral("MONTHLY REPORT");
    // The year is written as a signed number: a blank before it. It is the ending date's year (not
    // the year of the day of printing), so that December printed in January names its own year.
    print.Parameters = {{QStringLiteral("MONTHOF"), QStringLiteral("AS OF ") + vb::Format(ending, QStringLiteral("mmmm")) +
                                                        QStringLiteral(",  ") + QString::number(ending.year())},
                        {QStringLiteral("HOSPITAL"), session().HospitalName},
                        {QStringLiteral("ADDRESS"), session().HospitalAddress},
                        {QStringLiteral("USERID"), session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString()},
                        {QStringLiteral("@BEGINDATE"), mskRange1->text()},
                        {QStringLiteral("@ENDDATE"), mskRange2->text()}};
    ModFunc(SQLConnection()).PrintReport(print);
}
