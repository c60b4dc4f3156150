/*
 * Shows one saved free-typed result so it can be corrected, saved, printed again and verified.
 * Form_Load runs LoadResult. LoadResult checks the request through clsRequestSearch, fills the
 * boxes from the request, the stored result, its interpretation and the patient record, and keeps
 * shown_ (the stored result as first read) and openedFileNum_. UpdateResult builds a correction
 * from the boxes and writes it through asShown::save against shown_, and VerifyResult verifies
 * against the same shown_. When a verifier is stored, LoadResult makes the text read-only and puts
 * the plain Print button in place of Save/Print. Verify/Print then prints from a freshly loaded
 * copy of the window, so the print names the verifier.
 */
#include "results/free/frmRetrieve.h"

#include "common/AsShown.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "common/SectionCodes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


// The base builds the shared patient and exam boxes. This constructor makes the date and the
// doctor and radiologist ID boxes editable, adds the five buttons and routes each click handler
// through connectGuarded.
frmRetrieve::frmRetrieve(QWidget* parent)
    : FreeResultWindow(QStringLiteral("frmRetrieve"), QStringLiteral("Retrieve / Inquiry Result"), parent) {
    txtTransDate->setReadOnly(false);
    // Relabels the widget the base places at row 2, column 2 of the hospital grid, through its
    // "text" property, because this window shows the result date there.
    hospitalGrid->itemAtPosition(2, 2)->widget()->setProperty("text", QStringLiteral("Result Date"));
    examFrame()->setTitle(QStringLiteral("Exam Information"));
    txtDoctorID->setReadOnly(false);
    txtRadioID->setReadOnly(false);
    txtRadioID2->setReadOnly(false);

    lblRemarks = new QLabel(QStringLiteral("Interpretation"), this);
    lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    QFont bold = lblRemarks->font();
    bold.setBold(true);
    lblRemarks->setFont(bold);
    vb::setForeColor(lblRemarks, palette().color(QPalette::Highlight));

    cmdVerifyPrint = makeButton("cmdVerifyPrint", QStringLiteral("Verify/&Print"));
    cmdPrint = makeButton("cmdPrint", QStringLiteral("Save/&Print"));
    cmdPriny1 = makeButton("cmdPriny1", QStringLiteral("Print"));
    cmdSave = makeButton("cmdSave", QStringLiteral("&Save"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("&Cancel"));
    // LoadResult later swaps the visibility of cmdPrint and cmdPriny1 according to whether the
    // result is verified.
    cmdPriny1->hide();  // beneath Save/Print, seen only while that one is hidden
    layOut({cmdVerifyPrint, cmdPrint, cmdPriny1, cmdSave, cmdCancel}, lblRemarks, nullptr, 7545);

    connectGuarded(cmdSave, &QPushButton::clicked, &frmRetrieve::cmdSave_Click);
    connectGuarded(cmdPrint, &QPushButton::clicked, &frmRetrieve::cmdPrint_Click);
    connectGuarded(cmdPriny1, &QPushButton::clicked, &frmRetrieve::cmdPriny1_Click);
    connectGuarded(cmdVerifyPrint, &QPushButton::clicked, &frmRetrieve::cmdVerifyPrint_Click);
    connectGuarded(cmdDoctor, &QToolButton::clicked, &frmRetrieve::cmdDoctor_Click);
    connectGuarded(cmdRadio, &QToolButton::clicked, &frmRetrieve::cmdRadio_Click);
    connectGuarded(cmdRadio2, &QToolButton::clicked, &frmRetrieve::cmdRadio2_Click);
    // Cancel is not guarded and writes nothing, so saved_ keeps whatever this showing already set.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRetrieve::Form_Load() {
    // saved_ is reset on every load, so Saved() reports only what this showing wrote.
    saved_ = false;
    bool loaded = false;
    guarded([this, &loaded] { loaded = LoadResult(); });
    // loaded stays false unless LoadResult returned true, and in that case the window closes
    // without showing anything.
    if (!loaded) closeSoon();
}

void frmRetrieve::closeSoon() {
    // The zero-delay timer runs reject only after Form_Load has returned and the event loop
    // resumes, instead of closing the dialog while it is still opening.
    QTimer::singleShot(0, this, [this] { reject(); });
}

// The hospital number of the handed request: its request row's, else the stored result's where
// the database gives it there; "" when neither is known.
QString frmRetrieve::handedPatient(const QString& handed, const db::Recordset& stored) const {
    // A hospital number on the request row wins, provided it is not blank after trimming; a number
    // made only of spaces counts as missing.
    if (const std::optional<results::RequestRecord> r = results::ResultStore(SQLConnection()).loadRequest(handed))
        if (!r->HospNum.trimmed().isEmpty()) return r->HospNum.trimmed();
    // The stored result is consulted only when it has a row and that row has a HospNum column.
    if (!stored.eof() && stored.hasField(QStringLiteral("HospNum"))) return stored.text(QStringLiteral("HospNum")).trimmed();
    return QString();
}

bool frmRetrieve::LoadResult() {
    const QString handed = requestNum_.trimmed();
    clsRequestSearch search(SQLConnection());
    search.setRevenueID(session().DeptRevenueID);
    // Validate receives the untrimmed number and may settle on a different request than the one
    // handed in. When it fails, the false return makes Form_Load close the window.
    if (!search.Validate(requestNum_)) return false;
    // The snapshot is read before any box is filled. It is kept in shown_ only at the end of a
    // successful load, so a refused load leaves the previous snapshot in place.
    const db::ShownRecord shown = resultStore().ShownCorrection(handed);
    db::Recordset stored = resultStore().InquiryResult(requestNum_);
    // For example, handed R100 is not found and R105 is picked. This passes only when R100's
    // patient (from its request row or its stored result) equals R105's patient, and it is refused
    // when either number is blank.
    if (search.RequestNum() != handed) {
        // The handed request was not found and another was picked from the list: only a request of
        // the same patient may stand in for it.
        if (handedPatient(handed, stored) != search.HospNum().trimmed() || search.HospNum().trimmed().isEmpty()) {
            vb::MsgBox(QStringLiteral("The request picked belongs to another patient."), vb::vbExclamation);
            return false;
        }
    }
    txtHospNo->setText(search.HospNum());
    txtAdmNo->setText(search.IDNum());
    txtTest->setText(search.Exam());
    // txtTransNo keeps the handed number, so saving and printing address the handed request even
    // when the patient and exam came from a picked one.
    txtTransNo->setText(handed);
    sectionId_ = search.SectionID();

    db::Recordset interpret = resultStore().InquiryInterpret(handed);
    if (!interpret.eof()) {
        // Coded line breaks are removed from the interpretation before it is shown. When a stored
        // result row exists, the remarks set here are replaced at the stored-result step below.
        txtInterpret->setPlainText(results::WithoutCodedBreaks(interpret.text(QStringLiteral("Interpretation"))));
        rtfRemarks->setPlainText(interpret.text(QStringLiteral("Remarks")));
    }

    // Without a stored result date, the request's own date, else today: never a made-up date.
    const QDate requestDate = vb::CDate(search.TransDate());
    // A request date that does not parse falls back to vb::Date(). A valid stored result date
    // replaces either one later.
    dtpResultDate->setDate(requestDate.isValid() ? requestDate : vb::Date());
    if (!stored.eof()) {
        auto text = [&stored](const char* column) { return stored.text(QString::fromLatin1(column)); };
        txtControlNum->setText(text("ControlNum"));
        // Stored values override what the request search gave, so the stored Examination replaces
        // search.Exam().
        txtTest->setText(text("Examination"));
        txtTransDate->setText(results::DateText(text("ResultDate")));
        txtDoctorID->setText(text("DoctorID"));
        txtDoctor->setText(text("Doctor"));
        txtRadioID->setText(text("RadiologistID"));
        txtRadio->setText(text("Radiologist"));
        txtXrayNo->setText(text("FileNum"));
        txtRoomNo->setText(text("RoomID"));
        const QDate resultDate = stored.date(QStringLiteral("ResultDate"));
        if (resultDate.isValid()) dtpResultDate->setDate(resultDate);
        txtAdmDate->setText(results::DateText(text("TransDate")));
        transcribedById_ = text("TranscribedByID");
        verifyById_ = text("VerifyByID");
        rtfRemarks->setPlainText(text("Remarks"));
        // The co-radiologist code is kept as stored, because confirming it may leave the box
        // empty, and UpdateResult then writes this kept code back.
        storedCoRadCode_ = text("CoRadiologistID");
        // The stored codes are confirmed through the doctors' list.
        confirmDoctor(storedCoRadCode_, txtRadioID2, txtRadio2);
        confirmDoctor(text("DoctorID"), txtDoctorID, txtDoctor);
        confirmDoctor(text("RadiologistID"), txtRadioID, txtRadio);
        // A non-empty VerifyByID marks the result as verified. Verified: the verifier's name is
        // shown, the text is locked, the saving buttons are disabled and Print replaces
        // Save/Print. Unverified: the label is cleared and the buttons are enabled.
        const bool verified = !verifyById_.isEmpty();
        lblRemarks->setText(verified ? QStringLiteral("Verified by: ") + resultStore().GetUserName(verifyById_, true) : QString());
        txtInterpret->setReadOnly(verified);
        rtfRemarks->setReadOnly(verified);
        cmdPrint->setEnabled(!verified);
        cmdPrint->setVisible(!verified);
        cmdPriny1->setVisible(verified);
        cmdSave->setEnabled(!verified);
        cmdVerifyPrint->setEnabled(!verified);
    }

    clsPatientInfo patient(SQLConnection());
    patient.Search(search.HospNum());
    txtSname->setText(patient.LastName());
    txtFname->setText(patient.FirstName());
    txtMname->setText(patient.MiddleName());
    options.setCivilStatus(patient.CivilStatus());
    options.setSex(patient.Sex());
    txtBirth->setText(patient.BirthDate());
    txtAge->setText(patient.Age());
    // The file number is taken from the patient record only when the stored result has none. The
    // department's revenue ID picks which number; any other department leaves the box empty.
    if (txtXrayNo->text().isEmpty()) {
        const QString revenue = session().DeptRevenueID;
        if (revenue == sections::kCTScan) txtXrayNo->setText(patient.CTNum());
        else if (revenue == sections::kXRay) txtXrayNo->setText(patient.XRayNum());
        else if (revenue == sections::kUltrasound || revenue == sections::kWomensCare) txtXrayNo->setText(patient.UltraNum());
    }
    txtTelNum->setText(patient.TelNum());
    // An empty town leaves the province out with it.
    txtAddress->setText(joinAddress({patient.HouseStreet(), patient.Barangay()},
                                    patient.Town().isEmpty() ? QString() : patient.Town() + QStringLiteral(", ") + patient.Province()));
    // This is taken after the fallback above. So a number filled from the patient record, such as
    // an X-ray number, counts as unchanged until the user edits it.
    openedFileNum_ = txtXrayNo->text().trimmed();
    shown_ = shown;
    return true;
}

bool frmRetrieve::UpdateResult() {
    // An unchecked result date stops the save here, with no message and nothing written.
    if (!dtpResultDate->checkedDate().isValid()) return false;
    // Apostrophes in the interpretation and remarks are written as backticks, so "patient's" is
    // stored as "patient`s".
    auto backticks = [](QString text) { return text.replace(QLatin1Char('\''), QLatin1Char('`')); };
    // A stored co-radiologist that the doctors' list did not confirm stays, unless another is picked.
    const QString coRad = coRadPicked_ || !txtRadioID2->text().trimmed().isEmpty() ? txtRadioID2->text().trimmed()
                                                                                   : storedCoRadCode_.trimmed();
    results::FreeResultCorrection correction{txtTransNo->text(), txtRadioID->text().trimmed(), txtDoctorID->text().trimmed(),
                                             backticks(txtInterpret->toPlainText()), backticks(rtfRemarks->toPlainText()), coRad,
                                             vb::Format(dtpResultDate->date(), QStringLiteral("mm/dd/yyyy"))};
    // The file number is written, with every save, once the user changed the one the window opened
    // with; until then it stays as stored.
    correction.FileNumChanged = txtXrayNo->text().trimmed() != openedFileNum_;
    // Example: the window opened showing X-12 and the box still reads X-12, so the File No. from
    // shown_ is written rather than the box's text.
    correction.FileNum = correction.FileNumChanged ? txtXrayNo->text().trimmed() : shown_.value(QStringLiteral("File No."));
    correction.HospNum = txtHospNo->text().trimmed();
    // The store's write gets the expected record to compare against. The last callback reads the
    // window again whenever asShown::save calls it.
    const results::FreeResultStore::FreeSaveOutcome outcome = asShown::save(
        QStringLiteral("The result of Request No. %1").arg(txtTransNo->text().trimmed()), shown_,
        results::FreeResultStore::Shown(correction),
        [&](const db::ShownRecord& expected) { return resultStore().SaveCorrection(correction, expected); },
        [&](const db::ShownRecord&) { LoadResult(); });
    // When the write went elsewhere, the method returns false and saved_ is left as it was.
    if (outcome.write.elsewhere()) return false;
    const results::Verification& verified = outcome.verified;
    if (verified.done()) {
        // Verified at another workstation since this window opened it: the verified text stays,
        // and the window shows it as it now stands.
        vb::MsgBox(QStringLiteral("The result of Request No. %1 was verified by %2 after this window opened it. "
                                  "It was not changed.")
                       .arg(txtTransNo->text().trimmed(), verified.text()),
                   vb::vbExclamation);
        LoadResult();
        return false;
    }
    // saved_ is set only after a write that went through and was not blocked by a verification.
    saved_ = true;
    return true;
}

bool frmRetrieve::VerifyResult() {
    // The result as this window just saved it is the one verified.
    const results::FreeResultStore store = resultStore();
    // The store compares the result with shown_, using the callback to read the current result
    // again. The note that follows is shown whatever the outcome.
    const results::VerifyOutcome outcome = store.Verify(txtTransNo->text(), results::VerifyRoute::ResultWindow, shown_,
                                                        [&] { return store.ShownCorrection(txtTransNo->text()); });
    const results::VerifiedNote note = store.NoteOfVerification(txtTransNo->text(), outcome);
    vb::MsgBox(note.text, note.icon);
    // Only a change made elsewhere counts as failure, so a note about any other outcome still lets
    // Verify/Print go on.
    return !outcome.change.elsewhere();
}

results::FreeResultPrintData frmRetrieve::PrintData() const {
    results::FreeResultPrintData p = commonPrintData();
    p.HospNum = txtHospNo->text().trimmed();
    // ", M.D." is added only to a doctor name that is not blank, so "Cruz" prints as "Cruz, M.D."
    // and a blank name prints nothing.
    p.Doctor = txtDoctor->text().trimmed().isEmpty() ? QString() : txtDoctor->text() + QStringLiteral(", M.D.");
    p.TestTaken = txtTest->text().trimmed();
    // The result date comes from the box relabelled "Result Date" in the constructor, and it is
    // not trimmed.
    p.ResultDate = txtTransDate->text();
    return p;
}

void frmRetrieve::PrintResult(const QString& patientName) {
    const results::FreeResultStore store = resultStore();
    store.PrintFreeResult({patientName, txtTransNo->text(), QString(), store.GetUserName(transcribedById_, false),
                           store.GetUserName(verifyById_, true), sectionId_});
}

void frmRetrieve::cmdSave_Click() {
    // The checks short-circuit in order, so an unconfirmed radiologist stops the click before
    // anything is written. The window closes only after a successful save.
    if (!radiologistConfirmed() || !UpdateResult()) return;
    accept();
}

void frmRetrieve::cmdPrint_Click() {
    // Unlike Save, Save/Print leaves the window open. The print data is recorded as AfterSave
    // before the print runs.
    if (!radiologistConfirmed() || !UpdateResult()) return;
    const results::FreeResultPrintData printed = PrintData();
    resultStore().WritePrintData(results::PrintDataKind::AfterSave, printed);
    PrintResult(printed.PatientName);
}

void frmRetrieve::cmdPriny1_Click() {
    // Prints again without saving. The button is visible only for a verified result, whose text is
    // locked.
    if (!radiologistConfirmed()) return;
    const results::FreeResultPrintData printed = PrintData();
    resultStore().WritePrintData(results::PrintDataKind::Reprint, printed);
    PrintResult(printed.PatientName);
}

void frmRetrieve::cmdVerifyPrint_Click() {
    // Confirm, save, then verify; any step returning false stops the click before the window
    // closes.
    if (!radiologistConfirmed() || !UpdateResult() || !VerifyResult()) return;
    accept();
    // The verified result is read again as on opening, so the print names its verifier.
    frmRetrieve verified(parentWidget());
    verified.setRequestNum(txtTransNo->text());
    // If the request can no longer be loaded, the verification still stands but nothing is
    // printed.
    if (!verified.LoadResult()) return;
    const results::FreeResultPrintData printed = verified.PrintData();
    resultStore().WritePrintData(results::PrintDataKind::Reprint, printed);
    verified.PrintResult(printed.PatientName);
}

void frmRetrieve::cmdDoctor_Click() { pickReferringDoctor(); }

void frmRetrieve::cmdRadio_Click() { pickRadiologist(txtRadioID, txtRadio); }

void frmRetrieve::cmdRadio2_Click() {
    if (!pickRadiologist(txtRadioID2, txtRadio2)) return;
    // coRadPicked_ is set only after a successful pick, so that UpdateResult then trusts the box
    // over the stored code.
    coRadPicked_ = true;
    if (txtInterpret->isVisible()) dtpResultDate->setFocus();
}

void frmRetrieve::keyPressEvent(QKeyEvent* e) {
    // No button answers Escape: only the buttons close the window.
    if (e->key() == Qt::Key_Escape) {
        // Returning without calling the base handler is what stops QDialog from rejecting on
        // Escape.
        e->ignore();
        return;
    }
    FreeResultWindow::keyPressEvent(e);
}
