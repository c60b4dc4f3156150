#pragma once
// Scheduling of patients: the schedules of a day, a schedule added for an out-patient or a
// confined patient, an opened schedule changed or revoked, and the schedules of a period printed.
#include "db/Recordset.h"
#include "db/ShownRecord.h"
#include "vb/DateBox.h"
#include "vb/Form.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class frmPatientList;
namespace vb { class FlexGrid; }

namespace assessment {

class frmScheduling : public vb::Form {
    Q_OBJECT
public:
    explicit frmScheduling(QWidget* parent = nullptr);
    ~frmScheduling() override;

    bool SearchNow() const { return searchNow_; }
    void setSearchNow(bool v) { searchNow_ = v; }

protected:
    void Form_Load() override;

private:
    void cmdGo_Click();
    void grdSchedule_DblClick();
    void cmdFind_Click();
    void cmdDoctor_Click();
    void SelectScheduleExam(const QString& examText);
    void cmdSave_Click();
    void cmdRevoke_Click();
    void cmdViewReport_Click();
    void ClearScheduleEntry();
    void FormatScheduleGrid(const QStringList& returned = {});

    QTabWidget* SSTab1;
    vb::DateBox *dtDate, *dtStart, *dtEnd, *dtSchedDate;
    vb::TimeBox* dtSchedTime;
    QPushButton *cmdGo, *cmdRevoke, *cmdViewReport, *cmdFind, *cmdDoctor, *cmdExam, *cmdAdd, *cmdSave, *cmdClose;
    vb::FlexGrid* grdSchedule;
    QRadioButton *optReg, *optConfined;
    QLineEdit *txtIdNum, *txtLastname, *txtFirstname, *txtMiddlename, *txtDoctorID, *txtDoctor, *txtHospNum, *txtAge;
    QLineEdit *txtRefNum, *txtExamID, *txtExam, *txtSequenceNum;
    QPlainTextEdit* txtAddress;
    QGroupBox* fmeSched;
    frmPatientList* patientList_;
    bool searchNow_ = false;
    QString openedSequence_;  // the schedule opened from the list, which Revoke acts on
    QString openedPatient_;
    db::Recordset listed_;    // the day's schedules as the list shows them
    db::ShownRecord shown_;   // the schedule opened from the list, as its row showed it
};

// The "&Scheduling" button of the main window.
void RunScheduling(QWidget* parent);

}  // namespace assessment
