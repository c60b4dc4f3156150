/*
 * Finds walk-in patients by last name and edits one of their records. The search tab lists what
 * WalkInPatients.List returns for the typed text. Edit, a double click or Enter on the list loads
 * the chosen hospital number into the edit tab through LoadWalkIn, which also keeps a snapshot in
 * shown_. Save checks the boxes, builds a WalkInRecord and passes it to asShown::save with that
 * snapshot, then clears the tab and searches again. The address code and its town are held
 * together in townCode_ and townText_, set by a load or a lookup, and the town box shows the town
 * only while the code box holds that code.
 */
#include "cash/frmWalkInUpdate.h"

#include "common/AsShown.h"
#include "cash/WalkInPatients.h"
#include "cash/WalkInWidgets.h"
#include "common/CivilStatusAndSex.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "vb/DateBox.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"
#include "vb/UnstorableText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

QComboBox* list(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // As wide as its longest choice, whenever its choices are filled.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// Marks a box as information only: it cannot be edited, neither Tab nor a click puts the focus in
// it, and it takes the palette's tooltip background.
void readOnlyInfoBox(QLineEdit* b) {
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    vb::setBackColor(b, QApplication::palette().color(QPalette::ToolTipBase));
}

}  // namespace

frmWalkInUpdate::frmWalkInUpdate(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmWalkInUpdate"));
    setWindowTitle(QStringLiteral("Update Walk-In File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* band = new vb::TitleBand(this, QStringLiteral("Walk In Update     "), QStringLiteral("picBand"));
    band->setPicture(QStyle::SP_FileDialogContentsView);
    band->setTitleAlignment(Qt::AlignRight);
    lblTitle = band->title();

    ssWalkIn = new QTabWidget(this);
    ssWalkIn->setObjectName(QStringLiteral("ssWalkIn"));

    // The search tab.
    auto* searchTab = new QWidget;
    cmbSearchBy = list(searchTab, "cmbSearchBy");
    txtSearch = cash::NamedBox(searchTab, "txtSearch");
    auto* listFrame = new QGroupBox(QStringLiteral("Search List"), searchTab);
    grdTable = new vb::FlexGrid(listFrame);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    // The list is only read; a row is opened with Edit, a double click or Enter.
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(listFrame))->addWidget(grdTable);
    cmdEdit = cash::NamedButton(searchTab, "cmdEdit", QStringLiteral("&Edit"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by"), searchTab));
    searchRow->addWidget(cmbSearchBy);
    searchRow->addWidget(txtSearch, 1);
    auto* editRow = new QHBoxLayout;
    editRow->addStretch();
    editRow->addWidget(cmdEdit);
    auto* searchLayout = new QVBoxLayout(searchTab);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(listFrame, 1);
    searchLayout->addLayout(editRow);
    // The tabs leave Alt+S and Alt+E to the Save and Edit buttons of their pages: Search Entry
    // answers Alt+R, Edit Entry Alt+N (Ctrl+Tab also turns the page).
    ssWalkIn->addTab(searchTab, QStringLiteral("Sea&rch Entry     "));

    // The edit tab.
    auto* editTab = new QWidget;
    txtHospNum = cash::NamedBox(editTab, "txtHospNum");
    readOnlyInfoBox(txtHospNum);
    auto* names = new QGroupBox(QStringLiteral("Name"), editTab);
    txtLastName = cash::NamedBox(names, "txtLastName", cash::kWalkInNameLength);
    txtFirstName = cash::NamedBox(names, "txtFirstName", cash::kWalkInNameLength);
    txtMiddleName = cash::NamedBox(names, "txtMiddleName", cash::kWalkInNameLength);
    auto* nameForm = new QFormLayout(names);
    nameForm->addRow(QStringLiteral("Last Name"), txtLastName);
    nameForm->addRow(QStringLiteral("First Name"), txtFirstName);
    nameForm->addRow(QStringLiteral("Middle Name"), txtMiddleName);

    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), editTab);
    chkBirthDate = new QCheckBox(personal);
    chkBirthDate->setObjectName(QStringLiteral("chkBirthDate"));
    dtpBirthDate = new vb::DateBox(personal);
    dtpBirthDate->setObjectName(QStringLiteral("dtpBirthDate"));
    // Ticking the box is what makes a birth date count: the picker works only while it is ticked,
    // and BirthDate reads no date otherwise.
    connect(chkBirthDate, &QCheckBox::toggled, dtpBirthDate, &QWidget::setEnabled);
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(chkBirthDate);
    birthRow->addWidget(dtpBirthDate, 1);
    txtAge = cash::NamedBox(personal, "txtAge");
    cmbSex = list(personal, "cmbSex");
    cmbCivil = list(personal, "cmbCivil");
    auto* personalForm = new QFormLayout(personal);
    personalForm->addRow(QStringLiteral("Birth Date:"), birthRow);
    personalForm->addRow(QStringLiteral("Age"), txtAge);
    personalForm->addRow(QStringLiteral("Sex:"), cmbSex);
    personalForm->addRow(QStringLiteral("Civil Status"), cmbCivil);

    auto* address = new QGroupBox(QStringLiteral("Address"), editTab);
    txtAddress1 = cash::NamedBox(address, "txtAddress1");
    txtAddress2 = cash::NamedBox(address, "txtAddress2");
    txtZipCode = cash::NamedBox(address, "txtZipCode");
    cmdZipCode = cash::NamedButton(address, "cmdZipCode", QString());
    cmdZipCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtAddress3 = cash::NamedBox(address, "txtAddress3");
    readOnlyInfoBox(txtAddress3);
    // The town and province as the register names them, whole.
    txtAddress3->setMinimumWidth(txtAddress3->fontMetrics().horizontalAdvance(QStringLiteral("MARISOL CITY, KALAYAAN DEL NORTE")) + 16);
    auto* townRow = new QHBoxLayout;
    townRow->addWidget(txtZipCode);
    townRow->addWidget(cmdZipCode);
    townRow->addWidget(txtAddress3, 1);
    auto* addressForm = new QFormLayout(address);
    addressForm->addRow(QStringLiteral("House # / Street"), txtAddress1);
    addressForm->addRow(QStringLiteral("Barangay"), txtAddress2);
    addressForm->addRow(QStringLiteral("Town /  Province"), townRow);

    cmdSave = cash::NamedButton(editTab, "cmdSave", QStringLiteral("&Save"));
    auto* hospRow = new QFormLayout;
    hospRow->addRow(QStringLiteral("Hospital #"), txtHospNum);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(cmdSave);
    auto* editLayout = new QVBoxLayout(editTab);
    editLayout->addLayout(hospRow);
    editLayout->addWidget(names);
    editLayout->addWidget(personal);
    editLayout->addWidget(address);
    editLayout->addLayout(saveRow);
    ssWalkIn->addTab(editTab, QStringLiteral("Edit E&ntry     "));

    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(band);
    all->addWidget(ssWalkIn, 1);
    all->addLayout(closeRow);

    // Each widget with Enter, Down or focus-out handling takes the filter; capitals are forced
    // only on the line edits among them.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSearch, grdTable, txtLastName, txtFirstName, txtMiddleName, dtpBirthDate,
                                                      cmbSex, cmbCivil, txtAddress1, txtAddress2, txtZipCode}) {
        w->installEventFilter(this);
        if (qobject_cast<QLineEdit*>(w)) vb::typeInCapitals(w);
    }
    connectGuarded(cmdEdit, &QPushButton::clicked, &frmWalkInUpdate::cmdEdit_Click);
    // A double click does nothing while Edit is off, which Search turns off when it found no rows.
    connectGuarded(grdTable, &vb::FlexGrid::DblClick, [this] {
        if (cmdEdit->isEnabled()) cmdEdit_Click();
    });
    connectGuarded(cmdSave, &QPushButton::clicked, &frmWalkInUpdate::cmdSave_Click);
    connectGuarded(cmdZipCode, &QPushButton::clicked, &frmWalkInUpdate::cmdZipCode_Click);
    // Close rejects the dialog directly, with no save and no clearing.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A code typed over no longer names the town shown: the box shows the town only for its code.
    connect(txtZipCode, &QLineEdit::textEdited, this, [this](const QString& code) {
        // textEdited comes only from the user's typing, not from the setText in showTownOf; typing
        // the stored code back, spaces aside, brings its town back.
        txtAddress3->setText(code.trimmed() == townCode_ ? townText_ : QString());
    });
    ColorScheme::Follow(*this, band, lblTitle);
}

