// The main window's roads into the other parts of the program. Each opens its window modally
// with the values it needs; the main window reads nothing back. A window this build does not have
// yet is said quietly in the status row.
#include "frmMain.h"

#include "assessment/frmCSEntry.h"
#include "cash/CashRoads.h"
#include "charges/CashHandOver.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmScheduling.h"
#include "common/Globals.h"
#include "films/FilmRoads.h"
#include "masters/MasterRoads.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmTransaction.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/ResultRoads.h"
#include "vb/Dialogs.h"

void frmMain::notInstalled(const QString& task) {
    setNote(task + QStringLiteral(" is not available in this version."));
}

void frmMain::showAssess() { notInstalled(QStringLiteral("Assessment entry")); }                  // frmAssess
void frmMain::showInPatient() { requests::RunInPatientEntry(this); }                                 // frmInPatient
void frmMain::showCSEntry() { assessment::RunCSEntry(this); }                                        // frmCSEntry
void frmMain::showRequestLab() { assessment::RunRequestLab(this); }                                  // frmRequestLab
void frmMain::runResultInquiry() { results::ResultInquiryRoad(this); }                              // result inquiry road
void frmMain::runFormattedResultEntry() { results::ResultEntryRoad(this); }                         // formatted result entry road
void frmMain::showVerificationList() {                                                           // frmVerificationList
    frmVerificationList w(this);
    vb::showModal(&w);
}
void frmMain::showEntry() {                                                                       // frmEntry
    frmEntry w(this);
    vb::showModal(&w);
}
void frmMain::runBorrowedFilmRoad() { films::BorrowFilm(this); }                                   // borrowed-film road
void frmMain::runFilmRoad() { films::FilmAdjustment(FilmAdjustOrWaste(), this); }                 // film road, reads FilmAdjustOrWaste
void frmMain::showDateRange(const QString& reportCode) {                                          // frmDateRange.ReportCode = reportCode
    notInstalled(QStringLiteral("The report dialog (%1)").arg(reportCode));
}
void frmMain::showDaily() { notInstalled(QStringLiteral("The daily report (%1)").arg(DailyReportCode)); }  // frmDaily
void frmMain::showInterpretBuild() { masters::ShowInterpretBuild(this); }                          // frmInterpretBuild
void frmMain::showDefaultRadio() { masters::ShowDefaultRadio(this); }                              // frmDefaultRadio
void frmMain::showExamBuild() { masters::ShowExamBuild(this); }                                    // frmExamBuild
void frmMain::showBuildFilms() { masters::ShowBuildFilms(this); }                                  // frmBuildFilms
void frmMain::runChargeSlipCancellation() { notInstalled(QStringLiteral("Request cancellation")); }  // cancellation road
void frmMain::showTransaction() {                                                                 // frmTransaction
    frmTransaction w(this);
    vb::showModal(&w);
}
void frmMain::showCashList() {                                                                    // frmCashList
    requests::setInPatientCashEntry(requests::RunInPatientCashRequest);  // an in-patient's cash request
    cash::RunCashPatientEntry(this);
}
void frmMain::runOutPatientChargeCheck() {                                                        // out-patient charge check
    requests::setCashPatientEntry([this](QWidget*) { showCashList(); });  // a personal account is charged as cash
    requests::RunOutPatientChargeCheck(this);
}
void frmMain::showWalkInUpdate() { notInstalled(QStringLiteral("Walk-in master file update")); }  // frmWalkInUpdate
void frmMain::showReprint() { notInstalled(QStringLiteral("Charge slip duplicate")); }           // frmReprint
void frmMain::showVerifySlip() { notInstalled(QStringLiteral("Slip verification")); }            // frmVerifySlip
void frmMain::showLedger() { notInstalled(QStringLiteral("Patient's ledger")); }                 // frmLedger
void frmMain::showCensus() { notInstalled(QStringLiteral("In-patient census")); }                // frmCensus
void frmMain::showFileNumbers() { masters::ShowFileNumbers(this); }                                // frmFileNumbers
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
