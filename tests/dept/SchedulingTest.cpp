// Scheduling of patients: a schedule added, listed, changed, printed and revoked.
#include "DeptFixture.h"

#include "assessment/ScheduleBook.h"
#include "assessment/frmScheduling.h"
#include "common/Globals.h"
#include "report/Document.h"
#include "support/Autopilot.h"
#include "support/ReplacedProcedure.h"
#include "vb/FlexGrid.h"
#include "vb/ListForm.h"

#include "vb/DateBox.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>

using namespace dept_test;
using support::find;

namespace {

const QDate kDay(2024, 10, 18);

class Scheduling : public DeptTest {
protected:
    Scheduling() { w.show(); }
    QPushButton* button(const char* name) { return find<QPushButton>(&w, name); }
    QLineEdit* line(const char* name) { return find<QLineEdit>(&w, name); }
    vb::FlexGrid* grid() { return find<vb::FlexGrid>(&w, "grdSchedule"); }
    void typeEnter(const char* box, const QString& text) {
        line(box)->setText(text);
        support::pressKey(line(box), Qt::Key_Return);
    }
    // A confined patient with a doctor and an exam, at 9:30 on kDay.
    void enterSchedule(const QString& idNum, const QString& exam) {
        find<QRadioButton>(&w, "optConfined")->click();
        typeEnter("txtIdNum", idNum);
        line("txtDoctor")->setText("D0210");
        button("cmdDoctor")->click();
        button("cmdAdd")->click();
        typeEnter("txtExamID", exam);
        find<vb::DateBox>(&w, "dtSchedDate")->setDate(kDay);
        find<vb::TimeBox>(&w, "dtSchedTime")->setTime(QTime(9, 30));
    }
    void list(const QDate& day) {
        find<vb::DateBox>(&w, "dtDate")->setDate(day);
        button("cmdGo")->click();
    }
    void open(int row) {
        grid()->setRow(row);
        Q_EMIT grid()->DblClick();
    }
    // Types into a date or time box key by key, over what it holds.
    void retype(const char* box, const QString& keys) {
        QLineEdit* b = line(box);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        support::typeKeys(&w, keys);
    }
    QString saveSent() { return sent("RADIOLOGY..spMRI_SaveSchedule").back(); }
    // A schedule's stored day (mm/dd/yyyy) and time.
    QString stored(const QString& sequence) {
        db::Recordset rows = query("select convert(varchar, SchedDate, 101) as D, SchedTime as T from RADIOLOGY..tbRadioSchedule "
                                   "where SequenceNum = ?",
                                   {sequence});
        return rows.eof() ? QString() : rows.text("D") + QLatin1Char('|') + rows.text("T").trimmed();
    }
    // A schedule of the confined patient 5001 booked on kDay at `time`, listed and opened; its
    // sequence number.
    QString bookListAndOpen(const QTime& time) {
        enterSchedule("5001", "MS101");
        find<vb::TimeBox>(&w, "dtSchedTime")->setTime(time);
        dialogs.answer(vb::vbOK);
        button("cmdSave")->click();
        EXPECT_EQ(dialogs.lastMessage(), "Record Successfully Saved.");
        list(kDay);
        EXPECT_EQ(grid()->Rows(), 2);
        open(1);
        return line("txtSequenceNum")->text();
    }

    assessment::frmScheduling w;
};

TEST_F(Scheduling, AScheduleIsAddedListedChangedPrintedAndRevoked) {
    enterSchedule("5001", "MS101");
    EXPECT_EQ(line("txtLastname")->text(), "AQUINO");
    EXPECT_EQ(line("txtDoctor")->text(), "DR. BUENCAMINO,RAFAEL TOLENTINO");
    EXPECT_EQ(line("txtExam")->text(), "PELVIC ULTRASOUND");
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.lastMessage(), "Record Successfully Saved.");
    EXPECT_EQ(sent("RADIOLOGY..spMRI_SaveSchedule"),
              std::vector<QString>{"RADIOLOGY..spMRI_SaveSchedule '0','10/18/2024','9:30:00 AM','H1','5001','','MS101',"
                                   "'E1001','WC'"});

