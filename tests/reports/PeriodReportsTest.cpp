// The date-range dialog prints each period report over the small section, and the totals come
// out on paper; dates that are no dates and templates that are missing are told, never printed.
#include "ReportsSession.h"

#include "reports/frmDateRange.h"
#include "components/TALVOR_UserStore.h"
#include "results/formatted/ResultStore.h"
#include "support/Printing.h"
#include "db/Procedures.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using reportstest::ReportsSession;

namespace {

struct PeriodCase {
    const char* code;
    const char* file;
    const char* caption;
    std::vector<const char*> printed;  // lines (cells joined by tabs) or parts of lines that must be on paper
    std::vector<const char*> absent;   // what must not be: cancelled lines, other months, other sections
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.code; }

// The audit report of 10/16/2024 printed from the dialog; its viewer closed again.
void printAuditOf16October() {
    frmDateRange w;
    w.setReportCode(QStringLiteral("AUDIT"));
    w.show();
    w.mskRange1->setText(QStringLiteral("10/16/2024"));
    w.mskRange2->setText(QStringLiteral("10/16/2024"));
    w.cmdOk->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == QStringLiteral("Audit Report")) top->close();
}

// October 2024 of the fixture: lines 1 to 5 count (6 is cancelled, 7 is of November, 8 of the
// X-ray section). Examinations: E1 twice for in-patients and once for an out-patient, E2 once for
// an out-patient; a reading fee of 500.00 beside them.
const PeriodCase kPeriodCases[] = {
    {"MONTH", "MonthlyReport.rpt", "MonthlyReport",
     {"October 1, 2024", "Day total\t2\t2,700.00", "October 2, 2024", "Day total\t3\t2,900.00",
      "Transactions: 5", "Total amount: 5,600.00", "ABAD, ANA BAUTISTA\tIN-PATIENT", "CRUZ, CORA DIMAANO\tOUT-PATIENT",
      "MONTHLY TRANSACTION REPORT", "10/01/2024 to 10/31/2024", "SAINT BRENDALE MEDICAL CENTER"},
     {"C5W", "C6W", "CHEST X-RAY"}},
    {"stat", "CensusMOnthly.rpt", "Statistical Report",
     {"OBSTETRIC\tE1\tOB ULTRASOUND\t2\t1\t3", "GYNECOLOGIC\tE2\tTRANSVAGINAL SCAN\t0\t1\t1", "Total\t2\t2\t4"},
     {"READING FEE"}},
    {"incomeipd", "IncomeReport.rpt", "Income Report (IPD)",
     {"IN-PATIENT", "E1\tOB ULTRASOUND\t2\t2,400.00", "Total income: 2,400.00", "Report type: MS"},
     {"OUT-PATIENT"}},
    {"incomeopd", "IncomeReport_OPDNewer.rpt", "Income Report (OPD)",
     {"OUT-PATIENT", "E2\tTRANSVAGINAL SCAN\t1\t1,500.00", "D1\tREADING FEE\t1\t500.00", "Sub-total\t3\t3,200.00",
      "Total income: 3,200.00"},
     {"IN-PATIENT"}},
    {"statgrouped", "RadioStatisticalGrouped.rpt", "Statistical Report",
     {"OBSTETRIC\t2\t1\t3", "GYNECOLOGIC\t0\t1\t1", "Total\t2\t2\t4", "Prepared by: MARIA SANTOS"},
     {}},
    {"statgroupedexams", "RadioStatisticalGroupedExams.rpt", "Statistical Report",
     {"OBSTETRIC", "E1\tOB ULTRASOUND\t2\t1\t3", "GYNECOLOGIC", "E2\tTRANSVAGINAL SCAN\t0\t1\t1", "Total\t2\t2\t4"},
     {}},
    {"statpirenna", "StatPirenna.rpt", "Statistical Report (PIRENNA)",
     {"E2\tTRANSVAGINAL SCAN\t1\t1\t1,500.00", "Total\t1\t1,500.00", "Prepared by: MARIA SANTOS"},
     {"OB ULTRASOUND"}},
    {"statdoc", "MRIStatDoc.rpt", "Statistical Report by Referring Doctor",
     {"REYES, RAMON", "E1\tOB ULTRASOUND\t2\t0\t2\t2,400.00", "SISON, SARA", "Sub-total\t0\t2\t2\t2,700.00",
      "Total\t2\t2\t4\t5,100.00", "WOMENS CARE NESTOVIA"},
     {}},
    {"DocContribution", "DoctorsContribution.rpt", "Doctors Contribution Report",
     {"DR1\tREYES, RAMON\t2\t2\t2,400.00", "DR2\tSISON, SARA\t2\t2\t2,700.00", "Total\t4\t5,100.00", "WOMENS CARE NESTOVIA"},
     {}},
};

class PeriodReports : public ReportsSession, public ::testing::WithParamInterface<PeriodCase> {};

}  // namespace

