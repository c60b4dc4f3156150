// The examination master: adding, editing, the inactive list and what Save refuses.
#include "films/FilmSession.h"

#include "masters/ExamMaster.h"
#include "masters/frmExamBuild.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using filmtest::FilmSession;
using filmtest::rowWith;

class Exams : public FilmSession {
protected:
    Exams() { w.show(); }
    frmExamBuild w;
};

TEST_F(Exams, AddsANewExaminationSentAsNew) {
    w.cmdNew->click();
    EXPECT_EQ(w.txtExamID->text(), "NEW");
    EXPECT_TRUE(w.chkActive->isChecked());
    support::typeInto(w.txtExam, QStringLiteral("FETAL ECHOCARDIOGRAPHY"));
    w.txtSectionID->setText(QStringLiteral("OBU"));
    w.txtRateA->setText(QStringLiteral("2500"));
    w.txtRateB->setText(QStringLiteral("2750.50"));
    w.chkActive->setChecked(false);
    w.optClass[2]->setChecked(true);
    w.txtReportGroupNum->setText(QStringLiteral(" 01 "));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    // The rates go out as the amounts they read as; empty ones as typed.
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spRadio_SaveExamBuild 'WC','NEW','FETAL ECHOCARDIOGRAPHY','OBU','2500.00','2750.50',"
                                 "'','','','I','C','01'");
    db::Recordset saved = query("select OtherRevenueID, RateB, Status, Classification, ReportGroup from BUILD_FILE..tbCoOtherRevenue "
                                "where OtherRevenue = 'FETAL ECHOCARDIOGRAPHY'");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_TRUE(saved.text("OtherRevenueID").startsWith("WC"));
    EXPECT_EQ(saved.number("RateB"), 2750.5);
    EXPECT_EQ(saved.text("Status"), "I");
    EXPECT_EQ(saved.text("Classification"), "C");
    EXPECT_EQ(saved.text("ReportGroup"), "01");
    EXPECT_EQ(w.tabBuild->currentIndex(), 0);
    // Classed "Other Charges", the choice stays for the next new entry.
    w.cmdNew->click();
    EXPECT_TRUE(w.optClass[2]->isChecked());
}

TEST_F(Exams, EditsAnExaminationWithItsRatesSectionAndGroup) {
    const int row = rowWith(w.grdTable, 1, QStringLiteral("WC001"));
    ASSERT_GT(row, 0);
    w.grdTable->setRow(row);
    support::pressKey(w.grdTable, Qt::Key_Return);
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    EXPECT_EQ(w.txtExamID->text(), "WC001");
    EXPECT_EQ(w.txtExam->text(), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_FALSE(w.txtSectionID->text().isEmpty());
    EXPECT_FALSE(w.txtSection->text().isEmpty());
    EXPECT_EQ(w.txtRateA->text(), "1200");
    w.txtRateA->setText(QStringLiteral("1250"));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    QString save;  // after the record is read again
    for (const QString& s : db.sent())
        if (save.isEmpty() && s.startsWith(QLatin1String("RADIOLOGY..spRadio_SaveExamBuild"))) save = s;
    EXPECT_TRUE(save.startsWith("RADIOLOGY..spRadio_SaveExamBuild 'WC','WC001','PELVIC ULTRASOUND (OBSTETRIC)',")) << save.toStdString();
    EXPECT_EQ(scalar("select RateA from BUILD_FILE..tbCoOtherRevenue where OtherRevenueID = 'WC001'"), "1250");
}

struct Refusal {
    const char* name;
    const char* rateC;
    const char* message;
};

inline void PrintTo(const Refusal& r, std::ostream* os) { *os << r.message; }

class ExamRefusals : public Exams, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ExamRefusals, SaveSaysWhatIsMissingAndWritesNothing) {
    w.cmdNew->click();
    w.txtExam->setText(QString::fromLatin1(GetParam().name));
    w.txtRateA->setText(QStringLiteral("100"));
    w.txtRateC->setText(QString::fromLatin1(GetParam().rateC));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), GetParam().message);
    EXPECT_TRUE(db.sent().empty());
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamRefusals,
                         ::testing::Values(Refusal{"", "", "Please enter the exam name."},
                                           Refusal{"  ", "5", "Please enter the exam name."},
                                           Refusal{"HYSTEROSONOGRAPHY", "abc",
                                                   "Rate C: please enter an amount from 0.00 to 9,999,999.99."}));

TEST_F(Exams, SaveWithoutAChosenExamIsRefused) {
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please select an exam first.");
}

TEST_F(Exams, InactiveExamsAreListedAtTheNextRun) {
    exec("update BUILD_FILE..tbCoOtherRevenue set Status = 'I' where OtherRevenueID = 'WC002'");
    w.chkInActive->setChecked(true);
    db.clearSent();
    EXPECT_TRUE(db.sent().empty());  // ticking alone lists nothing
    w.cmdRefresh->click();
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spRadio_ViewExams 'WC','I',''");
    EXPECT_GT(rowWith(w.grdTable, 1, QStringLiteral("WC002")), 0);
    EXPECT_EQ(rowWith(w.grdTable, 1, QStringLiteral("WC001")), -1);
}

TEST_F(Exams, TheExamGroupNameIsReadForThePickedCode) {
    masters::ExamMaster exams(SQLConnection());
    bool found = false;
    EXPECT_EQ(exams.reportGroupName(QStringLiteral("02"), &found), "GYNECOLOGIC SCANS");
    EXPECT_TRUE(found);
    exams.reportGroupName(QStringLiteral("99"), &found);
    EXPECT_FALSE(found);
}

TEST_F(Exams, TheExamGroupIsPickedFromItsListWithTheTrimmedCodeAsCriteria) {
    w.cmdNew->click();
    w.txtReportGroupNum->setText(QStringLiteral(" 02 "));
    db.clearSent();
    dialogs.onModal([](QWidget* list) {
        support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearchStr")), Qt::Key_Return);  // the top row
    });
    support::pressKey(w.txtReportGroupNum, Qt::Key_Return);
    ASSERT_FALSE(db.sent().empty());
    EXPECT_EQ(db.sent().front(), "radiology..spRadio_SearchReportGroup 'WC','02'");
    EXPECT_EQ(w.txtReportGroupNum->text(), "02");
    EXPECT_EQ(w.txtReportGroup->text(), "GYNECOLOGIC SCANS");
}
