/*
 * Lists the pending cash items from CashRequests::Pending in a ListForm grid and lets the user
 * pick one row. Form_Load clears any earlier choice and fills the grid. Typing in the search box
 * moves the current row through the name-ordered list. A double-click on a row, or Enter in the
 * search box, records that row's cells and every item with the same patient name, then accepts the
 * window. The caller reads the result afterwards through chosenRow, chosen and chosenNamesItems.
 */
#include "cash/frmCashList.h"

#include "cash/CashRequests.h"
#include "common/Globals.h"
#include "vb/Capitals.h"
#include "vb/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each column is a field, a heading and a width in twips; the first column has no field and serves
// as the row header.
const std::vector<ListColumn> kColumns = {
    {QString(), QString(), 250},
    {QStringLiteral("Number"), QStringLiteral("O.R. Number"), 1500},
    {QStringLiteral("PatientName"), QStringLiteral("Patient Name"), 3000},
    {QStringLiteral("ItemID"), QStringLiteral("Item ID"), 1000},
    {QStringLiteral("Description"), QStringLiteral("Item Description"), 3000},
    {QStringLiteral("Amount"), QStringLiteral("Amount"), 1200},
};

}  // namespace

frmCashList::frmCashList(QWidget* parent)
    : ListForm(QStringLiteral("frmCashList"), QStringLiteral("Listing"), QStringLiteral("grdResult"), kColumns, parent) {
    setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the patient you want to process."));
    auto* searchLabel = new QLabel(QStringLiteral("Search"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    addToButtonRow(searchLabel);
    addToButtonRow(txtSearch);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmCashList::reject);
    onChoose(&frmCashList::grdResult_DblClick);
    // Typed letters are upper-cased as they come; every change positions the list.
    vb::typeInCapitals(txtSearch);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { guarded([this] { txtSearch_Change(); }); });
    // Enter hands over the row the search made current; Down moves into the list. The box takes
    // the first typing.
    watchSearchBox(txtSearch, [this] { guarded([this] { grdResult_DblClick(); }); });
    searchBoxTakesFocusWhenShown();
}

void frmCashList::Form_Load() {
    // Reset on each load, so a window that is shown again reports no choice until a row is picked.
    chosen_ = 0;
    chosenCells_.clear();
    showRows(cash::CashRequests(SQLConnection()).Pending());
}

void frmCashList::txtSearch_Change() {
    vb::FlexGrid* g = grid();
    if (dataRows() == 0) return;
    const QString wanted = txtSearch->text().toUpper();
    const int name = columnOf(QStringLiteral("PatientName"));
    // Repainting is suspended while the current row moves, so the grid is redrawn once.
    g->setUpdatesEnabled(false);
    int r = g->FixedRows();
    // Compared by character codes, as the list is ordered by name.
    while (QString::compare(g->TextMatrix(r, name).toUpper(), wanted, Qt::CaseSensitive) < 0 && r < g->Rows() - 1) ++r;
    g->setRow(r);
    g->setTopRow(r);
    g->setUpdatesEnabled(true);
}

void frmCashList::grdResult_DblClick() {
    // An empty list hands nothing over.
    if (!hasCurrentRow()) return;
    chosen_ = grid()->Row();
    chosenCells_.clear();
    // The cells are stored in column order, which is how chosen() finds a field by its column
    // index.
    for (const ListColumn& c : columns()) chosenCells_ << cell(chosen_, c.field);
    chosenNames_.clear();
    const QString name = cell(chosen_, QStringLiteral("PatientName")).trimmed().toUpper();
    // Matches by trimmed, upper-cased name only, starting from row 1; the chosen row itself is
    // always among the items gathered.
    for (int r = 1; r < grid()->Rows(); ++r)
        if (cell(r, QStringLiteral("PatientName")).trimmed().toUpper() == name)
            chosenNames_.push_back({cell(r, QStringLiteral("Number")), cell(r, QStringLiteral("PatientName")),
                                    cell(r, QStringLiteral("ItemID"))});
    accept();
}

QString frmCashList::chosen(const QString& field) const {
    for (size_t i = 0; i < columns().size(); ++i)
        if (columns()[i].field == field) return chosenCells_.value(int(i));
    return QString();
}

