/*
 * Builds and runs a modal, frameless charge-entry dialog for an in-patient or an out-patient.
 * Patient details sit at the top, an Examinations grid driven by ChargeGrid in the middle, and
 * Save, Save/Print and Close below. ChargeGrid calls ProcessCellEntry for each department or code
 * entered, and the row's department decides whether the code is looked up as an examination, a
 * doctor's fee or a supply. The holiday mark-up panel and the Portable box rewrite the Amount
 * column and recompute the total; lines bound from a nursing-station request disable the grid and
 * both boxes. saveThenClose lets SaveCharges write the lines and closes the window only after it
 * succeeds, and a failed doctor-code check, run on leaving its box, holds the save back.
 */
#include "requests/ChargeEntryWindow.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "requests/ChargeRoutines.h"
#include "requests/frmFilms.h"
#include "common/ColorScheme.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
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

namespace requests {

namespace {

// Boxes are read-only unless locked is false. A maxLength of 0 keeps Qt's own limit.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 0, bool locked = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setReadOnly(locked);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a button does not become the dialog's default on taking the focus, so
    // Enter does not press a button merely because it was the last one focused.
    b->setAutoDefault(false);
    return b;
}

// Lower-cases the text, then capitalises each letter that starts the text or follows a blank. For
// example, "CHEST PA" gives "Chest Pa", and "2ND FLOOR" gives "2nd Floor", because a digit also
// ends the start of a word.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

// Busy pointer for the length of a save or a print.
struct Hourglass {
    // Restoring in the destructor puts the pointer back even when the work inside the scope
    // throws.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

ChargeEntryWindow::ChargeEntryWindow(Kind kind, const QString& title, QWidget* parent) : QDialog(parent), kind_(kind) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setWindowTitle(title);
    // Sizes are given in twips; the out-patient window is 45 twips taller.
    vb::sizeTwips(this, 9195, kind == Kind::InPatient ? 7320 : 7365);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    root->setSpacing(4);

    // Title band.
    pctTitle = new QWidget(this);
    pctTitle->setObjectName(QStringLiteral("pctTitle"));
    pctTitle->setAutoFillBackground(true);
    vb::setBackColor(pctTitle, QColor(128, 128, 128));
    lblTitle = new QLabel(title, pctTitle);
    lblTitle->setObjectName(kind == Kind::OutPatient ? QStringLiteral("lblRequestCaption") : QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    lblTitle->setFont(bold);
    vb::setForeColor(lblTitle, Qt::white);
    auto* band = new QHBoxLayout(pctTitle);
    band->setContentsMargins(8, 4, 8, 4);
    band->addWidget(lblTitle);
    band->addStretch();
    root->addWidget(pctTitle);

    // Patient's name, civil status and sex.
    auto* nameFrame = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* nameGrid = new QGridLayout(nameFrame);
    // The last-name box is read-only only for out-patients. The first and middle names are
    // read-only for both kinds.
    txtSname = textBox(nameFrame, "txtSname", 30, kind == Kind::OutPatient);
    txtFname = textBox(nameFrame, "txtFname", 30);
    txtMname = textBox(nameFrame, "txtMname", 30);
    nameGrid->addWidget(new QLabel(QStringLiteral("Last Name "), nameFrame), 0, 0);
    nameGrid->addWidget(txtSname, 0, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("First Name  "), nameFrame), 1, 0);
    nameGrid->addWidget(txtFname, 1, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("Middle Name "), nameFrame), 2, 0);
    nameGrid->addWidget(txtMname, 2, 1);

