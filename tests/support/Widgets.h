#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace support {

// The child control of this objectName; fails the test when there is none.
template <class T = QWidget>
T* find(QObject* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    if (!w) ADD_FAILURE() << "no control named " << name.toStdString() << " of the wanted kind";
    return w;
}

// Whether a line box shows its whole text: the room its style leaves for the text inside the frame
// and the margins is as wide as the text.
inline bool showsWhole(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room = room.marginsRemoved(box->textMargins());
    constexpr int kInnerMargin = 2;  // the line box's own margin on each side of its text
    return box->isVisible() && room.width() - 2 * kInnerMargin >= box->fontMetrics().horizontalAdvance(box->text());
}

// Types into a control as a user would: focus, then key by key.
inline void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClicks(w, text);
}

// A result sheet reopened on a result whose dates the database does not give back (a server giving
// only the documented columns) leaves its date boxes empty and asks for them at the save: they are
// typed, as the user does. Where the boxes hold the dates, nothing is typed.
inline void typeDatesNotGivenBack(QWidget* sheet, const QString& date = QStringLiteral("11/05/2024")) {
    for (const char* name : {"dtpResultDate", "dtpExamDate"}) {
        auto* box = find<QLineEdit>(sheet, QString::fromLatin1(name));
        if (box && box->text().isEmpty()) typeInto(box, date);
    }
}

inline void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
}

// The control of `window` that has the keyboard focus: the application's focus widget when it lies
// in that window, else (the window is not the active one) the child that holds the window's focus.
inline QWidget* focused(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    if (window && (!f || f->window() != window->window())) f = window->window()->focusWidget();
    return f;
}

// A key pressed on whatever has the focus now.
inline void pressFocused(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* f = focused(window);
    if (!f) {
        ADD_FAILURE() << "no control has the focus";
        return;
    }
    QTest::keyClick(f, key, mods);
}

// Types as a user types: key by key into whatever has the focus as each key arrives, nothing
// selected or set first. "\n" presses Enter, "\t" Tab.
// Clicks the button a box shows inside it (a date box's calendar button) as the user does; false
// when the box shows none.
inline bool clickButtonInside(QWidget* box) {
    for (QToolButton* b : box->findChildren<QToolButton*>())
        if (b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

inline void typeKeys(QWidget* window, const QString& text) {
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            pressFocused(window, Qt::Key_Return);
            continue;
        }
        if (ch == QLatin1Char('\t')) {
            pressFocused(window, Qt::Key_Tab);
            continue;
        }
        QWidget* f = focused(window);
        if (!f) {
            ADD_FAILURE() << "no control has the focus to type \"" << text.toStdString() << "\"";
            return;
        }
        QTest::keyClick(f, ch.toLatin1());
    }
}

// Alt+key as the user presses it, into the control that has the keyboard: the button the key
// names goes down and, a moment later, up (its click); this returns once no button of `window`
// is down, and fails the test when one stays down.
inline void pressAccessKey(QWidget* window, Qt::Key key) {
    QPointer<QWidget> held(window);
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    const auto down = [&held] {
        if (!held) return false;
        for (const QAbstractButton* b : held->findChildren<QAbstractButton*>())
            if (b->isDown()) return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (down() && waited.elapsed() < 5000) QTest::qWait(10);
    EXPECT_FALSE(down()) << "a button pressed by its access key stayed down";
}

}  // namespace support
