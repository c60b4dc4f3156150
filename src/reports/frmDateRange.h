#pragma once
// "Reports": asks for the first and last day of a period and prints the period report its caller
// names by code (monthly transactions, audit, statistics, income, doctors' contribution).
#include "vb/DateBox.h"
#include "vb/Form.h"

class QLineEdit;
class QPushButton;

class frmDateRange : public vb::Form {
    Q_OBJECT
public:
    explicit frmDateRange(QWidget* parent = nullptr);

    // The report to print, compared upper-cased when OK is pressed.
    void setReportCode(const QString& code) { ReportCode_ = code; }

    vb::DateBox* mskRange1;  // beginning date
    vb::DateBox* mskRange2;  // ending date
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrintAuditReport();
    void PrintIncomeReport();
    // Prints that no window starts: kept with the dialog whose reports they are.
    void PrintDoctorsContributionNoHeading();
    void PrintMonthReport();

    QString ReportCode_;
    bool checking_ = false;  // a box is being checked (its message shown, the focus put back)
};
