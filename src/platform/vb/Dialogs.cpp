#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace vb {
namespace {

DialogHandler*& handler() {
    static DialogHandler* h = nullptr;
    return h;
}

QString titleOr(const QString& title) { return title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title; }

// A window a dialog may open over: shown, not minimised, a real window (no menu or tool tip).
QWidget* usable(QWidget* w) {
    if (!w) return nullptr;
    w = w->window();
    if (!w->isVisible() || w->isMinimized()) return nullptr;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return nullptr;
    return w;
}

// Whether `modal`, shown modally, keeps the user from `window` (a window of its own, or one
// opened over it, is not kept from).
bool blockedBy(QWidget* window, QWidget* modal) {
    if (!window || !modal || window == modal) return false;
    for (QWidget* p = window; p; p = p->parentWidget())
        if (p == modal) return false;
    if (modal->windowModality() == Qt::WindowModal) {
        for (QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
            if (p->window() == window) return true;
        return false;
    }
    return true;
}

// The window that holds the keyboard, or should: the active window, unless a modal window on top
// keeps the user from it (a window manager may give the keyboard to the window under a modal one
// just opened, or refuse it to the new one): the modal window then. Else the modal window on top,
// the window of the focus control.
QWidget* keyboardWindow() {
    QWidget* active = usable(QApplication::activeWindow());
    QWidget* modal = usable(QApplication::activeModalWidget());
    if (active && !blockedBy(active, modal)) return active;
    if (modal) return modal;
    return usable(QApplication::focusWidget());
}

// Activates `modal` once it is up (on the next turn of its event loop) when the window that has
// the keyboard then is one it keeps the user from: a window manager may refuse the keyboard to a
// window opened right after another was activated.
void takeKeyboardWhenShown(QWidget* modal) {
    QTimer::singleShot(0, modal, [modal] {
        if (!usable(modal)) return;
        if (QWidget* active = usable(QApplication::activeWindow()); active && blockedBy(active, modal)) modal->activateWindow();
    });
}

// A message box is placed over its window before its text is laid out; the text may then make it
// smaller (a long prompt wrapped, then fitted), leaving it off the middle. Once shown and laid out
// it is centred over its window again.
void centreWhenShown(QWidget* box) {
    QTimer::singleShot(0, box, [box] {
        QWidget* over = box->parentWidget() ? usable(box->parentWidget()->window()) : nullptr;
        if (!over || !box->isVisible()) return;
        QRect frame = box->frameGeometry();
        frame.moveCenter(over->frameGeometry().center());
        if (const QScreen* s = over->screen()) {
            // Never off the screen.
            const QRect room = s->availableGeometry();
            frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
            frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
        }
        box->move(frame.topLeft());
    });
}

// A prompt as a message box can show it over its window. A box grows as wide as its longest
// unbroken run of text (on a screen 1024 pixels wide or less, as wide as the screen: a box wider
// than its room then stood in the screen's left edge, a tall one in its top-left corner with its
// buttons below the screen): long runs (a path, a value) are given places to wrap. A prompt too
// long for the screen's height keeps its first lines and its last paragraph (the question), the
// rest marked by an ellipsis; the whole prompt is the box's details.
struct FittedPrompt {
    QString text;
    QString details;  // the whole prompt, where the text leaves some of it out
};

FittedPrompt fittedPrompt(const QString& prompt, const QFont& font, const QScreen* screen) {
    constexpr qsizetype kLongestRun = 40;
    QString text;
    text.reserve(prompt.size() + prompt.size() / kLongestRun);
    qsizetype run = 0;
    for (const QChar ch : prompt) {
        run = ch.isSpace() ? 0 : run + 1;
        // A zero-width space: a place to wrap that shows nothing.
        if (run > kLongestRun) {
            text += QChar(0x200B);
            run = 1;
        }
        text += ch;
    }
    if (!screen) return {text, {}};
    // The lines the box's text may take: the screen's height less the box's title, icon margins
    // and buttons, at the width the box wraps its text to (about 500 pixels).
    const QFontMetrics metrics(font);
    const int room = screen->availableGeometry().height() - 8 * metrics.lineSpacing() - 60;
    const auto height = [&](const QString& t) {
        return metrics.boundingRect(QRect(0, 0, 440, 1 << 24), Qt::TextWordWrap | Qt::TextExpandTabs, t).height();
    };
    if (room <= 0 || height(text) <= room) return {text, {}};
    const qsizetype lastBreak = text.lastIndexOf(QStringLiteral("\n\n"));
    const QString last = lastBreak >= 0 ? text.mid(lastBreak + 2) : QString();
    QStringList head = (lastBreak >= 0 ? text.left(lastBreak) : text).split(QLatin1Char('\n'));
    const auto shown = [&] {
        return head.join(QLatin1Char('\n')) + QStringLiteral("\n...") + (last.isEmpty() ? QString() : QStringLiteral("\n\n") + last);
    };
    while (head.size() > 1 && height(shown()) > room) head.removeLast();
    return {shown(), prompt};
}

// While a modal window is up, a window it keeps the user from that is activated (by a window
// manager handing the keyboard back to a window under it) hands the keyboard on to the modal
// window, so that keys are never typed into a window that cannot take them.
class ModalKeyboardKeeper : public QObject {
public:
    using QObject::QObject;
    static void install() {
        static ModalKeyboardKeeper* keeper = nullptr;
        if (keeper || !qApp) return;
        keeper = new ModalKeyboardKeeper(qApp);
        qApp->installEventFilter(keeper);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        QWidget* modal = usable(QApplication::activeModalWidget());
        if (!modal || !blockedBy(window, modal)) return false;
        QTimer::singleShot(0, modal, [onTop = QPointer<QWidget>(modal)] {
            if (!onTop || !usable(onTop) || QApplication::activeModalWidget() != onTop) return;
            if (QWidget* active = usable(QApplication::activeWindow()); active && blockedBy(active, onTop)) onTop->activateWindow();
        });
        return false;
    }
};

}  // namespace

DialogHandler* setDialogHandler(DialogHandler* h) {
    DialogHandler* old = handler();
    handler() = h;
    return old;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    if (handler()) return handler()->msgBox(prompt, style, titleOr(title));
    return realMsgBox(prompt, style, titleOr(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    if (handler()) return handler()->inputBox(prompt, titleOr(title), defaultText);
    return realInputBox(prompt, titleOr(title), defaultText);
}

int showModal(QWidget* window) {
    if (handler()) return handler()->showModal(window);
    return realShowModal(window);
}

QWidget* askingWindow() {
    if (QWidget* w = keyboardWindow()) return w;
    QWidget* other = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!usable(w) || w != w->window()) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!other) other = w;
    }
    return other;
}

