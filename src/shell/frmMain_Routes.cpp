// The main window's roads into the other parts of the program. Each opens its window modally
// with the values it needs; the main window reads nothing back. A window this build does not have
// yet is said quietly in the status row.
#include "frmMain.h"

#include "assessment/frmAssess.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmCSEntry.h"
#include "cash/CashRoads.h"
#include "charges/CashHandOver.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmScheduling.h"
#include "cash/CashRoads.h"
#include "cash/WalkInRoads.h"
#include "cash/frmCancelChargeSlip.h"
#include "cash/frmLedger.h"
#include "cash/frmReprint.h"
#include "cash/frmVerifySlip.h"
#include "charges/CashHandOver.h"
#include "common/Globals.h"
#include "films/FilmRoads.h"
#include "masters/MasterRoads.h"
#include "reports/ReportRoads.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmTransaction.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/ResultRoads.h"
#include "vb/Dialogs.h"

#include <QPointer>

void frmMain::showAssess() { frmAssess w(this); vb::showModal(&w); }                                // frmAssess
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
void frmMain::runBorrowedFilmRoad() { films::FilmRoads(SQLConnection()).BorrowFilm(this); }  // borrowed-film road
void frmMain::runFilmRoad() { films::FilmRoads(SQLConnection()).FilmAdjustment(FilmAdjustOrWaste(), this); }  // film road, reads FilmAdjustOrWaste
void frmMain::showDateRange(const QString& reportCode) { reports::ShowDateRange(reportCode, this); }  // frmDateRange.ReportCode = reportCode
void frmMain::showDaily(const QString& dailyReportCode) { reports::ShowDaily(dailyReportCode, this); }                                      // frmDaily
void frmMain::showInterpretBuild() { masters::ShowInterpretBuild(this); }                          // frmInterpretBuild
void frmMain::showDefaultRadio() { masters::ShowDefaultRadio(this); }                              // frmDefaultRadio
void frmMain::showExamBuild() { masters::ShowExamBuild(this); }                                    // frmExamBuild
void frmMain::showBuildFilms() { masters::ShowBuildFilms(this); }                                  // frmBuildFilms
void frmMain::runChargeSlipCancellation() { CancelChargeSlip(this); }                           // cancellation road
void frmMain::showTransaction() {                                                                 // frmTransaction
    frmTransaction w(this);
    vb::showModal(&w);
}
void frmMain::showCashList() {                                                                    // frmCashList
    charges::setInPatientCashEntry(requests::RunInPatientCashRequest);  // an in-patient's cash request
    cash::RunCashPatientEntry(this);
}
void frmMain::runOutPatientChargeCheck() {                                                        // out-patient charge check
    // A personal account is charged as cash; the entry goes with this window, not after it.
    requests::setCashPatientEntry([main = QPointer<frmMain>(this)](QWidget*) { if (main) main->showCashList(); });
    requests::RunOutPatientChargeCheck(this);
}
void frmMain::showWalkInUpdate() { cash::ShowWalkInUpdate(this); }                                  // frmWalkInUpdate
void frmMain::showReprint() {                                                                    // frmReprint
    frmReprint w(this);
    vb::showModal(&w);
}
void frmMain::showVerifySlip() {                                                                 // frmVerifySlip
    frmVerifySlip w(this);
    vb::showModal(&w);
}
void frmMain::showLedger() {                                                                     // frmLedger
    frmLedger w(this);
    vb::showModal(&w);
}
void frmMain::showCensus() { reports::ShowCensus(this); }                                          // frmCensus
void frmMain::showFileNumbers() { masters::ShowFileNumbers(this); }                                // frmFileNumbers
void frmMain::showScheduling() { assessment::RunScheduling(this); }                                  // frmScheduling
void frmMain::showChargeslipSetting(bool fromMenu) {                                              // frmChargeslipsetting
    frmChargeslipsetting w(this, fromMenu);
    vb::showModal(&w);
}
void frmMain::showAssessStatus() { frmAssessStatus w(this); vb::showModal(&w); }                   // frmAssessStatus
void frmMain::showBorrowReport() { reports::ShowBorrowReport(this); }                              // frmBorrowReport
void frmMain::showReturnReport() { reports::ShowReturnReport(this); }                              // frmReturnReport
void frmMain::showNursingRequest() {                                                              // frmNursingRequest
    frmNursingRequest w(this);
    vb::showModal(&w);
}
