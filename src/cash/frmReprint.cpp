/*
 * Finds an in-patient or out-patient through the shared search frame, lists the patient's charges
 * and reprints the charge slip of the chosen row. Search takes a patient into admission_ only when
 * the patient is found and, for out-patients, only when the registration is active. LoadCharges
 * refills the grid for admission_, and the row the user lands on decides whether Print is enabled.
 * Printing always uses admission_, not the text in the box.
 */
#include "cash/frmReprint.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/PatientSearchFrame.h"
#include "cash/SlipWidgets.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Ferrago.h"
#include "lookups/clsOutpatientSearch.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/ListForm.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Column {
    const char* heading;
    int twips;
};
// The seven data columns, with their widths in twips, shown at grid columns 1 to 7; column 0 is
// the fixed row-header column.
const Column kColumns[] = {{"REF. #", 1000}, {"DATE", 2000},  {"CODE", 1000},   {"DESCRIPTION", 3000},
                           {"QTY", 1000},    {"AMOUNT", 1000}, {"ENCODER", 1000}};

// The list's columns as the skeleton lays them: each at least its width, and as wide as its
// heading and its longest value, so that no description is cut.
std::vector<ListColumn> listColumns() {
    // The leading 200-twip entry stands for the fixed column 0, ahead of the seven data columns.
    std::vector<ListColumn> out{{QString(), QString(), 200}};
    for (const Column& c : kColumns) out.push_back({QString(), QString::fromLatin1(c.heading), c.twips});
    return out;
}

QString quantityText(const db::Recordset& rs) {
    const double q = rs.number(QStringLiteral("Quantity"));
    // A zero quantity shows blank; any other is shown without decimals, so 2 gives "2".
    return q == 0 ? QString() : vb::Format(q, QStringLiteral("0"));
}

QString amountText(const db::Recordset& rs) {
    const double a = rs.number(QStringLiteral("Amount"));
    // A zero amount shows blank; any other gets two decimals, so 150 gives "150.00".
    return a == 0 ? QString() : vb::Format(a, QStringLiteral("0.00"));
}

}  // namespace

