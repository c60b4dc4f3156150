#pragma once
// "Reprint Charge Slip": finds an in-patient or out-patient, lists the section's charge lines of
// that patient with the charge slip of each, and prints the charge slip of the chosen line again.
// The print is always of the patient the window shows.
#include "vb/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }
namespace cash { class PatientSearchFrame; }

class frmReprint : public vb::Form {
    Q_OBJECT
public:
    explicit frmReprint(QWidget* parent = nullptr);

    QComboBox* cmbPatientCode;
    QLineEdit *txtIdNum, *txtHospNum, *txtLastName, *txtFirstName, *txtMiddleName;
    vb::FlexGrid* grdTable;
    QPushButton *cmdPrint, *cmdClose;

    // The admission number of the patient last taken ("" before one is taken).
    QString AdmissionNumber() const { return admission_; }

    void Search();
    void LoadCharges();
    void PrintChargeSlip();
    void cmdPrint_Click();

protected:
    void Form_Load() override;

private:
    void takePatient(const QString& idNumber, const QString& hospitalNumber, const QString& last, const QString& first,
                     const QString& middle);
    void loadAndFocus();
    void grdTable_RowColChange();

    cash::PatientSearchFrame* search_;
    QString admission_;
};
