#pragma once
// "File Numbers Used": the last file number issued and the file numbers listed in one of four
// ways. Read-only.
#include "vb/ListForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmFileNumbers : public ListForm {
    Q_OBJECT
public:
    explicit frmFileNumbers(QWidget* parent = nullptr);

    QLabel* lblLastNumber;
    QComboBox* cmbDisplay;
    QLineEdit* txtSearch;
    QPushButton* cmdClose;

    // Lists the file numbers for the display mode and the search box's text.
    void ListFileNumbers();
    void cmbDisplay_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
