/*
 * Builds the shared pick-list window on ListForm: a right-aligned title band, the grid, and Select
 * and Close. A choice is taken from column 1 of the current row and handed to acceptPick.
 */
#include "films/RequestLists.h"

#include <QLabel>
#include <QVBoxLayout>

namespace films {

RequestPickList::RequestPickList(const QString& objectName, const QString& caption, const QString& band,
                                 std::vector<ListColumn> columns, QWidget* parent)
    : ListForm(objectName, caption, QStringLiteral("grdTable"), std::move(columns), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ListTitle title(band, 0x808080);
    title.titleName = QStringLiteral("lblLabel");
    lblLabel = setTitleBand(title);
    lblLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    followColorScheme(lblLabel->parentWidget(), lblLabel);
    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), &RequestPickList::cmdSelect_Click);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &RequestPickList::cmdClose_Click);
    // A choice made in the list counts only while Select is enabled, the same as pressing Select.
    onChoose([this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    resize(720, 420);
}

void RequestPickList::Form_Load() { startPicking(); }

QString RequestPickList::takeRow(int row) { return grid()->TextMatrix(row, 1); }

void RequestPickList::cmdSelect_Click() {
    const int row = grid()->Row();
    // Row 0 is left out, and a row outside the grid picks nothing.
    if (row < 1 || row >= grid()->Rows()) return;
    acceptPick(takeRow(row));
}

void RequestPickList::cmdClose_Click() { giveUp(); }

}  // namespace films