void frmWalkInUpdate::Form_Load() {
    // The lists are filled afresh on each load, so repeated loads never add a second set of
    // choices.
    cmbSearchBy->clear();
    cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    cmbSex->clear();
    cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    // No sex or civil status is chosen until a record is loaded.
    cmbSex->setCurrentIndex(-1);
    cmbCivil->clear();
    for (int i = 0; i < int(CivilStatusAndSex::kCivilStatus.size()); ++i) cmbCivil->addItem(CivilStatusAndSex::CivilStatusWord(i));
    cmbCivil->setCurrentIndex(-1);
    // The search is always by last name.
    cmbSearchBy->setCurrentIndex(0);
    cmbSearchBy->setEnabled(false);
    ssWalkIn->setCurrentIndex(0);
    setBirthDate(QDate());
    // Edit starts enabled before any search; with no data row current it loads an empty number.
    cmdEdit->setEnabled(true);
    txtSearch->setFocus();
}

QDate frmWalkInUpdate::BirthDate() const {
    // A ticked box whose picker holds no date also gives no date, the same as an unticked box.
    return chkBirthDate->isChecked() && dtpBirthDate->holdsDate() ? dtpBirthDate->date() : QDate();
}

void frmWalkInUpdate::setBirthDate(const QDate& date) {
    // Without a date the picker shows today's.
    dtpBirthDate->setDate(date.isValid() ? date : vb::Date());
    // Setting the check alone would not enable the picker when the check already had that state,
    // since toggled fires only on a change.
    chkBirthDate->setChecked(date.isValid());
    dtpBirthDate->setEnabled(date.isValid());
}

