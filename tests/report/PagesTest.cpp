// Reports of many pages: what every page carries, and the pages a long table is laid out in.
#include "ReportFixtures.h"
#include "report/Report.h"
#include "report/ReportViewer.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <numeric>

using namespace reporttest;

namespace {

std::shared_ptr<report::Document> slipOfLines(support::TestDatabase& db, int lines) {
    createSlipTable(db);
    for (int i = 1; i <= lines; ++i)
        addSlipLine(db, "C2050W", "2024-0300", i, "WC", QString("US-%1").arg(i, 3, 10, QChar('0')), "PELVIC ULTRASOUND", 1,
                    100 * i, "VILLANUEVA, ROSA");
    auto rpt = report::Report::open(templateFile("TestSlip.rpt"));
    rpt->setInstitutionName("ST. BRIGID GENERAL HOSPITAL");
    rpt->logOnTables("RADIOLOGY");
    rpt->setParameterValues({"C2050W", "2024-0300"});
    return rpt->fill(db.conn(), "CHARGESLIP");
}

}  // namespace

TEST(ReportPages, EveryPageOfALongSlipCarriesTheSlipNumberAndTheColumnHeadings) {
    support::TestDatabase db;
    auto doc = slipOfLines(db, 40);
    const int pages = doc->pageCount();
    ASSERT_GE(pages, 2);
    int lines = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList text = doc->pageText(p).split('\n');
        EXPECT_TRUE(text.contains("CHARGE SLIP C2050W")) << "page " << p + 1 << "\n" << text.join('\n');
        const qsizetype heading = text.indexOf("Code\tDescription\tQty\tAmount");
        EXPECT_GE(heading, 0) << "page " << p + 1 << "\n" << text.join('\n');
        // The heading comes before the page's first line of the table.
        const qsizetype firstLine = text.indexOf(QRegularExpression("^US-\\d{3}\t.*"));
        if (firstLine >= 0) {
            EXPECT_LT(heading, firstLine) << "page " << p + 1;
        }
        lines += int(text.filter(QRegularExpression("^US-\\d{3}\t")).size());
    }
    EXPECT_EQ(lines, 40) << "every line once";
}

namespace {

// A list of numbered rows under a heading row, between a paragraph and a total, with the page
// number in the footer.
QString listBody(int rows, int tallRow = -1, const QString& title = "LIST OF EXAMINATIONS") {
    QString html = "<p>" + title + "</p>\n<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\">\n"
                   "<tr><th>No.</th><th>Patient</th><th>Examination</th><th>Amount</th></tr>\n";
    for (int i = 1; i <= rows; ++i) {
        const QString exam = i == tallRow ? QString("FINDINGS ").repeated(900) + "END OF FINDINGS" : QString("OBSTETRIC ULTRASOUND %1").arg(i % 40);
        html += QString("<tr><td>R%1</td><td>PATIENT %2</td><td>%3</td><td align=\"right\">%4.00</td></tr>\n")
                    .arg(i, 5, 10, QChar('0'))
                    .arg(i)
                    .arg(exam)
                    .arg(i * 10);
    }
    return html + "</table>\n<p>END OF LIST</p>\n";
}

std::shared_ptr<report::Document> listWithBody(const QString& body) {
    report::PageDecl page;  // A4 portrait
    return std::make_shared<report::Document>(page, "LIST", "/srv/Report/List.rpt", "<p>ST. BRIGID GENERAL HOSPITAL</p>", body,
                                              QString("<p align=\"right\">Page %1 of %2</p>").arg(report::Document::pageMark(), report::Document::pagesMark()));
}

std::shared_ptr<report::Document> listOf(int rows, int tallRow = -1, const QString& title = "LIST OF EXAMINATIONS") {
    return listWithBody(listBody(rows, tallRow, title));
}

// The numbers of the rows a page shows, in the order it shows them.
std::vector<int> rowsOn(const QString& page) {
    std::vector<int> out;
    static const QRegularExpression row("^R(\\d{5})\t", QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(page); it.hasNext();) out.push_back(it.next().captured(1).toInt());
    return out;
}

}  // namespace

