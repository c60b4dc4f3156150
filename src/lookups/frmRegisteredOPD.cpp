/*
 * A dialog listing registered out-patients for the user to pick from. The constructor builds the
 * controls and wiring on SearchListForm. Form_Load offers two search kinds, puts the given patient
 * record in the search box and runs the first search. Each run queries RegisteredOutpatients::List
 * with the current-only check, the chosen kind and the trimmed text, then binds the rows or shows
 * an empty list. The Select button is enabled only when rows came back.
 */
#include "frmRegisteredOPD.h"

#include "common/ColorScheme.h"
#include "RegisteredOutpatients.h"
#include "SharedLookups.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::vector<ListColumn> registrationColumns() {
    // The first column is a row header with no field; the other five bind the registration's
    // number, names and admission date.
    return {{QString(), QString(), 200},
            {QStringLiteral("IDNum"), QStringLiteral("Adm #"), 1000},
            {QStringLiteral("LastName"), QStringLiteral("Last Name"), 2000},
            {QStringLiteral("FirstName"), QStringLiteral("First Name"), 2000},
            {QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 2000},
            {QStringLiteral("AdmDate"), QStringLiteral("Adm. Date"), 1500}};
}

}  // namespace

frmRegisteredOPD::frmRegisteredOPD(QWidget* parent)
    : SearchListForm(QStringLiteral("frmRegisteredOPD"), QStringLiteral("Registered Outpatients"), QStringLiteral("grdTable"),
                     registrationColumns(), parent, Binding::TableOnly) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeSearchBoxes();
    grdTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    lblLabel0 = addCaptionBand(QStringLiteral("lblLabel0"), QStringLiteral("Registered Outpatients"), 500);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    // Checked by default, so the first list shows current registrations only.
    chkCurrent->setChecked(true);
    auto* searchFrame = new QGroupBox(this);
    searchFrame->setLayout(searchRow(cmbSearch, txtSearch, chkCurrent));
    addAboveList(searchFrame);
    setListFrame(QStringLiteral("Patient List"));
    addSelectAndClose();
    setFixedSize(vb::twips(9210), vb::twips(7050));

    // Down starts the list at its first row.
    searchAsTyped([this] { downToFirstRow(); });
    ColorScheme::Follow(*this, lblLabel0, lblLabel0);
    // Ticking or clearing the box re-runs the search at once with the current text.
    connectGuarded(chkCurrent, &QCheckBox::clicked, [this] { runSearch(); });
}

frmRegisteredOPD::~frmRegisteredOPD() = default;

void frmRegisteredOPD::Form_Load() {
    startPicking();
    cmbSearch->clear();
    // The order must match SearchBy: the combo index is cast straight to it when searching, so
    // index 0 searches by last name and 1 by admission number.
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    // The value clsOutpatientSearch set, the typed admission number, becomes the first search
    // text.
    txtSearch->setText(patientRecord_);
    guarded([this] { runSearch(); });
}

void frmRegisteredOPD::runSearch() {
    using namespace RegisteredOutpatients;
    // The search box text is trimmed, so leading or trailing spaces never reach the query.
    const db::Recordset rs = openWaiting(List(chkCurrent->isChecked() ? Registrations::CurrentOnly : Registrations::All,
                                              SearchBy(cmbSearch->currentIndex()), txtSearch->text().trimmed()));
    if (rs.isEmpty()) {
        // Down to the header and one empty row.
        grdTable->setRows(2);
        grdTable->Clear();
        // Clear resets the grid, so the column count is set again before fitting.
        grdTable->setCols(6);
        fitColumns();
        // With no row there is nothing to pick, so Select stays off until a search finds one.
        cmdSelect->setEnabled(false);
    } else {
        showRows(rs);
        grdTable->setCols(6);  // the registration's number, names and date
        cmdSelect->setEnabled(true);
    }
}
