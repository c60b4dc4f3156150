#include "charges/ChargeEntryWindow.h"

#include "charges/ChargeLists.h"
#include "charges/ChargeSlipCounter.h"
#include "charges/frmFilms.h"
#include "common/CivilStatusAndSex.h"
#include "common/ColorScheme.h"
#include "common/FormParts.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "db/Connection.h"
#include "charges/ChargeRoutines.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/LeavingCheck.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"

#include <QCheckBox>
#include <QFocusEvent>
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

namespace charges {

namespace {

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 0, bool locked = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setReadOnly(locked);
    return box;
}

// A button known by its control name that Enter in another control never presses.
constexpr auto button = &FormParts::NamedButton;

}  // namespace

ChargeEntryWindow::ChargeEntryWindow(Kind kind, const QString& title, QWidget* parent) : ChargeLineWindow(parent), kind_(kind) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setWindowTitle(title);
    vb::sizeTwips(this, kind == Kind::Cash ? 9075 : 9195, kind == Kind::InPatient ? 7320 : kind == Kind::Cash ? 7050 : 7365);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    root->setSpacing(4);
    buildTitleBand(root, title);
    ColorScheme::Follow(*this, pctTitle, lblTitle);
    buildNameBoxes(root);
    buildAddressBoxes(root);
    buildGridFrame(root, buildDoctorRow());
    buildMarkupPanel();
    buildBottomRow(root);
    setUpGrid();
    connectHandlers();
}

ChargeEntryWindow::~ChargeEntryWindow() = default;

// ---------------------------------------------------------------- the window's parts

void ChargeEntryWindow::buildTitleBand(QVBoxLayout* root, const QString& title) {
    auto* band = new vb::TitleBand(this, title, QStringLiteral("pctTitle"),
                                   outPatientLayout() ? QStringLiteral("lblRequestCaption") : QStringLiteral("lblTitle"));
    pctTitle = band;
    lblTitle = band->title();
    root->addWidget(band);
}

// The patient's name, civil status and sex.
void ChargeEntryWindow::buildNameBoxes(QVBoxLayout* root) {
    auto* nameFrame = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* nameGrid = new QGridLayout(nameFrame);
    txtSname = textBox(nameFrame, "txtSname", 30, outPatientLayout());
    txtFname = textBox(nameFrame, "txtFname", 30);
    txtMname = textBox(nameFrame, "txtMname", 30);
    nameGrid->addWidget(new QLabel(QStringLiteral("Last Name "), nameFrame), 0, 0);
    nameGrid->addWidget(txtSname, 0, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("First Name  "), nameFrame), 1, 0);
    nameGrid->addWidget(txtFname, 1, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("Middle Name "), nameFrame), 2, 0);
    nameGrid->addWidget(txtMname, 2, 1);

    auto* civilFrame = CivilStatusAndSex::CivilStatusFrame(this, optCivil, 2);
    civilFrame->setObjectName(QStringLiteral("fraCivil"));
    optCivil[CivilStatusAndSex::kSingle]->setChecked(true);
    auto* sexFrame = CivilStatusAndSex::SexFrame(this, optSex, Qt::Vertical);
    sexFrame->setObjectName(QStringLiteral("fraSex"));
    if (kind_ == Kind::InPatient) {
        optSex[0]->setChecked(true);
        civilFrame->setEnabled(false);
        sexFrame->setEnabled(false);
    }
    auto* row1 = new QHBoxLayout;
    row1->addWidget(nameFrame, 3);
    row1->addWidget(civilFrame, 2);
    row1->addWidget(sexFrame, 1);
    root->addLayout(row1);
}

