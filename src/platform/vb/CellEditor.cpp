#include "vb/CellEditor.h"

#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>

#include <optional>

namespace vb {

namespace {
void showNote(QWidget* box, const QString& note) {
    QApplication::beep();
    if (!box) return;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
}
}  // namespace

void showRefusedKey(QWidget* box, QChar typed) {
    showNote(box, QStringLiteral("\"%1\" was not typed: this box takes a number only.").arg(typed));
}

QString refusedKeyNote() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

std::optional<Decimal> TypedQuantity(const QString& text) {
    std::optional<Decimal> quantity = Decimal::parse(text);
    if (!quantity)
        MsgBox(QStringLiteral("\"%1\" is not a quantity. Please type a number, such as 2 or 1.5.").arg(text.trimmed()),
               vbExclamation);
    return quantity;
}

std::optional<Money> TypedAmount(const QString& caption, const QString& text) {
    const BoxAmount amount = ReadMoneyBox(caption, text, true);
    if (!amount) MsgBox(amount.problem, vbExclamation);
    return amount.amount;
}

namespace {

bool numberFilter(CellEditor::Filter filter) {
    using F = CellEditor::Filter;
    return filter == F::Number || filter == F::Money || filter == F::SignedNumber || filter == F::Count || filter == F::Digits;
}

// "/" or "/", "O" and ","
QString namedKeys(const QString& keys) {
    QStringList named;
    for (const QChar k : keys)
        if (!named.contains(QStringLiteral("\"%1\"").arg(k))) named << QStringLiteral("\"%1\"").arg(k);
    if (named.size() == 1) return named.front();
    const QString last = named.takeLast();
    return named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}  // namespace

CellEditor::CellEditor(FlexGrid* grid, QLineEdit* box, QObject* parent) : QObject(parent), grid_(grid), box_(box) {
    box_->hide();
    box_->installEventFilter(this);
    // A box emptied begins afresh: nothing typed is missing from it any more.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            lost_.clear();
            lostOverSelection_ = false;
            refused_ = false;
        }
    });
    // Typed and pasted letters go in as capitals while the box stands over an upper-case column.
    CapitalsTyping::install(box_, [editor = QPointer<CellEditor>(this)] {
        return editor && editor->isOpen() && editor->filterOf && editor->filterOf(editor->col_) == Filter::UpperCase;
    });
    // The box follows its cell when the lines scroll.
    for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (isOpen()) place();
        });
}

void CellEditor::open(int row, int col, const QString& text) {
    row_ = row;
    col_ = col;
    lost_.clear();
    lostOverSelection_ = false;
    refused_ = false;
    opened_ = text;
    // Lines just added are laid out first: the scroll range must already hold them.
    grid_->doItemsLayout();
    grid_->scrollTo(grid_->model()->index(row - grid_->FixedRows(), col - grid_->FixedCols()));
    box_->setText(text);
    place();
    box_->show();
    box_->raise();
    box_->setFocus();
    box_->selectAll();
}

void CellEditor::preset(const QString& text) {
    box_->setText(text);
    box_->selectAll();
    lost_.clear();
    lostOverSelection_ = false;
    refused_ = false;
}

void CellEditor::hide() {
    row_ = col_ = -1;
    lost_.clear();
    lostOverSelection_ = false;
    refused_ = false;
    box_->hide();
}

void CellEditor::place() {
    if (!isOpen()) return;
    QWidget* host = box_->parentWidget();
    const QModelIndex index = grid_->model()->index(row_ - grid_->FixedRows(), col_ - grid_->FixedCols());
    QRect cell = grid_->visualRect(index).intersected(grid_->viewport()->rect());
    if (host && host != grid_->viewport() && host->isAncestorOf(grid_->viewport())) cell.moveTopLeft(grid_->viewport()->mapTo(host, cell.topLeft()));
    box_->setGeometry(cell);
}

