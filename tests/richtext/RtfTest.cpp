// The RTF reader and writer: what the result editors store must come back as it was, RTF from
// other word processors must read as its text, and no input may crash or hang the reader.
#include "Describe.h"
#include "richtext/Rtf.h"

#include <QTextCursor>
#include <gtest/gtest.h>
#include <random>

using richtext_test::describe;

namespace {

// The reading tests give their documents this default font, so runs without a size of their own
// show as 10 in describe.
QFont tenPoint() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return f;
}

QString readPlain(const QString& rtf) { return richtext::toPlainText(rtf); }

// A document with every kind of text and formatting the editors keep.
void fillSample(QTextDocument& doc) {
    // The sample covers plain, bold, italic and underlined runs, a size of its own, all four at
    // once, and special characters. It also has an empty paragraph and centred and right-aligned
    // paragraphs.
    doc.setDefaultFont(tenPoint());
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, italic, underline, big, all;
    plain.setFontWeight(QFont::Normal);
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    underline.setFontUnderline(true);
    big.setFontPointSize(14);
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    all.setFontPointSize(8.5);
    c.insertText(QStringLiteral("The patient's uterus is "), plain);
    c.insertText(QStringLiteral("anteverted"), bold);
    c.insertText(QStringLiteral(" and "), plain);
    c.insertText(QStringLiteral("normal"), italic);
    // A line separator inside the paragraph, a tab, braces and backslashes: each must be escaped
    // or written as a control word to survive.
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("size {8 x 5} cm\tin C:\\scans\\"), underline);
    c.insertBlock();
    c.insertText(QStringLiteral("Se\u00f1or \u00e9 \u00fc \u2014 \u201cquoted\u201d \u20ac 5 \U0001F603 \u00a0end"), big);
    c.insertBlock();  // an empty paragraph in between
    // Two insertBlock calls in a row leave one empty paragraph between the text and the centred
    // one.
    c.insertBlock();
    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    // setBlockFormat after insertBlock applies only to the new paragraph, so the earlier
    // paragraphs stay left-aligned.
    c.setBlockFormat(centered);
    // The literal "\par" text must be escaped, so that it reads back as text and not as a
    // paragraph break.
    c.insertText(QStringLiteral("IMPRESSION: it's a \\par, not a break"), all);
    c.insertBlock();
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.setBlockFormat(right);
    c.insertText(QStringLiteral("right"), plain);
}

TEST(RtfWriter, TextAndFormattingSurviveWritingAndReading) {
    QTextDocument original;
    fillSample(original);
    // The written RTF is kept so it can be compared with what writing the read document gives.
    const QString rtf = richtext::write(original);

    QTextDocument back;
    back.setDefaultFont(tenPoint());
    richtext::read(rtf, back);
    // describe compares the runs, their formatting and the alignment; toPlainText then checks the
    // characters that describe does not show apart, such as the line separator.
    EXPECT_EQ(describe(back), describe(original));
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    // Writing what was read gives the same rich text again: saving a reloaded result changes nothing.
    EXPECT_EQ(richtext::write(back), rtf);
}