// A long table is laid out a few pages at a time: every row prints once, in order, under the
// heading row on every page, with the text before and after it in place and the page count right.
TEST(ReportPages, ALongTableKeepsEveryRowOnceUnderItsHeadingOnEveryPage) {
    struct Case { const char* name; int rows; int tallRow; QString title = "LIST OF EXAMINATIONS"; };
    for (const Case& c : {Case{"short list, laid out whole", 60, -1}, Case{"long list", 700, -1},
                          Case{"long list with a row taller than a page", 400, 230},
                          Case{"long list with markup only the rich-text engine draws", 300, -1,
                               "<span style=\"color: #404040\">LIST OF EXAMINATIONS</span>"}}) {
        auto doc = listOf(c.rows, c.tallRow, c.title);
        const QStringList pages = doc->pageTexts();
        ASSERT_EQ(pages.size(), doc->pageCount()) << c.name;
        std::vector<int> seen;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split('\n');
            EXPECT_EQ(lines.last(), QString("Page %1 of %2").arg(p + 1).arg(pages.size())) << c.name << " page " << p + 1;
            const std::vector<int> rows = rowsOn(pages[p]);
            if (!rows.empty() && rows.front() != c.tallRow) {
                const qsizetype heading = lines.indexOf("No.\tPatient\tExamination\tAmount");
                EXPECT_GE(heading, 0) << c.name << " page " << p + 1 << "\n" << pages[p];
                EXPECT_LT(heading, lines.indexOf(QRegularExpression("^R\\d{5}\t.*"))) << c.name << " page " << p + 1;
            }
            seen.insert(seen.end(), rows.begin(), rows.end());
        }
        std::vector<int> expected(size_t(c.rows));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(seen, expected) << c.name;
        EXPECT_EQ(pages.join('\n').count("LIST OF EXAMINATIONS"), 1) << c.name;
        EXPECT_TRUE(pages.first().contains("LIST OF EXAMINATIONS")) << c.name;
        EXPECT_TRUE(pages.last().contains("END OF LIST")) << c.name << "\n" << pages.last();
        if (c.tallRow > 0) {
            EXPECT_EQ(pages.join('\n').count("END OF FINDINGS"), 1) << c.name;
        }
    }
}

// The PDF as drawn: every page says its number and the count, and carries the heading row.
TEST(ReportPages, EveryPageOfTheSavedPdfSaysItsNumberOfTheCount) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    auto doc = listOf(400);
    const QStringList pages = pdfPages(*doc);
    ASSERT_EQ(pages.size(), doc->pageCount());
    ASSERT_GE(pages.size(), 5);
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QString("Page %1 of %2").arg(i + 1).arg(pages.size()))) << "page " << i + 1 << "\n" << pages[i];
        EXPECT_TRUE(pages[i].contains(QRegularExpression("No\\.\\s+Patient\\s+Examination\\s+Amount"))) << "page " << i + 1;
        rows += int(pages[i].count(QRegularExpression("R\\d{5}\\s+PATIENT")));
    }
    EXPECT_EQ(rows, 400);
}

// The same slip, as the PDF the printer gets, shows the heading row on its second page too.
TEST(ReportPages, TheSecondPageOfASavedSlipShowsTheColumnHeadings) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    support::TestDatabase db;
    auto doc = slipOfLines(db, 40);
    const QStringList pages = pdfPages(*doc);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("CHARGE SLIP C2050W")) << pages[1];
    EXPECT_TRUE(pages[1].contains(QRegularExpression("Code\\s+Description\\s+Qty\\s+Amount"))) << pages[1];
}

