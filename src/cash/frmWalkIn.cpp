/*
 * Builds a frameless dialog for registering a walk-in patient: name, sex, birth date and age,
 * civil status and address, with Save and Close. Form_Load resets every box and choice. Enter in a
 * typed box moves on as Tab would, and fills the age from the birth date on the way. Save gathers
 * the boxes into a WalkInRecord, lets WalkInPatients list what looks wrong and asks whether to go
 * on, then registers the record and keeps the number it got. newEntry_ is set only by a finished
 * registration and cleared by reject, so NewEntry reports how the window closed.
 */
#include "cash/frmWalkIn.h"

#include "cash/WalkInPatients.h"
#include "cash/WalkInWidgets.h"
#include "common/CivilStatusAndSex.h"
#include "common/ColorScheme.h"
#include "common/FormParts.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"
#include "vb/UnstorableText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The caption above a box, naming it (a refusal says which box it means).
QLabel* captionFor(const QString& text, QLineEdit* box) {
    // The label goes into the box's own parent, so the box must already sit in its group box when
    // this is called.
    auto* label = new QLabel(text, box->parentWidget());
    label->setBuddy(box);
    return label;
}

}  // namespace

frmWalkIn::frmWalkIn(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmWalkIn"));
    setWindowTitle(QStringLiteral("Walk-In Patient Entry"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("frmWalkIn { border: 2px solid grey; }"));

    auto* band = new vb::TitleBand(this, QStringLiteral("Walk-In Patient Entry"), QStringLiteral("picBand"));
    band->setPicture(QStyle::SP_FileDialogDetailedView);
    lblTitle = band->title();

    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    txtSname = cash::NamedBox(names, "txtSname", cash::kWalkInNameLength);
    txtFname = cash::NamedBox(names, "txtFname", cash::kWalkInNameLength);
    txtMname = cash::NamedBox(names, "txtMname", cash::kWalkInNameLength);
    auto* nameGrid = new QGridLayout(names);
    nameGrid->addWidget(captionFor(QStringLiteral("Last Name"), txtSname), 0, 0);
    nameGrid->addWidget(captionFor(QStringLiteral("First Name"), txtFname), 0, 1);
    nameGrid->addWidget(captionFor(QStringLiteral("Middle Name"), txtMname), 0, 2);
    nameGrid->addWidget(txtSname, 1, 0);
    nameGrid->addWidget(txtFname, 1, 1);
    nameGrid->addWidget(txtMname, 1, 2);

    auto* sex = CivilStatusAndSex::SexFrame(this, optSex, Qt::Horizontal);

    auto* birth = new QGroupBox(this);
    txtBirth = cash::NamedBox(birth, "txtBirth", 10);
    txtAge = cash::NamedBox(birth, "txtAge", 3);
    auto* birthGrid = new QGridLayout(birth);
    birthGrid->addWidget(captionFor(QStringLiteral("Birth Date"), txtBirth), 0, 0);
    birthGrid->addWidget(captionFor(QStringLiteral("Age"), txtAge), 0, 1);
    birthGrid->addWidget(txtBirth, 1, 0);
    birthGrid->addWidget(txtAge, 1, 1);

    auto* civil = CivilStatusAndSex::CivilStatusFrame(this, optCivil, 3);

    auto* address = new QGroupBox(QStringLiteral("Address"), this);
    txtHouse = cash::NamedBox(address, "txtHouse", 30);
    txtBarangay = cash::NamedBox(address, "txtBarangay", 30);
    txtTown = cash::NamedBox(address, "txtTown", 32767);
    // Read-only, yet a stop of the Tab order: what it shows is read where it stands, and "..."
    // beside it comes next.
    txtTown->setReadOnly(true);
    cmdAddress = cash::NamedButton(address, "cmdAddress", QStringLiteral("..."));
    auto* addressGrid = new QGridLayout(address);
    addressGrid->addWidget(captionFor(QStringLiteral("House No./Street"), txtHouse), 0, 0);
    addressGrid->addWidget(txtHouse, 0, 1, 1, 2);
    addressGrid->addWidget(captionFor(QStringLiteral("Barangay"), txtBarangay), 1, 0);
    addressGrid->addWidget(txtBarangay, 1, 1, 1, 2);
    addressGrid->addWidget(captionFor(QStringLiteral("Province/Town"), txtTown), 2, 0);
    addressGrid->addWidget(txtTown, 2, 1);
    addressGrid->addWidget(cmdAddress, 2, 2);

    cmdSave = cash::NamedButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = FormParts::ButtonRow({cmdSave, cmdClose});

    auto* middle = new QHBoxLayout;
    middle->addWidget(sex);
    middle->addWidget(birth);
    auto* all = new QVBoxLayout(this);
    all->addWidget(band);
    all->addWidget(names);
    all->addLayout(middle);
    all->addWidget(civil);
    all->addWidget(address);
    all->addLayout(buttons);

    // Tab visits every box in reading order, the town and its "..." before the buttons: Save is
    // never the stop after a box the user is typing in.
    vb::chainTabStops({txtSname, txtFname, txtMname, optSex[0], optSex[1], txtBirth, txtAge, optCivil[0], optCivil[1], optCivil[2],
                       optCivil[3], optCivil[4], optCivil[5], txtHouse, txtBarangay, txtTown, cmdAddress, cmdSave, cmdClose});
    // The town box is left out: it is read-only and filled only by the address lookup, so it needs
    // neither capitals nor the Enter handling.
    for (QLineEdit* b : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay}) {
        b->installEventFilter(this);
        vb::typeInCapitals(b);
    }

    connectGuarded(cmdSave, &QPushButton::clicked, &frmWalkIn::cmdSave_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmWalkIn::cmdClose_Click);
    connectGuarded(cmdAddress, &QPushButton::clicked, &frmWalkIn::cmdAddress_Click);
    ColorScheme::Follow(*this, band, lblTitle);
}

