/*
 * Tests the template reader both ways in: Template::load for files on disk and Template::parse for
 * text held in the test. The checks cover the fields a good template yields: parameters, table
 * declarations with bound where values or procedure arguments, the page setup and the number
 * formats. A table of malformed templates must each raise report::Error whose message names the
 * file and the fault. Further tests cover a missing file, a file that is not UTF-8, Report::open
 * finding a file through backslashes and another letter case, and the database-prefix rule of
 * report::relocate.
 */
#include "ReportFixtures.h"
#include "report/Report.h"
#include "report/Template.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// The smallest text the reader accepts: a template with only a [body] section, since a template
// without [body] is refused.
const char* kMinimal = "[body]\n<p>x</p>\n";

// Parses under a made-up path so the message can be checked for that path. Returns the error
// message, or an empty string when parsing succeeds, so a case that wrongly parses fails both
// contains() checks in the loop below.
QString loadError(const QString& text, const QString& path = QStringLiteral("/srv/nestovia/Report/Broken.rpt")) {
    try {
        report::Template::parse(text, path);
    } catch (const report::Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// The shipped test template is the one the slip fixtures feed: three parameters with the third a
// Date, and one plain table filtered by two bound values.
TEST(ReportTemplate, ReadsTheTestSlip) {
    const report::Template t = report::Template::load(templateFile("TestSlip.rpt"));
    ASSERT_EQ(t.parameters.size(), 3u);
    EXPECT_EQ(t.parameters[0].name, "RefNum");
    EXPECT_EQ(t.parameters[2].type, report::ParameterType::Date);
    ASSERT_EQ(t.tables.size(), 1u);
    const report::TableDecl& slip = t.tables[0];
    EXPECT_EQ(slip.location, "RADIOLOGY.dbo.tbTestSlip");
    EXPECT_FALSE(slip.procedure);
    // Values reach the statement as bound values, never as text.
    EXPECT_EQ(slip.where, "RefNum = ? and IDNum = ?");
    ASSERT_EQ(slip.whereValues.size(), 2u);
    // whereValues hold zero-based indices into t.parameters, so 1 is the second declared
    // parameter, bound to the second "?".
    EXPECT_EQ(slip.whereValues[1].parameter, 1);
    EXPECT_EQ(slip.groups, QStringList{"Department"});
    EXPECT_EQ(t.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(t.page.size.id(), QPageSize::A5);
    // The format is looked up by a lower-case name.
    EXPECT_EQ(t.formatOf("amount"), "#,##0.00");
    EXPECT_FALSE(t.headerShowsPatient);
    EXPECT_FALSE(t.footerShowsPage);
}

// A "{@name}" argument resolves to a parameter regardless of case, so "@requestnum" finds
// "@REQUESTNUM" at index 0. A quoted "{\"WC\"}" argument is a literal, marked by parameter -1 with
// its text in literal.
TEST(ReportTemplate, ProcedureArgumentsAreParametersOrLiterals) {
    const report::Template t = report::Template::parse(
        "[parameters]\n@REQUESTNUM = text\n[table result]\nprocedure = RADIOLOGY.dbo.spX\n"
        "arguments = {@requestnum}, {\"WC\"}\n[body]\n{{result.Name}}\n",
        "X.rpt");
    ASSERT_EQ(t.tables[0].arguments.size(), 2u);
    EXPECT_EQ(t.tables[0].arguments[0].parameter, 0);
    EXPECT_EQ(t.tables[0].arguments[1].parameter, -1);
    EXPECT_EQ(t.tables[0].arguments[1].literal, "WC");
    // Field names are matched without regard to case.
    EXPECT_EQ(t.body, "{{result.name}}\n");
}

// Each case pairs a broken template with a fragment its message must contain; where the fault sits
// on a line, the fragment also gives that line's number, counted from 1.
TEST(ReportTemplate, ABrokenTemplateIsNamedWithItsLineAndFault) {
    struct Case {
        const char* text;
        const char* fault;  // part of the message
    };
    // Cases without a line number (the reserved name "page", an unsafe location, the missing
    // [body]) only check that the fault is named.
    const Case cases[] = {
        {"[report]\npage = A4\n[bodie]\n", "line 3: unknown section [bodie]"},
        {"[parameters]\nFrom = dat\n[body]\nx\n", "line 2: unknown type \"dat\" of the parameter \"From\""},
        {"[parameters]\nA = text\na = number\n[body]\nx\n", "line 3: the name \"a\" is used twice"},
        {"[parameters]\npage = number\n[body]\nx\n", "\"page\" is a name the engine gives"},
        {"[report]\npage = A9\n[body]\nx\n", "line 2: unknown page \"A9\""},
        {"[report]\nmargins = 10 10\n[body]\nx\n", "line 2: margins are one or four numbers"},
        {"[report]\nfont = 9\n[body]\nx\n", "line 2: a font is a family and a size"},
        {"[report]\ncolour = red\n[body]\nx\n", "line 2: unknown setting \"colour\" of [report]"},
        {"[table t]\ntable = RADIOLOGY.dbo.tbX\nwhere = A = {Missing}\n[body]\nx\n", "line 3: {Missing} names no parameter"},
        {"[table t]\ntable = RADIOLOGY.dbo.tbX; drop table x\n[body]\nx\n", "is no location"},
        {"[table t]\nprocedure = RADIOLOGY.dbo.spX\nwhere = A = 1\n[body]\nx\n", "a procedure takes arguments, not where"},
        {"[table t]\n[body]\nx\n", "the table \"t\" names neither a table nor a procedure"},
        {"[table t]\ntable = RADIOLOGY.dbo.tbX\nwhere = A = 1; delete from B\n[body]\nx\n", "without semicolons"},
        {"[report]\npage = A4\n", "the template has no [body] section"},
        {"[body]\n<p>\n{{#t.rows}}\n<p>{{Name}}</p>\n", "line 3: no {{/...}} closes the section \"t.rows\""},
        {"[body]\n<p>{{Name}</p>\n", "line 2: a {{ is not closed by }}"},
        {"[body]\n<p>ok</p>\n<p>{{{Remarks}}}</p>\n", "line 3: \"{{{\" is not allowed: values always print as text"},
        {"[body]\n<p>{{& Remarks}}</p>\n", "\"{{&\" is not allowed"},
        {"[body]\n<p>{{>other}}</p>\n", "\"{{>\" is not allowed"},
        {"[body]\n{{=<% %>=}}\n<%{Remarks}%>\n", "\"{{=\" is not allowed"},
        {"page = A4\n[body]\nx\n", "line 1: text before the first section"},
    };
    for (const Case& c : cases) {
        const QString message = loadError(QString::fromUtf8(c.text));
        // Every message must name the file, as well as the fault checked on the next line.
        EXPECT_TRUE(message.contains("/srv/nestovia/Report/Broken.rpt")) << c.text << "\n" << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << c.text << "\n" << message.toStdString();
    }
}

// A missing file gives a fixed sentence with the full path as passed to load.
TEST(ReportTemplate, AMissingFileIsNamed) {
    try {
        report::Template::load("/srv/nestovia/Report/NoSuch.rpt");
        FAIL() << "no error";
    } catch (const report::Error& e) {
        EXPECT_EQ(e.message(), "The report template /srv/nestovia/Report/NoSuch.rpt is missing.");
    }
}

TEST(ReportTemplate, AFileThatIsNotTextIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Binary.rpt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the data holds a zero byte, at which a plain C
    // string would end.
    f.write(QByteArray("[body]\n\xff\xfe\x00\x81 x\n", 12));
    f.close();
    try {
        report::Template::load(path);
        FAIL() << "no error";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains("Binary.rpt: the file is not UTF-8 text")) << e.message().toStdString();
    }
}

// The file is created with one case and opened through a path with backslashes and a different
// case; fileName() must give the name as it is on disk.
TEST(ReportTemplate, OpensPathsWrittenWithBackslashesAndAnotherCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Report"));
    QFile f(dir.filePath("Report/CensusMonthly.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kMinimal);
    f.close();
    // dir.path() uses forward slashes, so this path mixes both separators.
    auto rpt = report::Report::open(dir.path() + "\\Report\\CensusMOnthly.rpt");
    EXPECT_EQ(rpt->fileName(), "CensusMonthly.rpt");
}

// relocate swaps only the text before the first dot for the given database; a double dot (empty
// schema) is kept as it is.
TEST(ReportTemplate, LocationRule) {
    struct Case { const char* location; const char* database; const char* expected; };
    const Case cases[] = {
        {"RADIOLOGY.dbo.tbKRAVRequest", "REPORTS", "REPORTS.dbo.tbKRAVRequest"},
        {"RADIOLOGY.dbo.tbKRAVRequest", "RAdiology", "RAdiology.dbo.tbKRAVRequest"},
        {"RADIOLOGY..spOB_LoadRequest", "CLINICAL_AREA", "CLINICAL_AREA..spOB_LoadRequest"},
        {"BILLING.dbo.x.y", "REPORTS", "REPORTS.dbo.x.y"},  // only the part before the first dot changes
        {"tbKRAVRequest", "REPORTS", "tbKRAVRequest"},      // no dot: kept as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::relocate(c.location, c.database), QString::fromUtf8(c.expected)) << c.location;
}
