#pragma once
// The report engine's own PDF output. The pages are drawn with QPainter as on any device; what
// they draw (text, lines, rectangles, paths in solid colours, clipped) is written as PDF, each
// font embedded once per file as a subset of the glyphs printed. The font's tables and glyph
// widths are read once per process, so a print embeds its fonts without the font engine's
// hinted outlines or a search of the whole character map that the toolkit's PDF writer pays on
// every file.
//
// A page that draws what this writer does not write (an image, a gradient, a transparent colour,
// text laid out otherwise than the font lays it out, such as justified text) makes the whole file
// come back empty: the caller then draws the report with the toolkit's writer.
#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;

namespace report::pdf {

struct Info {
    QString title;
    QString creator;
};

// The PDF of `pages` pages of `layout`; `paint` draws one page (from 0) in pixels of `dpi` from
// the top left corner of the page's paint rectangle. Empty when a page drew something unwritten.
QByteArray write(const QPageLayout& layout, qreal dpi, int pages, const std::function<void(QPainter&, int)>& paint,
                 const Info& info);

}  // namespace report::pdf
