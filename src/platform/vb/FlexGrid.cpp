/*
 * A grid of Rows x Cols texts is kept in a row-major vector, or is read on demand from a bound
 * recordset with written cells kept apart. The fixed rows and columns become the view's header
 * sections, so every model index is offset by fixedRows_ and fixedCols_ from grid coordinates.
 * Styles and row pictures live in hashes beside the cells, and their changes are collected into
 * spans and announced once per event-loop turn. FlexGrid turns the classic properties (twips, Row
 * and Col counting the fixed cells) into QTableView calls, and applyShape must follow every change
 * of shape or width.
 */
#include "FlexGrid.h"

#include "Runtime.h"
#include "db/Recordset.h"

#include <QFont>
#include <QPainter>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace vb {

// ---- model ----

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - fixedRows_; }
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - fixedCols_; }

// Model indexes leave out the fixed rows and columns, so each one is shifted back into grid
// coordinates; with one fixed row and column, model (0,0) is grid cell (1,1). The style roles skip
// the hash lookups while no cell is styled.
QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    const int r = index.row() + fixedRows_, c = index.column() + fixedCols_;
    switch (role) {
    case Qt::DisplayRole: return text(r, c);
    case Qt::FontRole:
        if (!styles_.isEmpty() && bold(r, c)) { QFont f; f.setBold(true); return f; }
        return {};
    case Qt::ForegroundRole: {
        const QColor fore = styles_.isEmpty() ? QColor() : foreColor(r, c);
        return fore.isValid() ? QVariant(QBrush(fore)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor back = styles_.isEmpty() ? QColor() : backColor(r, c);
        return back.isValid() ? QVariant(QBrush(back)) : QVariant();
    }
    // Alignment is looked up by grid column, the same key setAlignment stores.
    case Qt::TextAlignmentRole: {
        auto it = align_.constFind(c);
        return it == align_.constEnd() ? QVariant() : QVariant(int(*it));
    }
    default: return {};
    }
}

// Only the first fixed row gives the column headings and the first fixed column the row headings;
// section 0 of the horizontal header is text(0, fixedCols_).
QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return fixedRows_ > 0 ? text(0, section + fixedCols_) : QString();
    return fixedCols_ > 0 ? text(section + fixedRows_, 0) : QString();
}

// Every cell goes through text(), so formats and written cells are frozen into plain strings
// before the recordset is dropped; does nothing while no recordset is bound.
void FlexGridModel::materialize() {
    if (!bound_) return;
    std::vector<QString> cells(size_t(rows_) * size_t(cols_));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) cells[size_t(at(r, c))] = text(r, c);
    cells_ = std::move(cells);
    bound_.reset();
    written_.clear();
}

