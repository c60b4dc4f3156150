#pragma once
// Assessment entry: a priced quotation for a patient who has not paid yet. The user chooses the
// kind of patient, finds the patient, names the requesting doctor, fills the lines (examinations,
// doctor's fees, supplies), may apply the holiday mark-up, and saves, with or without printing
// the slip straight to the printer.
#include "assessment/Assessments.h"
#include "vb/Form.h"

#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmPatientList;
namespace vb { class FlexGrid; }
namespace requests { class ChargeGrid; }

class frmAssess : public vb::Form {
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

    // State kept from one showing of the window to the next.
    static bool SearchNow;            // a patient was taken through the pick list
    static QString HospitalNumber;    // put back by Find after a cancelled pick list (nothing sets it)
    static QString PatientType;       // "I" once Confined Patients was chosen
    static double MarkupPercent;      // the percent of the mark-up row last picked

    void Get_Markup();
    bool isPirennaPatient(const QString& AdmNum);

    // What an examination lookup ends in.
    enum class Lookup { Found, Duplicate, NotFound };
    bool ValidateDepartment(const QString& text);
    Lookup LoadExamByCode(const QString& code);
    bool IsDuplicateCode(int line, const QString& code) const;
    bool LoadDoctorFee(const QString& code);
    bool LoadSupplyItem(const QString& code, const QString& location);
    void ProcessCellEntry(const QString& text, const QString& department);

    // Checks the entry, then draws the number and writes the lines in one transaction. False:
    // nothing was written and no number drawn.
    bool SaveAssessment(QString& number);
    void PrintAssessmentSlip(const QString& number);

    void cmdFind_Click();
    void cmdDoctor_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void chkHoliday_Click();
    void grdMarkup_Click();
    void chkPortable_Click();

    requests::ChargeGrid* lines() const { return lines_; }
    frmPatientList* patientList() const { return patientList_; }
    // The grid's lines as they are saved and printed.
    std::vector<assessment::AssessmentLine> gridLines() const;

    QLabel* Label7;
    QRadioButton *optWalkin, *optReg, *optConfined;
    QLineEdit *txtSname, *txtFname, *txtMname, *txtIDNum, *txtHospNum;
    QPushButton* cmdFind;
    QGroupBox* fraExams;
    QLineEdit *txtDoctorID, *txtDoctor, *txtGross, *txtEntry;
    QPushButton* cmdDoctor;
    vb::FlexGrid* grdTable;
    QCheckBox *chkHoliday, *chkPortable;
    QFrame* pctMarkup;
    QPushButton* ToolbarButton1;
    vb::FlexGrid* grdMarkup;
    QLabel* lblnote[2];
    QPushButton *cmdSave, *cmdPrint, *cmdClose;

public slots:
    void reject() override;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearPatientEntry();
    bool doctorChosen();
    // The doctor's code as leaving its box checks it, also for a button pressed by its access key
    // (the focus stays in the box); false when it is refused.
    bool doctorCodeKnown();
    bool txtDoctorID_Validate();
    bool linesStillAsLookedUp();
    int patientKind() const;

    requests::ChargeGrid* lines_ = nullptr;
    frmPatientList* patientList_ = nullptr;
    bool doctorTyped_ = false;  // the doctor code was typed since it was last looked up
    bool doctorCheckFailed_ = false;  // the last check of the doctor's code refused it
    bool validatingDoctor_ = false;   // the doctor's code is being checked
};
