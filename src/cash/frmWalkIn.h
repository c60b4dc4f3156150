#pragma once
// "Walk-In Patient Entry": registers a patient who comes to the section without a hospital
// record under a new walk-in number. Shown modally, with nothing set beforehand; NewEntry tells
// the caller afterwards whether a walk-in was registered.
#include "vb/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cash { struct WalkInRecord; }

class frmWalkIn : public vb::Form {
    Q_OBJECT
public:
    explicit frmWalkIn(QWidget* parent = nullptr);

    // True when the window closed by registering a walk-in, false when it closed by "&Close".
    bool NewEntry() const { return newEntry_; }
    // The walk-in number of the last registration of this window (empty before one).
    QString WalkInNumber() const { return walkInNumber_; }

    QLineEdit *txtSname, *txtFname, *txtMname, *txtBirth, *txtAge, *txtHouse, *txtBarangay, *txtTown;
    std::array<QRadioButton*, 2> optSex{};
    std::array<QRadioButton*, 6> optCivil{};
    QPushButton *cmdSave, *cmdClose, *cmdAddress;

    void cmdSave_Click();
    void cmdClose_Click();
    void cmdAddress_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // The age box takes the age the birth date gives, when the birth-date box holds a date.
    void fillAge();
    cash::WalkInRecord record() const;

    QLabel* lblTitle = nullptr;
    QString zipCode_;
    QString walkInNumber_;
    bool newEntry_ = false;
};