// Rows and columns are raised to at least the fixed counts. Cells in the overlap of the old and
// new shapes keep their texts, read at old positions (at() still uses the old cols_) and stored at
// new ones; going from 3x4 to 5x2 keeps columns 0 and 1 of rows 0 to 2. Styles and pictures stay
// under their keys.
void FlexGridModel::setShape(int rows, int cols, int fixedRows, int fixedCols) {
    rows = std::max(rows, fixedRows);
    cols = std::max(cols, fixedCols);
    if (rows == rows_ && cols == cols_ && fixedRows == fixedRows_ && fixedCols == fixedCols_) return;
    materialize();
    std::vector<QString> cells(size_t(rows) * size_t(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) cells[size_t(r) * cols + c] = std::move(cells_[size_t(at(r, c))]);
    // The views see the old shape until this reset, which wraps only the swap of storage and
    // counts.
    beginResetModel();
    cells_ = std::move(cells);
    rows_ = rows; cols_ = cols; fixedRows_ = fixedRows; fixedCols_ = fixedCols;
    endResetModel();
}

// Out of range gives an empty text. On a bound grid a written cell wins; otherwise row 0 gives the
// field names (empty at column 0), column 0 is empty, and cell (r,c) is record r-1, field c-1,
// through the column's format if one is set; text(2,3) reads record 1, field 2.
QString FlexGridModel::text(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return {};
    if (!bound_) return cells_[size_t(at(row, col))];
    if (!written_.isEmpty()) {
        auto it = written_.constFind(at(row, col));
        if (it != written_.constEnd()) return *it;
    }
    if (row == 0) return col == 0 ? QString() : bound_->fieldName(col - 1);
    if (col == 0) return {};
    if (!formats_.isEmpty()) {
        auto f = formats_.constFind(col);
        if (f != formats_.constEnd()) return Format(bound_->cell(row - 1, col - 1), *f);
    }
    return bound_->cellText(row - 1, col - 1);
}

// Over a recordset the text goes into written_ under its flat index and the recordset is left as
// it is. A cell in a fixed row is announced as a column heading, a cell in a fixed column as a row
// heading.
void FlexGridModel::setText(int row, int col, const QString& t) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    if (bound_) written_.insert(at(row, col), t);
    else cells_[size_t(at(row, col))] = t;
    if (row < fixedRows_) Q_EMIT headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
    else if (col < fixedCols_) Q_EMIT headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    else { QModelIndex i = index(row - fixedRows_, col - fixedCols_); Q_EMIT dataChanged(i, i); }
}

// Widens the pending spans and posts a single queued tellChanges; telling_ stays set until that
// runs, so later calls in the same turn only widen the spans.
void FlexGridModel::changedLater(Span* rows, int row, Span* cols, int col) {
    rows->add(row);
    if (cols) cols->add(col);
    if (telling_) return;
    telling_ = true;
    QMetaObject::invokeMethod(this, &FlexGridModel::tellChanges, Qt::QueuedConnection);
}

// The spans are taken and emptied first, so changes made from the signals' handlers start a new
// round. Grid rows are clipped to the data area and shifted to model rows; rows 0 to 5 with one
// fixed row become model rows 0 to 4. A single dataChanged covers the whole rectangle around the
// changed cells.
void FlexGridModel::tellChanges() {
    telling_ = false;
    const Span rows = std::exchange(changedRows_, {}), cols = std::exchange(changedCols_, {});
    const Span header = std::exchange(changedHeaderRows_, {});
    const int top = std::max(rows.first, fixedRows_) - fixedRows_, bottom = std::min(rows.last, rows_ - 1) - fixedRows_;
    const int left = std::max(cols.first, fixedCols_) - fixedCols_, right = std::min(cols.last, cols_ - 1) - fixedCols_;
    if (!rows.empty() && top <= bottom && left <= right) Q_EMIT dataChanged(index(top, left), index(bottom, right));
    const int first = std::max(header.first, fixedRows_) - fixedRows_, last = std::min(header.last, rows_ - 1) - fixedRows_;
    if (!header.empty() && first <= last) Q_EMIT headerDataChanged(Qt::Vertical, first, last);
}

// A style that ends plain is removed, so styles_ stays empty on an unstyled grid and data() can
// skip its lookups. Styles of fixed cells are stored but not announced.
void FlexGridModel::setStyle(int row, int col, const std::function<void(CellStyle&)>& change) {
    const qint64 key = styleKey(row, col);
    CellStyle style = styles_.value(key);
    change(style);
    if (style.plain()) styles_.remove(key);
    else styles_.insert(key, style);
    if (row >= fixedRows_ && col >= fixedCols_ && row < rows_ && col < cols_) changedLater(&changedRows_, row, &changedCols_, col);
}

void FlexGridModel::setBold(int row, int col, bool b) { setStyle(row, col, [b](CellStyle& s) { s.bold = b; }); }
void FlexGridModel::setForeColor(int row, int col, const QColor& c) { setStyle(row, col, [&c](CellStyle& s) { s.fore = c; }); }
void FlexGridModel::setBackColor(int row, int col, const QColor& c) { setStyle(row, col, [&c](CellStyle& s) { s.back = c; }); }
bool FlexGridModel::bold(int row, int col) const { return styles_.value(styleKey(row, col)).bold; }
QColor FlexGridModel::foreColor(int row, int col) const { return styles_.value(styleKey(row, col)).fore; }
QColor FlexGridModel::backColor(int row, int col) const { return styles_.value(styleKey(row, col)).back; }