bool focusFirst(QWidget* within, Qt::FocusReason reason) {
    QWidget* window = within->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && within->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled()) {
            w->setFocus(reason);
            return true;
        }
    return false;
}

KeyboardHandBack::KeyboardHandBack(QWidget* over) {
    // Only a window that holds the keyboard (or the modal window on top) has it back: another
    // window merely shown is left as the window manager leaves it. When none holds it yet (a list
    // just closed, its hand-back not yet done), the window the dialog opens over has it back.
    window_ = keyboardWindow();
    if (!window_ && over) window_ = usable(over);
    if (window_) focus_ = window_->focusWidget();
}

KeyboardHandBack::~KeyboardHandBack() {
    QWidget* under = usable(window_.data());
    QWidget* focus = focus_.data();
    if (!under) {
        // Gone meanwhile: the modal window now on top, or the active one, has it.
        under = usable(QApplication::activeModalWidget());
        if (!under) under = usable(QApplication::activeWindow());
        focus = under ? under->focusWidget() : nullptr;
    }
    if (!under) return;
    // A modal window still up above it keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != under && usable(modal) && blockedBy(under, modal)) return;
    under->activateWindow();
    if (!focus || focus->window() != under || !focus->isVisibleTo(under) || !focus->isEnabled())
        focus = under->focusWidget();
    if (!focus || !focus->isVisibleTo(under) || !focus->isEnabled()) {
        // No control held the keyboard yet: the first one of the window's tab chain takes it.
        focusFirst(under, Qt::ActiveWindowFocusReason);
        return;
    }
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

int realMsgBox(const QString& prompt, int style, const QString& title) {
    const KeyboardHandBack handBack(askingWindow());
    // A box with a parent opens centred over it and stays above it, under a window manager too.
    QMessageBox box(askingWindow());
    box.setWindowTitle(title);
    const FittedPrompt fitted = fittedPrompt(prompt, box.font(), box.parentWidget() ? box.parentWidget()->screen() : box.screen());
    box.setText(fitted.text);
    if (!fitted.details.isEmpty()) box.setDetailedText(fitted.details);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { const char* text; int answer; QMessageBox::ButtonRole role; };
    std::vector<B> buttons;
    switch (style & 0x7) {
    case vbOKCancel: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore: buttons = {{"&Abort", vbAbort, QMessageBox::RejectRole}, {"&Retry", vbRetry, QMessageBox::AcceptRole}, {"&Ignore", vbIgnore, QMessageBox::AcceptRole}}; break;
    case vbYesNoCancel: buttons = {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}}; break;
    case vbYesNo: buttons = {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel: buttons = {{"&Retry", vbRetry, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}}; break;
    default: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
    }
    std::vector<QPushButton*> made;
    for (const B& b : buttons) made.push_back(box.addButton(QString::fromLatin1(b.text), b.role));
    const int def = (style & 0x300) >> 8;
    if (def < int(made.size())) box.setDefaultButton(made[size_t(def)]);
    ModalKeyboardKeeper::install();
    takeKeyboardWhenShown(&box);
    centreWhenShown(&box);
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return buttons[i].answer;
    // Closed by Escape or the close box: the cancel-like answer.
    if ((style & 0x7) == vbYesNo) return vbNo;
    return (style & 0x7) == vbOKOnly ? vbOK : vbCancel;
}

QString realInputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const KeyboardHandBack handBack;
    bool ok = false;
    QString text = QInputDialog::getText(askingWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

int realShowModal(QWidget* window) {
    const KeyboardHandBack handBack(window->parentWidget());
    ModalKeyboardKeeper::install();
    takeKeyboardWhenShown(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
    // A plain widget: make it application-modal and wait until it hides.
    QPointer<QWidget> w(window);
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_ShowModal, true);
    w->show();
    QEventLoop loop;
    while (w && w->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

}  // namespace vb
