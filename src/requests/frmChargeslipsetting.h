#pragma once
#include "db/ShownRecord.h"
#include "vb/Form.h"
// The charge-slip counter settings: the counter the next charge-slip number ("C" + counter + "W")
// is drawn from, and the switch that shows the next number on the main window. Opened from the
// main window's "Charge Slip Settings" button and its "Chargeslip Settings" menu item; only the
// menu item offers the switch. Escape leaves the window without changing the counter.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class frmChargeslipsetting : public vb::Form {
    Q_OBJECT
public:
    // chargeSlipSettingsFromMenu: opened from the menu item, which offers the switch.
    explicit frmChargeslipsetting(QWidget* parent = nullptr, bool chargeSlipSettingsFromMenu = false);
    ~frmChargeslipsetting() override;

    // The highest counter a charge-slip number may carry.
    static constexpr qlonglong HighestCounter = 999999999;

    // True when the charge-slip number "C" + counter + "W" was already issued.
    bool Get_Refnum(const QString& counter);

    QLabel* Label3;   // the hint
    QLabel* Label1;   // "Charge Slip"
    QLineEdit* txtChargeslip;
    QLabel* Label2;   // "Proceed", on its button picture
    QCheckBox* chkActive;

    // Opened from the menu item: the switch is offered.
    const bool ChargeSlipSettingsFromMenu;

    void Form_Load() override;
    void Proceed();
    // Writes the switch from the box and shows or hides the main window's next-number labels.
    void chkActive_Click();

protected:

private:
    db::ShownRecord shown_;  // the stored counter as the window loaded it
};