TEST(RtfWriter, WritesOnlyPrintableAsciiAndEscapesWhatRtfReserves) {
    QTextDocument doc;
    fillSample(doc);
    const QString rtf = richtext::write(doc);
    for (const QChar c : rtf) {
        const bool lineEnd = c == u'\r' || c == u'\n';
        // Every character of the output must be a line end or lie in 0x20 through 0x7E; anything
        // else must be escaped.
        EXPECT_TRUE(lineEnd || (c.unicode() >= 0x20 && c.unicode() < 0x7F)) << "character " << int(c.unicode());
    }
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\fonttbl{\\f0")));
    // The apostrophe is written as a hex escape, as in the stored text that the editor tests read.
    EXPECT_TRUE(rtf.contains(QStringLiteral("patient\\'27s")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\{8 x 5\\}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("C:\\\\scans\\\\")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Se\\u241?or")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u8212?")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u-10179?\\u-8701?")));  // U+1F603 as two UTF-16 units
    EXPECT_TRUE(rtf.endsWith(u'}'));
    EXPECT_TRUE(richtext::isRtf(rtf));
}

TEST(RtfWriter, EmptyDocumentAndEmptyParagraphsKeepTheirShape) {
    for (const QString& plain : {QString(), QStringLiteral("\n"), QStringLiteral("a\n"), QStringLiteral("\na"),
                                 QStringLiteral("a\n\nb"), QStringLiteral("\n\n\n")}) {
        // Each plain text must come back with the same paragraphs, including empty ones at the
        // start, middle and end.
        const QString rtf = richtext::fromPlainText(plain);
        QTextDocument back;
        richtext::read(rtf, back);
        EXPECT_EQ(back.toPlainText(), plain) << rtf.toStdString();
        // The document always has one paragraph more than the text has line ends: "" gives 1 and
        // "\n\n\n" gives 4.
        EXPECT_EQ(back.blockCount(), plain.count(u'\n') + 1);
    }
}

TEST(RtfWriter, FromPlainTextTakesEveryKindOfLineEndAndTheFont) {
    // CRLF, a lone CR and a lone LF each count as one paragraph break. The font name goes into the
    // font table and 9 points into the size.
    const QString rtf = richtext::fromPlainText(QStringLiteral("one\r\ntwo\rthree\nfour"), QStringLiteral("Courier New"), 9);
    EXPECT_EQ(readPlain(rtf), QStringLiteral("one\ntwo\nthree\nfour"));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Courier New;")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fs18 ")));
}

TEST(RtfReader, TellsRtfFromPlainTextOfOldRows) {
    EXPECT_TRUE(richtext::isRtf(QStringLiteral("{\\rtf1\\ansi hello}")));
    // Whitespace and a byte-order mark may come before the header.
    EXPECT_TRUE(richtext::isRtf(QStringLiteral(" \r\n\t{\\rtf1 hello}")));
    EXPECT_TRUE(richtext::isRtf(QStringLiteral("\ufeff{\\rtf1 hello}")));
    EXPECT_FALSE(richtext::isRtf(QString()));
    // The header must open the text: "{\rtf1" later in a plain text, an upper-case header and a
    // header that is cut short all count as plain text.
    EXPECT_FALSE(richtext::isRtf(QStringLiteral("Normal study. {\\rtf1 quoted}")));
    EXPECT_FALSE(richtext::isRtf(QStringLiteral("{\\RTF1 upper case is no RTF}")));
    EXPECT_FALSE(richtext::isRtf(QStringLiteral("{\\rt")));

    // A plain text reads as itself, its lines as paragraphs.
    const QString old = QStringLiteral("Cervix: closed\r\nUterus: it's {normal} \\ fine");
    // toPlainText returns a text that is not RTF unchanged, including its CRLF, braces and
    // backslash.
    EXPECT_EQ(richtext::toPlainText(old), old);
    QTextDocument doc;
    richtext::read(old, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Cervix: closed\nUterus: it's {normal} \\ fine"));
}

TEST(RtfReader, ReadsFormattingSizesAndAlignment) {
    QTextDocument doc;
    doc.setDefaultFont(tenPoint());
    richtext::read(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\fs28 \\b Title\\b0\\par"
                                  "\\pard Body {\\i italic {\\ul both}} \\ul under\\ulnone  off\\plain  reset\\par}"),
                   doc);
    EXPECT_EQ(describe(doc), QStringLiteral("<center>[b 14]Title\n"
                                            "[ 14]Body [i 14]italic [iu 14]both[ 14] [u 14]under[ 14] off[ 10] reset\n"));
}