TEST_P(PeriodReports, PrintTheSectionsTotalsOfThePeriod) {
    const PeriodCase& c = GetParam();
    frmDateRange w;
    w.setReportCode(QString::fromLatin1(c.code));
    w.show();
    w.mskRange1->setText(QStringLiteral("10/01/2024"));
    w.mskRange2->setText(QStringLiteral("10/31/2024"));
    EXPECT_EQ(viewerCaptionOf([&] { w.cmdOk->click(); }), QString::fromLatin1(c.caption));
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    EXPECT_EQ(printedFile(), QString::fromLatin1(c.file));
    expectOnPaper(c.printed, c.absent);
    // After a print by position the dialog stays, with its dates.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mskRange1->text(), QStringLiteral("10/01/2024"));
}

INSTANTIATE_TEST_SUITE_P(Codes, PeriodReports, ::testing::ValuesIn(kPeriodCases));

// The monthly transaction report of one day, printed through the date-range dialog.
class MonthlyReportOfADay : public ReportsSession {
protected:
    void print(const QString& day) {
        frmDateRange w;
        w.setReportCode(QStringLiteral("MONTH"));
        w.show();
        w.mskRange1->setText(day);
        w.mskRange2->setText(day);
        viewerCaptionOf([&] { w.cmdOk->click(); });
    }
};

TEST_F(MonthlyReportOfADay, OneDayPeriodIsAccepted) {
    print(QStringLiteral("10/02/2024"));
    EXPECT_TRUE(printedText().contains(QStringLiteral("Total amount: 2,900.00"))) << printedText();
}

// A cancel mark written by another workstation as the store keeps texts, in small letters or
// with a trailing blank, leaves the line out of the period's totals as a "C" does.
TEST_F(MonthlyReportOfADay, ACancelMarkCountsWhateverItsCaseOrTrailingBlanks) {
    session.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set Status = 'c' where RequestNum = 3;\n"
                                "update RADIOLOGY..tbKRAVRequest set Status = 'C ' where RequestNum = 4"));
    print(QStringLiteral("10/02/2024"));
    expectOnPaper({"Transactions: 1", "Total amount: 500.00"}, {"C3W", "Total amount: 2,900.00"});
}

// By keys alone: the dates typed, Enter after each; Enter in the last box runs OK, and when the
// viewer closes the dialog has the keyboard again for another period.
TEST_F(ReportsSession, EnterInTheLastBoxPrintsAndTheDialogHasTheKeyboardAfterTheViewer) {
    QWidget under;
    under.show();
    under.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&under));
    frmDateRange w(&under);
    w.setReportCode(QStringLiteral("MONTH"));
    QString caption;
    dialogs.onModal([&](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10022024"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w.mskRange2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10022024"));
        dialogs.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(caption, QStringLiteral("MonthlyReport"));
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    vb::showModal(&w);
    EXPECT_TRUE(printedText().contains(QStringLiteral("Total amount: 2,900.00"))) << printedText();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &under);
}

// The audit report lists what the result forms logged when they saved and printed.
TEST_F(ReportsSession, AuditReportListsTheSavesAndPrintsOfTheResultForms) {
    using results::AuditAction;
    using results::auditText;
    results::ResultStore store(session.conn());
    store.audit(QStringLiteral("E0001"), auditText(AuditAction::Save, QStringLiteral("H1"), QStringLiteral("I1")));
    store.audit(QStringLiteral("E0001"), auditText(AuditAction::SavePrint, QStringLiteral("H3"), QStringLiteral("O3")));
    store.audit(QStringLiteral("E0001"), auditText(AuditAction::PrintVerify, QStringLiteral("H3"), QStringLiteral("O3")));

    frmDateRange w;
    w.setReportCode(QStringLiteral("Audit"));
    w.show();
    w.mskRange1->setText(QStringLiteral("10/16/2024"));
    w.mskRange2->setText(QStringLiteral("10/16/2024"));
    w.cmdOk->click();
    // The dialog is gone and the viewer does not wait: nothing was shown modally.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
    const QString text = printedText();
    EXPECT_EQ(printedFile(), QStringLiteral("AuditReport.rpt"));
    for (const char* line : {"SAVE RESULT; HOSPNUM:H1; IDNUM:I1", "SAVE/ PRINT RESULT; HOSPNUM:H3; IDNUM:O3",
                             "PRINT/VERIFY RESULT; HOSPNUM:H3; IDNUM:O3", "Entries: 3", "Womens Care Audit Report",
                             "SAINT BRENDALE MEDICAL CENTER", "10/16/2024 to 10/16/2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text;
    QWidget* viewer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QStringLiteral("Audit Report")) viewer = top;
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isModal());
    viewer->close();
}

TEST_F(ReportsSession, AuditReportLeavesOutTheLogOfOtherDays) {
    db::setServerClock([] { return QDateTime(QDate(2024, 10, 15), QTime(23, 59)); });
    results::ResultStore(session.conn()).audit(QStringLiteral("E0001"), results::auditText(results::AuditAction::Save, QStringLiteral("H1"), QStringLiteral("I1")));
    db::setServerClock([] { return support::Session::now(); });
    printAuditOf16October();
    EXPECT_TRUE(printedText().contains(QStringLiteral("No entry in this period."))) << printedText();
}