// Pictures are keyed by grid row, and a null pixmap removes one. The change is announced as a
// row-heading change because RowHeader draws the pictures.
void FlexGridModel::setRowPicture(int row, const QPixmap& picture) {
    if (picture.isNull()) pictures_.remove(row);
    else pictures_.insert(row, picture);
    if (row >= fixedRows_ && row < rows_) changedLater(&changedHeaderRows_, row);
}

QPixmap FlexGridModel::rowPicture(int row) const { return pictures_.value(row); }

// Keyed by grid column. Formats reach only bound data cells, since text() applies them after the
// bound and written checks, yet the whole data column is announced.
void FlexGridModel::setFormat(int col, const QString& pattern) {
    if (pattern.isEmpty()) formats_.remove(col);
    else formats_.insert(col, pattern);
    if (rows_ > fixedRows_ && col >= fixedCols_ && col < cols_)
        Q_EMIT dataChanged(index(0, col - fixedCols_), index(rows_ - fixedRows_ - 1, col - fixedCols_));
}

// Both maps are rebuilt with keys at and after `row` moved by `by`; the key is split back with the
// same 20-bit layout styleKey builds. Removing row 3 drops its entries and moves row 4's to 3.
void FlexGridModel::shiftRows(int row, int by) {
    QHash<qint64, CellStyle> styles;
    for (auto it = styles_.cbegin(); it != styles_.cend(); ++it) {
        const int r = int(it.key() >> 20), c = int(it.key() & 0xfffff);
        if (by < 0 && r == row) continue;
        styles.insert(styleKey(r >= row ? r + by : r, c), it.value());
    }
    styles_ = std::move(styles);
    QHash<int, QPixmap> pictures;
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        if (by < 0 && it.key() == row) continue;
        pictures.insert(it.key() >= row ? it.key() + by : it.key(), it.value());
    }
    pictures_ = std::move(pictures);
}

void FlexGridModel::setAlignment(int col, Qt::Alignment a) { align_.insert(col, a); }

// Fixed rows are never removed. A bound grid is materialized first because the row's cols_ texts,
// from at(row,0) to at(row+1,0), are erased from cells_.
void FlexGridModel::removeRow(int row) {
    if (row < fixedRows_ || row >= rows_) return;
    materialize();
    beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    cells_.erase(cells_.begin() + at(row, 0), cells_.begin() + at(row + 1, 0));
    --rows_;
    shiftRows(row, -1);
    endRemoveRows();
}

// The row is clamped between the fixed rows and the end, so a larger index appends and a smaller
// one inserts just after the fixed rows. Extra texts are dropped and missing ones stay empty;
// three texts in a five-column grid fill columns 0 to 2.
void FlexGridModel::insertRowAt(int row, const QStringList& cells) {
    row = std::clamp(row, fixedRows_, rows_);
    materialize();
    beginInsertRows({}, row - fixedRows_, row - fixedRows_);
    std::vector<QString> fresh(static_cast<size_t>(cols_));
    for (int c = 0; c < cols_ && c < cells.size(); ++c) fresh[size_t(c)] = cells[c];
    cells_.insert(cells_.begin() + at(row, 0), fresh.begin(), fresh.end());
    ++rows_;
    shiftRows(row, +1);
    endInsertRows();
}

// Ten records of four fields give an 11x5 grid with one fixed row and column. Cells, written
// texts, styles and pictures are cleared; formats and alignments are kept.
void FlexGridModel::bind(const db::Recordset& rs) {
    beginResetModel();
    bound_ = rs;  // shares the rows; nothing is copied
    rows_ = rs.recordCount() + 1;
    cols_ = rs.fieldCount() + 1;
    fixedRows_ = 1;
    fixedCols_ = 1;
    cells_.clear();
    cells_.shrink_to_fit();
    written_.clear();
    styles_.clear();
    pictures_.clear();
    endResetModel();
}