    auto* civilFrame = new QGroupBox(QStringLiteral("Civil Status"), this);
    civilFrame->setObjectName(QStringLiteral("fraCivil"));
    auto* civilGrid = new QGridLayout(civilFrame);
    const char* civil[6] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i) {
        optCivil[i] = new QRadioButton(QString::fromLatin1(civil[i]), civilFrame);
        optCivil[i]->setObjectName(QStringLiteral("optCivil%1").arg(i));
        // Six options fill three rows of two. The index is the civil-status code that
        // setCivilStatus reads, and Single (index 1) is checked by default.
        civilGrid->addWidget(optCivil[i], i / 2, i % 2);
    }
    optCivil[1]->setChecked(true);
    auto* sexFrame = new QGroupBox(QStringLiteral("Sex"), this);
    sexFrame->setObjectName(QStringLiteral("fraSex"));
    auto* sexBox = new QVBoxLayout(sexFrame);
    optSex[0] = new QRadioButton(QStringLiteral("Male"), sexFrame);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), sexFrame);
    optSex[0]->setObjectName(QStringLiteral("optSex0"));
    optSex[1]->setObjectName(QStringLiteral("optSex1"));
    sexBox->addWidget(optSex[0]);
    sexBox->addWidget(optSex[1]);
    // The in-patient window shows civil status and sex but does not let them be changed. Male
    // stays checked until setSex picks another.
    if (kind == Kind::InPatient) {
        optSex[0]->setChecked(true);
        civilFrame->setEnabled(false);
        sexFrame->setEnabled(false);
    }
    auto* row1 = new QHBoxLayout;
    row1->addWidget(nameFrame, 3);
    row1->addWidget(civilFrame, 2);
    row1->addWidget(sexFrame, 1);
    root->addLayout(row1);

    // Birth date, address, hospital information.
    auto* birthFrame = new QGroupBox(this);
    auto* birthGrid = new QGridLayout(birthFrame);
    txtBirth = textBox(birthFrame, "txtBirth");
    txtAge = textBox(birthFrame, "txtAge");
    birthGrid->addWidget(new QLabel(QStringLiteral("Birth Date"), birthFrame), 0, 0);
    birthGrid->addWidget(txtBirth, 0, 1);
    birthGrid->addWidget(new QLabel(QStringLiteral("Age"), birthFrame), 1, 0);
    birthGrid->addWidget(txtAge, 1, 1);
    auto* addressFrame = new QGroupBox(QStringLiteral("Address"), this);
    auto* addressGrid = new QGridLayout(addressFrame);
    txtHouse = textBox(addressFrame, "txtHouse", 30);
    txtBarangay = textBox(addressFrame, "txtBarangay", 30);
    txtTown = textBox(addressFrame, "txtTown");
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

    // Requesting (attending) doctor.
    txtDoctorID = textBox(this, "txtDoctorID", 0, kind == Kind::InPatient);
    txtDoctor = textBox(this, "txtDoctor", 0, kind == Kind::InPatient);
    cmdDoctor = button(this, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(28);
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(new QLabel(QStringLiteral("Attending Doctor"), this));
    doctorRow->addWidget(txtDoctorID, 1);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 3);

    // The grid frame.
    Frame2 = new QGroupBox(QStringLiteral("Examinations"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* gridBox = new QVBoxLayout(Frame2);
    // Out-patients get the doctor row inside the Examinations frame; in-patients get it above the
    // frame.
    if (kind == Kind::OutPatient) gridBox->addLayout(doctorRow);
    else root->addLayout(doctorRow);
    grdTable = new vb::FlexGrid(Frame2);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    gridBox->addWidget(grdTable, 1);
    // The entry box starts hidden and is handed to ChargeGrid below, together with the grid and
    // the total box.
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

    // The mark-up panel, laid over the grid while it is shown.
    pctMarkup = new QFrame(Frame2);
    pctMarkup->setObjectName(QStringLiteral("pctMarkup"));
    pctMarkup->setFrameShape(QFrame::Box);
    pctMarkup->setAutoFillBackground(true);
    auto* markupBox = new QVBoxLayout(pctMarkup);
    auto* markupBand = new QHBoxLayout;
    auto* markupTitle = new QLabel(QStringLiteral("Mark-up"), pctMarkup);
    ToolbarButton1 = button(pctMarkup, "ToolbarButton1", QStringLiteral("x"));
    ToolbarButton1->setFixedWidth(22);
    markupBand->addWidget(markupTitle);
    markupBand->addStretch();
    markupBand->addWidget(ToolbarButton1);
    grdMarkup = new vb::FlexGrid(pctMarkup);
    grdMarkup->setObjectName(QStringLiteral("grdMarkup"));
    markupBox->addLayout(markupBand);
    markupBox->addWidget(grdMarkup);
    pctMarkup->hide();

    // Below the frame: holiday box, department legend, next-slip labels, buttons.
    auto* bottom = new QHBoxLayout;
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Stat/Sunday/After 5 P.M."), this);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    vb::setForeColor(chkHoliday, vb::color(0x000000C0));
    lblDeptCodes = new QLabel(QStringLiteral("Dept. Codes : "), this);
    lblDeptCodes->setObjectName(QStringLiteral("lblDeptCodes"));
    bottom->addWidget(chkHoliday);
    bottom->addWidget(lblDeptCodes);
    // Three legend labels stay hidden until showLegend fills them.
    for (int i = 0; i < 3; ++i) {
        lblDept[i] = new QLabel(this);
        lblDept[i]->setObjectName(QStringLiteral("lblDept%1").arg(i));
        lblDept[i]->hide();
        bottom->addWidget(lblDept[i]);
    }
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
    root->addLayout(bottom);

    // The grid and its editing scheme.
    lines_ = new ChargeGrid(grdTable, txtEntry, txtTotal,
                            kind == Kind::InPatient ? ChargeGrid::inPatientStyle() : ChargeGrid::outPatientStyle(), this);
    // The grid calls back into this window for the fixed-rate check and for each code or
    // department entered. For out-patients it also hides the Film button whenever a cell is left.
    lines_->isFixedRate = [this](const QString& code) { return isFixedRate(code); };
    lines_->processCellEntry = [this](const QString& text, const QString& department) {
        ProcessCellEntry(text, department);
    };
    if (kind == Kind::OutPatient) lines_->afterLeaveCell = [this] { cmdFilm->hide(); };

    connect(chkHoliday, &QCheckBox::clicked, this, &ChargeEntryWindow::chkHoliday_Click);
    connect(chkPortable, &QCheckBox::clicked, this, &ChargeEntryWindow::chkPortable_Click);
    connect(grdMarkup, &vb::FlexGrid::Click, this, &ChargeEntryWindow::grdMarkup_Click);
    // The x button only hides the panel: the Holiday box stays ticked and the amounts are left as
    // they are.
    connect(ToolbarButton1, &QPushButton::clicked, pctMarkup, &QWidget::hide);
    connect(cmdDoctor, &QPushButton::clicked, this, &ChargeEntryWindow::cmdDoctor_Click);
    connect(cmdFilm, &QPushButton::clicked, this, &ChargeEntryWindow::cmdFilm_Click);
    connect(cmdSave, &QPushButton::clicked, this, &ChargeEntryWindow::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &ChargeEntryWindow::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ChargeEntryWindow::cmdClose_Click);
    // Leaving the doctor-code box runs txtDoctorID_Validate through eventFilter.
    txtDoctorID->installEventFilter(this);
    // Close runs its own check (or none): clicking it does not move the focus.
    cmdClose->setFocusPolicy(Qt::NoFocus);
}

ChargeEntryWindow::~ChargeEntryWindow() = default;

// ---------------------------------------------------------------- legend, colours, counter

void ChargeEntryWindow::showLegend(bool visible) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where OBActive = 'Y'")));
    if (!visible) return;  // read through, nothing shown
    // Three places: departments beyond the third are left out of the legend.
    for (int i = 0; !rs.eof() && i < 3; rs.moveNext(), ++i) {
        lblDept[i]->setText(rs.text(QStringLiteral("RevenueID")) + QStringLiteral("-") + rs.text(QStringLiteral("ItemName")));
        lblDept[i]->show();
    }
}

