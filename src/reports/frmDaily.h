#pragma once
// "Report Generation": asks for one date and prints the daily report that DailyReportCode names
// (in-patient and out-patient daily census, 24-hour films, D.I.P.S., film consumption and wastage),
// given to the window when it is opened.
#include "vb/DateBox.h"
#include "vb/Form.h"

class QLineEdit;
class QPushButton;

class frmDaily : public vb::Form {
    Q_OBJECT
public:
    // dailyReportCode: "IN", "OUT", "24HOURS", "DIPS-REPORT", "XRAY-FILM" or "XRAY-WASTE".
    explicit frmDaily(const QString& dailyReportCode, QWidget* parent = nullptr);

    // The report this window prints, given when it was opened.
    const QString DailyReportCode;

    vb::DateBox* mskRange1;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();

protected:
    void Form_Load() override;

private:
    void PrintDailyCensus(const QString& formattedDate);
    void PrintFilmConsumption(const QString& formattedDate);
    void PrintFilmWastage(const QString& formattedDate);
    void PrintFilmReport(const QString& formattedDate, const QString& heading);
    void PrintDipsReport();
    // A print that no window starts: the daily census by names, after its preparation for
    // in-patients (kind "I").
    void PrintDailyReport(const QString& kind, const QString& formattedDate);
};