frmReprint::frmReprint(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmReprint"));
    setWindowTitle(QStringLiteral("Reprint Charge Slip"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    search_ = new cash::PatientSearchFrame(this, "txtIdNum", [this] { Search(); });
    cmbPatientCode = search_->cmbPatientCode;
    txtIdNum = search_->admission;
    txtHospNum = search_->txtHospNum;
    txtLastName = search_->txtLastName;
    txtFirstName = search_->txtFirstName;
    txtMiddleName = search_->txtMiddleName;

    auto* charges = new QGroupBox(QStringLiteral("Charges"), this);
    charges->setStyleSheet(search_->frame->styleSheet());
    charges->setFont(search_->frame->font());
    grdTable = new vb::FlexGrid(charges);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(charges))->addWidget(grdTable);

    cmdPrint = cash::NamedButton(this, "cmdPrint", QStringLiteral("&Print"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_->frame);
    layout->addWidget(charges, 1);
    layout->addLayout(buttons);
    resize(vb::twips(11000), vb::twips(7500));

    connectGuarded(cmdPrint, &QPushButton::clicked, &frmReprint::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReprint::reject);
    connectGuarded(grdTable, &vb::FlexGrid::RowColChange, &frmReprint::grdTable_RowColChange);
    // A double-click prints only while Print is enabled, so it follows the same row rule as the
    // button.
    connectGuarded(grdTable, &vb::FlexGrid::DblClick, [this] {
        if (cmdPrint->isEnabled()) cmdPrint_Click();
    });
}

void frmReprint::Form_Load() {
    cmbPatientCode->setCurrentIndex(0);
    admission_.clear();
    // Eight columns (the fixed column 0 and the seven data columns) and two rows (the fixed
    // heading row and one blank data row).
    grdTable->setCols(8);
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    for (int c = 0; c < 7; ++c) {
        grdTable->setTextMatrix(0, c + 1, QString::fromLatin1(kColumns[c].heading));
        grdTable->setColWidth(c + 1, kColumns[c].twips);
    }
    cmdPrint->setEnabled(false);
}

void frmReprint::Search() {
    const QString typed = txtIdNum->text();
    if (search_->inpatient()) {
        // A failed in-patient search disables Print and leaves the grid as it was.
        if (!session().PatientSearch->PatientListing(typed, Ferrago::ListInpatients, true)) {
            cmdPrint->setEnabled(false);
            return;
        }
        const Ferrago::InpatientRecord& p = session().PatientSearch->Inpatient();
        takePatient(p.IdNumber, p.HospitalNumber, p.LastName, p.FirstName, p.MiddleName);
        return;
    }
    clsOutpatientSearch outpatient(SQLConnection());
    // An out-patient who fails validation is dropped here without a message, and the window keeps
    // its patient.
    if (!outpatient.ValidatePatient(typed)) return;
    if (cash::ChargeSlipRecords(SQLConnection()).IsRegistrationActive(outpatient.IdNumber())) {
        takePatient(outpatient.IdNumber(), outpatient.HospitalNumber(), outpatient.LastName(), outpatient.FirstName(),
                    outpatient.MiddleName());
        return;
    }
    vb::MsgBox(QStringLiteral("Registration for the selected patient is revoked."), vb::vbOKOnly | vb::vbInformation,
               QStringLiteral("Message"));
    // The patient is not taken: the window goes on showing the one taken before, its number too.
    txtIdNum->setText(admission_);
    // The grid is reloaded for the kept admission_, which is empty when no patient has been taken
    // yet.
    loadAndFocus();
}

void frmReprint::takePatient(const QString& idNumber, const QString& hospitalNumber, const QString& last,
                             const QString& first, const QString& middle) {
    txtIdNum->setText(idNumber);
    txtHospNum->setText(hospitalNumber);
    search_->showNames(last, first, middle);
    // admission_ is set before loading, since LoadCharges and the print both read it.
    admission_ = idNumber;
    loadAndFocus();
}

void frmReprint::loadAndFocus() {
    {
        const vb::WaitCursor wait;
        LoadCharges();
    }
    // Focus moves to the grid only when the grid is shown.
    if (grdTable->isVisible()) grdTable->setFocus();
}

void frmReprint::LoadCharges() {
    db::Recordset rs = cash::ChargeSlipRecords(SQLConnection()).ChargesOf(admission_);
    // Every existing cell is blanked, headings included, before the headings and widths are
    // written back.
    for (int r = 0; r < grdTable->Rows(); ++r)
        for (int c = 0; c < grdTable->Cols(); ++c) grdTable->setTextMatrix(r, c, QString());
    for (int c = 0; c < 7; ++c) {
        grdTable->setColWidth(c + 1, kColumns[c].twips);
        grdTable->setTextMatrix(0, c + 1, QString::fromLatin1(kColumns[c].heading));
    }
    if (rs.eof()) {
        // With no charges the grid keeps its old row count with blank cells. Print is disabled,
        // and the row rule keeps it off on those rows because their REF. # is empty.
        cmdPrint->setEnabled(false);
        return;
    }
    // The list is filled in one go: its row count set once, then the cells.
    grdTable->setRows(rs.recordCount() + 1);
    for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
        const QString cells[] = {rs.text(QStringLiteral("RefNum")),
                                 vb::Format(rs.dateTime(QStringLiteral("TransDate")), QStringLiteral("mm/dd/yyyy hh:mmAM/PM")),
                                 rs.text(QStringLiteral("ItemID")),
                                 rs.text(QStringLiteral("Description")),
                                 quantityText(rs),
                                 amountText(rs),
                                 rs.text(QStringLiteral("UserID"))};
        for (int c = 0; c < 7; ++c) grdTable->setTextMatrix(row, c + 1, cells[c]);
    }
    // The widths are laid after the cells are filled, so each column can grow to fit its values.
    ListForm::layColumns(grdTable, listColumns(), ListForm::Binding::ByPosition, {});
    // The first charge becomes current, and Print is enabled for it.
    grdTable->setRow(1);
    cmdPrint->setEnabled(true);
}

void frmReprint::grdTable_RowColChange() {
    const int row = grdTable->Row();
    // Print is enabled only on a data row whose REF. # cell is filled, so row 0 and blank rows
    // turn it off.
    cmdPrint->setEnabled(row >= 1 && row < grdTable->Rows() && !grdTable->TextMatrix(row, 1).isEmpty());
}

// The Print button and the grid's double-click both reach the slip through this method.
void frmReprint::cmdPrint_Click() { PrintChargeSlip(); }

void frmReprint::PrintChargeSlip() {
    // The slip of the current row, for the patient the window shows (not whatever was typed since).
    ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("ChargeSlipNew.rpt"),
                                          .WindowCaption = QStringLiteral("CHARGESLIP"),
                                          .Parameters = {{QStringLiteral("RefNum"), grdTable->TextMatrix(grdTable->Row(), 1)}, {QStringLiteral("IDNum"), admission_}},
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
}
