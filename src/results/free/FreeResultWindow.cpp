/*
 * Builds the shared frameless dialog for entering and retrieving a free-typed result. It holds the
 * patient boxes, an exam group with test, referring doctor and radiologist, a tab pair for
 * interpretation (with result date and co-radiologist) and remarks, plus hidden address and
 * telephone boxes. A derived window creates its buttons with makeButton and then calls layOut once
 * to arrange everything. The doctor helpers fill code and name box pairs from the doctor search.
 * commonPrintData collects most print values from the boxes, and an event filter rewrites
 * apostrophes and lets Delete empty the doctor name boxes.
 */
#include "results/free/FreeResultWindow.h"

#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "vb/DateBox.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using results::LabelledBox;

namespace {

QToolButton* listButton(QWidget* owner, const char* name) {
    auto* b = new QToolButton(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    return b;
}

QTextEdit* resultText(QWidget* owner, const char* name) {
    auto* t = new QTextEdit(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setAcceptRichText(false);
    // Without this, Tab would insert a tab character into the text instead of moving focus.
    t->setTabChangesFocus(true);  // Tab goes on to the next control, as from every rich text box
    t->setFont(QFont(QStringLiteral("Courier New"), 9));
    return t;
}

}  // namespace

FreeResultWindow::FreeResultWindow(const QString& objectName, const QString& title, QWidget* parent) : vb::Form(parent) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* band = new vb::TitleBand(this, title, QStringLiteral("Shape2"), QStringLiteral("Label13"));
    band_ = band;
    lblTitle = band->title();

    PatientBoxes::build(this);
    options.build(this);
    txtControlNum = LabelledBox(this, hospitalGrid, 3, 2, "txtControlNum", QStringLiteral("Control No."));
    txtXrayNo = LabelledBox(this, hospitalGrid, 3, 0, "txtXrayNo", QStringLiteral("File No."), true);
    // Limits entry to the File No. box to 10 characters.
    txtXrayNo->setMaxLength(10);

    exam_ = new QGroupBox(this);
    examGrid_ = new QGridLayout(exam_);
    txtTest = LabelledBox(this, examGrid_, 0, 0, "txtTest", QStringLiteral("Test Taken"));
    txtDoctorID = LabelledBox(this, examGrid_, 1, 0, "txtDoctorID", QStringLiteral("Ref. Physician"));
    cmdDoctor = listButton(this, "cmdDoctor");
    txtDoctor = new QLineEdit(this);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    examGrid_->addWidget(cmdDoctor, 1, 2);
    examGrid_->addWidget(txtDoctor, 1, 3);
    txtRadioID = LabelledBox(this, examGrid_, 2, 0, "txtRadioID", QStringLiteral("Radiologist"));
    cmdRadio = listButton(this, "cmdRadio");
    txtRadio = new QLineEdit(this);
    txtRadio->setObjectName(QStringLiteral("txtRadio"));
    examGrid_->addWidget(cmdRadio, 2, 2);
    examGrid_->addWidget(txtRadio, 2, 3);

    tabResult = new QTabWidget(this);
    tabResult->setObjectName(QStringLiteral("tabResult"));
    interpretationPage_ = new QWidget(tabResult);
    auto* page = new QGridLayout(interpretationPage_);
    dtpResultDate = new vb::DateBox(interpretationPage_);
    dtpResultDate->setObjectName(QStringLiteral("dtpResultDate"));
    page->addWidget(new QLabel(QStringLiteral("Result Date :"), interpretationPage_), 0, 0);
    page->addWidget(dtpResultDate, 0, 1);
    txtRadioID2 = LabelledBox(this, page, 0, 2, "txtRadioID2", QStringLiteral("Co-Radiologist:"));
    cmdRadio2 = listButton(this, "cmdRadio2");
    txtRadio2 = new QLineEdit(this);
    txtRadio2->setObjectName(QStringLiteral("txtRadio2"));
    // The name box is filled only by the search. The Delete handling in eventFilter calls clear()
    // directly, which works even on this read-only box.
    txtRadio2->setReadOnly(true);
    page->addWidget(cmdRadio2, 0, 4);
    page->addWidget(txtRadio2, 0, 5);
    txtInterpret = resultText(interpretationPage_, "txtInterpret");
    page->addWidget(txtInterpret, 1, 0, 1, 6);
    tabResult->addTab(interpretationPage_, QStringLiteral("Interpretation       "));
    rtfRemarks = resultText(tabResult, "rtfRemarks");
    tabResult->addTab(rtfRemarks, QStringLiteral("Remarks"));

    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtTelNum = new QLineEdit(this);
    txtTelNum->setObjectName(QStringLiteral("txtTelNum"));
    // These boxes are never shown, but commonPrintData reads them for the printed address and
    // telephone.
    for (QLineEdit* hidden : {txtAddress, txtTelNum}) {
        hidden->setReadOnly(true);
        hidden->hide();
    }

    ColorScheme::Follow(*this, band_, lblTitle);
    // Every key passes the window first: a typed apostrophe becomes a backtick, and Delete empties
    // a doctor's name box (its code stays).
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)) w->installEventFilter(this);
}

QPushButton* FreeResultWindow::makeButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps a focused button from becoming the default that Enter in a box would press.
    b->setAutoDefault(false);
    return b;
}