void ChargeEntryWindow::applyColorScheme() { ColorScheme::Apply(this, pctTitle, lblTitle); }

void ChargeEntryWindow::readNextSlipCounter() {
    db::Recordset rs = SQLConnection().open(db::sql(QStringLiteral("select CSLip from Radiology..tbKRAVOPD ")));
    // Only the first row's CSlip is shown. With no row, the label keeps its text.
    if (!rs.eof()) lblChargeslip->setText(rs.text(QStringLiteral("CSlip")));
}

void ChargeEntryWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // firstActivation runs on the first show only. The colour scheme is applied on every show and,
    // below, each time the window becomes active again.
    if (!activated_) {
        activated_ = true;
        firstActivation();
    }
    applyColorScheme();
}

void ChargeEntryWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) applyColorScheme();
}

void ChargeEntryWindow::keyPressEvent(QKeyEvent* e) {
    // Escape is swallowed, so QDialog's default of rejecting on Escape never closes this frameless
    // window; Close is the way out.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ChargeEntryWindow::setCivilStatus(const QString& code, bool emptyIsSingle) {
    // Trimmed codes 0 to 5 check the option of that index; for example, " 3 " checks Widow/er. An
    // empty code checks Single only when emptyIsSingle is set. Otherwise it falls through, fails
    // to convert and changes nothing.
    if (code.isEmpty() && emptyIsSingle) {
        optCivil[1]->setChecked(true);
        return;
    }
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    if (ok && i >= 0 && i <= 5) optCivil[i]->setChecked(true);  // any other code leaves the options as they were
}

void ChargeEntryWindow::setSex(const QString& sex) {
    // Only exactly "M" selects Male. Any other value, including lower-case "m" or an empty string,
    // selects Female.
    if (sex == QLatin1String("M")) optSex[0]->setChecked(true);
    else optSex[1]->setChecked(true);
}

// ---------------------------------------------------------------- doctor

