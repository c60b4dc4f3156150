/*
 * Holds the charge slip cancellation window and CancelChargeSlip, which opens it. CancelChargeSlip
 * lets clsRequestSearch pick a slip in cancel mode and passes its hospital, admission and slip
 * numbers and its date to the window through the setters before showing it; Form_Load reads those
 * values. Form_Load fills the boxes, looks up the patient's names and loads the slip's lines into
 * the grid. cmdSave_Click reads the lines back out of the grid and sends them with the slip's
 * numbers to ChargeSlipRecords::CancelSlip. It then either closes the window or reloads the grid
 * to show what still stands.
 */
#include "cash/frmCancelChargeSlip.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/SlipWidgets.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "common/References.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Widths of the list's columns 0 to 8 in twips: the request number, department, location and
// the last column are hidden.
constexpr int kColumnTwips[] = {200, 0, 1500, 3750, 1500, 1500, 0, 0, 0};

}  // namespace

frmCancelChargeSlip::frmCancelChargeSlip(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmCancelChargeSlip"));
    const cash::CancellationParts parts = cash::CancellationWindow(this, QStringLiteral("Charge Slip Cancellation Entry"));
    parts.band->setTitlePoints(12);
    Shape2 = parts.band;
    Label6 = parts.band->title();
    txtSname = parts.lastName;
    txtFname = parts.firstName;
    txtMname = parts.middleName;
    // Each name box is capped at 30 characters.
    for (QLineEdit* box : {txtSname, txtFname, txtMname}) box->setMaxLength(30);

    QGridLayout* g = nullptr;
    QGroupBox* hospital = cash::BoxFrame(this, QStringLiteral("Hospital Information"), &g);
    txtHospNo = cash::CaptionedBox(this, g, 0, 0, "txtHospNo", QStringLiteral("Hospital No."));
    txtAdmNo = cash::CaptionedBox(this, g, 1, 0, "txtAdmNo", QStringLiteral("Admission No."));
    txtCSlip = cash::CaptionedBox(this, g, 0, 2, "txtCSlip", QStringLiteral("Charge Slip No."));
    txtTransDate = cash::CaptionedBox(this, g, 1, 2, "txtTransDate", QStringLiteral("Trans. Date"));
    // The hospital and admission numbers are capped at 15 characters.
    for (QLineEdit* box : {txtHospNo, txtAdmNo}) box->setMaxLength(15);

    QGroupBox* requests = cash::BoxFrame(this, QStringLiteral("Requests"), &g);
    grdExams = new vb::FlexGrid(this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    // The grid is read-only because the slip is cancelled whole and its lines are never edited
    // here.
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The slip is cancelled whole: every line listed is reversed.
    lblHint = new QLabel(QStringLiteral("Every line listed is cancelled with the charge slip."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    g->addWidget(grdExams, 0, 0);
    g->addWidget(lblHint, 1, 0);

    cmdSave = cash::NamedButton(this, "cmdSave", QStringLiteral("&Cancel Charge Slip"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    parts.body->addWidget(hospital);
    parts.body->addWidget(requests, 1);
    parts.body->addLayout(buttons);
    resize(vb::twips(9225), vb::twips(6645));

    // Only a completed cancellation accepts the dialog; Exit rejects it.
    connectGuarded(cmdSave, &QPushButton::clicked, &frmCancelChargeSlip::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCancelChargeSlip::reject);
    ColorScheme::Follow(*this, Shape2, Label6);
}

void frmCancelChargeSlip::Form_Load() {
    txtHospNo->setText(hospNum_);
    txtAdmNo->setText(idNum_);
    txtCSlip->setText(refNum_);
    txtTransDate->setText(transDate_);
    clsPatientInfo patient(SQLConnection());
    // The names are filled only when the hospital number is found; otherwise the name boxes stay
    // empty.
    if (patient.Search(hospNum_)) {
        txtSname->setText(patient.LastName());
        txtFname->setText(patient.FirstName());
        txtMname->setText(patient.MiddleName());
    }
    LoadChargeSlip();
}

void frmCancelChargeSlip::LoadChargeSlip() {
    // This also runs after a cancellation that reversed nothing, so the grid shows the lines that
    // stand at that moment.
    grdExams->bind(cash::ChargeSlipRecords(SQLConnection()).SlipLines(refNum_));
    // Widths are set only for columns that exist both in the grid and in the width table; any
    // further grid column keeps its width. A width of 0 hides the column.
    for (int col = 0; col < grdExams->Cols() && col < int(std::size(kColumnTwips)); ++col)
        grdExams->setColWidth(col, kColumnTwips[col]);
}

void frmCancelChargeSlip::cmdSave_Click() {
    // A slip number that IsORNumber accepts is refused with the message about paid charges, before
    // any line is read.
    if (references::IsORNumber(txtCSlip->text())) {
        vb::MsgBox(QStringLiteral("Cannot cancel paid charges."), vb::vbOKOnly | vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    std::vector<cash::SlipLine> lines;
    // Row 0 is the header, so reading starts at row 1. Columns 1 to 7 fill a SlipLine in that
    // order, and column 0 is skipped.
    for (int row = 1; row < grdExams->Rows(); ++row) {
        auto cell = [&](int col) { return grdExams->TextMatrix(row, col); };
        lines.push_back({cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7)});
    }
    // A list with no line holds no row with a code or a department; a doctor's fee may come
    // without a request number and is a line all the same.
    const auto blank = [](const cash::SlipLine& l) { return l.code.trimmed().isEmpty() && l.department.trimmed().isEmpty(); };
    // all_of is true on an empty vector, so a grid with only its header row also stops here.
    if (std::all_of(lines.begin(), lines.end(), blank)) {
        vb::MsgBox(QStringLiteral("Charge slip %1 has no line left to cancel.").arg(txtCSlip->text().trimmed()),
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    // Any answer but Yes leaves the slip as it is.
    if (vb::MsgBox(QStringLiteral("Cancel every line of charge slip %1?").arg(txtCSlip->text().trimmed()),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    // The numbers are sent as the boxes show them, untrimmed.
    const auto result = cash::ChargeSlipRecords(SQLConnection())
                            .CancelSlip({txtHospNo->text(), txtAdmNo->text(), txtCSlip->text()}, lines);
    if (result.outcome == cash::ChargeSlipRecords::Outcome::Cancelled) {
        vb::MsgBox(QStringLiteral("Charge slip cancellation completed."), vb::vbOKOnly | vb::vbInformation);
        accept();
        return;
    }
    // Nothing reversed: the lines were cancelled at another workstation meanwhile, or no
    // cancellation is sent for those that stand. Say which, and show what stands now.
    const QString slipNumber = txtCSlip->text().trimmed();
    // With no unsent line, every line was already gone, so nothing stood to be cancelled.
    if (result.linesUnsent.empty()) {
        vb::MsgBox(QStringLiteral("Nothing was cancelled: the lines of charge slip %1 were cancelled meanwhile.").arg(slipNumber),
                   vb::vbOKOnly | vb::vbInformation);
    } else {
        QStringList kept;
        // A line with description "Chest PA", department "RAD" and code "1001" reads "- Chest PA
        // (RAD 1001)".
        for (const cash::SlipLine& l : result.linesUnsent)
            kept << QStringLiteral("- %1 (%2 %3)").arg(l.description.trimmed(), l.department.trimmed(), l.code.trimmed());
        vb::MsgBox(QStringLiteral("Nothing was cancelled: charge slip %1 still stands. No cancellation is sent for a line of "
                                  "another department without a stock location:\n")
                           .arg(slipNumber) +
                       kept.join(QLatin1Char('\n')) +
                       (result.linesGone > 0 ? QStringLiteral("\nIts other lines were cancelled meanwhile.") : QString()),
                   vb::vbOKOnly | vb::vbInformation);
    }
    // The window stays open, with the grid reloaded.
    LoadChargeSlip();
}

void CancelChargeSlip(QWidget* parent) {
    clsRequestSearch search(SQLConnection());
    search.setRevenueID(session().DeptRevenueID);
    search.setCancelMode(true);
    // When Validate gives false, no window is opened.
    if (!search.Validate(QString())) return;
    frmCancelChargeSlip w(parent);
    w.setHospNum(search.HospNum());
    w.setIDNum(search.IDNum());
    w.setRefNum(search.RefNum());
    w.setTransDate(search.TransDate());
    w.setRoomID(QString());
    // The window lives on the stack and is destroyed once showModal returns.
    vb::showModal(&w);
}
