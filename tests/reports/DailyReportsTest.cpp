// The daily dialog prints the report its DailyReportCode names for the day typed, over the small
// section; the film reports print what their preparation left for this user.
#include "ReportsSession.h"

#include "reports/frmDaily.h"
#include "support/Printing.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using reportstest::ReportsSession;

namespace {

// One daily code: the code given to frmDaily, the date typed, the template and caption expected,
// texts that must be printed and texts that must be absent.
struct DailyCase {
    const char* code;
    const char* date;
    const char* file;
    const char* caption;
    std::vector<const char*> printed;
    std::vector<const char*> absent;
};

void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.code; }

// Some codes share a template: WEEKLY prints DailyReportOut.rpt like OUT, and XRAY-FILM and
// XRAY-WASTE both print RadioDaily.rpt, with the typed date in the caption. Totals lines are
// tab-separated columns, with thousands separators and two decimals.
const DailyCase kDailyCases[] = {
    {"IN", "10/01/2024", "DailyReport.rpt", "In-Patient Daily Report",
     {"IN-PATIENT DAILY REPORT", "October 1, 2024", "ABAD, ANA BAUTISTA", "Total (1 lines)\t1\t1,200.00", "SAINT BRENDALE MEDICAL CENTER"},
     {"CRUZ", "CHEST X-RAY"}},
    {"OUT", "10/02/2024", "DailyReportOut.rpt", "OPD Daily Report",
     {"DIAZ, DINA ESTRADA", "READING FEE", "Total (2 lines)\t2\t1,700.00"},
     {"C5W", "BELTRAN"}},
    {"WEEKLY", "10/01/2024", "DailyReportOut.rpt", "OPD Daily Report", {"CRUZ, CORA DIMAANO", "Total (1 lines)\t1\t1,500.00"}, {"ABAD"}},
    {"24HOURS", "10/01/2024", "RadioFilm.rpt", "24 Hours Report",
     {"FILMS USED (24 HOURS)", "October 1, 2024", "Total\t2\t1\t0\t0\t0\t0\t0\t3", "Prepared by: MARIA SANTOS"},
     {"CHEST X-RAY"}},
    {"DIPS-REPORT", "10/02/2024", "RadioDailyDIPSReport.rpt", "DIPS REPORT",
     {"D.I.P.S. REPORT", "IN-PATIENT", "E1\tOB ULTRASOUND\t1\t1,200.00", "Sub-total\t2\t1,700.00", "Total income: 2,900.00",
      "Prepared by: MARIA SANTOS"},
     {"TRANSVAGINAL"}},
    {"XRAY-FILM", "10/01/2024", "RadioDaily.rpt", "DAILY CENSUS REPORT ( 10/01/2024)",
     {"XRAY-FILM CONSUMPTION REPORTS", "As of October 01, 2024", "IN-PATIENT", "OUT-PATIENT", "ABAD, ANA BAUTISTA",
      "Total\t2\t1\t0\t0\t0\t0\t0\t3", "Encoded by: MARIA SANTOS"},
     {"CHEST X-RAY"}},
    {"XRAY-WASTE", "10/02/2024", "RadioDaily.rpt", "DAILY CENSUS REPORT ( 10/02/2024)",
     {"XRAY-FILM WASTAGE REPORT", "As of October 02, 2024", "BELTRAN, BELLA CORTEZ", "Total\t1\t0\t0\t0\t0\t0\t0\t1"},
     {"ABAD"}},
};

class DailyReports : public ReportsSession, public ::testing::WithParamInterface<DailyCase> {};

}  // namespace

// Types the date, presses OK, and expects the viewer with no message box on the way. It then
// checks the template and the paper, and that the dialog stays open.
TEST_P(DailyReports, PrintTheDaysLinesAndTotals) {
    const DailyCase& c = GetParam();
    frmDaily w(QString::fromLatin1(c.code));
    w.show();
    w.mskRange1->setText(QString::fromLatin1(c.date));
    EXPECT_EQ(viewerCaptionOf([&] { w.cmdOk->click(); }), QString::fromLatin1(c.caption));
    // An empty message list means no message box was raised; the last one is printed if any was.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    EXPECT_EQ(printedFile(), QString::fromLatin1(c.file));
    expectOnPaper(c.printed, c.absent);
    EXPECT_TRUE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Codes, DailyReports, ::testing::ValuesIn(kDailyCases));

// The expected text is the fixed workstation date of the session. Cancelling and showing again
// must drop the typed date and return to that date.
TEST_F(ReportsSession, DailyDialogOpensOnTodayEveryTime) {
    const QString today = QStringLiteral("10/16/2024");  // the session's workstation clock
    frmDaily w(QStringLiteral("IN"));
    w.show();
    EXPECT_EQ(w.mskRange1->text(), today);
    w.mskRange1->setText(QStringLiteral("01/02/2003"));
    w.cmdCancel->click();
    w.show();
    EXPECT_EQ(w.mskRange1->text(), today);
}

// A date that does not exist is refused before any work: a message names it, no document is made,
// and the preparation procedure is never sent.
TEST_F(ReportsSession, DailyDialogRefusesATextThatIsNoDate) {
    frmDaily w(QStringLiteral("XRAY-FILM"));
    w.show();
    w.mskRange1->setText(QStringLiteral("02/31/2024"));
    // The answer is queued before the click so the message box it raises is dismissed at once.
    dialogs.answer(vb::vbOK);
    w.cmdOk->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Invalid date 02/31/2024."));
    EXPECT_EQ(report::lastDocument(), nullptr);
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InOutDailyRep")).empty());
}

// The preparation replaces this user's rows only: a colleague printing at the same time keeps
// hers, and this print shows none of them.
TEST_F(ReportsSession, FilmPreparationKeepsOtherUsersRows) {
    // Seeds one row of a colleague and one earlier row of this user. After the print, neither
    // shows, and the colleague's row is still in the table. This user's old row is gone, so the
    // preparation replaced it.
    session.exec(QStringLiteral(
        "insert into RADIOLOGY.tbRadioDailyRep (UserID, Kind, RequestNum, PatientName, PatientType, Description, Film1, Films) "
        "values ('E0002', 'USED', 99, 'COLLEAGUE, PATIENT', 'IN-PATIENT', 'OB ULTRASOUND', 7, 7), "
        "('E0001', 'USED', 98, 'EARLIER, PRINT', 'IN-PATIENT', 'OB ULTRASOUND', 9, 9)"));
    frmDaily w(QStringLiteral("XRAY-FILM"));
    w.show();
    w.mskRange1->setText(QStringLiteral("10/01/2024"));
    viewerCaptionOf([&] { w.cmdOk->click(); });
    const QString text = printedText();
    EXPECT_FALSE(text.contains(QStringLiteral("COLLEAGUE"))) << text;
    EXPECT_FALSE(text.contains(QStringLiteral("EARLIER"))) << text;
    EXPECT_EQ(session.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbRadioDailyRep where UserID = 'E0002'")), QStringLiteral("1"));
    // The preparation procedure must be sent exactly once, with the typed date and this user's id
    // as quoted values.
    const auto sent = session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InOutDailyRep"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent.front().contains(QStringLiteral("'10/01/2024'"))) << sent.front();
    EXPECT_TRUE(sent.front().contains(QStringLiteral("'E0001'"))) << sent.front();
}
