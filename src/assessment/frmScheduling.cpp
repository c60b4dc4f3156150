#include "frmScheduling.h"

#include "common/AsShown.h"
#include "assessment/DeptRequest.h"
#include "assessment/KeyRules.h"
#include "assessment/ScheduleBook.h"
#include "assessment/clsAssessInfo.h"
#include "assessment/frmPatientList.h"
#include "charges/ChargePosting.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "Failure.h"
#include "vb/DateBox.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/ListForm.h"
#include "vb/Runtime.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace assessment {
namespace {

// The columns of the list the window reads (the others are shown only).
enum Col { colDate = ScheduleBook::DatePos, colHospNum = ScheduleBook::HospNumPos, colIdNum = ScheduleBook::IdNumPos,
           colExamId = ScheduleBook::ExamIdPos, colExam = ScheduleBook::ExamPos, colSequence = ScheduleBook::SequencePos,
           colAddress = ScheduleBook::AddressPos, colAgeGender = ScheduleBook::AgeGenderPos, colLastName = ScheduleBook::LastNamePos,
           colFirstName = ScheduleBook::FirstNamePos, colMiddleName = ScheduleBook::MiddleNamePos };
constexpr int kExamListTries = 3;  // a list that keeps failing is given up after this many tries

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmScheduling::frmScheduling(QWidget* parent) : vb::Form(parent), patientList_(new frmPatientList(this)) {
    setObjectName(QStringLiteral("frmScheduling"));
    setWindowTitle(QStringLiteral("Scheduling of Patient"));
    ColorScheme::Follow(*this, nullptr, nullptr);
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    // ---- the schedules of a day
    auto* schedules = new QWidget;
    dtDate = named(new vb::DateBox(vb::Date(), schedules), "dtDate");
    cmdGo = button(schedules, QStringLiteral("GO"), "cmdGo");
    auto* frame = new QGroupBox(QStringLiteral("Schedules"), schedules);
    grdSchedule = named(new vb::FlexGrid(frame), "grdSchedule");
    grdSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdRevoke = button(frame, QStringLiteral("&Cancel/Revoke Schedule"), "cmdRevoke");
    dtStart = named(new vb::DateBox(vb::Date(), frame), "dtStart");
    dtEnd = named(new vb::DateBox(vb::Date(), frame), "dtEnd");
    cmdViewReport = button(frame, QStringLiteral("GO"), "cmdViewReport");
    auto* day = new QHBoxLayout;
    day->addWidget(new QLabel(QStringLiteral("Enter Date :"), schedules));
    day->addWidget(dtDate);
    day->addWidget(cmdGo);
    day->addStretch();
    auto* strip = new QHBoxLayout;
    strip->addWidget(cmdRevoke);
    strip->addStretch();
    strip->addWidget(dtStart);
    strip->addWidget(new QLabel(QStringLiteral("to"), frame));
    strip->addWidget(dtEnd);
    strip->addWidget(cmdViewReport);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grdSchedule, 1);
    frameLayout->addLayout(strip);
    auto* schedulesLayout = new QVBoxLayout(schedules);
    schedulesLayout->addLayout(day);
    schedulesLayout->addWidget(frame, 1);

