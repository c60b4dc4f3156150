/*
 * Builds and runs the "Request Cancellation Entry" window for the single request named by
 * setRequestNum, which must be called before the window loads. The constructor lays out read-only
 * patient frames, the hospital boxes and a one-row examination grid. Form_Load reads the request
 * and keeps its billing date in billingDate_. When the window becomes active, the last-name box
 * takes the focus, and the event filter then runs CheckClosedAccount, which may close the window
 * at once. Save asks for confirmation, passes the grid row's code and amount to CancelRequest, and
 * then closes the window whether or not anything was cancelled.
 */
#include "cash/frmCancellation.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/SlipWidgets.h"
#include "common/CivilStatusAndSex.h"
#include "common/ColorScheme.h"
#include "common/FormParts.h"
#include "common/Globals.h"
#include "common/References.h"
#include "common/StoredProcs.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QDate kPaid(1900, 1, 1);  // the billing date a paid request is held with: never a closed account

// A null field gives an empty text rather than a formatted date, so the box stays blank.
QString dateText(const db::Recordset& rs, const QString& field) {
    return rs.isNull(field) ? QString() : vb::Format(rs.dateTime(field), QStringLiteral("mm/dd/yyyy"));
}

}  // namespace

frmCancellation::frmCancellation(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmCancellation"));
    // The shared window parts provide the coloured title band, the three name boxes and the body
    // layout that every frame below is added to.
    const cash::CancellationParts parts = cash::CancellationWindow(this, QStringLiteral("Request Cancellation Entry"));
    Shape2 = parts.band;
    Label6 = parts.band->title();
    txtSname = parts.lastName;
    txtFname = parts.firstName;
    txtMname = parts.middleName;
    txtSname->setMaxLength(30);

    // Each BoxFrame call points g at the new frame's grid, so the CaptionedBox calls that follow
    // fill the frame made just before them.
    QGridLayout* g = nullptr;
    // The patient's data are shown only: the frames are disabled.
    QGroupBox* sex = CivilStatusAndSex::SexFrame(this, optSex, Qt::Horizontal);
    optSex[0]->setChecked(true);
    sex->setEnabled(false);
    QGroupBox* civilFrame = CivilStatusAndSex::CivilStatusFrame(this, optCivil, 3);
    optCivil[CivilStatusAndSex::kSingle]->setChecked(true);
    civilFrame->setEnabled(false);
    QGroupBox* birth = cash::BoxFrame(this, QString(), &g);
    txtBirth = cash::CaptionedBox(this, g, 0, 0, "txtBirth", QStringLiteral("Birth Date"));
    txtAge = cash::CaptionedBox(this, g, 0, 2, "txtAge", QStringLiteral("Age"));
    birth->setEnabled(false);
    QGroupBox* address = cash::BoxFrame(this, QStringLiteral("Address"), &g);
    txtHouse = cash::CaptionedBox(this, g, 0, 0, "txtHouse", QStringLiteral("House No./Street"));
    txtBarangay = cash::CaptionedBox(this, g, 0, 2, "txtBarangay", QStringLiteral("Barangay"));
    txtTown = cash::CaptionedBox(this, g, 1, 0, "txtTown", QStringLiteral("Province/Town"));
    QGroupBox* hospital = cash::BoxFrame(this, QStringLiteral("Hospital Information"), &g);
    txtHospNo = cash::CaptionedBox(this, g, 0, 0, "txtHospNo", QStringLiteral("Hospital No."));
    txtRoomNo = cash::CaptionedBox(this, g, 0, 2, "txtRoomNo", QStringLiteral("Room No."));
    txtTransNo = cash::CaptionedBox(this, g, 0, 4, "txtTransNo", QStringLiteral("Trans. No."));
    txtAdmNo = cash::CaptionedBox(this, g, 1, 0, "txtAdmNo", QStringLiteral("Admission No."));
    txtCSlip = cash::CaptionedBox(this, g, 1, 2, "txtCSlip", QStringLiteral("Charge Slip No."));
    txtTransDate = cash::CaptionedBox(this, g, 1, 4, "txtTransDate", QStringLiteral("Trans. Date"));

    QGroupBox* exams = cash::BoxFrame(this, QStringLiteral("Examinations"), &g);
    grdExams = new vb::FlexGrid(this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One fixed heading row and one data row: a request is shown as a single examination line,
    // always in row 1.
    grdExams->setCols(6);
    grdExams->setRows(2);
    grdExams->setFixedRows(1);
    grdExams->setFixedCols(1);
    const char* const headings[] = {"", "Exam Code", "Description", "Amount", "Films Used", "No. of Films"};
    // Column widths are in twips, like the window size below; the narrow first column is the fixed
    // row-header column.
    const int widths[] = {200, 1200, 3600, 1200, 1200, 1200};
    for (int c = 0; c < 6; ++c) {
        grdExams->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grdExams->setColWidth(c, widths[c]);
    }
    auto* hint = new QLabel(QStringLiteral("Click on the examination you want to cancel."), this);
    g->addWidget(grdExams, 0, 0);
    g->addWidget(hint, 1, 0);

    cmdSave = cash::NamedButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = FormParts::ButtonRow({cmdSave, cmdClose});

    auto* patientRow = new QHBoxLayout;
    patientRow->addWidget(sex, 1);
    patientRow->addWidget(birth, 1);
    patientRow->addWidget(civilFrame, 2);
    parts.body->addLayout(patientRow);
    parts.body->addWidget(address);
    parts.body->addWidget(hospital);
    parts.body->addWidget(exams, 1);
    parts.body->addLayout(buttons);
    resize(vb::twips(9195), vb::twips(6615));

    // Close goes through the reject override, so it asks before abandoning a shown entry.
    connectGuarded(cmdSave, &QPushButton::clicked, &frmCancellation::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCancellation::reject);
    // Focus arriving in the last-name box is what triggers the closed-account check in
    // eventFilter.
    txtSname->installEventFilter(this);
    ColorScheme::Follow(*this, Shape2, Label6);
}

void frmCancellation::Form_Load() {
    // Cleared first, so a request with no row, or one without a billing date, leaves the date
    // invalid and CheckClosedAccount refuses nothing.
    billingDate_ = QDate();
    db::Recordset rs = cash::ChargeSlipRecords(SQLConnection()).Request(requestNum_);
    // With no matching request, the boxes and the grid keep whatever they already showed.
    if (rs.eof()) return;
    txtSname->setText(rs.text(QStringLiteral("LastName")));
    txtFname->setText(rs.text(QStringLiteral("FirstName")));
    txtMname->setText(rs.text(QStringLiteral("MiddleName")));
    txtHospNo->setText(rs.text(QStringLiteral("HospNum")));
    txtRoomNo->setText(rs.text(QStringLiteral("RoomID")));
    txtTransNo->setText(rs.text(QStringLiteral("RequestNum")));
    txtAdmNo->setText(rs.text(QStringLiteral("IDNum")));
    txtCSlip->setText(rs.text(QStringLiteral("RefNum")));
    txtTransDate->setText(dateText(rs, QStringLiteral("TransDate")));
    txtBirth->setText(dateText(rs, QStringLiteral("BirthDate")));
    txtAge->setText(rs.text(QStringLiteral("Age")));
    txtHouse->setText(rs.text(QStringLiteral("HouseStreet")));
    txtBarangay->setText(rs.text(QStringLiteral("Barangay")));
    txtTown->setText(rs.text(QStringLiteral("Town")) + rs.text(QStringLiteral("Province")));
    grdExams->setTextMatrix(1, 1, rs.text(QStringLiteral("Code")));
    grdExams->setTextMatrix(1, 2, rs.text(QStringLiteral("Description")));
    grdExams->setTextMatrix(1, 3, vb::Format(rs.number(QStringLiteral("Amount")), QStringLiteral("0.00")));
    // Makes row 1 current, because cmdSave_Click reads the code and amount from the current row.
    grdExams->setRow(1);
    if (!rs.isNull(QStringLiteral("BillingDate"))) billingDate_ = rs.date(QStringLiteral("BillingDate"));
    // This runs after the billing date is read, so a paid slip is marked with kPaid even when it
    // was billed today, and the check then lets it through.
    if (references::IsORNumber(rs.text(QStringLiteral("RefNum")))) billingDate_ = kPaid;
    // Any sex other than "F" selects the first option.
    optSex[rs.text(QStringLiteral("Sex")) == QLatin1String("F") ? 1 : 0]->setChecked(true);
    const QString civil = rs.text(QStringLiteral("CivilStatus")).trimmed();
    // An empty civil status counts as single; a text that CivilStatusOption does not know gives a
    // negative index, which leaves the earlier selection in place.
    const int index = civil.isEmpty() ? CivilStatusAndSex::kSingle : CivilStatusAndSex::CivilStatusOption(civil);
    if (index >= 0) optCivil[size_t(index)]->setChecked(true);
}

void frmCancellation::changeEvent(QEvent* e) {
    vb::Form::changeEvent(e);
    // Both checks are needed so that only a visible window gaining activation moves the focus;
    // that focus-in is what starts the closed-account check.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) txtSname->setFocus();
}

bool frmCancellation::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSname && e->type() == QEvent::FocusIn) guarded([this] { CheckClosedAccount(); });
    return vb::Form::eventFilter(watched, e);
}

