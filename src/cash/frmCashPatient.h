#pragma once
// "Listing": finds the patient of a pending cash item in the hospital's registers (the patient
// search's out-patient or in-patient list, or the section's own walk-in list) and fills the cash
// request entry with the patient, the item's O.R. or assessment number and the assessment's
// priced lines. An in-patient's cash request goes to the out-patient request entry instead.
#include "charges/ChargePosting.h"
#include "vb/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmCashTrans;
namespace charges { struct CashHandOver; struct PatientDetails; }
namespace vb { class FlexGrid; }

class frmCashPatient : public vb::Form {
    Q_OBJECT
public:
    explicit frmCashPatient(QWidget* parent = nullptr);
    ~frmCashPatient() override;

    // The patient name of the chosen cash item, "LAST, FIRST MIDDLE".
    void setPatientName(const QString& v) { patientName_ = v; }
    // The cash list's items of that name, as the cash list read them (handed on to the save).
    void setCashListRead(std::vector<charges::CashListItem> items) { cashListRead_ = std::move(items); }

    QComboBox* cboSearchBy;
    QLineEdit* txtName;
    QPushButton* cmdSearch;
    QLabel* lblPatientName;
    vb::FlexGrid* grdOutPatient;
    QPushButton* cmdAddNew;
    QPushButton* cmdDisplay;
    QPushButton* cmdClose;
    // The chosen item, kept out of sight: O.R. or assessment number, item code, description, amount.
    QLineEdit* txtAssessNum;
    QLineEdit* txtItemID;
    QLineEdit* txtDescription;
    QLineEdit* txtAmount;

    // Runs the search the search-by box names.
    void cmdSearch_Click();
    void cmdDisplay_Click();
    void cmdAddNew_Click();

    // Fills the cash request entry from the patient search's out-patient record and the
    // assessment's lines; false (the user told) when the assessment has no line left to take over.
    bool FillOutPatientCashTrans(frmCashTrans& target);
    // Fills and opens the in-patient cash request entry; false as above.
    bool FillInPatientCashRequest();
    // Fills the cash request entry from the walk-in list's current row; false as above.
    bool FillWalkInCashTrans(frmCashTrans& target);

    // The walk-in registration, opened by "&Add Walk-In Patient": true when a walk-in was saved.
    static void setWalkInRegistration(std::function<bool(QWidget* parent)> show);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The assessment part of a fill: the lines of the road's statement into the hand-over; false
    // when the number names no line.
    bool readAssessment(charges::CashHandOver& handOver, bool outPatientRoad);
    void fill(frmCashTrans& target, const charges::CashHandOver& handOver);
    void enableAddNew();

    QString patientName_;
    std::optional<std::vector<charges::CashListItem>> cashListRead_;
};
