#include "requests/frmOutPatient.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "requests/ChargeRoutines.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <optional>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace requests;

namespace {

struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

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

bool frmOutPatient::Check_IfHMO(const QString& IdNum) {
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {IdNum.trimmed()}));
    return !rs.eof();
}

bool frmOutPatient::orMode() const { return txtORNo->text().left(2) == QLatin1String("OR"); }

void frmOutPatient::firstActivation() {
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
    activated_ = false;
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

// ---------------------------------------------------------------- saving

bool frmOutPatient::readyToSave() {
    if (txtDoctor->text().isEmpty() || txtDoctorID->text().isEmpty()) {
        vb::MsgBox(QStringLiteral("Cannot save charges withour requesting doctor."), vb::vbOKOnly | vb::vbCritical,
                   QStringLiteral("Message"));
        return false;
    }
    return true;
}

bool frmOutPatient::SaveCharges(QString& reference) {
    const bool paid = orMode();
    if (!hasEntries()) {
        vb::MsgBox(QStringLiteral("There are no entries to be saved."), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const std::vector<Line> lines = collectLines();
    if (!checkLookups(lines)) return false;
    if (!paid) {
        for (const Line& l : lines) {
            if (cellValue(l.amount) != 0) continue;
            vb::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") + l.exam.trimmed() + QStringLiteral("'."),
                       vb::vbOKOnly | vb::vbInformation, QStringLiteral("Outpatient Charges"));
            // The cursor goes to the line the message names.
            goToQuantity(l.row);
            return false;
        }
    }
    if (!checkLineValues(lines)) return false;
    std::vector<QString> reasons;
    for (const Line& l : lines) {
        QString reason;
        if (kindOf(l) == LineKind::DoctorFee && paid) reason = QStringLiteral("doctor's fees are not charged on a paid (OR) request");
        else if (kindOf(l) == LineKind::Supply && l.location.isEmpty())
            reason = QStringLiteral("its department keeps no stock location, so no stock card can be posted");
        reasons.push_back(reason);
    }
    if (!confirmLinesLeftOut(lines, reasons)) return false;

    std::optional<Hourglass> busy(std::in_place);
    const QString opd = txtOPDNo->text(), hospital = txtHospNo->text(), room = txtRoomNo->text();
    const QString doctor = txtDoctorID->text(), doctorName = txtDoctor->text(), orNumber = txtORNo->text();
    const QString user = CurrentUser ? CurrentUser->EmployeeCode() : QString();
    const bool nursing = nursingLines();
    db::Connection& conn = SQLConnection();
    reference = SaveUnderOneReference(conn, paid ? orNumber.trimmed() : QString(), [&](const QString& ref) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!reasons[i].isEmpty()) continue;  // left out, as the user was told
            switch (kindOf(l)) {
            case LineKind::Exam: {
                if (paid)
                    conn.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CashUpdate"), {orNumber, l.code, DeptRevenueID}));
                QVariantList values{opd, l.code, l.quantity, l.amount, hospital, doctor, user, ref, room};
                for (const QString& f : l.films) values << f;
                values << l.requestValue << doctorName << QStringLiteral("0") << l.department;
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveOutCharge"), values));
                if (nursing)
                    conn.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate"), {hospital, opd, l.code, DeptRevenueID}));
                break;
            }
            case LineKind::DoctorFee:
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_DoctorCharge"),
                                      {QStringLiteral("O"), ref, opd, l.code, l.amount, user}));
                break;
            case LineKind::Supply: {
                QString stockLocation;
                PostStockCard(stockLocation, hospital, opd, l.code, ref, cellValue(l.quantity), cellValue(l.amount), QString(),
                              nursing ? QString() : l.location, room);
                conn.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly"),
                                      {DeptRevenueID, hospital, opd, l.code, doctor, l.quantity, l.amount, room, ref,
                                       l.department, user}));
                break;
            }
            }
        }
    });
    busy.reset();
    vb::MsgBox(QStringLiteral("Requests have been saved."), vb::vbOKOnly | vb::vbInformation);
    return true;
}