void ChargeEntryWindow::cmdDoctor_Click() {
    try {
        // Searches with an empty criterion. On a match the name is written "Last, First Middle",
        // without the DR. prefix that txtDoctorID_Validate adds.
        if (CodeSearch->SearchListing(QString(), Morvane::ListDoctors)) {
            const Morvane::clsDoctorRecord& d = CodeSearch->DoctorRecord();
            txtDoctorID->setText(d.ResultCode);
            txtDoctor->setText(d.LastName + QStringLiteral(", ") + d.FirstName + QStringLiteral(" ") + d.MiddleName);
        }
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly | vb::vbCritical);
    }
    // The in-patient window hands the focus to the grid, when the grid can take it.
    if (kind_ == Kind::InPatient && grdTable->isVisible() && grdTable->isEnabled() && Frame2->isEnabled()) grdTable->setFocus();
}

void ChargeEntryWindow::cmdFilm_Click() {
    const int r = grdTable->Row();
    frmFilms films(this);
    // Film counts sit in seven columns starting at colFilm1, and frmFilms numbers them 1 to 7, so
    // column colFilm1 + k holds film k + 1. The dialog's counts overwrite all seven cells, then
    // the cursor moves on.
    for (int k = 0; k < 7; ++k) films.setFilm(k + 1, short(cellValue(grdTable->TextMatrix(r, colFilm1 + k))));
    vb::showModal(&films);
    for (int k = 0; k < 7; ++k) grdTable->setTextMatrix(r, colFilm1 + k, QString::number(films.film(k + 1)));
    lines_->moveOn();
}

bool ChargeEntryWindow::txtDoctorID_Validate() {
    // The flag is cleared at the start of every check and set only on failure. doctorBoxHoldsFocus
    // reads it to hold back saving.
    doctorCheckFailed_ = false;
    // A code of 0 is accepted as it stands, with no lookup and the name box left untouched.
    if (txtDoctorID->text().trimmed() == QLatin1String("0")) return true;
    // The typed code is what the user means; the name box's text serves only when no code is typed.
    const QString typed = txtDoctorID->text().trimmed();
    const QString criteria = typed.isEmpty() ? txtDoctor->text() : typed;
    try {
        if (CodeSearch->SearchListing(criteria, Morvane::ListDoctors)) {
            const Morvane::clsDoctorRecord& d = CodeSearch->DoctorRecord();
            // A found doctor is written as "DR. ", then the last name, a comma with no blank, and
            // the first and middle names. The code box gets the code the search returned, which
            // can differ from what was typed.
            txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(",") + d.FirstName + QStringLiteral(" ") +
                               d.MiddleName);
            txtDoctorID->setText(d.ResultCode);
            return true;
        }
    } catch (const db::Error& e) {
        // A database error also falls through to the invalid-code message, so the user sees both
        // messages.
        vb::MsgBox(e.message(), vb::vbCritical);
    }
    vb::MsgBox(QStringLiteral("You have inputed invalid doctor code. \nPlease recheck."), vb::vbOKOnly | vb::vbInformation);
    doctorCheckFailed_ = true;
    txtDoctorID->setFocus();
    return false;
}

bool ChargeEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // validating_ stops a nested check, because the message box and the setFocus inside
    // txtDoctorID_Validate can raise another focus-out on the same box. Nothing is checked while
    // the window is hidden.
    if (watched == txtDoctorID && event->type() == QEvent::FocusOut && !validating_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a message box or another window is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
            validating_ = true;
            txtDoctorID_Validate();
            validating_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- line lookups

bool ChargeEntryWindow::isFixedRate(const QString& code) {
    try {
        // When the lookup fails with a database error, the code is treated as fixed-rate once the
        // message is shown.
        return ExamLookup().ISExamFixRate(DeptRevenueID, code);
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbCritical);
        return true;
    }
}

bool ChargeEntryWindow::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const {
    // Only "N" makes an exam editable; an empty or any other value locks it.
    return exam.Fixrate == QLatin1String("N");
}

