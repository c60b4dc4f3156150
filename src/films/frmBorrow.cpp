/*
 * Shows a picked request's header and lets the user either lend its films or record their return,
 * one of the two per showing. settleMode reads the open loan through FilmLoans. With none, the
 * window lends: the Return frame is disabled and the current date and time are shown. With one, it
 * takes back: the Borrow frame is disabled and the loan is shown. cmdSave_Click sends the lending
 * or the return; a refused save tells the user how the loan stands and reloads through Form_Load.
 */
#include "films/frmBorrow.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"
#include "common/SectionCodes.h"

#include <algorithm>

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown in the status bar while either person box has the focus.
const QString kPersonHint = QStringLiteral("Press <F2> for list of doctors, <F3> for list of Talvor Users, or type name.");
constexpr int kTypedLength = 50;

// Gives "Last, First Middle"; an empty middle name leaves a trailing blank.
QString fullName(const QString& last, const QString& first, const QString& middle) {
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

// A typed box takes at most kTypedLength typed characters, but a text the window puts in (a
// name picked from a list, a loan read back) is shown whole: the limit is widened to it, and
// narrows again as the user shortens the text, never below kTypedLength.
void putWhole(QLineEdit* box, const QString& text) {
    // A 60-character name sets the limit to 60; a 20-character one keeps 50.
    box->setMaxLength(std::max(kTypedLength, int(text.size())));
    box->setText(text);
}

void limitTyping(QLineEdit* box) {
    box->setMaxLength(kTypedLength);
    // textEdited fires only on the user's edits, not on setText, so putWhole's widening holds
    // until the user types. Deleting from 60 to 55 characters narrows the limit to 55, and it
    // stops at 50.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box] { box->setMaxLength(std::max(kTypedLength, int(box->text().size()))); });
}

}  // namespace

