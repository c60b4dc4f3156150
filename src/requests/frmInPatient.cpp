#include "requests/frmInPatient.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "requests/ChargeRoutines.h"
#include "requests/frmPF.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <optional>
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

using namespace requests;

namespace {

struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// The date part of a date text as "mm/dd/yyyy" (a billing date may carry its time).
QString dayOf(const QString& text) {
    const QDate d = vb::CDate(text.trimmed().left(10));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : text.trimmed();
}

}  // namespace

frmInPatient::frmInPatient(QWidget* parent)
    : ChargeEntryWindow(Kind::InPatient, QStringLiteral("In-Patient Request Entry"), parent) {
    setObjectName(QStringLiteral("frmInPatient"));
    addPatientNumberBoxes(hospitalInfo_);
    txtSname->installEventFilter(this);
    Frame2->setEnabled(false);

    // Loading.
    chkPortable->setVisible(DepartmentName == QLatin1String("XRAY"));
    lines_->InitGrid();
    showLegend(true);
}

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
    CurrentInPatientID = v;
    if (nursingRequest_ && !nursingLines()) showNursingLines(CurrentInPatientID);
}

void frmInPatient::firstActivation() {
    if (!nursingRequest_) return;
    if (!nursingLines()) showNursingLines(CurrentInPatientID);
    for (int c = colDepartment; c <= colAmount; ++c) lines_->ColumnLocked[size_t(c)] = true;
}

void frmInPatient::done(int result) {
    nursingRequest_ = false;
    ChargeEntryWindow::done(result);
}

bool frmInPatient::isPirennaPatient(const QString& admissionNumber) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("select AdmissionTypeID from PATIENT_DATA..tbPatient2 where IdNum = ?"), {admissionNumber}));
    return !rs.eof() && rs.text(QStringLiteral("AdmissionTypeID")) == QLatin1String("PZ");
}

// ---------------------------------------------------------------- patient search

bool frmInPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                txtSname_Accept();
                return true;
            }
            const QString text = key->text();
            if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const int upper = UpperCaseKey(text[0].unicode());
                if (upper != text[0].unicode()) {
                    txtSname->insert(QString(QChar(upper)));
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) txtSname_Accept();
        }
    }
    return ChargeEntryWindow::eventFilter(watched, event);
}

void frmInPatient::txtSname_Accept() {
    if (accepting_ || !txtFname->text().isEmpty()) return;
    accepting_ = true;
    struct Done { bool& flag; ~Done() { flag = false; } } done{accepting_};
    try {
        if (!PatientSearch->PatientListing(txtSname->text(), Ferrago::ListInpatients, true)) return;
        const Ferrago::InpatientRecord& p = PatientSearch->Inpatient();
        txtSname->setText(p.LastName);
        txtFname->setText(p.FirstName);
        txtMname->setText(p.MiddleName);
        txtHospNo->setText(p.HospitalNumber);
        txtAdmNo->setText(p.IdNumber);
        txtRoomNo->setText(p.RoomID);
        txtAdmDate->setText(p.AdmDate);
        txtBirth->setText(p.BirthDate);
        txtAge->setText(p.Age);
        txtHouse->setText(p.HouseStreet);
        txtBarangay->setText(p.Barangay);
        txtTown->setText(p.Town + QStringLiteral(", ") + p.Province);
        setCivilStatus(p.CivilStatus, false);
        setSex(p.Sex);
        roomClassID_ = p.RoomClassID;
        txtDoctorID->setText(p.AttendingDrID);
        txtDoctor->setText(p.AttendingDr);

        if (!p.BillingDate.trimmed().isEmpty() && dayOf(p.BillingDate) == GetServerDateText()) {
            vb::MsgBox(QStringLiteral("Cannot post charges. The patient's account has been already closed. Please contact "
                                      "billing for further instructions."),
                       vb::vbOKOnly | vb::vbExclamation);
            reject();
            return;
        }
        db::Recordset rs = SQLConnection().open(
            db::sql(QStringLiteral("Select OkeyOB from Patient_Data..tbPatient2 where Idnum = ?"), {p.IdNumber.trimmed()}));
        if (rs.eof()) {
            vb::MsgBox(QStringLiteral("Cannot post charges: the admission %1 is not on file.").arg(p.IdNumber.trimmed()),
                       vb::vbOKOnly | vb::vbExclamation);
            reject();
            return;
        }
        if (!rs.isNull(QStringLiteral("OkeyOB")) && !rs.boolean(QStringLiteral("OkeyOB"))) {
            vb::MsgBox(QStringLiteral("Cannot post charges because the patient has been placed under cash basis only. ") +
                           QStringLiteral("If you want to post charges, please contact the credit and collections officer."),
                       vb::vbOKOnly | vb::vbExclamation);
            Frame2->setEnabled(false);
            reject();
            return;
        }
        Frame2->setEnabled(true);
        if (grdTable->isVisible()) grdTable->setFocus();
        readNextSlipCounter();
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly | vb::vbCritical);
    }
}

