#pragma once
// What the request windows share (in-patient, out-patient and cash request entry): the window's
// layout, the patient boxes, the requesting doctor's check, and the skeleton of a save (checks,
// the lines a window leaves out, one transaction, the slip print). A request window adds which
// lines it leaves out and how it sends a line. The line rules (lookups, prices, mark-up) are
// ChargeLineWindow's, shared with the assessment entry.
#include "charges/ChargeLineWindow.h"

#include <functional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace charges {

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

class ChargeEntryWindow : public ChargeLineWindow {
    Q_OBJECT
public:
    ~ChargeEntryWindow() override;

    // Fills the patient's boxes, the patient number and the requesting doctor.
    void setPatient(const PatientDetails& patient);
    // A request taken over keeps the patient it names: the patient's boxes are locked.
    void lockPatientBoxes();
    // Shows the counter of the next charge slip in lblChargeslip.
    void readNextSlipCounter();

    // --- the request windows' own controls (names as the windows document them) ---
    QWidget* pctTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QRadioButton* optSex[2] = {};
    QRadioButton* optCivil[6] = {};
    QLineEdit* txtBirth = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtTown = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QPushButton* cmdFilm = nullptr;
    QLabel* lblDeptCodes = nullptr;
    // The department legend, one label a department (three made with the window, more as the
    // legend needs).
    std::vector<QLabel*> lblDept;
    QLabel* Label10 = nullptr;
    QLabel* lblChargeslip = nullptr;

    // Event handlers, public so the windows' callers and tests can drive them as clicks do.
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
    // on every entry of a Department cell.
    enum class Kind { InPatient, OutPatient, Cash };
    bool outPatientLayout() const { return kind_ != Kind::InPatient; }
    ChargeEntryWindow(Kind kind, const QString& title, QWidget* parent);

    // --- what the request windows do differently ---
    // The admission or OPD number the lines are charged to.
    virtual QString patientNumber() const = 0;
    // Shows the admission or OPD number (and the admission date) of a patient handed over.
    virtual void showPatientNumber(const PatientDetails& patient) = 0;
    // Checks before Save and Save/Print (the out-patient's requesting doctor).
    virtual bool readyToSave() { return true; }
    // Where the patient-number box sits in the "Hospital Information" frame.
    virtual void addPatientNumberBoxes(QVBoxLayout* frame) = 0;
    // Warns of an examination already charged to the patient.
    void examFound(const Morvane::clsOtherRevenueRecord& exam) override;

    // --- what the request windows' saves do differently ---
    // Why this save leaves a line out; empty when the line is saved.
    virtual QString leftOutReason(const Line& line) const;
    // Whether a line without amount may be saved (a paid request's).
    virtual bool zeroAmountAllowed() const { return false; }
    // The message naming a line without amount.
    virtual void tellMissingQuantity(const Line& line) = 0;
    // Whether the lines this save leaves out are still reported to the nursing station (handed to
    // saveLines as reportOnly).
    virtual bool reportsLinesLeftOut() const { return false; }
    // Whom and where the lines are charged to.
    virtual ChargeTarget chargeTarget() const = 0;
    // Saves the lines (those the save keeps, in grid order) through the posting's save of this
    // window's request; gives the reference they were saved under, or an empty text when no line
    // was charged (every line only reported).
    virtual QString saveLines(ChargePosting& posting, const std::vector<ChargeItem>& lines) = 0;
    // A line as the caller handed it over (an examination of a payment or assessment).
    virtual bool isHandedOverLine(const Line&) const { return false; }
    // The message of a save that went through.
    virtual QString savedMessage() const = 0;

    // --- the save skeleton ---
    using LineKind = ChargeKind;
    // Saves the lines; gives the reference they were saved under (empty when the lines were only
    // reported), or false.
    bool SaveCharges(QString& reference);
    LineKind kindOf(const Line& line) const;
    // Lines (rows with a Code) in grid order, with the nursing-request columns when the grid
    // shows a nursing-station request.
    std::vector<Line> collectLines() const;
    // True when some row has a description and some row a code.
    bool hasEntries() const;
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
    // others (where every line is left out and the nursing station hears of such lines, whether
    // to tell it of them). `reasons` holds a reason per line, empty for lines that are saved.
    // False when the user declines or nothing would be saved or reported.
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

    void saveThenClose(bool printSlip);
    void showLegend(bool visible);
    void addLegendLabel();
    QGridLayout* legendGrid_ = nullptr;  // the legend's labels, three a row

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The out-patient windows open with the keyboard on the lines.
    void showEvent(QShowEvent* e) override;
    // Escape belongs to the grid's editor; it never closes the window with its entries.
    void keyPressEvent(QKeyEvent* e) override;

    Kind kind_;
    bool nursingLinesShown_ = false;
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
};

}  // namespace charges
