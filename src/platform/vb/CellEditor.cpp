#include "vb/CellEditor.h"

#include "vb/Capitals.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include <optional>

namespace vb {

void showRefusedKey(QWidget* box, QChar typed) {
    QApplication::beep();
    if (!box) return;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                       QStringLiteral("\"%1\" was not typed: this box takes a number only.").arg(typed), box);
}

QString refusedKeyNote() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

CellEditor::CellEditor(FlexGrid* grid, QLineEdit* box, QObject* parent) : QObject(parent), grid_(grid), box_(box) {
    box_->hide();
    box_->installEventFilter(this);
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
}

void CellEditor::hide() {
    row_ = col_ = -1;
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
    case Filter::SignedNumber: return QStringLiteral("1234567890.+-").contains(typed) ? typed : QChar();
    case Filter::Count: return QStringLiteral("1234567890./").contains(typed) ? typed : QChar();
    case Filter::Digits: return typed.isDigit() ? typed : QChar();
    case Filter::Any: break;
    }
    return typed;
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
        if (plain) move = Key::Enter;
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
    if (move) {
        const bool handled = onKey && onKey(*move);
        // Tab never takes the focus out of the grid with the cell unconfirmed.
        return handled || key->key() == Qt::Key_Tab;
    }
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !isOpen()) return false;
    const QChar typed = text[0];
    const QChar out = filtered(typed, filterOf ? filterOf(col_) : Filter::Any);
    if (out.isNull()) {
        showRefusedKey(box_, typed);
        return true;
    }
    if (out != typed) {
        box_->insert(QString(out));
        return true;
    }
    return false;
}

}  // namespace vb