TEST(RtfReader, ReadsEscapesAndSpecialCharacters) {
    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\{b\\}c\\\\d}", QStringLiteral("a{b}c\\d")},
        {"{\\rtf1\\ansi \\'93quoted\\'94 \\'80 caf\\'e9 \\'E9}", QStringLiteral("\u201cquoted\u201d \u20ac caf\u00e9 \u00e9")},
        {"{\\rtf1 undefined\\'81 byte}", QStringLiteral("undefined byte")},
        {"{\\rtf1 \\u241?\\u-3? \\u8212\\'97!}", QStringLiteral("\u00f1\ufffd \u2014!")},
        {"{\\rtf1\\uc2 \\u233XY\\u233\\'e9\\'e9.}", QStringLiteral("\u00e9\u00e9.")},
        {"{\\rtf1\\uc0 \\u233 x}", QStringLiteral("\u00e9x")},
        {"{\\rtf1 \\u-10179?\\u-8701?}", QStringLiteral("\U0001F603")},
        {"{\\rtf1\\uc0 {\\uc1 \\u233?}\\u233? outer}", QStringLiteral("\u00e9\u00e9? outer")},
        {"{\\rtf1 a\\tab b\\line c\\~d\\-e\\_f}", QStringLiteral("a\tb\nc\u00a0de\u2011f")},
        {"{\\rtf1 \\lquote x\\rquote  \\ldblquote y\\rdblquote \\bullet\\endash\\emdash}",
         QStringLiteral("\u2018x\u2019 \u201cy\u201d\u2022\u2013\u2014")},
        {"{\\rtf1 one\\\r\ntwo\r\nthree\\par\nfour}", QStringLiteral("one\ntwothree\nfour")},
        {"{\\rtf1 \\b1 x\\b0 y\\fs-4 z\\i-1 w}", QStringLiteral("xyzw")},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt link}} text}", QStringLiteral("link text")},
        {"{\\rtf1 a\\cell b\\cell\\row c}", QStringLiteral("a\tb\t\nc")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readPlain(QString::fromLatin1(c.rtf)), c.text) << c.rtf;
        QTextDocument doc;
        richtext::read(QString::fromLatin1(c.rtf), doc);
        // The document's plain text turns no-break spaces into ordinary spaces, while toPlainText
        // keeps them.
        EXPECT_EQ(doc.toPlainText(), QString(c.text).replace(QChar::Nbsp, u' ')) << c.rtf;
    }
}

// ---- RTF written by other programs ------------------------------------------------------------

struct Sample {
    // The name only labels a failing comparison.
    const char* name;
    const char* rtf;
    // The expected text is compared through QString::fromUtf8, while the RTF itself is read as
    // Latin-1.
    const char* text;  // UTF-8
};