// Birth date, address, hospital information.
void ChargeEntryWindow::buildAddressBoxes(QVBoxLayout* root) {
    auto* birthFrame = new QGroupBox(this);
    auto* birthGrid = new QGridLayout(birthFrame);
    txtBirth = textBox(birthFrame, "txtBirth");
    txtAge = textBox(birthFrame, "txtAge");
    // Wide enough for a whole date and the longest address a record holds.
    const QFontMetrics fm(txtBirth->font());
    txtBirth->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
    txtAge->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("000")) + 16);
    birthGrid->addWidget(new QLabel(QStringLiteral("Birth Date"), birthFrame), 0, 0);
    birthGrid->addWidget(txtBirth, 0, 1);
    birthGrid->addWidget(new QLabel(QStringLiteral("Age"), birthFrame), 1, 0);
    birthGrid->addWidget(txtAge, 1, 1);
    auto* addressFrame = new QGroupBox(QStringLiteral("Address"), this);
    auto* addressGrid = new QGridLayout(addressFrame);
    txtHouse = textBox(addressFrame, "txtHouse", 30);
    txtBarangay = textBox(addressFrame, "txtBarangay", 30);
    txtTown = textBox(addressFrame, "txtTown");
    for (QLineEdit* box : {txtHouse, txtBarangay, txtTown})
        box->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("MARISOL CITY, KALAYAAN DEL NORTE")) + 16);
    addressGrid->addWidget(new QLabel(QStringLiteral("House No./Street"), addressFrame), 0, 0);
    addressGrid->addWidget(txtHouse, 0, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Barangay"), addressFrame), 1, 0);
    addressGrid->addWidget(txtBarangay, 1, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Province/Town"), addressFrame), 2, 0);
    addressGrid->addWidget(txtTown, 2, 1);
    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Information"), this);
    hospitalInfo_ = new QVBoxLayout(hospitalFrame);
    txtHospNo = textBox(hospitalFrame, "txtHospNo", 15);
    txtRoomNo = textBox(hospitalFrame, "txtRoomNo");
    auto* row2 = new QHBoxLayout;
    row2->addWidget(birthFrame, 1);
    row2->addWidget(addressFrame, 2);
    row2->addWidget(hospitalFrame, 2);
    root->addLayout(row2);
}

// The requesting (attending) doctor.
QHBoxLayout* ChargeEntryWindow::buildDoctorRow() {
    txtDoctorID = textBox(this, "txtDoctorID", 0, kind_ == Kind::InPatient);
    txtDoctor = textBox(this, "txtDoctor", 0, kind_ == Kind::InPatient);
    cmdDoctor = button(this, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(28);
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(new QLabel(kind_ == Kind::Cash ? QStringLiteral("Req. Doctor") : QStringLiteral("Attending Doctor"), this));
    doctorRow->addWidget(txtDoctorID, 1);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 3);
    vb::chainTabStops({txtDoctorID, txtDoctor});
    return doctorRow;
}

// The grid frame: the doctor row of the out-patient window, the grid and its editor, the
// portable box and the total.
void ChargeEntryWindow::buildGridFrame(QVBoxLayout* root, QHBoxLayout* doctorRow) {
    Frame2 = new QGroupBox(QStringLiteral("Examinations"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* gridBox = new QVBoxLayout(Frame2);
    if (outPatientLayout()) gridBox->addLayout(doctorRow);
    else root->addLayout(doctorRow);
    grdTable = new vb::FlexGrid(Frame2);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    // At least ten lines in view; a longer slip scrolls.
    grdTable->setMinimumLines(10);
    gridBox->addWidget(grdTable, 1);
    txtEntry = new QLineEdit(Frame2);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    vb::setBackColor(txtEntry, vb::color(0x00FFFF00));
    txtEntry->hide();
    auto* totalRow = new QHBoxLayout;
    chkPortable = new QCheckBox(QStringLiteral("Portable"), Frame2);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    QFont portableFont = chkPortable->font();
    portableFont.setBold(true);
    chkPortable->setFont(portableFont);
    chkPortable->hide();
    cmdFilm = button(Frame2, "cmdFilm", QStringLiteral("Film"));
    cmdFilm->hide();  // stored hidden; nothing shows it
    txtTotal = textBox(Frame2, "txtTotal");
    QFont totalFont(QStringLiteral("Arial"));
    totalFont.setPointSize(9);
    totalFont.setBold(true);
    txtTotal->setFont(totalFont);
    txtTotal->setAlignment(Qt::AlignRight);
    totalRow->addWidget(chkPortable);
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Total:"), Frame2));
    totalRow->addWidget(txtTotal);
    gridBox->addLayout(totalRow);
    root->addWidget(Frame2, 1);
}

// Below the frame: holiday box, department legend, next-slip labels, buttons.
void ChargeEntryWindow::buildBottomRow(QVBoxLayout* root) {
    // The department legend on a row of its own: it may be long.
    auto* legend = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Stat/Sunday/After 5 P.M."), this);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    vb::setForeColor(chkHoliday, vb::color(0x000000C0));
    lblDeptCodes = new QLabel(QStringLiteral("Dept. Codes : "), this);
    lblDeptCodes->setObjectName(QStringLiteral("lblDeptCodes"));
    // The cash window has no legend.
    lblDeptCodes->setVisible(kind_ != Kind::Cash);
    legend->addWidget(lblDeptCodes, 0, Qt::AlignTop);
    legendGrid_ = new QGridLayout;
    legendGrid_->setContentsMargins(0, 0, 0, 0);
    legendGrid_->setVerticalSpacing(0);
    legendGrid_->setHorizontalSpacing(16);
    for (int i = 0; i < 3; ++i) addLegendLabel();
    legend->addLayout(legendGrid_);
    legend->addStretch();
    bottom->addWidget(chkHoliday);
    Label10 = new QLabel(QStringLiteral("ChargeSlip No."), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->hide();
    lblChargeslip = new QLabel(this);
    lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
    lblChargeslip->hide();
    bottom->addWidget(Label10);
    bottom->addWidget(lblChargeslip);
    bottom->addStretch();
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Save/&Print"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"));
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);
    root->addLayout(legend);
    root->addLayout(bottom);
}

// The grid's editing scheme and its hooks into the line lookups.
void ChargeEntryWindow::setUpGrid() {
    attachLines(kind_ == Kind::InPatient  ? ChargeGrid::inPatientStyle()
                : kind_ == Kind::Cash     ? ChargeGrid::cashStyle()
                                          : ChargeGrid::outPatientStyle(),
                txtTotal);
    if (outPatientLayout()) lines_->afterLeaveCell = [this] { cmdFilm->hide(); };
}

void ChargeEntryWindow::connectHandlers() {
    connectMarkupHandlers();
    connect(chkPortable, &QCheckBox::clicked, this, &ChargeEntryWindow::chkPortable_Click);
    connect(cmdDoctor, &QPushButton::clicked, this, &ChargeEntryWindow::cmdDoctor_Click);
    connect(cmdFilm, &QPushButton::clicked, this, &ChargeEntryWindow::cmdFilm_Click);
    connect(cmdSave, &QPushButton::clicked, this, &ChargeEntryWindow::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &ChargeEntryWindow::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ChargeEntryWindow::cmdClose_Click);
    txtDoctorID->installEventFilter(this);
    grdTable->installEventFilter(this);  // its columns follow its width
    // The code is checked when the box is left; a code typed again is checked again, also by a
    // button's access key.
    doctorCheck_ = new vb::LeavingCheck(txtDoctorID, [this] { return txtDoctorID_Validate(); });
    // Its "..." opens the doctors' list from the box as it stands: a click on it is no leaving.
    doctorCheck_->addListButton(cmdDoctor);
    // The saves check the code themselves (saveThenClose): a click on one is no leaving of the box.
    doctorCheck_->addCheckingButton(cmdSave);
    doctorCheck_->addCheckingButton(cmdPrint);
    // Close runs its own check (or none): clicking it does not move the focus.
    cmdClose->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------- legend, colours, counter

void ChargeEntryWindow::showLegend(bool visible) {
    const QStringList legend = ChargeLists(SQLConnection()).departmentLegend();
    if (!visible) return;  // read through, nothing shown
    // Every department the lines may use, three a row.
    for (int i = 0; i < legend.size(); ++i) {
        if (size_t(i) >= lblDept.size()) addLegendLabel();
        lblDept[size_t(i)]->setText(legend[i]);
        lblDept[size_t(i)]->show();
    }
}

void ChargeEntryWindow::addLegendLabel() {
    const int i = int(lblDept.size());
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblDept%1").arg(i));
    label->hide();
    legendGrid_->addWidget(label, i / 3, i % 3);
    lblDept.push_back(label);
}

void ChargeEntryWindow::readNextSlipCounter() {
    const QString counter = ChargeSlipCounter(SQLConnection()).nextCounter();
    if (!counter.isEmpty()) lblChargeslip->setText(counter);
}

void ChargeEntryWindow::showEvent(QShowEvent* e) {
    ChargeLineWindow::showEvent(e);
    // The out-patient windows open where the clerk types first: the lines (their patient's boxes
    // are locked; a requesting doctor still missing is asked for at saving, and Shift+Tab reaches
    // the doctor's code). A nursing-station request's lines are not typed: the window keeps its
    // first control.
    if (outPatientLayout() && !e->spontaneous() && grdTable->isEnabled() && Frame2->isEnabled())
        grdTable->setFocus(Qt::OtherFocusReason);
}

void ChargeEntryWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Enter on a focused button presses it, as on the platform the windows come from.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
            e->accept();
            b->click();
            return;
        }
    }
    // Enter in a locked box (reached by a click) moves on, as Tab does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box && box->isReadOnly()) {
            e->accept();
            focusNextChild();
            return;
        }
    }
    vb::Form::keyPressEvent(e);
}

