#pragma once
// The one window base of the program.
#include <QDialog>
#include <functional>
#include <type_traits>

namespace vb {

// Runs one step of an event at the event boundary: a failure of the database, report or component
// layers (platform::Failure) is shown as one message box (the failure's own words; exclamation
// icon and the program's title unless given) and the caller goes on. Gives false when the step
// failed. Other exceptions pass: they are faults of the program, not of its data.
bool guarded(const std::function<void()>& step, int style = 48 /* vbExclamation */, const QString& title = QString());

// A window as the classic forms had it.
// - Form_Load runs when the window is shown, once for each showing (a window shown again after it
//   was closed loads again), before the user can act on it. It runs guarded.
// - Handlers connected with connectGuarded run at the event boundary (see guarded above).
// - A window that follows the colour scheme names its title band and title (followColorScheme);
//   the scheme is applied each time the window is shown and each time it is activated, after its
//   loading, through the hook that the program installs (setColorSchemeHook).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // True from the first show event of a showing until the window is closed.
    bool isLoaded() const { return loaded_; }

    // See vb::guarded.
    bool guarded(const std::function<void()>& step, int style = 48 /* vbExclamation */, const QString& title = QString()) {
        return vb::guarded(step, style, title);
    }

    // Connects a signal to a handler that runs guarded. The handler is a member function of the
    // window (`&frmX::cmdSave_Click`), or a callable taking the signal's arguments or none.
    template <typename Sender, typename Signal, typename Handler>
    QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Handler handler) {
        return QObject::connect(sender, signal, this, [this, handler](const auto&... args) {
            vb::guarded([&] { invokeHandler(handler, args...); });
        });
    }

    // The colour scheme: what a window applies when it is shown or activated. Band and title may
    // be null (the window's background alone).
    using ColorSchemeHook = std::function<void(QWidget* window, QWidget* band, QWidget* title)>;
    static void setColorSchemeHook(ColorSchemeHook hook);
    void followColorScheme(QWidget* band, QWidget* title);
    bool followsColorScheme() const { return followsScheme_; }
    // Applies the scheme now (a window whose band is drawn afresh calls it again).
    void applyColorScheme();

    // What the user can have typed or chosen in the window now: the texts of its boxes and editors,
    // its choices and dates, in the order of its controls. Two equal states: nothing was changed.
    QString enteredState() const;
    // Remembers the state as saved (or as loaded); entryChanged() tells whether the user changed
    // anything since.
    void markEntrySaved() { savedState_ = enteredState(); }
    bool entryChanged() const { return enteredState() != savedState_; }

protected:
    virtual void Form_Load() {}
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Tab (and a control's move to the next one) passes by locked boxes: they show, and take no
    // typing. A window whose stored tab order stops on them says so.
    bool focusNextPrevChild(bool next) override;
    void setTabStopsOnLockedBoxes(bool stops) { tabStopsOnLockedBoxes_ = stops; }

    // Calls a handler as connectGuarded does (not itself guarded).
    template <typename Handler, typename... Args>
    void invokeHandler(const Handler& handler, const Args&... args) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            callMember(handler, args...);
        } else if constexpr (std::is_invocable_v<const Handler&, const Args&...>) {
            handler(args...);
        } else {
            handler();
        }
    }
    template <typename C, typename R, typename... Params, typename... Args>
    void callMember(R (C::*member)(Params...), const Args&... args) {
        C* self = static_cast<C*>(this);
        if constexpr (sizeof...(Params) == 0) (self->*member)();
        else (self->*member)(args...);
    }
    template <typename C, typename R, typename... Params, typename... Args>
    void callMember(R (C::*member)(Params...) const, const Args&... args) {
        const C* self = static_cast<const C*>(this);
        if constexpr (sizeof...(Params) == 0) (self->*member)();
        else (self->*member)(args...);
    }

private:
    bool loaded_ = false;
    bool followsScheme_ = false;
    QWidget* schemeBand_ = nullptr;
    QWidget* schemeTitle_ = nullptr;
    QString savedState_;
    bool tabStopsOnLockedBoxes_ = false;
};

}  // namespace vb
