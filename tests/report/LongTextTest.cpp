// A long typed text in a report's body (a free-typed interpretation of many lines): every line
// reaches the paper once, in order, no line cut across two pages, whatever the length.
#include "ReportFixtures.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace reporttest;

namespace {

// The body as the fill writes a typed text of `count` numbered lines: one paragraph, a line break
// between two lines.
QString numberedLines(int count) {
    QString body = QStringLiteral("<p>");
    for (int i = 1; i <= count; ++i) {
        if (i > 1) body += QStringLiteral("<br/>");
        body += QString::number(i);
    }
    return body + QStringLiteral("</p>");
}

// The numbered lines every page carries, in order, with the page they are on.
struct Read {
    std::vector<int> numbers;
    std::vector<int> perPage;
};
Read readNumbers(const QStringList& pages) {
    Read out;
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    for (const QString& page : pages) {
        int here = 0;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (number.match(line).hasMatch()) {
                out.numbers.push_back(line.toInt());
                ++here;
            }
        out.perPage.push_back(here);
    }
    return out;
}

}  // namespace

// Positions in the text layout end near 33.5 million device units: a text taller than that lost
// every line past it (a million typed lines stopped at page 4,996 of about 15,900). Very tall
// lines on tall pages reach that height with a few thousand lines.
TEST(ReportLongText, EveryLineOfATextTallerThanTheLayoutCanPlacePrintsInOrder) {
    report::PageDecl page;
    page.size = QPageSize(QSizeF(600, 2000), QPageSize::Millimeter, QStringLiteral("tall"));
    page.fontPointSize = 200;
    const int count = 20000;
    report::Document doc(page, QStringLiteral("Long text"), QStringLiteral("LongText.rpt"), QString(),
                         numberedLines(count), QStringLiteral("<p>Page %1 of %2</p>").arg(report::Document::pageMark(), report::Document::pagesMark()));
    const QStringList pages = doc.pageTexts();
    ASSERT_EQ(pages.size(), doc.pageCount());
    const Read read = readNumbers(pages);
    ASSERT_FALSE(read.numbers.empty());
    EXPECT_EQ(read.numbers.size(), size_t(count));
    EXPECT_EQ(read.numbers.front(), 1);
    EXPECT_EQ(read.numbers.back(), count) << pages.first().toStdString() << "\n---\n" << pages.last().toStdString();
    for (size_t i = 1; i < read.numbers.size(); ++i)
        if (read.numbers[i] != read.numbers[i - 1] + 1) {
            ADD_FAILURE() << "line " << read.numbers[i - 1] << " is followed by " << read.numbers[i];
            break;
        }
    // Every page but the last is full (a line's height is not a whole number of device units: a
    // page holds the lines of the first page or one fewer), and the count is the count of full pages.
    const int perPage = read.perPage.front();
    ASSERT_GT(perPage, 2);
    for (size_t p = 0; p + 1 < read.perPage.size(); ++p)
        ASSERT_GE(read.perPage[p], perPage - 1) << "page " << p + 1 << " of " << pages.size();
    EXPECT_GE(pages.size(), (count + perPage - 1) / perPage);
    EXPECT_LE(pages.size(), (count + perPage - 2) / (perPage - 1));
    EXPECT_TRUE(pages.last().endsWith(QStringLiteral("Page %1 of %1").arg(pages.size()))) << pages.last().toStdString();
}

