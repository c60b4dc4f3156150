#pragma once
#include "vb/Dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace support {

// Stands in for message boxes, input boxes and modal windows while it lives.
// Each dialog is recorded; its answer comes from what the test queued. A dialog the test did not
// expect (nothing queued) fails the test, unless allowUnexpected() was called.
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

    // Answers for the next message boxes, in order (vb::vbOK, vb::vbYes ...).
    ScriptedDialogs& answer(int msgBoxAnswer);
    // Answers for the next input boxes, in order.
    ScriptedDialogs& type(const QString& inputBoxText);
    // What to do with the next window shown modally: the action runs while the window is up;
    // the window is closed afterwards if the action left it open. Gives the dialog's result.
    ScriptedDialogs& onModal(std::function<void(QWidget*)> action);
    // Unexpected dialogs are answered with OK / Cancel / closed at once, and only recorded.
    ScriptedDialogs& allowUnexpected(bool allow = true);

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<QString> messages() const;   // prompts of the message boxes, in order
    QString lastMessage() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const { return answers_.empty() && inputs_.empty() && modals_.empty(); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int showModal(QWidget* window) override;

private:
    vb::DialogHandler* previous_;
    std::deque<int> answers_;
    std::deque<QString> inputs_;
    std::deque<std::function<void(QWidget*)>> modals_;
    std::vector<Shown> shown_;
    bool allowUnexpected_ = false;
};

}  // namespace support