// Dates are checked before anything is printed.
struct DateCase {
    const char* beginning;
    const char* ending;
    const char* message;
};

class DateRangeRefuses : public ReportsSession, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateRangeRefuses, WhatIsNoPeriod) {
    frmDateRange w;
    w.setReportCode(QStringLiteral("MONTH"));
    w.show();
    w.mskRange1->setText(QString::fromLatin1(GetParam().beginning));
    w.mskRange2->setText(QString::fromLatin1(GetParam().ending));
    dialogs.answer(vb::vbOK);
    w.cmdOk->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), QString::fromLatin1(GetParam().message));
    EXPECT_EQ(report::lastDocument(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateRangeRefuses,
    ::testing::Values(DateCase{"10/31/2024", "10/01/2024", "The ending date must be equal or greater than ending date."},
                      DateCase{"13/45/2024", "10/31/2024", "Invalid date 13/45/2024."},
                      DateCase{"10/01/2024", "02/30/2024", "Invalid date 02/30/2024."},
                      DateCase{"", "10/31/2024", "Invalid date ."}));

TEST_F(ReportsSession, LeavingABoxThatHoldsNoDateKeepsTheFocusThereButCancelStillCloses) {
    frmDateRange w;
    w.setReportCode(QStringLiteral("MONTH"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.mskRange1->setFocus();
    w.mskRange1->setText(QStringLiteral("99/99/2024"));
    dialogs.answer(vb::vbOK);
    QTest::keyClick(w.mskRange1, Qt::Key_Tab);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Invalid date 99/99/2024."));
    EXPECT_EQ(dialogs.shown().back().style & vb::vbCritical, vb::vbCritical);
    EXPECT_TRUE(w.mskRange1->hasFocus());
    // Enter moves on as Tab does once the box holds a date.
    dialogs.clear();
    w.mskRange1->setText(QStringLiteral("10/01/2024"));
    QTest::keyClick(w.mskRange1, Qt::Key_Return);
    EXPECT_TRUE(w.mskRange2->hasFocus());
    EXPECT_TRUE(dialogs.shown().empty());
    // Cancel asks for no date.
    w.mskRange2->setText(QStringLiteral("1"));
    w.cmdCancel->setFocus(Qt::MouseFocusReason);
    w.cmdCancel->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ReportsSession, MissingTemplatesAreToldAndNothingIsPrinted) {
    QTemporaryDir program;
    QDir(program.path()).mkdir(QStringLiteral("Report"));
    const QString oldPath = vb::AppPath();
    vb::setAppPath(program.path());
    frmDateRange w;
    w.show();
    w.mskRange1->setText(QStringLiteral("10/01/2024"));
    w.mskRange2->setText(QStringLiteral("10/31/2024"));

    // A tested template: the path in full, the program's title and version on the box.
    w.setReportCode(QStringLiteral("stat"));
    dialogs.answer(vb::vbOK);
    w.cmdOk->click();
    const QString path = QDir::toNativeSeparators(program.path() + QStringLiteral("/Report/CensusMOnthly.rpt"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support."));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("NESTOVIA 0.1"));
    EXPECT_EQ(dialogs.shown().back().style & vb::vbCritical, vb::vbCritical);

    // MONTH opens its template without that test: the engine tells what is missing.
    dialogs.clear();
    w.setReportCode(QStringLiteral("MONTH"));
    dialogs.answer(vb::vbOK);
    w.cmdOk->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("MonthlyReport.rpt"))) << dialogs.lastMessage();
    EXPECT_EQ(report::lastDocument(), nullptr);
    EXPECT_TRUE(w.isVisible());
    vb::setAppPath(oldPath);
}

TEST_F(ReportsSession, ACodeOfNoReportDoesNothing) {
    frmDateRange w;
    w.setReportCode(QStringLiteral("WEEKLY"));
    w.show();
    w.mskRange1->setText(QStringLiteral("10/01/2024"));
    w.mskRange2->setText(QStringLiteral("10/31/2024"));
    w.cmdOk->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(report::lastDocument(), nullptr);
}

// The audit report names the logged-in user's own entries as the login knows her, also when the
// employee master does not hold her.
TEST_F(ReportsSession, AuditReportNamesTheLoggedInUsersOwnEntries) {
    const support::Session::User me = support::Session::defaultUser();
    ASSERT_EQ(session.scalar(QStringLiteral("select count(*) from BUILD_FILE..tbCoEmployee where EmployeeID = ?"), {me.employeeCode}), "0");
    TALVOR_User::UserStore::createFirst(session.conn(), {me.id, me.employeeCode, me.name, me.initials}, QStringLiteral("secret"));
    results::ResultStore(session.conn())
        .audit(me.employeeCode, results::auditText(results::AuditAction::Save, QStringLiteral("H1"), QStringLiteral("I1")));
    printAuditOf16October();
    EXPECT_TRUE(printedText().contains(QStringLiteral("E0001\tMARIA SANTOS\tSAVE RESULT; HOSPNUM:H1; IDNUM:I1"))) << printedText();
}
