// The scheduling window typed as the section types: the date as mm/dd/yyyy key by key, Tab on to
// the time, Save; the schedule stored is the one typed. Enter on a listed schedule opens it.
#include "DeptFixture.h"

#include "assessment/frmScheduling.h"
#include "vb/DateBox.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace dept_test;
using support::find;

namespace {

class ScheduleKeys : public DeptTest {
protected:
    ScheduleKeys() {
        w.show();
        (void)QTest::qWaitForWindowActive(&w);
    }
    QPushButton* button(const char* name) { return find<QPushButton>(&w, name); }
    QLineEdit* line(const char* name) { return find<QLineEdit>(&w, name); }
    vb::FlexGrid* grid() { return find<vb::FlexGrid>(&w, "grdSchedule"); }
    // A confined patient and an exam, typed; the focus then in the exam box.
    void patientAndExam() {
        find<QRadioButton>(&w, "optConfined")->click();
        find<QTabWidget>(&w, "SSTab1")->setCurrentIndex(1);
        line("txtIdNum")->setFocus(Qt::TabFocusReason);
        support::typeKeys(&w, "5001\n");
        button("cmdAdd")->click();
        ASSERT_EQ(QApplication::focusWidget(), line("txtExamID"));
        support::typeKeys(&w, "MS101\n");
        ASSERT_EQ(line("txtExam")->text(), "PELVIC ULTRASOUND");
    }
    db::Recordset stored() {
        return query("select convert(varchar, SchedDate, 101) as D, SchedTime from RADIOLOGY..tbRadioSchedule where HospNum = 'H1'");
    }
    assessment::frmScheduling w;
};

}  // namespace

TEST_F(ScheduleKeys, ADateTypedAsTheSectionWritesItIsTheDateSavedWithTheTimeTypedAfterTab) {
    patientAndExam();
    auto* date = find<vb::DateBox>(&w, "dtSchedDate");
    date->setFocus(Qt::TabFocusReason);
    support::typeKeys(&w, "12/16/2026\t");
    ASSERT_EQ(QApplication::focusWidget(), find<QWidget>(&w, "dtSchedTime")) << "Tab did not leave the date box";
    support::typeKeys(&w, "10:30 AM\t");
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.lastMessage(), "Record Successfully Saved.");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    db::Recordset rows = stored();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("D"), "12/16/2026");
    EXPECT_EQ(rows.text("SchedTime").trimmed(), "10:30:00 AM");
}

TEST_F(ScheduleKeys, ADateTheBoxCannotReadIsRefusedAndNothingIsSaved) {
    patientAndExam();
    auto* date = find<vb::DateBox>(&w, "dtSchedDate");
    date->setFocus(Qt::TabFocusReason);
    support::typeKeys(&w, "02/30/2026\t");
    // The box keeps what was typed, holding no date: the save names it.
    ASSERT_FALSE(date->holdsDate()) << "the box made a date of 02/30/2026: " << date->text().toStdString();
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.lastMessage(), "Invalid date 02/30/2026.");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(stored().recordCount(), 0);
}

TEST_F(ScheduleKeys, EnterOnAListedScheduleOpensItAsADoubleClickDoes) {
    patientAndExam();
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    find<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    find<vb::DateBox>(&w, "dtDate")->setFocus(Qt::TabFocusReason);
    support::typeKeys(&w, vb::Date().toString("MM/dd/yyyy") + "\t");
    ASSERT_EQ(QApplication::focusWidget(), button("cmdGo"));
    support::typeKeys(&w, "\n");  // Enter on GO lists the day
    ASSERT_EQ(grid()->Rows(), 2);
    grid()->setFocus(Qt::TabFocusReason);
    support::typeKeys(&w, "\n");
    EXPECT_EQ(find<QTabWidget>(&w, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(line("txtExamID")->text(), "MS101");
    EXPECT_TRUE(button("cmdRevoke")->isEnabled());
}
