// The in-patient census and the borrowed and returned films reports over the small section.
#include "ReportsSession.h"

#include "reports/FilmReportOptions.h"
#include "reports/frmCensus.h"
#include "support/Printing.h"

#include <QPushButton>
#include <QRadioButton>

using reportstest::ReportsSession;

// Option 0, the alphabetical census, is checked when the dialog opens. Viewing prints
// CensusAll.rpt with tab-separated columns, only admitted patients, and a count line, and leaves
// the dialog open.
TEST_F(ReportsSession, CensusListsTheAdmittedPatientsAlphabetically) {
    frmCensus w;
    w.show();
    EXPECT_TRUE(w.optCensus[0]->isChecked());
    // The viewer caption the click produces is compared; printedFile and printedText then read
    // what that view printed.
    EXPECT_EQ(viewerCaptionOf([&] { w.cmdView->click(); }), QStringLiteral("Census Report"));
    EXPECT_EQ(printedFile(), QStringLiteral("CensusAll.rpt"));
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("ABAD, ANA BAUTISTA\tH1\tI1"))) << text;
    EXPECT_LT(text.indexOf(QStringLiteral("ABAD")), text.indexOf(QStringLiteral("BELTRAN")));
    EXPECT_TRUE(text.contains(QStringLiteral("Patients admitted: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("SAINT BRENDALE MEDICAL CENTER")));
    EXPECT_FALSE(text.contains(QStringLiteral("ESPINO"))) << "a discharged patient is no longer in the census";
    EXPECT_TRUE(w.isVisible());
}

// Option 1 switches to CensusStation.rpt: each station heading comes before its patients, and each
// of the two stations closes with its own count of one.
TEST_F(ReportsSession, CensusByStationGroupsThePatients) {
    frmCensus w;
    w.show();
    w.optCensus[1]->setChecked(true);
    EXPECT_EQ(viewerCaptionOf([&] { w.cmdView->click(); }), QStringLiteral("Census Report"));
    EXPECT_EQ(printedFile(), QStringLiteral("CensusStation.rpt"));
    const QString text = printedText();
    // NS2 (BELTRAN) comes before NS3 (ABAD): grouped by station before the names.
    EXPECT_LT(text.indexOf(QStringLiteral("Station NS2")), text.indexOf(QStringLiteral("BELTRAN")));
    EXPECT_LT(text.indexOf(QStringLiteral("BELTRAN")), text.indexOf(QStringLiteral("Station NS3")));
    EXPECT_LT(text.indexOf(QStringLiteral("Station NS3")), text.indexOf(QStringLiteral("ABAD")));
    EXPECT_EQ(text.count(QStringLiteral("Patients at the station: 1")), 2);
    // A new opening starts on the alphabetical census again.
    w.cmdClose->click();
    w.show();
    EXPECT_TRUE(w.optCensus[0]->isChecked());
}

namespace {

// One sort order of one loan report. An empty second means only first is checked, with no order
// check.
struct LoanCase {
    bool returned;
    int option;            // optSort index
    const char* caption;   // of the viewer
    const char* first;     // of two patients, the one printed first
    const char* second;
};

// Gives gtest the caption as the readable name of each case in failure output.
void PrintTo(const LoanCase& c, std::ostream* os) { *os << c.caption; }

// Joins the reports session fixture with the LoanCase parameter.
class FilmLoanReports : public ReportsSession, public ::testing::WithParamInterface<LoanCase> {};

}  // namespace

// Loans out: ABAD (borrowed by ZAMORA on 10/03) and BELTRAN (by ALONZO on 10/04); back: CRUZ.
TEST_P(FilmLoanReports, PrintTheLoansInTheChosenOrder) {
    const LoanCase& c = GetParam();
    std::unique_ptr<FilmReportOptions> w;
    // Both dialogs derive from FilmReportOptions, so one pointer drives either through optSort and
    // cmdView.
    if (c.returned) w = std::make_unique<frmReturnReport>();
    else w = std::make_unique<frmBorrowReport>();
    w->show();
    // optSort may hold no button at an index; the ASSERT stops the test before that null would be
    // used.
    ASSERT_NE(w->optSort[size_t(c.option)], nullptr);
    w->optSort[size_t(c.option)]->setChecked(true);
    EXPECT_EQ(viewerCaptionOf([&] { w->cmdView->click(); }), QString::fromLatin1(c.caption));
    const QString text = printedText();
    EXPECT_EQ(printedFile(), c.returned ? QStringLiteral("ReturnedFilms.rpt") : QStringLiteral("BorrowedFilms.rpt"));
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.first))) << text;
    // The order check runs only when a second name is given.
    if (*c.second) {
        EXPECT_LT(text.indexOf(QString::fromLatin1(c.first)), text.indexOf(QString::fromLatin1(c.second))) << text;
    }
    // Loans of another section must be filtered out of either report.
    EXPECT_FALSE(text.contains(QStringLiteral("OTHER, SECTION"))) << "a loan of another section";
    EXPECT_TRUE(text.contains(QStringLiteral("SAINT BRENDALE MEDICAL CENTER")));
    EXPECT_TRUE(text.contains(QStringLiteral("Printed by: E0001")));
    EXPECT_TRUE(w->isVisible());
}

// Option 4 orders by date borrowed, which reverses the borrower order of option 3, because the
// borrower later in the alphabet borrowed first.
INSTANTIATE_TEST_SUITE_P(
    Orders, FilmLoanReports,
    ::testing::Values(LoanCase{false, 0, "Borrowed Films Report (Patient Name)", "ABAD, ANA BAUTISTA\tOB ULTRASOUND", "BELTRAN"},
                      LoanCase{false, 3, "Borrowed Films Report (Borrower)", "ALONZO, AL", "ZAMORA, ZED"},
                      LoanCase{false, 4, "Borrowed Films Report (Date Borrowed)", "ZAMORA, ZED", "ALONZO, AL"},
                      LoanCase{false, 6, "Borrowed Films Report (Encoder)", "ABAD", ""},
                      LoanCase{true, 0, "Returned Films Report (Patient Name)", "CRUZ, CORA DIMAANO\tTRANSVAGINAL SCAN", ""},
                      LoanCase{true, 7, "Returned Films Report (Returned by)", "MENDOZA, MIA", ""},
                      LoanCase{true, 6, "Returned Films Report (Encoder (Borrow))", "CRUZ", ""}));

// optSort is indexed by the letter each option sends, not by screen order: findChildren lists the
// ten buttons in child order, where place 3 is optSort[7] and place 6 is optSort[3].
TEST_F(ReportsSession, ReturnedFilmsOptionsSendTheLetterOfTheirIndexNotOfTheirPlace) {
    frmReturnReport w;
    w.show();
    // Fourth on the screen is "Returned by" (H); seventh is "Borrower" (D).
    const auto options = w.findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 10);
    EXPECT_EQ(options[3]->text(), QStringLiteral("Returned by"));
    EXPECT_EQ(options[3], w.optSort[7]);
    EXPECT_EQ(options[6]->text(), QStringLiteral("Borrower"));
    EXPECT_EQ(options[6], w.optSort[3]);
    EXPECT_TRUE(w.optSort[0]->isChecked());
}