namespace {

// A body of every kind the rich-text engine lays out: a table of particulars, headed paragraphs,
// bold and italic runs, a typed text of many lines, long wrapped paragraphs with an indent, a table
// with a heading row in the middle, and a signature table at the end.
QString mixedBody() {
    QString body = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td width=\"20%\">Patient</td><td><b>DELA CRUZ, MARIA</b></td></tr>"
        "<tr><td>Examination</td><td>PELVIC ULTRASOUND</td></tr></table><hr/>");
    for (int section = 1; section <= 6; ++section) {
        body += QStringLiteral("<p><b>Section %1</b></p><p>").arg(section);
        for (int line = 1; line <= 90; ++line)
            body += QStringLiteral("%1Typed line %2.%3 <i>of the findings</i>").arg(line > 1 ? "<br/>" : "").arg(section).arg(line);
        body += QStringLiteral("</p>");
        for (int para = 1; para <= 4; ++para) {
            body += QStringLiteral("<p style=\"text-indent: 30px\">");
            for (int word = 0; word < 120; ++word) body += QStringLiteral("word%1%2 ").arg(section).arg(word);
            body += QStringLiteral("<b>end of paragraph %1.%2</b></p>").arg(section).arg(para);
        }
        if (section == 3) {
            body += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\"><tr><th>Measure</th><th>Value</th></tr>");
            for (int row = 1; row <= 40; ++row) body += QStringLiteral("<tr><td>M%1</td><td>%2 mm</td></tr>").arg(row).arg(row * 3);
            body += QStringLiteral("</table>");
        }
    }
    return body + QStringLiteral("<p>&nbsp;</p><table width=\"100%\"><tr><td><b>RADIOLOGIST</b><br/>SONOLOGIST</td></tr></table>");
}

// Short paragraphs, each with room above and below it: every page begins with a paragraph.
QString paragraphsBody() {
    QString body;
    for (int i = 1; i <= 700; ++i)
        body += i % 7 ? QStringLiteral("<p>Paragraph %1 of the findings.</p>").arg(i) : QStringLiteral("<p><b>Heading %1</b></p>").arg(i);
    return body;
}

std::unique_ptr<report::Document> documentOf(const QString& body, qsizetype partCharacters) {
    auto doc = std::make_unique<report::Document>(report::PageDecl(), QStringLiteral("Mixed"), QStringLiteral("Mixed.rpt"),
                                                  QStringLiteral("<p align=\"center\"><b>ST. BRIGID GENERAL HOSPITAL</b></p>"),
                                                  body,
                                                  QStringLiteral("<p>Page %1 of %2</p>").arg(report::Document::pageMark(), report::Document::pagesMark()));
    doc->setTextPartCharacters(partCharacters);
    return doc;
}

// The pages of the PDF drawn as pictures (pdftoppm), at a low resolution.
std::vector<QImage> pdfPictures(const report::Document& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    doc.savePdf(pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")), {QStringLiteral("-r"), QStringLiteral("40"),
                                                                          QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000)) return {};
    std::vector<QImage> out;
    QDir pictures(dir.path());
    for (const QString& name : pictures.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name)) out.emplace_back(pictures.filePath(name));
    return out;
}

// How many pixels of two pictures of a page differ (every pixel when their sizes differ).
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

// A long text is laid out in parts, one after another: the pages are those of one layout of the
// whole text, line for line and drawn alike, wherever the parts are cut (in a typed text, in a
// wrapped paragraph, before a table).
TEST(ReportLongText, ATextLaidOutInPartsPrintsThePagesOfOneLayout) {
    const bool drawn = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    for (const auto& [name, body] : {std::pair{"typed lines, paragraphs and tables", mixedBody()}, std::pair{"short paragraphs", paragraphsBody()}}) {
        const auto whole = documentOf(body, report::Document::kTextPartCharacters);
        const QStringList expected = whole->pageTexts();
        ASSERT_GE(expected.size(), 10) << name;
        for (qsizetype part : {qsizetype(900), qsizetype(5000), qsizetype(20000)})
            EXPECT_EQ(documentOf(body, part)->pageTexts(), expected) << name << ", parts of " << part << " characters";
        if (!drawn) continue;
        const std::vector<QImage> pictures = pdfPictures(*whole);
        ASSERT_EQ(pictures.size(), size_t(expected.size())) << name;
        const std::vector<QImage> inParts = pdfPictures(*documentOf(body, 900));
        ASSERT_EQ(inParts.size(), pictures.size()) << name;
        // A line drawn a fraction of a point higher or lower may round a few anti-aliased pixels
        // differently; a line moved, lost or drawn twice changes hundreds.
        for (size_t p = 0; p < pictures.size(); ++p) EXPECT_LE(differingPixels(inParts[p], pictures[p]), 12) << name << ", page " << p + 1;
    }
    if (!drawn) GTEST_SKIP() << "pdftoppm is not installed: the pages were compared by their text only";
}

