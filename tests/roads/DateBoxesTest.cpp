// Every date box of the program (the free-typed result's retrieval window shares its box with the
// entry window), shown on the demo data: a date typed key by key as the section
// writes it ("12/16/2026") is the date the box holds, and Tab then leaves the box for the next
// control, never only for the next part of the date. Each offers its calendar by mouse and keys.
// The laboratory remarks' boxes take only their own days (a week at most): their table, typed the
// same way, is tests/dept/RemarksDatesTest.cpp.
#include "assessment/frmScheduling.h"
#include "cash/frmWalkInUpdate.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "results/formatted/ResultSheet.h"
#include "results/formatted/SheetRegistry.h"
#include "results/free/frmEntry.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/DateBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QTableView>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct DateBoxCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* box;
};
void PrintTo(const DateBoxCase& c, std::ostream* os) { *os << c.name << "." << c.box; }

template <class W>
std::function<std::unique_ptr<QWidget>()> windowOf() {
    return [] { return std::unique_ptr<QWidget>(new W()); };
}

const DateBoxCase kBoxes[] = {
    {"frmScheduling", windowOf<assessment::frmScheduling>(), "dtDate"},
    {"frmScheduling", windowOf<assessment::frmScheduling>(), "dtStart"},
    {"frmScheduling", windowOf<assessment::frmScheduling>(), "dtEnd"},
    {"frmScheduling", windowOf<assessment::frmScheduling>(), "dtSchedDate"},
    {"frmWalkInUpdate", windowOf<frmWalkInUpdate>(), "dtpBirthDate"},
    {"frmEntry", windowOf<frmEntry>(), "dtpResultDate"},
    {"ObstetricSheet", [] { return std::unique_ptr<QWidget>(results::makeSheet(QStringLiteral("2")).release()); }, "dtpResultDate"},
    {"ObstetricSheet", [] { return std::unique_ptr<QWidget>(results::makeSheet(QStringLiteral("2")).release()); }, "dtpExamDate"},
    {"GynaecologicSheet", [] { return std::unique_ptr<QWidget>(results::makeSheet(QStringLiteral("6")).release()); }, "dtpResultDate"},
    {"frmDaily", [] { return std::unique_ptr<QWidget>(new frmDaily(QStringLiteral("IN"))); }, "mskRange1"},
};

// The report period's boxes each insist on a date when left: they have the calendar too.
const DateBoxCase kPeriodBoxes[] = {
    {"frmDateRange", windowOf<frmDateRange>(), "mskRange1"},
    {"frmDateRange", windowOf<frmDateRange>(), "mskRange2"},
};

// The box brought where the clerk can reach it: its page in front, its frame (and the box) enabled.
void reveal(QWidget* box) {
    if (auto* birth = box->window()->findChild<QCheckBox*>(QStringLiteral("chkBirthDate")); birth && !birth->isChecked())
        birth->click();
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        w->setEnabled(true);
        QWidget* parent = w->parentWidget();
        // A page of a tab control lies in its stack, whose parent is the tab control.
        if (parent && parent->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
    }
}

class DateBoxes : public ::testing::TestWithParam<DateBoxCase> {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;
};

class DateBoxCalendars : public DateBoxes {};

}  // namespace

TEST_P(DateBoxes, ADateTypedAsTheSectionWritesItIsTheDateAndTabLeavesTheBox) {
    const DateBoxCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.make();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // One rule for every date box.
    auto* box = support::find<vb::DateBox>(w.get(), QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    reveal(box);
    QApplication::processEvents();
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    box->setFocus(Qt::TabFocusReason);  // arrived by Tab
    ASSERT_EQ(QApplication::focusWidget(), box);
    support::typeKeys(w.get(), QStringLiteral("12/16/2026\t"));
    EXPECT_NE(QApplication::focusWidget(), box) << "Tab stayed in the box";
    EXPECT_EQ(box->date(), QDate(2026, 12, 16));
    EXPECT_EQ(box->text(), QStringLiteral("12/16/2026"));
    // A date that cannot be read stays as typed and is no date, never another one.
    box->setFocus(Qt::TabFocusReason);
    support::typeKeys(w.get(), QStringLiteral("02/30/2026\t"));
    EXPECT_EQ(box->text(), QStringLiteral("02/30/2026"));
    EXPECT_FALSE(box->date().isValid());
    // Letters cannot be typed into it.
    box->setFocus(Qt::TabFocusReason);
    support::typeKeys(w.get(), QStringLiteral("1x/5y/2026\t"));
    EXPECT_EQ(box->date(), QDate(2026, 1, 5));
    EXPECT_EQ(box->text(), QStringLiteral("01/05/2026"));
    w->close();
}

INSTANTIATE_TEST_SUITE_P(EveryBox, DateBoxes, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<DateBoxCase>& i) {
                             return std::string(i.param.name) + "_" + i.param.box;
                         });

// The calendar of every box: its button clicked opens it on the box's date, a day chosen by the
// arrow keys and Return is the box's date; F4 opens it again and Escape closes it with nothing
// changed, the window still open.
TEST_P(DateBoxCalendars, OpenByMouseAndKeysAndTheDayChosenIsTheBoxsDate) {
    const DateBoxCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.make();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* box = support::find<vb::DateBox>(w.get(), QString::fromLatin1(c.box));
    reveal(box);
    // The window's other empty date boxes hold a day, as the clerk fills them on the way.
    for (auto* other : w->findChildren<vb::DateBox*>())
        if (other != box && other->text().trimmed().isEmpty()) other->setDate(QDate(2026, 12, 1));
    QApplication::processEvents();
    box->setFocus(Qt::TabFocusReason);
    support::typeKeys(w.get(), QStringLiteral("12/16/2026"));
    ASSERT_TRUE(support::clickButtonInside(box)) << "no calendar button";
    QCalendarWidget* calendar = box->calendar();
    ASSERT_NE(calendar, nullptr) << "the button opened no calendar";
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 16));
    auto* days = calendar->findChild<QTableView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(box->calendar(), nullptr);
    EXPECT_EQ(box->date(), QDate(2026, 12, 17));
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_NE(box->calendar(), nullptr) << "F4 opened no calendar";
    QTest::keyClick(box->calendar()->findChild<QTableView*>(), Qt::Key_Down);
    QTest::keyClick(box->calendar()->findChild<QTableView*>(), Qt::Key_Escape);
    EXPECT_EQ(box->calendar(), nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("12/17/2026"));
    EXPECT_TRUE(w->isVisible()) << "Escape in the calendar closed the window";
    // A result sheet holding the days filled here asks before it lets them go.
    dialogs.answer(vb::vbYes, QStringLiteral("Abandon current entry?")).optional();
    w->close();
}

INSTANTIATE_TEST_SUITE_P(EveryBox, DateBoxCalendars, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<DateBoxCase>& i) { return std::string(i.param.name) + "_" + i.param.box; });
INSTANTIATE_TEST_SUITE_P(PeriodBoxes, DateBoxCalendars, ::testing::ValuesIn(kPeriodBoxes),
                         [](const ::testing::TestParamInfo<DateBoxCase>& i) { return std::string(i.param.name) + "_" + i.param.box; });
