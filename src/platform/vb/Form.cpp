#include "Form.h"

#include "Dialogs.h"
#include "Failure.h"

#include <QEvent>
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
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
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

void Form::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) applyColorScheme();
}

}  // namespace vb
