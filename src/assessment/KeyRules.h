#pragma once
// Key rules of the boxes of the scheduling and departmental request windows: letters typed in
// upper case (vb::CapitalsTyping), Enter running the box's action, and (in number boxes) only
// digits, "." and "/".
#include <QObject>
#include <functional>

class QLineEdit;
class QTextEdit;

namespace assessment {

class KeyRules : public QObject {
public:
    enum Typing { AsTyped, UpperCase, Digits };
    // Installs the rules on the box; the rules live as long as the box.
    static KeyRules* install(QLineEdit* box, Typing typing, std::function<void()> onEnter = {});
    // Upper case, and an apostrophe typed as a backtick (the remarks boxes). Tab moves on to the
    // next control. With `onEnter`, Return runs it (the dialog's confirming button) and
    // Ctrl+Return or Shift+Return begins a new line of the remarks.
    static KeyRules* installRemarks(QTextEdit* box, std::function<void()> onEnter = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRules(QObject* box, Typing typing, std::function<void()> onEnter);
    Typing typing_;
    bool backtick_ = false;
    std::function<void()> onEnter_;
};

}  // namespace assessment
