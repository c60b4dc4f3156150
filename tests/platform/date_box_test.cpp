// The date and time boxes: typed as the section writes dates, Tab leaves them, and a text that is
// no date is refused, never read as another date.
#include "support/ScriptedDialogs.h"
#include "vb/DateBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget w;
    QLineEdit* before = new QLineEdit(&w);
    vb::DateBox* date = new vb::DateBox(QDate(2026, 1, 5), &w);
    vb::TimeBox* time = new vb::TimeBox(QTime(8, 0), &w);
    QLineEdit* after = new QLineEdit(&w);
    Window() {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{before, date, time, after}) l->addWidget(c);
        w.show();
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
        before->setFocus();
    }
    // Tab from the box before, as the user arrives in the date box.
    void arrive() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

}  // namespace

TEST(DateBox, ShowsTheSectionsFormat) {
    Window win;
    EXPECT_EQ(win.date->text(), QStringLiteral("01/05/2026"));
    EXPECT_EQ(win.time->text(), QStringLiteral("08:00 AM"));
}

TEST(DateBox, TypedKeyByKeyTabThenTimeKeepsTheDateTyped) {
    struct Case {
        const char* typed;
        QDate expected;
    };
    for (const Case& c : {Case{"12/16/2026", QDate(2026, 12, 16)}, Case{"02/03/2027", QDate(2027, 2, 3)},
                          Case{"07/31/2026", QDate(2026, 7, 31)}, Case{"1/5/2026", QDate(2026, 1, 5)}}) {
        SCOPED_TRACE(c.typed);
        Window win;
        win.arrive();
        ASSERT_EQ(QApplication::focusWidget(), win.date);
        QTest::keyClicks(win.date, QString::fromLatin1(c.typed));
        QTest::keyClick(win.date, Qt::Key_Tab);
        // Tab leaves the box: the time is typed next into the time box.
        ASSERT_EQ(QApplication::focusWidget(), win.time);
        QTest::keyClicks(win.time, QStringLiteral("10:30 AM"));
        QTest::keyClick(win.time, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), win.after);
        EXPECT_TRUE(win.date->holdsDate());
        EXPECT_EQ(win.date->date(), c.expected);
        EXPECT_EQ(win.time->time(), QTime(10, 30));
        EXPECT_EQ(win.date->checkedDate(), c.expected);
    }
}

TEST(DateBox, ShiftTabGoesBackOutOfTheBox) {
    Window win;
    win.time->setFocus();
    QTest::keyClick(win.time, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), win.date);
    QTest::keyClick(win.date, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), win.before);
}

TEST(DateBox, ADayTheMonthDoesNotHaveIsRefusedNeverReadAsAnotherDate) {
    for (const char* typed : {"02/30/2026", "04/31/2026", "02/29/2027", "13/01/2026", "12/16/26"}) {
        SCOPED_TRACE(typed);
        Window win;
        win.arrive();
        QTest::keyClicks(win.date, QString::fromLatin1(typed));
        QTest::keyClick(win.date, Qt::Key_Tab);
        EXPECT_EQ(win.date->text(), QString::fromLatin1(typed));
        EXPECT_FALSE(win.date->holdsDate());
        EXPECT_FALSE(win.date->date().isValid());
        support::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        EXPECT_FALSE(win.date->checkedDate().isValid());
        EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Invalid date %1.").arg(QString::fromLatin1(typed)));
        EXPECT_EQ(QApplication::focusWidget(), win.date);
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
}

TEST(TimeBox, ReadsTheTimesAsTyped) {
    struct Case {
        const char* typed;
        QTime expected;
    };
    for (const Case& c : {Case{"10:30 AM", QTime(10, 30)}, Case{"9:05 pm", QTime(21, 5)}, Case{"12:00 AM", QTime(0, 0)},
                          Case{"12:15 PM", QTime(12, 15)}, Case{"14:30", QTime(14, 30)}, Case{"13:00 PM", QTime()},
                          Case{"10:3", QTime()}}) {
        SCOPED_TRACE(c.typed);
        Window win;
        win.time->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(win.time, QString::fromLatin1(c.typed));
        EXPECT_EQ(win.time->time(), c.expected);
    }
}