void frmCancellation::CheckClosedAccount() {
    // No billing date, or a paid request, is never refused.
    if (!billingDate_.isValid() || billingDate_ == kPaid) return;
    // The check compares texts, not dates: it refuses only when the formatted billing date equals
    // the server's date text exactly, that is, when the account was billed today.
    if (vb::Format(billingDate_, QStringLiteral("mm/dd/yyyy")) != StoredProcs(SQLConnection()).GetServerDateText()) return;
    vb::MsgBox(QStringLiteral("Cannot cancel this request. The patient's account was already closed. ") +
                   QStringLiteral("Please contact Billing Department for further instructions."),
               vb::vbOKOnly | vb::vbCritical);
    billingDate_ = QDate();  // one refusal: the window is closing
    txtSname->clear();
    // Calls the base reject directly, so the "Abandon current entry?" prompt of the override is
    // not shown.
    QDialog::reject();
}

void frmCancellation::cmdSave_Click() {
    if (vb::MsgBox(QStringLiteral("Cancel request %1?").arg(txtTransNo->text().trimmed()), vb::vbYesNo | vb::vbQuestion) !=
        vb::vbYes)
        return;
    // This is row 1, as set in Form_Load; its column 3 holds the amount as formatted text, for
    // example "250.00".
    const int row = grdExams->Row();
    const bool cancelled = cash::ChargeSlipRecords(SQLConnection())
                               .CancelRequest({txtTransNo->text(), txtAdmNo->text(), grdExams->TextMatrix(row, 1),
                                               grdExams->TextMatrix(row, 3), txtCSlip->text()});
    // A false result means no row was cancelled; the user is told, and the window still closes as
    // accepted.
    if (!cancelled)
        vb::MsgBox(QStringLiteral("Nothing was cancelled: request %1 is not open for cancellation.").arg(txtTransNo->text().trimmed()),
                   vb::vbOKOnly | vb::vbInformation);
    txtSname->clear();
    QDialog::accept();
}

void frmCancellation::reject() {
    // The prompt appears only while a request is shown, because a loaded request fills the
    // last-name box; answering No keeps the window open.
    if (!txtSname->text().isEmpty() &&
        vb::MsgBox(QStringLiteral("Abandon current entry?"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    QDialog::reject();
}
