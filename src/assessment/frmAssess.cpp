#include "assessment/frmAssess.h"

#include "assessment/KeyRules.h"
#include "assessment/NursingLogBook.h"
#include "assessment/clsAssessInfo.h"
#include "assessment/frmPatientList.h"
#include "common/ColorScheme.h"
#include "common/FormParts.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Morvane.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "charges/ChargeGrid.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/LeavingCheck.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using assessment::AssessmentLine;
using assessment::Assessments;
using charges::ChargeGrid;

namespace {

constexpr int kWalkIn = 1, kConfined = 3, kOutPatient = 4;

ChargeGrid::Style assessStyle() {
    ChargeGrid::Style s;
    s.headers = {QString(),
                 QStringLiteral("Department"),
                 QStringLiteral("Code"),
                 QStringLiteral("Particular"),
                 QStringLiteral("Price"),
                 QStringLiteral("Quantity"),
                 QStringLiteral("Amount"),
                 QStringLiteral("Regular Price"),
                 QStringLiteral("Portable Price"),
                 QStringLiteral("Classification"),
                 QStringLiteral("FixedPrice"),
                 QStringLiteral("FixedPrice")};
    s.widths = {200, 1000, 1000, 4000, 1000, 1000, 1000, 0, 0, 0, 0, 0};
    s.widths[charges::colDepartment] = -1;  // the grid's default width: the heading shows whole, as in the request windows
    // A line's department is the one its code was looked up under: entering the cell again
    // never writes the section's code over it.
    s.departmentResetOnFocus = false;
    s.quantityAlwaysOne = false;
    s.zeroQuantityBecomesOne = false;
    s.amountMayBePassed = false;
    s.columns = {frmAssess::AssessColumns, frmAssess::colClassification, -1, frmAssess::colFixedPrice,
                 frmAssess::colRegularPrice, frmAssess::colPortablePrice, -1, -1, frmAssess::colLocation, -1};
    s.amountOpensOn = QStringLiteral("N");
    return s;
}

// An examination's rate by the room class the patient is priced by: A to E their rate, none
// (not admitted) rate A, any other class nothing.
Money rateByRoomClass(const Morvane::clsOtherRevenueRecord& exam, const QString& roomClass) {
    const QString c = roomClass.trimmed().toUpper();
    if (c.isEmpty() || c == QLatin1String("A")) return exam.RateA;
    if (c == QLatin1String("B")) return exam.RateB;
    if (c == QLatin1String("C")) return exam.RateC;
    if (c == QLatin1String("D")) return exam.RateD;
    if (c == QLatin1String("E")) return exam.RateE;
    return Money();
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

// A button known by its control name that Enter in another control never presses.
constexpr auto button = &FormParts::NamedButton;

QDateTime serverMinute() {
    assessment::NursingLogBook(SQLConnection()).LoadServerDate();
    return QDateTime(ServerDate.date(), QTime(ServerDate.time().hour(), ServerDate.time().minute()));
}

}  // namespace

frmAssess::frmAssess(QWidget* parent) : ChargeLineWindow(parent), patientList_(new frmPatientList(this)) {
    setObjectName(QStringLiteral("frmAssess"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    vb::sizeTwips(this, 9720, 6150);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    Label7 = new QLabel(QStringLiteral("Assessment Entry - OPD Rate     "), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont titleFont = Label7->font();
    titleFont.setBold(true);
    titleFont.setItalic(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    Label7->setFont(titleFont);
    Label7->setAutoFillBackground(true);
    root->addWidget(Label7);
    ColorScheme::Follow(*this, Label7, Label7);

    auto* top = new QHBoxLayout;
    auto* typeFrame = new QGroupBox(QStringLiteral("* Patient Type *"), this);
    optWalkin = new QRadioButton(QStringLiteral("&Walk-In"), typeFrame);
    optWalkin->setObjectName(QStringLiteral("optWalkin"));
    optReg = new QRadioButton(QStringLiteral("&Out Patients"), typeFrame);
    optReg->setObjectName(QStringLiteral("optReg"));
    optConfined = new QRadioButton(QStringLiteral("Confined Patients"), typeFrame);
    optConfined->setObjectName(QStringLiteral("optConfined"));
    auto* typeBox = new QVBoxLayout(typeFrame);
    for (QRadioButton* o : {optWalkin, optReg, optConfined}) typeBox->addWidget(o);
    top->addWidget(typeFrame);

    auto* nameFrame = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* names = new QGridLayout(nameFrame);
    txtSname = box(nameFrame, "txtSname", 30);
    vb::setBackColor(txtSname, vb::color(0x00E0E0E0));
    // Made in the order they stand, so that Tab follows them: Find beside the last name.
    cmdFind = button(nameFrame, "cmdFind", QStringLiteral("Find"));
    txtFname = box(nameFrame, "txtFname", 30);
    txtMname = box(nameFrame, "txtMname", 30);
    txtIDNum = box(nameFrame, "txtIDNum");
    txtHospNum = box(nameFrame, "txtHospNum");
    txtIDNum->setReadOnly(true);
    txtHospNum->setReadOnly(true);
    names->addWidget(new QLabel(QStringLiteral("Last Name "), nameFrame), 0, 0);
    names->addWidget(txtSname, 0, 1);
    names->addWidget(cmdFind, 0, 2);
    names->addWidget(new QLabel(QStringLiteral("Adm #"), nameFrame), 0, 3);
    names->addWidget(txtIDNum, 0, 4);
    names->addWidget(new QLabel(QStringLiteral("First Name  "), nameFrame), 1, 0);
    names->addWidget(txtFname, 1, 1);
    names->addWidget(new QLabel(QStringLiteral("Hosp.#"), nameFrame), 1, 3);
    names->addWidget(txtHospNum, 1, 4);
    names->addWidget(new QLabel(QStringLiteral("Middle Name "), nameFrame), 2, 0);
    names->addWidget(txtMname, 2, 1);
    top->addWidget(nameFrame, 1);
    root->addLayout(top);

    fraExams = new QGroupBox(QStringLiteral("Examinations"), this);
    fraExams->setObjectName(QStringLiteral("fraExams"));
    Frame2 = fraExams;
    auto* exams = new QVBoxLayout(fraExams);
    auto* doctorRow = new QHBoxLayout;
    txtDoctorID = box(fraExams, "txtDoctorID");
    txtDoctorID->setMaximumWidth(90);
    cmdDoctor = button(fraExams, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setMaximumWidth(30);
    txtDoctor = box(fraExams, "txtDoctor");
    // The name is the code's: only a lookup of the code writes it.
    txtDoctor->setReadOnly(true);
    // A doctor's name as the lookup writes it ("DR. " last name, first and middle name), whole.
    txtDoctor->setMinimumWidth(txtDoctor->fontMetrics().horizontalAdvance(QStringLiteral("DR. DELA CRUZ-BUENCAMINO,MARIA CRISTINA")) + 16);
    txtGross = box(fraExams, "txtGross");
    txtTotal = txtGross;
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setMaximumWidth(120);
    doctorRow->addWidget(new QLabel(QStringLiteral("Requesting Doctor"), fraExams));
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 1);
    doctorRow->addWidget(new QLabel(QStringLiteral("Total Amount"), fraExams));
    doctorRow->addWidget(txtGross);
    exams->addLayout(doctorRow);
    grdTable = new vb::FlexGrid(fraExams);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setMinimumLines(10);  // as many lines in view as the request windows show
    exams->addWidget(grdTable, 1);
    txtEntry = box(fraExams, "txtEntry");
    txtEntry->setFrame(false);
    vb::setBackColor(txtEntry, vb::color(0x00FFFF00));
    txtEntry->hide();
    auto* checks = new QHBoxLayout;
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Stat/Sunday/After 5 P.M."), fraExams);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    vb::setForeColor(chkHoliday, vb::color(0x000000FF));
    chkPortable = new QCheckBox(QStringLiteral("&Portable"), fraExams);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    chkPortable->hide();
    checks->addWidget(chkHoliday);
    checks->addWidget(chkPortable);
    checks->addStretch();
    exams->addLayout(checks);
    root->addWidget(fraExams, 1);

    buildMarkupPanel();

    lblnote[0] = new QLabel(QStringLiteral("Press <F1> for list of confined patients."), this);
    lblnote[0]->setObjectName(QStringLiteral("lblnote0"));
    lblnote[1] = new QLabel(QStringLiteral("Press <F2> for list of charge patients."), this);
    lblnote[1]->setObjectName(QStringLiteral("lblnote1"));
    for (QLabel* l : lblnote) {
        l->setTextFormat(Qt::PlainText);
        l->hide();
    }
    auto* hint = new QLabel(QStringLiteral("To search patient enter lastname and press the enter key or search button."), this);
    vb::setForeColor(hint, vb::color(0x000000FF));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Save/&Print"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"));
    auto* notes = new QVBoxLayout;
    notes->addWidget(lblnote[0]);
    notes->addWidget(lblnote[1]);
    notes->addWidget(hint);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);

    attachLines(assessStyle(), txtGross);

    for (QRadioButton* o : {optWalkin, optReg, optConfined}) connect(o, &QRadioButton::clicked, this, [this] { ClearPatientEntry(); });
    assessment::KeyRules::install(txtSname, assessment::KeyRules::UpperCase, [this] { guarded([this] { cmdFind_Click(); }); });
    assessment::KeyRules::install(txtFname, assessment::KeyRules::UpperCase, [this] { txtMname->setFocus(); });
    assessment::KeyRules::install(txtMname, assessment::KeyRules::UpperCase, [this] {
        if (grdTable->isVisible() && fraExams->isEnabled()) grdTable->setFocus();
    });
    connect(txtSname, &QLineEdit::textChanged, txtIDNum, &QLineEdit::clear);
    // Typing another last name starts on another patient: the hospital number found before no
    // longer stands for the name in the boxes.
    connect(txtSname, &QLineEdit::textEdited, txtHospNum, &QLineEdit::clear);
    txtSname->installEventFilter(this);
    txtDoctorID->installEventFilter(this);
    // The code typed is checked when the box is left, as in the charge windows; a code the program
    // wrote (a lookup's) is not checked again.
    doctorCheck_ = new vb::LeavingCheck(
        txtDoctorID,
        [this] {
            bool known = false;
            guarded([&] { known = txtDoctorID_Validate(); });
            return known;
        },
        vb::LeavingCheck::When::Edited);
    // Its "..." opens the doctors' list from the box as it stands: a click on it is no leaving.
    doctorCheck_->addListButton(cmdDoctor);
    // The saves check the code themselves (doctorCodeKnown): a click on one is no leaving of the box.
    doctorCheck_->addCheckingButton(cmdSave);
    doctorCheck_->addCheckingButton(cmdPrint);
    connectGuarded(cmdFind, &QPushButton::clicked, &frmAssess::cmdFind_Click);
    connectGuarded(cmdDoctor, &QPushButton::clicked, &frmAssess::cmdDoctor_Click);
    connectGuarded(cmdSave, &QPushButton::clicked, &frmAssess::cmdSave_Click);
    connectGuarded(cmdPrint, &QPushButton::clicked, &frmAssess::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAssess::reject);
    cmdClose->setFocusPolicy(Qt::NoFocus);
    connectMarkupHandlers();
    connectGuarded(chkPortable, &QCheckBox::clicked, &frmAssess::chkPortable_Click);
}

frmAssess::~frmAssess() = default;

void frmAssess::Form_Load() {
    lines_->InitGrid();
    optWalkin->setChecked(true);
    fraExams->setEnabled(false);
    // The window opens with the keyboard in the last-name box, where its hint says to type.
    txtSname->setFocus();
}

int frmAssess::patientKind() const {
    if (optReg->isChecked()) return kOutPatient;
    if (optConfined->isChecked()) return kConfined;
    return kWalkIn;
}

void frmAssess::ClearPatientEntry() {
    txtIDNum->clear();
    txtFname->clear();
    txtMname->clear();
    txtSname->clear();
    txtDoctorID->clear();
    txtDoctor->clear();
    doctorCheck_->markChecked();
    txtSname->setFocus();
}

// ---------------------------------------------------------------- the patient

void frmAssess::cmdFind_Click() {
    clsAssessInfo lookup(SQLConnection());
    // A pick is looked up again by its identifier; a list that keeps offering a patient the
    // exact lookup does not find ends after a few rounds.
    for (int round = 0; round < 3; ++round) {
        const int kind = patientKind();
        QString search = txtSname->text();
        if (!txtHospNum->text().isEmpty() && kind == kWalkIn) search = txtHospNum->text();
        else if (txtIDNum->text() != QLatin1String(CashIdMarker) && txtIDNum->text().size() > 1) search = txtIDNum->text();
        if (lookup.PatientInformationFound(kind, 2, search)) {
            txtSname->setText(lookup.LastName);
            txtFname->setText(lookup.FirstName);
            txtHospNum->setText(lookup.HospNumber);
            txtIDNum->setText(lookup.IdNumber);
            txtMname->setText(lookup.MiddleName);
            // The patient is found: the lines may be entered, whether found at once or picked.
            fraExams->setEnabled(true);
            return;
        }
        patientList_->setListOption(kind);
        patientList_->setSearchString(txtSname->text());
        vb::showModal(patientList_);
        if (patientList_->isCancel()) return;  // no patient picked: the boxes stay as they were
        txtHospNum->clear();
        txtSname->setText(patientList_->IdNumber());
    }
}

bool frmAssess::isPirennaPatient(const QString& AdmNum) { return Assessments(SQLConnection()).isPirennaPatient(AdmNum); }

// ---------------------------------------------------------------- the requesting doctor

void frmAssess::cmdDoctor_Click() {
    if (!session().CodeSearch->SearchListing(txtDoctor->text().isEmpty() ? QString() : txtDoctor->text(), Morvane::ListDoctors)) return;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    doctorCheck_->markChecked();
}

// The code typed is looked up when the box is left; "0" stands for no doctor of the list.
bool frmAssess::txtDoctorID_Validate() {
    if (txtDoctorID->text().trimmed() == QLatin1String("0")) return true;
    if (session().CodeSearch->SearchListing(txtDoctorID->text().trimmed(), Morvane::ListDoctors)) {
        const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
        txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
        txtDoctorID->setText(d.ResultCode);
        return true;
    }
    vb::MsgBox(QStringLiteral("You have inputed invalid doctor code. \nPlease recheck."), vb::vbOKOnly | vb::vbInformation);
    txtDoctorID->setFocus();
    return false;
}

bool frmAssess::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        for (QLabel* l : lblnote) l->setVisible(event->type() == QEvent::FocusIn);
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] {
                session().CodeSearch->setSearchMode(true);
                if (!session().CodeSearch->SearchListing(txtDoctorID->text(), Morvane::ListDoctors)) return;
                const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
                txtDoctor->setText(QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.LastName);
                txtDoctorID->setText(d.ResultCode);
                doctorCheck_->markChecked();
                focusNextChild();
            });
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the lines

