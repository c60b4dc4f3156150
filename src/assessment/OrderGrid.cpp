/*
 * Drives a grid whose cells are never edited in place: one entry box, opened over the current cell
 * by the cell editor, takes the keys, and Enter hands its text to the column's commit rule. Every
 * change of cell, whether through moveTo or the grid's own RowColChange, runs leaveCell on the old
 * cell and then enterCell on the new one. curRow_ and curCol_ are the position all steps read. A
 * row is appended only when both the row worked on and the last row are complete, and rows are
 * renumbered after each delete.
 */
#include "OrderGrid.h"

#include "assessment/DeptRequest.h"
#include "vb/CellEditor.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QHeaderView>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>

namespace assessment {

OrderGrid::OrderGrid(QWidget* frame, const QString& gridName, Description description, QLabel* prompt)
    : QObject(frame), d_(std::move(description)), frame_(frame), prompt_(prompt) {
    grid_ = new vb::FlexGrid(frame);
    grid_->setObjectName(gridName);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box_ = new QLineEdit(frame);
    box_->setObjectName(QStringLiteral("txtEntry"));
    box_->setFrame(false);
    box_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    vb::setBackColor(box_, vb::color(0x00FFFFC0));
    editor_ = new vb::CellEditor(grid_, box_, this);
    // The filter follows curCol_, not the column passed in: numeric columns get the Count filter
    // and all other columns get upper case.
    editor_->filterOf = [this](int) {
        return column(curCol_).numeric ? vb::CellEditor::Filter::Count : vb::CellEditor::Filter::UpperCase;
    };
    editor_->onKey = [this](vb::CellEditor::Key key) { return editorKey(int(key)); };
    // Each edit shows the current column's prompt again, so the label matches the column being
    // typed in.
    connect(box_, &QLineEdit::textChanged, this, [this] {
        const QString& p = column(curCol_).prompt;
        if (prompt_ && !p.isEmpty()) prompt_->setText(p);
    });
    connect(grid_, &vb::FlexGrid::RowColChange, this, [this] {
        // moveTo sets moving_ while it calls setRow and setCol, so the leave and enter steps it
        // runs itself are not run a second time here.
        if (moving_) return;
        leaveCell(curRow_, curCol_);
        curRow_ = grid_->Row();
        curCol_ = grid_->Col();
        enterCell();
    });
    // The columns are resized to at least one, so column() always has an element to clamp to; any
    // added column gets default settings.
    d_.columns.resize(size_t(std::max(d_.cols, 1)));
    skip_ = d_.skipColumns;  // the skip list lives as long as the window
}

const OrderGrid::Column& OrderGrid::column(int col) const {
    // Out-of-range columns clamp, so with 7 columns column(-1) gives column 0 and column(99) gives
    // column 6.
    return d_.columns[size_t(std::clamp(col, 0, int(d_.columns.size()) - 1))];
}

OrderGrid::Rule OrderGrid::storeText(int col) {
    return [this, col](int row, QLineEdit& box) {
        setCell(row, col, box.text());
        return Commit::Go;
    };
}

// Row 0 is the header, so a grid of 3 rows has 2 data rows.
int OrderGrid::dataRows() const { return grid_->Rows() - 1; }
QString OrderGrid::cell(int row, int col) const { return grid_->TextMatrix(row, col); }
void OrderGrid::setCell(int row, int col, const QString& text) { grid_->setTextMatrix(row, col, text); }

void OrderGrid::reset() {
    rowCounter_ = 1;
    const QStringList pieces = d_.format.split(QLatin1Char('|'));
    grid_->setRows(2);
    // For example, cols 7 with a five-piece format gives 7 columns, and the last two have no
    // title.
    grid_->setCols(std::max(d_.cols, int(pieces.size())));
    grid_->Clear();
    for (int c = 0; c < pieces.size() && c < grid_->Cols(); ++c) {
        QString header = pieces[c];
        // A leading "<" marks a left-aligned column and is stripped, so "<Code " becomes the
        // header "Code ".
        if (header.startsWith(QLatin1Char('<'))) {
            header.remove(0, 1);
            grid_->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        grid_->setTextMatrix(0, c, header);
    }
    setCell(1, 0, QStringLiteral("1"));
    if (d_.layout) d_.layout(*grid_);
    box_->clear();
    moveTo(1, 1);
}

// Returns false for the header, for a row out of range, or when the description gives no complete
// test.
bool OrderGrid::CompleteRow(int row) const { return row >= 1 && row < grid_->Rows() && d_.complete && d_.complete(*grid_, row); }

bool OrderGrid::QualifiedRow(int row) const {
    // Column 0 holds the row number, so it is not counted, and a row of spaces counts as having no
    // entries.
    for (int c = 1; c < grid_->Cols(); ++c)
        if (!cell(row, c).trimmed().isEmpty()) return true;
    return false;
}

bool OrderGrid::ExcemptCol(int col) const {
    if (col <= 0 || grid_->ColWidth(col) <= 1) return true;  // the box cannot be given a zero width
    // This test reads the current row's code, not that of a row passed in, so "00" there opens
    // every column in the skip list.
    if (d_.codeZeroZero && cell(curRow_, 1) == QLatin1String("00")) return false;
    return std::find(skip_.begin(), skip_.end(), col) != skip_.end();
}

bool OrderGrid::Check_Code(const QString& code) const {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return false;
    for (int r = 1; r < grid_->Rows(); ++r)
        if (r != curRow_ && cell(r, 1).trimmed() == wanted) return true;
    return false;
}

void OrderGrid::AddRow(int row) {
    const int last = grid_->Rows() - 1;
    // With rows 1 and 2, editing row 1 while row 2 is still empty adds nothing, because the last
    // row must be complete too.
    if (dataRows() > 1 && !CompleteRow(last)) return;
    if (!CompleteRow(row) || !CompleteRow(last)) return;
    ++rowCounter_;
    grid_->setRows(grid_->Rows() + 1);
    setCell(grid_->Rows() - 1, 0, QString::number(rowCounter_));
}

void OrderGrid::clearRow(int row, int to) {
    // The row number in column 0 is kept.
    for (int c = 1; c <= to && c < grid_->Cols(); ++c) setCell(row, c, QString());
}

void OrderGrid::renumber() {
    for (int r = 1; r < grid_->Rows(); ++r) setCell(r, 0, QString::number(r));
    rowCounter_ = dataRows();
}

void OrderGrid::deleteCurrentRow() {
    const int row = curRow_;
    if (!QualifiedRow(row)) {
        vb::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vb::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    if (vb::MsgBox(QStringLiteral("Are you sure to delete the request?"), vb::vbYesNo | vb::vbQuestion,
                   QStringLiteral("MESSAGE")) == vb::vbYes) {
        // The deleting callback gets the trimmed code before the row goes.
        if (d_.deleting) d_.deleting(cell(row, 1).trimmed());
        // The only data row is emptied rather than removed, so the grid always keeps one data row.
        if (dataRows() == 1) {
            clearRow(row, grid_->Cols() - 1);
        } else {
            grid_->RemoveItem(row);
        }
    }
    // Renumbering runs even after No. Deleting row 3 of 3 lands the box on row 2, because the row
    // is capped at Rows()-1.
    renumber();
    box_->clear();
    moveTo(std::min(row, grid_->Rows() - 1), std::max(1, curCol_));
}

void OrderGrid::moveTo(int row, int col) {
    // enterCell always runs, so moveTo onto the current cell reopens the box there without a leave
    // step.
    if (row != curRow_ || col != curCol_) leaveCell(curRow_, curCol_);
    curRow_ = row;
    curCol_ = col;
    moving_ = true;
    grid_->setRow(row);
    grid_->setCol(col);
    moving_ = false;
    enterCell();
}

void OrderGrid::leaveCell(int row, int col) {
    if (!d_.boxLeavesWithCell) return;
    editor_->hide();
    box_->clear();
    // Leaving a complete row at or before the last input column may add a row.
    if (col <= d_.lastInputColumn && CompleteRow(row)) AddRow(row);
}

void OrderGrid::enterCell() {
    const int length = column(curCol_).maxLength;
    // A maxLength of 0 becomes 32767, which is QLineEdit's own default.
    box_->setMaxLength(length > 0 ? length : 32767);
    PutTextBox(curCol_, curRow_);
}

void OrderGrid::PutTextBox(int col, int row) {
    if (ExcemptCol(col)) {
        // With boxLeavesWithCell off, an exempt column shows its cell's text in the box.
        if (!d_.boxLeavesWithCell) box_->setText(cell(row, col));
        return;
    }
    const QString& p = column(col).prompt;
    if (prompt_ && !p.isEmpty()) prompt_->setText(p);
    // The cell's text arrives all selected: what is typed replaces it.
    editor_->open(row, col, cell(row, col));
}

int OrderGrid::nextColumn(int from) const {
    int c = from;
    while (c < d_.lastInputColumn) {
        ++c;
        if (!ExcemptCol(c)) return c;
    }
    // If no column opens, from is returned. For example, with lastInputColumn 6 and skip {2,3},
    // starting from 1 returns 4.
    return ExcemptCol(c) ? from : c;
}

int OrderGrid::previousColumn(int from) const {
    int c = from;
    while (c > 1) {
        --c;
        if (!ExcemptCol(c)) return c;
    }
    return ExcemptCol(c) ? from : c;
}

void OrderGrid::pressEnter() {
    const int row = curRow_, col = curCol_;
    // A "00" code is only emptied from the box: the rule does not run and the cell is not set
    // here.
    if (d_.codeZeroZero && col == 1 && box_->text().trimmed() == QLatin1String("00")) {
        box_->clear();
    } else {
        const auto rule = rules_.find(col);
        if (rule != rules_.end() && rule->second(row, *box_) == Commit::Stop) {
            // A refused number is typed again: the first key replaces it.
            if (column(col).numeric && box_->isVisible()) box_->selectAll();
            return;
        }
    }
    if (CompleteRow(row)) AddRow(row);
    // After the last input column, Enter goes to column 1 of the next row, or of the same row when
    // it is the last.
    if (col != d_.lastInputColumn) moveTo(row, nextColumn(col));
    else moveTo(row < grid_->Rows() - 1 ? row + 1 : row, 1);
}

bool OrderGrid::commitTyped() {
    // A code is taken by Enter alone: its lookup asks and may refuse, and a code left in the box
    // after a refusal is no entry.
    if (curCol_ <= 1 || !box_->isVisible() || ExcemptCol(curCol_) || box_->text() == cell(curRow_, curCol_)) return true;
    if (editor_->refuseLostKeys()) return false;
    const auto rule = rules_.find(curCol_);
    // A column with no rule stores nothing and still reports true.
    if (rule == rules_.end()) return true;
    const bool taken = rule->second(curRow_, *box_) == Commit::Go;
    if (taken && CompleteRow(curRow_)) AddRow(curRow_);
    return taken;
}

bool OrderGrid::editorKey(int key) {
    using Key = vb::CellEditor::Key;
    // true means the key was handled here. Escape returns false and is left to the editor. Enter
    // and F3 run inside guarded.
    switch (Key(key)) {
    case Key::Enter: guarded([this] { pressEnter(); }); return true;
    case Key::Home: moveTo(curRow_, previousColumn(curCol_)); return true;
    case Key::End: moveTo(curRow_, nextColumn(curCol_)); return true;
    case Key::Up: moveTo(curRow_ > 1 ? curRow_ - 1 : curRow_, curCol_); return true;
    case Key::Down: moveTo(curRow_ < grid_->Rows() - 1 ? curRow_ + 1 : curRow_, curCol_); return true;
    case Key::Left:
    // Left and Right do not move: they reopen the box over the same cell.
    case Key::Right: moveTo(curRow_, curCol_); return true;
    case Key::F3: guarded([this] { deleteCurrentRow(); }); return true;
    case Key::Escape: return false;
    }
    return false;
}

}  // namespace assessment