// ---- view ----

namespace {

// The row-header column: each data row's picture, centred in its section.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The base painting leaves a clip of the section's text area, which a column this narrow
        // does not have: the picture is drawn with the painter as it was.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const auto* grid = static_cast<const FlexGridModel*>(model());
        if (!grid) return;
        // The section is a model row, so the fixed rows are added back to find the grid row; the
        // pixmap is centred by taking half its size off the section's centre.
        const QPixmap pm = grid->rowPicture(logicalIndex + grid->fixedRows());
        if (pm.isNull()) return;
        painter->drawPixmap(rect.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
    }
};

}  // namespace

// Rows get a fixed height of the font height plus 6 pixels.
FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    setVerticalHeader(new RowHeader(this));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // As the classic grid's TabBehavior: Tab moves on to the window's next control, not from cell
    // to cell, so that the keyboard never stays caught in a list.
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    // Moves made in the view update row_ and col_ in grid coordinates and emit RowColChange only
    // when the cell really changes; syncCurrent blocks this signal, so setRow and setCol emit just
    // once.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (!cur.isValid()) return;
        const int r = cur.row() + FixedRows(), c = cur.column() + FixedCols();
        if (r == row_ && c == col_) return;
        row_ = r; col_ = c;
        Q_EMIT RowColChange();
    });
    applyShape();
}

// Each setter passes the other three values as they are; applyShape then reapplies header
// visibility and column widths after the model's reset.
void FlexGrid::setRows(int rows) { model_->setShape(rows, Cols(), FixedRows(), FixedCols()); applyShape(); }
void FlexGrid::setCols(int cols) { model_->setShape(Rows(), cols, FixedRows(), FixedCols()); applyShape(); }
void FlexGrid::setFixedRows(int n) { model_->setShape(Rows(), Cols(), n, FixedCols()); applyShape(); }
void FlexGrid::setFixedCols(int n) { model_->setShape(Rows(), Cols(), FixedRows(), n); applyShape(); }

QString FlexGrid::TextMatrix(int row, int col) const { return model_->text(row, col); }
void FlexGrid::setTextMatrix(int row, int col, const QString& text) { model_->setText(row, col, text); }

// The row is stored even when it has no model index, in which case syncCurrent leaves the view's
// current cell as it was, yet RowColChange is still emitted.
void FlexGrid::setRow(int row) {
    if (row == row_) return;
    row_ = row;
    syncCurrent();
    Q_EMIT RowColChange();
}

void FlexGrid::setCol(int col) {
    if (col == col_) return;
    col_ = col;
    syncCurrent();
    Q_EMIT RowColChange();
}

// rowAt(0) gives the model row at the top of the viewport, turned back into a grid row.
int FlexGrid::TopRow() const { return rowAt(0) + FixedRows(); }
void FlexGrid::setTopRow(int row) { scrollTo(model_->index(row - FixedRows(), 0), QAbstractItemView::PositionAtTop); }

void FlexGrid::syncCurrent() {
    QModelIndex i = model_->index(row_ - FixedRows(), col_ - FixedCols());
    if (!i.isValid()) return;
    QSignalBlocker block(selectionModel());
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    viewport()->update();
}

// A width that was set comes back as set; otherwise the pixel width is multiplied by 15, so an
// 80-pixel column gives 1200. Any fixed column reports the row header's whole width.
int FlexGrid::ColWidth(int col) const {
    if (col >= 0 && size_t(col) < widths_.size() && widths_[size_t(col)] >= 0) return widths_[size_t(col)];
    if (col < FixedCols()) return verticalHeader()->width() * 15;
    return columnWidth(col - FixedCols()) * 15;
}

