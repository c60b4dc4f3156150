#pragma once
// Assessment entry: a priced quotation for a patient who has not paid yet. The user chooses the
// kind of patient, finds the patient, names the requesting doctor, fills the lines (examinations,
// doctor's fees, supplies), may apply the holiday mark-up, and saves, with or without printing
// the slip straight to the printer. The lines follow the rules of every charge-entry window (their
// lookups, the mark-up panel, the check of lines typed over after their lookup); the assessment
// lays out its own controls and saves through the assessments.
#include "assessment/Assessments.h"
#include "charges/ChargeLineWindow.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmPatientList;

class frmAssess : public charges::ChargeLineWindow {
    Q_OBJECT
public:
    explicit frmAssess(QWidget* parent = nullptr);
    ~frmAssess() override;

    // Columns of the assessment grid past the six it shares with the request lines.
    enum Column : int {
        colRegularPrice = 7,
        colPortablePrice = 8,
        colClassification = 9,
        colFixedPrice = 10,
        colLocation = 11,
        AssessColumns = 12,
    };

    bool isPirennaPatient(const QString& AdmNum);
    bool IsDuplicateCode(int line, const QString& code) const;

    // Checks the entry, then draws the number and writes the lines in one transaction. False:
    // nothing was written and no number drawn.
    bool SaveAssessment(QString& number);
    void PrintAssessmentSlip(const QString& number);

    void cmdFind_Click();
    void cmdDoctor_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void chkPortable_Click();

    frmPatientList* patientList() const { return patientList_; }
    // The grid's lines as they are saved and printed.
    std::vector<assessment::AssessmentLine> gridLines() const;

    QLabel* Label7;
    QRadioButton *optWalkin, *optReg, *optConfined;
    QLineEdit *txtIDNum, *txtHospNum;
    QPushButton* cmdFind;
    QGroupBox* fraExams;  // the shared Frame2
    QLineEdit* txtGross;  // the shared total box
    QLabel* lblnote[2];

public slots:
    // Close and Escape: an entry begun is abandoned only when the user says so.
    void reject() override;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- the line rules' hooks ---
    bool isExamDepartment(const QString& department) const override;
    // Priced by the patient's own room class (none: rate A); a client of its own at its own rate.
    Money examRate(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool LoadDoctorFee(const QString& code) override;
    // A confined patient's supplies at the in-patient's price, anyone else's at the out-patient's.
    bool suppliesAtInPatientPrice() const override;
    // A lookup that fails is an examination not found ("Invalid Code").
    Lookup examLookupFailed(const db::Error& error) override;

private:
    void ClearPatientEntry();
    bool doctorChosen();
    // The doctor's code as leaving its box checks it, also for a button pressed by its access key
    // (the focus stays in the box); false when it is refused.
    bool doctorCodeKnown();
    bool txtDoctorID_Validate();
    int patientKind() const;

    frmPatientList* patientList_ = nullptr;
};
