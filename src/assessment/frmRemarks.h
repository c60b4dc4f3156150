#pragma once
// The remarks dialog of one laboratory exam: routine or stat, the specimen, an early-morning
// pick-up, free remarks and the patient's transplant and dialysis status, given back by result().
#include "assessment/LabExams.h"
#include "db/ShownRecord.h"
#include "vb/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
namespace vb {
class DateBox;
class FlexGrid;
class TimeBox;
}

namespace assessment {

class frmRemarks : public vb::Form {
    Q_OBJECT
public:
    explicit frmRemarks(QWidget* parent = nullptr);

    QString ExamID() const { return examId_; }
    void setExamID(const QString& v) { examId_ = v; }
    QString DeptID() const { return deptId_; }
    void setDeptID(const QString& v) { deptId_ = v; }
    QString ExamSpecimenID() const { return examSpecimenId_; }
    void setExamSpecimenID(const QString& v) { examSpecimenId_ = v; }
    // The admission (or out-patient) number of the laboratory request's patient.
    void setAdmissionNumber(const QString& v) { idNum_ = v; }

    // What the dialog gives the exam's line, once Enter has accepted it. (Closed without Enter, it
    // holds what loading and the user's choices left: no remarks, the default or picked specimen,
    // the patient's status as read, and no stat flag.)
    const LabExamRemarks& result() const { return result_; }

    // The default specimen of an exam: its description, the code through `specimenCode`.
    QString Get_Lab_Exam_Specimen(const QString& examCode, QString& specimenCode);

protected:
    void Form_Load() override;

private:
    void ApplyLabStatRule(const QString& examCode);
    void LoadPatientOtherInfo();
    void showSpecimenList();
    void resetSpecimenGrid();
    void Command1_Click();
    void chkAMPickUp_Click();
    void cmdPhysiatrist_Click();
    void scheduleChosen(bool schedule);
    void writeScheduleRemarks(const QDate& date, const QTime& time);
    bool datesTaken();

    QRadioButton *optRoutine, *optStat;  // Option1(0), Option1(1)
    QCheckBox *chkAMPickUp, *chkPortable;
    QFrame* fraSpecimen;
    QLabel* lblSpecimen;  // lblSpecimen(1)
    QPushButton* cmdSpecimen;
    QFrame* Picture1;
    vb::FlexGrid* mshflexSpecimen;
    QFrame* fraPT;
    QLineEdit* txtPhysiatrist;
    QPushButton* cmdPhysiatrist;
    vb::DateBox *dtpReffered, *dtpOrdered;
    QTextEdit* txtRemarks;
    QComboBox *cboTransplant, *cboDialysis;
    QPushButton* Command1;
    QFrame* Frame1;               // the schedule choice, which no operation shows
    QRadioButton* optSchedule;    // Option1(2)
    vb::DateBox* DTPicker1;
    vb::TimeBox* DTPicker2;
    QLabel *lblLBExamID, *lblDept;
    QString examId_, deptId_, examSpecimenId_, idNum_, physiatristCode_;
    LabExamRemarks result_;
    bool hasSpecimenList_ = false;
    QString transplantText_, dialysisText_;
    db::ShownRecord otherInfoShown_;  // the patient's status as loaded, written back as shown
};

}  // namespace assessment
