#pragma once
// "Charge Slip Cancellation Entry": one charge slip with its patient and every line still
// standing; "&Cancel Charge Slip" reverses them all, each by the rule of its department, after
// the user confirms. A paid (OR) slip is refused.
#include "vb/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmCancelChargeSlip : public vb::Form {
    Q_OBJECT
public:
    explicit frmCancelChargeSlip(QWidget* parent = nullptr);

    // Set before the window is shown; read when it loads.
    void setIDNum(const QString& v) { idNum_ = v; }
    void setHospNum(const QString& v) { hospNum_ = v; }
    void setRefNum(const QString& v) { refNum_ = v; }
    void setTransDate(const QString& v) { transDate_ = v; }
    void setRoomID(const QString& v) { roomId_ = v; }  // kept; the window does not use it

    // Fills and lays out the list of the slip's lines.
    void LoadChargeSlip();

    QLineEdit *txtSname, *txtFname, *txtMname;
    QLineEdit *txtHospNo, *txtAdmNo, *txtCSlip, *txtTransDate;
    vb::FlexGrid* grdExams;
    QLabel* lblHint;
    QPushButton *cmdSave, *cmdClose;
    QWidget* Shape2;
    QLabel* Label6;

    void cmdSave_Click();

protected:
    void Form_Load() override;

private:
    QString idNum_, hospNum_, refNum_, transDate_, roomId_;
};

// The main window's cancellation road: the user picks a request offered for cancellation, and
// the window shows its charge slip. Nothing picked: nothing opens.
void CancelChargeSlip(QWidget* parent);