QChar CellEditor::filtered(QChar typed, Filter filter) {
    if (typed.unicode() <= 32) return typed;
    switch (filter) {
    case Filter::UpperCase: return capitalOf(typed);
    case Filter::Number: return QStringLiteral("1234567890.+").contains(typed) ? typed : QChar();
    case Filter::Money: return QStringLiteral("1234567890.+,").contains(typed) ? typed : QChar();
    case Filter::SignedNumber: return QStringLiteral("1234567890.+-").contains(typed) ? typed : QChar();
    case Filter::Count: return QStringLiteral("1234567890./").contains(typed) ? typed : QChar();
    case Filter::Digits: return typed.isDigit() ? typed : QChar();
    case Filter::Any: break;
    }
    return typed;
}

bool CellEditor::refuseLostKeys() {
    if (lost_.isEmpty()) return false;
    const QString kept = box_->text();
    MsgBox(QStringLiteral("%1 could not be typed into this box, so \"%2\" is not what was typed. Please type the number again.")
               .arg(namedKeys(lost_), kept),
           vbExclamation);
    if (box_->isVisible()) box_->setFocus(Qt::OtherFocusReason);
    // All of it selected anew: the next key typed begins the number afresh.
    box_->selectAll();
    lostOverSelection_ = false;
    refused_ = true;
    return true;
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    std::optional<Key> move;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: move = Key::Enter; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (tabLeavesGrid) {
            if (!lost_.isEmpty()) {
                refuseLostKeys();
                return true;
            }
            return false;
        }
        if (plain && key->key() == Qt::Key_Tab) move = Key::Enter;
        break;
    case Qt::Key_Escape: move = Key::Escape; break;
    case Qt::Key_Up: move = Key::Up; break;
    case Qt::Key_Down: move = Key::Down; break;
    case Qt::Key_Left: move = Key::Left; break;
    case Qt::Key_Right: move = Key::Right; break;
    case Qt::Key_Home: move = Key::Home; break;
    case Qt::Key_End: move = Key::End; break;
    case Qt::Key_F3: move = Key::F3; break;
    default: break;
    }
    if (move && !lost_.isEmpty() && (*move == Key::Enter || *move == Key::Up || *move == Key::Down)) {
        // A number that lost a typed key is never confirmed as the number that is left.
        refuseLostKeys();
        return true;
    }
    if (move) {
        const bool handled = onKey && onKey(*move);
        // Tab never takes the focus out of the grid with the cell unconfirmed.
        return handled || key->key() == Qt::Key_Tab;
    }
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !isOpen()) return false;
    const QChar typed = text[0];
    const Filter filter = filterOf ? filterOf(col_) : Filter::Any;
    const QChar out = filtered(typed, filter);
    // A key typed over all of the box begins it afresh, unless a key was lost over this very
    // selection ("/2" typed over a preset "1": the "2" does not make "/" typed).
    const bool wholeSelected = box_->hasSelectedText() && box_->selectedText() == box_->text();
    // The first key typed over all of a refused number begins a new try: the keys named in the
    // refusal are of the try before, whether this key is taken or lost itself.
    if (typed.unicode() > 32 && refused_) {
        if (wholeSelected) {
            lost_.clear();
            lostOverSelection_ = false;
        }
        refused_ = false;
    }
    if (typed.unicode() > 32 && wholeSelected && !out.isNull() && !(lostOverSelection_ && lostOverText_ == box_->text()))
        lost_.clear();
    if (out.isNull()) {
        if (numberFilter(filter)) {
            lost_ += typed;
            lostOverSelection_ = wholeSelected;
            lostOverText_ = box_->text();
        }
        showRefusedKey(box_, typed);
        return true;
    }
    // A number box that is full drops a key unseen: it is named, and the number is not what was typed.
    if (typed.unicode() > 32 && numberFilter(filter) && box_->maxLength() > 0 && box_->text().size() >= box_->maxLength() &&
        !box_->hasSelectedText()) {
        lost_ += typed;
        showNote(box_, QStringLiteral("\"%1\" was not typed: this box takes %2 characters at most.").arg(typed).arg(box_->maxLength()));
        return true;
    }
    if (out != typed) {
        box_->insert(QString(out));
        return true;
    }
    return false;
}

}  // namespace vb