// The PDF's text (what a search or a copy finds) holds every line once, on its page, in order: a
// page draws neither the last line of the page before nor the first of the page after, even out of
// sight, whether the text is laid out whole or in parts: typed lines running on over pages, wrapped
// paragraphs, tables, and short paragraphs each beginning a page.
TEST(ReportLongText, APdfsTextHoldsEveryLineOnceInOrder) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    static const QRegularExpression numbered(QStringLiteral("(?:Typed line|Paragraph|Heading|end of paragraph) \\d+(?:\\.\\d+)?"));
    const auto numberedLines = [](const QStringList& pages) {
        QStringList out;
        for (const QString& page : pages)
            for (const auto& m : numbered.globalMatch(page)) out << m.captured(0);
        return out;
    };
    for (const auto& [name, body] : {std::pair{"typed lines, paragraphs and tables", mixedBody()}, std::pair{"short paragraphs", paragraphsBody()}})
        for (qsizetype part : {report::Document::kTextPartCharacters, qsizetype(900)}) {
            const auto doc = documentOf(body, part);
            const QStringList printed = numberedLines(doc->pageTexts());
            ASSERT_GE(printed.size(), 300) << name;
            const QStringList pages = pdfPages(*doc);
            ASSERT_EQ(pages.size(), doc->pageCount()) << name;
            const QStringList inPdf = numberedLines(pages);
            qsizetype at = 0;
            while (at < std::min(inPdf.size(), printed.size()) && inPdf[at] == printed[at]) ++at;
            EXPECT_EQ(at, printed.size()) << name << ", parts of " << part << ": the PDF has \"" << inPdf.value(at).toStdString()
                                          << "\" where the pages have \"" << printed.value(at).toStdString() << "\"";
            EXPECT_EQ(inPdf.size(), printed.size()) << name << ", parts of " << part;
        }
}

// A free-typed body of many table rows is laid out page by page by the engine's own flow; a row
// taller than what is left of a page is broken between its lines. Every word reaches the PDF's
// text once: the lines of a broken row that belong to the other page are not drawn, clipped, too.
TEST(ReportLongText, ARowBrokenBetweenPagesPutsEachWordOnceInThePdf) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QString body = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\"><tr><th>Finding</th><th>Notes</th></tr>");
    for (int row = 1; row <= 160; ++row) {
        body += QStringLiteral("<tr><td>R%1</td><td>").arg(row);
        // Every eighth row runs over many lines and must be broken wherever it meets a page's foot.
        const int lines = row % 8 == 0 ? 70 : 1;
        for (int line = 1; line <= lines; ++line) body += QStringLiteral("%1Note%2x%3").arg(line > 1 ? "<br/>" : "").arg(row).arg(line);
        body += QStringLiteral("</td></tr>");
    }
    body += QStringLiteral("</table>");
    const auto doc = documentOf(body, report::Document::kTextPartCharacters);
    ASSERT_GT(doc->pageCount(), 3);
    const QStringList pages = pdfPages(*doc);
    ASSERT_EQ(pages.size(), doc->pageCount());
    static const QRegularExpression note(QStringLiteral("Note\\d+x\\d+"));
    std::map<QString, int> seen;
    int expected = 0;
    for (int row = 1; row <= 160; ++row) expected += row % 8 == 0 ? 70 : 1;
    for (const QString& page : pages)
        for (const auto& m : note.globalMatch(page)) ++seen[m.captured(0)];
    EXPECT_EQ(int(seen.size()), expected) << "a line of the body is missing from the PDF";
    for (const auto& [word, count] : seen) EXPECT_EQ(count, 1) << word.toStdString() << " is in the PDF's text " << count << " times";
}