    list(kDay);
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 3), "H1");
    EXPECT_EQ(grid()->TextMatrix(1, 6), "MS101");
    const QString sequence = grid()->TextMatrix(1, 9);
    // The doctor is shown on the form only: it is not among the nine values saved.
    EXPECT_EQ(scalar("select DoctorID from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {sequence}), "");

    // Opened from the list and saved again: the same schedule changes.
    open(1);
    EXPECT_EQ(find<QTabWidget>(&w, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(line("txtSequenceNum")->text(), sequence);
    EXPECT_TRUE(button("cmdRevoke")->isEnabled());
    find<vb::TimeBox>(&w, "dtSchedTime")->setTime(QTime(11, 0));
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    list(kDay);
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 9), sequence);
    EXPECT_EQ(scalar("select SchedTime from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {sequence}), "11:00:00 AM");

    // Printed for the period.
    find<vb::DateBox>(&w, "dtStart")->setDate(kDay.addDays(-1));
    find<vb::DateBox>(&w, "dtEnd")->setDate(kDay);
    QString caption;
    dialogs.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
    button("cmdViewReport")->click();
    EXPECT_EQ(caption, "SCHEDULE");
    ASSERT_NE(report::lastDocument(), nullptr);
    const QString page = report::lastDocument()->pageTexts().join("\n");
    EXPECT_TRUE(page.contains("SAINT BRENDALE MEDICAL CENTER")) << page.toStdString();
    EXPECT_TRUE(page.contains("10/17/2024 to 10/18/2024")) << page.toStdString();
    EXPECT_TRUE(page.contains("11:00:00 AM\tH1\tAQUINO, LIZA REYES\tMS101 PELVIC ULTRASOUND")) << page.toStdString();

    // Revoked after the question.
    open(1);
    dialogs.answer(vb::vbYes, "Cancel/Revoke the schedule of AQUINO, LIZA?").answer(vb::vbOK);
    button("cmdRevoke")->click();
    EXPECT_EQ(dialogs.messages().back(), "Record Successfully Deleted.");
    EXPECT_EQ(dialogs.messages()[dialogs.messages().size() - 2], "Cancel/Revoke the schedule of AQUINO, LIZA?");
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_TRUE(grid()->TextMatrix(1, 9).isEmpty());
    EXPECT_EQ(scalar("select Status from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {sequence}), "R");
}

TEST_F(Scheduling, RevokeActsOnTheOpenedScheduleAndOnlyAfterYes) {
    for (const char* id : {"5001", "5006"}) {
        enterSchedule(id, "MS101");
        dialogs.answer(vb::vbOK);
        button("cmdSave")->click();
    }
    list(kDay);
    ASSERT_EQ(grid()->Rows(), 3);
    const QString first = grid()->TextMatrix(1, 9), second = grid()->TextMatrix(2, 9);
    open(1);
    grid()->setRow(2);  // the cursor wanders off the opened row
    dialogs.answer(vb::vbNo, "Cancel/Revoke the schedule of AQUINO, LIZA?");
    button("cmdRevoke")->click();
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioSchedule where Status = 'A'"), "2");
    dialogs.answer(vb::vbYes, "Cancel/Revoke the schedule of AQUINO, LIZA?").answer(vb::vbOK);
    button("cmdRevoke")->click();
    EXPECT_EQ(scalar("select Status from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {first}), "R");
    EXPECT_EQ(scalar("select Status from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {second}), "A");
    EXPECT_FALSE(button("cmdRevoke")->isEnabled());
}

struct Incomplete {
    const char* idNum;
    const char* exam;
    const char* message;
};

class SchedulingNeeds : public Scheduling, public ::testing::WithParamInterface<Incomplete> {};

TEST_P(SchedulingNeeds, APatientAndAnExam) {
    find<QRadioButton>(&w, "optConfined")->click();
    if (*GetParam().idNum) typeEnter("txtIdNum", GetParam().idNum);
    button("cmdAdd")->click();
    if (*GetParam().exam) typeEnter("txtExamID", GetParam().exam);
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.lastMessage(), GetParam().message);
    EXPECT_TRUE(sent("RADIOLOGY..spMRI_SaveSchedule").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulingNeeds,
                         ::testing::Values(Incomplete{"", "MS101", "Please select the patient to schedule."},
                                           Incomplete{"5001", "", "Please select the exam to schedule."}));

TEST_F(Scheduling, APatientPickedFromTheListIsLookedUpAgain) {
    // Out-patients are the window's first kind; "GAR" names nobody exactly.
    dialogs.onModal([](QWidget* list) {
        auto* grid = find<vb::FlexGrid>(list, "flexMSHList");
        ASSERT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(0, 0), "Admission No.");
        EXPECT_EQ(grid->TextMatrix(1, 0), "OPD-1");
        find<QPushButton>(list, "cmdOK")->click();
    });
    typeEnter("txtIdNum", "GAR");
    EXPECT_EQ(line("txtIdNum")->text(), "OPD-1");
    EXPECT_EQ(line("txtHospNum")->text(), "H7");
    EXPECT_EQ(line("txtLastname")->text(), "GARCIA");
    // Leaving the list changes nothing more.
    dialogs.onModal([](QWidget* list) { find<QPushButton>(list, "cmdCancel")->click(); });
    typeEnter("txtIdNum", "ZZZ");
    EXPECT_EQ(line("txtIdNum")->text(), "OPD-1");  // the list's last choice
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Scheduling, AFailedExamLookupOffersTheSectionsWholeList) {
    exec("drop table BUILD_FILE..tbCoOtherRevenue");
    button("cmdAdd")->click();
    bool listed = false;
    dialogs.answer(vb::vbOK);  // the list tells that it cannot read the items
    dialogs.onModal([&](QWidget*) { listed = true; });  // the user leaves the list
    typeEnter("txtExamID", "MS1");
    EXPECT_TRUE(listed);
    const auto tries = sent("BUILD_FILE..spSearch_OtherRevenue");
    ASSERT_FALSE(tries.empty());
    EXPECT_TRUE(tries[0].contains("'MS1'"));
    EXPECT_EQ(line("txtExamID")->text(), "MS1");
    EXPECT_TRUE(line("txtExam")->text().isEmpty());
    EXPECT_TRUE(w.isVisible());
}

}  // namespace

// The first column of a day's list as a server may give it: a date value, or a date with a time in
// the texts it writes one in (the classic runtime's, its default conversion, its style 109, the
// store's own).
struct ListedDay {
    const char* name;
    QVariant cell;
};

void PrintTo(const ListedDay& d, std::ostream* os) { *os << d.name; }

class SchedulingListedDay : public Scheduling, public ::testing::WithParamInterface<ListedDay> {};

// A schedule listed so opens on its day and is saved on it, at the time the clerk types.
TEST_P(SchedulingListedDay, OpensOnItsDayAndSavesOnIt) {
    const QString sequence = bookListAndOpen(QTime(13, 0));
    ASSERT_EQ(stored(sequence), "10/18/2024|1:00:00 PM");
    const auto standIn = db::registeredProcedure(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"));
    ASSERT_TRUE(standIn.has_value());
    int listed = 0;
    // The stand-in's day, and its day with the time (the server-shaped first column), as the case gives them.
    const support::ReplacedProcedure asTheServerWritesIt(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"), 2, 2, [&](db::ProcCall& c) {
        ++listed;
        db::Recordset rows = standIn->fn(c);
        const int day = rows.fieldIndex(QStringLiteral("SchedDate")), withTime = rows.fieldIndex(QStringLiteral("SchedDay"));
        std::vector<QVariant> cells;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            for (int f = 0; f < rows.fieldCount(); ++f) cells.push_back(f == day || f == withTime ? GetParam().cell : rows.value(f));
        return db::Recordset(rows.fieldNames(), std::move(cells));
    });
    list(kDay);
    ASSERT_EQ(grid()->Rows(), 2);
    find<vb::DateBox>(&w, "dtSchedDate")->setDate(kDay.addDays(5));  // the box held another day
    open(1);
    EXPECT_EQ(find<vb::DateBox>(&w, "dtSchedDate")->text(), "10/18/2024");
    retype("dtSchedTime", "2:15 PM");
    dialogs.clear();
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"Record Successfully Saved."}));
    EXPECT_EQ(saveSent(),
              QStringLiteral("RADIOLOGY..spMRI_SaveSchedule '%1','10/18/2024','2:15:00 PM','H1','5001','','MS101','E1001','WC'").arg(sequence));
    EXPECT_EQ(stored(sequence), "10/18/2024|2:15:00 PM");
    EXPECT_GE(listed, 2);  // listed, and read again by the save
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SchedulingListedDay,
    ::testing::Values(ListedDay{"DateValue", QDateTime(kDay, QTime(13, 0))}, ListedDay{"DayValue", QDate(kDay)},
                      ListedDay{"Runtime", QStringLiteral("10/18/2024 1:00:00 PM")},
                      ListedDay{"ServerDefault", QStringLiteral("Oct 18 2024  1:00PM")},
                      ListedDay{"ServerStyle109", QStringLiteral("Oct 18 2024  1:00:00:000PM")},
                      ListedDay{"Iso", QStringLiteral("2024-10-18T13:00:00.000")}),
    [](const ::testing::TestParamInfo<ListedDay>& p) { return std::string(p.param.name); });

// A schedule opened from the list holds no time in its box, whatever the box held before: the list
// gives no time the window may read. Saved untouched it is refused naming the time box, and nothing
// is sent; the time the clerk then types ("0930", key by key) is the time stored, on the
// schedule's day.
TEST_F(Scheduling, AnOpenedScheduleHoldsNoTimeUntilTheClerkSetsOne) {
    const QString sequence = bookListAndOpen(QTime(8, 30));
    auto* time = find<vb::TimeBox>(&w, "dtSchedTime");
    EXPECT_TRUE(time->text().isEmpty()) << time->text().toStdString();
    EXPECT_EQ(find<vb::DateBox>(&w, "dtSchedDate")->text(), "10/18/2024");
    const size_t sends = sent("RADIOLOGY..spMRI_SaveSchedule").size();
    dialogs.clear();
    dialogs.answer(vb::vbOK, "Please enter the Time of the schedule");
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"Please enter the Time of the schedule."}));
    EXPECT_EQ(sent("RADIOLOGY..spMRI_SaveSchedule").size(), sends);
    EXPECT_EQ(support::focused(&w), time);
    EXPECT_EQ(stored(sequence), "10/18/2024|8:30:00 AM");

    // The time typed key by key, and a second opening empties the box again.
    support::typeKeys(&w, "2:15 PM");
    open(1);
    EXPECT_TRUE(time->text().isEmpty()) << time->text().toStdString();
    retype("dtSchedTime", "0930\t");
    EXPECT_EQ(time->time(), QTime(9, 30)) << time->text().toStdString();
    dialogs.clear();
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"Record Successfully Saved."}));
    EXPECT_EQ(stored(sequence), "10/18/2024|9:30:00 AM");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// An opened schedule shows the kind of patient its admission number gives (all digits: confined),
