/*
 * Checks that filling report templates from a test database gives the expected page text, PDF
 * content and errors. The helpers open a template, set the institution details and log its tables
 * on to a database, set parameters by position or by name, then fill against the test connection
 * under a name. Tests read back the statements the database was sent, the text of each page, and
 * any report::Error. The golden-text test rewrites its reference file instead of comparing when an
 * environment variable is set.
 */
#include "ReportFixtures.h"
#include "db/Procedures.h"
#include "report/Report.h"
#include "vb/Runtime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Creates the result table when it is absent and adds one row with a fixed sonologist. Only the
// findings have their apostrophes doubled, so a findings text containing one still goes in as a
// single SQL string literal.
void addResult(support::TestDatabase& db, const QString& request, const QString& last, const QString& first,
               const QString& findings) {
    db.exec("create table if not exists RADIOLOGY.tbTestResult (RequestNum text collate nocase, LastName text, "
            "FirstName text, Findings text, Sonologist text)");
    QString f = findings;
    f.replace('\'', "''");
    db.exec(QString("insert into RADIOLOGY.tbTestResult values ('%1', '%2', '%3', '%4', 'DR. LIWAYWAY REYES')")
                .arg(request, last, first, f));
}

// Opens the charge-slip template and logs its tables on to RADIOLOGY; callers set parameters
// before filling.
std::unique_ptr<report::Report> openSlip() {
    auto rpt = report::Report::open(templateFile("TestSlip.rpt"));
    rpt->setInstitutionName("ST. BRIGID GENERAL HOSPITAL");
    rpt->setInstitutionAddress("12 Mabini Street, San Isidro");
    // The database named here is the one the template's tables are read from: with REPORTS
    // instead, the slip's table becomes REPORTS.dbo.tbTestSlip, as the unreadable-table test
    // shows.
    rpt->logOnTables("RADIOLOGY");
    return rpt;
}

// Values are positional: the golden test passes three and others pass two.
std::shared_ptr<report::Document> fillSlip(support::TestDatabase& db, const QVariantList& values) {
    auto rpt = openSlip();
    rpt->setParameterValues(values);
    return rpt->fill(db.conn(), "CHARGESLIP");
}

// Parameters are set by name; the fill sends the procedure the request number followed by 'WC', as
// the procedure-argument test checks.
std::shared_ptr<report::Document> fillResult(support::TestDatabase& db, const QString& request) {
    auto rpt = report::Report::open(templateFile("TestResult.rpt"));
    rpt->logOnTables("RADIOLOGY");
    rpt->setParameterValue("@REQUESTNUM", request);
    rpt->setParameterValue("HOSPITAL", "ST. BRIGID GENERAL HOSPITAL");
    rpt->setParameterValue("ADDRESS", "12 Mabini Street, San Isidro");
    rpt->setParameterValue("STRDEPARTMENT", "OBSTETRICS & GYNECOLOGY");
    return rpt->fill(db.conn(), "RESULT");
}

// Joins pages with a form feed on its own line so page breaks stay visible in the golden text.
QString allText(const report::Document& doc) { return doc.pageTexts().join("\n\f\n"); }

}  // namespace

