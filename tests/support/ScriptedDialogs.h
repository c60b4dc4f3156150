#pragma once
#include "vb/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <source_location>
#include <utility>
#include <vector>

class QWidget;

namespace support {

// Stands in for message boxes, input boxes and modal windows while it lives.
// Each dialog is recorded; its answer comes from what the test queued. A dialog the test did not
// expect (nothing queued, and not allowed by its prompt or name) fails the test.
//
// A test must prove it ran: whatever it queued and the road never showed -- a message box answer,
// an input text, a modal window's action (whose checks then never ran) -- fails the test when the
// ScriptedDialogs goes, at the line that queued it. Where a road may rightly not show it, say so:
// optional() after the entry, or mayLeaveUnused() for the whole script.
//
// A message box answer or modal action may name what it is for: a fragment of the prompt, or the
// window's objectName. One shown for something else fails the test instead of taking the answer
// silently; an optional entry that does not match is passed over, as the road did not ask it.
// An answer to a question (a box of more than one button: Yes/No, OK/Cancel ...) must name it: an
// unnamed one given to a question fails the test.
class ScriptedDialogs : public vb::DialogHandler {
public:
    struct Shown {
        enum Kind { Message, Input, Modal } kind;
        QString prompt;  // the message or input prompt; the window's objectName for Modal
        QString title;
        int style = 0;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers for the next message boxes, in order (vb::vbOK, vb::vbYes ...); with a prompt
    // fragment, the answer is for a box whose prompt holds it ("Abandon current entry?").
    ScriptedDialogs& answer(int msgBoxAnswer, std::source_location where = std::source_location::current());
    ScriptedDialogs& answer(int msgBoxAnswer, const QString& promptFragment,
                            std::source_location where = std::source_location::current());
    // Answers for the next input boxes, in order.
    ScriptedDialogs& type(const QString& inputBoxText, std::source_location where = std::source_location::current());
    // What to do with the next window shown modally: the action runs while the window is up;
    // the window is closed afterwards if the action left it open. Gives the dialog's result.
    // With a name, the action is for the window of that objectName.
    ScriptedDialogs& onModal(std::function<void(QWidget*)> action,
                             std::source_location where = std::source_location::current());
    ScriptedDialogs& onModal(const QString& windowName, std::function<void(QWidget*)> action,
                             std::source_location where = std::source_location::current());
    // The entry queued last may go unused: the road may rightly not show it.
    ScriptedDialogs& optional();
    // What happens while the message box of the answer queued last is up, before it is answered
    // (another workstation saves while a question is open; the window is looked at).
    ScriptedDialogs& meanwhile(std::function<void()> action);
    // Nothing queued need be used (a script for roads of which some show nothing).
    ScriptedDialogs& mayLeaveUnused(bool may = true);
    // A message box whose prompt holds the fragment may show, any number of times, at any point,
    // or not at all (a warning the road may rightly give): it is answered OK (No, Cancel for a
    // question) and recorded. Queued answers come first.
    ScriptedDialogs& allow(const QString& promptFragment);
    // Likewise a window of that objectName shown modally: it is closed at once.
    ScriptedDialogs& allowWindow(const QString& windowName);

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<QString> messages() const;   // prompts of the message boxes, in order
    QString lastMessage() const;
    void clear() { shown_.clear(); }
    // Whether every entry queued, optional ones aside, was used.
    bool allAnswersUsed() const { return unused().empty(); }
    // What is still queued and not optional, one line each, naming where it was queued.
    std::vector<QString> unused() const;

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int showModal(QWidget* window) override;

private:
    struct Entry {
        int answer = 0;
        QString text;                             // an input box's text
        std::function<void(QWidget*)> action;     // a modal window's
        std::function<void()> meanwhile;          // a message box's: runs while it is up
        QString expect;                           // prompt fragment / window name; empty: any
        bool optional = false;
        std::source_location where;
    };
    std::vector<std::pair<const Entry*, QString>> leftovers() const;
    void reportUnused();

    vb::DialogHandler* previous_;
    std::deque<Entry> answers_;
    std::deque<Entry> inputs_;
    std::deque<Entry> modals_;
    std::deque<Entry>* last_ = nullptr;  // the queue the last entry went to
    std::vector<Shown> shown_;
    bool allowed(const QString& prompt) const;
    QStringList allowedPrompts_, allowedWindows_;
    bool mayLeaveUnused_ = false;
};

}  // namespace support