bool frmWalkInUpdate::eventFilter(QObject* watched, QEvent* event) {
    // The age is checked when focus leaves the birth-date picker with a usable date, so a changed
    // birth date offers its age before the save.
    if (event->type() == QEvent::FocusOut && watched == dtpBirthDate) {
        // Leaving for the picker's own calendar is not leaving the picker.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && BirthDate().isValid())
            guarded([this] { checkAge(); });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // On the list, Enter opens the current row and is swallowed even while Edit is off; other
        // keys go on to the base filter.
        if (watched == grdTable) {
            if (enter) {
                if (cmdEdit->isEnabled()) guarded([this] { cmdEdit_Click(); });
                return true;
            }
            return vb::Form::eventFilter(watched, event);
        }
        // Down in the search box moves into the list, so the rows can be walked from the keyboard.
        if (watched == txtSearch && key->key() == Qt::Key_Down) {
            grdTable->setFocus();
            return true;
        }
        // Each Enter that reaches this branch is swallowed: the search box searches, the address
        // code looks up its town, and the edit boxes pass focus on.
        if (enter) {
            if (watched == txtSearch) guarded([this] { Search(); });
            else if (watched == txtZipCode) guarded([this] { lookUpAddress(txtZipCode->text()); });
            else {
                // Enter walks the edit tab: names, birth date, sex, civil status, address.
                QWidget* chain[] = {txtLastName, txtFirstName, txtMiddleName, dtpBirthDate, cmbSex,
                                    cmbCivil,    txtAddress1,  txtAddress2,   txtZipCode};
                // The code box ends the chain, so its own Enter is taken by the lookup branch
                // above instead.
                for (size_t i = 0; i + 1 < std::size(chain); ++i)
                    if (watched == chain[i]) chain[i + 1]->setFocus();
            }
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

void frmWalkInUpdate::Search() {
    db::Recordset rows = cash::WalkInPatients(SQLConnection()).List(txtSearch->text());
    // Edit follows the result: with no rows there is nothing to open.
    cmdEdit->setEnabled(!rows.isEmpty());
    grdTable->bind(rows);
    // Column 0 is hidden; columns 1 to 4 get their headings and widths only as far as the bound
    // table reaches.
    grdTable->setColWidth(0, 0);
    const char* headings[] = {"Hospital #", "Last Name", "First Name", "Middle Name"};
    for (int col = 1; col <= 4 && col < grdTable->Cols(); ++col) {
        grdTable->setTextMatrix(0, col, QString::fromLatin1(headings[col - 1]));
        // Widths: 1500 for the hospital number, 2250 for each name column.
        grdTable->setColWidth(col, col == 1 ? 1500 : 2250);
    }
    txtSearch->setFocus();
}

void frmWalkInUpdate::cmdEdit_Click() {
    // The hospital number is read from column 1 of the current row; a row outside the data, such
    // as the heading row, gives an empty number.
    const QString hospNum = grdTable->Row() >= grdTable->FixedRows() && grdTable->Row() < grdTable->Rows() ? grdTable->TextMatrix(grdTable->Row(), 1) : QString();
    LoadWalkIn(hospNum);
    // The page turns to the edit tab even when no record came back, which leaves the boxes as they
    // were.
    ssWalkIn->setCurrentIndex(1);
}

void frmWalkInUpdate::LoadWalkIn(const QString& hospNum) {
    const std::optional<cash::WalkInRecord> r = cash::WalkInPatients(SQLConnection()).Load(hospNum);
    if (!r) return;
    // The snapshot of what is now shown is what asShown::save later receives as the user's
    // starting point.
    shown_ = cash::WalkInPatients::Shown(r);
    txtHospNum->setText(r->HospNum);
    txtLastName->setText(r->LastName);
    txtFirstName->setText(r->FirstName);
    txtMiddleName->setText(r->MiddleName);
    txtAddress1->setText(r->Address1);
    txtAddress2->setText(r->Address2);
    showTownOf(r->ZipCode, r->Address3);
    setBirthDate(vb::CDate(r->BirthDate));
    txtAge->setText(r->Age);
    // Only "M" shows as MALE; any other stored sex, an empty one included, shows as FEMALE.
    cmbSex->setCurrentIndex(r->Sex == QLatin1String("M") ? 0 : 1);
    // A civil status outside the list shows as none stored: single.
    const int civil = CivilStatusAndSex::CivilStatusOption(r->CivilStatusId);
    cmbCivil->setCurrentIndex(civil >= 0 ? civil : CivilStatusAndSex::kSingle);
}

void frmWalkInUpdate::ClearEntries() {
    for (QLineEdit* b : {txtHospNum, txtLastName, txtFirstName, txtMiddleName, txtAge, txtAddress1, txtAddress2, txtZipCode, txtAddress3})
        b->clear();
    // The town pair and the snapshot are reset with the boxes, so nothing of the saved record
    // lingers; the sex and civil lists and the search text keep their values.
    townCode_.clear();
    townText_.clear();
    shown_ = {};
    setBirthDate(QDate());
}

void frmWalkInUpdate::showTownOf(const QString& code, const QString& town) {
    // The code is kept trimmed, because the edit handler and the save both compare the box's text
    // trimmed.
    townCode_ = code.trimmed();
    townText_ = town;
    txtZipCode->setText(code);
    txtAddress3->setText(town);
}

void frmWalkInUpdate::checkAge() {
    // A birth date later than today gives no age: the save names the date instead.
    const QDate today = cash::ServerToday();
    if (BirthDate() > today) return;
    const int age = cash::WalkInPatients::AgeFor(BirthDate(), today);
    // Example: a birth date that gives 34 against a box holding 33 shows "updated to 34" and
    // writes 34; a box already at 34 is left alone with no message.
    if (int(vb::Val(txtAge->text())) == age) return;
    vb::MsgBox(QStringLiteral("The patient's age will be updated to %1.").arg(age), vb::vbOKOnly);
    txtAge->setText(QString::number(age));
}

void frmWalkInUpdate::cmdSave_Click() {
    // The edit tab shows a walk-in only after one was loaded from the list.
    if (txtHospNum->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please choose the walk-in patient to update from the search list first."), vb::vbExclamation);
        vb::showAndFocus(txtSearch);
        return;
    }
    // The edit tab's boxes are checked as a whole, and Save stops here when refuseLoneSurrogate
    // refuses one of them.
    if (vb::refuseLoneSurrogate(*ssWalkIn->widget(1))) return;
    // What is saved is what is shown: an address code typed without its lookup has no town on the
    // screen, and would be saved with one the user never saw (or none at all).
    if (!txtZipCode->text().trimmed().isEmpty() && txtZipCode->text().trimmed() != townCode_) {
        vb::MsgBox(QStringLiteral("The address code \"%1\" was typed without its town and province.\n"
                                  "Press Enter on it to look its town up before saving.")
                       .arg(txtZipCode->text().trimmed()),
                   vb::vbExclamation);
        vb::showAndFocus(txtZipCode);
        return;
    }
    cash::WalkInRecord r;
    r.HospNum = txtHospNum->text();
    r.LastName = txtLastName->text();
    r.FirstName = txtFirstName->text();
    r.MiddleName = txtMiddleName->text();
    // A birth date the box cannot read goes to the check as typed, which refuses it by name.
    r.BirthDate = BirthDate().isValid()         ? BirthDate().toString(QStringLiteral("MM/dd/yyyy"))
                  : chkBirthDate->isChecked() ? dtpBirthDate->text().trimmed()
                                              : QString();
    r.Age = txtAge->text();
    // The first letter of MALE or FEMALE gives "M" or "F"; with no choice made it is empty.
    r.Sex = cmbSex->currentText().left(1);
    // The civil status is saved as the list index of the choice, or as empty when none is chosen.
    r.CivilStatusId = cmbCivil->currentIndex() >= 0 ? QString::number(cmbCivil->currentIndex()) : QString();
    r.Address1 = txtAddress1->text();
    r.Address2 = txtAddress2->text();
    r.ZipCode = txtZipCode->text();
    const QDate today = cash::ServerToday();
    if (const cash::WalkInProblem p = cash::WalkInPatients::Check(r, today, false)) {
        vb::MsgBox(p.message, vb::vbExclamation);
        // The problem's field picks the widget to show: 1 the last name, 2 the first name, 3 the
        // birth date, 4 the age.
        QWidget* boxes[] = {nullptr, txtLastName, txtFirstName, dtpBirthDate, txtAge};
        vb::showAndFocus(boxes[p.field]);
        return;
    }
    // A correction made at another workstation after the record was loaded is not undone: it
    // merges with this one, and a value both changed is asked about.
    const cash::WalkInUpdate done =
        asShown::save(QStringLiteral("The record of walk-in %1").arg(r.HospNum.trimmed()), shown_, cash::WalkInPatients::Shown(r),
                      [&](const db::ShownRecord& expected) { return cash::WalkInPatients(SQLConnection()).Update(r, today, expected); },
                      [&](const db::ShownRecord&) { LoadWalkIn(r.HospNum); });
    // save gets the snapshot from the load and one made from the record now; its writer hands the
    // expected snapshot to Update, and its reloader reads the record back into the boxes. When the
    // write reports elsewhere(), the form is left as save left it.
    if (done.write.elsewhere()) return;
    if (done.kind == cash::WalkInUpdate::Unchanged) {
        vb::MsgBox(QStringLiteral("Nothing was changed: the walk-in record already holds these values."), vb::vbInformation);
        return;
    }
    // An outcome that wrote nothing and is not Unchanged returns quietly, keeping the edit tab as
    // it is.
    if (!done.written()) return;
    vb::MsgBox(QStringLiteral("Patient's information has been updated."), vb::vbInformation);
    // After a written update the tab is cleared and the list is searched again with the same text,
    // so it shows the saved names.
    ClearEntries();
    ssWalkIn->setCurrentIndex(0);
    Search();
}

// The button looks up with no criteria, while Enter in the code box passes the typed code.
void frmWalkInUpdate::cmdZipCode_Click() { lookUpAddress(QString()); }

void frmWalkInUpdate::lookUpAddress(const QString& criteria) {
    session().CodeSearch->setSearchMode(true);
    // Closing the listing without a choice changes neither the code nor the town.
    if (!session().CodeSearch->SearchListing(criteria, Morvane::ListAddresses)) return;
    const Morvane::clsAddressRecord& a = session().CodeSearch->AddressRecord();
    // Code and town are stored together here, so the save's code check passes and the town box
    // shows "Town, Province".
    showTownOf(a.ResultCode, a.Town + QStringLiteral(", ") + a.Province);
    // Focus goes to Save, as the code box is the last stop of the Enter chain.
    cmdSave->setFocus();
}
