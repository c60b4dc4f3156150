#include "requests/frmOutPatient.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "charges/PatientChecks.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace requests;

frmOutPatient::frmOutPatient(QWidget* parent)
    : ChargeEntryWindow(Kind::OutPatient, QStringLiteral("Out-Patient Request Entry"), parent) {
    setObjectName(QStringLiteral("frmOutPatient"));
    lblRequestCaption = lblTitle;
    addPatientNumberBoxes(hospitalInfo_);

    lblBanner = new QLabel(QStringLiteral("REGULAR PATIENT"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont banner(QStringLiteral("Arial"));
    banner.setPointSizeF(15.75);
    banner.setBold(true);
    lblBanner->setFont(banner);
    lblBanner->setAutoFillBackground(true);
    vb::setBackColor(lblBanner, vb::color(0x00FFE0C0));
    vb::setForeColor(lblBanner, vb::color(0x00800000));
    lblBanner->setAlignment(Qt::AlignCenter);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(1, lblBanner);

    // Loading.
    chkPortable->setVisible(DepartmentName == QLatin1String("OB"));
    lines_->InitGrid();
    showLegend(false);
}

void frmOutPatient::addPatientNumberBoxes(QVBoxLayout* frame) {
    QWidget* box = frame->parentWidget();
    auto* grid = new QGridLayout;
    txtOPDNo = new QLineEdit(box);
    txtOPDNo->setObjectName(QStringLiteral("txtOPDNo"));
    txtOPDNo->setReadOnly(true);
    txtORNo = new QLineEdit(box);
    txtORNo->setObjectName(QStringLiteral("txtORNo"));
    txtORNo->setReadOnly(true);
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

void frmOutPatient::setIDNum(const QString& v) {
    idNum_ = v;
    if (nursingRequest_ && !nursingLines()) showNursingLines(idNum_);
}

bool frmOutPatient::Check_IfHMO(const QString& IdNum) { return PatientChecks::isHMO(IdNum); }

bool frmOutPatient::orMode() const { return txtORNo->text().left(2) == QLatin1String("OR"); }

void frmOutPatient::Form_Load() {
    if (nursingRequest_ && !nursingLines()) showNursingLines(idNum_);
    if (cashRequest_ || nursingRequest_)
        for (int c : {colExam, colPrice, colQuantity, colAmount}) lines_->ColumnLocked[size_t(c)] = true;
    if (!txtORNo->text().isEmpty()) {
        lines_->ComputeTotal();
        cmdPrint->setEnabled(false);  // a paid request is saved without printing
    }
}

void frmOutPatient::done(int result) {
    companyClassID_.clear();
    cashRequest_ = false;
    nursingRequest_ = false;
    ChargeEntryWindow::done(result);
}

// ---------------------------------------------------------------- lines

bool frmOutPatient::isExamDepartment(const QString& department) const { return department == DeptRevenueID; }

double frmOutPatient::examRate(const Morvane::clsOtherRevenueRecord& exam) const { return exam.RateA; }

bool frmOutPatient::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const {
    return exam.Fixrate == QLatin1String("N") || DepartmentName == QLatin1String("ULTRA");
}

bool frmOutPatient::LoadDoctorFee(const QString& code) {
    CodeSearch->setSearchMode(true);
    if (!CodeSearch->SearchListing(code, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = CodeSearch->DoctorRecord();
    const int r = lines_->row();
    lines_->setCell(r, colCode, d.ResultCode);
    lines_->setCell(r, colExam, QStringLiteral("PROF. FEE: DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    lines_->setCell(r, colPrice, QString());
    lines_->setCell(r, colQuantity, QString());
    return true;
}

QString frmOutPatient::patientNumber() const { return txtOPDNo->text(); }

void frmOutPatient::showPatientNumber(const PatientDetails& patient) { txtOPDNo->setText(patient.patientNumber); }

// ---------------------------------------------------------------- saving

bool frmOutPatient::readyToSave() {
    if (txtDoctor->text().isEmpty() || txtDoctorID->text().isEmpty()) {
        vb::MsgBox(QStringLiteral("Cannot save charges withour requesting doctor."), vb::vbOKOnly | vb::vbCritical,
                   QStringLiteral("Message"));
        return false;
    }
    return true;
}

QString frmOutPatient::leftOutReason(const Line& line) const {
    if (kindOf(line) == LineKind::DoctorFee && orMode()) return QStringLiteral("doctor's fees are not charged on a paid (OR) request");
    return ChargeEntryWindow::leftOutReason(line);
}

void frmOutPatient::tellMissingQuantity(const Line& line) {
    vb::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") + line.exam.trimmed() + QStringLiteral("'."),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("Outpatient Charges"));
}

QString frmOutPatient::givenReference() const { return orMode() ? txtORNo->text().trimmed() : QString(); }

ChargeTarget frmOutPatient::chargeTarget() const {
    ChargeTarget t;
    t.patient = ChargeTarget::Patient::Out;
    t.patientNumber = txtOPDNo->text();
    t.hospitalNumber = txtHospNo->text();
    t.doctorID = txtDoctorID->text();
    t.doctorName = txtDoctor->text();
    t.room = txtRoomNo->text();
    t.user = CurrentUser ? CurrentUser->EmployeeCode() : QString();
    t.section = DeptRevenueID;
    t.orNumber = txtORNo->text();
    return t;
}

void frmOutPatient::sendLine(ChargePosting& posting, const Line& line, const QString& reference) {
    switch (kindOf(line)) {
    case LineKind::Exam:
        if (orMode()) posting.markPaid(line);
        posting.postOutPatientExam(line, reference);
        if (nursingLines()) posting.reportToNurses(line);
        break;
    case LineKind::DoctorFee: posting.postDoctorFee(line, reference); break;
    case LineKind::Supply:
        // The lines of a nursing-station request post their stock card without a location.
        posting.postSupply(line, reference, nursingLines() ? QString() : line.location);
        break;
    }
}

QString frmOutPatient::savedMessage() const { return QStringLiteral("Requests have been saved."); }