void ChargeEntryWindow::ProcessCellEntry(const QString& text, const QString& department) {
    ChargeGrid& g = *lines_;
    const int row = g.row();
    try {
        // Only entries in the Department and Code columns are processed. For any other column this
        // returns with nothing done.
        if (g.col() == colDepartment) {
            // The cursor moves on only when the department is valid.
            if (ValidateDepartment(text)) g.moveOn();
            return;
        }
        if (g.col() != colCode) return;
        // The row's department decides the lookup: an examination, a doctor's fee, or otherwise a
        // supply taken from the row's location.
        if (isExamDepartment(department)) {
            if (LoadExamByCode(text)) {
                g.markLookedUp(row);
                g.moveOn();
            } else {
                vb::MsgBox(QStringLiteral("Invalid Code"), vb::vbOKOnly);
            }
        } else if (department == kDoctorFeeDepartment) {
            if (LoadDoctorFee(text)) {
                g.markLookedUp(row);
                // The cursor goes from the code to the fee: Price and Quantity closed, Amount open.
                const bool price = g.ColumnLocked[colPrice], quantity = g.ColumnLocked[colQuantity],
                           amount = g.ColumnLocked[colAmount];
                // ColumnLocked is shared by every row, so the three locks are put back right after
                // moveOn and other lines keep their usual stops.
                g.ColumnLocked[colPrice] = true;
                g.ColumnLocked[colQuantity] = true;
                g.ColumnLocked[colAmount] = false;
                g.moveOn();
                g.ColumnLocked[colPrice] = price;
                g.ColumnLocked[colQuantity] = quantity;
                g.ColumnLocked[colAmount] = amount;
            } else {
                vb::MsgBox(QStringLiteral("Invalid Code."), vb::vbExclamation);
            }
        } else {
            // A supply needs the location that ValidateDepartment wrote on the row. With no
            // location, nothing is looked up and no message is shown.
            const QString location = g.cell(row, colLocationID);
            if (!location.isEmpty() && LoadSupplyItem(text, location)) {
                g.markLookedUp(row);
                g.moveOn();
            }
        }
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbCritical);
    }
}

bool ChargeEntryWindow::ValidateDepartment(const QString& code) {
    clsRadioRevenueCode& dept = RevenueCodeLookup();
    if (!dept.Validate(code)) return false;
    const int r = lines_->row();
    // The lookup fills four cells of the current row: the ID, the department's revenue name in the
    // Exam column, the location and the inventory code. That name later titles the supply list.
    lines_->setCell(r, colDepartment, dept.RevenueID());
    lines_->setCell(r, colExam, dept.Revenue());
    lines_->setCell(r, colLocationID, dept.LocationID());
    lines_->setCell(r, colInventoryCode, dept.InventoryCode());
    return true;
}

bool ChargeEntryWindow::LoadExamByCode(const QString& code) {
    ChargeGrid& g = *lines_;
    const int r = g.row();
    try {
        CodeSearch->setSearchMode(true);
        // The search is given the row's department as its section.
        CodeSearch->setOtherSectionID(g.cell(r, colDepartment));
        if (!CodeSearch->SearchListing(code, Morvane::ListOtherRevenue)) return false;
        const Morvane::clsOtherRevenueRecord exam = CodeSearch->OtherRevenueRecord();
        const double rate = examRate(exam);
        const bool canEdit = examCanEdit(exam);
        // The examination found, not the text typed, is what may not appear twice.
        if (g.IsDuplicateCode(r, exam.ResultCode)) {
            vb::MsgBox(QStringLiteral("Exam already selected."), vb::vbExclamation, QStringLiteral("Assessment"));
            // Returning false here also makes ProcessCellEntry show its "Invalid Code" message
            // after this one.
            g.LeaveCell();
            g.setCell(r, colCode, QString());
            g.EnterCell();
            return false;
        }
        g.setCell(r, colCode, exam.ResultCode);
        g.setCell(r, colExam, exam.OtherRevenue);
        // The already-charged warning runs once the code and name are on the row and before any
        // price is set. It is given the patient's number and this window's revenue ID.
        WarnIfAlreadyCharged(patientNumber(), DeptRevenueID, exam.ResultCode, exam.OtherRevenue);
        g.setCell(r, colRegularPrice, vb::money(rate));
        // The portable price is the rate plus 100. For example, a rate of 350 gives a regular
        // price of 350 and a portable price of 450, as formatted by vb::money, and the Portable
        // box picks which one becomes the Price.
        g.setCell(r, colPortablePrice, vb::money(rate + 100));
        g.setCell(r, colPrice, chkPortable->isChecked() ? g.cell(r, colPortablePrice) : g.cell(r, colRegularPrice));
        g.setCell(r, colCanEdit, canEdit ? QStringLiteral("Y") : QStringLiteral("N"));
        g.setCell(r, colClassification, QString());
        return true;
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly);
        return false;
    }
}

