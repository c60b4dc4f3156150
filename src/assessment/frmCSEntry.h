#pragma once
// The central-supply request window: supplies and medicines requested for a confined patient or
// an out-patient, typed into the order grid and written to the nursing log book in one save.
#include "assessment/OrderEntryWindow.h"

class QLineEdit;

namespace assessment {

class frmCSEntry : public OrderEntryWindow {
    Q_OBJECT
public:
    explicit frmCSEntry(QWidget* parent = nullptr);

    // The rows this window would send, each with its 22 log-book values.
    LogBookRequest Request() const override;

protected:
    void Form_Load() override;
    void afterAccept() override;

private:
    OrderGrid::Commit commitCode(int row, QLineEdit& box);
    OrderGrid::Commit commitFrequency(int row, QLineEdit& box);
    OrderGrid::Commit commitQuantity(int row, QLineEdit& box);

    QLineEdit* txtDocID;
    bool codeEntered_ = false;  // the skip list grows after the first code
};

// The "CSSR Request" button of the main window.
void RunCSEntry(QWidget* parent);

}  // namespace assessment