// whatever kind the window was on; the requesting doctor, which the list does not give, is not
// another schedule's.
TEST_F(Scheduling, AnOpenedScheduleShowsItsPatientsKindAndNoOtherDoctor) {
    struct Case {
        const char* idNum;
        const char* kindChosen;
    };
    for (const Case c : {Case{"5001", "optConfined"}, Case{"OPD-1", "optReg"}}) {
        SCOPED_TRACE(c.idNum);
        const bool confined = QString::fromLatin1(c.idNum) != QLatin1String("OPD-1");
        find<QRadioButton>(&w, confined ? "optConfined" : "optReg")->click();
        typeEnter("txtIdNum", c.idNum);
        button("cmdAdd")->click();
        typeEnter("txtExamID", "MS101");
        find<vb::DateBox>(&w, "dtSchedDate")->setDate(kDay);
        find<vb::TimeBox>(&w, "dtSchedTime")->setTime(QTime(9, 30));
        dialogs.answer(vb::vbOK, "Record Successfully Saved.");
        button("cmdSave")->click();
    }
    list(kDay);
    ASSERT_EQ(grid()->Rows(), 3);
    for (const Case c : {Case{"5001", "optConfined"}, Case{"OPD-1", "optReg"}}) {
        SCOPED_TRACE(c.idNum);
        int row = 1;
        while (row < grid()->Rows() && grid()->TextMatrix(row, 4) != QLatin1String(c.idNum)) ++row;
        ASSERT_LT(row, grid()->Rows());
        // The window is on the other kind, with a doctor chosen for another patient.
        find<QRadioButton>(&w, QLatin1String(c.kindChosen) == QLatin1String("optReg") ? "optConfined" : "optReg")->click();
        line("txtDoctor")->setText("D0210");
        button("cmdDoctor")->click();
        ASSERT_FALSE(line("txtDoctorID")->text().isEmpty());
        open(row);
        EXPECT_TRUE(find<QRadioButton>(&w, c.kindChosen)->isChecked());
        EXPECT_EQ(line("txtDoctorID")->text(), "");
        EXPECT_EQ(line("txtDoctor")->text(), "");
        EXPECT_FALSE(line("txtDoctor")->placeholderText().isEmpty());
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Two workstations opened the 10:00 AM schedule; the other re-timed it to 11:00 AM and saved. This
// one sets 1:00 PM: her save is asked about before it writes over the other's time (the list shows
// the time as it likes, and the window never reads what it means: the row changed since it was
// listed, in a column the window does not read). No, the default, saves nothing and keeps all she
// typed; a save again asks again, and Yes stores her time.
TEST_F(Scheduling, ABookingReTimedAtAnotherWorkstationIsAskedAboutBeforeItsTimeIsReplaced) {
    const QString sequence = bookListAndOpen(QTime(10, 0));
    const assessment::ScheduleBook other(*checker);
    const assessment::Schedule moved{sequence, kDay, QTime(11, 0), QStringLiteral("H1"), QStringLiteral("5001"), QString(),
                                     QStringLiteral("MS101")};
    ASSERT_TRUE(other.Save(moved, other.Shown(kDay, sequence)).written());
    ASSERT_EQ(stored(sequence), "10/18/2024|11:00:00 AM");

    retype("dtSchedTime", "1:00 PM");
    // Nothing of the schedule is written unasked: not its time, nor its time of entry.
    const QString asSaved = scalar("select SchedTime || '|' || DateEntered || '|' || UserID from RADIOLOGY..tbRadioSchedule "
                                   "where SequenceNum = ?",
                                   {sequence});
    dialogs.clear();
    dialogs.answer(vb::vbNo, "Replace it with this entry?");
    button("cmdSave")->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("The schedule of AQUINO, LIZA (Seq. No. %1) was changed at another workstation").arg(sequence)))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(dialogs.shown()[0].style & 0x300, vb::vbDefaultButton2);
    EXPECT_EQ(scalar("select SchedTime || '|' || DateEntered || '|' || UserID from RADIOLOGY..tbRadioSchedule where SequenceNum = ?",
                     {sequence}),
              asSaved);
    EXPECT_EQ(stored(sequence), "10/18/2024|11:00:00 AM");
    // All she typed is still there.
    EXPECT_EQ(find<vb::TimeBox>(&w, "dtSchedTime")->time(), QTime(13, 0));
    EXPECT_EQ(line("txtExamID")->text(), "MS101");
    EXPECT_EQ(line("txtSequenceNum")->text(), sequence);
    EXPECT_EQ(find<vb::DateBox>(&w, "dtSchedDate")->text(), "10/18/2024");

    dialogs.clear();
    dialogs.answer(vb::vbYes, "Replace it with this entry?").answer(vb::vbOK, "Record Successfully Saved.");
    button("cmdSave")->click();
    EXPECT_EQ(stored(sequence), "10/18/2024|1:00:00 PM");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The other workstation saves again while the question is open: the question is asked again on
// the schedule as it then stands. Yes again stores her time; Enter, Escape or the close box on the
// question asked again leave the other's time and all she typed.
TEST_F(Scheduling, ABookingReTimedAgainWhileAskedIsAskedAgain) {
    const QString sequence = bookListAndOpen(QTime(10, 0));
    const assessment::ScheduleBook other(*checker);
    const auto retime = [&](const QTime& t) {
        const assessment::Schedule moved{sequence, kDay, t, QStringLiteral("H1"), QStringLiteral("5001"), QString(), QStringLiteral("MS101")};
        ASSERT_TRUE(other.Save(moved, other.Shown(kDay, sequence)).written());
    };
    retime(QTime(11, 0));
    retype("dtSchedTime", "1:00 PM");
    dialogs.clear();
    dialogs.answer(vb::vbYes, "Replace it with this entry?").meanwhile([&] { retime(QTime(14, 0)); });
    dialogs.answer(vb::vbYes, "was changed again at another workstation while the question was open");
    dialogs.answer(vb::vbOK, "Record Successfully Saved.");
    button("cmdSave")->click();
    EXPECT_EQ(stored(sequence), "10/18/2024|1:00:00 PM");
    EXPECT_TRUE(dialogs.allAnswersUsed());

    for (const support::Dismiss how : {support::Dismiss::Enter, support::Dismiss::Escape, support::Dismiss::CloseBox}) {
        SCOPED_TRACE(int(how));
        list(kDay);
        open(1);
        retime(QTime(15, 0));
        retype("dtSchedTime", "3:30 PM");
        vb::DialogHandler* scripted = vb::setDialogHandler(nullptr);
        QStringList asked;
        {
            support::Autopilot pilot;
            pilot.then(QStringLiteral("QMessageBox"), [&](QWidget* box) {
                asked << static_cast<QMessageBox*>(box)->text();
                retime(QTime(16, 0));
                support::clickButton(box, QStringLiteral("&Yes"));
            });
            pilot.then(QStringLiteral("QMessageBox"), [&](QWidget* box) {
                asked << static_cast<QMessageBox*>(box)->text();
                if (how == support::Dismiss::Enter) support::Autopilot::key(Qt::Key_Return);
                else if (how == support::Dismiss::Escape) support::Autopilot::key(Qt::Key_Escape);
                else box->close();
            });
            button("cmdSave")->click();
            QApplication::processEvents();
            EXPECT_TRUE(pilot.done());
        }
        vb::setDialogHandler(scripted);
        ASSERT_EQ(asked.size(), 2);
        EXPECT_TRUE(asked[1].contains("was changed again at another workstation while the question was open")) << asked[1].toStdString();
        EXPECT_EQ(stored(sequence), "10/18/2024|4:00:00 PM");
        EXPECT_EQ(find<vb::TimeBox>(&w, "dtSchedTime")->time(), QTime(15, 30));
        EXPECT_EQ(line("txtSequenceNum")->text(), sequence);
    }
}

// The columns the window does not read (the second, fifth and eighth) go under the names the
// database gives them, on a listed day and on a day without schedules: never under a heading of
// the window's ("Time" over the time a schedule was entered). The columns it reads keep its own.
TEST_F(Scheduling, TheColumnsTheWindowDoesNotReadGoUnderTheDatabasesNames) {
    bookListAndOpen(QTime(8, 30));
    for (const QDate& day : {kDay, kDay.addDays(1)}) {
        list(day);
        const db::Recordset rows = assessment::ScheduleBook(SQLConnection()).Day(day);
        ASSERT_GE(rows.fieldCount(), 14);
        for (const int c : {2, 5, 8}) {
            const QString heading = grid()->TextMatrix(0, c);
            EXPECT_EQ(heading, ListForm::readableHeading(rows.fieldName(c - 1))) << c;
            EXPECT_FALSE(heading.trimmed().isEmpty()) << c;
        }
        EXPECT_NE(grid()->TextMatrix(0, 2), "Time");
        EXPECT_EQ(grid()->TextMatrix(0, 3), "Hospital No.");
        EXPECT_EQ(grid()->TextMatrix(0, 7), "Examination");
    }
}

// The same patient and exam booked again on the day, at another time or the same: the window asks
// nothing (the list's times are the database's own) and books it.
TEST_F(Scheduling, AnotherBookingOfTheSamePatientAndExamIsSavedUnasked) {
    for (const QTime& t : {QTime(13, 0), QTime(8, 0), QTime(8, 0)}) {
        enterSchedule("5001", "MS101");
        find<vb::TimeBox>(&w, "dtSchedTime")->setTime(t);
        dialogs.clear();
        dialogs.answer(vb::vbOK);
        button("cmdSave")->click();
        EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"Record Successfully Saved."}));
    }
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioSchedule where ExamID = 'MS101' and Status = 'A'"), "3");
}

