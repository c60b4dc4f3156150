/*
 * Runs the in-patient side of the shared charge entry window. It adds the admission number and
 * date boxes, finds an admitted patient from the surname box, refuses charges to closed, unknown
 * or cash-basis accounts, prices examinations by room class, and chooses between the ward and
 * in-patient saves. A search runs when Enter is pressed in the surname box or when focus leaves
 * it. A patient who passes the checks enables Frame2 and has the next slip counter read. For a
 * nursing-station request, setNursingRequest must come before setIDNum so the request's lines are
 * listed; Form_Load then locks the line columns, and done clears the request flag.
 */
#include "requests/frmInPatient.h"

#include "charges/ChargeRoutines.h"
#include "charges/frmPF.h"
#include "charges/PatientChecks.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "charges/PatientChecks.h"
#include "charges/frmPF.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace charges;

namespace {

}  // namespace

frmInPatient::frmInPatient(QWidget* parent)
    : ChargeEntryWindow(Kind::InPatient, QStringLiteral("In-Patient Request Entry"), parent) {
    setObjectName(QStringLiteral("frmInPatient"));
    // hospitalInfo_ is the base window's patient frame. The admission number and date boxes are
    // created here, before showPatientNumber or a caller can fill them.
    addPatientNumberBoxes(hospitalInfo_);
    // The filter turns Enter and a loss of focus in the surname box into a patient search; see
    // eventFilter.
    txtSname->installEventFilter(this);
    vb::typeInCapitals(txtSname);
    // Line entry stays off until a found patient passes chargesAllowed in txtSname_Accept.
    Frame2->setEnabled(false);

    // Loading.
    chkPortable->setVisible(session().DepartmentName == QLatin1String("XRAY"));
    lines_->InitGrid();
    showLegend(true);
}

// Puts the two new read-only boxes into one four-row grid, together with the base window's
// hospital number and room boxes, inside the given frame. The admission number takes at most 20
// characters and the date at most 10.
void frmInPatient::addPatientNumberBoxes(QVBoxLayout* frame) {
    QWidget* box = frame->parentWidget();
    auto* grid = new QGridLayout;
    txtAdmNo = new QLineEdit(box);
    txtAdmNo->setObjectName(QStringLiteral("txtAdmNo"));
    txtAdmNo->setMaxLength(20);
    txtAdmNo->setReadOnly(true);
    txtAdmDate = new QLineEdit(box);
    txtAdmDate->setObjectName(QStringLiteral("txtAdmDate"));
    txtAdmDate->setMaxLength(10);
    txtAdmDate->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Hospital No."), box), 0, 0);
    grid->addWidget(txtHospNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Admission No."), box), 1, 0);
    grid->addWidget(txtAdmNo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Room No."), box), 2, 0);
    grid->addWidget(txtRoomNo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Admission Date"), box), 3, 0);
    grid->addWidget(txtAdmDate, 3, 1);
    frame->addLayout(grid);
}

void frmInPatient::setIDNum(const QString& v) {
    // The number is kept in every case, because Form_Load lists the request's lines from it later
    // when they are not shown yet.
    currentInPatientID_ = v;
    // The lines are listed at once only when the nursing flag is already set and no lines are
    // shown. If the ID is set before the flag, the listing waits for Form_Load.
    if (nursingRequest_ && !nursingLines()) showNursingLines(currentInPatientID_);
}

void frmInPatient::Form_Load() {
    if (!nursingRequest_) return;
    if (!nursingLines()) showNursingLines(currentInPatientID_);
    // Every column from department through amount is locked, so the lines taken over from the
    // request can be read but not edited.
    for (int c = colDepartment; c <= colAmount; ++c) lines_->ColumnLocked[size_t(c)] = true;
}

void frmInPatient::done(int result) {
    // The flag is cleared before the base closes the window, so a later setIDNum on the same
    // object lists no request lines.
    nursingRequest_ = false;
    ChargeEntryWindow::done(result);
}

bool frmInPatient::isPirennaPatient(const QString& admissionNumber) { return PatientChecks(SQLConnection()).isPirennaAdmission(admissionNumber); }

// ---------------------------------------------------------------- patient search

bool frmInPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                txtSname_Accept();
                // Enter is consumed here, so neither the base filter nor the box itself sees it.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to another window or to a popup starts no search, and neither does focus
            // lost while the window is hidden.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) txtSname_Accept();
        }
    }
    // Every other event, and every event of other watched objects, goes on to the base filter.
    return ChargeEntryWindow::eventFilter(watched, event);
}

void frmInPatient::txtSname_Accept() {
    // No second search starts while one is running. A filled first name means a patient is already
    // in the boxes, so leaving the surname box again does not search.
    if (accepting_ || !txtFname->text().isEmpty()) return;
    accepting_ = true;
    // The guard clears accepting_ on every way out of this method.
    struct Done { bool& flag; ~Done() { flag = false; } } done{accepting_};
    guarded([this] {
        // When the listing returns false, nothing on the window changes.
        if (!session().PatientSearch->PatientListing(txtSname->text(), Ferrago::ListInpatients, true)) return;
        const Ferrago::InpatientRecord& p = session().PatientSearch->Inpatient();
        PatientDetails details = patientDetailsOf(p);
        details.admissionDate = p.AdmDate;
        details.room = p.RoomID;
        details.doctorID = p.AttendingDrID;
        details.doctorName = p.AttendingDr;
        setPatient(details);
        // Kept for examRate, which prices each examination by this class.
        roomClassID_ = p.RoomClassID;
        if (!chargesAllowed(p)) {
            // A refused patient closes the whole entry window.
            reject();
            return;
        }
        Frame2->setEnabled(true);
        if (grdTable->isVisible()) grdTable->setFocus();
        readNextSlipCounter();
    });
}