void ChargeEntryWindow::setPatient(const PatientDetails& p) {
    txtHospNo->setText(p.hospitalNumber);
    showPatientNumber(p);
    txtSname->setText(p.lastName);
    txtFname->setText(p.firstName);
    txtMname->setText(p.middleName);
    txtRoomNo->setText(p.room);
    txtBirth->setText(p.birthDate);
    txtAge->setText(p.age);
    txtHouse->setText(p.house);
    txtBarangay->setText(p.barangay);
    txtTown->setText(p.town);
    setCivilStatus(p.civilStatus, p.emptyCivilIsSingle);
    setSex(p.sex);
    txtDoctorID->setText(p.doctorID);
    txtDoctor->setText(p.doctorName);
}

void ChargeEntryWindow::lockPatientBoxes() {
    for (QLineEdit* box : {txtHospNo, txtSname, txtFname, txtMname, txtRoomNo, txtBirth, txtAge, txtHouse, txtBarangay, txtTown})
        box->setEnabled(false);
}

void ChargeEntryWindow::setCivilStatus(const QString& code, bool emptyIsSingle) {
    if (code.isEmpty() && emptyIsSingle) {
        optCivil[CivilStatusAndSex::kSingle]->setChecked(true);
        return;
    }
    const int i = CivilStatusAndSex::CivilStatusOption(code);
    if (i >= 0) optCivil[i]->setChecked(true);  // any other code leaves the options as they were
}