// The pick list opened from the scheduling window names the kind of patients it lists, and Enter
// on its current row chooses it as a double-click does (the keys typed as the user types them).
TEST_F(Scheduling, ThePickListNamesItsKindAndEnterChoosesTheCurrentRow) {
    QString title;
    dialogs.onModal([&](QWidget* list) {
        title = list->windowTitle();
        support::pressFocused(list, Qt::Key_Down);  // from the search box to the list
        support::pressFocused(list, Qt::Key_Return);
    });
    typeEnter("txtIdNum", "GAR");
    EXPECT_EQ(title, "Patient List ( OUT-PATIENT )");
    EXPECT_EQ(line("txtIdNum")->text(), "OPD-1");
    EXPECT_EQ(line("txtLastname")->text(), "GARCIA");

    find<QRadioButton>(&w, "optConfined")->click();
    dialogs.onModal([&](QWidget* list) {
        title = list->windowTitle();
        support::pressFocused(list, Qt::Key_Escape);
    });
    typeEnter("txtIdNum", "ZZZ");
    EXPECT_EQ(title, "Patient List ( IN-PATIENT )");
}

// A patient of the hospital's own register, scheduled through the window: the day's list and the
// schedule opened from it show her age and sex and her address.
class SchedulingDemo : public DeptTest {
protected:
    SchedulingDemo() : DeptTest(hospital::Data::Demo) { w.show(); }
    assessment::frmScheduling w;
};