bool ChargeEntryWindow::LoadSupplyItem(const QString& code, const QString& location) {
    ChargeGrid& g = *lines_;
    const int r = g.row();
    // The list is titled with the row's Exam cell, which ValidateDepartment filled with the
    // department's name. For example, "X-RAY SUPPLIES" becomes "X-ray Supplies", because the
    // hyphen is not a blank.
    SupplyList->setListTitle(properCase(g.cell(r, colExam)));
    SupplyList->setDrugsORCSR(false);
    // A numeric code is taken directly as the item code. Any other text opens the list filtered by
    // that text at the row's location, and the item chosen there is searched.
    const QString item = vb::IsNumeric(code) ? code : SupplyList->ShowList(code, true, location);
    Ostravin::clsDrugItem& drug = DrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        vb::MsgBox(QStringLiteral("Supply not found on file."), vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    g.setCell(r, colCode, item);
    g.setCell(r, colExam, drug.DrugName());
    // Supplies get only a Price. Their regular and portable cells stay empty, so chkPortable_Click
    // skips these lines.
    g.setCell(r, colPrice, vb::money(drug.Invent().SellingPriceIn));
    return true;
}

// ---------------------------------------------------------------- mark-up and portable price

void ChargeEntryWindow::Get_Markup() {
    db::Recordset rs = SQLConnection().open(db::sql(QStringLiteral("Select * from Build_file..tbcoMarkup")));
    if (!rs.isEmpty()) grdMarkup->bind(rs);
    // Widths of 1 all but hide the first two columns. Column 2 holds the percent that
    // grdMarkup_Click reads, and column 3 is the wider one.
    grdMarkup->setColWidth(0, 1);
    grdMarkup->setColWidth(1, 1);
    grdMarkup->setColWidth(2, 1000);
    grdMarkup->setColWidth(3, 2000);
}

void ChargeEntryWindow::chkHoliday_Click() {
    try {
        if (chkHoliday->isChecked()) {
            Get_Markup();
            if (grdMarkup->Rows() <= grdMarkup->FixedRows() || grdMarkup->Cols() < 3) {
                // Nothing to choose from: the box cannot stand ticked.
                vb::MsgBox(QStringLiteral("There is no mark-up on file."), vb::vbOKOnly | vb::vbInformation);
                chkHoliday->setChecked(false);
                return;
            }
            // Ticking only shows the panel; no amount changes until a mark-up row is clicked. The
            // panel is inset 20 by 10 pixels inside the grid's rectangle, since both are children
            // of Frame2.
            pctMarkup->setGeometry(grdTable->geometry().adjusted(20, 10, -20, -10));
            pctMarkup->show();
            pctMarkup->raise();
            return;
        }
        pctMarkup->hide();
        ChargeGrid& g = *lines_;
        // Unticking recomputes each line's amount as price times quantity, which drops any
        // mark-up. Row 0 is the header.
        for (int r = 1; r < grdTable->Rows(); ++r) {
            if (g.cell(r, colDepartment) == kDoctorFeeDepartment) continue;  // the fee stays as entered
            g.setCell(r, colAmount, vb::money(cellValue(g.cell(r, colPrice)) * cellValue(g.cell(r, colQuantity))));
        }
        markupPercent_ = 0;
        g.ComputeTotal();
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbCritical);
    }
}

void ChargeEntryWindow::grdMarkup_Click() {
    const int row = grdMarkup->Row();
    // Clicks on the header, outside the rows, or on a table with no percent column are ignored.
    if (row < grdMarkup->FixedRows() || row >= grdMarkup->Rows() || grdMarkup->Cols() < 3) return;
    const QString percent = grdMarkup->TextMatrix(row, 2);
    if (!vb::IsNumeric(percent)) {
        vb::MsgBox(QStringLiteral("The mark-up \"%1\" is not a percent.").arg(percent), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    markupPercent_ = cellValue(percent);
    ChargeGrid& g = *lines_;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        const QString department = g.cell(r, colDepartment);
        // A doctor's fee has no price to mark up: it keeps the fee as entered.
        if (department == kDoctorFeeDepartment) continue;
        // The amount is rebuilt from price times quantity each time, so choosing another mark-up
        // replaces the earlier one instead of adding to it. Lines of this window's own department
        // take the chosen percent; all other lines take a flat 30%. For example, price 500,
        // quantity 2 and 20% give 1200 for own lines and 1300 for the others.
        const double base = cellValue(g.cell(r, colPrice)) * cellValue(g.cell(r, colQuantity));
        const double rate = department == DeptRevenueID ? markupPercent_ / 100 : 0.3;
        g.setCell(r, colAmount, vb::money(base + base * rate));
    }
    g.ComputeTotal();
    pctMarkup->hide();
}

void ChargeEntryWindow::chkPortable_Click() {
    ChargeGrid& g = *lines_;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // Only examination lines carry the two prices; other lines keep theirs.
        if (g.cell(r, colRegularPrice).isEmpty()) continue;
        g.setCell(r, colPrice, chkPortable->isChecked() ? g.cell(r, colPortablePrice) : g.cell(r, colRegularPrice));
        // The amount is recomputed as price times quantity with the newly picked price.
        g.setCell(r, colAmount, vb::money(cellValue(g.cell(r, colPrice)) * cellValue(g.cell(r, colQuantity))));
    }
    g.ComputeTotal();
}

// ---------------------------------------------------------------- nursing-station lines

