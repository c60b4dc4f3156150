/*
 * Carries out the capitals rule. An event filter on the edit box, and on its viewport when the box
 * is a scroll area, catches key presses, context menus and middle-button releases, and puts in the
 * upper-cased text itself instead of letting the box handle them. The rule object is a child of
 * the box and is found again through a dynamic property, so a second install updates its predicate
 * and adds no second filter. Events are only changed when the box is an editable line, rich or
 * plain text edit and the predicate, if set, answers true.
 */
#include "Capitals.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vb {

// Upper-cases the character as a one-character string: 'a' gives "A" and is taken, while 'ß' gives
// "SS" (size 2), so 'ß' is kept as typed.
QChar capitalOf(QChar typed) {
    const QString upper = QString(typed).toUpper();
    return upper.size() == 1 ? upper.at(0) : typed;
}

QString capitalsOf(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = capitalOf(c);
    return out;
}

namespace {
// The constructor stores the rule under this property name, and of() reads it back as a QObject*.
const char* const kCapitalsRuleProperty = "vbCapitalsTyping";
}

CapitalsTyping::CapitalsTyping(QWidget* box, std::function<bool()> applies)
    : QObject(box), box_(box), applies_(std::move(applies)) {
    box->installEventFilter(this);
    // A text box's menu and mouse come through its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) area->viewport()->installEventFilter(this);
    box->setProperty(kCapitalsRuleProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

CapitalsTyping* CapitalsTyping::install(QWidget* box, std::function<bool()> applies) {
    // A rule already on the box only takes the new predicate, so there is one filter per box.
    if (CapitalsTyping* rule = of(box)) {
        rule->applies_ = std::move(applies);
        return rule;
    }
    return new CapitalsTyping(box, std::move(applies));
}

CapitalsTyping* CapitalsTyping::of(const QWidget* box) {
    return box ? static_cast<CapitalsTyping*>(box->property(kCapitalsRuleProperty).value<QObject*>()) : nullptr;
}

// Any other widget, or a read-only box, counts as not editable, so its events pass untouched.
bool CapitalsTyping::editable() const {
    if (auto* line = qobject_cast<QLineEdit*>(box_)) return !line->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(box_)) return !rich->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) return !plain->isReadOnly();
    return false;
}

void CapitalsTyping::insert(const QString& text) const {
    // In place of the selection, if any, the cursor left after what went in.
    if (auto* line = qobject_cast<QLineEdit*>(box_)) line->insert(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box_)) rich->insertPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) plain->insertPlainText(text);
}

void CapitalsTyping::paste(const QString& text) const {
    // What the box's own paste would put in (in place of the selection, if any), in capitals.
    insert(capitalsOf(text));
}

bool CapitalsTyping::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* area = qobject_cast<QAbstractScrollArea*>(box_);
    // The filter also watches the viewport, so an event from any other watched object is passed
    // on.
    const bool ours = watched == box_ || (area && watched == area->viewport());
    if (!ours || !editable() || (applies_ && !applies_())) return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste(QGuiApplication::clipboard()->text());
            return true;
        }
        const QString typed = key->text();
        // Shortcuts (Ctrl or Alt) and keys without text stay with the box.
        if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) break;
        // A key whose text holds a control character, such as Backspace, is left to the box.
        for (QChar c : typed)
            if (!c.isPrint()) return QObject::eventFilter(watched, event);
        const QString capitals = capitalsOf(typed);
        // Text that has no lower case, such as digits or "A", is inserted by the box itself.
        if (capitals == typed) break;
        insert(capitals);
        return true;
    }
    case QEvent::ContextMenu: {
        // The box's own menu, its Paste putting capitals in.
        QMenu* menu = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(box_)) menu = line->createStandardContextMenu();
        else if (auto* rich = qobject_cast<QTextEdit*>(box_)) menu = rich->createStandardContextMenu();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) menu = plain->createStandardContextMenu();
        if (!menu) break;
        // Cuts the action's own connection so that only the capitals paste runs. A menu without
        // this action keeps its own paste.
        if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
            connect(pasteAction, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
        }
        // A new menu is built at each event, so it deletes itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the clipboard keeps one.
        auto* mouse = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) break;
        // Clears the line's selection so that the pasted text goes in at the cursor instead of
        // replacing the selected text.
        if (auto* line = qobject_cast<QLineEdit*>(box_)) line->deselect();
        paste(clipboard->text(QClipboard::Selection));
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vb
