#pragma once
// A request window made of a patient panel, the order grid in its "Item List" frame and the
// Save, Cancel and Delete buttons: the central-supply window and the older laboratory window.
// A refused patient keeps no lines and cannot be saved to; another patient starts afresh.
#include "assessment/NursingLogBook.h"
#include "assessment/OrderGrid.h"
#include "assessment/PatientPanel.h"
#include "vb/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace assessment {

class OrderEntryWindow : public vb::Form {
    Q_OBJECT
public:
    OrderGrid& orders() { return *grid_; }
    // The rows the window would send, each with its log-book values.
    virtual LogBookRequest Request() const = 0;

protected:
    struct Setup {
        QString caption;
        RequestDepartment department;
        QString saveError;  // the text before a failed save's description
        int gridTwips;
        OrderGrid::Description grid;
        bool nameUpperCase = true;  // the patient's name box upper-cases what is typed
    };
    OrderEntryWindow(QWidget* parent, const Setup& setup);

    void Form_Load() override;
    // The patient changed: the lines go and the list waits for an accepted patient.
    void clearItems();
    void txtPname_Enter();
    virtual void afterAccept() {}
    // Enter in a quantity cell: a quantity not above zero (or no number) is told and stops the key;
    // else the box's trimmed text is stored in `column` of the row (the window prices the line).
    bool storeQuantity(int row, int column, QLineEdit& box);
    // The columns of the order grid that a log-book line takes.
    struct LineColumns {
        int code, description, quantity, amount, remarks, mark;
    };
    // The log-book line of a grid row as far as the row and the patient give it: the patient's
    // numbers and kind, the row's item, amount, quantity, remarks, description and mark (trimmed),
    // and the signed-in encoder. The window fills in the rest.
    LogBookLine gridLine(int row, const LineColumns& columns) const;

    PatientPanel panel_;
    QGroupBox* fmeItemList;
    QLabel* lblMessage;
    QPushButton *cmdSave, *cmdCancel, *cmdDelete;  // cmdMedOption(0), (1), (2)
    OrderGrid* grid_;
    bool hasPatient_ = false;
    DeptPatient patient_;
    // What the log book showed of each item when it was put on the grid (the save reads it again).
    KnownFindings known_;

private:
    void cmdSave_Click();
    Setup setup_;
};

}  // namespace assessment