bool frmAssess::isExamDepartment(const QString& department) const {
    return department == session().DeptRevenueID || department == charges::kPricedLikeExamDepartment;
}

Money frmAssess::examRate(const Morvane::clsOtherRevenueRecord& exam) const {
    if (session().ClientName == QLatin1String("QVM")) return exam.Rateg;
    // Priced by this patient's own room class: a patient without a room is priced at rate A.
    const std::optional<QString> roomClass = Assessments(SQLConnection()).roomClass(txtIDNum->text());
    return rateByRoomClass(exam, roomClass.value_or(QString()));
}

// FixedPrice "Y" only when the master says so: any other rate leaves the amount open.
bool frmAssess::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const { return exam.Fixrate != QLatin1String("Y"); }

frmAssess::Lookup frmAssess::examLookupFailed(const db::Error& error) {
    Q_UNUSED(error);
    return Lookup::NotFound;
}

bool frmAssess::suppliesAtInPatientPrice() const { return optConfined->isChecked(); }

bool frmAssess::IsDuplicateCode(int line, const QString& code) const { return lines_->IsDuplicateCode(line, code); }

bool frmAssess::LoadDoctorFee(const QString& code) {
    ChargeGrid& g = *lines_;
    const int r = g.row();
    session().CodeSearch->setSearchMode(true);
    if (!session().CodeSearch->SearchListing(code, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    g.setCell(r, charges::colCode, d.ResultCode);
    g.setCell(r, charges::colExam, QStringLiteral("PROF. FEE: DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    g.setCell(r, charges::colPrice, QString());
    g.setCell(r, charges::colQuantity, QStringLiteral("1"));
    return true;
}

std::vector<AssessmentLine> frmAssess::gridLines() const {
    std::vector<AssessmentLine> out;
    const ChargeGrid& g = *lines_;
    for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r)
        out.push_back({g.cell(r, charges::colDepartment), g.cell(r, charges::colCode), g.cell(r, charges::colExam),
                       g.cell(r, charges::colPrice), g.cell(r, charges::colQuantity), g.cell(r, charges::colAmount)});
    return out;
}

// ---------------------------------------------------------------- portable price

void frmAssess::chkPortable_Click() {
    lines_->LeaveCell();
    ChargeLineWindow::chkPortable_Click();
    lines_->EnterCell();
}

// ---------------------------------------------------------------- save, print, close

bool frmAssess::doctorCodeKnown() {
    // A click that took the focus out of the box has had the box checked already, and the
    // refusal put the focus back.
    if (doctorBoxHoldsFocus()) return false;
    return doctorCheck_->runIfPending();
}

bool frmAssess::doctorChosen() {
    if (!doctorCodeKnown()) return false;
    if (!txtDoctor->text().isEmpty() && !txtDoctorID->text().isEmpty()) return true;
    vb::MsgBox(QStringLiteral("Cannot save charges withour requesting doctor."), vb::vbOKOnly | vb::vbCritical,
               QStringLiteral("Message"));
    return false;
}

bool frmAssess::SaveAssessment(QString& number) {
    const assessment::AssessmentPatient patient{txtSname->text(), txtFname->text(), txtMname->text(), txtIDNum->text(),
                                                txtHospNum->text(), txtDoctorID->text(), txtDoctor->text()};
    if (Assessments::patientName(patient).trimmed() == QLatin1String(",")) {
        vb::MsgBox(QStringLiteral("Please enter the patient's lastname."), vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Assessment"));
        return false;
    }
    if (lines_->refuseLostKeys()) return false;
    lines_->LeaveCell();
    const std::vector<AssessmentLine> lines = gridLines();
    if (const auto bad = Assessments::firstLineWithoutQuantity(lines)) {
        vb::MsgBox(QStringLiteral("Please enter the quantity for the exam ") + lines[*bad].particular + QLatin1Char('.'),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Assessment"));
        return false;
    }
    if (std::none_of(lines.begin(), lines.end(), [](const AssessmentLine& l) { return !l.code.isEmpty(); })) {
        vb::MsgBox(QStringLiteral("There is nothing to assess: enter at least one line."), vb::vbOKOnly | vb::vbExclamation,
                   QStringLiteral("Assessment"));
        return false;
    }
    // A line whose department or code was typed over after its lookup would be saved with the
    // description and price of another item.
    std::vector<Line> coded;
    for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r) {
        if (lines_->cell(r, charges::colCode).isEmpty()) continue;
        Line l;
        l.row = r;
        l.code = lines_->cell(r, charges::colCode);
        l.exam = lines_->cell(r, charges::colExam);
        coded.push_back(l);
    }
    if (!checkLookups(coded)) return false;
    vb::WaitCursor wait;
    number = Assessments(SQLConnection()).save(patient, lines);
    return true;
}

void frmAssess::cmdSave_Click() {
    if (!doctorChosen()) return;
    QString number;
    if (!SaveAssessment(number)) return;
    txtSname->clear();
    accept();
}

void frmAssess::cmdPrint_Click() {
    if (!doctorChosen()) return;
    QString number;
    if (!SaveAssessment(number)) return;
    // The assessment stands once saved: a slip that cannot be made is said as such, and the
    // window closes as after any save, so the entry is never saved twice.
    try {
        {
            vb::WaitCursor wait;
            Assessments(SQLConnection()).fillSlipWork(gridLines());
        }
        PrintAssessmentSlip(number);
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        vb::MsgBox(QStringLiteral("The assessment was saved under %1, but its slip could not be printed:\n%2\n\n"
                                  "Reprint it from the assessment status list.")
                       .arg(number, dbError ? dbError->message() : QString::fromUtf8(e.what())),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Assessment"));
    }
    txtSname->clear();
    accept();
}

void frmAssess::PrintAssessmentSlip(const QString& number) {
    const QString patient = txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ') + txtMname->text();
    Assessments(SQLConnection()).printSlip(number, patient, serverMinute());
}

void frmAssess::reject() {
    if (!txtSname->text().isEmpty() &&
        vb::MsgBox(QStringLiteral("Abandon current entry?"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    vb::Form::reject();
}
