/*
 * Builds a fixed grid of one heading row and seven film rows, with two fixed columns for code and
 * size and one count column, plus a borderless bold box that a vb::CellEditor floats over the
 * current count cell. A click or a change of cell goes through leaveCell and then enterCell, and
 * Up, Down and Enter go through moveTo. While editing_ is set, every change of the box's text is
 * copied into the grid cell.
 */
#include "common/FilmCountGrid.h"

#include "vb/CellEditor.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// The only column the box edits; columns 0 and 1 are fixed.
constexpr int kCountCol = 2;
}  // namespace

FilmCountGrid::FilmCountGrid(QWidget* parent, const QString& countHeading, Typing typing)
    : QObject(parent), countHeading_(countHeading) {
    grid_ = new vb::FlexGrid(parent);
    grid_->setObjectName(QStringLiteral("grdTable"));
    entry_ = new QLineEdit(grid_->viewport());
    entry_->setObjectName(QStringLiteral("txtEntry"));
    entry_->setFrame(false);
    QFont bold = entry_->font();
    bold.setBold(true);
    entry_->setFont(bold);
    entry_->setStyleSheet(QStringLiteral("background: palette(tooltip-base);"));
    // Whole-number counts: only digits reach the box.
    if (typing == Typing::DigitsOnly)
        entry_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), entry_));
    editor_ = new vb::CellEditor(grid_, entry_, this);
    // The count cell's box is the grid's one stop: Tab into the grid types into the current count,
    // Tab from it goes on to the next control.
    editor_->tabLeavesGrid = true;
    grid_->setFocusProxy(entry_);
    if (typing == Typing::DigitsOnly) editor_->filterOf = [](int) { return vb::CellEditor::Filter::Digits; };
    editor_->onKey = [this](vb::CellEditor::Key key) {
        const int row = grid_->Row();
        switch (key) {
        case vb::CellEditor::Key::Up:
            // Up on row 1 and Down or Enter on row 7 do nothing, but still return true, so the key
            // is used up there.
            if (row > 1) moveTo(row - 1);
            return true;
        case vb::CellEditor::Key::Down:
        case vb::CellEditor::Key::Enter:
            if (row < 7) moveTo(row + 1);
            return true;
        default: return false;
        }
    };
    connect(entry_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (editing_) grid_->setTextMatrix(grid_->Row(), kCountCol, t);
    });
    connect(grid_, &vb::FlexGrid::Click, this, &FilmCountGrid::enterCell);
    // The box first leaves the old cell, which may restore it, and then opens on the new one.
    connect(grid_, &vb::FlexGrid::RowColChange, this, [this] {
        leaveCell();
        enterCell();
    });
    grid_->setCols(3);
    grid_->setRows(8);
    grid_->setFixedRows(1);
    grid_->setFixedCols(2);
    reset();
}

void FilmCountGrid::reset() {
    grid_->setTextMatrix(0, 0, QStringLiteral("Film Code"));
    grid_->setTextMatrix(0, 1, QStringLiteral("Film Size"));
    grid_->setTextMatrix(0, kCountCol, countHeading_);
    for (int r = 1; r <= 7; ++r) {
        // Row r shows entry r - 1 of kFilmSizes: row 1 is code "1", row 7 is code "7".
        grid_->setTextMatrix(r, 0, QString::fromLatin1(kFilmSizes[size_t(r - 1)].code));
        grid_->setTextMatrix(r, 1, QString::fromLatin1(kFilmSizes[size_t(r - 1)].size));
        grid_->setTextMatrix(r, kCountCol, QString());
    }
}

QString FilmCountGrid::count(int row) const { return grid_->TextMatrix(row, kCountCol); }

void FilmCountGrid::setCount(int row, const QString& text) { grid_->setTextMatrix(row, kCountCol, text); }

void FilmCountGrid::enterCell() {
    // Row 0 is the heading row: a click there opens no box.
    if (grid_->Row() < 1) return;
    if (grid_->Col() != kCountCol) {
        // Blocked so that setCol does not raise RowColChange, which would run leaveCell and
        // enterCell again from inside enterCell.
        const QSignalBlocker quiet(grid_);
        grid_->setCol(kCountCol);
    }
    // editing_ is cleared while the editor opens, so any textChanged raised during open is not
    // copied back into the cell.
    editing_ = false;
    editor_->open(grid_->Row(), kCountCol, count(grid_->Row()));
    editing_ = true;
}

bool FilmCountGrid::refuseLostKeys() { return editor_->isOpen() && editor_->refuseLostKeys(); }

void FilmCountGrid::leaveCell() {
    // A count that lost a typed key is left unconfirmed: the cell keeps what it held before.
    if (editor_->isOpen() && !editor_->lostKeys().isEmpty()) grid_->setTextMatrix(editor_->row(), kCountCol, editor_->openedText());
    editing_ = false;
    editor_->hide();
}

void FilmCountGrid::moveTo(int row) {
    leaveCell();
    {
        // Blocked for the same reason: moveTo already runs leaveCell and enterCell itself.
        const QSignalBlocker quiet(grid_);
        grid_->setRow(row);
    }
    enterCell();
}
