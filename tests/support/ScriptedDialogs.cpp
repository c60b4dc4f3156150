/*
 * Implements the dialog handler a test installs for as long as it lives: construction puts it in
 * over the previous handler, and destruction puts that one back and reports what went unused.
 * Tests queue entries by chained calls into three queues (message box answers, input texts, modal
 * actions), and last_ remembers which queue took the latest entry so optional() and meanwhile()
 * can amend it. Each msgBox, inputBox and showModal call first records what was shown in shown_,
 * then takes the front of its own queue, passing over optional entries named for something else.
 * Used entries are popped, so whatever non-optional entry remains at the end was never shown and
 * fails at the line that queued it.
 */
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace support {

namespace {

// Names the answer constants for failure messages; any other value is printed as its number.
QString answerName(int a) {
    switch (a) {
    case vb::vbOK: return QStringLiteral("vbOK");
    case vb::vbCancel: return QStringLiteral("vbCancel");
    case vb::vbAbort: return QStringLiteral("vbAbort");
    case vb::vbRetry: return QStringLiteral("vbRetry");
    case vb::vbIgnore: return QStringLiteral("vbIgnore");
    case vb::vbYes: return QStringLiteral("vbYes");
    case vb::vbNo: return QStringLiteral("vbNo");
    default: return QString::number(a);
    }
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}  // namespace

// previous_ holds whatever handler was installed before, and the destructor reinstalls it.
ScriptedDialogs::ScriptedDialogs() : previous_(vb::setDialogHandler(this)) {}

// The handler goes back before leftovers are reported, so this object no longer answers dialogs
// while its failures are written.
ScriptedDialogs::~ScriptedDialogs() {
    vb::setDialogHandler(previous_);
    reportUnused();
}

ScriptedDialogs& ScriptedDialogs::answer(int a, std::source_location where) { return answer(a, QString(), where); }

// last_ points at the answer queue, so a following optional() or meanwhile() changes this entry.
ScriptedDialogs& ScriptedDialogs::answer(int a, const QString& promptFragment, std::source_location where) {
    Entry e;
    e.answer = a;
    e.expect = promptFragment;
    e.where = where;
    answers_.push_back(std::move(e));
    last_ = &answers_;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::type(const QString& t, std::source_location where) {
    Entry e;
    e.text = t;
    e.where = where;
    inputs_.push_back(std::move(e));
    last_ = &inputs_;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onModal(std::function<void(QWidget*)> action, std::source_location where) {
    return onModal(QString(), std::move(action), where);
}

ScriptedDialogs& ScriptedDialogs::onModal(const QString& windowName, std::function<void(QWidget*)> action,
                                          std::source_location where) {
    Entry e;
    e.action = std::move(action);
    e.expect = windowName;
    e.where = where;
    modals_.push_back(std::move(e));
    last_ = &modals_;
    return *this;
}

// Marks the back of whichever queue took the latest entry; with nothing queued yet, the call fails
// the test instead.
ScriptedDialogs& ScriptedDialogs::optional() {
    if (last_ && !last_->empty()) last_->back().optional = true;
    else ADD_FAILURE() << "ScriptedDialogs::optional() with nothing queued before it";
    return *this;
}

// Only valid straight after an answer(): a type() or onModal() in between moves last_ to another
// queue and makes this a failure.
ScriptedDialogs& ScriptedDialogs::meanwhile(std::function<void()> action) {
    if (last_ == &answers_ && !answers_.empty()) answers_.back().meanwhile = std::move(action);
    else ADD_FAILURE() << "ScriptedDialogs::meanwhile() with no message box answer queued before it";
    return *this;
}

ScriptedDialogs& ScriptedDialogs::mayLeaveUnused(bool may) { mayLeaveUnused_ = may; return *this; }
ScriptedDialogs& ScriptedDialogs::allow(const QString& promptFragment) {
    if (promptFragment.isEmpty()) ADD_FAILURE() << "ScriptedDialogs::allow() needs the prompt it allows";
    else allowedPrompts_ << promptFragment;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::allowWindow(const QString& windowName) {
    if (windowName.isEmpty()) ADD_FAILURE() << "ScriptedDialogs::allowWindow() needs the window it allows";
    else allowedWindows_ << windowName;
    return *this;
}

// A prompt is allowed if it holds any stored fragment; allow() never stores an empty fragment,
// which would match every prompt.
bool ScriptedDialogs::allowed(const QString& prompt) const {
    for (const QString& fragment : allowedPrompts_)
        if (prompt.contains(fragment)) return true;
    return false;
}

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

// Walks answers, then inputs, then modals; since used entries are popped, each remaining
// non-optional entry is unused. For example, answer(vbYes, "Save?") left over reads: message box
// answer vbYes for "Save?".
std::vector<std::pair<const ScriptedDialogs::Entry*, QString>> ScriptedDialogs::leftovers() const {
    std::vector<std::pair<const Entry*, QString>> out;
    const auto forPrompt = [](const Entry& e) { return e.expect.isEmpty() ? QString() : QStringLiteral(" for ") + quoted(e.expect); };
    for (const Entry& e : answers_)
        if (!e.optional) out.emplace_back(&e, QStringLiteral("message box answer %1%2").arg(answerName(e.answer), forPrompt(e)));
    for (const Entry& e : inputs_)
        if (!e.optional) out.emplace_back(&e, QStringLiteral("input box text %1").arg(quoted(e.text)));
    for (const Entry& e : modals_)
        if (!e.optional)
            out.emplace_back(&e, QStringLiteral("modal window action%1").arg(e.expect.isEmpty() ? QString() : QStringLiteral(" for ") + e.expect));
    return out;
}

// Adds where each leftover was queued, e.g. "input box text "X" (queued at t.cpp:40)".
std::vector<QString> ScriptedDialogs::unused() const {
    std::vector<QString> out;
    for (const auto& [e, what] : leftovers())
        out.push_back(QStringLiteral("%1 (queued at %2:%3)").arg(what, QString::fromUtf8(e->where.file_name())).arg(e->where.line()));
    return out;
}

// Each leftover fails at its own queuing line rather than at the destructor's.
void ScriptedDialogs::reportUnused() {
    // A test already stopped by a fatal failure never reached what it queued after it.
    if (mayLeaveUnused_ || ::testing::Test::HasFatalFailure()) return;
    for (const auto& [e, what] : leftovers())
        ADD_FAILURE_AT(e->where.file_name(), int(e->where.line()))
            << "Scripted dialog never shown: " << what.toStdString()
            << ". The road under test never showed it, so nothing scripted for it ran."
               " If the road may rightly not show it, mark it .optional() (or the script mayLeaveUnused()).";
}

int ScriptedDialogs::msgBox(const QString& prompt, int style, const QString& title) {
    shown_.push_back({Shown::Message, prompt, title, style});
    // An optional answer meant for another prompt was not asked for.
    while (!answers_.empty() && answers_.front().optional && !answers_.front().expect.isEmpty() &&
           !prompt.contains(answers_.front().expect))
        answers_.pop_front();
    if (!answers_.empty()) {
        Entry e = std::move(answers_.front());
        answers_.pop_front();
        if (!e.expect.isEmpty() && !prompt.contains(e.expect))
            ADD_FAILURE_AT(e.where.file_name(), int(e.where.line()))
                << "The message box answer " << answerName(e.answer).toStdString() << " queued here is for a prompt holding \""
                << e.expect.toStdString() << "\", but the box shown said: \"" << prompt.toStdString() << "\" [" << title.toStdString() << "]";
        else if (e.expect.isEmpty() && (style & 0x7) != vb::vbOKOnly)
            ADD_FAILURE_AT(e.where.file_name(), int(e.where.line()))
                << "The message box answer " << answerName(e.answer).toStdString()
                << " queued here names no prompt, but the box it answered asks a question: \"" << prompt.toStdString()
                << "\". Name the question it answers: answer(" << answerName(e.answer).toStdString() << ", \"<part of the prompt>\").";
        // meanwhile runs before the answer is returned, as if while the box were still up.
        if (e.meanwhile) e.meanwhile();
        return e.answer;
    }
    // With nothing queued, the box fails the test unless allowed, and gets the safe answer: No for
    // Yes/No, OK for OK-only, Cancel for any other set (e.g. Yes/No/Cancel gives Cancel).
    if (!allowed(prompt)) ADD_FAILURE() << "unexpected message box: " << prompt.toStdString() << " [" << title.toStdString() << "]";
    const int buttons = style & 0x7;
    if (buttons == vb::vbYesNo) return vb::vbNo;
    return buttons == vb::vbOKOnly ? vb::vbOK : vb::vbCancel;
}

// The default text is ignored and input entries are not matched to prompts; with nothing queued,
// the box fails the test and returns an empty string.
QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
    shown_.push_back({Shown::Input, prompt, title, 0});
    if (!inputs_.empty()) {
        QString t = inputs_.front().text;
        inputs_.pop_front();
        return t;
    }
    ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return {};
}

// Windows are recorded and matched by exact objectName, not by fragment as prompts are.
int ScriptedDialogs::showModal(QWidget* window) {
    shown_.push_back({Shown::Modal, window->objectName(), window->windowTitle(), 0});
    const QString name = window->objectName();
    while (!modals_.empty() && modals_.front().optional && !modals_.front().expect.isEmpty() && modals_.front().expect != name)
        modals_.pop_front();
    std::function<void(QWidget*)> action;
    if (!modals_.empty()) {
        Entry e = std::move(modals_.front());
        modals_.pop_front();
        // On a name mismatch the action is dropped, but the window is still shown and closed
        // below.
        if (!e.expect.isEmpty() && e.expect != name)
            ADD_FAILURE_AT(e.where.file_name(), int(e.where.line()))
                << "The modal window action queued here is for " << e.expect.toStdString() << ", but the window shown was "
                << name.toStdString() << " [" << window->windowTitle().toStdString() << "]";
        else
            action = std::move(e.action);
    } else if (!allowedWindows_.contains(name)) {
        ADD_FAILURE() << "unexpected modal window: " << name.toStdString() << " [" << window->windowTitle().toStdString() << "]";
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    // Setting Rejected first means a dialog closed without being accepted, including the forced
    // close below, reports Rejected.
    if (dialog) dialog->setResult(QDialog::Rejected);
    // As when a real modal window closes, the window it opened over has the keyboard again.
    {
        const vb::KeyboardHandBack handBack;
        window->show();
        // Events are processed after show so the window is up before the action, and again after
        // it so the action's queued work has run before checking whether it left the window open.
        QApplication::processEvents();
        if (action) action(window);
        QApplication::processEvents();
        if (window->isVisible()) window->close();
    }
    QApplication::processEvents();
    // A window that is not a QDialog always gives 0.
    return dialog ? dialog->result() : 0;
}

}  // namespace support
