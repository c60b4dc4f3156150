#pragma once
// "Request Cancellation Entry": cancels one request line, given its request number. A request of
// a patient whose account was closed today is refused; a paid (OR) request is cancelled as a cash
// request, others as the out-patient's or in-patient's.
#include "vb/Form.h"

#include <QDate>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace vb { class FlexGrid; }

class frmCancellation : public vb::Form {
    Q_OBJECT
public:
    explicit frmCancellation(QWidget* parent = nullptr);

    // Set before the window is shown; read when it loads.
    void setRequestNum(const QString& v) { requestNum_ = v; }

    QLineEdit *txtSname, *txtFname, *txtMname;
    std::array<QRadioButton*, 2> optSex{};
    std::array<QRadioButton*, 6> optCivil{};
    QLineEdit *txtBirth, *txtAge, *txtHouse, *txtBarangay, *txtTown;
    QLineEdit *txtHospNo, *txtRoomNo, *txtTransNo, *txtAdmNo, *txtCSlip, *txtTransDate;
    vb::FlexGrid* grdExams;
    QPushButton *cmdSave, *cmdClose;
    QWidget* Shape2;
    QLabel* Label6;

    // The billing date the window holds: the request's, 01/01/1900 for a paid request, invalid
    // when there is none.
    QDate HeldBillingDate() const { return billingDate_; }

    // The closed-account check: a request of a patient billed today is refused and the window
    // closes. Runs each time the last-name box gets the focus.
    void CheckClosedAccount();
    void cmdSave_Click();

public slots:
    void reject() override;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString requestNum_;
    QDate billingDate_;
};