// ---------------------------------------------------------------- lines

bool frmInPatient::isExamDepartment(const QString& department) const {
    return department == DeptRevenueID || department == kPricedLikeExamDepartment;
}

double frmInPatient::examRate(const Morvane::clsOtherRevenueRecord& exam) const {
    const QString roomClass = roomClassID_.toUpper();
    if (roomClass == QLatin1String("A")) return exam.RateA;
    if (roomClass == QLatin1String("B")) return exam.RateB;
    if (roomClass == QLatin1String("C")) return exam.RateC;
    if (roomClass == QLatin1String("D")) return exam.RateD;
    if (roomClass == QLatin1String("E")) return exam.RateE;
    if (roomClass == QLatin1String("F")) return exam.RateF;
    if (roomClass == QLatin1String("G")) return exam.Rateg;
    if (roomClass == QLatin1String("H")) return exam.RateH;
    return 0;
}

bool frmInPatient::LoadDoctorFee(const QString& code) {
    if (!CodeSearch->SearchListing(code, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = CodeSearch->DoctorRecord();
    const int r = lines_->row();
    lines_->setCell(r, colCode, d.ResultCode);
    lines_->setCell(r, colExam, QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    lines_->setCell(r, colQuantity, QStringLiteral("1"));
    lines_->setCell(r, colPrice, QString());
    lines_->setCell(r, colAmount, QString());
    frmPF fee(grdTable, this);
    vb::showModal(&fee);
    lines_->ComputeTotal();
    return true;
}

QString frmInPatient::patientNumber() const { return txtAdmNo->text(); }

// ---------------------------------------------------------------- saving

bool frmInPatient::SaveCharges(QString& reference) {
    if (!hasEntries()) {
        vb::MsgBox(QStringLiteral("There are no entries to be saved."), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const std::vector<Line> lines = collectLines();
    if (!checkLookups(lines)) return false;
    for (const Line& l : lines) {
        if (cellValue(l.amount) == 0) {
            vb::MsgBox(QStringLiteral("Enter the quantity for ") + l.exam + QStringLiteral("."), vb::vbOKOnly | vb::vbInformation);
            goToQuantity(l.row);
            return false;
        }
    }
    if (!checkLineValues(lines)) return false;
    std::vector<QString> reasons;
    for (const Line& l : lines)
        reasons.push_back(kindOf(l) == LineKind::Supply && l.location.isEmpty()
                              ? QStringLiteral("its department keeps no stock location, so no stock card can be posted")
                              : QString());
    if (!confirmLinesLeftOut(lines, reasons)) return false;

    std::optional<Hourglass> busy(std::in_place);
    const QString admission = txtAdmNo->text().trimmed(), hospital = txtHospNo->text().trimmed();
    const QString doctor = txtDoctorID->text().trimmed(), room = txtRoomNo->text().trimmed();
    const QString user = CurrentUser ? CurrentUser->EmployeeCode() : QString();
    const QString markup = QString::number(markupPercent_);
    const bool reportToNurses = NursingRequestFlag == QLatin1String("1");
    db::Connection& conn = SQLConnection();
    reference = SaveUnderOneReference(conn, QString(), [&](const QString& slip) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!reasons[i].isEmpty()) continue;  // left out, as the user was told
            switch (kindOf(l)) {
            case LineKind::Exam: {
                QVariantList values{QStringLiteral("4"), admission, l.code, l.exam, l.quantity, l.amount, hospital, doctor,
                                    room, user, slip};
                for (const QString& f : l.films) values << f;
                values << l.requestValue << txtDoctor->text() << QString() << QString() << l.department << markup;
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"), values));
                break;
            }
            case LineKind::DoctorFee:
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_DoctorCharge"),
                                      {QStringLiteral("I"), slip, admission, l.code, l.amount, user}));
                break;
            case LineKind::Supply: {
                QString stockLocation;
                PostStockCard(stockLocation, hospital, admission, l.code, slip, cellValue(l.quantity), cellValue(l.amount),
                              QString(), l.location, room);
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly"),
                                      {DeptRevenueID, hospital, admission, l.code, doctor, l.quantity, l.amount, room, slip,
                                       l.department, user}));
                break;
            }
            }
            if (reportToNurses)
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate"),
                                      {hospital, admission, l.code, DeptRevenueID}));
        }
    });
    busy.reset();
    vb::MsgBox(QStringLiteral("Saving completed..."), vb::vbOKOnly | vb::vbInformation);
    return true;
}
