#pragma once
// "Enter PF Fee": the doctor's-fee box of the in-patient entry. It writes the fee into the
// Amount of the grid's current line; OK is its only way out.
#include "vb/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmPF : public vb::Form {
    Q_OBJECT
public:
    // The fee goes into the Amount of the current line of `lines`.
    explicit frmPF(vb::FlexGrid* lines, QWidget* parent = nullptr);

    QLabel* lblCaption;
    QLineEdit* Text1;
    QPushButton* cmdOK;

    void cmdOK_Click();

protected:
    void reject() override;  // Escape does not close the box
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vb::FlexGrid* lines_;
    bool done_ = false;
};
