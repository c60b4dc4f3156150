#include "vb/LeavingCheck.h"

#include "vb/ShowFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace vb {

void makeListButton(QAbstractButton* button) { button->setFocusPolicy(Qt::NoFocus); }

LeavingCheck::LeavingCheck(QLineEdit* box, std::function<bool()> check, When when)
    : QObject(box), box_(box), check_(std::move(check)), when_(when) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] {
        pending_ = true;
        failed_ = false;
    });
}

void LeavingCheck::addListButton(QAbstractButton* button) {
    makeListButton(button);
    listButtons_ << button;
}

void LeavingCheck::addCheckingButton(QAbstractButton* button) { checkingButtons_ << button; }

bool LeavingCheck::run() {
    if (running_) return true;
    running_ = true;
    const auto done = qScopeGuard([this] { running_ = false; });
    const bool stands = check_();
    pending_ = !stands;
    failed_ = !stands;
    // The box is shown before it takes the keyboard back (its page brought to the front).
    if (!stands) showAndFocus(box_);
    return stands;
}

bool LeavingCheck::runIfInBox() {
    if (!box_->hasFocus() || box_->isReadOnly()) return true;
    if (when_ == When::Edited && !pending_) return true;
    return run();
}

bool LeavingCheck::runIfPending() { return !pending_ || run(); }

bool LeavingCheck::holdsFocus() const { return failed_ && box_->hasFocus(); }

bool LeavingCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::FocusOut && !running_ && !box_->isReadOnly()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a message box, a list or another window is no leaving of the box.
        // Nor is focus handed to the box's own list button (its click opens the list from the box),
        // nor a click on a button that runs the check itself.
        auto* to = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        const bool toOwnButton = listButtons_.contains(to) || (reason == Qt::MouseFocusReason && checkingButtons_.contains(to));
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toOwnButton &&
                             box_->window()->isVisible();
        if (leaving && (when_ == When::Always || pending_)) run();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vb
