/*
 * One patient's results as a list. The constructor builds the title and name bands and the Select
 * and Close buttons. Form_Load fills the rows from PatientResults for the hospital number set
 * before showing. Select copies the current row's request number and format code, then accepts.
 * valid_ is cleared on each load and on Close, so it is true only after a Select during the latest
 * showing.
 */
#include "results/roads/frmResultsFile.h"

#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "results/roads/ResultRegister.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The request-number column stays hidden; columns after the examination keep the grid's width,
// so the format code shows.
ListColumn column(const char* field, int twips = -1, bool hidden = false) {
    return ListColumn{QString::fromLatin1(field), QString(), twips, hidden, QString()};
}
// RequestNum is hidden with zero width, yet it is the value Select reads as the pick.
const std::vector<ListColumn> kColumns = {
    column("", 300), column("RequestNum", 0, true), column("ExamDate", 1500), column("IDNum", 1500),
    column("Examination", 4000), column("RefNum"), column("Doctor"), column("Room"), column("Format"), column("FormType"),
};

}  // namespace

frmResultsFile::frmResultsFile(QWidget* parent)
    : ListForm(QStringLiteral("frmResultsFile"), QStringLiteral("Results File"), QStringLiteral("grdTable"), kColumns, parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    grdTable = grid();
    lblTitle = setTitleBand({QStringLiteral("Patient's Results File    "), 0x808080, 0xE0E0E0, 400});
    lblName = new QLabel(QStringLiteral("Patient's Name"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    // The name band lies between the title band and the list.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(1, lblName);
    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), &frmResultsFile::cmdSelect_Click);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmResultsFile::cmdClose_Click);
    // The list's choose action runs Select too, so every pick passes the same checks.
    onChoose(&frmResultsFile::cmdSelect_Click);
    ColorScheme::Follow(*this, findChild<QWidget*>(QStringLiteral("pnlTitle")), lblTitle);
    setFixedSize(vb::twips(7830), vb::twips(5865));
}

void frmResultsFile::Form_Load() {
    valid_ = false;
    lblName->setText(patientName_);
    cmdSelect->setEnabled(false);
    showRows(results::ResultRegister(SQLConnection()).PatientResults(hospNum_));
    // Rows() counts the header row, so more than 1 means at least one result; for example, two
    // results give 3.
    cmdSelect->setEnabled(grdTable->Rows() > 1);
}

void frmResultsFile::cmdSelect_Click() {
    // Without a result only Close ends the list.
    if (!cmdSelect->isEnabled() || !hasCurrentRow()) return;
    // Cells are read by field name, so the hidden RequestNum column still yields the request
    // number.
    resultCode_ = cell(grdTable->Row(), QStringLiteral("RequestNum"));
    resultFormType_ = cell(grdTable->Row(), QStringLiteral("FormType"));
    valid_ = true;
    accept();
}

void frmResultsFile::cmdClose_Click() {
    valid_ = false;
    reject();
}
