#pragma once
// The older laboratory request window, which no window opens any more: the central-supply
// window turned to laboratory exams, one log-book row per complete line, in one transaction.
#include "assessment/DeptPatient.h"
#include "assessment/OrderGrid.h"
#include "vb/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace assessment {
class LogBookRequest;

class frmLabRequest_ : public vb::Form {
    Q_OBJECT
public:
    explicit frmLabRequest_(QWidget* parent = nullptr);

    // The rows this window would send, each with its 24 log-book values.
    LogBookRequest Request() const;

protected:
    void Form_Load() override;

private:
    void txtPname_Enter();
    void cmdSave_Click();
    void clearItems();
    OrderGrid::Commit commitCode(int row, QLineEdit& box);
    OrderGrid::Commit commitQuantity(int row, QLineEdit& box);

    QRadioButton *optOPD, *optConfined;  // optType(1), optType(2)
    QLineEdit *txtPname, *txtHospNum, *txtIdNum, *txtRoomNo, *txtAgeSex;
    QGroupBox* fmeItemList;
    QLabel* lblMessage;
    QPushButton *cmdSave, *cmdCancel, *cmdDelete;  // cmdMedOption(0), (1), (2)
    OrderGrid* grid_;
    bool hasPatient_ = false;
    DeptPatient patient_;
};

}  // namespace assessment