void ChargeEntryWindow::showNursingLines(const QString& idNum) {
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), {idNum}));
    // An empty result leaves the grid contents and the flag as they were, but the grid and both
    // boxes are disabled either way.
    if (!rs.isEmpty()) {
        grdTable->bind(rs);
        lines_->resetAfterBind();
        nursingLinesShown_ = true;
    }
    grdTable->setEnabled(false);
    // The request's lines carry the database's prices in their own columns: the holiday mark-up
    // and the portable switch, which work on the columns of typed lines, do not apply to them.
    chkHoliday->setEnabled(false);
    chkPortable->setEnabled(false);
}

// ---------------------------------------------------------------- saving

ChargeEntryWindow::LineKind ChargeEntryWindow::kindOf(const Line& line) const {
    // Any department that is neither an examination department nor the doctor's-fee code counts as
    // a supply.
    if (isExamDepartment(line.department)) return LineKind::Exam;
    if (line.department == kDoctorFeeDepartment) return LineKind::DoctorFee;
    return LineKind::Supply;
}

std::vector<ChargeEntryWindow::Line> ChargeEntryWindow::collectLines() const {
    std::vector<Line> out;
    const bool nursing = nursingLines();
    // Film counts are kept only for the X-ray revenue ID: on all lines for out-patients, and on
    // classification "A" lines for in-patients. Every other line gets seven empty counts, so each
    // Line always carries seven.
    const bool films = DeptRevenueID == QLatin1String("XR");
    for (int r = 1; r < grdTable->Rows(); ++r) {
        Line l;
        l.row = r;
        l.department = grdTable->TextMatrix(r, colDepartment);
        l.code = grdTable->TextMatrix(r, colCode);
        // A row without a code is not a line, so department-only rows are skipped.
        if (l.code.trimmed().isEmpty()) continue;
        l.exam = grdTable->TextMatrix(r, colExam);
        if (nursing) {
            // A nursing-station request's rows are read from the fixed columns 4, 5 and 6 for
            // quantity, amount and the request's own value, not from the typed-line columns.
            l.quantity = grdTable->TextMatrix(r, 4);
            l.amount = grdTable->TextMatrix(r, 5);
            l.requestValue = grdTable->TextMatrix(r, 6);
            l.location = grdTable->TextMatrix(r, colLocationID);  // what the request's rows hold there
            for (int k = 0; k < 7; ++k) l.films << QString();
        } else {
            l.quantity = grdTable->TextMatrix(r, colQuantity);
            l.amount = grdTable->TextMatrix(r, colAmount);
            l.location = grdTable->TextMatrix(r, colLocationID);
            const bool withFilms =
                films && (kind_ == Kind::OutPatient || grdTable->TextMatrix(r, colClassification) == QLatin1String("A"));
            for (int k = 0; k < 7; ++k) l.films << (withFilms ? grdTable->TextMatrix(r, colFilm1 + k) : QString());
        }
        out.push_back(l);
    }
    return out;
}

bool ChargeEntryWindow::hasEntries() const {
    bool described = false, coded = false;
    // The two tests cover the whole grid, not each row, so a description on one row and a code on
    // another also count.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (!grdTable->TextMatrix(r, colExam).isEmpty()) described = true;
        if (!grdTable->TextMatrix(r, colCode).trimmed().isEmpty()) coded = true;
    }
    // A grid with descriptions but no code (a department alone) holds nothing to save either.
    return described && coded;
}

void ChargeEntryWindow::goToQuantity(int row) {
    if (nursingLines()) return;  // the grid of a nursing-station request is not edited
    lines_->goToCell(row, colQuantity);
}

bool ChargeEntryWindow::checkLookups(const std::vector<Line>& lines) {
    if (nursingLines()) return true;  // the lines came from the database
    for (const Line& l : lines) {
        // Only the first line typed over since its lookup is reported. The cursor goes to that
        // line's code and saving stops.
        if (!lines_->typedSinceLookup(l.row)) continue;
        vb::MsgBox(QStringLiteral("The line \"%1\" was changed after its code was looked up.\n"
                                  "Press Enter on its code to look it up again before saving.")
                       .arg(l.code.trimmed()),
                   vb::vbOKOnly | vb::vbExclamation);
        lines_->goToCell(l.row, colCode);
        return false;
    }
    return true;
}

