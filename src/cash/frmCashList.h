#pragma once
// "Listing": the pending cash items (paid or assessed examinations of the section), one row per
// item, with an incremental search by patient name. Choosing a row hands its patient and its
// O.R. or assessment number over to the cash patient selection.
#include "charges/ChargePosting.h"
#include "vb/ListForm.h"

#include <vector>

class QLineEdit;

class frmCashList : public ListForm {
    Q_OBJECT
public:
    explicit frmCashList(QWidget* parent = nullptr);

    QLineEdit* txtSearch;
    QPushButton* cmdClose;

    // The row chosen (1-based data row), 0 while none was chosen.
    int chosenRow() const { return chosen_; }
    // The chosen row's cells: O.R. or assessment number, patient name, item code, description, amount.
    QString chosen(const QString& field) const;
    // The items of the list whose patient name is the chosen row's, as the list read them.
    const std::vector<charges::CashListItem>& chosenNamesItems() const { return chosenNames_; }

    // Makes current the first row whose name is not below the text (compared upper-cased), the
    // last row when every name is below it, and scrolls it to the top.
    void txtSearch_Change();
    void grdResult_DblClick();

protected:
    void Form_Load() override;

private:
    int chosen_ = 0;
    QStringList chosenCells_;
    std::vector<charges::CashListItem> chosenNames_;
};