TEST_F(SchedulingDemo, AScheduledPatientShowsHerAgeSexAndAddress) {
    const QDate day(2024, 10, 21);
    find<QTabWidget>(&w, "SSTab1")->setCurrentIndex(1);
    auto* idNum = find<QLineEdit>(&w, "txtIdNum");
    idNum->setFocus();
    support::typeKeys(&w, "OPD2410-0451\n");
    ASSERT_EQ(find<QLineEdit>(&w, "txtLastname")->text(), "MALABANAN");
    find<QPushButton>(&w, "cmdAdd")->click();
    find<QLineEdit>(&w, "txtExamID")->setFocus();
    support::typeKeys(&w, "MS101\n");
    ASSERT_EQ(find<QLineEdit>(&w, "txtExam")->text(), "PELVIC ULTRASOUND SCHEDULE");
    find<vb::DateBox>(&w, "dtSchedDate")->setDate(day);
    find<vb::TimeBox>(&w, "dtSchedTime")->setTime(QTime(11, 0));
    dialogs.answer(vb::vbOK);
    find<QPushButton>(&w, "cmdSave")->click();
    ASSERT_EQ(dialogs.lastMessage(), "Record Successfully Saved.");

    find<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    find<vb::DateBox>(&w, "dtDate")->setDate(day);
    find<QPushButton>(&w, "cmdGo")->click();
    auto* grid = find<vb::FlexGrid>(&w, "grdSchedule");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 11), "35/F");
    EXPECT_EQ(grid->TextMatrix(1, 10), "45 Acacia Road Poblacion MARISOL CITY");
    grid->setRow(1);
    Q_EMIT grid->DblClick();
    EXPECT_EQ(find<QLineEdit>(&w, "txtAge")->text(), "35/F");
    EXPECT_EQ(find<QPlainTextEdit>(&w, "txtAddress")->toPlainText(), "45 Acacia Road Poblacion MARISOL CITY");
}

