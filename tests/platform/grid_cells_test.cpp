// What the list windows draw per cell and per row: colours, the row picture, formatted columns.
#include "db/Recordset.h"
#include "vb/FlexGrid.h"

#include <QBrush>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Reads the colour the grid's model gives for BackgroundRole, which is what gets drawn. Grid
// numbering counts the fixed rows and columns but the model's index does not, so they are
// subtracted. A cell with no colour of its own gives a null variant and so an invalid QColor.
QColor background(const vb::FlexGrid& g, int row, int col) {
    const QVariant v = g.model()->data(g.model()->index(row - g.FixedRows(), col - g.FixedCols()), Qt::BackgroundRole);
    return v.isNull() ? QColor() : v.value<QBrush>().color();
}

// Only whether a row picture is null matters to these tests, so any small filled pixmap will do.
QPixmap filled(Qt::GlobalColor c) {
    QPixmap pm(8, 8);
    pm.fill(c);
    return pm;
}

// Four data rows "r1".."r4" in one column.
void fourRows(vb::FlexGrid& g) {
    g.setCols(2);
    // The leading tab leaves column 0 empty and puts the text in column 1. The fresh grid's empty
    // row is row 1, so these land at rows 2 to 5, and after the removal below r1 to r4 are rows 1
    // to 4.
    for (int i = 1; i <= 4; ++i) g.AddItem(QStringLiteral("\tr%1").arg(i));
    g.RemoveItem(1);  // the empty row a fresh grid starts with
}

}  // namespace

TEST(GridCells, ColoursAreShownPerCellAndAnInvalidColourGivesTheGridsBack) {
    vb::FlexGrid g;
    fourRows(g);
    g.setCellBackColor(2, 1, Qt::red);
    g.setCellForeColor(2, 1, Qt::blue);
    EXPECT_EQ(background(g, 2, 1), QColor(Qt::red));
    EXPECT_EQ(g.CellForeColor(2, 1), QColor(Qt::blue));
    EXPECT_FALSE(background(g, 1, 1).isValid());
    // An invalid colour clears the back colour only. Row 1, never coloured, has already shown that
    // a cell with no colour of its own reads as invalid.
    g.setCellBackColor(2, 1, QColor());
    EXPECT_FALSE(background(g, 2, 1).isValid());
    EXPECT_EQ(g.CellForeColor(2, 1), QColor(Qt::blue)) << "the fore colour stays";
}

TEST(GridCells, ColoursAndPicturesMoveWithTheirRowsWhenRowsAreRemovedOrInserted) {
    vb::FlexGrid g;
    fourRows(g);
    g.setCellBackColor(3, 1, Qt::red);  // "r3"
    g.setRowPicture(3, filled(Qt::green));
    g.setCellFontBold(false);
    g.RemoveItem(1);  // "r1" goes: "r3" is now row 2
    ASSERT_EQ(g.TextMatrix(2, 1), "r3");
    EXPECT_EQ(g.CellBackColor(2, 1), QColor(Qt::red));
    EXPECT_FALSE(g.RowPicture(2).isNull());
    // Row 3 now holds r4, which never had a colour or a picture.
    EXPECT_FALSE(g.CellBackColor(3, 1).isValid());
    EXPECT_TRUE(g.RowPicture(3).isNull());

    // After the insert the rows read new, r2, r3, r4, so the colour and the picture are back on
    // row 3 and the inserted row has neither.
    g.AddItem(QStringLiteral("\tnew"), 1);  // inserted before "r2": "r3" is row 3 again
    ASSERT_EQ(g.TextMatrix(3, 1), "r3");
    EXPECT_EQ(g.CellBackColor(3, 1), QColor(Qt::red));
    EXPECT_FALSE(g.RowPicture(3).isNull());
    EXPECT_FALSE(g.CellBackColor(2, 1).isValid());
    EXPECT_TRUE(g.RowPicture(1).isNull());

    g.RemoveItem(3);  // the coloured row itself goes with its colour
    for (int r = 1; r < g.Rows(); ++r) {
        EXPECT_FALSE(g.CellBackColor(r, 1).isValid()) << r;
        EXPECT_TRUE(g.RowPicture(r).isNull()) << r;
    }
}

// Row 1 exists in both lists, yet the new bind still drops its colour and picture.
TEST(GridCells, BindingANewListClearsColoursAndPictures) {
    vb::FlexGrid g;
    g.bind(db::Recordset({QStringLiteral("A")}, {QVariant(1), QVariant(2)}));
    g.setCellBackColor(1, 1, Qt::red);
    g.setRowPicture(1, filled(Qt::green));
    g.bind(db::Recordset({QStringLiteral("A")}, {QVariant(3), QVariant(4)}));
    EXPECT_FALSE(g.CellBackColor(1, 1).isValid());
    EXPECT_TRUE(g.RowPicture(1).isNull());
}

TEST(GridCells, AColumnsFormatAppliesToTheBoundValuesAndNotToWrittenTexts) {
    vb::FlexGrid g;
    // The formats are set before the bind and still apply to the bound values: 1234.5 under
    // #,##0.00 shows as 1,234.50.
    g.setColFormat(1, QStringLiteral("#,##0.00"));
    g.setColFormat(2, QStringLiteral("mm/dd/yyyy"));
    g.bind(db::Recordset({QStringLiteral("Amount"), QStringLiteral("Day"), QStringLiteral("Name")},
                         {QVariant(1234.5), QVariant(QDateTime(QDate(2024, 10, 16), QTime(9, 30))), QVariant(QStringLiteral("A")),
                          QVariant(QStringLiteral("12")), QVariant(), QVariant(QStringLiteral("B"))}));
    EXPECT_EQ(g.TextMatrix(0, 1), "Amount") << "headings are not formatted";
    EXPECT_EQ(g.TextMatrix(1, 1), "1,234.50");
    EXPECT_EQ(g.TextMatrix(2, 1), "12.00") << "a text that reads as a number is formatted as one";
    EXPECT_EQ(g.TextMatrix(1, 2), "10/16/2024");
    EXPECT_EQ(g.TextMatrix(2, 2), "") << "Null stays empty";
    EXPECT_EQ(g.TextMatrix(1, 3), "A");
    g.setTextMatrix(2, 1, QStringLiteral("n/a"));
    EXPECT_EQ(g.TextMatrix(2, 1), "n/a");
    // The appended 5 shows as written rather than as 5.00, because only bound values are
    // formatted.
    g.AddItem(QStringLiteral("\t5\t\tC"));  // reshaping keeps the shown texts
    EXPECT_EQ(g.TextMatrix(1, 1), "1,234.50");
    EXPECT_EQ(g.TextMatrix(3, 1), "5");
}
