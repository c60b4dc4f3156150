// Report templates can only read, and long values never stop a print.
#include "report/Document.h"
#include "report/Template.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString loadError(const QString& key, const QString& value) {
    const QString text = QStringLiteral("[parameters]\nRefNum = text\n[table slip]\ntable = RADIOLOGY.dbo.tbChargeSlip\n%1 = %2\n[body]\nx\n")
                             .arg(key, value);
    try {
        report::Template::parse(text, QStringLiteral("/srv/nestovia/Report/ChargeSlipNew.rpt"));
    } catch (const report::Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(ReportQuery, AClauseThatWouldWriteOrReadElsewhereIsRefusedNamingFileAndKey) {
    struct Case { const char* key; const char* value; const char* named; };
    // Each case pairs a refused clause with what the error must name: a quoted token or "a
    // comment". The clauses try stacked statements, comments, subqueries, a second from, a
    // backtick and load_extension.
    const Case refused[] = {
        {"columns", "*; delete from RADIOLOGY.tbChargeSlip", "\";\""},
        {"columns", "* from PASSWORD.tbUserAccount --", "a comment"},
        {"columns", "UserID, (select PasswordHash from PASSWORD.tbUserAccount)", "\"select\""},
        {"columns", "* from RADIOLOGY.tbX union select * from PASSWORD.tbUserAccount", "\"from\""},
        {"order", "LineNo; insert into PASSWORD.tbUserAccount values ('X', 'Y')", "\";\""},
        {"order", "LineNo /* hidden */", "a comment"},
        {"order", "(select 1) desc", "\"select\""},
        {"order", "LineNo`", "\"`\""},
        {"where", "RefNum = {RefNum} or 1 in (select 1)", "\"select\""},
        {"where", "RefNum = {RefNum} and PRAGMA_x = 1 or load_extension('x') = 1", "\"load_extension\""},
    };
    for (const Case& k : refused) {
        const QString m = loadError(k.key, k.value);
        EXPECT_TRUE(m.contains("ChargeSlipNew.rpt, line 5")) << k.value << " -> " << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("the key \"%1\" of the table \"slip\"").arg(k.key))) << m.toStdString();
        EXPECT_TRUE(m.contains(k.named)) << m.toStdString();
    }
    // These clauses must parse with no message. They use arithmetic, isnull, a bracketed name, a
    // like pattern with '%' and the {RefNum} parameter, so the refusals cannot hang on such
    // punctuation alone.
    for (const Case& k : {Case{"columns", "Code, Description, Qty * Amount as Total, isnull(Department, '') Department", ""},
                          Case{"order", "Department, LineNo desc, [Line No] asc", ""},
                          Case{"where", "RefNum = {RefNum} and (Amount >= 0 or Amount is null) and Code like 'US-%'", ""}})
        EXPECT_EQ(loadError(k.key, k.value), QString()) << k.value;
}

TEST(ReportLayout, ALongValueInThePageHeaderIsCutAndThePrintGoesOn) {
    // A single word of 1990 letters after the name is far wider than an A5 landscape header, so
    // layout has to cut it rather than let the header grow.
    const QString name = QStringLiteral("DELA CRUZ ") + QString(1990, QLatin1Char('M'));
    report::PageDecl page;
    page.size = QPageSize(QPageSize::A5);
    page.orientation = QPageLayout::Landscape;
    report::Document doc(page, "CHARGESLIP", "/srv/Report/ChargeSlipNew.rpt",
                         "<p align=\"center\"><b>CHARGE SLIP</b></p><p>Patient: <b>" + name + "</b></p>",
                         "<p>US-TVS TRANSVAGINAL ULTRASOUND</p>",
                         "<p>Prepared by " + name + "</p><p align=\"right\">Page " + report::Document::pageMark() + " of " +
                             report::Document::pagesMark() + "</p>");
    ASSERT_NO_THROW(doc.pageCount());
    EXPECT_EQ(doc.pageCount(), 1);
    const QString text = doc.pageText(0);
    // The long word wraps onto its own line below the name and is then cut, and an ellipsis
    // (U+2026) marks the cut.
    EXPECT_TRUE(text.contains("Patient: DELA CRUZ\nMMMM")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << "the cut is shown";
    EXPECT_FALSE(text.contains(name));
    EXPECT_TRUE(text.contains("US-TVS TRANSVAGINAL ULTRASOUND"));
    // The footer's page marks must still resolve after the header was cut, which shows that the
    // cut stops only that one value.
    EXPECT_TRUE(text.contains("Page 1 of 1")) << "the lines after a cut stay";
    QTemporaryDir dir;
    // Saving must also get through the cut header. The temporary folder removes the file when the
    // test ends.
    EXPECT_NO_THROW(doc.savePdf(dir.filePath("slip.pdf")));
}

TEST(ReportLayout, AVeryLongValueInTheBodyBreaksAcrossPages) {
    report::PageDecl page;
    page.size = QPageSize(QPageSize::A5);
    // A run of 60000 letters has no space to wrap at, so the body must break it across pages. The
    // words after it must still reach the last page, and the first page must open with the header
    // text.
    const QString remarks = QString(60000, QLatin1Char('W')) + QStringLiteral(" END OF REMARKS");
    report::Document doc(page, "RESULT", "/srv/Report/Result.rpt", "<p>RESULT</p>", "<p>" + remarks + "</p>", QString());
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageText(doc.pageCount() - 1).contains("END OF REMARKS"));
    EXPECT_TRUE(doc.pageText(0).startsWith("RESULT"));
}