frmBorrow::frmBorrow(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmBorrow"));
    setWindowTitle(QStringLiteral("Borrowed Films"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Read-only boxes are filled only by the window and get no typing limit.
    auto box = [this](const char* name, bool readOnly) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(readOnly);
        if (!readOnly) limitTyping(b);
        return b;
    };
    lblLabel = new QLabel(QStringLiteral("Borrowed Films     "), this);
    lblLabel->setObjectName(QStringLiteral("lblLabel"));
    lblLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabel->setAutoFillBackground(true);
    QFont big = lblLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 4);
    lblLabel->setFont(big);

    txtIDNum = box("txtIDNum", true);
    txtName = box("txtName", true);
    lblFileNum = new QLabel(QStringLiteral("File #:"), this);
    lblFileNum->setObjectName(QStringLiteral("lblFileNum"));
    txtFileNum = box("txtFileNum", true);
    txtAge = box("txtAge", true);
    txtSex = box("txtSex", true);
    txtBirthDate = box("txtBirthDate", true);
    txtExam = box("txtExam", true);
    txtRequestDate = box("txtRequestDate", true);
    txtRequestTime = box("txtRequestTime", true);
    txtRequestNum = box("txtRequestNum", true);
    txtBorrowedBy = box("txtBorrowedBy", false);
    txtLocation = box("txtLocation", false);
    txtBorrowedDate = box("txtBorrowedDate", true);
    txtBorrowedTime = box("txtBorrowedTime", true);
    txtReturnedBy = box("txtReturnedBy", false);
    txtReturnDate = box("txtReturnDate", true);
    txtReturnTime = box("txtReturnTime", true);

    auto* header = new QGroupBox(this);
    auto* h = new QGridLayout(header);
    h->addWidget(new QLabel(QStringLiteral("Admission #:"), header), 0, 0);
    h->addWidget(txtIDNum, 0, 1);
    h->addWidget(new QLabel(QStringLiteral("Name :"), header), 0, 2);
    h->addWidget(txtName, 0, 3, 1, 3);
    h->addWidget(lblFileNum, 1, 0);
    h->addWidget(txtFileNum, 1, 1);
    h->addWidget(new QLabel(QStringLiteral("Age:"), header), 1, 2);
    h->addWidget(txtAge, 1, 3);
    h->addWidget(new QLabel(QStringLiteral("Sex:"), header), 1, 4);
    h->addWidget(txtSex, 1, 5);
    h->addWidget(new QLabel(QStringLiteral("Birth Date:"), header), 2, 0);
    h->addWidget(txtBirthDate, 2, 1);

    fraBorrow = new QGroupBox(QStringLiteral("Borrow"), this);
    fraBorrow->setObjectName(QStringLiteral("fraBorrow"));
    auto* b = new QGridLayout(fraBorrow);
    b->addWidget(new QLabel(QStringLiteral("Borrowed by:"), fraBorrow), 0, 0);
    b->addWidget(txtBorrowedBy, 0, 1, 1, 3);
    b->addWidget(new QLabel(QStringLiteral("Location:"), fraBorrow), 1, 0);
    b->addWidget(txtLocation, 1, 1, 1, 3);
    b->addWidget(new QLabel(QStringLiteral("Date:"), fraBorrow), 2, 0);
    b->addWidget(txtBorrowedDate, 2, 1);
    b->addWidget(new QLabel(QStringLiteral("Time:"), fraBorrow), 2, 2);
    b->addWidget(txtBorrowedTime, 2, 3);
    // Makes the boxes children of the frame, so disabling the frame in settleMode disables them
    // too.
    for (QLineEdit* e : {txtBorrowedBy, txtLocation, txtBorrowedDate, txtBorrowedTime}) e->setParent(fraBorrow);

    fraReturn = new QGroupBox(QStringLiteral("Return"), this);
    fraReturn->setObjectName(QStringLiteral("fraReturn"));
    auto* r = new QGridLayout(fraReturn);
    r->addWidget(new QLabel(QStringLiteral(" Returned by:"), fraReturn), 0, 0);
    r->addWidget(txtReturnedBy, 0, 1, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Date:"), fraReturn), 1, 0);
    r->addWidget(txtReturnDate, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("Time:"), fraReturn), 1, 2);
    r->addWidget(txtReturnTime, 1, 3);
    for (QLineEdit* e : {txtReturnedBy, txtReturnDate, txtReturnTime}) e->setParent(fraReturn);

    auto* entry = new QGroupBox(QStringLiteral("Data Entry"), this);
    auto* d = new QGridLayout(entry);
    d->addWidget(new QLabel(QStringLiteral("Exam Name:"), entry), 0, 0);
    d->addWidget(txtExam, 0, 1, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Request Date:"), entry), 1, 0);
    d->addWidget(txtRequestDate, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Time:"), entry), 1, 2);
    d->addWidget(txtRequestTime, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Trans #:"), entry), 2, 0);
    d->addWidget(txtRequestNum, 2, 1);
    d->addWidget(fraBorrow, 3, 0, 1, 4);
    d->addWidget(fraReturn, 4, 0, 1, 4);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Neither button takes Return by becoming the default; Return in the borrower box moves to
    // Location through eventFilter instead.
    for (QPushButton* p : {cmdSave, cmdClose}) p->setAutoDefault(false);
    connectGuarded(cmdSave, &QPushButton::clicked, &frmBorrow::cmdSave_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmBorrow::cmdClose_Click);

    sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel);
    layout->addWidget(header);
    layout->addWidget(entry);
    layout->addLayout(buttons);
    layout->addWidget(sbar);

    // Only the two person boxes get the F2/F3 lists, the hint and the Return handling.
    for (QLineEdit* person : {txtBorrowedBy, txtReturnedBy}) person->installEventFilter(this);
    followColorScheme(lblLabel, lblLabel);
}

void frmBorrow::clearEntries() {
    // Every box is emptied, the read-only header boxes too, so a reload starts from nothing.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    // Undoes limits that putWhole widened during the last showing.
    for (QLineEdit* e : {txtBorrowedBy, txtLocation, txtReturnedBy}) e->setMaxLength(kTypedLength);
    // shownLoan_ is reset here, so anything that needs the loan shown before a reload must read it
    // before this runs.
    shownLoan_ = {};
    lblFileNum->setText(QStringLiteral("File #:"));
    fraBorrow->setEnabled(true);
    fraReturn->setEnabled(true);
    returnMode_ = false;
}

void frmBorrow::Form_Load() {
    clearEntries();
    // Other sections keep the "File #:" caption.
    if (session().DeptRevenueID == sections::kXRay) lblFileNum->setText(QStringLiteral("XRay Num."));
    else if (session().DeptRevenueID == sections::kCTScan) lblFileNum->setText(QStringLiteral("CT Num."));
    else if (session().DeptRevenueID == sections::kUltrasound) lblFileNum->setText(QStringLiteral("Ultra Num."));
    // These are guarded one at a time, so a failing header read still lets the loan settle the
    // mode.
    guarded([this] { showRequestHeader(); });
    guarded([this] { settleMode(); });
    // The first activation puts the focus where this showing's entry begins.
    QTimer::singleShot(0, this, [this] { (returnMode_ ? txtReturnedBy : txtBorrowedBy)->setFocus(); });
}

void frmBorrow::showRequestHeader() {
    clsRequestSearch request(SQLConnection());
    request.setRevenueID(session().DeptRevenueID);
    // An unknown request leaves every header box empty, the request number included.
    if (!request.Validate(requestNum_)) return;
    clsPatientInfo patient(SQLConnection());
    // A patient who is not found leaves the patient boxes empty, but the request's own fields are
    // still filled.
    if (patient.Search(request.HospNum())) {
        txtName->setText(fullName(patient.LastName(), patient.FirstName(), patient.MiddleName()));
        txtAge->setText(patient.Age());
        txtBirthDate->setText(patient.BirthDate());
        txtSex->setText(patient.Sex());
        // Only these three sections show a file number; for any other the box stays empty.
        if (session().DeptRevenueID == sections::kXRay) txtFileNum->setText(patient.XRayNum());
        else if (session().DeptRevenueID == sections::kCTScan) txtFileNum->setText(patient.CTNum());
        else if (session().DeptRevenueID == sections::kUltrasound) txtFileNum->setText(patient.UltraNum());
    }
    txtIDNum->setText(request.IDNum());
    txtExam->setText(request.Exam());
    txtRequestDate->setText(request.TransDate());
    txtRequestTime->setText(request.TransTime());
    txtRequestNum->setText(requestNum_);
}

void frmBorrow::settleMode() {
    const films::OpenLoan loan = films::FilmLoans(SQLConnection()).openLoan(requestNum_);
    // This is kept as the loan the user is shown: takeBack sends the return only while the store
    // still holds it, and showChangedMeanwhile compares against it.
    shownLoan_ = loan;
    const QDateTime now = vb::Now();
    returnMode_ = loan.Open;
    if (!loan.Open) {
        txtBorrowedDate->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
        txtBorrowedTime->setText(now.toString(QStringLiteral("hh:mm AP")));
        fraReturn->setEnabled(false);
        return;
    }
    putWhole(txtBorrowedBy, loan.BorrowedBy);
    putWhole(txtLocation, loan.Location);
    // A loan with no date leaves the date and time boxes empty, as clearEntries left them.
    if (loan.BorrowedDate.isValid()) {
        txtBorrowedDate->setText(loan.BorrowedDate.toString(QStringLiteral("MM/dd/yyyy")));
        txtBorrowedTime->setText(loan.BorrowedDate.toString(QStringLiteral("hh:mm AP")));
    }
    // These read-only boxes show the moment the window loaded; takeBack is not given them.
    txtReturnDate->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
    txtReturnTime->setText(now.toString(QStringLiteral("hh:mm AP")));
    fraBorrow->setEnabled(false);
}

bool frmBorrow::pickPerson(QLineEdit* box, int key) {
    if (key == Qt::Key_F2) {
        session().CodeSearch->setSearchMode(true);
        // F2 lists doctors; leaving the list without a choice returns false and leaves the box as
        // it was.
        if (!session().CodeSearch->SearchListing(QString(), Morvane::ListDoctors)) return false;
        const auto& doctor = session().CodeSearch->DoctorRecord();
        putWhole(box, fullName(doctor.LastName, doctor.FirstName, doctor.MiddleName));
        return true;
    }
    // Any other key reaching here lists the employees; eventFilter passes only F2 and F3.
    if (!session().PatientSearch->SearchListing(QString(), Ferrago::ListEmployees, true)) return false;
    const auto& employee = session().PatientSearch->Employee();
    putWhole(box, fullName(employee.LastName, employee.FirstName, employee.MiddleName));
    return true;
}

bool frmBorrow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtBorrowedBy || box == txtReturnedBy)) {
        if (event->type() == QEvent::FocusIn) sbar->showMessage(kPersonHint);
        if (event->type() == QEvent::FocusOut) sbar->clearMessage();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F2 || key == Qt::Key_F3) {
                bool picked = false;
                guarded([&] { picked = pickPerson(box, key); });
                if (picked && box == txtBorrowedBy) txtLocation->setFocus();
                // F2 and F3 are consumed even when nothing was picked, and the focus moves on only
                // after a borrower was picked.
                return true;
            }
            // Return in the borrower box moves to Location; in the returned-by box it goes on to
            // the base filter.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box == txtBorrowedBy) {
                txtLocation->setFocus();
                return true;
            }
        }
    }
    return vb::Form::eventFilter(watched, event);
}