// The slip as printed, line by line; regenerate with NESTOVIA_UPDATE_GOLDEN=1 after a deliberate
// change of the layout and read the difference before committing it.
TEST(ReportFill, ChargeSlipMatchesItsGoldenText) {
    support::TestDatabase db;
    addSampleSlip(db);
    auto doc = fillSlip(db, {"C1042W", "2024-0117", "03/15/2024"});
    // Adds a trailing newline so the compared text matches a golden file that ends in one.
    const QString text = allText(*doc) + "\n";
    QFile golden(goldenFile("TestSlip.txt"));
    // In update mode the test writes the file and returns without comparing, so it passes whatever
    // the layout.
    if (qEnvironmentVariableIsSet("NESTOVIA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "no golden text";
    EXPECT_EQ(text, QString::fromUtf8(golden.readAll()));
}

TEST(ReportFill, TableRowsAreSelectedByBoundValues) {
    support::TestDatabase db;
    addSampleSlip(db);
    // Clears the log so that sent().back() is the statement issued by this fill.
    db.clearSent();
    // A value that would change the statement if it were spliced into it selects nothing.
    auto doc = fillSlip(db, {"C1042W' or '1'='1", "2024-0117"});
    ASSERT_FALSE(db.sent().empty());
    // The quotes in the value are doubled inside one literal, so the whole string is compared with
    // RefNum and no row matches.
    EXPECT_EQ(db.sent().back(), "select * from RADIOLOGY.dbo.tbTestSlip where RefNum = 'C1042W'' or ''1''=''1' "
                                "and IDNum = '2024-0117' order by LineNo");
    const QString text = doc->pageText(0);
    EXPECT_TRUE(text.contains("No charges.")) << text;
    EXPECT_FALSE(text.contains("PELVIC")) << text;
    // An apostrophe in a value is an ordinary character.
    addSlipLine(db, "O'NEIL-1", "2024-0200", 1, "WC", "US-OB", "OBSTETRIC ULTRASOUND", 1, 1200, "O'NEIL, ROSE");
    // The apostrophe is stored and matched as written, and it prints back unchanged in the patient
    // line.
    EXPECT_TRUE(fillSlip(db, {"O'NEIL-1", "2024-0200"})->pageText(0).contains("Patient: O'NEIL, ROSE"));
}

TEST(ReportFill, ProcedureTablesTakeTheirArgumentsInOrder) {
    support::TestDatabase db;
    addResult(db, "R-100", "DELA CRUZ", "MARIA", "Single live intrauterine pregnancy.");
    db.clearSent();
    auto doc = fillResult(db, "R-100");
    ASSERT_FALSE(db.sent().empty());
    // In the registered procedure, argument 0 (trimmed) selects the request number and argument 1
    // comes back as the Revenue column.
    EXPECT_TRUE(db.sent().back().startsWith("RADIOLOGY.dbo.spTest_ReportResult 'R-100','WC'")) << db.sent().back();
    const QString text = doc->pageText(0);
    EXPECT_TRUE(text.contains("Request: R-100   Section: WC")) << text;
    EXPECT_TRUE(text.contains("OBSTETRICS & GYNECOLOGY")) << text;
    EXPECT_TRUE(text.contains("Single live intrauterine pregnancy.")) << text;
}

TEST(ReportFill, EveryPageNamesThePatientAndItsNumber) {
    support::TestDatabase db;
    QString findings;
    // 900 sentences of about 45 characters each, enough to fill at least three pages.
    for (int i = 1; i <= 900; ++i) findings += QString("Finding%1 of the adnexa is unremarkable. ").arg(i);
    addResult(db, "R-200", "BAUTISTA", "LUZ", findings);
    auto doc = fillResult(db, "R-200");
    const int pages = doc->pageCount();
    ASSERT_GE(pages, 3);
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = doc->pageText(p).split('\n');
        // The header does not print the patient itself: the engine adds the line under it.
        EXPECT_TRUE(lines.contains("Patient: BAUTISTA, LUZ")) << "page " << p + 1;
        EXPECT_EQ(lines.last(), QString("Page %1 of %2").arg(p + 1).arg(pages)) << "page " << p + 1;
        EXPECT_EQ(lines.first(), "ST. BRIGID GENERAL HOSPITAL");
    }
    // Nothing is lost between the pages.
    const QString text = allText(*doc);
    EXPECT_TRUE(text.contains("Finding1 ") && text.contains("Finding900 "));
    // Exactly 900 matches means no finding was dropped or repeated at a page break.
    EXPECT_EQ(text.count(QRegularExpression("Finding\\d+ ")), 900);
}

TEST(ReportFill, ValuesPrintAsTextHoweverTheyLook) {
    support::TestDatabase db;
    createSlipTable(db);
    // Holds HTML tags, an entity, an open comment and a template placeholder; each must print
    // literally, with no substitution and no markup.
    const QString markup = "<b>BOLD</b></td></tr></table><h1>{{IDNum}}</h1>&amp; <!--";
    const QString foreign = "Ñiño Peña — Ωμέγα, Дмитрий, São Tomé";
    addSlipLine(db, "C9W", "2024-9", 1, "WC", "X1", markup, 1, 10, foreign, "first line\nsecond line");
    addSlipLine(db, "C9W", "2024-9", 2, "WC", "X2", "AFTER", 1, 20, foreign);
    auto doc = fillSlip(db, {"C9W", "2024-9"});
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList lines = doc->pageText(0).split('\n');
    // Columns are tab-separated and the amount prints with two decimals.
    EXPECT_TRUE(lines.contains("X1\t" + markup + "\t1\t10.00")) << lines.join('\n');
    // The rows after the value are still rows of the same table, and the layout goes on.
    EXPECT_TRUE(lines.contains("X2\tAFTER\t1\t20.00")) << lines.join('\n');
    EXPECT_TRUE(lines.contains("Subtotal\t30.00")) << lines.join('\n');
    EXPECT_TRUE(lines.contains("Patient: " + foreign)) << lines.join('\n');
    // A line break in a value stays a line break.
    EXPECT_TRUE(lines.contains("Remarks: first line")) << lines.join('\n');
    EXPECT_TRUE(lines.contains("second line")) << lines.join('\n');
}

TEST(ReportFill, AWordLongerThanTheLineBreaksInsteadOfRunningOffThePage) {
    support::TestDatabase db;
    // A single 6000-character word with no break points.
    const QString word = QString(6000, 'Q');
    addResult(db, "R-300", "LIM", "JOY", word);
    auto doc = fillResult(db, "R-300");
    EXPECT_GE(doc->pageCount(), 1);
    EXPECT_EQ(allText(*doc).count('Q'), 6000);
    for (const QString& page : doc->pageTexts())
        for (const QString& line : page.split('\n')) EXPECT_LT(line.size(), 200) << "a line wider than the page";
}

// PF sorts before WC. Its subtotal is 250 + 0.25 = 250.25, WC's is 1000.5 + 999.5 = 2,000.00, and
// the grand total is 2,250.25 over 4 lines, all with thousands separators.
TEST(ReportFill, GroupsAreSortedAndTotalledWithTheColumnFormat) {
    support::TestDatabase db;
    createSlipTable(db);
    // Rows come in mixed department order; each department prints once with its own subtotal.
    addSlipLine(db, "C7W", "7", 1, "WC", "A", "ONE", 1, 1000.5, "P");
    addSlipLine(db, "C7W", "7", 2, "PF", "B", "TWO", 1, 250, "P");
    addSlipLine(db, "C7W", "7", 3, "WC", "C", "THREE", 1, 999.5, "P");
    addSlipLine(db, "C7W", "7", 4, "PF", "D", "FOUR", 1, 0.25, "P");
    const QStringList lines = fillSlip(db, {"C7W", "7"})->pageText(0).split('\n');
    const qsizetype pf = lines.indexOf("PF"), wc = lines.indexOf("WC");
    ASSERT_GE(pf, 0);
    ASSERT_GT(wc, pf);
    EXPECT_EQ(lines.mid(pf + 1, 3), (QStringList{"B\tTWO\t1\t250.00", "D\tFOUR\t1\t0.25", "Subtotal\t250.25"}));
    EXPECT_EQ(lines.mid(wc + 1, 3), (QStringList{"A\tONE\t1\t1,000.50", "C\tTHREE\t1\t999.50", "Subtotal\t2,000.00"}));
    EXPECT_TRUE(lines.contains("Total 2,250.25 (4 lines)"));
}

// The error must name the template file, the table's alias "slip" and the full table name it tried
// to read.
TEST(ReportFill, ATableTheDatabaseCannotReadIsNamed) {
    support::TestDatabase db;
    addSampleSlip(db);
    auto rpt = openSlip();
    rpt->logOnTables("REPORTS");  // the slip's table is not in that database
    rpt->setParameterValues({"C1042W", "2024-0117"});
    try {
        rpt->fill(db.conn(), "CHARGESLIP");
        FAIL() << "no error";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains("TestSlip.rpt could not read its table \"slip\" (REPORTS.dbo.tbTestSlip)"))
            << e.message().toStdString();
    }
}