void ChargeEntryWindow::setSex(const QString& sex) {
    if (sex == QLatin1String("M")) optSex[0]->setChecked(true);
    else optSex[1]->setChecked(true);
}

// ---------------------------------------------------------------- lines

void ChargeEntryWindow::examFound(const Morvane::clsOtherRevenueRecord& exam) {
    ChargeRoutines(SQLConnection()).WarnIfAlreadyCharged(patientNumber(), session().DeptRevenueID, exam.ResultCode, exam.OtherRevenue);
}

void ChargeEntryWindow::showNursingLines(const QString& idNum) {
    db::Recordset rs = ChargeLists(SQLConnection()).nursingRequestLines(idNum);
    if (!rs.isEmpty()) {
        grdTable->bind(rs);
        lines_->resetAfterBind();
        nursingLinesShown_ = true;
        // The request's amounts stand in their own column; the request value is for saving only.
        Money sum;
        for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r) sum += Money::fromEntry(grdTable->TextMatrix(r, kNursingAmountColumn));
        txtTotal->setText(sum.toText());
        grdTable->setColWidth(kNursingRequestValueColumn, 0);
    }
    grdTable->setEnabled(false);
    // The request's lines carry the database's prices in their own columns: the holiday mark-up
    // and the portable switch, which work on the columns of typed lines, do not apply to them.
    chkHoliday->setEnabled(false);
    chkPortable->setEnabled(false);
}

// ---------------------------------------------------------------- doctor

void ChargeEntryWindow::cmdDoctor_Click() {
    guarded([this] {
        if (!session().CodeSearch->SearchListing(QString(), Morvane::ListDoctors)) return;
        const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
        txtDoctorID->setText(d.ResultCode);
        txtDoctor->setText(d.LastName + QStringLiteral(", ") + d.FirstName + QStringLiteral(" ") + d.MiddleName);
        doctorCheck_->markChecked();
    });
    // The in-patient window hands the focus to the grid, when the grid can take it.
    if (kind_ == Kind::InPatient && grdTable->isVisible() && grdTable->isEnabled() && Frame2->isEnabled()) grdTable->setFocus();
}

void ChargeEntryWindow::cmdFilm_Click() {
    const int r = grdTable->Row();
    frmFilms films(this);
    for (int k = 0; k < 7; ++k) films.setFilm(k + 1, short(cellValue(grdTable->TextMatrix(r, colFilm1 + k))));
    vb::showModal(&films);
    for (int k = 0; k < 7; ++k) grdTable->setTextMatrix(r, colFilm1 + k, QString::number(films.film(k + 1)));
    lines_->moveOn();
}

bool ChargeEntryWindow::txtDoctorID_Validate() {
    if (txtDoctorID->text().trimmed() == QLatin1String("0")) return true;
    // The typed code is what the user means; the name box's text serves only when no code is typed.
    const QString typed = txtDoctorID->text().trimmed();
    const QString criteria = typed.isEmpty() ? txtDoctor->text() : typed;
    bool found = false;
    guarded([&] { found = session().CodeSearch->SearchListing(criteria, Morvane::ListDoctors); });
    if (found) {
        const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
        txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(",") + d.FirstName + QStringLiteral(" ") + d.MiddleName);
        txtDoctorID->setText(d.ResultCode);
        return true;
    }
    vb::MsgBox(QStringLiteral("You have inputed invalid doctor code. \nPlease recheck."), vb::vbOKOnly | vb::vbInformation);
    txtDoctorID->setFocus();
    return false;
}

bool ChargeEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdTable && event->type() == QEvent::Resize) fitGridColumns();
    // Enter in the doctor-code box moves on to the next field, as Tab does: leaving the box runs
    // its check, and a code that fails keeps the focus in it.
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

}  // namespace charges
