#pragma once
// "Patient's Ledger": finds an in-patient or out-patient through the patient search component
// and prints the patient's ledger (Report/OBLedger.rpt). The ledger printed is always that of the
// patient the window shows.
#include "vb/Form.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace cash { class PatientSearchFrame; }

class frmLedger : public vb::Form {
    Q_OBJECT
public:
    explicit frmLedger(QWidget* parent = nullptr);

    QComboBox* cmbPatientCode;
    QLineEdit *txtIDNum, *txtHospNum, *txtLastName, *txtFirstName, *txtMiddleName;
    QPushButton *cmdView, *cmdClose;

    // The 18 values the ledger report is given, by its parameter names in its order, for the
    // patient now shown.
    QList<QPair<QString, QVariant>> LedgerValues() const;

    void Search();
    void cmdView_Click();

protected:
    void Form_Load() override;

private:
    void PrintLedger();

    // The values kept from the last patient found: name, street, town, account, company,
    // identifier, hospital number, room, admission date and time, discharge date and time.
    QStringList ledger_;
    QString kind_;  // "I" or "O": the kind of the patient found
    cash::PatientSearchFrame* search_;
};
