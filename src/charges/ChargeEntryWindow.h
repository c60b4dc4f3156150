#pragma once
// What the charge-entry windows share: the patient boxes, the requesting doctor, the charge grid
// with its line lookups and prices, the holiday mark-up, the check of lines typed over after their
// lookup, and the skeleton of a save (checks, the lines a window leaves out, one transaction, the
// slip print). A request window adds which lines it leaves out and how it sends a line; the
// assessment entry lays out its own controls and saves through the assessments, and takes the
// line rules from here.
#include "charges/ChargeGrid.h"
#include "charges/ChargePosting.h"
#include "vb/Form.h"
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
namespace Morvane { struct clsOtherRevenueRecord; }
namespace db { class Error; }
namespace vb { class FlexGrid; }

namespace requests {

// The patient as a caller hands it over: the search's record, a ward request.
struct PatientDetails {
    QString hospitalNumber;
    QString patientNumber;  // admission or OPD number
    QString admissionDate;  // in-patients
    QString lastName, firstName, middleName;
    QString room;
    QString birthDate, age;
    QString house, barangay, town;
    QString civilStatus;            // "0".."5"; any other code leaves the options as they are
    bool emptyCivilIsSingle = false;  // an empty civil status reads Single
    QString sex;                    // "M" male, anything else female
    QString doctorID, doctorName;
};

// What the patient search's in-patient and out-patient records have in common.
template <class SearchRecord>
PatientDetails patientDetailsOf(const SearchRecord& p) {
    PatientDetails d;
    d.hospitalNumber = p.HospitalNumber;
    d.patientNumber = p.IdNumber;
    d.lastName = p.LastName;
    d.firstName = p.FirstName;
    d.middleName = p.MiddleName;
    d.birthDate = p.BirthDate;
    d.age = p.Age;
    d.house = p.HouseStreet;
    d.barangay = p.Barangay;
    d.town = p.Town + QStringLiteral(", ") + p.Province;
    d.civilStatus = p.CivilStatus;
    d.sex = p.Sex;
    return d;
}

class ChargeEntryWindow : public vb::Form {
    Q_OBJECT
public:
    ~ChargeEntryWindow() override;

    // How often a step of the examination lookup is tried when it meets an empty list.
    static constexpr int kLookupTries = 3;

    // Fills the patient's boxes, the patient number and the requesting doctor.
    void setPatient(const PatientDetails& patient);
    // A request taken over keeps the patient it names: the patient's boxes are locked.
    void lockPatientBoxes();
    // Shows the counter of the next charge slip in lblChargeslip.
    void readNextSlipCounter();

    // --- controls shared by the windows (names as the windows document them); a window that lays
    // out its own controls (the assessment) sets those it has and leaves the others empty ---
    QWidget* pctTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QRadioButton* optSex[2] = {};
    QRadioButton* optCivil[6] = {};
    QLineEdit* txtBirth = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtTown = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QGroupBox* Frame2 = nullptr;  // "Examinations"
    vb::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLineEdit* txtTotal = nullptr;
    QPushButton* cmdFilm = nullptr;
    QCheckBox* chkPortable = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QFrame* pctMarkup = nullptr;
    vb::FlexGrid* grdMarkup = nullptr;
    QPushButton* ToolbarButton1 = nullptr;  // the small button of the mark-up panel
    QLabel* lblDeptCodes = nullptr;
    QLabel* lblDept[3] = {};
    QLabel* Label10 = nullptr;
    QLabel* lblChargeslip = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // The holiday mark-up percent in force; 0 when none.
    const Decimal& MarkupPercent() const { return markupPercent_; }
    // Reads the mark-up table into the mark-up list.
    void Get_Markup();

    ChargeGrid& lines() { return *lines_; }

