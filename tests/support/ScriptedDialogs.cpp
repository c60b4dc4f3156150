#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace support {

ScriptedDialogs::ScriptedDialogs() : previous_(vb::setDialogHandler(this)) {}
ScriptedDialogs::~ScriptedDialogs() { vb::setDialogHandler(previous_); }

ScriptedDialogs& ScriptedDialogs::answer(int a) { answers_.push_back(a); return *this; }
ScriptedDialogs& ScriptedDialogs::type(const QString& t) { inputs_.push_back(t); return *this; }
ScriptedDialogs& ScriptedDialogs::onModal(std::function<void(QWidget*)> action) { modals_.push_back(std::move(action)); return *this; }
ScriptedDialogs& ScriptedDialogs::allowUnexpected(bool allow) { allowUnexpected_ = allow; return *this; }

std::vector<QString> ScriptedDialogs::messages() const {
    std::vector<QString> out;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message) out.push_back(s.prompt);
    return out;
}

QString ScriptedDialogs::lastMessage() const {
    auto m = messages();
    return m.empty() ? QString() : m.back();
}

int ScriptedDialogs::msgBox(const QString& prompt, int style, const QString& title) {
    shown_.push_back({Shown::Message, prompt, title, style});
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    if (!allowUnexpected_) ADD_FAILURE() << "unexpected message box: " << prompt.toStdString() << " [" << title.toStdString() << "]";
    const int buttons = style & 0x7;
    if (buttons == vb::vbYesNo) return vb::vbNo;
    return buttons == vb::vbOKOnly ? vb::vbOK : vb::vbCancel;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
    shown_.push_back({Shown::Input, prompt, title, 0});
    if (!inputs_.empty()) {
        QString t = inputs_.front();
        inputs_.pop_front();
        return t;
    }
    if (!allowUnexpected_) ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return {};
}

int ScriptedDialogs::showModal(QWidget* window) {
    shown_.push_back({Shown::Modal, window->objectName(), window->windowTitle(), 0});
    std::function<void(QWidget*)> action;
    if (!modals_.empty()) {
        action = std::move(modals_.front());
        modals_.pop_front();
    } else if (!allowUnexpected_) {
        ADD_FAILURE() << "unexpected modal window: " << window->objectName().toStdString();
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog) dialog->setResult(QDialog::Rejected);
    // As when a real modal window closes, the window it opened over has the keyboard again.
    {
        const vb::KeyboardHandBack handBack;
        window->show();
        QApplication::processEvents();
        if (action) action(window);
        QApplication::processEvents();
        if (window->isVisible()) window->close();
    }
    QApplication::processEvents();
    return dialog ? dialog->result() : 0;
}

}  // namespace support
