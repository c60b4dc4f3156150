/*
 * Runs the free-typed result entry window. The user finds a request by the patient's last name,
 * and LoadRequest fills the boxes with its patient, exam and doctors. Save, Save/Print and
 * Verify/Print then store the typed interpretation through asShown::save, comparing against the
 * record shown at load so that a result stored meanwhile elsewhere is not written over unasked,
 * and each clears the window for the next patient. eventFilter turns Enter and F1 into lookups and
 * focus moves, and shows each box's keys on the status bar.
 */
#include "results/free/frmEntry.h"

#include "common/AsShown.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/TALVOR_User.h"
#include "films/frmFilmsUsedEntry.h"
#include "lookups/clsRequestSearch.h"
#include "results/formatted/ResultStore.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"
#include "common/SectionCodes.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An invalid date time gives empty text, so a missing date shows as a blank box rather than as a
// formatted default.
QString dateOf(const QDateTime& when) { return when.isValid() ? vb::Format(when.date(), QStringLiteral("mm/dd/yyyy")) : QString(); }

}  // namespace

// The base builds the boxes read-only; the last name, test and radiologist name become editable
// here, and the referring doctor's name is filled only through its lookup.
frmEntry::frmEntry(QWidget* parent) : FreeResultWindow(QStringLiteral("frmEntry"), QStringLiteral("Result Entry"), parent) {
    txtSname->setReadOnly(false);
    txtTest->setReadOnly(false);
    txtRadio->setReadOnly(false);
    txtDoctor->setReadOnly(true);
    examFrame()->setTitle(QStringLiteral("File"));
    cmdFileNum = new QToolButton(this);
    cmdFileNum->setObjectName(QStringLiteral("cmdFileNum"));
    cmdFileNum->setText(QStringLiteral("..."));
    // Row 3 lies below the three rows PatientBoxes fills in the hospital grid.
    hospitalGrid->addWidget(cmdFileNum, 3, 4);
    setTabOrder(txtXrayNo, cmdFileNum);  // the file number's list button beside its box
    QFont bold = txtXrayNo->font();
    bold.setBold(true);
    txtXrayNo->setFont(bold);

    rtfDiagnosis = new QTextEdit(tabResult);
    rtfDiagnosis->setObjectName(QStringLiteral("rtfDiagnosis"));
    // Plain text only, and Tab moves focus instead of inserting a tab character.
    rtfDiagnosis->setAcceptRichText(false);
    rtfDiagnosis->setTabChangesFocus(true);
    // As the third tab it has index 2, the index LoadRequest enables only for an in-patient.
    tabResult->addTab(rtfDiagnosis, QStringLiteral("&Admitting Diagmosis"));
    rtfDiagnosis->installEventFilter(this);

    cmdCoded = makeButton("cmdCoded", QStringLiteral("C&oded"));
    cmdVerifyPrint = makeButton("cmdVerifyPrint", QStringLiteral("Verify/&Print"));
    cmdSave = makeButton("cmdSave", QStringLiteral("&Save"));
    cmdPrint = makeButton("cmdPrint", QStringLiteral("Save/&Print"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("&Close"));
    cmdFilms = makeButton("cmdFilms", QStringLiteral("&Films Used"));
    cmdFilms->hide();  // never shown in this section
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    // No lead widget, so a stretch comes before the buttons; the status bar goes at the bottom,
    // and 8200 is the height in twips.
    layOut({cmdCoded, cmdVerifyPrint, cmdSave, cmdPrint, cmdCancel, cmdFilms}, nullptr, StatusBar1, 8200);

    connectGuarded(cmdFileNum, &QToolButton::clicked, &frmEntry::cmdFileNum_Click);
    connectGuarded(cmdDoctor, &QToolButton::clicked, &frmEntry::cmdDoctor_Click);
    connectGuarded(cmdRadio, &QToolButton::clicked, &frmEntry::cmdRadio_Click);
    connectGuarded(cmdRadio2, &QToolButton::clicked, &frmEntry::cmdRadio2_Click);
    connectGuarded(cmdCoded, &QPushButton::clicked, &frmEntry::cmdCoded_Click);
    connectGuarded(cmdSave, &QPushButton::clicked, &frmEntry::cmdSave_Click);
    connectGuarded(cmdPrint, &QPushButton::clicked, &frmEntry::cmdPrint_Click);
    connectGuarded(cmdVerifyPrint, &QPushButton::clicked, &frmEntry::cmdVerifyPrint_Click);
    connectGuarded(cmdFilms, &QPushButton::clicked, &frmEntry::cmdFilms_Click);
    // Close goes through reject, which asks before abandoning an entry.
    connect(cmdCancel, &QPushButton::clicked, this, &frmEntry::reject);
    // Save and Save/Print stay enabled only while the interpretation has text.
    connect(txtInterpret, &QTextEdit::textChanged, this, [this] { interpretationChanged(); });
    for (QWidget* w : {static_cast<QWidget*>(txtSname), static_cast<QWidget*>(dtpResultDate)}) w->installEventFilter(this);
    StatusBar1->showMessage(QStringLiteral("Press F1 for list of patients"));
}

// Each showing starts with Save and Save/Print disabled, today's result date and the session's
// default radiologist, and arms the next showEvent to focus the last name.
void frmEntry::Form_Load() {
    savePrintButtons(false);
    cmdCoded->setEnabled(true);
    dtpResultDate->setDate(vb::Date());
    txtRadioID->setText(session().DefaultRadiologistCode);
    txtRadio->setText(session().DefaultRadiologistName);
    cmdFilms->setEnabled(session().DepartmentName != QLatin1String("ULTRA"));
    firstActivation_ = true;
}

void frmEntry::showEvent(QShowEvent* e) {
    FreeResultWindow::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    // A zero timer defers the focus until the show has finished; only the first show after
    // Form_Load or a close does this.
    QTimer::singleShot(0, this, [this] {
        if (txtSname->isVisible()) txtSname->setFocus();
    });
}

void frmEntry::savePrintButtons(bool enabled) {
    cmdSave->setEnabled(enabled);
    cmdPrint->setEnabled(enabled);
}

void frmEntry::interpretationChanged() { savePrintButtons(!txtInterpret->toPlainText().isEmpty()); }

void frmEntry::focusIfVisible(QWidget* w) {
    if (w->isVisible()) w->setFocus();
}

// The search is limited to the department's revenue ID; when Validate fails on the typed last
// name, the window is left as it is.
void frmEntry::FindRequest() {
    clsRequestSearch search(SQLConnection());
    search.setRevenueID(session().DeptRevenueID);
    search.setCancelMode(false);
    if (!search.Validate(txtSname->text())) return;
    LoadRequest(search.RequestNum());
    focusIfVisible(txtXrayNo);
}

// A request the store does not find leaves the boxes as they were, but the diagnosis tab and the
// read-only last name are still set below.
void frmEntry::LoadRequest(const QString& requestNum) {
    results::ResultStore store(SQLConnection());
    // A result saved for the request at another workstation after this is not written over unasked.
    shown_ = resultStore().Shown(requestNum);
    if (const std::optional<results::RequestRecord> r = store.loadRequest(requestNum)) {
        examCode_ = r->Code;
        txtSname->setText(r->LastName);
        txtFname->setText(r->FirstName);
        txtMname->setText(r->MiddleName);
        txtHospNo->setText(r->HospNum);
        txtAdmNo->setText(r->IDNum);
        txtAdmDate->setText(dateOf(r->AdmDate));
        txtRoomNo->setText(r->RoomID);
        txtTransNo->setText(r->RequestNum);
        txtTransDate->setText(dateOf(r->TransDate));
        // A request with no transaction date gets today as its result date.
        dtpResultDate->setDate(r->TransDate.isValid() ? r->TransDate.date() : vb::Date());
        txtXrayNo->setText(r->FileNum);
        // The file number now comes from the request, so an earlier decision about another number
        // is dropped.
        fileNumChoice_.forget();
        // A null civil status is shown as code "1".
        options.setCivilStatus(r->civilStatusNull ? QStringLiteral("1") : r->CivilStatus);
        options.setSex(r->Sex);
        txtBirth->setText(dateOf(r->BirthDate));
        txtAge->setText(r->Age);
        txtTest->setText(r->Description);
        // The interpretation starts as the exam description, which through textChanged also
        // enables Save and Save/Print when the description is not empty.
        txtInterpret->setPlainText(r->Description);
        txtDoctorID->setText(r->DoctorID);
        // The name is "first middle last" only when the doctor code is not blank; an empty middle
        // name leaves two spaces.
        txtDoctor->setText(r->DoctorID.trimmed().isEmpty()
                               ? QString()
                               : r->DrFirstName + QLatin1Char(' ') + r->DrMiddleName + QLatin1Char(' ') + r->DrLastName);
        txtControlNum->setText(r->nextControlNumber());
        txtAddress->setText(joinAddress({r->HouseStreet, r->Barangay, r->Town}, r->Province));
        txtTelNum->setText(r->TelNum);
        resultSectionID_ = r->SectionID;
    }
    // An in-patient (numeric admission number) has an admitting diagnosis.
    const bool inPatient = vb::IsNumeric(txtAdmNo->text());
    // Tab 2 is the admitting diagnosis tab added in the constructor.
    tabResult->setTabEnabled(2, inPatient);
    if (inPatient) {
        // When the store returns no diagnosis, the tab keeps its current text, which
        // ClearResultEntry empties between patients.
        if (const std::optional<QString> diagnosis = store.admittingDiagnosis(txtAdmNo->text())) rtfDiagnosis->setPlainText(*diagnosis);
    }
    // The last name stays read-only until ClearResultEntry makes it editable again.
    txtSname->setReadOnly(true);
}

bool frmEntry::SaveResult() {
    // The file number is checked as every result window checks it: another patient's number not
    // accepted is asked about, one filed meanwhile at another workstation is named.
    if (!dtpResultDate->checkedDate().isValid()) return false;
    results::ResultStore store(SQLConnection());
    if (!fileNumChoice_.confirm(store, session().DeptRevenueID, txtXrayNo, txtHospNo->text(), txtControlNum)) return false;
    results::FreeResult r{txtHospNo->text(), txtAdmNo->text(), txtTransNo->text(), examCode_, txtTransDate->text(),
                          vb::Format(dtpResultDate->date(), QStringLiteral("mm/dd/yyyy")), txtDoctorID->text(),
                          txtRadioID->text(), txtInterpret->toPlainText(), txtRoomNo->text(), txtXrayNo->text(),
                          txtControlNum->text(), txtTest->text(), txtRadioID2->text(), rtfRemarks->toPlainText()};
    // The owner accepted for the file number; it is empty for a number txtXrayNo_Enter found
    // nowhere.
    r.FileNumOwner = fileNumChoice_.owner();
    const QString record = QStringLiteral("The result of Request No. %1").arg(txtTransNo->text().trimmed());
    // The save gets the record shown at load and the record about to be written; its first
    // callback writes against an expected record, and the second puts a stored result in the boxes
    // when the user keeps it.
    const results::FreeResultStore::FreeSaveOutcome outcome = asShown::save(
        record, shown_, results::FreeResultStore::Shown(r),
        [&](const db::ShownRecord& expected) { return resultStore().Save(r, expected); },
        [&](const db::ShownRecord& now) { showStored(now); });
    if (outcome.saved()) {
        // The number the result was filed with, for its print.
        txtControlNum->setText(outcome.controlNum);
        showTakenIn(record, outcome.write);
        return true;
    }
    // A record changed elsewhere ends the save here with no further message.
    if (outcome.write.elsewhere()) return false;
    // A file number filed meanwhile for someone else is named through fileNumChoice_, and the user
    // can choose again.
    if (outcome.fileNumTaken) {
        fileNumChoice_.taken(*outcome.fileNumTaken, txtXrayNo);
        return false;
    }
    // The only outcome left is a verified result, which is never written over.
    vb::MsgBox(QStringLiteral("The result of Request No. %1 was verified by %2. A verified result is not written over; "
                              "nothing was saved.")
                   .arg(txtTransNo->text().trimmed(), outcome.verified.text()),
               vb::vbExclamation);
    return false;
}

// The result another workstation stored for the request, kept by the user in place of this entry.
void frmEntry::showStored(const db::ShownRecord& stored) {
    // When nothing is stored, the entry stays as typed.
    if (!stored.exists()) return;
    txtInterpret->setPlainText(stored.value(QStringLiteral("Interpretation")));
    rtfRemarks->setPlainText(stored.value(QStringLiteral("Remarks")));
}

// Values of another workstation's that the save took in beside this entry (a result both began
// as new: boxes this window left empty, or kept the other's when asked) are put in their boxes
// and named to the user, before anything prints them.
void frmEntry::showTakenIn(const QString& record, const db::WriteBack& write) {
    const QString told = asShown::takenInText(record, write);
    // Empty text means nothing was taken in: the boxes stay as they are and no message is shown.
    if (told.isEmpty()) return;
    for (const db::RecordChange& c : write.changes) {
        // Coded breaks are removed, as the Coded button does for its picks.
        if (c.label == QLatin1String("Interpretation")) txtInterpret->setPlainText(results::WithoutCodedBreaks(c.now));
        else if (c.label == QLatin1String("Remarks")) rtfRemarks->setPlainText(c.now);
        else if (c.label == QLatin1String("Test Taken")) txtTest->setText(c.now);
        else if (c.label == QLatin1String("File No.")) txtXrayNo->setText(c.now);
        else if (c.label == QLatin1String("Result Date")) {
            // The date is parsed as MM/dd/yyyy; text that does not parse leaves the date box
            // unchanged.
            if (const QDate d = QDate::fromString(c.now, QStringLiteral("MM/dd/yyyy")); d.isValid()) dtpResultDate->setDate(d);
        } else {
            // Each doctor code taken in replaces the code and clears the name; confirmDoctor then
            // fills both from the doctors' list, and a code the list lacks leaves the name empty.
            const std::pair<const char*, std::pair<QLineEdit*, QLineEdit*>> doctors[] = {
                {"Ref. Physician", {txtDoctorID, txtDoctor}}, {"Radiologist", {txtRadioID, txtRadio}}, {"Co-Radiologist", {txtRadioID2, txtRadio2}}};
            for (const auto& [label, boxes] : doctors) {
                if (c.label != QLatin1String(label)) continue;
                boxes.first->setText(c.now);
                boxes.second->clear();
                confirmDoctor(c.now, boxes.first, boxes.second);
            }
        }
    }
    // The message comes after the boxes are updated, so a print that follows uses the taken-in
    // values.
    vb::MsgBox(told, vb::vbInformation);
}

// Resets everything for the next patient, including the exam code, the file number choice and the
// shown record, so the next save never compares against the previous patient's result.
void frmEntry::ClearResultEntry() {
    films_.fill(0);
    for (QLineEdit* box : {txtAddress, txtAdmDate, txtAdmNo, txtAge, txtBirth, txtControlNum, txtDoctor, txtDoctorID, txtFname,
                           txtHospNo, txtMname, txtRadio, txtRadioID, txtRoomNo, txtSname, txtTelNum, txtTest, txtTransDate,
                           txtTransNo, txtXrayNo,
                           // Nothing of one patient goes into the next patient's result.
                           txtRadioID2, txtRadio2})
        box->clear();
    txtInterpret->clear();
    rtfRemarks->clear();
    rtfDiagnosis->clear();
    options.optCivil[1]->setChecked(true);
    options.optSex[0]->setChecked(true);
    dtpResultDate->setDate(vb::Date());
    examCode_.clear();
    fileNumChoice_.forget();
    shown_ = {};
    savePrintButtons(false);
    txtSname->setReadOnly(false);
    txtSname->setFocus();
}

bool frmEntry::VerifyResult() {
    // The result as this window just saved it is the one verified.
    const results::FreeResultStore store = resultStore();
    const results::VerifyOutcome outcome = store.Verify(txtTransNo->text(), results::VerifyRoute::ResultWindow, shown_);
    const results::VerifiedNote note = store.NoteOfVerification(txtTransNo->text(), outcome);
    vb::MsgBox(note.text, note.icon);
    // True unless verification found the record changed elsewhere; the note is shown in every
    // case.
    return !outcome.change.elsewhere();
}

// Adds the entry window's own values to the shared print data.
results::FreeResultPrintData frmEntry::PrintData() const {
    results::FreeResultPrintData p = commonPrintData();
    p.HospNum = txtHospNo->text();
    p.Doctor = txtDoctor->text().trimmed();
    p.TestTaken = txtTest->text();
    p.ResultDate = vb::Format(dtpResultDate->date(), QStringLiteral("mm/dd/yyyy"));
    return p;
}

void frmEntry::PrintResult(const QString& patientName, const QString& requestNum) {
    // The current user's initial and the request's section go with the print.
    resultStore().PrintFreeResult({patientName, requestNum, QStringLiteral("#"), session().CurrentUser->Initial(), QString(), resultSectionID_});
}

bool frmEntry::requestLoaded() {
    // Only LoadRequest fills the transaction number, so a blank one means no request is loaded.
    if (!txtTransNo->text().trimmed().isEmpty()) return true;
    vb::MsgBox(QStringLiteral("Please select the request of the result first."), vb::vbExclamation);
    return false;
}

// The window is cleared only after a successful save; the braces end the wait cursor first.
void frmEntry::cmdSave_Click() {
    if (!requestLoaded() || !radiologistConfirmed()) return;
    {
        const vb::WaitCursor wait;
        if (!SaveResult()) return;
    }
    ClearResultEntry();
}

// The print data and request number are taken before ClearResultEntry empties the boxes, then the
// result prints with the AfterSave kind.
void frmEntry::cmdPrint_Click() {
    if (!requestLoaded() || !radiologistConfirmed()) return;
    const vb::WaitCursor wait;
    if (!SaveResult()) return;
    const results::FreeResultPrintData printed = PrintData();
    resultStore().WritePrintData(results::PrintDataKind::AfterSave, printed);
    cmdCoded->setEnabled(false);
    savePrintButtons(false);
    const QString requestNum = txtTransNo->text();
    ClearResultEntry();
    PrintResult(printed.PatientName, requestNum);
}

// Verification runs only after a successful save, and the print data is written with the Reprint
// kind. Any failure returns early with the window still open; otherwise it is accepted after the
// wait cursor ends.
void frmEntry::cmdVerifyPrint_Click() {
    if (!requestLoaded() || !radiologistConfirmed()) return;
    {
        const vb::WaitCursor wait;
        if (!SaveResult() || !VerifyResult()) return;
        const results::FreeResultPrintData printed = PrintData();
        resultStore().WritePrintData(results::PrintDataKind::Reprint, printed);
        cmdCoded->setEnabled(false);
        savePrintButtons(false);
        const QString requestNum = txtTransNo->text();
        ClearResultEntry();
        PrintResult(printed.PatientName, requestNum);
    }
    accept();
}

void frmEntry::txtXrayNo_Enter() {
    // An empty file number opens the file number list instead.
    if (txtXrayNo->text().isEmpty()) {
        cmdFileNum_Click();
        return;
    }
    if (!session().PatientSearch->FileNumFound(txtXrayNo->text())) {
        // A number filed nowhere is new: its control number starts at "0000000001" and it has no
        // owner.
        txtControlNum->setText(QStringLiteral("0000000001"));
        fileNumChoice_.accept(txtXrayNo->text(), QString());
    } else {
        const Ferrago::FileNumRecord& f = session().PatientSearch->FileNum();
        // A number filed for another hospital number is asked about; on No, focus stays on the
        // box. On Yes the control number is one past that file's, so a file at 41 continues at 42.
        if (f.HospNum != txtHospNo->text().trimmed()) {
            if (!results::FileNumChoice::ask(f.FileNum, f.LastName + QStringLiteral(", ") + f.FirstName + QLatin1Char(' ') + f.MiddleName))
                return;
            txtControlNum->setText(results::controlNumberText(qlonglong(f.ControlNum) + 1));
        }
        fileNumChoice_.accept(txtXrayNo->text(), f.HospNum);
    }
    focusIfVisible(txtDoctorID);
}

void frmEntry::cmdFileNum_Click() {
    // The list is narrowed by the typed last name; a cancelled list leaves the box as it is.
    if (!session().PatientSearch->PatientListing(txtSname->text(), Ferrago::ListFileNumbers, true)) return;
    txtXrayNo->setText(session().PatientSearch->FileNum().FileNum);
    txtXrayNo->setFocus();
}

void frmEntry::cmdDoctor_Click() {
    if (pickReferringDoctor()) focusIfVisible(txtRadioID);
}

void frmEntry::cmdRadio_Click() {
    // Code 0000 stands for an outside doctor: the lookup is skipped and the name is typed by hand
    // into the radiologist box, which the constructor made editable.
    if (txtRadioID->text() == QLatin1String("0000")) {
        vb::MsgBox(QStringLiteral("Please enter the name of the Doctor."), vb::vbInformation, QStringLiteral("Outside Doctor"));
        txtRadio->setFocus();
        return;
    }
    if (pickRadiologist(txtRadioID, txtRadio)) focusIfVisible(dtpResultDate);
}

void frmEntry::cmdRadio2_Click() {
    if (pickRadiologist(txtRadioID2, txtRadio2)) focusIfVisible(dtpResultDate);
}

void frmEntry::cmdCoded_Click() {
    // The coded interpretations of the general radiology section; the component's revenue code
    // and section are put back afterwards for the other lookups of the program.
    const QString revenue = session().PatientSearch->RevenueID();
    const QString section = session().PatientSearch->SectionID();
    session().PatientSearch->setRevenueID(QString(sections::kXRay));
    session().PatientSearch->setSectionID(QStringLiteral("IXM"));
    const bool picked = session().PatientSearch->SearchListing(QString(), Ferrago::ListInterpretations, true);
    // An empty saved revenue code is replaced by the department's revenue ID.
    session().PatientSearch->setRevenueID(revenue.isEmpty() ? session().DeptRevenueID : revenue);
    session().PatientSearch->setSectionID(section);
    if (!picked) return;
    // The pick is appended rather than replacing the text, so several coded interpretations can be
    // combined.
    txtInterpret->setPlainText(txtInterpret->toPlainText() +
                               results::WithoutCodedBreaks(session().PatientSearch->Interpretation().Interpretation));
}

void frmEntry::statusText(QObject* focused) {
    if (focused == txtSname) StatusBar1->showMessage(QStringLiteral("Press F1 for List of Patients"));
    else if (focused == txtDoctorID || focused == txtRadioID || focused == txtRadioID2)
        StatusBar1->showMessage(QStringLiteral("Press F1 for List of Doctors."));
    else if (focused == dtpResultDate) StatusBar1->showMessage(QStringLiteral("Enter result date in 'mm/dd/yyyy' format."));
    else if (focused == txtInterpret) {
        StatusBar1->showMessage(QStringLiteral("Press <Alt-O> for list of coded interpretations. <Alt-S> to Save. <Alt-P> to Save and Print."));
        // Moving the cursor to the end makes typing continue after the existing text.
        txtInterpret->moveCursor(QTextCursor::End);
    }
}

// Focus changes set the status text and still reach the base filter. Each lookup key runs its
// handler through guarded and is consumed, so the box never receives it.
bool frmEntry::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) statusText(watched);
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool f1 = key == Qt::Key_F1;
        auto run = [this](void (frmEntry::*handler)()) {
            guarded([this, handler] { (this->*handler)(); });
            return true;
        };
        if (watched == txtSname && (enter || f1)) return run(&frmEntry::FindRequest);
        if (watched == txtXrayNo && enter) return run(&frmEntry::txtXrayNo_Enter);
        if (f1 && (watched == txtDoctorID || watched == txtDoctor)) return run(&frmEntry::cmdDoctor_Click);
        if (f1 && (watched == txtRadioID || watched == txtRadio)) return run(&frmEntry::cmdRadio_Click);
        if (f1 && (watched == txtRadioID2 || watched == txtRadio2)) return run(&frmEntry::cmdRadio2_Click);
        // Enter moves focus from doctor code to radiologist code to result date to interpretation;
        // any other key goes to the base filter.
        if (enter) {
            QWidget* next = nullptr;
            if (watched == txtDoctorID) next = txtRadioID;
            else if (watched == txtRadioID) next = dtpResultDate;
            else if (watched == txtDoctor) next = txtRadio;
            else if (watched == txtRadio || watched == txtRadioID2 || watched == dtpResultDate) next = txtInterpret;
            if (next) {
                focusIfVisible(next);
                return true;
            }
        }
    }
    return FreeResultWindow::eventFilter(watched, e);
}

