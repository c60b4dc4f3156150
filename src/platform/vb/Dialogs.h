#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vb {

// The classic message box's buttons, icons and answers.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's title, shown by a message box that has none of its own.
inline constexpr const char* kProgramTitle = "NESTOVIA";

// Shows a message box; gives the answer (vbOK, vbYes ...).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Asks for a text; gives "" when the user cancels (as the classic InputBox did).
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// Shows a window modally and returns when it is closed; gives the dialog's result code.
int showModal(QWidget* window);

// The seam behind the three: production shows real dialogs, tests install a scripted handler.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual int showModal(QWidget* window) = 0;
};
// Installs a handler (nullptr restores the real dialogs); gives the one it replaces.
DialogHandler* setDialogHandler(DialogHandler* handler);

// The window a dialog opens over (the window that asked): the active window; when none is active
// (a window manager may not have handed the focus back yet), the modal window on top, the window
// holding the focus, or the main window, whichever is shown first in that order. Null when no
// window of the program is shown.
QWidget* askingWindow();

// Gives the focus to the first control of `within` in its window's tab chain that can take it
// (shown, enabled, taking Tab); false when there is none.
bool focusFirst(QWidget* within, Qt::FocusReason reason = Qt::TabFocusReason);

// While it lives, remembers the window a dialog opens over and the control of it that held the
// keyboard; when it goes (the dialog has closed), that window is activated again and the control
// gets the focus back, so that keys go on where they went before whatever the window manager does
// with a closed window. A window that has gone or hidden meanwhile hands the keyboard to the window
// that now asks (its own focus control).
// `over` is the window the dialog opens over: it has the keyboard back when no window holds it
// as the dialog opens (the window manager has not yet handed it back after another dialog).
class KeyboardHandBack {
public:
    explicit KeyboardHandBack(QWidget* over = nullptr);
    ~KeyboardHandBack();
    KeyboardHandBack(const KeyboardHandBack&) = delete;
    KeyboardHandBack& operator=(const KeyboardHandBack&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

// The real dialogs, for handlers that want to fall back on them. They open centred over
// askingWindow() and stay above it.
int realMsgBox(const QString& prompt, int style, const QString& title);
QString realInputBox(const QString& prompt, const QString& title, const QString& defaultText);
int realShowModal(QWidget* window);

}  // namespace vb