// The viewer shows the first page while the rest of a long list is laid out on the event loop,
// then every page with the count.
TEST(ReportPages, TheViewerShowsTheFirstPageBeforeTheLastIsLaidOut) {
    auto doc = listOf(1500);
    report::ReportViewer viewer;
    QSignalSpy laidOut(&viewer, &report::ReportViewer::laidOut);
    viewer.setReportSource(doc);
    viewer.ViewReport();
    EXPECT_FALSE(doc->isLaidOut());
    const int first = viewer.pageCount();
    EXPECT_GE(first, 1);
    EXPECT_EQ(first, doc->pagesLaidOut());
    EXPECT_EQ(viewer.currentPage(), 1);
    auto* label = viewer.findChild<QLabel*>("lblPage");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Page 1 of ") + QChar(0x2026));

    ASSERT_TRUE(laidOut.wait(60000));
    EXPECT_TRUE(doc->isLaidOut());
    EXPECT_GT(viewer.pageCount(), first);
    EXPECT_EQ(viewer.pageCount(), doc->pageCount());
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(label->text(), QString("Page 1 of %1").arg(doc->pageCount()));
}

namespace {

// A list of the days of a period: each day's title, then its table under a heading row, then the
// day's total row.
QString daysBody(int days, int rowsPerDay) {
    QString html;
    int n = 0;
    for (int d = 1; d <= days; ++d) {
        html += QString("<p><b>MARCH %1, 2024</b></p>\n<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\">\n"
                        "<tr><th>No.</th><th>Patient</th><th>Examination</th><th>Amount</th></tr>\n").arg(d);
        for (int i = 0; i < rowsPerDay; ++i) {
            ++n;
            html += QString("<tr><td>R%1</td><td>CRUZ &amp; SONS, MARIA %2</td><td>PELVIC <b>ULTRASOUND</b></td><td align=\"right\">1,200.00</td></tr>\n")
                        .arg(n, 5, 10, QChar('0'))
                        .arg(n);
        }
        html += QString("<tr><td colspan=\"3\" align=\"right\"><b>Day total</b></td><td align=\"right\"><b>%1.00</b></td></tr>\n</table>\n")
                    .arg(1200 * rowsPerDay);
    }
    return html + "<p align=\"right\"><b>Transactions: " + QString::number(n) + "</b></p>\n";
}

}  // namespace

// A body of many tables (a list by day) is laid out a page at a time too: the first page is ready
// before the rest, every row prints once in order, each day's title stays with its table, and every
// page a day's table runs onto starts with the table's heading row.
TEST(ReportPages, AListByDayIsLaidOutAPageAtATimeWithEachDayUnderItsTitleAndHeading) {
    auto doc = listWithBody(daysBody(9, 37));
    doc->layoutFirstPage();
    EXPECT_EQ(doc->pagesLaidOut(), 1);
    EXPECT_FALSE(doc->isLaidOut());

    const QStringList pages = doc->pageTexts();
    ASSERT_GE(pages.size(), 5);
    std::vector<int> seen;
    int titles = 0, totals = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split('\n');
        EXPECT_EQ(lines.last(), QString("Page %1 of %2").arg(p + 1).arg(pages.size()));
        const std::vector<int> rows = rowsOn(pages[p]);
        seen.insert(seen.end(), rows.begin(), rows.end());
        const qsizetype firstRow = lines.indexOf(QRegularExpression("^R\\d{5}\t.*"));
        if (firstRow >= 0) {
            EXPECT_EQ(lines.value(firstRow - 1), "No.\tPatient\tExamination\tAmount") << "page " << p + 1 << "\n" << pages[p];
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith("MARCH ")) {
                ++titles;
                EXPECT_EQ(lines.value(i + 1), "No.\tPatient\tExamination\tAmount") << "a title alone at the foot of page " << p + 1;
            }
            if (lines[i] == "Day total\t44400.00") ++totals;
        }
    }
    std::vector<int> expected(9 * 37);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(titles, 9);
    EXPECT_EQ(totals, 9);
    EXPECT_TRUE(pages.first().contains("R00001\tCRUZ & SONS, MARIA 1\tPELVIC ULTRASOUND\t1,200.00")) << pages.first();
    EXPECT_TRUE(pages.last().contains("Transactions: 333")) << pages.last();
}

