#pragma once
// The results waiting for verification, searched by the patient's last name. A double-click (or
// Enter) on a result closes the list and opens its read-only view, where it is verified.
#include "vb/ListForm.h"

class QLineEdit;

class frmVerificationList : public ListForm {
    Q_OBJECT
public:
    explicit frmVerificationList(QWidget* parent = nullptr);

    QLineEdit* txtLastName;
    QToolButton* cmdSearch;
    vb::FlexGrid* grdVerify;
    QPushButton* cmdClose;

    void cmdSearch_Click();
    void grdVerify_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString searched_;  // the last name the list was searched by
};
