// The remarks dialog's dates and time, typed as the section writes them: the physical-therapy
// dates (the server's day and the three days before it) and the schedule (the server's day to a
// week after the workstation's), each refused outside its days or when it is no date, and the
// schedule written into the remarks as typed. And the patient's status written back as shown.
#include "DeptFixture.h"

#include "assessment/LabExams.h"
#include "assessment/NursingLogBook.h"
#include "assessment/frmRemarks.h"
#include "assessment/frmRequestLab.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "vb/DateBox.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace dept_test;
using support::find;

namespace {

// The workstation's day is two days after the server's (10/16/2024): the schedule runs from the
// server's day to 10/25/2024, the physical-therapy dates from 10/13/2024 to 10/16/2024.
QDateTime workstationTime() { return QDateTime(QDate(2024, 10, 18), QTime(9, 0)); }

// Chooses "Schedule" in the remarks dialog by the keyboard, its panel shown and its choice opened
// as a window offering it would.
void chooseSchedule(QWidget* dialog) {
    auto* panel = find<QFrame>(dialog, "Frame1");
    panel->show();
    panel->adjustSize();
    auto* choice = find<QRadioButton>(dialog, "Option1(2)");
    choice->setEnabled(true);
    choice->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(choice, Qt::Key_Space);
    EXPECT_TRUE(choice->isChecked());
}

class RemarksDates : public DeptTest {
protected:
    RemarksDates() {
        vb::setWorkstationClock([] { return workstationTime(); });
        assessment::NursingLogBook(*::session().CurrentUser->SQLConnection()).LoadServerDate();
    }
    ~RemarksDates() override { vb::setWorkstationClock({}); }

    // The dialog of a physical-therapy exam, or of a laboratory exam with the schedule chosen (the
    // panel shown and its choice opened, as a window offering it would).
    void open(bool schedule) {
        r = std::make_unique<assessment::frmRemarks>();
        r->setExamID(schedule ? "L02" : "PT01");
        r->setDeptID(schedule ? "LB" : "PT");
        r->setAdmissionNumber("5005");
        r->show();
        r->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(r.get()));
        if (schedule) chooseSchedule(r.get());
    }
    // Arrives in the box by Tab from the control before it, as the user does.
    void arrive(const char* box) {
        const char* before = QByteArray(box) == "dtpReffered" ? "cmdPhysiatrist"
                             : QByteArray(box) == "dtpOrdered" ? "dtpReffered"
                             : QByteArray(box) == "DTPicker1"  ? "Option1(2)"
                                                               : "DTPicker1";
        find<QWidget>(r.get(), before)->setFocus(Qt::MouseFocusReason);
        support::pressFocused(r.get(), Qt::Key_Tab);
        ASSERT_EQ(support::focused(r.get()), find<QWidget>(r.get(), box));
    }
    QString remarks() { return find<QTextEdit>(r.get(), "txtRemarks")->toPlainText(); }

    std::unique_ptr<assessment::frmRemarks> r;
};

struct Typed {
    const char* box;
    const char* typed;
    const char* refusal;  // the message; "" when the box takes it
    const char* remarks;  // the remarks after Tab (the schedule's boxes)
};
void PrintTo(const Typed& c, std::ostream* os) { *os << c.box << " \"" << c.typed << "\""; }

class TypedDates : public RemarksDates, public ::testing::WithParamInterface<Typed> {};

const char kPreset[] = "10/16/2024 10:15:00 AM";  // the server's day and time, to the minute
const char kTherapyDays[] = "the date must be from 10/13/2024 to 10/16/2024.";
const char kScheduleDays[] = "the date must be from 10/16/2024 to 10/25/2024.";

