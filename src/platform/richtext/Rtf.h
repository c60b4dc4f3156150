#pragma once
// Reading and writing the rich text (RTF) that the result editors store and the reports print.
//
// The reader understands the part of RTF that word processors use for plain formatted prose:
// paragraphs (\par) and line breaks (\line), tabs, bold, italics, underline, font size and
// paragraph alignment, the escapes \'hh (code page 1252), \uN with its \ucN fallback, the
// escaped braces and backslash, and the named punctuation words. Tables, fonts and colours of
// the source are not kept (a table cell reads as a tab, a row as a paragraph); the other
// destinations (font and colour tables, style sheets, document information, pictures,
// {\* ...}) are skipped. It takes any text: broken or hostile input reads as whatever text
// it holds, in time linear in its length.
//
// Old rows may hold plain text instead of RTF: a text that does not begin with "{\rtf" reads as
// itself.
#include <QString>

class QTextDocument;

namespace richtext {

// Whether a stored text is RTF: it begins (blanks aside) with "{\rtf".
bool isRtf(const QString& text);

// Replaces the content of `doc` with the text and formatting of an RTF text, or with the lines
// of a plain text (a line ends at CR LF, CR or LF). Characters without a size in the RTF take
// the document's default font.
void read(const QString& text, QTextDocument& doc);

// The text an RTF text holds, paragraphs and line breaks as "\n"; a plain text as itself.
QString toPlainText(const QString& text);

// The RTF of a document: an ANSI (1252) header with one font (the document's default font),
// then every paragraph with its alignment and every run with its bold, italic, underline and
// size. Non-ASCII characters are written as \uN?, apostrophes as \'27, braces and backslashes
// escaped: the text holds nothing but printable ASCII and line ends.
QString write(const QTextDocument& doc);

// The largest stored text (in characters) that an editor lays out and a print sets: laying out
// costs more than linear time in the number of formatting runs of a paragraph, and an
// interpretation is a few pages at most. A larger text is shown and printed as a notice
// (tooLargeNotice) and kept whole as it was stored.
inline constexpr qsizetype kLargestShown = 100000;
bool tooLargeToShow(const QString& stored);
// "The text is too large to show here (N characters); it is kept whole as it was stored."
QString tooLargeNotice(qsizetype characters);

// The RTF of a plain text (lines end at CR LF, CR or LF), in the given font.
QString fromPlainText(const QString& text, const QString& fontFamily = QStringLiteral("Arial"),
                      double pointSize = 10);

}  // namespace richtext
