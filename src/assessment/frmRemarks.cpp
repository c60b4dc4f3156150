#include "frmRemarks.h"

#include "assessment/DeptRequest.h"
#include "assessment/KeyRules.h"
#include "assessment/LabExams.h"
#include "assessment/NursingLogBook.h"
#include "common/AsShown.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "vb/DateBox.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "common/SectionCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace assessment {
namespace {
const QString kLab = QStringLiteral("LB");
const QString kPhysicalTherapy = QStringLiteral("PT");
constexpr int kRemarksLength = 100;

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
}  // namespace

frmRemarks::frmRemarks(QWidget* parent) : vb::Form(parent) {
    setWindowTitle(QStringLiteral("Remarks"));
    ColorScheme::Follow(*this, nullptr, nullptr);
    vb::sizeTwips(this, 5610, 3150);
    optRoutine = named(new QRadioButton(QStringLiteral("Routine"), this), "Option1(0)");
    optStat = named(new QRadioButton(QStringLiteral("Stat"), this), "Option1(1)");
    optRoutine->setChecked(true);
    chkAMPickUp = named(new QCheckBox(QStringLiteral("In AM Pick UP"), this), "chkAMPickUp");
    chkPortable = named(new QCheckBox(QStringLiteral("Use Portable Machine"), this), "chkPortable");
    chkPortable->hide();

    fraSpecimen = named(new QFrame(this), "fraSpecimen");
    lblSpecimen = named(new QLabel(fraSpecimen), "lblSpecimen(1)");
    lblSpecimen->setFrameShape(QFrame::Box);
    vb::setBackColor(lblSpecimen, Qt::white);
    cmdSpecimen = named(new QPushButton(QStringLiteral("..."), fraSpecimen), "cmdSpecimen");
    auto* specimenRow = new QHBoxLayout(fraSpecimen);
    specimenRow->addWidget(new QLabel(QStringLiteral("Specimen"), fraSpecimen));
    specimenRow->addWidget(lblSpecimen, 1);
    specimenRow->addWidget(cmdSpecimen);

    Picture1 = named(new QFrame(this), "Picture1");
    vb::setBackColor(Picture1, QColor(0, 0, 128));
    auto* heading = named(new QLabel(QStringLiteral("Click on the list to Select a Specimen"), Picture1), "lblHeading");
    vb::setForeColor(heading, Qt::yellow);
    heading->setAlignment(Qt::AlignCenter);
    mshflexSpecimen = named(new vb::FlexGrid(Picture1), "mshflexSpecimen");
    auto* pictureLayout = new QVBoxLayout(Picture1);
    pictureLayout->addWidget(heading);
    pictureLayout->addWidget(mshflexSpecimen);
    Picture1->hide();

    fraPT = named(new QFrame(this), "fraPT");
    txtPhysiatrist = named(new QLineEdit(fraPT), "txtPhysiatrist");
    cmdPhysiatrist = named(new QPushButton(QStringLiteral("..."), fraPT), "cmdPhysiatrist");
    dtpReffered = named(new vb::DateBox(fraPT), "dtpReffered");
    dtpOrdered = named(new vb::DateBox(fraPT), "dtpOrdered");
    // Nothing takes the physical-therapy dates further; leaving either box checks what it holds.
    for (vb::DateBox* d : {dtpReffered, dtpOrdered}) d->takeOnLeaving([](const QDate&) {});
    auto* pt = new QFormLayout(fraPT);
    auto* physiatrist = new QHBoxLayout;
    physiatrist->addWidget(txtPhysiatrist);
    physiatrist->addWidget(cmdPhysiatrist);
    pt->addRow(QStringLiteral("Physiatrist"), physiatrist);
    pt->addRow(QStringLiteral("Date/Time Reffered"), dtpReffered);
    pt->addRow(QStringLiteral("Date/Time Ordered"), dtpOrdered);
    auto* handed = new QHBoxLayout;
    handed->addWidget(named(new QRadioButton(QStringLiteral("Left"), fraPT), "optHanded(0)"));
    handed->addWidget(named(new QRadioButton(QStringLiteral("Right"), fraPT), "optHanded(1)"));
    pt->addRow(QStringLiteral("Handedness"), handed);
    fraPT->hide();
    KeyRules::install(txtPhysiatrist, KeyRules::UpperCase, [this] { guarded([this] { cmdPhysiatrist_Click(); }); });

    txtRemarks = named(new QTextEdit(this), "txtRemarks");
    txtRemarks->setAcceptRichText(false);
    // Return confirms as the Enter button does; Ctrl+Return begins a new line.
    KeyRules::installRemarks(txtRemarks, [this] { Command1->click(); });
    connect(txtRemarks, &QTextEdit::textChanged, this, [this] {
        const QString text = txtRemarks->toPlainText();
        if (text.size() > kRemarksLength) {
            QSignalBlocker block(txtRemarks);
            txtRemarks->setPlainText(text.left(kRemarksLength));
            txtRemarks->moveCursor(QTextCursor::End);
        }
    });
    cboTransplant = named(new QComboBox(this), "cboTransplant");
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboDialysis = named(new QComboBox(this), "cboDialysis");
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    for (QWidget* hidden : {static_cast<QWidget*>(cboTransplant), static_cast<QWidget*>(cboDialysis)}) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    Command1 = named(new QPushButton(QStringLiteral("&Enter"), this), "Command1");
    Command1->setDefault(true);
    Frame1 = named(new QFrame(this), "Frame1");
    optSchedule = named(new QRadioButton(QStringLiteral("Schedule"), Frame1), "Option1(2)");
    DTPicker1 = named(new vb::DateBox(Frame1), "DTPicker1");
    DTPicker2 = named(new vb::TimeBox(Frame1), "DTPicker2");
    auto* schedule = new QFormLayout(Frame1);
    schedule->addRow(optSchedule);
    schedule->addRow(QStringLiteral("Schedule Date"), DTPicker1);
    schedule->addRow(QStringLiteral("ScheduleTime"), DTPicker2);
    Frame1->hide();
    optSchedule->setEnabled(false);
    connect(optSchedule, &QRadioButton::toggled, this, [this](bool on) { scheduleChosen(on); });
    // The schedule in the remarks follows a box once the user leaves it (Tab, a click elsewhere):
    // the clerk types the whole date or time before it counts, never a half-typed one, and a
    // value the box refuses is told then and there and leaves the remarks as they were. Enter
    // takes what both boxes hold in the same way.
    DTPicker1->takeOnLeaving([this](const QDate& date) {
        if (optSchedule->isChecked() && DTPicker2->holdsTime()) writeScheduleRemarks(date, DTPicker2->time());
    });
    DTPicker2->takeOnLeaving([this](const QTime& time) {
        if (optSchedule->isChecked() && DTPicker1->holdsDate()) writeScheduleRemarks(DTPicker1->date(), time);
    });
    lblLBExamID = named(new QLabel(this), "lblLBExamID");
    lblDept = named(new QLabel(this), "lblDept");
    lblLBExamID->hide();
    lblDept->hide();

    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { guarded([this] { showSpecimenList(); }); });
    connect(mshflexSpecimen, &vb::FlexGrid::Click, this, [this] {
        const int row = mshflexSpecimen->Row();
        result_.specimenCode = mshflexSpecimen->TextMatrix(row, 1);
        lblSpecimen->setText(mshflexSpecimen->TextMatrix(row, 2));
        Picture1->hide();
    });
    connect(chkAMPickUp, &QCheckBox::clicked, this, [this] { guarded([this] { chkAMPickUp_Click(); }); });
    connect(cmdPhysiatrist, &QPushButton::clicked, this, [this] { guarded([this] { cmdPhysiatrist_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { Command1_Click(); }); });

    auto* exam = new QHBoxLayout;
    exam->addWidget(new QLabel(QStringLiteral("Examination Type"), this));
    exam->addWidget(optRoutine);
    exam->addWidget(optStat);
    exam->addWidget(chkAMPickUp);
    auto* left = new QVBoxLayout;
    left->addLayout(exam);
    left->addWidget(fraSpecimen);
    left->addWidget(fraPT);
    left->addWidget(chkPortable);
    left->addWidget(new QLabel(QStringLiteral("Remarks ( Excluding Additional Requests )"), this));
    left->addWidget(txtRemarks);
    left->addWidget(Command1, 0, Qt::AlignRight);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addWidget(Picture1);
}

