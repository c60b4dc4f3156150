#pragma once
// A pick list searched by a kind of search and a text (the registered out-patients, the pending
// requests, the patients with results): the kinds (`cmbSearch`), the text (`txtSearch`, typed in
// capitals, searched again as it is typed), the list (`grdTable`), "&Select" and "&Close". The
// pick is the first column of the chosen row; Select, a double-click or Enter on a row choose it
// while Select is enabled.
#include "vb/ListForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class SearchListForm : public ListForm {
    Q_OBJECT
public:
    ~SearchListForm() override;

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    vb::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Lists the rows for the kind of search and the text now chosen.
    virtual void runSearch() = 0;

protected:
    using ListForm::ListForm;

    // Makes the kinds and the text box; the window places them (searchRow).
    void makeSearchBoxes();
    // "&Select" (disabled until a search lists rows) and "&Close" at the bottom right, and the
    // choice of a row.
    void addSelectAndClose();
    // The text box takes the keyboard when the window is shown; its Enter and its typing search,
    // its Down runs `onDown` (none: into the list).
    void searchAsTyped(std::function<void()> onDown = {}, OnFocus onFocus = OnFocus::KeepSelection);
    // Down from the text box: the list's first row, with the keyboard.
    void downToFirstRow();
    // Hands back the first column of the current row.
    void selectCurrent();
};
