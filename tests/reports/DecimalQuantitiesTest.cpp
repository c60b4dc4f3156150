// A quantity with a decimal part (1.5 of an examination) is printed as it is kept, never rounded
// to a whole number, on every report that prints quantities; the amounts stay as they were.
#include "ReportsSession.h"

#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "support/Printing.h"

#include <QLineEdit>
#include <QPushButton>

using reportstest::ReportsSession;

namespace {

// The fixture's first in-patient line (October 1) and first out-patient line (October 2) are of
// one and a half examinations.
class DecimalQuantities : public ReportsSession {
protected:
    DecimalQuantities() { session.exec(QStringLiteral("update RADIOLOGY.tbKRAVRequest set Quantity = 1.5 where RequestNum in (1, 4)")); }

    void printPeriod(const char* code) {
        frmDateRange w;
        w.setReportCode(QString::fromLatin1(code));
        w.show();
        w.mskRange1->setText(QStringLiteral("10/01/2024"));
        w.mskRange2->setText(QStringLiteral("10/31/2024"));
        viewerCaptionOf([&] { w.cmdOk->click(); });
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    }
    void printDay(const char* code, const char* day) {
        frmDaily w(QString::fromLatin1(code));
        w.show();
        w.mskRange1->setText(QString::fromLatin1(day));
        viewerCaptionOf([&] { w.cmdOk->click(); });
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    }
};

}  // namespace

TEST_F(DecimalQuantities, TheMonthlyReportPrintsThemAsKept) {
    printPeriod("MONTH");
    expectOnPaper({"Day total\t2.5\t2,700.00", "Day total\t3.5\t2,900.00", "Total amount: 5,600.00"}, {"Day total\t3\t", "Day total\t4\t"});
    EXPECT_TRUE(printedText().contains(QStringLiteral("\t1.5\t"))) << printedText();
}

TEST_F(DecimalQuantities, BothDailyReportsPrintThemAsKept) {
    printDay("IN", "10/01/2024");
    expectOnPaper({"Total (1 lines)\t1.5\t1,200.00"}, {"Total (1 lines)\t2\t"});
    printDay("OUT", "10/02/2024");
    expectOnPaper({"Total (2 lines)\t2.5\t1,700.00"}, {"Total (2 lines)\t3\t"});
}

TEST_F(DecimalQuantities, TheStatisticalCensusesCountThemAsKept) {
    printPeriod("stat");
    expectOnPaper({"OBSTETRIC\tE1\tOB ULTRASOUND\t2.5\t1.5\t4", "Total\t2.5\t2.5\t5"}, {});
    printPeriod("statgroupedexams");
    expectOnPaper({"E1\tOB ULTRASOUND\t2.5\t1.5\t4", "Total\t2.5\t2.5\t5"}, {});
    printPeriod("statdoc");
    expectOnPaper({"E1\tOB ULTRASOUND\t2.5\t0\t2.5\t2,400.00"}, {});
    printPeriod("incomeipd");
    expectOnPaper({"E1\tOB ULTRASOUND\t2.5\t2,400.00"}, {});
}