    // Event handlers, public so the windows' callers and tests can drive them as clicks do.
    void chkHoliday_Click();
    void grdMarkup_Click();
    void chkPortable_Click();
    void cmdDoctor_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // The hidden film button: the line's seven film counts through the film-count editor.
    void cmdFilm_Click();
    // The doctor-code check run when the focus leaves txtDoctorID; false keeps the focus there.
    bool txtDoctorID_Validate();

protected:
    // The cash request entry is laid out as the out-patient one; its grid writes the section's code
    // on every entry of a Department cell. The assessment lays out its own controls.
    enum class Kind { InPatient, OutPatient, Cash, Assessment };
    bool outPatientLayout() const { return kind_ != Kind::InPatient; }
    ChargeEntryWindow(Kind kind, const QString& title, QWidget* parent);
    // A window that lays out its own controls: it sets the shared ones it has, then calls
    // attachLines, buildMarkupPanel and connectMarkupHandlers.
    explicit ChargeEntryWindow(QWidget* parent);
    // The charge grid over grdTable and txtEntry, its total in `total`, with the line lookups and
    // the fixed-rate test of this window.
    void attachLines(const ChargeGrid::Style& style, QLineEdit* total);
    // The mark-up panel, laid over the grid while it is shown (in Frame2).
    void buildMarkupPanel();
    // The holiday box, the mark-up list and the panel's close button.
    void connectMarkupHandlers();

    // --- what the two windows do differently ---
    // Lines of these departments are examinations of the section.
    virtual bool isExamDepartment(const QString& department) const = 0;
    // The examination's price for this patient.
    virtual Money examRate(const Morvane::clsOtherRevenueRecord& exam) const = 0;
    virtual bool examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const;
    virtual bool LoadDoctorFee(const QString& code) = 0;
    // The admission or OPD number the lines are charged to.
    virtual QString patientNumber() const = 0;
    // Shows the admission or OPD number (and the admission date) of a patient handed over.
    virtual void showPatientNumber(const PatientDetails& patient) = 0;
    // Checks before Save and Save/Print (the out-patient's requesting doctor).
    virtual bool readyToSave() { return true; }
    // Where the patient-number box sits in the "Hospital Information" frame.
    virtual void addPatientNumberBoxes(QVBoxLayout* frame) = 0;

    // --- what the two windows' saves do differently ---
    struct Line;
    // Why this save leaves a line out; empty when the line is saved.
    virtual QString leftOutReason(const Line& line) const;
    // Whether a line without amount may be saved (a paid request's).
    virtual bool zeroAmountAllowed() const { return false; }
    // The message naming a line without amount.
    virtual void tellMissingQuantity(const Line& line) = 0;
    // The number the lines are saved under instead of a new charge-slip number (an OR number).
    virtual QString givenReference() const { return QString(); }
    // Whom and where the lines are charged to.
    virtual ChargeTarget chargeTarget() const = 0;
    // Sends one line that is saved.
    virtual void sendLine(ChargePosting& posting, const Line& line, const QString& reference) = 0;
    // The message of a save that went through.
    virtual QString savedMessage() const = 0;

    // --- the shared line lookups ---
    void ProcessCellEntry(const QString& text, const QString& department);
    bool ValidateDepartment(const QString& code);
    // A Department typed over since it was checked is checked again before the line's code is
    // looked up (its stock location goes with it); false when it is not a department.
    bool departmentStillValid(int row);
    // What a code lookup came to: found, not found (the caller says so), or refused with a
    // message of its own.
    enum class Lookup { Found, NotFound, Refused };
    Lookup LoadExamByCode(const QString& code);
    bool LoadSupplyItem(const QString& code, const QString& location);
    bool isFixedRate(const QString& code);
    // Supplies are priced at the in-patient's price (false: the out-patient's).
    virtual bool suppliesAtInPatientPrice() const { return true; }
    // Runs once an examination is written on its line (the request windows warn of one already
    // charged to the patient).
    virtual void examFound(const Morvane::clsOtherRevenueRecord& exam);
    // What a database error during an examination lookup comes to (the request windows tell it
    // and refuse the line).
    virtual Lookup examLookupFailed(const db::Error& error);

