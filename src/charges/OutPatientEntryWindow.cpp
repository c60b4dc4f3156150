/*
 * Out-patient side of ChargeEntryWindow. It adds the OPD box and an O.R. box that starts hidden,
 * takes in a handed-over cash request, and supplies the target the save posts to. A hand-over
 * fills the O.R. box and the grid and keeps the original lines, so that later each grid row can be
 * matched against what was paid or assessed. OR mode, read from the O.R. box text, allows zero
 * amounts, treats amounts as given, and leaves unpaid exam lines out. The hand-over properties are
 * set before showing, read by Form_Load, and mostly cleared in done().
 */
#include "charges/OutPatientEntryWindow.h"

#include "charges/PatientChecks.h"
#include "common/Globals.h"
#include "common/References.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

OutPatientEntryWindow::OutPatientEntryWindow(Kind kind, const QString& title, QWidget* parent) : ChargeEntryWindow(kind, title, parent) {
    // The band's title label also serves as the request caption.
    lblRequestCaption = lblTitle;
    addPatientNumberBoxes(hospitalInfo_);
}

void OutPatientEntryWindow::addPatientNumberBoxes(QVBoxLayout* frame) {
    // New widgets are parented to the frame's widget; the hospital and room boxes come from the
    // base window and are only placed in this grid.
    QWidget* box = frame->parentWidget();
    auto* grid = new QGridLayout;
    txtOPDNo = new QLineEdit(box);
    txtOPDNo->setObjectName(QStringLiteral("txtOPDNo"));
    txtOPDNo->setReadOnly(true);
    txtORNo = new QLineEdit(box);
    txtORNo->setObjectName(QStringLiteral("txtORNo"));
    txtORNo->setReadOnly(true);
    // The O.R. box stays hidden, but orMode still reads its text.
    txtORNo->hide();
    lblORNo = new QLabel(QStringLiteral("O.R. Number"), box);
    lblORNo->setObjectName(QStringLiteral("lblORNo"));
    lblORNo->hide();
    grid->addWidget(new QLabel(QStringLiteral("Hospital No."), box), 0, 0);
    grid->addWidget(txtHospNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Room No."), box), 1, 0);
    grid->addWidget(txtRoomNo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("OPD No."), box), 2, 0);
    grid->addWidget(txtOPDNo, 2, 1);
    grid->addWidget(lblORNo, 3, 0);
    grid->addWidget(txtORNo, 3, 1);
    frame->addLayout(grid);
}

void OutPatientEntryWindow::setIDNum(const QString& v) {
    idNum_ = v;
    // Once a nursing request knows its patient, that request's lines are listed unless they
    // already are; Form_Load repeats the check in case the flag was set after the ID.
    if (nursingRequest_ && !nursingLines()) showNursingLines(idNum_);
}

bool OutPatientEntryWindow::Check_IfHMO(const QString& IdNum) const { return PatientChecks(SQLConnection()).isHMO(IdNum); }

bool OutPatientEntryWindow::orMode() const { return references::IsORNumber(txtORNo->text()); }

void OutPatientEntryWindow::setCashLines(const QString& number, const std::vector<ChargeItem>& lines,
                                         const db::Statement& linesRead) {
    txtORNo->setText(number.trimmed());
    handOverNumber_ = number.trimmed();
    handOverLines_ = linesRead;
    // Clears any earlier cash list, so setCashListRead has to follow this call.
    handOverCashList_.reset();
    handedOver_ = lines;
    // Row 0 is the header, so n lines take n + 1 rows and line i lands in row i + 1.
    grdTable->setRows(int(lines.size()) + 1);
    int r = 1;
    for (const ChargeItem& l : lines) {
        grdTable->setTextMatrix(r, colDepartment, l.department);
        grdTable->setTextMatrix(r, colCode, l.code);
        grdTable->setTextMatrix(r, colExam, l.exam);
        grdTable->setTextMatrix(r, colPrice, l.price.toText());
        grdTable->setTextMatrix(r, colQuantity, l.quantity.toText());
        grdTable->setTextMatrix(r, colAmount, l.amount.toText());
        grdTable->setTextMatrix(r, colClassification, l.classification);
        ++r;
    }
    lines_->resetAfterBind();
    cashRequest_ = true;
}

bool OutPatientEntryWindow::isHandedOverLine(const Line& line) const {
    // Row 0 and rows past the handed-over lines are never handed-over lines.
    if (line.row < 1 || line.row > int(handedOver_.size())) return false;
    const ChargeItem& given = handedOver_[size_t(line.row - 1)];
    // Department must match exactly and code after trimming; price is not compared. A row whose
    // quantity went from 1 to 2 no longer counts as handed over.
    return line.department == given.department && line.code.trimmed() == given.code.trimmed() &&
           line.quantity == given.quantity && line.amount == given.amount;
}

