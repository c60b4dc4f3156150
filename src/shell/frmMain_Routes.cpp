// The main window's roads into the other parts of the program. Each opens its window modally
// with the values it needs; the main window reads nothing back. A window this build does not have
// yet is said quietly in the status row.
#include "frmMain.h"

#include "assessment/frmCSEntry.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmScheduling.h"
#include "common/Globals.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmTransaction.h"
#include "vb/Dialogs.h"

void frmMain::notInstalled(const QString& task) {
    setNote(task + QStringLiteral(" is not available in this version."));
}

void frmMain::showAssess() { notInstalled(QStringLiteral("Assessment entry")); }                  // frmAssess
void frmMain::showInPatient() { requests::RunInPatientEntry(this); }                                 // frmInPatient
void frmMain::showCSEntry() { assessment::RunCSEntry(this); }                                        // frmCSEntry
void frmMain::showRequestLab() { assessment::RunRequestLab(this); }                                  // frmRequestLab
void frmMain::runResultInquiry() { notInstalled(QStringLiteral("Result inquiry")); }              // result inquiry road
void frmMain::runFormattedResultEntry() { notInstalled(QStringLiteral("Result entry")); }         // formatted result entry road
void frmMain::showVerificationList() { notInstalled(QStringLiteral("Result verification")); }    // frmVerificationList
void frmMain::showEntry() { notInstalled(QStringLiteral("Free typing result")); }                 // frmEntry
void frmMain::runBorrowedFilmRoad() { notInstalled(QStringLiteral("Borrowed films")); }           // borrowed-film road
void frmMain::runFilmRoad() {                                                                     // film road, reads FilmAdjustOrWaste
    notInstalled(FilmAdjustOrWaste() == 2 ? QStringLiteral("Film wastage") : QStringLiteral("Film adjustment"));
}
void frmMain::showDateRange(const QString& reportCode) {                                          // frmDateRange.ReportCode = reportCode
    notInstalled(QStringLiteral("The report dialog (%1)").arg(reportCode));
}
void frmMain::showDaily() { notInstalled(QStringLiteral("The daily report (%1)").arg(DailyReportCode)); }  // frmDaily
void frmMain::showInterpretBuild() { notInstalled(QStringLiteral("Interpretation master")); }     // frmInterpretBuild
void frmMain::showDefaultRadio() { notInstalled(QStringLiteral("Default radiologist master")); }  // frmDefaultRadio
void frmMain::showExamBuild() { notInstalled(QStringLiteral("Examination master")); }            // frmExamBuild
void frmMain::showBuildFilms() { notInstalled(QStringLiteral("Films master")); }                 // frmBuildFilms
void frmMain::runChargeSlipCancellation() { notInstalled(QStringLiteral("Request cancellation")); }  // cancellation road
void frmMain::showTransaction() {                                                                 // frmTransaction
    frmTransaction w(this);
    vb::showModal(&w);
}
void frmMain::showCashList() { notInstalled(QStringLiteral("Cash patient entry")); }             // frmCashList
void frmMain::runOutPatientChargeCheck() { requests::RunOutPatientChargeCheck(this); }             // out-patient charge check
void frmMain::showWalkInUpdate() { notInstalled(QStringLiteral("Walk-in master file update")); }  // frmWalkInUpdate
void frmMain::showReprint() { notInstalled(QStringLiteral("Charge slip duplicate")); }           // frmReprint
void frmMain::showVerifySlip() { notInstalled(QStringLiteral("Slip verification")); }            // frmVerifySlip
void frmMain::showLedger() { notInstalled(QStringLiteral("Patient's ledger")); }                 // frmLedger
void frmMain::showCensus() { notInstalled(QStringLiteral("In-patient census")); }                // frmCensus
void frmMain::showFileNumbers() { notInstalled(QStringLiteral("File numbers used")); }           // frmFileNumbers
void frmMain::showScheduling() { assessment::RunScheduling(this); }                                  // frmScheduling
void frmMain::showChargeslipSetting() {                                                           // frmChargeslipsetting
    frmChargeslipsetting w(this);
    vb::showModal(&w);
}
void frmMain::showAssessStatus() { notInstalled(QStringLiteral("Assessment status")); }         // frmAssessStatus
void frmMain::showBorrowReport() { notInstalled(QStringLiteral("Borrowed films report")); }     // frmBorrowReport
void frmMain::showReturnReport() { notInstalled(QStringLiteral("Returned films report")); }     // frmReturnReport
void frmMain::showNursingRequest() {                                                              // frmNursingRequest
    frmNursingRequest w(this);
    vb::showModal(&w);
}
