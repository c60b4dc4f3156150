#pragma once
// The main window's roads to the report dialogs: each shows its dialog modally; nothing is read
// back.
#include <QString>

class QWidget;

namespace reports {

void ShowDateRange(const QString& reportCode, QWidget* parent = nullptr);  // frmDateRange with its ReportCode
void ShowDaily(const QString& dailyReportCode, QWidget* parent = nullptr);  // frmDaily, printing that report
void ShowCensus(QWidget* parent = nullptr);
void ShowBorrowReport(QWidget* parent = nullptr);
void ShowReturnReport(QWidget* parent = nullptr);

}  // namespace reports
