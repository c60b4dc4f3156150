#pragma once
// The section's transactions whose request forms can be printed: a charge slip, or a paid (OR)
// assessment. Printing a form marks the transaction's rows printed; a printed form can be printed
// again. Opened from the main window's toolbar button.
#include "vb/ListForm.h"

#include <QColor>
#include <QPixmap>
#include <array>

class QLabel;
class QToolButton;

class frmTransaction : public ListForm {
    Q_OBJECT
public:
    explicit frmTransaction(QWidget* parent = nullptr);
    ~frmTransaction() override;

    // Loads the list: on the window's loading and after every print.
    void ShowList();

    // The two marker pictures: 1 not printed, 2 printed.
    std::array<QPixmap, 2> ImageList1;
    // The marker a data row shows (1 or 2; 0 for no row), and a cell's background.
    int MarkerOf(int row) const;
    QColor CellBackColor(int row, int col) const;
    // "0" while the last loading found no row; printing is refused then.
    QString EmptyListGuard() const { return guard_; }

    QToolButton* ToolbarButton2;  // closes the window
    vb::FlexGrid* grdList;
    QLabel* Label3;  // the hint
    QLabel* Label2;  // "Print Request Form", on its button picture

    void Form_Load() override;
    void PrintRequestForm();
    void ToolbarButton2_Click();

private:
    QString guard_;
};