void FlexGrid::setColWidth(int col, int twipsWidth) {
    if (col < 0) return;
    // New entries are -1, the default width.
    if (size_t(col) >= widths_.size()) widths_.resize(size_t(col) + 1, -1);
    widths_[size_t(col)] = twipsWidth;
    applyShape();
}

// In a grid with a fixed row, row 0 only shows or hides the heading row (hidden at 0 or 1 twip);
// other fixed rows are ignored and data rows are sized in pixels, at least 1.
void FlexGrid::setRowHeight(int row, int twipsHeight) {
    if (row == 0 && FixedRows() > 0) {
        headerHidden_ = twipsHeight <= 1;
        applyShape();
        return;
    }
    if (row >= FixedRows()) verticalHeader()->resizeSection(row - FixedRows(), std::max(1, twips(twipsHeight)));
}

// Only the width of column 0 governs the row header: 0 or 1 twip hides it and more sets its width.
// A data column at 0 or 1 twip is hidden, a larger width sizes it, and -1 shows it at its current
// width.
void FlexGrid::applyShape() {
    horizontalHeader()->setVisible(FixedRows() > 0 && !headerHidden_);
    const bool rowHeader = FixedCols() > 0 && !(widths_.size() > 0 && widths_[0] >= 0 && widths_[0] <= 1);
    verticalHeader()->setVisible(rowHeader);
    if (rowHeader && !widths_.empty() && widths_[0] > 1) verticalHeader()->setFixedWidth(twips(widths_[0]));
    for (int c = FixedCols(); c < Cols(); ++c) {
        const int w = size_t(c) < widths_.size() ? widths_[size_t(c)] : -1;
        const int view = c - FixedCols();
        if (w >= 0 && w <= 1) setColumnHidden(view, true);
        else {
            setColumnHidden(view, false);
            if (w > 1) setColumnWidth(view, twips(w));
        }
    }
}

void FlexGrid::AddItem(const QString& tabbedCells, int index) {
    // A negative index appends; "a\tb" gives two cells.
    model_->insertRowAt(index < 0 ? Rows() : index, tabbedCells.split(QLatin1Char('\t')));
    applyShape();
}

void FlexGrid::RemoveItem(int row) { model_->removeRow(row); }

void FlexGrid::setRowPicture(int row, const QPixmap& picture) {
    model_->setRowPicture(row, picture);
    // The header viewport is repainted at once rather than waiting for the model's queued heading
    // change.
    verticalHeader()->viewport()->update();
}

// On a bound grid every cell, headings included, gets an empty written text, and each write sends
// its own change signal.
void FlexGrid::Clear() {
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) model_->setText(r, c, QString());
}

void FlexGrid::bind(const db::Recordset& rs) {
    model_->bind(rs);
    // The current cell is set back to the first data cell without moving the view or emitting
    // RowColChange.
    row_ = 1; col_ = 1;
    applyShape();
}

// KeyDown goes out first, then KeyPress for Latin-1 characters; a handler that sets the code to 0
// keeps the key from the table's navigation, while any other change to it is not passed on.
void FlexGrid::keyPressEvent(QKeyEvent* e) {
    Q_EMIT KeyDown(e->key(), e->modifiers());
    const QString t = e->text();
    if (!t.isEmpty() && t[0].unicode() < 256) {
        int ascii = t[0].unicode();
        Q_EMIT KeyPress(ascii);
        if (ascii == 0) return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    // The base handling moves the current cell, and so emits any RowColChange, before Click is
    // sent.
    QTableView::mousePressEvent(e);
    Q_EMIT Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT DblClick();
}

}  // namespace vb

namespace vb {

// The header's hinted height, plus lines rows of the default height, plus the frame on both sides:
// a 24-pixel header, 20-pixel rows, 5 lines and a 1-pixel frame give 126.
void FlexGrid::setMinimumLines(int lines) {
    setMinimumHeight(horizontalHeader()->sizeHint().height() + lines * verticalHeader()->defaultSectionSize() +
                     2 * frameWidth());
}

}  // namespace vb
