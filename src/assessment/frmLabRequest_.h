#pragma once
// The older laboratory request window, which no window opens any more: the central-supply
// window turned to laboratory exams, one log-book row per complete line, in one transaction.
#include "assessment/OrderEntryWindow.h"

class QLineEdit;

namespace assessment {

class frmLabRequest_ : public OrderEntryWindow {
    Q_OBJECT
public:
    explicit frmLabRequest_(QWidget* parent = nullptr);

    // The rows this window would send, each with its 24 log-book values.
    LogBookRequest Request() const override;

protected:
    void Form_Load() override;

private:
    OrderGrid::Commit commitCode(int row, QLineEdit& box);
    OrderGrid::Commit commitQuantity(int row, QLineEdit& box);
};

}  // namespace assessment