// Typed into the focused box and Tab: a value the box takes leaves the box (the schedule then
// stands in the remarks as typed) and Enter gives it; a value it refuses is told, the focus stays
// with it as typed, the remarks keep the schedule as it was, Enter is refused the same way and
// the dialog stays open until Escape.
TEST_P(TypedDates, TypedThenTabThenEnter) {
    const Typed c = GetParam();
    const QByteArray box(c.box);
    open(box.startsWith("DTPicker"));
    if (HasFatalFailure()) return;
    auto* typedInto = find<QLineEdit>(r.get(), box);
    arrive(c.box);
    if (HasFatalFailure()) return;
    const bool refused = *c.refusal != '\0';
    if (refused) dialogs.answer(vb::vbOK, c.refusal);
    support::typeKeys(r.get(), QString::fromLatin1(c.typed) + QLatin1Char('\t'));
    if (box.startsWith("DTPicker")) {
        EXPECT_EQ(remarks(), QString::fromLatin1(c.remarks));
    }

    if (refused) {
        EXPECT_EQ(dialogs.lastMessage(), QString::fromLatin1(c.refusal));
        EXPECT_EQ(support::focused(r.get()), typedInto);
        EXPECT_EQ(typedInto->text(), QString::fromLatin1(c.typed));
        dialogs.answer(vb::vbOK, c.refusal);
        support::pressFocused(r.get(), Qt::Key_Return);
        EXPECT_TRUE(r->isVisible()) << "Enter is refused";
        EXPECT_EQ(support::focused(r.get()), typedInto);
        EXPECT_EQ(dialogs.messages().size(), 2u);
        support::pressFocused(r.get(), Qt::Key_Escape);
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(r->result().remarks, "");
        EXPECT_EQ(dialogs.messages().size(), 2u) << "Escape leaves the box untold";
        return;
    }
    EXPECT_NE(support::focused(r.get()), typedInto) << "Tab leaves the box";
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    // Back into the box and Enter there.
    support::pressFocused(r.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(support::focused(r.get()), typedInto);
    support::pressFocused(r.get(), Qt::Key_Return);
    EXPECT_FALSE(r->isVisible()) << "Enter takes the typed value";
    EXPECT_EQ(r->result().remarks, box.startsWith("DTPicker") ? QString::fromLatin1(c.remarks) : QString());
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

const std::string kTherapyLow = std::string("Invalid date 10/12/2024: ") + kTherapyDays;
const std::string kTherapyHigh = std::string("Invalid date 10/17/2024: ") + kTherapyDays;
const std::string kScheduleLow = std::string("Invalid date 10/15/2024: ") + kScheduleDays;
const std::string kScheduleHigh = std::string("Invalid date 10/26/2024: ") + kScheduleDays;

INSTANTIATE_TEST_SUITE_P(
    EveryBox, TypedDates,
    ::testing::Values(Typed{"dtpReffered", "10/13/2024", "", ""}, Typed{"dtpReffered", "10/16/2024", "", ""},
                      Typed{"dtpReffered", "10/14/2024", "", ""},
                      Typed{"dtpReffered", "10/12/2024", kTherapyLow.c_str(), ""},
                      Typed{"dtpReffered", "10/17/2024", kTherapyHigh.c_str(), ""},
                      Typed{"dtpReffered", "02/30/2024", "Invalid date 02/30/2024.", ""},
                      Typed{"dtpOrdered", "10/15/2024", "", ""}, Typed{"dtpOrdered", "10/13/2024", "", ""},
                      Typed{"dtpOrdered", "10/12/2024", kTherapyLow.c_str(), ""},
                      Typed{"dtpOrdered", "10/17/2024", kTherapyHigh.c_str(), ""},
                      Typed{"dtpOrdered", "10/14/24", "Invalid date 10/14/24.", ""},
                      Typed{"DTPicker1", "10/20/2024", "", "10/20/2024 10:15:00 AM"},
                      Typed{"DTPicker1", "10/25/2024", "", "10/25/2024 10:15:00 AM"},
                      Typed{"DTPicker1", "10/16/2024", "", kPreset},
                      Typed{"DTPicker1", "10/15/2024", kScheduleLow.c_str(), kPreset},
                      Typed{"DTPicker1", "10/26/2024", kScheduleHigh.c_str(), kPreset},
                      Typed{"DTPicker1", "02/30/2024", "Invalid date 02/30/2024.", kPreset},
                      Typed{"DTPicker2", "2:45 PM", "", "10/16/2024 02:45:00 PM"},
                      Typed{"DTPicker2", "12:00 AM", "", "10/16/2024 12:00:00 AM"},
                      Typed{"DTPicker2", "13:00 PM", "Invalid time 13:00 PM.", kPreset},
                      Typed{"DTPicker2", "25:00", "Invalid time 25:00.", kPreset}));

// The schedule's date and time typed one after the other, and Enter straight from the time box:
// the remarks are the moment typed, locked while the schedule is chosen.
TEST_F(RemarksDates, AScheduleTypedIsTheScheduleInTheRemarks) {
    open(true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(remarks(), kPreset);
    EXPECT_TRUE(find<QTextEdit>(r.get(), "txtRemarks")->isReadOnly());
    EXPECT_EQ(find<QLineEdit>(r.get(), "DTPicker1")->text(), "10/16/2024");
    EXPECT_EQ(find<QLineEdit>(r.get(), "DTPicker2")->text(), "10:15 AM");
    arrive("DTPicker1");
    support::typeKeys(r.get(), "10/21/2024\t3:30 pm\n");
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(r->result().remarks, "10/21/2024 03:30:00 PM");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

// A date refused on leaving its box and then mended: the mended date is the schedule.
TEST_F(RemarksDates, ARefusedDateMendedIsTheSchedule) {
    open(true);
    if (HasFatalFailure()) return;
    arrive("DTPicker1");
    dialogs.answer(vb::vbOK, "Invalid date 11/02/2024");
    support::typeKeys(r.get(), "11/02/2024\t");
    ASSERT_EQ(support::focused(r.get()), find<QWidget>(r.get(), "DTPicker1"));
    // The box gives the focus back with its text selected: the date typed again replaces it.
    support::typeKeys(r.get(), "10/24/2024\t");
    EXPECT_EQ(remarks(), "10/24/2024 10:15:00 AM");
    EXPECT_EQ(support::focused(r.get()), find<QWidget>(r.get(), "DTPicker2"));
    find<QPushButton>(r.get(), "Command1")->click();
    EXPECT_EQ(r->result().remarks, "10/24/2024 10:15:00 AM");
}

// Closed by Escape or the close box while a box holds a date it refuses: nothing is told, the
// dialog closes without Enter and gives no remarks.
TEST_F(RemarksDates, ClosedWithARefusedDateInItsBox) {
    for (const bool schedule : {false, true}) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(schedule ? "schedule" : "therapy") + (escape ? " Escape" : " close box"));
            open(schedule);
            if (HasFatalFailure()) return;
            arrive(schedule ? "DTPicker1" : "dtpOrdered");
            support::typeKeys(r.get(), "02/30/2024");
            if (escape) support::pressFocused(r.get(), Qt::Key_Escape);
            else r->close();
            QApplication::processEvents();
            EXPECT_FALSE(r->isVisible());
            EXPECT_EQ(r->result().remarks, "");
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
            r.reset();
        }
    }
}

// A schedule typed in the remarks of an exam reaches the exam's line of the laboratory request.
TEST_F(RemarksDates, AScheduleTypedReachesTheRequestsLine) {
    assessment::frmRequestLab w;
    w.show();
    dialogs.onModal([this](QWidget* entry) {
        dialogs.onModal([](QWidget* dialog) {
            chooseSchedule(dialog);
            find<QWidget>(dialog, "DTPicker1")->setFocus(Qt::TabFocusReason);
            support::typeKeys(dialog, "10/22/2024\t8:05 AM\n");
            EXPECT_FALSE(dialog->isVisible());
        });
        support::typeKeys(entry, "L02\n");
        EXPECT_EQ(find<vb::FlexGrid>(entry, "mshflexEntry")->TextMatrix(1, 7), "10/22/2024 08:05:00 AM");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    choosePatient(&w, false, "5001");
    auto* orders = find<vb::FlexGrid>(&w, "mshflexOrders");
    ASSERT_EQ(orders->Rows(), 2);
    EXPECT_EQ(orders->TextMatrix(1, 2), "L02");
    EXPECT_EQ(orders->TextMatrix(1, 8), "10/22/2024 08:05:00 AM");
}

// Another workstation changes the patient's status after the dialog showed it; the user never
// touched it. Nothing of hers stands against the other's change, so nothing is asked: the status
// the other workstation saved stays, the remarks go to the exam's line with that status, and the
// dialog closes.
TEST_F(RemarksDates, ThePatientsStatusChangedElsewhereIsNotSilentlyReplaced) {
    exec("update PATIENT_DATA..tbPatient2 set TransplantID = '1', DialysisID = '2' where IdNum = '5005'");
    assessment::frmRemarks dialog;
    dialog.setExamID("L02");
    dialog.setDeptID("LB");
    dialog.setAdmissionNumber("5005");
    dialog.show();
    const auto workstation = db.openAnother();
    const assessment::LabExams other(*workstation);
    ASSERT_TRUE(other.SaveOtherInfo("5005", {"0", "1"}, other.ShownOtherInfo("5005")).written());
    find<QPushButton>(&dialog, "Command1")->click();  // routine, no remarks: nothing touched
    EXPECT_EQ(dialogs.lastMessage(), "") << "a status she left alone is not asked about";
    EXPECT_FALSE(dialog.isVisible());
    const QString stored = scalar("select TransplantID from PATIENT_DATA..tbPatient2 where IdNum = '5005'") + QLatin1Char('|') +
                           scalar("select DialysisID from PATIENT_DATA..tbPatient2 where IdNum = '5005'");
    EXPECT_EQ(stored, "0|1") << "the other workstation's status stands";
    EXPECT_EQ(dialog.result().transplantId + QLatin1Char('|') + dialog.result().dialysisId, stored) << "the line carries the status as it stands";
    EXPECT_EQ(dialog.result().statFlag, "N");
}

}  // namespace

// The calendar of each ranged box shows only its own days: opened by its button, the arrow keys
// stop at the last day it takes; the day chosen there is taken on leaving as a typed one (the
// schedule's in the remarks).
TEST_F(RemarksDates, TheCalendarOffersOnlyTheBoxsDays) {
    struct Case {
        const char* box;
        QDate earliest, latest;
        const char* remarks;  // after Tab (the schedule's box), else ""
    };
    for (const Case& c : {Case{"dtpReffered", QDate(2024, 10, 13), QDate(2024, 10, 16), ""},
                          Case{"dtpOrdered", QDate(2024, 10, 13), QDate(2024, 10, 16), ""},
                          Case{"DTPicker1", QDate(2024, 10, 16), QDate(2024, 10, 25), "10/25/2024 10:15:00 AM"}}) {
        SCOPED_TRACE(c.box);
        const QByteArray name(c.box);
        open(name.startsWith("DTPicker"));
        if (HasFatalFailure()) return;
        arrive(c.box);
        if (HasFatalFailure()) return;
        auto* box = find<vb::DateBox>(r.get(), name);
        ASSERT_TRUE(support::clickButtonInside(box)) << "no calendar button";
        QCalendarWidget* calendar = box->calendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->minimumDate(), c.earliest);
        EXPECT_EQ(calendar->maximumDate(), c.latest);
        auto* days = calendar->findChild<QTableView*>();
        for (int i = 0; i < 3; ++i) QTest::keyClick(days, Qt::Key_Down);  // three weeks on: past the last day
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(box->date(), c.latest);
        support::pressFocused(r.get(), Qt::Key_Tab);
        EXPECT_NE(support::focused(r.get()), box);
        if (*c.remarks) {
            EXPECT_EQ(remarks(), QString::fromLatin1(c.remarks));
        }
        r->close();
    }
}