void frmEntry::reject() {
    // Closing with a patient on the window asks first.
    if (!txtSname->text().trimmed().isEmpty() &&
        vb::MsgBox(QStringLiteral("Abandon current entry?"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo) {
        // The flag is set on both answers, so the next showing focuses the last name.
        firstActivation_ = true;
        return;
    }
    firstActivation_ = true;
    FreeResultWindow::reject();
}

void frmEntry::closeEvent(QCloseEvent* e) {
    // Closing from the title bar asks the same question as Close; on No, ignoring the event keeps
    // the window open.
    if (!txtSname->text().trimmed().isEmpty() &&
        vb::MsgBox(QStringLiteral("Abandon current entry?"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo) {
        firstActivation_ = true;
        e->ignore();
        return;
    }
    firstActivation_ = true;
    // Already answered: close without asking again.
    txtSname->clear();
    FreeResultWindow::closeEvent(e);
}

void frmEntry::cmdFilms_Click() {
    frmFilmsUsedEntry dialog(SQLConnection(), this);
    dialog.setRequestNum(txtTransNo->text().trimmed());
    vb::showModal(&dialog);
    // The counts are copied only when the dialog reports them valid, one for each entry of films_.
    if (!dialog.Valid()) return;
    const auto& counts = dialog.Films();
    for (std::size_t i = 0; i < films_.size(); ++i) films_[i] = counts[i];
}