QString OutPatientEntryWindow::unpaidLineReason(const Line& line) const {
    // An empty reason keeps the line: outside OR mode, for a non-exam line, or for an unchanged
    // handed-over line.
    if (!orMode() || kindOf(line) != LineKind::Exam || isHandedOverLine(line)) return QString();
    return QStringLiteral("it was not paid under %1 (a line added or changed after the payment is assessed and paid first)")
        .arg(txtORNo->text().trimmed());
}

void OutPatientEntryWindow::Form_Load() {
    if (nursingRequest_ && !nursingLines()) showNursingLines(idNum_);
    if (cashRequest_ || nursingRequest_) {
        // Department stays editable while Exam, Price, Quantity and Amount are locked.
        lines_->ColumnLocked[colDepartment] = false;
        for (int c : {colExam, colPrice, colQuantity, colAmount}) lines_->ColumnLocked[size_t(c)] = true;
    }
    // Any text in the O.R. box, not only an "OR" number, totals the lines and turns printing off.
    if (!txtORNo->text().isEmpty()) {
        lines_->ComputeTotal();
        cmdPrint->setEnabled(false);  // a paid or assessed request is saved without printing
    }
}

void OutPatientEntryWindow::done(int result) {
    // Clears the company class and the hand-over and request flags before the base close; the
    // account, nurse, remarks and ID keep their values.
    companyClassID_.clear();
    cashRequest_ = false;
    handOverNumber_.clear();
    handOverLines_ = db::Statement();
    handOverCashList_.reset();
    handedOver_.clear();
    nursingRequest_ = false;
    ChargeEntryWindow::done(result);
}

bool OutPatientEntryWindow::isExamDepartment(const QString& department) const { return department == session().DeptRevenueID; }

bool OutPatientEntryWindow::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const {
    // An exam is editable when its rate is not fixed ("N") or when the department is ULTRA.
    return exam.Fixrate == QLatin1String("N") || session().DepartmentName == QLatin1String("ULTRA");
}

bool OutPatientEntryWindow::LoadDoctorFee(const QString& code) {
    session().CodeSearch->setSearchMode(true);
    // If no doctor is chosen, false is returned and the row is left untouched.
    if (!session().CodeSearch->SearchListing(code, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    const int r = lines_->row();
    lines_->setCell(r, colCode, d.ResultCode);
    lines_->setCell(r, colExam, QStringLiteral("PROF. FEE: DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    // Price and quantity are blanked for the fee line.
    lines_->setCell(r, colPrice, QString());
    lines_->setCell(r, colQuantity, QString());
    return true;
}

QString OutPatientEntryWindow::patientNumber() const { return txtOPDNo->text(); }

void OutPatientEntryWindow::showPatientNumber(const PatientDetails& patient) { txtOPDNo->setText(patient.patientNumber); }

bool OutPatientEntryWindow::readyToSave() {
    // Both the doctor's name and ID must be filled in.
    if (txtDoctor->text().isEmpty() || txtDoctorID->text().isEmpty()) {
        vb::MsgBox(QStringLiteral("Cannot save charges withour requesting doctor."), vb::vbOKOnly | vb::vbCritical,
                   QStringLiteral("Message"));
        return false;
    }
    return true;
}

void OutPatientEntryWindow::tellMissingQuantity(const Line& line) {
    vb::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") + line.exam.trimmed() + QStringLiteral("'."),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("Outpatient Charges"));
}

ChargeTarget OutPatientEntryWindow::chargeTarget() const {
    ChargeTarget t;
    // The out-patient road sends its lines as out-patient charges whatever the number: an admitted
    // patient paying cash is paid here, never charged to her admission's bill. The database tells
    // her lines apart by her admission number.
    t.patient = ChargeTarget::Patient::Out;
    t.patientNumber = txtOPDNo->text();
    t.hospitalNumber = txtHospNo->text();
    t.doctorID = txtDoctorID->text();
    t.doctorName = txtDoctor->text();
    t.room = txtRoomNo->text();
    // With no current user, the user is empty.
    t.user = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    t.section = session().DeptRevenueID;
    t.orNumber = txtORNo->text();
    // The hand-over number, statement and cash list pass through unchanged; they are empty when
    // nothing was handed over.
    t.takeOverNumber = handOverNumber_;
    t.takeOverLines = handOverLines_;
    t.cashListRead = handOverCashList_;
    return t;
}

QString OutPatientEntryWindow::savedMessage() const { return QStringLiteral("Requests have been saved."); }

}  // namespace charges
