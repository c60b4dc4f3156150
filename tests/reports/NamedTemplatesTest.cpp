// The templates that no dialog of this version prints (and the income report that no window
// asks for) still read the section's rows under the names their prints give.
#include "ReportsSession.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "support/Printing.h"

using reportstest::ReportsSession;

namespace {

// Prints report templates by name through ModFunc::PrintReport and checks their pages, one
// parameterized case per template, plus one test of the daily in-patient preparation procedure.
// Each NamedCase carries the template file, the named parameters passed to it, the name-matching
// mode, and the text that must and must not appear on paper. The fixture's section data from
// ReportsSession feeds every print, so the expected totals follow from it.
struct NamedCase {
    const char* file;
    QList<QPair<QString, QVariant>> parameters;
    report::NameMatch match;
    std::vector<const char*> printed;
    std::vector<const char*> absent;
};

// Lets googletest name a failing case by its template file rather than by dumping the struct's
// bytes.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.file; }

// Shared by the cases that take these exact parameter names; XRMonth passes @BEGINDATE instead of
// kFirst.
const QPair<QString, QVariant> kFirst{QStringLiteral("@STARTDATE"), QStringLiteral("10/01/2024")};
const QPair<QString, QVariant> kLast{QStringLiteral("@ENDDATE"), QStringLiteral("10/31/2024")};

class NamedTemplates : public ReportsSession, public ::testing::WithParamInterface<NamedCase> {};

}  // namespace

TEST_P(NamedTemplates, PrintTheirRowsAndTotals) {
    const NamedCase& c = GetParam();
    // viewerCaptionOf scripts the modal viewer so that PrintReport returns; the caption "x" is
    // never checked.
    viewerCaptionOf([&] {
        ModFunc(SQLConnection()).PrintReport({.ReportFile = QString::fromLatin1(c.file), .WindowCaption = QStringLiteral("x"), .Parameters = c.parameters, .Match = c.match});
    });
    // Any message box here means the print was refused or failed, and the text check below would
    // then read no document.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    // expectOnPaper also requires "Page 1 of 1", so each template must fit on one page.
    expectOnPaper(c.printed, c.absent);
}

// RadioIncome is the only case using NameMatch::Exact, and its parameter names are written in
// mixed case.
INSTANTIATE_TEST_SUITE_P(
    Templates, NamedTemplates,
    ::testing::Values(
        // Films of October: 8x10 2 + 1, 10x12 1; one 8x10 wasted.
        NamedCase{"XRMonth.rpt",
                  {{QStringLiteral("MONTHOF"), QStringLiteral("AS OF OCTOBER,  2024")}, {QStringLiteral("@BEGINDATE"), QStringLiteral("10/01/2024")},
                   kLast, {QStringLiteral("USERID"), QStringLiteral("E0001")}},
                  report::NameMatch::UpperCase,
                  {"AS OF OCTOBER,", "E1\tOB ULTRASOUND\t3\t3\t0", "Total\t4\t3\t1\t0\t0\t0\t0\t0\t4\t1", "Printed by: E0001"},
                  {"READING FEE"}},
        // Type 1: the in-patients' referrals only.
        NamedCase{"DoctorsContribution_NoHeading.rpt",
                  {kFirst, kLast, {QStringLiteral("@TYPE"), 1}, {QStringLiteral("CompanyName"), QString()}},
                  report::NameMatch::UpperCase,
                  {"DR1\tREYES, RAMON\t2\t2\t2,400.00", "Total\t2\t2,400.00"},
                  {"SISON"}},
        NamedCase{"RadioIncome.rpt",
                  {{QStringLiteral("Hospital"), QStringLiteral("SAINT BRENDALE MEDICAL CENTER")}, {QStringLiteral("@RevenueID"), QStringLiteral("WC")},
                   {QStringLiteral("@StartDate"), QStringLiteral("10/01/2024")}, {QStringLiteral("@EndDate"), QStringLiteral("10/31/2024")}},
                  report::NameMatch::Exact,
                  {"Sub-total\t2\t2,400.00", "Sub-total\t3\t3,200.00", "Total income: 5,600.00", "SAINT BRENDALE MEDICAL CENTER"},
                  {"SECTION"}},
        NamedCase{"OutDailyReport.rpt",
                  {{QStringLiteral("REPORTDATE"), QStringLiteral("10/02/2024")}, {QStringLiteral("ENCODER"), QStringLiteral("MARIA SANTOS")}},
                  report::NameMatch::UpperCase,
                  {"OUT-PATIENT DAILY CENSUS", "Total (2 lines)\t2\t1,700.00", "Encoded by: MARIA SANTOS"},
                  {"BELTRAN"}}));

// The in-patient daily report by names reads the same day as by position; its preparation leaves
// the day's in-patient examinations for the user.
TEST_F(ReportsSession, DailyInPreparationLeavesTheDaysInPatientExaminations) {
    session.conn().execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_DailyIn"), {QStringLiteral("10/02/2024"), QStringLiteral("E0001")}));
    // group_concat yields exactly "C3W" only if the procedure left a single in-patient row for
    // this user; any further row would lengthen the string.
    EXPECT_EQ(session.scalar(QStringLiteral("select group_concat(RefNum) from RADIOLOGY..tbRadioDailyRep where UserID = 'E0001' and Kind = 'IN'")),
              QStringLiteral("C3W"));
}