    // ---- adding and changing one
    auto* entry = new QWidget;
    auto* type = new QGroupBox(QStringLiteral("* Patient Type *"), entry);
    optReg = named(new QRadioButton(QStringLiteral("&Out Patients"), type), "optReg");
    optConfined = named(new QRadioButton(QStringLiteral("Confined Patients"), type), "optConfined");
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(optReg);
    typeLayout->addWidget(optConfined);
    auto* info = new QGroupBox(QStringLiteral("Patient Info."), entry);
    txtIdNum = named(new QLineEdit(info), "txtIdNum");
    cmdFind = button(info, QStringLiteral("..."), "cmdFind");
    txtLastname = named(new QLineEdit(info), "txtLastname");
    txtFirstname = named(new QLineEdit(info), "txtFirstname");
    txtMiddlename = named(new QLineEdit(info), "txtMiddlename");
    txtDoctorID = named(new QLineEdit(info), "txtDoctorID");
    cmdDoctor = button(info, QStringLiteral("..."), "cmdDoctor");
    txtDoctor = named(new QLineEdit(info), "txtDoctor");
    txtHospNum = named(new QLineEdit(info), "txtHospNum");
    txtAge = named(new QLineEdit(info), "txtAge");
    txtAddress = named(new QPlainTextEdit(info), "txtAddress");
    txtAddress->setTabChangesFocus(true);  // Tab goes on to the next box, as from every other box
    txtRefNum = named(new QLineEdit(info), "txtRefNum");
    txtRefNum->hide();
    auto* infoLayout = new QFormLayout(info);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtIdNum);
    idRow->addWidget(cmdFind);
    infoLayout->addRow(QStringLiteral("Adm.No.:"), idRow);
    infoLayout->addRow(QStringLiteral("Lastname"), txtLastname);
    infoLayout->addRow(QStringLiteral("Firstname"), txtFirstname);
    infoLayout->addRow(QStringLiteral("Middlename"), txtMiddlename);
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 1);
    infoLayout->addRow(QStringLiteral("Req. Doctor"), doctorRow);
    infoLayout->addRow(QStringLiteral("Hosp. No."), txtHospNum);
    infoLayout->addRow(QStringLiteral("Age/Gender"), txtAge);
    infoLayout->addRow(QStringLiteral("Address"), txtAddress);
    fmeSched = named(new QGroupBox(QStringLiteral("Add/Edit Schedule"), entry), "fmeSched");
    txtExamID = named(new QLineEdit(fmeSched), "txtExamID");
    cmdExam = button(fmeSched, QStringLiteral("..."), "cmdExam");
    txtExam = named(new QLineEdit(fmeSched), "txtExam");
    dtSchedDate = named(new vb::DateBox(vb::Date(), fmeSched), "dtSchedDate");
    dtSchedTime = named(new vb::TimeBox(QTime(8, 0), fmeSched), "dtSchedTime");
    auto* schedLayout = new QFormLayout(fmeSched);
    auto* examRow = new QHBoxLayout;
    examRow->addWidget(txtExamID);
    examRow->addWidget(cmdExam);
    examRow->addWidget(txtExam, 1);
    schedLayout->addRow(QStringLiteral("Exam"), examRow);
    schedLayout->addRow(QStringLiteral("Date"), dtSchedDate);
    schedLayout->addRow(QStringLiteral("Time"), dtSchedTime);
    cmdAdd = button(entry, QStringLiteral("&Add Schedule"), "cmdAdd");
    cmdSave = button(entry, QStringLiteral("&Save"), "cmdSave");
    cmdClose = button(entry, QStringLiteral("&Close"), "cmdClose");
    txtSequenceNum = named(new QLineEdit(entry), "txtSequenceNum");
    txtSequenceNum->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAdd, cmdSave, cmdClose}) buttons->addWidget(b);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->addWidget(type);
    entryLayout->addWidget(info);
    entryLayout->addWidget(fmeSched);
    entryLayout->addLayout(buttons);

    // The tabs leave Alt+S and Alt+A to Save and Add Schedule: Schedules answers Alt+H, Add/Edit
    // Alt+E (Ctrl+Tab also turns the page).
    SSTab1->addTab(schedules, QStringLiteral("Sc&hedules"));
    SSTab1->addTab(entry, QStringLiteral("Add/&Edit"));
    (new QVBoxLayout(this))->addWidget(SSTab1);

    KeyRules::install(txtIdNum, KeyRules::UpperCase, [this] { guarded([this] { cmdFind_Click(); }); });
    KeyRules::install(txtDoctorID, KeyRules::AsTyped, [this] { guarded([this] { cmdDoctor_Click(); }); });
    KeyRules::install(txtExamID, KeyRules::AsTyped, [this] { guarded([this] { SelectScheduleExam(txtExamID->text()); }); });
    connect(cmdGo, &QPushButton::clicked, this, [this] { guarded([this] { cmdGo_Click(); }); });
    connect(grdSchedule, &vb::FlexGrid::DblClick, this, [this] { grdSchedule_DblClick(); });
    // Enter on a schedule of the list opens it, as a double-click does.
    connect(grdSchedule, &vb::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13) return;
        keyAscii = 0;
        grdSchedule_DblClick();
    });
    // The list shows its headings before the first day is listed.
    FormatScheduleGrid();
    connect(cmdFind, &QPushButton::clicked, this, [this] { guarded([this] { cmdFind_Click(); }); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { guarded([this] { cmdDoctor_Click(); }); });
    connect(cmdExam, &QPushButton::clicked, this, [this] { guarded([this] { SelectScheduleExam(txtExamID->text()); }); });
    // The exam is what the clerk types next.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        fmeSched->setEnabled(true);
        txtExamID->setFocus();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { guarded([this] { cmdSave_Click(); }); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { guarded([this] { cmdRevoke_Click(); }); });
    connect(cmdViewReport, &QPushButton::clicked, this, [this] { guarded([this] { cmdViewReport_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

frmScheduling::~frmScheduling() = default;

void frmScheduling::Form_Load() {
    SSTab1->setCurrentIndex(0);
    optReg->setChecked(true);
    cmdRevoke->setEnabled(false);
    fmeSched->setEnabled(false);
    txtSequenceNum->setText(QStringLiteral("0"));
    searchNow_ = false;
    openedSequence_.clear();
    // The first typing is the day to list.
    dtDate->setFocus();
}

namespace {

// The schedule list: the widths the schedule book has always had (the date and the admission
// number hidden), the columns after the ninth as wide as what they hold. The second, fifth and
// eighth are the database's own, filled as it likes: they go under the names the database gives
// them, never under a heading of the window's that would say what they hold.
const std::vector<ListColumn>& scheduleColumns() {
    static const std::vector<ListColumn> columns = {
        {QString(), QString(), 100},
        {QStringLiteral("SchedDate"), QStringLiteral("Date"), 0},
        {QString(), QString(), 1200},
        {QStringLiteral("HospNum"), QStringLiteral("Hospital No."), 1200},
        {QStringLiteral("IDNum"), QStringLiteral("Admission No."), 0},
        {QString(), QString(), 2500},
        {QStringLiteral("ExamID"), QStringLiteral("Exam Code"), 1000},
        {QStringLiteral("Exam"), QStringLiteral("Examination"), 2500},
        {QString(), QString(), 1000},
        {QStringLiteral("SequenceNum"), QStringLiteral("Seq. No."), 800},
        {QStringLiteral("Address"), QStringLiteral("Address")},
        {QStringLiteral("AgeGender"), QStringLiteral("Age/Sex")},
        {QStringLiteral("LastName"), QStringLiteral("Last Name")},
        {QStringLiteral("FirstName"), QStringLiteral("First Name")},
        {QStringLiteral("MiddleName"), QStringLiteral("Middle Name")},
    };
    return columns;
}

}  // namespace

void frmScheduling::FormatScheduleGrid(const QStringList& returned) {
    grdSchedule->setRows(2);
    grdSchedule->setCols(15);
    grdSchedule->Clear();
    grdSchedule->setColWidth(0, scheduleColumns().front().twips);
    ListForm::layColumns(grdSchedule, scheduleColumns(), ListForm::Binding::ByPosition, returned);
}

void frmScheduling::cmdGo_Click() {
    const QDate day = dtDate->checkedDate();
    if (!day.isValid()) return;
    ClearScheduleEntry();
    const db::Recordset rows = ScheduleBook(SQLConnection()).Day(day);
    // A day without schedules still heads the database's columns by its names.
    FormatScheduleGrid(rows.fieldNames());
    if (rows.isEmpty()) return;
    listed_ = rows;
    grdSchedule->bind(rows);
    ListForm::layColumns(grdSchedule, scheduleColumns(), ListForm::Binding::ByPosition, rows.fieldNames());
    ListForm::widenToFit(grdSchedule);
}

void frmScheduling::grdSchedule_DblClick() {
    const int row = grdSchedule->Row();
    if (!grdSchedule->TextMatrix(row, colDate).trimmed().isEmpty()) {
        auto at = [&](int c) { return grdSchedule->TextMatrix(row, c); };
        txtAddress->setPlainText(at(colAddress));
        txtAge->setText(at(colAgeGender));
        txtExam->setText(at(colExam));
        txtExamID->setText(at(colExamId));
        txtFirstname->setText(at(colFirstName));
        txtHospNum->setText(at(colHospNum));
        txtIdNum->setText(at(colIdNum));
        txtLastname->setText(at(colLastName));
        txtMiddlename->setText(at(colMiddleName));
        txtSequenceNum->setText(at(colSequence));
        txtRefNum->clear();
        // The day of the schedule, whatever time the list gives with it. The list gives no time
        // the schedule is booked at that the window may read: the time box holds none until the
        // clerk sets one, so a save never moves the schedule to a time nobody chose.
        dtSchedDate->setDate(ScheduleBook::DateOf(at(colDate)));
        dtSchedTime->setTime(QTime());
        // The kind of patient by the admission number the row gives (all digits: a confined
        // patient's), so that Find looks up the right register. The list gives no requesting
        // doctor the window may read: the boxes are emptied rather than show another schedule's.
        (charges::IsAdmissionNumber(at(colIdNum)) ? optConfined : optReg)->setChecked(true);
        txtDoctorID->clear();
        txtDoctor->clear();
        txtDoctor->setPlaceholderText(QStringLiteral("not read from the list"));
        openedSequence_ = at(colSequence).trimmed();
        shown_ = {};
        if (row >= 1 && row <= listed_.recordCount()) {
            db::Recordset opened = listed_;
            opened.moveTo(row - 1);
            shown_ = ScheduleBook::Shown(opened);
        }
        openedPatient_ = at(colLastName) + QStringLiteral(", ") + at(colFirstName);
        cmdRevoke->setEnabled(true);
    }
    SSTab1->setCurrentIndex(1);
}

void frmScheduling::cmdFind_Click() {
    // A pick from the list is looked up again; a list that keeps offering a patient the exact
    // lookup does not find ends after a few rounds.
    for (int round = 0; round < 3; ++round) {
        const int kind = optReg->isChecked() ? 4 : 3;
        clsAssessInfo lookup(SQLConnection());
        if (lookup.PatientInformationFound(kind, 2, txtIdNum->text())) {
            txtLastname->setText(lookup.LastName);
            txtFirstname->setText(lookup.FirstName);
            txtHospNum->setText(lookup.HospNumber);
            txtIdNum->setText(lookup.IdNumber);
            txtMiddlename->setText(lookup.MiddleName);
            txtDoctor->setFocus();
            return;
        }
        patientList_->setListOption(kind);
        patientList_->setSearchString(txtIdNum->text());
        // The list names the kind of patients it lists (its own caption, by the kind).
        vb::showModal(patientList_);
        txtIdNum->setText(patientList_->IdNumber());
        if (patientList_->isCancel()) {
            if (!searchNow_) return;
            searchNow_ = false;
        }
    }
}

void frmScheduling::cmdDoctor_Click() {
    if (!session().CodeSearch->SearchListing(txtDoctor->text(), Morvane::ListDoctors)) return;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
}

void frmScheduling::SelectScheduleExam(const QString& examText) {
    QString text = examText;
    for (int attempt = 1;; ++attempt) {
        try {
            session().CodeSearch->setSearchMode(true);
            session().CodeSearch->setOtherSectionID(QStringLiteral("MS"));
            if (!session().CodeSearch->SearchListing(text, Morvane::ListOtherRevenue)) return;
            txtExamID->setText(session().CodeSearch->OtherRevenueRecord().ResultCode);
            txtExam->setText(session().CodeSearch->OtherRevenueRecord().OtherRevenue);
            return;
        } catch (const platform::Failure&) {
            // The lookup found no current entry: the whole list of the section is offered, a
            // bounded number of times.
            if (attempt >= kExamListTries) throw;
            text.clear();
        }
    }
}

void frmScheduling::cmdSave_Click() {
    if (txtHospNum->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please select the patient to schedule."), vb::vbInformation);
        return;
    }
    if (txtExamID->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please select the exam to schedule."), vb::vbInformation);
        return;
    }
    // A date or time the boxes cannot read is refused, never saved as another.
    const QDate date = dtSchedDate->checkedDate();
    if (!date.isValid()) return;
    if (dtSchedTime->text().trimmed().isEmpty()) {
        // No time is chosen for the clerk (an opened schedule's box holds none): she sets it.
        vb::MsgBox(QStringLiteral("Please enter the Time of the schedule."), vb::vbExclamation);
        fmeSched->setEnabled(true);
        dtSchedTime->setFocus();
        return;
    }
    const QTime time = dtSchedTime->checkedTime();
    if (!time.isValid()) return;
    Schedule s;
    s.sequence = txtSequenceNum->text();
    s.date = date;
    s.time = time;
    s.hospNum = txtHospNum->text();
    s.idNum = txtIdNum->text();
    s.refNum = txtRefNum->text();
    s.examId = txtExamID->text();
    const ScheduleBook book(SQLConnection());
    // A schedule opened from the list and changed at another workstation since merges with this
    // entry where the change is in a column the window reads and only one side changed it, or in
    // one the save leaves as it stands (the doctor). A value both changed, or a change in a column
    // the window does not read that the save would write over (the time may be there), is asked
    // about, No the default. After No nothing is saved and the entry stays as typed; a save again
    // asks again.
    const QString record = QStringLiteral("The schedule of %1 (Seq. No. %2)").arg(openedPatient_.trimmed(), s.sequence.trimmed());
    const auto done = asShown::save(record, shown_, ScheduleBook::Shown(s, shown_),
                                    [&](const db::ShownRecord& expected) { return book.Save(s, expected); });
    if (!done.written()) return;
    vb::MsgBox(QStringLiteral("Record Successfully Saved."), vb::vbInformation);
    ClearScheduleEntry();
}

void frmScheduling::ClearScheduleEntry() {
    for (QLineEdit* b : {txtAge, txtExam, txtExamID, txtFirstname, txtHospNum, txtIdNum, txtLastname, txtMiddlename, txtRefNum,
                         txtSequenceNum})
        b->clear();
    txtAddress->clear();
    dtSchedDate->setDate(vb::Date());
    // Nothing is opened any more: Revoke has no schedule to act on.
    openedSequence_.clear();
    txtDoctor->setPlaceholderText(QString());
    shown_ = {};
    cmdRevoke->setEnabled(false);
}

void frmScheduling::cmdRevoke_Click() {
    if (openedSequence_.isEmpty()) return;
    if (vb::MsgBox(QStringLiteral("Cancel/Revoke the schedule of %1?").arg(openedPatient_.trimmed()),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    ScheduleBook(SQLConnection()).Revoke(openedSequence_);
    vb::MsgBox(QStringLiteral("Record Successfully Deleted."), vb::vbInformation);
    cmdGo_Click();
}

void frmScheduling::cmdViewReport_Click() {
    const QDate start = dtStart->checkedDate();
    if (!start.isValid()) return;
    const QDate end = dtEnd->checkedDate();
    if (!end.isValid()) return;
    ScheduleBook(SQLConnection()).PrintReport(start, end);
}

void RunScheduling(QWidget* parent) {
    frmScheduling w(parent);
    vb::showModal(&w);
}

}  // namespace assessment