void frmRemarks::resetSpecimenGrid() {
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(3);
    mshflexSpecimen->Clear();
    mshflexSpecimen->setColWidth(0, 0);
    mshflexSpecimen->setColWidth(1, 0);
    mshflexSpecimen->setColWidth(2, 3000);
    mshflexSpecimen->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

void frmRemarks::Form_Load() {
    lblSpecimen->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    result_.remarks.clear();
    resetSpecimenGrid();
    LoadPatientOtherInfo();
    cboDialysis->setCurrentText(dialysisText_);
    cboTransplant->setCurrentText(transplantText_);
    result_.amPickUp = false;
    if (deptId_ == kLab) {
        lblDept->setText(deptId_);
        lblLBExamID->setText(examId_);
        QString code;
        lblSpecimen->setText(Get_Lab_Exam_Specimen(examId_.trimmed(), code));
        showSpecimenList();
        ApplyLabStatRule(examId_.trimmed());
    }
    const bool pt = deptId_ == kPhysicalTherapy;
    fraPT->setVisible(pt);
    fraPT->setEnabled(pt);
    fraSpecimen->setVisible(!pt);
    fraSpecimen->setEnabled(!pt);
    if (pt) {
        for (vb::DateBox* d : {dtpOrdered, dtpReffered}) {
            d->setDateRange(ServerDate.date().addDays(-3), ServerDate.date());
            d->setDate(ServerDate.date());
        }
    }
    // Activation.
    result_.usePortable = false;
    chkPortable->setVisible(deptId_ == sections::kUltrasound || deptId_ == sections::kXRay);
    // The clerk types the remarks first; Return in the box presses Enter, so an exam without
    // remarks still takes one key.
    txtRemarks->setFocus();
}

QString frmRemarks::Get_Lab_Exam_Specimen(const QString& examCode, QString& specimenCode) {
    const std::vector<Specimen> specimens = LabExams(SQLConnection()).LabExamSpecimens(examCode);
    hasSpecimenList_ = specimens.size() > 1;
    if (specimens.empty()) {
        result_.specimenCode = specimenCode = QStringLiteral("0");
        return QStringLiteral("None");
    }
    if (specimens.size() == 1) {
        result_.specimenCode = specimenCode = specimens[0].code;
        return specimens[0].description;
    }
    result_.specimenCode.clear();
    specimenCode.clear();
    return {};
}

void frmRemarks::showSpecimenList() {
    resetSpecimenGrid();
    if (!hasSpecimenList_) {
        Picture1->hide();
        return;
    }
    int row = 1;
    for (const Specimen& s : LabExams(SQLConnection()).LabExamSpecimens(examId_)) {
        if (!mshflexSpecimen->TextMatrix(1, 1).isEmpty()) mshflexSpecimen->setRows(++row + 1);
        mshflexSpecimen->setTextMatrix(row, 1, s.code);
        mshflexSpecimen->setTextMatrix(row, 2, s.description);
    }
    Picture1->show();
}

void frmRemarks::ApplyLabStatRule(const QString& examCode) {
    const LabStatRule rule = LabExams(SQLConnection()).ReadLabStatRule(examCode);
    if (!rule.found) return;
    if (rule.stat == QLatin1String("Y")) {
        optStat->setChecked(true);
        optRoutine->setEnabled(false);
        optStat->setEnabled(true);
    } else if (rule.stat == QLatin1String("N")) {
        optRoutine->setChecked(true);
        optStat->setEnabled(false);
        optRoutine->setEnabled(true);
    } else {
        optRoutine->setEnabled(true);
        optStat->setEnabled(true);
        (rule.statByClock() ? optStat : optRoutine)->setChecked(true);
    }
}

// Reads the patient's status, and keeps it as shown: Enter writes it back only as it stands so.
void frmRemarks::LoadPatientOtherInfo() {
    const PatientOtherInfo info = LabExams(SQLConnection()).ReadPatientOtherInfo(idNum_, &otherInfoShown_);
    result_.transplantId = info.transplantId;
    result_.dialysisId = info.dialysisId;
    // A value without a text leaves the text as it was.
    if (!info.transplantText().isEmpty()) transplantText_ = info.transplantText();
    if (!info.dialysisText().isEmpty()) dialysisText_ = info.dialysisText();
}

void frmRemarks::chkAMPickUp_Click() {
    if (chkAMPickUp->isChecked()) {
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        optStat->setEnabled(false);
        optRoutine->setChecked(true);
        result_.amPickUp = true;
    } else {
        txtRemarks->clear();
        optStat->setEnabled(true);
        ApplyLabStatRule(lblLBExamID->text().trimmed());
        result_.amPickUp = false;
    }
}

// Choosing "Schedule" opens the two pickers from the server's day to a week after the workstation's
// and writes the chosen moment into the (then locked) remarks; Routine or Stat closes them.
void frmRemarks::scheduleChosen(bool schedule) {
    DTPicker1->setEnabled(schedule);
    DTPicker2->setEnabled(schedule);
    txtRemarks->setReadOnly(schedule);
    if (!schedule) return;
    DTPicker1->setDateRange(ServerDate.date(), vb::Date().addDays(7));
    DTPicker1->setDate(ServerDate.date());
    DTPicker2->setTime(ServerDate.time());
    // The schedule is to the minute, as the time box shows it.
    writeScheduleRemarks(ServerDate.date(), DTPicker2->time());
}

void frmRemarks::writeScheduleRemarks(const QDate& date, const QTime& time) {
    txtRemarks->setPlainText(date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') +
                             QLocale::c().toString(time, QStringLiteral("hh:mm:ss AP")));
}

// The dates and time the dialog holds, as Enter takes them: a value a box refuses is told (the
// box's own message, the focus back in it) and keeps the dialog open. A schedule is written into
// the remarks as typed.
bool frmRemarks::datesTaken() {
    if (deptId_ == kPhysicalTherapy)
        for (vb::DateBox* d : {dtpReffered, dtpOrdered})
            if (!d->checkedDate().isValid()) return false;
    if (!optSchedule->isChecked()) return true;
    const QDate date = DTPicker1->checkedDate();
    if (!date.isValid()) return false;
    const QTime time = DTPicker2->checkedTime();
    if (!time.isValid()) return false;
    writeScheduleRemarks(date, time);
    return true;
}

void frmRemarks::cmdPhysiatrist_Click() {
    if (!session().CodeSearch->SearchListing(txtPhysiatrist->text().trimmed(), Morvane::ListDoctors)) {
        vb::MsgBox(QStringLiteral("Doctor Code Not Exist!!"));
        return;
    }
    physiatristCode_ = session().CodeSearch->DoctorRecord().ResultCode;
    txtPhysiatrist->setText(session().CodeSearch->DoctorRecord().LastName.trimmed() + QStringLiteral(" ,") +
                            session().CodeSearch->DoctorRecord().FirstName.trimmed());
}

void frmRemarks::Command1_Click() {
    result_.usePortable = chkPortable->isChecked();
    if (deptId_ == kLab && (result_.specimenCode.isEmpty() || lblSpecimen->text().isEmpty())) {
        vb::MsgBox(QStringLiteral("Please Select Specimen!"), vb::vbExclamation, QStringLiteral("Message"));
        showSpecimenList();
        return;
    }
    if (!datesTaken()) return;
    result_.statFlag = optStat->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    result_.remarks = txtRemarks->toPlainText();
    const QString t = cboTransplant->currentText().trimmed(), d = cboDialysis->currentText().trimmed();
    if (t == QLatin1String("Non-Transplant")) result_.transplantId = QStringLiteral("0");
    else if (t == QLatin1String("Transplant")) result_.transplantId = QStringLiteral("1");
    if (d == QLatin1String("None")) result_.dialysisId = QStringLiteral("0");
    else if (d == QLatin1String("Pre-Dialysis")) result_.dialysisId = QStringLiteral("1");
    else if (d == QLatin1String("Post-Dialysis")) result_.dialysisId = QStringLiteral("2");
    // The status goes back only as this dialog showed it. Changed at another workstation since, the
    // user is told what changed: Yes writes this entry's status, No keeps the other workstation's.
    // Either way the remarks go to the exam's line and the dialog closes, the line carrying the
    // status as it then stands: the status is the patient's, the answer settles it, and nothing
    // of this exam's remarks is left to enter.
    const PatientOtherInfo entered{result_.transplantId, result_.dialysisId};
    const LabExams exams(SQLConnection());
    asShown::save(QStringLiteral("The patient's transplant and dialysis status"), otherInfoShown_, LabExams::Shown(entered),
                  [&](const db::ShownRecord& expected) { return exams.SaveOtherInfo(idNum_, entered, expected); });
    LoadPatientOtherInfo();
    result_.amPickUp = chkAMPickUp->isChecked();
    examId_.clear();
    deptId_.clear();
    accept();
}

}  // namespace assessment
