#include "frmRegisteredOPD.h"

#include "RegisteredOutpatients.h"
#include "common/ColorScheme.h"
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

frmRegisteredOPD::frmRegisteredOPD(QWidget* parent)
    : GridPickList(QStringLiteral("frmRegisteredOPD"), QStringLiteral("Registered Outpatients"), parent) {
    lblLabel0 = captionBand("lblLabel0", QStringLiteral("Registered Outpatients"), 500);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    chkCurrent->setChecked(true);

    auto* searchFrame = new QGroupBox(this);
    searchFrame->setLayout(searchRow(chkCurrent));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel0);
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame(QStringLiteral("Patient List")), 1);
    layout->addLayout(buttonRow());
    setFixedSize(vb::twips(9210), vb::twips(7050));

    watchKeys(txtSearch, grdTable, OnFocus::KeepSelection);
    ColorScheme::Follow(*this, lblLabel0, lblLabel0);
    connect(chkCurrent, &QCheckBox::clicked, this, [this] { searchReportingErrors(); });
}

frmRegisteredOPD::~frmRegisteredOPD() = default;

void frmRegisteredOPD::loadList() { startSearch({QStringLiteral("Last Name"), QStringLiteral("Admission #")}, patientRecord_); }

void frmRegisteredOPD::runSearch() {
    using namespace RegisteredOutpatients;
    const db::Recordset rs = openWaiting(List(chkCurrent->isChecked() ? Registrations::CurrentOnly : Registrations::All,
                                              SearchBy(cmbSearch->currentIndex()), txtSearch->text().trimmed()));
    if (rs.isEmpty()) {
        // Down to the header and one empty row.
        grdTable->setRows(2);
        grdTable->Clear();
        layoutGrid();
    } else {
        grdTable->bind(rs);
        layoutGrid();
        cmdSelect->setEnabled(true);
    }
}

void frmRegisteredOPD::layoutGrid() {
    static const int widths[] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* const headers[] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setColWidth(c, widths[c]);
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::moveIntoList() {
    grdTable->setRow(1);
    GridPickList::moveIntoList();
}