// The schedule's day chosen in the calendar (opened by Alt+Down, three days on, Return) is the day
// the schedule is stored under and listed on.
TEST_F(Scheduling, ADayChosenInTheCalendarIsTheDayStored) {
    enterSchedule("5001", "MS101");
    auto* day = find<vb::DateBox>(&w, "dtSchedDate");
    day->setFocus(Qt::TabFocusReason);
    QTest::keyClick(day, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = day->calendar();
    ASSERT_NE(calendar, nullptr) << "Alt+Down opened no calendar";
    EXPECT_EQ(calendar->selectedDate(), kDay);
    QWidget* days = calendar->findChild<QTableView*>();
    for (int i = 0; i < 3; ++i) QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(day->text(), "10/21/2024");
    dialogs.answer(vb::vbOK);
    button("cmdSave")->click();
    EXPECT_EQ(dialogs.lastMessage(), "Record Successfully Saved.");
    EXPECT_EQ(sent("RADIOLOGY..spMRI_SaveSchedule"),
              std::vector<QString>{"RADIOLOGY..spMRI_SaveSchedule '0','10/21/2024','9:30:00 AM','H1','5001','','MS101',"
                                   "'E1001','WC'"});
    list(QDate(2024, 10, 21));
    ASSERT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 6), "MS101");
    const QString stored = scalar("select SchedDate from RADIOLOGY..tbRadioSchedule where SequenceNum = ?", {grid()->TextMatrix(1, 9)});
    EXPECT_TRUE(stored.startsWith("2024-10-21") || stored.startsWith("10/21/2024")) << stored.toStdString();
}

namespace {

// The demo's schedules of 10/18/2024 listed as the clerk lists them; the row of a sequence number
// (0 when the day does not list it).
int listedRow(QWidget* w, const QString& sequence) {
    find<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
    find<vb::DateBox>(w, "dtDate")->setDate(QDate(2024, 10, 18));
    find<QPushButton>(w, "cmdGo")->click();
    auto* grid = find<vb::FlexGrid>(w, "grdSchedule");
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 9).trimmed() == sequence) return row;
    return 0;
}

