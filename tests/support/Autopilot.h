#pragma once
// Drives real modal windows and message boxes by keys, one step for each window as it comes up:
// a step waits until the window on top (by its objectName or its class name, or "QMessageBox" for
// a message box) is up and active, then types into whatever has the keyboard. Steps left over when
// the test ends are a failure. With answerOtherBoxes(), a message box that no step waits for is
// answered by Enter once it has the keyboard.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace support {

class Autopilot {
public:
    struct Step {
        QString window;
        std::function<void(QWidget*)> act;
        bool optional = false;  // passed by when the step after it is wanted first
    };

    Autopilot() : state_(std::make_shared<State>()) {}
    ~Autopilot() {
        state_->stopped = true;
        EXPECT_TRUE(state_->steps.empty()) << "window never came up: " << state_->steps.front().window.toStdString();
    }

    // The next window to come up and what the keys do in it.
    Autopilot& then(const QString& window, std::function<void(QWidget*)> act) {
        state_->steps.push_back({window, std::move(act)});
        if (state_->steps.size() == 1) schedule(state_);
        return *this;
    }
    // A window that may come up next (a list shown only when the typed text names no single
    // entry); when the window of the step after it comes up instead, this step is passed by.
    Autopilot& maybe(const QString& window, std::function<void(QWidget*)> act) {
        state_->steps.push_back({window, std::move(act), true});
        if (state_->steps.size() == 1) schedule(state_);
        return *this;
    }
    bool done() const { return state_->steps.empty(); }
    Autopilot& answerOtherBoxes() {
        state_->answerBoxes = true;
        return *this;
    }
    // The message boxes answered by answerOtherBoxes, their texts in order.
    QStringList otherBoxes() const { return state_->answered; }

    // Keys into whatever has the keyboard now.
    static void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, mods); }

private:
    struct State {
        std::deque<Step> steps;
        bool stopped = false;
        bool answerBoxes = false;
        QStringList answered;
        int ticks = 0;
    };
    static void schedule(const std::shared_ptr<State>& s) {
        // A new single shot each time: a step that opens a window of its own waits inside it,
        // and the next steps must still run there.
        QTimer::singleShot(25, [s] { tick(s); });
    }
    static void tick(const std::shared_ptr<State>& s) {
        if (s->stopped || s->steps.empty()) return;
        if (++s->ticks > 800) {  // 20 s: give up the rest
            QWidget* stuck = QApplication::activeModalWidget();
            ADD_FAILURE() << "gave up waiting for " << s->steps.front().window.toStdString() << "; on top: "
                          << (stuck ? stuck->metaObject()->className() : "nothing") << ", active: "
                          << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "nothing");
            s->steps.clear();
            // What is left up is closed, so that the case fails instead of waiting for ever.
            for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
                QWidget* top = QApplication::activeModalWidget();
                if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
                else top->close();
                QApplication::processEvents();
            }
            return;
        }
        QWidget* top = QApplication::activeModalWidget();
        const auto isUp = [top](const Step& step) {
            if (!top) return false;
            if (step.window == QLatin1String("QMessageBox")) return qobject_cast<QMessageBox*>(top) != nullptr;
            const QString className = QString::fromLatin1(top->metaObject()->className());
            return top->objectName() == step.window || className == step.window || className.endsWith(QStringLiteral("::") + step.window);
        };
        if (s->steps.size() > 1 && s->steps.front().optional && !isUp(s->steps.front()) && isUp(s->steps[1])) s->steps.pop_front();
        const Step& next = s->steps.front();
        const bool wanted = isUp(next);
        if (!wanted && s->answerBoxes && top && QApplication::activeWindow() == top && top->isAncestorOf(QApplication::focusWidget()))
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                s->answered << box->text();
                s->ticks = 0;
                schedule(s);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                return;
            }
        if (!wanted || QApplication::activeWindow() != top) {
            schedule(s);
            return;
        }
        Step step = s->steps.front();
        s->steps.pop_front();
        s->ticks = 0;
        schedule(s);
        step.act(top);
    }

    std::shared_ptr<State> state_;
};

// How a user leaves a message box without choosing a button: Enter (the default button), Escape,
// or the close box.
enum class Dismiss { Enter, Escape, CloseBox };

// Presses the message box's button of that text.
inline void clickButton(QWidget* box, const QString& text) {
    for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
        if (b->text() == text) b->click();
}

// A save whose question is answered Yes while another workstation saves (`meanwhile`, run with the
// question up), whose question asked again is left as `how` says, and whose message after the
// save is taken by Enter; the three boxes' texts go to `texts`, in turn. `between` adds the steps
// of what the road shows between the last two (none: nothing).
inline Autopilot& askedAgainAndLeft(Autopilot& pilot, std::function<void()> meanwhile, Dismiss how, QStringList& texts,
                                    const std::function<void(Autopilot&)>& between = {}) {
    pilot
        .then(QStringLiteral("QMessageBox"),
              [meanwhile, &texts](QWidget* box) {
                  texts << static_cast<QMessageBox*>(box)->text();
                  meanwhile();
                  clickButton(box, QStringLiteral("&Yes"));
              })
        .then(QStringLiteral("QMessageBox"),
              [how, &texts](QWidget* box) {
                  texts << static_cast<QMessageBox*>(box)->text();
                  if (how == Dismiss::Enter) Autopilot::key(Qt::Key_Return);
                  else if (how == Dismiss::Escape) Autopilot::key(Qt::Key_Escape);
                  else box->close();
              });
    if (between) between(pilot);
    return pilot.then(QStringLiteral("QMessageBox"), [&texts](QWidget* box) {
        texts << static_cast<QMessageBox*>(box)->text();
        Autopilot::key(Qt::Key_Return);
    });
}

}  // namespace support