TEST(ReportFill, AColumnTheTemplateGroupsByMustExist) {
    support::TestDatabase db;
    db.exec("create table if not exists RADIOLOGY.tbTestNames (Name text)");
    QTemporaryDir dir;
    QFile f(dir.filePath("Grouped.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A minimal template: a table section with its table and a group key on a column that does not
    // exist, and a body that prints the row count.
    f.write("[table t]\ntable = RADIOLOGY.dbo.tbTestNames\ngroup = Ward\n[body]\n{{t.count}}\n");
    f.close();
    auto rpt = report::Report::open(f.fileName());
    try {
        rpt->fill(db.conn(), "X");
        FAIL() << "no error";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains("Grouped.rpt has an error")) << e.message().toStdString();
        // The message lists the table's real columns next to the missing one.
        EXPECT_TRUE(e.message().contains("the table \"t\" has no column \"Ward\" (its columns: Name)")) << e.message().toStdString();
    }
}

// The same renderer draws the PDF: its text is the laid-out text.
TEST(ReportFill, SavedPdfHoldsTheReportText) {
    // The test is skipped rather than failed where pdftotext is absent.
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    support::TestDatabase db;
    addSampleSlip(db);
    auto doc = fillSlip(db, {"C1042W", "2024-0117", "03/15/2024"});
    const QString text = pdfPages(*doc).join('\f');
    for (const char* expected : {"ST. BRIGID GENERAL HOSPITAL", "CHARGE SLIP C1042W", "Patient: DELA CRUZ, MARIA",
                                 "TRANSVAGINAL ULTRASOUND", "6,150.50", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST(ReportFill, SavingToAFolderThatDoesNotExistIsAnError) {
    support::TestDatabase db;
    addSampleSlip(db);
    auto doc = fillSlip(db, {"C1042W", "2024-0117"});
    // A missing target folder raises report::Error and does not fail silently.
    EXPECT_THROW(doc->savePdf("/no/such/folder/slip.pdf"), report::Error);
}

// A priced line prints a price that, times its quantity, makes its amount to the centavo: the
// stored price with the decimals that takes (a mark-up's 24.3766... as 24.377, never 24.38 beside
// 73.13), else the amount over the quantity (an amount that is not quantity times price); the
// amount and the total print as stored.
TEST(ReportFill, APricedLinesPriceTimesItsQuantityMakesItsAmount) {
    support::TestDatabase db;
    db.exec("create table RADIOLOGY.tbTestPricedLine (RefNum text, LineNo integer, Qty real, Price real, Amount real)");
    // The price is a QVariant so that a row can store a null price.
    const struct {
        double quantity;
        QVariant price;
        double amount;
        const char* printed;
    } cases[] = {
        {3, 73.13 / 3, 73.13, "24.377"},          // a mark-up's price: 3 x 24.38 would be 73.14
        {7, 86.42 / 7, 86.42, "12.346"},          // 7 x 12.35 would be 86.45
        {2, 45.5, 91, "45.50"},
        {1, 1300, 1300, "1,300.00"},
        {3, 100, 250, "83.333"},                  // charged less than 3 x 100: the amount over the quantity
        {0, 35, 0, "35.00"},                      // no quantity: the price as stored
        {3, -73.13 / 3, -73.13, "-24.377"},
    };
    int line = 0;
    for (const auto& c : cases)
        db.exec(QStringLiteral("insert into RADIOLOGY.tbTestPricedLine values ('C9W', %1, %2, %3, %4)")
                    .arg(++line)
                    .arg(c.quantity, 0, 'g', 17)
                    .arg(c.price.isNull() ? QStringLiteral("null") : QString::number(c.price.toDouble(), 'g', 17))
                    .arg(c.amount, 0, 'g', 17));
    auto rpt = report::Report::open(templateFile("TestPricedLines.rpt"));
    rpt->logOnTables("RADIOLOGY");
    rpt->setParameterValue("RefNum", "C9W");
    const QString text = allText(*rpt->fill(db.conn(), "LINES"));
    // Restarts the count so each expected row carries the LineNo it was inserted with.
    line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        // The expected amount is formatted with the thousands-separator, two-decimal pattern.
        const QString amount = vb::Format(c.amount, QStringLiteral("#,##0.00"));
        // Each expected row reads line | quantity | price | amount. The quantity uses QString's
        // default number format, so 3 prints as "3".
        EXPECT_TRUE(text.contains(QStringLiteral("%1 | %2 | %3 | %4").arg(++line).arg(c.quantity).arg(QString::fromLatin1(c.printed), amount)))
            << text.toStdString();
    }
    // 73.13 + 86.42 + 91 + 1300 + 250 + 0 - 73.13 = 1,727.42: the sum of the stored amounts, not
    // of price times quantity.
    EXPECT_TRUE(text.contains("Total 1,727.42")) << text.toStdString();
}