// Call once: it installs the window's layout. A lead widget takes the spare width of the button
// row, otherwise a stretch pushes the buttons right. A bottom widget removes the bottom margin so
// it sits flush.
void FreeResultWindow::layOut(const QList<QPushButton*>& buttons, QWidget* lead, QWidget* bottom, int heightTwips) {
    auto* patientRow = new QHBoxLayout;
    patientRow->addWidget(options.civilFrame, 2);
    patientRow->addWidget(options.sexFrame, 1);
    patientRow->addWidget(birthFrame, 1);
    auto* buttonRow = new QHBoxLayout;
    if (lead) buttonRow->addWidget(lead, 1);
    else buttonRow->addStretch();
    for (QPushButton* b : buttons) buttonRow->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, bottom ? 0 : 3);
    layout->addWidget(band_);
    layout->addWidget(namesFrame);
    layout->addLayout(patientRow);
    layout->addWidget(hospitalFrame);
    layout->addWidget(exam_);
    layout->addWidget(tabResult, 1);
    layout->addLayout(buttonRow);
    if (bottom) layout->addWidget(bottom);
    resize(vb::twips(9630), vb::twips(heightTwips));
}

// Returns false when the search is cancelled or finds nothing, leaving both boxes untouched. The
// name is "First Last" without the middle name, unlike the radiologists.
bool FreeResultWindow::pickReferringDoctor() {
    if (!session().CodeSearch->SearchListing(QString(), Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    txtDoctorID->setText(d.ResultCode);
    txtDoctor->setText(d.FirstName + QLatin1Char(' ') + d.LastName);
    return true;
}

bool FreeResultWindow::pickRadiologist(QLineEdit* code, QLineEdit* name) {
    if (!session().CodeSearch->SearchListing(QString(), Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    code->setText(d.ResultCode);
    name->setText(fullName(d.FirstName, d.MiddleName, d.LastName));
    return true;
}

// An empty code or a failed search leaves both boxes as they are and clears nothing. On a match,
// the typed code is replaced by the record's ResultCode.
void FreeResultWindow::confirmDoctor(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox) {
    if (code.isEmpty() || !session().CodeSearch->SearchListing(code, Morvane::ListDoctors)) return;
    const Morvane::clsDoctorRecord& d = session().CodeSearch->DoctorRecord();
    codeBox->setText(d.ResultCode);
    nameBox->setText(fullName(d.FirstName, d.MiddleName, d.LastName));
}

// An empty middle name leaves two spaces, e.g. "ANA  CRUZ".
QString FreeResultWindow::fullName(const QString& first, const QString& middle, const QString& last) {
    return first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last;
}

// Returns true without asking when a radiologist code is filled; otherwise only the user's Yes
// lets the save go on.
bool FreeResultWindow::radiologistConfirmed() {
    if (!txtRadioID->text().isEmpty()) return true;
    return vb::MsgBox(QStringLiteral("Please fill up the entry for the RADIOLOGIST. ") +
                          QStringLiteral("Do you want to save the entry without a Radiologist?"),
                      vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

QString FreeResultWindow::patientName() const {
    return results::PatientName(txtSname->text(), txtFname->text(), txtMname->text());
}

// Each call builds a fresh store on the window's connection; the store keeps only a reference to
// it.
results::FreeResultStore FreeResultWindow::resultStore() { return results::FreeResultStore(SQLConnection()); }

// HospNum, Doctor, TestTaken and ResultDate are left empty here for the caller to fill. Any sex
// other than male prints as FEMALE, and Encoder is the employee code.
results::FreeResultPrintData FreeResultWindow::commonPrintData() const {
    results::FreeResultPrintData p;
    p.PatientName = patientName();
    p.CivilStatus = results::CivilStatusWord(options.civilStatus());
    p.Age = txtAge->text();
    p.Sex = options.male() ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
    p.IDNum = txtAdmNo->text();
    p.RequestNum = txtTransNo->text();
    p.RoomID = txtRoomNo->text();
    p.Interpretation = txtInterpret->toPlainText();
    // The radiologist is always titled, even when the name box is empty, while the co-radiologist
    // stays empty without a name.
    p.Radiologist = resultStore().DoctorWithTitle(txtRadio->text(), txtRadioID->text());
    p.Address = results::PrintAddress(txtAddress->text());
    p.TelNum = txtTelNum->text().trimmed();
    p.FileNum = txtXrayNo->text();
    p.ControlNum = txtControlNum->text();
    p.Encoder = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    p.CoRadiologist = txtRadio2->text().isEmpty() ? QString() : resultStore().DoctorWithTitle(txtRadio2->text(), txtRadioID2->text());
    p.Remarks = rtfRemarks->toPlainText();
    return p;
}

// Empty leading parts are skipped, but last is always appended. Example: {"12 Main St", "",
// "Town"} with "Province" gives "12 Main St, Town, Province".
QString FreeResultWindow::joinAddress(const QStringList& leading, const QString& last) {
    QString out;
    for (const QString& part : leading)
        if (!part.isEmpty()) out += part + QStringLiteral(", ");
    return out + last;
}

bool FreeResultWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text() == QLatin1String("'")) {
            // The backtick is sent to the same widget and passes this filter again, but its text
            // is not an apostrophe, so it is typed normally.
            QKeyEvent backtick(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), QStringLiteral("`"));
            QApplication::sendEvent(watched, &backtick);
            return true;
        }
        // Delete empties only the name box; the doctor's code box keeps its value. Returning true
        // consumes the key.
        if (key->key() == Qt::Key_Delete && (watched == txtDoctor || watched == txtRadio || watched == txtRadio2)) {
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
    }
    return vb::Form::eventFilter(watched, e);
}
