#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "db/Recordset.h"

namespace vb {

// The cells of a FlexGrid: Rows x Cols texts, the fixed row and column among them.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setShape(int rows, int cols, int fixedRows, int fixedCols);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setBold(int row, int col, bool bold);
    bool bold(int row, int col) const;
    // A cell's own colours; an invalid colour gives the cell back the grid's.
    void setForeColor(int row, int col, const QColor& c);
    void setBackColor(int row, int col, const QColor& c);
    QColor foreColor(int row, int col) const;
    QColor backColor(int row, int col) const;
    // The picture a row shows in the row-header column.
    void setRowPicture(int row, const QPixmap& picture);
    QPixmap rowPicture(int row) const;
    // A column's display format (a vb::Format pattern) for the values bound to its data rows.
    void setFormat(int col, const QString& pattern);
    void setAlignment(int col, Qt::Alignment a);
    void removeRow(int row);
    void insertRowAt(int row, const QStringList& cells);
    void bind(const db::Recordset& rs);

private:
    qsizetype at(int row, int col) const { return qsizetype(row) * cols_ + col; }
    // A bound recordset is shown as it is, each cell turned into text when it is drawn; cells
    // written afterwards are kept apart. Reshaping the grid turns it into plain texts first.
    void materialize();
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    std::vector<QString> cells_ = std::vector<QString>(4);
    std::optional<db::Recordset> bound_;
    struct CellStyle {
        bool bold = false;
        QColor fore, back;
        bool plain() const { return !bold && !fore.isValid() && !back.isValid(); }
    };
    static qint64 styleKey(int row, int col) { return (qint64(row) << 20) | col; }
    void setStyle(int row, int col, const std::function<void(CellStyle&)>& change);
    // Styles and pictures changed are told to the views once the changes of one turn of the event
    // loop are made (a list that shades or marks thousands of rows would otherwise have the views
    // lay out their headers again for every row).
    struct Span {
        int first = 0, last = -1;
        bool empty() const { return last < first; }
        void add(int i) { if (empty()) first = last = i; else { first = std::min(first, i); last = std::max(last, i); } }
    };
    void changedLater(Span* rows, int row, Span* cols = nullptr, int col = 0);
    void tellChanges();
    Span changedRows_, changedCols_, changedHeaderRows_;
    bool telling_ = false;
    // Rows from `row` on move by `by` (a row removed: -1, inserted: +1); the removed row's styles go.
    void shiftRows(int row, int by);
    QHash<qint64, QString> written_;  // cells written over a bound recordset
    QHash<qint64, CellStyle> styles_;
    QHash<int, QPixmap> pictures_;   // by row
    QHash<int, QString> formats_;    // by column
    QHash<int, Qt::Alignment> align_;
};

// The grid control of the classic forms over a QTableView: TextMatrix, Rows, Cols, Row, Col,
// ColWidth in twips (0 or 1 hides a column), a fixed header row and row-header column, and a
// recordset bound to it. Row and Col count the fixed row and column, as the classic grid did.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return model_->rows(); }
    void setRows(int rows);
    int Cols() const { return model_->cols(); }
    void setCols(int cols);
    int FixedRows() const { return model_->fixedRows(); }
    void setFixedRows(int n);
    int FixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell's text.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int TopRow() const;
    void setTopRow(int row);
    // At least this many lines in view below the headings; more lines scroll.
    void setMinimumLines(int lines);

    int ColWidth(int col) const;         // twips
    void setColWidth(int col, int twipsWidth);
    void setRowHeight(int row, int twipsHeight);  // row 0 at 0 or 1 twip hides the header row
    void setColAlignment(int col, Qt::Alignment a) { model_->setAlignment(col, a); }
    bool CellFontBold() const { return model_->bold(row_, col_); }
    void setCellFontBold(bool bold) { model_->setBold(row_, col_, bold); }
    // The colours of one cell (an invalid colour: the grid's own), as the classic grid's
    // CellForeColor/CellBackColor set them on the current cell.
    QColor CellForeColor(int row, int col) const { return model_->foreColor(row, col); }
    QColor CellBackColor(int row, int col) const { return model_->backColor(row, col); }
    void setCellForeColor(int row, int col, const QColor& c) { model_->setForeColor(row, col, c); }
    void setCellBackColor(int row, int col, const QColor& c) { model_->setBackColor(row, col, c); }
    // The picture of a data row, drawn centred in its row-header column (column 0).
    QPixmap RowPicture(int row) const { return model_->rowPicture(row); }
    void setRowPicture(int row, const QPixmap& picture);
    // A column's display format (a vb::Format pattern; empty: the value's plain text). It applies
    // to the values bound from a recordset, also to what TextMatrix reads, as the grid shows them;
    // texts written into cells are shown as written.
    void setColFormat(int col, const QString& pattern) { model_->setFormat(col, pattern); }

    // AddItem: a row of tab-separated cells, at the end or before `index`.
    void AddItem(const QString& tabbedCells, int index = -1);
    void RemoveItem(int row);
    // Clear: every text emptied, the shape kept.
    void Clear();
    // Binds a recordset: the header row holds the field names, column 0 is the row-header
    // column, the fields follow from column 1.
    void bind(const db::Recordset& rs);

    FlexGridModel* gridModel() const { return model_; }

Q_SIGNALS:
    void RowColChange();
    void Click();
    void DblClick();
    // The key as KeyPress sees it; set keyAscii to 0 to swallow it.
    void KeyPress(int& keyAscii);
    void KeyDown(int keyCode, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void applyShape();
    void syncCurrent();
    FlexGridModel* model_;
    std::vector<int> widths_;  // twips; -1 for the default
    int row_ = 1, col_ = 1;
    bool headerHidden_ = false;
};

}  // namespace vb