void openDemoSchedule(QWidget* w, const QString& sequence) {
    const int row = listedRow(w, sequence);
    ASSERT_GT(row, 0) << "the day lists no schedule " << sequence.toStdString();
    auto* grid = find<vb::FlexGrid>(w, "grdSchedule");
    grid->setRow(row);
    Q_EMIT grid->DblClick();
}

// The requesting doctor the day's list shows for a schedule (its eighth column).
QString listedDoctor(QWidget* w, const QString& sequence) {
    const int row = listedRow(w, sequence);
    return row > 0 ? find<vb::FlexGrid>(w, "grdSchedule")->TextMatrix(row, 8) : QStringLiteral("(not listed)");
}

void changeExamAndSave(QWidget* w, support::ScriptedDialogs& dialogs, const char* keys) {
    find<QPushButton>(w, "cmdAdd")->click();
    auto* exam = find<QLineEdit>(w, "txtExamID");
    exam->setFocus();
    exam->selectAll();
    support::typeKeys(w, QString::fromLatin1(keys));
    // An opened schedule's time is set by the clerk.
    auto* time = find<QLineEdit>(w, "dtSchedTime");
    time->setFocus(Qt::TabFocusReason);
    support::typeKeys(w, QStringLiteral("9:00 AM"));
    dialogs.clear();
    dialogs.answer(vb::vbOK);
    find<QPushButton>(w, "cmdSave")->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"Record Successfully Saved."}));
}

}  // namespace

// The window sends no doctor (nine values): a schedule saved again keeps the doctor it has, and the
// list still shows it.
TEST_F(SchedulingDemo, AScheduleSavedAgainKeepsItsDoctor) {
    ASSERT_EQ(listedDoctor(&w, "1"), "D0210");
    openDemoSchedule(&w, "1");
    ASSERT_EQ(find<QLineEdit>(&w, "txtExamID")->text(), "MS102");
    changeExamAndSave(&w, dialogs, "MS101\n");
    EXPECT_EQ(scalar("select ExamID || '|' || DoctorID from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"), "MS101|D0210");
    EXPECT_EQ(listedDoctor(&w, "1"), "D0210");
}

// Another workstation (or another program of the hospital) changes what the window only shows
// between the opening and the save: the doctor, the time of entry. The window cannot tell what
// those columns mean (the time it writes may be among them), so the save asks first about what it
// would write over (the time of entry), never about the doctor, which it does not send: No saves
// nothing and keeps the exam typed; Yes saves it, and the other workstation's doctor stands.
TEST_F(SchedulingDemo, AChangeElsewhereToColumnsTheWindowDoesNotReadIsAskedAbout) {
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbYes ? "Yes" : "No");
        exec("update RADIOLOGY..tbRadioSchedule set ExamID = 'MS102', DoctorID = 'D0210', DateEntered = '2024-10-16 09:00:00' "
             "where SequenceNum = 1");
        openDemoSchedule(&w, "1");
        ASSERT_EQ(find<QLineEdit>(&w, "txtExamID")->text(), "MS102");
        exec("update RADIOLOGY..tbRadioSchedule set DoctorID = 'D0214', DateEntered = '2024-10-16 11:05:00' where SequenceNum = 1");
        find<QPushButton>(&w, "cmdAdd")->click();
        auto* exam = find<QLineEdit>(&w, "txtExamID");
        exam->setFocus();
        exam->selectAll();
        support::typeKeys(&w, QStringLiteral("MS103\n"));
        find<QLineEdit>(&w, "dtSchedTime")->setFocus(Qt::TabFocusReason);
        support::typeKeys(&w, QStringLiteral("9:00 AM"));
        dialogs.clear();
        dialogs.answer(answer, "was changed at another workstation after this window showed it");
        if (answer == vb::vbYes) dialogs.answer(vb::vbOK, "Record Successfully Saved.");
        find<QPushButton>(&w, "cmdSave")->click();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        ASSERT_FALSE(dialogs.messages().empty());
        // The question names the time of entry the save writes again, not the doctor it keeps.
        const QString question = dialogs.messages().front();
        EXPECT_TRUE(question.contains(QStringLiteral("11:05:00 AM"))) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("D0214"))) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("D0210"))) << question.toStdString();
        EXPECT_EQ(scalar("select ExamID || '|' || DoctorID from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"),
                  answer == vb::vbYes ? "MS103|D0214" : "MS102|D0214");
        if (answer == vb::vbNo) {
            EXPECT_EQ(exam->text(), "MS103");
        }
    }
}