    // --- the save skeleton ---
    struct Line : ChargeItem {
        int row = 0;
        // The quantity cell holds a number as a whole, or nothing ("1..5" and "3x" are none).
        bool quantityIsNumber = true;
    };
    enum class LineKind { Exam, DoctorFee, Supply };
    // Saves the lines; gives the reference they were saved under, or false.
    bool SaveCharges(QString& reference);
    LineKind kindOf(const Line& line) const;
    // Lines (rows with a Code) in grid order, with the nursing-request columns when the grid
    // shows a nursing-station request.
    std::vector<Line> collectLines() const;
    // True when some row has a description and some row a code.
    bool hasEntries() const;
    // Refuses a line whose Department or Code was typed over since its code was looked up:
    // message, editor on the code; false.
    bool checkLookups(const std::vector<Line>& lines);
    // Refuses a negative quantity or amount, and one beyond the limits: message, editor on the
    // quantity; false.
    bool checkLineValues(const std::vector<Line>& lines);
    // Refuses a line without amount (unless the window allows it): message, editor on the
    // quantity; false.
    bool checkAmounts(const std::vector<Line>& lines);
    // Refuses a line whose amount is not its price x quantity with the mark-up in force (a line
    // whose rate may be typed over, a doctor's fee and lines handed over with their amounts are
    // not computed): message, editor on the quantity; false.
    bool checkAmountsAgree(const std::vector<Line>& lines);
    // The lines' amounts were handed over by the caller (a paid or cash request): taken as given.
    virtual bool amountsAreGiven() const { return false; }
    // Tells the user which lines this save leaves out and why, and asks whether to save the
    // others. `reasons` holds a reason per line, empty for lines that are saved. False when the
    // user declines or nothing would be saved.
    bool confirmLinesLeftOut(const std::vector<Line>& lines, const std::vector<QString>& reasons);
    // The line's Quantity made the current cell with the editor on it.
    void goToQuantity(int row);
    // Prints the charge slip of a saved reference.
    void printChargeSlip(const QString& reference, const QString& patientNumber);

    // Whether the grid shows a nursing-station request (its lines bound from the database).
    bool nursingLines() const { return nursingLinesShown_; }
    void showNursingLines(const QString& idNum);

    // The patient record's civil status and sex into the option buttons.
    void setCivilStatus(const QString& code, bool emptyIsSingle);
    void setSex(const QString& sex);

    // A failed doctor-code check keeps the focus in the box: the buttons then do nothing.
    bool doctorBoxHoldsFocus() const;
    void saveThenClose(bool printSlip);
    void showLegend(bool visible);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first showing sizes the window to its contents within the screen.
    void showEvent(QShowEvent* e) override;
    // Escape belongs to the grid's editor; it never closes the window with its entries.
    void keyPressEvent(QKeyEvent* e) override;

    Kind kind_;
    ChargeGrid* lines_ = nullptr;
    Decimal markupPercent_;
    bool nursingLinesShown_ = false;
    bool validating_ = false;
    bool doctorCheckFailed_ = false;  // the last doctor-code check failed and holds the focus
    QVBoxLayout* hospitalInfo_ = nullptr;

private:
    // The parts of the window, built in this order.
    void buildTitleBand(QVBoxLayout* root, const QString& title);
    void buildNameBoxes(QVBoxLayout* root);
    void buildAddressBoxes(QVBoxLayout* root);
    QHBoxLayout* buildDoctorRow();
    void buildGridFrame(QVBoxLayout* root, QHBoxLayout* doctorRow);
    void buildBottomRow(QVBoxLayout* root);
    void setUpGrid();
    void connectHandlers();
    // Sizes the window so that no box, heading or grid line is cut, as far as the screen allows.
    void fitToScreen();
    // Every shown column at least as wide as its heading; Exam takes the width left over.
    void fitGridColumns();
    bool fitted_ = false;
};

}  // namespace requests