const Sample Samples[] = {
    {"wordpad",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
     "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
     "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Uterus is \\b anteverted\\b0 , normal in size.\\par\r\n"
     "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 Endometrium: 8 mm\\par\r\n"
     "\\pard\\sa200\\sl276\\slmult1 Impression: \\i normal\\i0  study.\\par\r\n"
     "}\r\n\0",
     "Uterus is anteverted, normal in size.\n\xc2\xb7\tEndometrium: 8 mm\nImpression: normal study."},
    {"word",
     "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505\\stshfloch31506\\deflang1033"
     "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
     "{\\f31506\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}}\r\n"
     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
     "{\\*\\defchp \\f31506\\fs22 }{\\*\\defpap \\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\itap0 }\r\n"
     "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\itap0 \\rtlch\\fcs1 \\af31507\\afs22 \\ltrch\\fcs0 "
     "\\f31506\\fs22\\lang1033 \\snext0 \\sqformat \\spriority0 Normal;}{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}}\r\n"
     "{\\*\\rsidtbl \\rsid1908723\\rsid2431212}{\\*\\mmathPr\\mmathFont34\\mbrkBin0}"
     "{\\info{\\author Reader One}{\\operator Reader One}{\\creatim\\yr2024\\mo3\\dy5\\hr9\\min12}{\\version2}}\r\n"
     "{\\*\\xmlnstbl {\\xmlns1 http://schemas.example.org/wordml}}\r\n"
     "\\paperw12240\\paperh15840\\margl1440\\margr1440\\gutter0\\ltrsect \\widowctrl\\ftnbj\\aenddoc\r\n"
     "{\\*\\wgrffmtfilter 2450}\\nofeaturethrottle1\r\n"
     "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\widctlpar\\itap0\\pararsid2431212 \\rtlch\\fcs1 \\af31507\\afs22 "
     "\\ltrch\\fcs0 \\f31506\\fs22\\lang1033 {\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid2431212 "
     "Caf\\'e9 con leche, se\\u241\\'f1or }{\\rtlch\\fcs1 \\ab\\af31507 \\ltrch\\fcs0 \\b\\insrsid2431212 \\u8212\\'97 fetal heart}"
     "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid2431212 \\rquote s rate: 140 bpm.\r\n"
     "\\par }{\\*\\themedata 01050000020000001800000054686d6c}"
     "{\\*\\latentstyles\\lsdstimax376\\lsdlockeddef0 {\\lsdlockedexcept \\lsdqformat1 \\lsdpriority0 \\lsdlocked0 Normal;}}}",
     "Caf\xc3\xa9 con leche, se\xc3\xb1or \xe2\x80\x94 fetal heart\xe2\x80\x99s rate: 140 bpm."},
    {"office suite",
     "{\\rtf1\\ansi\\deff4\\adeflang1025\r\n"
     "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\r\n"
     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
     "{\\stylesheet{\\s0\\snext0\\ql\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\kerning1\\loch\\f3\\fs24\\lang1033 Normal;}}\r\n"
     "{\\*\\generator OfficeSuite/7.4$Linux_X86_64}{\\info{\\creatim\\yr2025\\mo1\\dy9\\hr10\\min4}"
     "{\\revtim\\yr2025\\mo1\\dy9\\hr10\\min5}}{\\*\\userprops}\\deftab709\r\n"
     "\\hyphauto1\\viewscale100\r\n"
     "{\\*\\pgdsctbl\r\n{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838\\pgdscnxt0 Default Page Style;}}\r\n"
     "\\formshade\\paperh16838\\paperw11906\\margl1134\\margr1134\\sectd\\sbknone\\sftnnar\\pgwsxn11906\r\n"
     "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\ql\\nowidctlpar\\ltrpar\\cf0\\loch\\f3\\fs24\\lang1033"
     "{\\rtlch \\ltrch\\loch\r\n"
     "\\u8220\\'93Gestational sac\\u8221\\'94 seen {\\field{\\*\\fldinst HYPERLINK \"http://example.org/\" }"
     "{\\fldrslt {\\cf2\\ul\\ulc0\\loch Ref}}} here.}\r\n"
     "\\par \\pard\\plain \\s0\\qc\\nowidctlpar {\\b\\i\\loch Centered}\r\n"
     "\\par }",
     "\xe2\x80\x9cGestational sac\xe2\x80\x9d seen Ref here.\nCentered"},
    {"classic editor",
     "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
     "{\\f2\\fswiss Arial;}}\r\n{\\colortbl\\red0\\green0\\blue0;}\r\n"
     "\\deflang1033\\pard\\plain\\f2\\fs20 CRL: 6.2 cm\\par\r\n"
     "\\plain\\f2\\fs20\\b AOG:\\plain\\f2\\fs20  13 weeks\\par\r\n"
     "\\plain\\f2\\fs20 \r\n\\par }",
     "CRL: 6.2 cm\nAOG: 13 weeks\n"},
};

TEST(RtfReader, ReadsRtfOfOtherWordProcessorsAsItsText) {
    for (const Sample& s : Samples) {
        // The RTF strings are ASCII with escapes, so reading them as Latin-1 keeps every byte as
        // one character.
        EXPECT_EQ(readPlain(QString::fromLatin1(s.rtf)), QString::fromUtf8(s.text)) << s.name;
    }
}