bool frmInPatient::chargesAllowed(const Ferrago::InpatientRecord& p) {
    const PatientChecks checks(SQLConnection());
    if (checks.accountClosedToday(p.BillingDate)) {
        vb::MsgBox(QStringLiteral("Cannot post charges. The patient's account has been already closed. Please contact "
                                  "billing for further instructions."),
                   vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const PatientChecks::Credit credit = checks.admissionCredit(p.IdNumber);
    if (credit == PatientChecks::Credit::NotOnFile) {
        vb::MsgBox(QStringLiteral("Cannot post charges: the admission %1 is not on file.").arg(p.IdNumber.trimmed()),
                   vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    if (credit == PatientChecks::Credit::CashBasisOnly) {
        vb::MsgBox(QStringLiteral("Cannot post charges because the patient has been placed under cash basis only. ") +
                       QStringLiteral("If you want to post charges, please contact the credit and collections officer."),
                   vb::vbOKOnly | vb::vbExclamation);
        Frame2->setEnabled(false);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- lines

bool frmInPatient::isExamDepartment(const QString& department) const {
    return department == session().DeptRevenueID || department == kPricedLikeExamDepartment;
}

Money frmInPatient::examRate(const Morvane::clsOtherRevenueRecord& exam) const {
    // The class is compared in upper case: "c" gives RateC, and a class outside A to H, or an
    // empty one, gives an empty Money.
    const QString roomClass = roomClassID_.toUpper();
    if (roomClass == QLatin1String("A")) return exam.RateA;
    if (roomClass == QLatin1String("B")) return exam.RateB;
    if (roomClass == QLatin1String("C")) return exam.RateC;
    if (roomClass == QLatin1String("D")) return exam.RateD;
    if (roomClass == QLatin1String("E")) return exam.RateE;
    if (roomClass == QLatin1String("F")) return exam.RateF;
    if (roomClass == QLatin1String("G")) return exam.Rateg;
    if (roomClass == QLatin1String("H")) return exam.RateH;
    return Money();
}

bool frmInPatient::LoadDoctorFee(const QString& code) {
    // A code that finds no doctor leaves the current row untouched and returns false.
    if (!session().CodeSearch->SearchListing(code, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    const int r = lines_->row();
    lines_->setCell(r, colCode, d.ResultCode);
    lines_->setCell(r, colExam, QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    lines_->setCell(r, colQuantity, QStringLiteral("1"));
    // Price and amount are cleared, then frmPF is shown modally over grdTable; the total is
    // computed only after that window closes.
    lines_->setCell(r, colPrice, QString());
    lines_->setCell(r, colAmount, QString());
    frmPF fee(grdTable, this);
    vb::showModal(&fee);
    lines_->ComputeTotal();
    return true;
}

QString frmInPatient::patientNumber() const { return txtAdmNo->text(); }

void frmInPatient::showPatientNumber(const PatientDetails& patient) {
    txtAdmNo->setText(patient.patientNumber);
    txtAdmDate->setText(patient.admissionDate);
}

// ---------------------------------------------------------------- saving

void frmInPatient::tellMissingQuantity(const Line& line) {
    vb::MsgBox(QStringLiteral("Enter the quantity for ") + line.exam + QStringLiteral("."), vb::vbOKOnly | vb::vbInformation);
}

ChargeTarget frmInPatient::chargeTarget() const {
    ChargeTarget t;
    t.patient = ChargeTarget::Patient::In;
    // Numbers, IDs and the room are trimmed, but the doctor's name goes as typed. With no user
    // logged in, the user is empty.
    t.patientNumber = txtAdmNo->text().trimmed();
    t.hospitalNumber = txtHospNo->text().trimmed();
    t.doctorID = txtDoctorID->text().trimmed();
    t.doctorName = txtDoctor->text();
    t.room = txtRoomNo->text().trimmed();
    t.user = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    t.section = session().DeptRevenueID;
    t.markupPercent = markupPercent_;
    return t;
}

// A supply left out of the save (no stock location) is still reported: the nursing station's
// request of it is answered.
bool frmInPatient::reportsLinesLeftOut() const { return nursingLines() || session().NursingRequestFlag; }

// Lines that are all report-only make no slip and give an empty string. Otherwise the string the
// posting returns is handed back.
QString frmInPatient::saveLines(ChargePosting& posting, const std::vector<ChargeItem>& lines) {
    // Lines of which none is charged are only reported: no charge slip is made for them.
    if (std::all_of(lines.begin(), lines.end(), [](const ChargeItem& l) { return l.reportOnly; })) {
        posting.reportWithoutCharge(lines, nursingLines());
        return QString();
    }
    // The nursing station hears of every line saved when the section reports back to it, and
    // always of the lines of its own request taken over here: that report serves the request.
    return nursingLines() ? posting.saveWardLines(lines) : posting.saveInPatientLines(lines, session().NursingRequestFlag);
}

QString frmInPatient::savedMessage() const { return QStringLiteral("Saving completed..."); }