void frmBorrow::keyPressEvent(QKeyEvent* e) {
    // Escape is accepted and not passed to vb::Form, so it does nothing here; the window closes
    // through Close or the title bar.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    vb::Form::keyPressEvent(e);
}

void frmBorrow::cmdSave_Click() {
    films::FilmLoans loans(SQLConnection());
    if (!returnMode_) {
        // Only a lending is checked for borrower and location here.
        const QString problem = films::FilmLoans::LoanProblem(txtBorrowedBy->text(), txtLocation->text());
        if (!problem.isEmpty()) {
            vb::MsgBox(problem, vb::vbExclamation);
            (txtBorrowedBy->text().trimmed().isEmpty() ? txtBorrowedBy : txtLocation)->setFocus();
            return;
        }
        films::LoanOutcome outcome;
        {
            // The wait cursor is scoped to the call, so it is gone before any message box.
            vb::WaitCursor wait;
            outcome = loans.lend(requestNum_, txtBorrowedBy->text(), txtLocation->text());
        }
        // A refused save keeps the window open and reloads it instead of accepting.
        if (outcome != films::LoanOutcome::Saved) return showChangedMeanwhile();
        vb::MsgBox(QStringLiteral("Borrowed film information has been saved."), vb::vbInformation);
    } else {
        films::LoanOutcome outcome;
        {
            vb::WaitCursor wait;
            // The return is checked against shownLoan_, the loan settleMode read, so a loan closed
            // or lent again meanwhile is not closed by this return.
            outcome = loans.takeBack(requestNum_, shownLoan_, txtReturnedBy->text());
        }
        if (outcome != films::LoanOutcome::Saved) return showChangedMeanwhile();
        vb::MsgBox(QStringLiteral("Returned film information has been saved."), vb::vbInformation);
    }
    accept();
}

void frmBorrow::showChangedMeanwhile() {
    const films::OpenLoan now = films::FilmLoans(SQLConnection()).openLoan(requestNum_);
    // The message needs shownLoan_, so it must come before Form_Load, whose clearEntries resets
    // it. Form_Load then settles the mode again from the loan as it stands now.
    vb::MsgBox(films::FilmLoans::ChangedMeanwhile(requestNum_, shownLoan_, now), vb::vbExclamation);
    Form_Load();
}

void frmBorrow::cmdClose_Click() { reject(); }
