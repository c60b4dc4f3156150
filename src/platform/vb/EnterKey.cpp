/*
 * An application-wide event filter turns Return or keypad Enter, pressed with no modifier but the
 * keypad flag, on a focused, enabled, visible push or tool button into one click of that button.
 * Other keys and widgets pass through untouched.
 */
#include "vb/EnterKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace vb {

namespace {

class EnterClicksButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        // A held key's repeats are swallowed without clicking again.
        if (key->isAutoRepeat()) return true;  // one click for one press
        button->click();
        return true;
    }
};

}  // namespace

void installEnterClicksButtons() {
    // The filter is owned by qApp, so the QPointer empties if that application goes, and a later
    // call can install a new one.
    static QPointer<QObject> installed;
    if (installed || !qApp) return;
    installed = new EnterClicksButtons(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace vb
