#pragma once
// The central-supply request window: supplies and medicines requested for a confined patient or
// an out-patient, typed into the order grid and written to the nursing log book in one save.
#include "assessment/DeptPatient.h"
#include "assessment/OrderGrid.h"
#include "vb/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace assessment {
class OrderGrid;
class LogBookRequest;

class frmCSEntry : public vb::Form {
    Q_OBJECT
public:
    explicit frmCSEntry(QWidget* parent = nullptr);

    OrderGrid& orders() { return *grid_; }
    // The rows this window would send, each with its 22 log-book values.
    LogBookRequest Request() const;

protected:
    void Form_Load() override;

private:
    void txtPname_Enter();
    void cmdSave_Click();
    void acceptPatient(const PatientSearchResult& found);
    void clearItems();
    OrderGrid::Commit commitCode(int row, QLineEdit& box);
    OrderGrid::Commit commitFrequency(int row, QLineEdit& box);
    OrderGrid::Commit commitQuantity(int row, QLineEdit& box);

    QRadioButton* optOPD;        // optType(1)
    QRadioButton* optConfined;   // optType(2)
    QLineEdit *txtPname, *txtHospNum, *txtIdNum, *txtRoomNo, *txtAgeSex, *txtDocID;
    QGroupBox* fmeItemList;
    QLabel* lblMessage;
    QPushButton *cmdSave, *cmdCancel, *cmdDelete;  // cmdMedOption(0), (1), (2)
    OrderGrid* grid_;
    bool codeEntered_ = false;  // the skip list grows after the first code
    bool hasPatient_ = false;
    DeptPatient patient_;
};

// The "CSSR Request" button of the main window.
void RunCSEntry(QWidget* parent);

}  // namespace assessment
