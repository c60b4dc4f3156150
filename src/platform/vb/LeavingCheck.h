#pragma once
// The check of a code box that runs when the box is left, as Enter runs it: by Tab or Shift+Tab,
// by a click elsewhere, and before a button pressed by its access key acts (the focus then never
// leaves the box, so the button's handler asks runIfInBox). Focus lost to a message box, a list or
// another window is no leaving. A failed check keeps the focus in the box until the user types
// there again.
#include <QList>
#include <QObject>
#include <functional>

class QAbstractButton;
class QLineEdit;

namespace vb {

// A box's own list button ("..."), the mouse's road to the list that Enter or F1 in the box opens:
// it takes no focus, so a click on it leaves the box as it stands (a code half typed there is not
// looked up first, and the list opens once), and Tab passes it by.
void makeListButton(QAbstractButton* button);

class LeavingCheck : public QObject {
public:
    // Edited: the check runs only for what was typed since the box was last checked or filled by
    // the program (markChecked); Always: whenever the box is left.
    enum class When { Always, Edited };

    // `check` gives true when the box's value stands; on false it has said why. The check is owned
    // by the box.
    LeavingCheck(QLineEdit* box, std::function<bool()> check, When when = When::Always);

    // `button` is the box's own list button (makeListButton): the focus moving to it is no leaving
    // of the box either.
    void addListButton(QAbstractButton* button);

    // `button` runs the check itself before it acts (a save: runIfPending): a click on it is no
    // leaving of the box, so that one press says one thing, also after a check that failed and has
    // said why (its handler then names what is missing, once). Tab onto it still leaves the box.
    void addCheckingButton(QAbstractButton* button);

    // Runs the check now, unless it is running already (a check's own list or message takes the
    // focus): true when the value stands.
    bool run();
    // The access-key road: runs the check when the box holds the focus (and, for Edited, when it
    // was typed in); true when nothing is left to check.
    bool runIfInBox();
    // Runs the check when something typed is still unchecked; true when nothing is left to check.
    bool runIfPending();
    // The last check failed and the box holds the focus: a button then does nothing.
    bool holdsFocus() const;
    // The last check failed and nothing was typed since: it has said why already.
    bool failed() const { return failed_; }
    // The box's value is known good (the program filled it, a lookup took it).
    void markChecked() { pending_ = false; failed_ = false; }
    // Typed since the last check or fill.
    bool pending() const { return pending_; }
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    QList<QAbstractButton*> listButtons_;
    QList<QAbstractButton*> checkingButtons_;
    std::function<bool()> check_;
    When when_;
    bool pending_ = false;
    bool failed_ = false;
    bool running_ = false;
};

}  // namespace vb
