/*
 * Opens each report dialog modally as a local object. When showModal returns, the dialog is
 * destroyed and nothing is read back from it.
 */
#include "reports/ReportRoads.h"

#include "reports/FilmReportOptions.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "vb/Dialogs.h"

namespace reports {

void ShowDateRange(const QString& reportCode, QWidget* parent) {
    frmDateRange w(parent);
    // The code is set before showing, so the dialog knows its report when it opens.
    w.setReportCode(reportCode);
    vb::showModal(&w);
}

void ShowDaily(const QString& dailyReportCode, QWidget* parent) {
    frmDaily w(dailyReportCode, parent);
    vb::showModal(&w);
}

void ShowCensus(QWidget* parent) {
    frmCensus w(parent);
    vb::showModal(&w);
}

void ShowBorrowReport(QWidget* parent) {
    frmBorrowReport w(parent);
    vb::showModal(&w);
}

void ShowReturnReport(QWidget* parent) {
    frmReturnReport w(parent);
    vb::showModal(&w);
}

}  // namespace reports
