/*
 * Builds the search controls of a ListForm pick list: the grid comes from the ListForm, Select and
 * Close are its buttons, and the box's search callback runs runSearch through guarded.
 */
#include "lookups/SearchListForm.h"

#include "vb/Capitals.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

SearchListForm::~SearchListForm() = default;

void SearchListForm::makeSearchBoxes() {
    grdTable = grid();
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    vb::typeInCapitals(txtSearch);
}

void SearchListForm::addSelectAndClose() {
    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), &SearchListForm::selectCurrent);
    cmdSelect->setEnabled(false);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &SearchListForm::giveUp);
    onChoose(&SearchListForm::selectCurrent);
}

void SearchListForm::searchAsTyped(std::function<void()> onDown, OnFocus onFocus) {
    searchBoxTakesFocusWhenShown();
    watchSearchBox(txtSearch, [this] { guarded([this] { runSearch(); }); }, std::move(onDown), onFocus);
}

void SearchListForm::downToFirstRow() {
    // Row 1, since selectCurrent never picks row 0.
    grdTable->setRow(1);
    grdTable->setFocus();
}

void SearchListForm::selectCurrent() {
    const int row = grdTable->Row();
    // The code is column 1 of the row; only rows 1 to Rows()-1 are picked, and only while Select
    // is enabled.
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdTable->Rows()) return;
    acceptPick(grdTable->TextMatrix(row, 1));
}
