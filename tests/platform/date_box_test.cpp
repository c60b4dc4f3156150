// The date and time boxes: typed as the section writes dates, Tab leaves them, and a text that is
// no date is refused, never read as another date.
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/DateBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>
#include "vb/Runtime.h"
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
                          Case{"07/31/2026", QDate(2026, 7, 31)}, Case{"1/5/2026", QDate(2026, 1, 5)},
                          Case{"12162026", QDate(2026, 12, 16)}, Case{"1/052026", QDate(2026, 1, 5)}}) {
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
                          Case{"10:3", QTime()},
                          // Without the colon, the last two digits are the minutes; no digit is
                          // dropped unseen, and what is no time stays no time.
                          Case{"0930", QTime(9, 30)}, Case{"930", QTime(9, 30)}, Case{"1415", QTime(14, 15)},
                          Case{"0930 PM", QTime(21, 30)}, Case{"09", QTime()}, Case{"0960", QTime()}, Case{"2400", QTime()}}) {
        SCOPED_TRACE(c.typed);
        Window win;
        win.time->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(win.time, QString::fromLatin1(c.typed));
        EXPECT_EQ(win.time->time(), c.expected);
    }
}

// A box given the dates it takes: a date outside them reads as no date and is refused saying which
// dates the box takes (either end may be open); the days at both ends are taken.
TEST(DateBox, ADateOutsideTheBoxsRangeIsRefusedSayingTheRange) {
    struct Case {
        QDate earliest, latest;
        const char* typed;
        const char* refusal;  // "" when taken
    };
    const QDate from(2026, 3, 1), to(2026, 3, 10);
    for (const Case& c : {Case{from, to, "03/01/2026", ""}, Case{from, to, "3/10/2026", ""},
                          Case{from, to, "02/28/2026", "Invalid date 02/28/2026: the date must be from 03/01/2026 to 03/10/2026."},
                          Case{from, to, "03/11/2026", "Invalid date 03/11/2026: the date must be from 03/01/2026 to 03/10/2026."},
                          Case{from, {}, "12/31/2030", ""},
                          Case{from, {}, "02/28/2026", "Invalid date 02/28/2026: the date must be on or after 03/01/2026."},
                          Case{{}, to, "03/11/2026", "Invalid date 03/11/2026: the date must be on or before 03/10/2026."},
                          Case{from, to, "02/30/2026", "Invalid date 02/30/2026."}}) {
        SCOPED_TRACE(c.typed);
        Window win;
        win.date->setDateRange(c.earliest, c.latest);
        win.arrive();
        QTest::keyClicks(win.date, QString::fromLatin1(c.typed));
        support::ScriptedDialogs dlg;
        const bool refused = *c.refusal != '\0';
        if (refused) dlg.answer(vb::vbOK);
        EXPECT_EQ(win.date->holdsDate(), !refused);
        EXPECT_EQ(win.date->checkedDate().isValid(), !refused);
        if (refused) {
            EXPECT_EQ(dlg.lastMessage(), QString::fromLatin1(c.refusal));
        }
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
}

// A box whose value is taken as the user leaves it: Tab with a date it takes hands the date over
// and moves on; with one it refuses, the message, the focus back and nothing handed over. A
// window closing over the box tells nothing.
TEST(DateBox, TakenOnLeavingTheBox) {
    for (const char* typed : {"03/05/2026", "03/15/2026"}) {
        SCOPED_TRACE(typed);
        Window win;
        win.date->setDateRange(QDate(2026, 3, 1), QDate(2026, 3, 10));
        QList<QDate> taken;
        win.date->takeOnLeaving([&taken](const QDate& d) { taken << d; });
        win.arrive();
        support::ScriptedDialogs dlg;
        const bool refused = QByteArray(typed) == "03/15/2026";
        if (refused) dlg.answer(vb::vbOK, "the date must be from 03/01/2026 to 03/10/2026");
        QTest::keyClicks(win.date, QString::fromLatin1(typed));
        QTest::keyClick(win.date, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), refused ? static_cast<QWidget*>(win.date) : win.time);
        EXPECT_EQ(taken, refused ? QList<QDate>() : QList<QDate>{QDate(2026, 3, 5)});
        win.w.close();
        QApplication::processEvents();
        EXPECT_EQ(dlg.messages().size(), refused ? 1u : 0u);
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
}

// The calendar of a date box: opened by its button (a click), Alt+Down or F4, on the box's date;
// a day chosen there is written into the box as if typed and taken on leaving as a typed one;
// Escape and the close of the popup change nothing; only the box's range can be chosen.
namespace {

// Opens the calendar as the user does: the button clicked, or a key pressed in the box.
void openCalendar(vb::DateBox* box, const char* how) {
    const QByteArray h(how);
    if (h == "click") {
        ASSERT_TRUE(support::clickButtonInside(box)) << "the box has no calendar button";
    } else if (h == "Alt+Down") {
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    } else {
        QTest::keyClick(box, Qt::Key_F4);
    }
}

// The key goes where the calendar's keyboard is: its day table.
void keyIntoCalendar(QCalendarWidget* calendar, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    if (!target || !calendar->isAncestorOf(target)) target = calendar->findChild<QTableView*>();
    QTest::keyClick(target, key);
}

}  // namespace

TEST(DateBoxCalendar, OpensByMouseAndKeysOnTheBoxsDateAndWritesTheDayChosenAsTyped) {
    for (const char* how : {"click", "Alt+Down", "F4"}) {
        SCOPED_TRACE(how);
        Window win;
        QStringList edited;
        QObject::connect(win.date, &QLineEdit::textEdited, [&edited](const QString& t) { edited << t; });
        QList<QDate> taken;
        win.date->takeOnLeaving([&taken](const QDate& d) { taken << d; });
        win.arrive();
        openCalendar(win.date, how);
        QCalendarWidget* calendar = win.date->calendar();
        ASSERT_NE(calendar, nullptr) << "no calendar opened";
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 5));
        // Two days on by the arrow keys, Return chooses.
        keyIntoCalendar(calendar, Qt::Key_Right);
        keyIntoCalendar(calendar, Qt::Key_Right);
        keyIntoCalendar(calendar, Qt::Key_Return);
        EXPECT_EQ(win.date->calendar(), nullptr) << "the calendar stayed open";
        EXPECT_EQ(win.date->text(), QStringLiteral("01/07/2026"));
        EXPECT_EQ(edited, QStringList{QStringLiteral("01/07/2026")}) << "not written as typed";
        EXPECT_EQ(QApplication::focusWidget(), win.date);
        EXPECT_TRUE(taken.isEmpty()) << "taken before the box was left";
        QTest::keyClick(win.date, Qt::Key_Tab);
        EXPECT_EQ(taken, QList<QDate>{QDate(2026, 1, 7)});
    }
}