// Only the doctor changed elsewhere (as another program of the hospital sets it): the save would
// leave it as it stands, so nothing is asked; the exam typed is saved and the other's doctor
// stands beside it.
TEST_F(SchedulingDemo, ADoctorChangedElsewhereIsNoQuestionAndStands) {
    exec("update RADIOLOGY..tbRadioSchedule set ExamID = 'MS102', DoctorID = 'D0210' where SequenceNum = 1");
    openDemoSchedule(&w, "1");
    ASSERT_EQ(find<QLineEdit>(&w, "txtExamID")->text(), "MS102");
    exec("update RADIOLOGY..tbRadioSchedule set DoctorID = 'D0214' where SequenceNum = 1");
    changeExamAndSave(&w, dialogs, "MS101\n");
    EXPECT_EQ(scalar("select ExamID || '|' || DoctorID from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"), "MS101|D0214");
}

// A reference (charge-slip) number another program gave the schedule is kept by a save of this
// window, which never holds one and sends it empty.
TEST_F(SchedulingDemo, AScheduleSavedAgainKeepsAReferenceNumberSetElsewhere) {
    exec("update RADIOLOGY..tbRadioSchedule set RefNum = 'C1042W' where SequenceNum = 1");
    openDemoSchedule(&w, "1");
    changeExamAndSave(&w, dialogs, "MS101\n");
    const QString save = sent("RADIOLOGY..spMRI_SaveSchedule").back();
    EXPECT_TRUE(save.contains(QStringLiteral(",'','MS101',"))) << save.toStdString();
    EXPECT_EQ(scalar("select ExamID || '|' || RefNum from RADIOLOGY..tbRadioSchedule where SequenceNum = 1"), "MS101|C1042W");
}

// The day of a schedule as the list may give it: a date, or a date with a time in any of the
// forms a server writes; anything else is no day.
TEST(ScheduleDay, IsTheDatePartOfTheListsFirstColumn) {
    struct Case {
        const char* cell;
        QDate day;
    };
    const Case cases[] = {
        {"10/18/2024", QDate(2024, 10, 18)},          {"10/18/2024 1:00:00 PM", QDate(2024, 10, 18)},
        {"1/5/2024 9:00 AM", QDate(2024, 1, 5)},      {"2024-10-18 00:00:00", QDate(2024, 10, 18)},
        {"2024-10-18T13:00:00", QDate(2024, 10, 18)}, {" 10/18/2024  ", QDate(2024, 10, 18)},
        {"Oct 18 2024  1:00PM", QDate(2024, 10, 18)}, {"Oct 18 2024  1:00:00:000PM", QDate(2024, 10, 18)},
        {"2024-10-18T13:00:00.000", QDate(2024, 10, 18)},
        {"", QDate()},                                {"ROOM 2", QDate()},
        {"13/45/2024 9:00 AM", QDate()},
    };
    for (const Case& c : cases) EXPECT_EQ(assessment::ScheduleBook::DateOf(QString::fromLatin1(c.cell)), c.day) << c.cell;
}

// The save's nine values by their places, as the statement is sent: each is either a value the
// day's list shows (under its heading, in its column) or one written but not read back from the
// list (the sequence that names the schedule, the time, the charge slip, the user, the section).
// The schedule book's table of written values is exactly those the list shows, each giving the
// value sent at its place: a value left out of the table would be saved over another
// workstation's change unasked.
TEST_F(Scheduling, TheWrittenValuesTheListShowsAreThoseTheSaveSendsAtTheirPlaces) {
    struct Place {
        int position;     // in the save statement (1 is the first value)
        const char* shownAs;  // the list's caption; "" written, not readable from the list
        int column;       // the list's column that shows it
    };
    const Place places[] = {{1, "", 0},         {2, "Date", 1}, {3, "", 0}, {4, "Hospital No.", 3}, {5, "Admission No.", 4},
                            {6, "", 0},         {7, "Exam Code", 6}, {8, "", 0}, {9, "", 0}};
    const assessment::Schedule s{QStringLiteral("0"), QDate(2024, 10, 19), QTime(15, 45), QStringLiteral("H9"), QStringLiteral("5009"),
                                 QStringLiteral("C77W"), QStringLiteral("MS103")};
    assessment::ScheduleBook(SQLConnection()).Save(s);
    const QString statement = saveSent();
    QStringList values;
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'')*)'"));
    for (auto m = quoted.globalMatch(statement); m.hasNext();) values << m.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    ASSERT_EQ(values.size(), int(std::size(places))) << statement.toStdString();

    list(kDay);  // the list's headings
    std::set<QString> shown;
    for (const Place& p : places) {
        if (!*p.shownAs) continue;
        const QString label = QString::fromLatin1(p.shownAs);
        shown.insert(label);
        // A column the list shows is headed so (the day and the admission number are hidden).
        if (grid()->ColWidth(p.column) > 0) {
            EXPECT_EQ(grid()->TextMatrix(0, p.column), label);
        }
        const auto fields = assessment::ScheduleBook::Fields();
        const auto f = std::find_if(fields.begin(), fields.end(), [&](const auto& x) { return label == QLatin1String(x.label); });
        ASSERT_NE(f, fields.end()) << p.shownAs << " is written but not compared";
        EXPECT_EQ(f->text(s), values[p.position - 1]) << p.shownAs;
    }
    for (const auto& f : assessment::ScheduleBook::Fields()) EXPECT_TRUE(shown.contains(QString::fromLatin1(f.label))) << f.label;
}
