#include "Form.h"

#include "Dialogs.h"
#include "EnterKey.h"
#include "Failure.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

namespace vb {
namespace {

Form::ColorSchemeHook& schemeHook() {
    static Form::ColorSchemeHook hook;
    return hook;
}

}  // namespace

bool guarded(const std::function<void()>& step, int style, const QString& title) {
    static_assert(vbExclamation == 48, "the guard's default icon");
    try {
        step();
        return true;
    } catch (const platform::Failure& failure) {
        vb::MsgBox(failure.message(), style, title);
        return false;
    }
}

Form::Form(QWidget* parent) : QDialog(parent) {
    installEnterClicksButtons();
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
}

QString Form::enteredState() const {
    QString state;
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) state += e->text();
        else if (const auto* t = qobject_cast<const QTextEdit*>(w)) state += t->toPlainText();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) state += p->toPlainText();
        else if (const auto* c = qobject_cast<const QComboBox*>(w)) state += c->currentText();
        else if (const auto* d = qobject_cast<const QDateTimeEdit*>(w)) state += d->dateTime().toString(Qt::ISODate);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) state += b->isChecked() ? u'1' : u'0';
        else continue;
        state += QChar(0x1F);
    }
    return state;
}

void Form::setColorSchemeHook(ColorSchemeHook hook) { schemeHook() = std::move(hook); }

void Form::followColorScheme(QWidget* band, QWidget* title) {
    followsScheme_ = true;
    schemeBand_ = band;
    schemeTitle_ = title;
}

void Form::applyColorScheme() {
    if (followsScheme_ && schemeHook()) schemeHook()(this, schemeBand_, schemeTitle_);
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window whose owner is not on the screen (the login of a starting program, while the main
    // window waits hidden behind it) opens in the middle of its screen rather than over the
    // owner's empty place, also where no window manager places it.
    if (isWindow() && !e->spontaneous() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) &&
        (!parentWidget() || !parentWidget()->window()->isVisible()))
        if (const QScreen* s = screen()) {
            QRect box = frameGeometry();
            box.moveCenter(s->availableGeometry().center());
            move(box.topLeft());
        }
    if (!loaded_) {
        loaded_ = true;
        // A loading that fails is told, and the window stays with what it could show.
        vb::guarded([this] { Form_Load(); });
    }
    applyColorScheme();
}

bool Form::focusNextPrevChild(bool next) {
    if (tabStopsOnLockedBoxes_) return QDialog::focusNextPrevChild(next);
    QWidget* start = focusWidget();
    // At most once round the chain: a window of locked boxes alone leaves the focus where it ends.
    for (int steps = 0; steps < 500; ++steps) {
        if (!QDialog::focusNextPrevChild(next)) return false;
        const auto* box = qobject_cast<const QLineEdit*>(focusWidget());
        if (!box || !box->isReadOnly() || focusWidget() == start) return true;
    }
    return true;
}

void Form::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) applyColorScheme();
}

}  // namespace vb