TEST(DateBoxCalendar, AClickOnADayChoosesIt) {
    Window win;
    win.arrive();
    openCalendar(win.date, "click");
    QCalendarWidget* calendar = win.date->calendar();
    ASSERT_NE(calendar, nullptr);
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The cell of the 20th in the month shown.
    QModelIndex twentieth;
    for (int r = 0; r < days->model()->rowCount() && !twentieth.isValid(); ++r)
        for (int c = 0; c < days->model()->columnCount(); ++c) {
            const QModelIndex i = days->model()->index(r, c);
            if (r > 0 && c > 0 && i.data().toString() == QLatin1String("20")) {
                twentieth = i;
                break;
            }
        }
    ASSERT_TRUE(twentieth.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(twentieth).center());
    EXPECT_EQ(win.date->text(), QStringLiteral("01/20/2026"));
    EXPECT_EQ(win.date->calendar(), nullptr);
}

TEST(DateBoxCalendar, EscapeClosesItWithNothingChanged) {
    Window win;
    win.arrive();
    openCalendar(win.date, "F4");
    QCalendarWidget* calendar = win.date->calendar();
    ASSERT_NE(calendar, nullptr);
    keyIntoCalendar(calendar, Qt::Key_Down);
    keyIntoCalendar(calendar, Qt::Key_Escape);
    EXPECT_EQ(win.date->calendar(), nullptr);
    EXPECT_EQ(win.date->text(), QStringLiteral("01/05/2026"));
    EXPECT_EQ(QApplication::focusWidget(), win.date);
    // The window is still there: Escape did not go on to it.
    EXPECT_TRUE(win.w.isVisible());
}

TEST(DateBoxCalendar, OnlyTheBoxsRangeCanBeChosen) {
    Window win;
    win.date->setDateRange(QDate(2026, 3, 1), QDate(2026, 3, 10));
    win.arrive();
    QTest::keyClicks(win.date, QStringLiteral("02/20/2026"));  // outside: the calendar opens on the range
    openCalendar(win.date, "Alt+Down");
    QCalendarWidget* calendar = win.date->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 3, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2026, 3, 10));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 1));
    // Past the last day the arrows stop at it.
    for (int i = 0; i < 4; ++i) keyIntoCalendar(calendar, Qt::Key_Down);
    keyIntoCalendar(calendar, Qt::Key_Return);
    EXPECT_EQ(win.date->text(), QStringLiteral("03/10/2026"));
    EXPECT_TRUE(win.date->holdsDate());
}

TEST(DateBoxCalendar, AnEmptyBoxOpensOnTheWorkstationsToday) {
    vb::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 30)); });
    Window win;
    win.date->setText(QString());
    win.arrive();
    openCalendar(win.date, "F4");
    ASSERT_NE(win.date->calendar(), nullptr);
    EXPECT_EQ(win.date->calendar()->selectedDate(), QDate(2026, 12, 17));
    keyIntoCalendar(win.date->calendar(), Qt::Key_Escape);
    EXPECT_EQ(win.date->text(), QString());
    // A new box shows the workstation's today, not the system's.
    vb::DateBox fresh;
    EXPECT_EQ(fresh.date(), QDate(2026, 12, 17));
    vb::setWorkstationClock({});
}

// Up and Down step the part of the date the cursor is in, by one, within the range.
TEST(DateBox, UpAndDownStepThePartTheCursorIsIn) {
    struct Case {
        int cursor;
        Qt::Key key;
        const char* expected;
    };
    for (const Case& c : {Case{1, Qt::Key_Up, "02/05/2026"}, Case{4, Qt::Key_Up, "01/06/2026"}, Case{4, Qt::Key_Down, "01/04/2026"},
                          Case{8, Qt::Key_Up, "01/05/2027"}, Case{1, Qt::Key_Down, "12/05/2025"}}) {
        SCOPED_TRACE(c.expected);
        Window win;
        win.arrive();
        win.date->setCursorPosition(c.cursor);
        QTest::keyClick(win.date, c.key);
        EXPECT_EQ(win.date->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(QApplication::focusWidget(), win.date);
    }
    Window ranged;
    ranged.date->setDateRange(QDate(2026, 1, 1), QDate(2026, 1, 5));
    ranged.arrive();
    ranged.date->setCursorPosition(4);
    QTest::keyClick(ranged.date, Qt::Key_Up);
    EXPECT_EQ(ranged.date->text(), QStringLiteral("01/05/2026")) << "stepped past the range";
}