bool ChargeEntryWindow::checkLineValues(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        // Messages name the line by its description, or by its code when the description is blank.
        const QString name = l.exam.trimmed().isEmpty() ? l.code.trimmed() : l.exam.trimmed();
        const double quantity = cellValue(l.quantity), amount = cellValue(l.amount);
        // The first line out of range stops the check. A negative value is reported before a
        // too-large one.
        if (quantity < 0 || amount < 0) {
            vb::MsgBox(QStringLiteral("The quantity and the amount of \"%1\" cannot be below zero.").arg(name),
                       vb::vbOKOnly | vb::vbExclamation);
            goToQuantity(l.row);
            return false;
        }
        if (quantity > kMaxQuantity || amount > kMaxAmount) {
            vb::MsgBox(QStringLiteral("The quantity or the amount of \"%1\" is too large (at most %2 pieces and %3).")
                           .arg(name, QString::number(kMaxQuantity), vb::Format(kMaxAmount, QStringLiteral("#,##0.00"))),
                       vb::vbOKOnly | vb::vbExclamation);
            goToQuantity(l.row);
            return false;
        }
    }
    return true;
}

bool ChargeEntryWindow::confirmLinesLeftOut(const std::vector<Line>& lines, const std::vector<QString>& reasons) {
    // reasons runs parallel to lines, one entry per line, and an empty entry means the line is
    // saved. With no reasons this returns true silently. If every line has a reason, it shows a
    // message and returns false. Otherwise it asks a Yes/No question with No as the default. For
    // example, three lines with one reason ask about that one line and save the other two on Yes.
    QStringList leftOut;
    size_t saved = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (reasons[i].isEmpty()) {
            ++saved;
            continue;
        }
        const Line& l = lines[i];
        leftOut << QStringLiteral("- %1 (%2 %3): %4").arg(l.exam.trimmed(), l.department, l.code.trimmed(), reasons[i]);
    }
    if (leftOut.isEmpty()) return true;
    if (saved == 0) {
        vb::MsgBox(QStringLiteral("None of the lines can be saved:\n") + leftOut.join(QLatin1Char('\n')),
                   vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    return vb::MsgBox(QStringLiteral("These lines will not be saved:\n") + leftOut.join(QLatin1Char('\n')) +
                          QStringLiteral("\n\nSave the other lines?"),
                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

// True only when the last doctor check failed and the focus is still in the code box, where that
// check put it.
bool ChargeEntryWindow::doctorBoxHoldsFocus() const { return doctorCheckFailed_ && txtDoctorID->hasFocus(); }

void ChargeEntryWindow::cmdSave_Click() { saveThenClose(false); }

void ChargeEntryWindow::cmdPrint_Click() { saveThenClose(true); }

// Save, and Save and Print: the lines are saved whole or not at all; a failed save keeps the window
// open with its entries, a saved one closes it (after the slip is printed, when asked).
void ChargeEntryWindow::saveThenClose(bool printSlip) {
    // A failed doctor check still in force, or readyToSave, can stop the save before anything is
    // written. SaveCharges fills reference, and a false result from it keeps the window open.
    if (doctorBoxHoldsFocus() || !readyToSave()) return;
    QString reference;
    try {
        if (!SaveCharges(reference)) return;
    } catch (const std::exception& e) {
        // Any standard exception is caught. A db::Error supplies its own message; any other
        // exception supplies its what() text.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        vb::MsgBox((dbError ? dbError->message() : QString::fromUtf8(e.what())) +
                       QStringLiteral("\n\nNothing was saved; the entries are kept."),
                   vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // A failed slip print does not undo the save: the user is told the reference, and the window
    // still closes.
    if (printSlip) {
        try {
            printChargeSlip(reference, patientNumber().trimmed());
        } catch (const db::Error& e) {
            vb::MsgBox(QStringLiteral("The charges were saved under %1, but the charge slip could not be printed:\n%2")
                           .arg(reference, e.message()),
                       vb::vbOKOnly | vb::vbExclamation);
        }
    }
    accept();
    try {
        RefreshNextSlipLabel();
    } catch (const db::Error&) {
        // The label is a convenience; the save stands.
    }
}

void ChargeEntryWindow::printChargeSlip(const QString& reference, const QString& patientNumber) {
    {
        // The busy pointer covers only the clearing of the slip work and is restored before the
        // report viewer opens.
        Hourglass busy;
        ClearChargeSlipWork();
    }
    // The viewer is modal; the print goes on when it is closed.
    ShowReport(QStringLiteral("RADIOLOGY"), vb::AppPath() + QStringLiteral("/Report/ChargeSlipNew.rpt"),
               QStringLiteral("CHARGESLIP"), false, {reference, patientNumber});
}

void ChargeEntryWindow::cmdClose_Click() {
    // The out-patient window's Close takes part in the doctor-code check; the in-patient's does not.
    if (kind_ == Kind::OutPatient && txtDoctorID->hasFocus() && !txtDoctorID_Validate()) return;
    reject();
}

}  // namespace requests
