/*
 * Keeps the key rules of one box as a Qt event filter owned by that box: Enter runs the box's
 * action, number boxes refuse all but digits, '.' and '/', and remarks boxes turn an apostrophe
 * into a backtick. Upper case itself comes from vb::typeInCapitals, which is set up before the
 * filter.
 */
#include "KeyRules.h"

#include "vb/Capitals.h"
#include "vb/CellEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace assessment {

// The box is the parent, so Qt deletes the rules together with the box.
KeyRules::KeyRules(QObject* box, Typing typing, std::function<void()> onEnter)
    : QObject(box), typing_(typing), onEnter_(std::move(onEnter)) {
    box->installEventFilter(this);
}

KeyRules* KeyRules::install(QLineEdit* box, Typing typing, std::function<void()> onEnter) {
    if (typing == UpperCase) vb::typeInCapitals(box);
    return new KeyRules(box, typing, std::move(onEnter));
}

KeyRules* KeyRules::installRemarks(QTextEdit* box, std::function<void()> onEnter) {
    vb::typeInCapitals(box);
    box->setTabChangesFocus(true);
    auto* rules = new KeyRules(box, UpperCase, std::move(onEnter));
    rules->backtick_ = true;
    return rules;
}

bool KeyRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Without an action, Enter is not taken here: its text is a control character, so it falls
    // through to the box's own handling below.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && onEnter_) {
        auto* edit = qobject_cast<QTextEdit*>(watched);
        if (edit && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            if (!edit->isReadOnly()) edit->textCursor().insertBlock();
            return true;
        }
        onEnter_();
        return true;
    }
    const QString text = key->text();
    // Shortcuts, texts longer than one character and control characters pass to the box untouched.
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || text[0].unicode() < 32)
        return QObject::eventFilter(watched, event);
    QChar ch = text[0];
    if (typing_ == Digits) {
        if (ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('/')) return false;
        vb::showRefusedKey(qobject_cast<QWidget*>(watched), ch);
        return true;
    }
    if (backtick_ && ch == QLatin1Char('\'')) ch = QLatin1Char('`');
    // An unchanged character is left for the box to insert; only a replaced one is inserted here,
    // and that key is consumed.
    if (ch == text[0]) return false;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) line->insert(QString(ch));
    else if (auto* edit = qobject_cast<QTextEdit*>(watched)) edit->insertPlainText(QString(ch));
    return true;
}

}  // namespace assessment