void frmWalkIn::Form_Load() {
    for (QLineEdit* b : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay, txtTown}) b->clear();
    // Option 0 of sex is the one record() saves as "M", so a new entry starts as male; civil
    // status starts at option 1.
    optSex[0]->setChecked(true);
    optCivil[1]->setChecked(true);
    // The address code is kept apart from the town box and is what gets saved, so it is cleared
    // along with the boxes.
    zipCode_.clear();
    newEntry_ = false;
    txtSname->setFocus();
}

bool frmWalkIn::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The birth date is turned into an age before focus moves on, so Enter in the
            // birth-date box fills the age box next to it.
            if (edit == txtBirth) fillAge();
            // On to the next control in tab order, as Tab would go.
            edit->setFocus();
            focusNextChild();
            // The key is swallowed, so neither the box nor the dialog sees this Enter.
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

void frmWalkIn::fillAge() {
    // A text vb::CDate cannot read gives an invalid date, and the age box then keeps what it
    // already holds.
    const QDate birth = vb::CDate(txtBirth->text());
    if (birth.isValid()) txtAge->setText(QString::number(cash::WalkInPatients::AgeFor(birth, cash::ServerToday())));
}

cash::WalkInRecord frmWalkIn::record() const {
    cash::WalkInRecord r;
    r.LastName = txtSname->text();
    r.FirstName = txtFname->text();
    r.MiddleName = txtMname->text();
    r.BirthDate = txtBirth->text();
    r.Age = txtAge->text();
    // Sex is read from the first option alone: unless option 0 is checked, the record gets "F".
    r.Sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    // The civil status is stored as the index of the checked option, 0 to 5; with none checked the
    // field is not set.
    for (int i = 0; i < 6; ++i)
        if (optCivil[size_t(i)]->isChecked()) r.CivilStatusId = QString::number(i);
    r.Address1 = txtHouse->text();
    r.Address2 = txtBarangay->text();
    r.ZipCode = zipCode_;
    return r;
}

void frmWalkIn::cmdSave_Click() {
    // refuseLoneSurrogate can stop the save here, before anything is checked or written.
    if (vb::refuseLoneSurrogate(*this)) return;
    const QDate today = cash::ServerToday();
    const cash::WalkInRecord r = record();
    // No box is required: what looks wrong is asked about, and the user decides.
    const std::vector<cash::WalkInProblem> problems = cash::WalkInPatients::Problems(r, today, false);
    if (!problems.empty()) {
        QStringList said;
        for (const cash::WalkInProblem& p : problems) said << p.message;
        if (vb::MsgBox(said.join(QLatin1Char('\n')) + QStringLiteral("\n\nRegister the walk-in as it is?"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes) {
            // The first problem's field picks the box to focus: 1 the last name, 2 the first name,
            // 3 the birth date, 4 the age.
            QLineEdit* boxes[] = {nullptr, txtSname, txtFname, txtBirth, txtAge};
            boxes[problems.front().field]->setFocus();
            boxes[problems.front().field]->selectAll();
            return;
        }
    }
    QStringList passedOver;
    // Register returns the number it gave; numbers it found already on file and went past come
    // back in passedOver.
    walkInNumber_ = cash::WalkInPatients(SQLConnection()).Register(r, &passedOver);
    // Example: two passed numbers A and B read "The walk-in numbers A, B are already on file"; a
    // single one reads "number A is".
    if (!passedOver.isEmpty())
        vb::MsgBox(QStringLiteral("The walk-in number%1 %2 %3 already on file. The patient was registered as %4.")
                       .arg(passedOver.size() > 1 ? QStringLiteral("s") : QString(), passedOver.join(QStringLiteral(", ")),
                            passedOver.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"), walkInNumber_),
                   vb::vbInformation);
    // Set only after Register returns, so NewEntry is true just when a walk-in was written.
    newEntry_ = true;
    accept();
}

void frmWalkIn::cmdClose_Click() { reject(); }

void frmWalkIn::reject() {
    // The Close button and Escape in the dialog both come through here, so NewEntry reads false
    // after any close without a save.
    newEntry_ = false;
    vb::Form::reject();
}

void frmWalkIn::cmdAddress_Click() {
    // When the listing closes without a choice, the town and the code stay as they were.
    if (!session().CodeSearch->SearchListing(QString(), Morvane::ListAddresses)) return;
    const Morvane::clsAddressRecord& a = session().CodeSearch->AddressRecord();
    txtTown->setText(a.Town + QStringLiteral(", ") + a.Province);
    // Only the code is saved; the town box just shows "Town, Province" for the user to read.
    zipCode_ = a.ResultCode;
}