TEST(RtfReader, KeepsTheFormattingOfOtherWordProcessors) {
    QTextDocument doc;
    doc.setDefaultFont(tenPoint());
    // \fs22 is 22 half-points, so the runs of this sample read as 11 points.
    richtext::read(QString::fromLatin1(Samples[1].rtf), doc);
    EXPECT_EQ(describe(doc), QString::fromUtf8("[ 11]Caf\xc3\xa9 con leche, se\xc3\xb1or [b 11]\xe2\x80\x94 fetal heart"
                                               "[ 11]\xe2\x80\x99s rate: 140 bpm.\n"));
    richtext::read(QString::fromLatin1(Samples[2].rtf), doc);
    // \plain leaves the size to the document's default font.
    EXPECT_EQ(describe(doc).section(u'\n', 1, 1), QStringLiteral("<center>[bi 10]Centered"));
    richtext::read(QString::fromLatin1(Samples[3].rtf), doc);
    // \fs20 gives 10 points, and the empty last paragraph of the sample gives a trailing "\n\n".
    EXPECT_EQ(describe(doc), QStringLiteral("[ 10]CRL: 6.2 cm\n[b 10]AOG:[ 10] 13 weeks\n\n"));
}

// ---- Broken input -----------------------------------------------------------------------------

TEST(RtfReader, ReadsTruncatedAndMalformedTextAsWhatItHolds) {
    struct Case {
        QString rtf;
        QString text;
    };
    // Halves of the surrogate pair for a character outside the 16-bit range, used paired and
    // alone.
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE03));
    const QString deep = QStringLiteral("{\\rtf1 ") + QString(100000, u'{') + u'x' + QString(100000, u'}') + u'y';
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("{\\rtf1"), QString()},
        {QStringLiteral("{\\rtf1 Hello"), QStringLiteral("Hello")},
        {QStringLiteral("{\\rtf1 Hello\\"), QStringLiteral("Hello")},
        {QStringLiteral("{\\rtf1 Hel\\b"), QStringLiteral("Hel")},
        {QStringLiteral("{\\rtf1 A\\'"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 A\\'4"), QStringLiteral("A4")},
        {QStringLiteral("{\\rtf1 A\\'zz B}"), QStringLiteral("Azz B")},
        {QStringLiteral("{\\rtf1 A\\u"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 A\\u233"), QStringLiteral("A\u00e9")},
        {QStringLiteral("{\\rtf1 A\\u-"), QStringLiteral("A")},  // \u without a value; '-' is its stand-in
        {QStringLiteral("{\\rtf1 \\u99999999999999999999 x}"), QStringLiteral("\ufffd")},
        {QStringLiteral("{\\rtf1 \\u55357?x}"), QStringLiteral("\ufffdx")},
        {QStringLiteral("{\\rtf1 \\u56832?x}"), QStringLiteral("\ufffdx")},
        {QStringLiteral("{\\rtf1 A}}}} B"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 {{{{A"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 {\\fonttbl{\\f0 Arial;}A"), QString()},
        {QStringLiteral("{\\rtf1 {\\*\\unknown {nested {deep}} stuff} visible}"), QStringLiteral(" visible")},
        {QStringLiteral("{\\rtf1 {\\*"), QString()},
        {QStringLiteral("{\\rtf1 \\bin999999999 abc} tail"), QString()},
        {QStringLiteral("{\\rtf1 \\bin-5 abc}"), QStringLiteral("abc")},
        {QStringLiteral("{\\rtf1 \\bin abc}"), QStringLiteral("abc")},
        {QStringLiteral("{\\rtf1 \\bin3 {{{ok}"), QStringLiteral("ok")},
        {QStringLiteral("{\\rtf1 {\\pict\\bin4 }}}}x} after}"), QStringLiteral(" after")},
        {QStringLiteral("{\\rtf1 \\fs99999999999999 big\\fs0 zero}"), QStringLiteral("bigzero")},
        {QStringLiteral("{\\rtf1 \\uc99999 \\u233 abcdefghijklmnopqrstuvwxyz}"), QStringLiteral("\u00e9qrstuvwxyz")},
        {QStringLiteral("{\\rtf1 \\verylongcontrolwordthatgoesonandonandonandonforeverandever123 x}"), QStringLiteral("x")},
        {QStringLiteral("{\\rtf1 a\\par\\par\\par}"), QStringLiteral("a\n\n")},
        {QStringLiteral("{\\rtf1 \\par}"), QString()},
        {QStringLiteral("{\\rtf1 a\u0000b\u0001c\u007f\u0085d}"), QStringLiteral("abcd")},
        {QStringLiteral("{\\rtf1 \u00e9t\u00e9 ") + high + low + u' ' + high + QStringLiteral(" lone ") + low + u'}',
         QStringLiteral("\u00e9t\u00e9 \U0001F603 \ufffd lone \ufffd")},
        {QStringLiteral("{\\rtf1 a\u2029b\ufdd0c\uffffd}"), QStringLiteral("a\nbcd")},
        {QStringLiteral("{\\rtf1 \\\\\\{\\}\\"), QStringLiteral("\\{}")},
        {deep, QStringLiteral("y")},  // groups beyond the depth limit are dropped, the rest is read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readPlain(c.rtf), c.text) << c.rtf.left(80).toStdString();
        QTextDocument doc;
        richtext::read(c.rtf, doc);
        // The document built by read must give the same plain text as toPlainText.
        EXPECT_EQ(doc.toPlainText(), c.text) << c.rtf.left(80).toStdString();
    }
}

TEST(RtfReader, ClampsSizesThatNoFontCanShow) {
    QTextDocument doc;
    doc.setDefaultFont(tenPoint());
    richtext::read(QStringLiteral("{\\rtf1 \\fs99999999999999 big\\fs0 default\\fs1 tiny}"), doc);
    // The huge size is held at 1638 points. \fs0 gives 12 points, not the document's 10. \fs1
    // would be half a point and is read as 1.
    EXPECT_EQ(describe(doc), QStringLiteral("[ 1638]big[ 12]default[ 1]tiny\n"));
}

// ---- Random and mutated input -----------------------------------------------------------------

// The reader's two outputs agree, and what it read survives writing and reading again.
void expectConsistent(const QString& input) {
    QTextDocument doc;
    doc.setDefaultFont(tenPoint());
    richtext::read(input, doc);
    QString plain = richtext::toPlainText(input);
    // Plain text is not compared here: the document makes paragraphs of its lines, while
    // toPlainText returns it unchanged.
    if (richtext::isRtf(input)) {
        // ASSERT makes the failure fatal, so the loops below stop at the first input that breaks
        // consistency.
        ASSERT_EQ(plain.replace(QChar::Nbsp, u' '), doc.toPlainText()) << input.toStdString();
        QTextDocument again;
        again.setDefaultFont(tenPoint());
        // Writing what was read and reading it again must give the same runs. Otherwise a reloaded
        // result would change each time it is saved.
        richtext::read(richtext::write(doc), again);
        ASSERT_EQ(describe(again), describe(doc)) << input.toStdString();
    }
}

QString randomInput(std::mt19937& rng) {
    // Braces and backslashes appear more than once so they are picked more often; the letters
    // spell parts of common control words.
    static const char16_t syntax[] = u"{}{}\\\\\\'' -0123456789abcdefbiulpaructfsbin*\r\n";
    std::uniform_int_distribution<int> length(0, 400), pick(0, 9);
    // size − 2 leaves out the string's terminating zero.
    std::uniform_int_distribution<int> syntaxChar(0, int(std::size(syntax)) - 2), anyUnit(0, 0xFFFF);
    QString s;
    const int n = length(rng);
    // Six in ten inputs start with the RTF header, so most reach the RTF reader and not the
    // plain-text path.
    if (pick(rng) < 6) s = QStringLiteral("{\\rtf1 ");
    for (int i = 0; i < n; ++i) {
        const int kind = pick(rng);
        // Seven in ten characters come from the syntax set, two in ten are any Latin-1 unit, and
        // one in ten is any 16-bit unit, which can be half a surrogate pair.
        if (kind < 7) s += QChar(syntax[syntaxChar(rng)]);
        else if (kind < 9) s += QChar(char16_t(anyUnit(rng) & 0xFF));
        else s += QChar(char16_t(anyUnit(rng)));
    }
    return s;
}

TEST(RtfReader, RandomInputNeverBreaksTheReader) {
    // A fixed seed makes every run test the same inputs, so a failure can be repeated.
    std::mt19937 rng(20261214);
    for (int i = 0; i < 4000; ++i) {
        expectConsistent(randomInput(rng));
        // After a fatal failure the test stops, rather than reporting the same fault for each of
        // the remaining inputs.
        if (HasFatalFailure()) return;
    }
}

TEST(RtfReader, MutatedSamplesNeverBreakTheReader) {
    static const char* const tokens[] = {"{", "}", "\\", "\\'", "\\'e", "\\u-3", "\\u55357", "\\uc5 ", "\\bin5 ",
                                         "\\bin999 ", "\\*", "\\par", "\\fonttbl", "\\b", "\\fs0", "\\qc", "\\line"};
    std::vector<QString> corpus;
    // The corpus holds the RTF samples and the writer's own output for the full sample document.
    for (const Sample& s : Samples) corpus.push_back(QString::fromLatin1(s.rtf));
    QTextDocument sample;
    fillSample(sample);
    corpus.push_back(richtext::write(sample));

    std::mt19937 rng(14);
    for (int i = 0; i < 3000; ++i) {
        QString s = corpus[rng() % corpus.size()];
        const int mutations = 1 + int(rng() % 8);
        // The loop stops on an empty string, since rng() % s.size() would then divide by zero.
        for (int m = 0; m < mutations && !s.isEmpty(); ++m) {
            const auto at = qsizetype(rng() % s.size());
            const auto span = qsizetype(rng() % 40);
            // Each mutation removes a span, repeats a span in place, inserts a token, replaces one
            // character with a Latin-1 unit, or cuts the rest off.
            switch (rng() % 5) {
            case 0: s.remove(at, span); break;
            case 1: s.insert(at, s.mid(at, span)); break;
            case 2: s.insert(at, QString::fromLatin1(tokens[rng() % std::size(tokens)])); break;
            case 3: s[at] = QChar(char16_t(rng() % 0x100)); break;
            default: s.truncate(at); break;
            }
        }
        expectConsistent(s);
        if (HasFatalFailure()) return;
    }
}

TEST(RtfReader, LargeHostileInputIsReadInOnePass) {
    // Each of these would loop or recurse without bound in a naive reader; here they only take
    // time in proportion to their length (the test's time-out guards the rest).
    const QString inputs[] = {
        QStringLiteral("{\\rtf1 ") + QString(2'000'000, u'{'),
        QStringLiteral("{\\rtf1 ") + QStringLiteral("\\bin1 ").repeated(300'000),
        QStringLiteral("{\\rtf1\\uc16 ") + QStringLiteral("\\u233").repeated(300'000),
        QStringLiteral("{\\rtf1 ") + QStringLiteral("\\par").repeated(200'000) + u'x',
        QStringLiteral("{\\rtf1 ") + QStringLiteral("{\\*}").repeated(300'000) + u'x',
        QStringLiteral("{\\rtf1 ") + QStringLiteral("a\\b b\\b0 ").repeated(100'000),
    };
    for (const QString& input : inputs) {
        QTextDocument doc;
        richtext::read(input, doc);
        (void)richtext::toPlainText(input);
        // The document holds at most one character per input character, plus one for its final
        // paragraph end, so no input makes the reader produce more than it read.
        EXPECT_LE(doc.characterCount(), input.size() + 1);
    }
}

}  // namespace
