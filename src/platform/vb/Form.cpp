#include "Form.h"

#include "Dialogs.h"
#include "Failure.h"

#include <QEvent>
#include <QPointer>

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
