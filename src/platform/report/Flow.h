#pragma once
// The body of a long report laid out by the engine itself, a page at a time: paragraphs and tables
// of text (bold, italic, line breaks, alignment, column widths and spans, borders, padding and
// spacing), with a table's heading rows repeated at the top of every page it runs onto and a row
// taller than a page broken between its lines. Laying out and drawing cost the same for every page,
// however long the list. A body with other markup is laid out by the rich-text engine instead.
#include "Template.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace report::flow {

// A line of text where it lies on a page (what the page's text is read from).
struct Piece {
    int page;
    qreal y, x, height;
    QString text;
};

class Body {
public:
    // Reads the body's markup; nullptr when it holds anything this layout does not draw. The
    // device gives the resolution the pages are laid out at.
    static std::unique_ptr<Body> read(const QString& html, const PageDecl& page, QPaintDevice* device);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    int tableRows() const;  // the rows of every table of the body
    // The width and the height of a page's body.
    void setPage(qreal width, qreal height);
    // Lays out one page more; true once every page is laid out.
    bool layoutPage();
    bool isLaidOut() const;
    int pages() const;

    // Draws one laid-out page with its top left corner at the painter's origin.
    void draw(QPainter& painter, int page) const;
    // The lines of one laid-out page, y measured from the page's top.
    void pieces(int page, std::vector<Piece>& out) const;

    struct Data;

private:
    Body();
    std::unique_ptr<Data> d;
};

}  // namespace report::flow
