#include "common/FilmCountGrid.h"

#include "vb/FlexGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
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
    entry_->hide();
    entry_->installEventFilter(this);
    connect(entry_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (editing_) grid_->setTextMatrix(grid_->Row(), kCountCol, t);
    });
    connect(grid_, &vb::FlexGrid::Click, this, &FilmCountGrid::enterCell);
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
        grid_->setTextMatrix(r, 0, QString::fromLatin1(kFilmSizes[size_t(r - 1)].code));
        grid_->setTextMatrix(r, 1, QString::fromLatin1(kFilmSizes[size_t(r - 1)].size));
        grid_->setTextMatrix(r, kCountCol, QString());
    }
}

QString FilmCountGrid::count(int row) const { return grid_->TextMatrix(row, kCountCol); }

void FilmCountGrid::setCount(int row, const QString& text) { grid_->setTextMatrix(row, kCountCol, text); }

void FilmCountGrid::enterCell() {
    if (grid_->Row() < 1) return;
    if (grid_->Col() != kCountCol) {
        const QSignalBlocker quiet(grid_);
        grid_->setCol(kCountCol);
    }
    editing_ = false;
    entry_->setText(count(grid_->Row()));
    editing_ = true;
    entry_->setGeometry(grid_->visualRect(grid_->model()->index(grid_->Row() - 1, 0)));
    entry_->show();
    entry_->setFocus();
    entry_->selectAll();
}

void FilmCountGrid::leaveCell() {
    editing_ = false;
    entry_->hide();
}

void FilmCountGrid::moveTo(int row) {
    leaveCell();
    {
        const QSignalBlocker quiet(grid_);
        grid_->setRow(row);
    }
    enterCell();
}

bool FilmCountGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = grid_->Row();
        if (key == Qt::Key_Up) {
            if (row > 1) moveTo(row - 1);
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (row < 7) moveTo(row + 1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