// Column widths: a column with one very long text does not squeeze the short columns into
// wrapping; the long text wraps in its own column.
TEST(ReportPages, AVeryLongTextWrapsInItsOwnColumnAndTheShortColumnsKeepTheirLines) {
    auto doc = listOf(200, 3);
    const QStringList lines = doc->pageText(0).split('\n');
    EXPECT_TRUE(lines.contains("R00002\tPATIENT 2\tOBSTETRIC ULTRASOUND 2\t20.00")) << doc->pageText(0);
    // The tall row starts on the page under the rows before it, not on a page of its own.
    const qsizetype tall = lines.indexOf(QRegularExpression("^R00003\tPATIENT 3\tFINDINGS( FINDINGS)+\t30.00$"));
    EXPECT_GE(tall, 0) << doc->pageText(0);
    EXPECT_TRUE(lines.value(tall + 1).startsWith("FINDINGS FINDINGS")) << doc->pageText(0);
    EXPECT_TRUE(doc->pageText(1).contains("R00004\tPATIENT 4\tOBSTETRIC ULTRASOUND 4\t40.00")) << doc->pageText(1);
}

// Markup a long body may carry, as the fill writes it or as a template is written: every row and
// every text still prints once, whichever layout takes it.
TEST(ReportPages, EveryRowOfALongBodyPrintsWhateverItsMarkup) {
    auto rows = [](const QString& row) {
        QString html;
        for (int i = 1; i <= 150; ++i) html += QString(row).replace("@@", QString("R%1").arg(i, 5, 10, QChar('0')));
        return html;
    };
    struct Case { const char* name; QString body; QString text; };
    const Case cases[] = {
        {"rows of unequal length, a span wider than the table",
         "<table border=\"1\" cellpadding=\"2\">" + rows("<tr><td>@@</td><td>A</td></tr>") +
             "<tr><td colspan=\"5\" align=\"center\">WIDE TOTAL</td></tr><tr><td>LAST</td><td>1</td><td>2</td></tr></table>",
         "WIDE TOTAL"},
        {"no closing tags for cells and rows, tags in capitals",
         "<TABLE WIDTH=\"100%\">" + rows("<TR><TD>@@<TD ALIGN=right>12.50") + "</TABLE><P>END</P>", "END"},
        {"entities, a no-break space and a line break in a cell",
         "<table>" + rows("<tr><td>@@</td><td>A &amp; B&nbsp;C &lt;D&gt; &#233;<br/>NEXT</td></tr>") + "</table>", "A & B C <D> \u00e9"},
        {"a bold tag left open, an empty table, a rule",
         "<p><b>TITLE</p><table></table><hr/><table>" + rows("<tr><td>@@</td></tr>") + "</table><p>END</p>", "END"},
        {"markup only the rich-text engine draws",
         "<table>" + rows("<tr><td>@@</td><td><font color=\"red\">X</font></td></tr>") + "</table><p>A & B</p>", "A & B"},
        {"a heading row only, then text",
         "<table><tr><th>ONLY HEADING</th></tr></table>" + rows("<p>@@</p>") + "<table>" + rows("<tr><td>@@</td></tr>") + "</table>",
         "ONLY HEADING"},
    };
    for (const Case& c : cases) {
        auto doc = listWithBody(c.body);
        const QString all = doc->pageTexts().join('\n');
        EXPECT_TRUE(all.contains(c.text)) << c.name << "\n" << all.left(2000);
        for (int i = 1; i <= 150; ++i) {
            const QString row = QString("R%1").arg(i, 5, 10, QChar('0'));
            const qsizetype times = all.count(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(row)));
            EXPECT_GE(times, 1) << c.name << ": " << row.toStdString();
            if (times < 1) break;
        }
    }
}
