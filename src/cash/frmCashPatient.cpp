/*
 * Finds the patient a cash entry is for, by whatever text the search-by box holds. Out-Patient and
 * In-Patient go through the session's patient search, and any other text lists walk-ins whose
 * names match. A CashHandOver collects the patient's details and, when txtAssessNum holds a
 * number, that number's unclaimed lines together with the statement that read them. The hand-over
 * then fills a frmCashTrans window, or opens the in-patient cash entry. Form_Load takes the last
 * name from patientName_ and runs a search at once.
 */
#include "cash/frmCashPatient.h"

#include "cash/CashRequests.h"
#include "cash/frmCashTrans.h"
#include "charges/CashHandOver.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "components/Ferrago.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using charges::CashHandOver;
using charges::PatientDetails;

namespace {

std::function<bool(QWidget*)>& walkInRegistration() {
    // Empty until setWalkInRegistration is called; while it is empty, the Add button does nothing.
    static std::function<bool(QWidget*)> show;
    return show;
}

const char* const kWalkInHeaders[] = {"",    "Hosp. No.",  "OPDNum",      "Lastname", "Firstname", "Middlename", "IDNum",
                                      "Birthdate", "Age", "AdmDate", "Sex", "CivilStatus", "HouseStreet", "Barangay",
                                      "Town", "HospPlan", "AccountNum", "DoctorID", "Doctor's Name"};

// Columns of a walk-in row, as the walk-in list returns them.
enum WalkInColumn { wHospNum = 1, wOPDNum, wLastName, wFirstName, wMiddleName, wHouse, wBarangay, wTown, wBirthDate, wAge,
                    wCivilStatus, wSex };

// The department number the walk-in's lines are read for.
int departmentIndex() {
    if (session().DepartmentName == QLatin1String("CTSCAN")) return 1;
    if (session().DepartmentName == QLatin1String("XRAY")) return 2;
    if (session().DepartmentName == QLatin1String("ULTRA")) return 3;
    return 0;
}

// A birth date as "mm/dd/yyyy", whatever time it carries; a text that is no date stays as it is.
QString birthDateText(const QString& text) {
    // Keeps only the part before the first blank, which drops a time. For example, "1980-03-07
    // 00:00:00" matches the third pattern and becomes "03/07/1980".
    const QString date = text.section(QLatin1Char(' '), 0, 0);
    for (const char* pattern : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(date, QString::fromLatin1(pattern));
        if (d.isValid()) return d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return text;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No button becomes the dialog's default, so Enter in the name box is left to the event
    // filter.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* hiddenBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

}  // namespace

void frmCashPatient::setWalkInRegistration(std::function<bool(QWidget*)> show) { walkInRegistration() = std::move(show); }

frmCashPatient::frmCashPatient(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmCashPatient"));
    setWindowTitle(QStringLiteral("Listing"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    cboSearchBy = new QComboBox(this);
    cboSearchBy->setObjectName(QStringLiteral("cboSearchBy"));
    cboSearchBy->setEditable(true);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    cmdSearch = button(this, "cmdSearch", QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(new QLabel(QStringLiteral("Search from"), this));
    searchRow->addWidget(cboSearchBy);
    searchRow->addWidget(txtName, 1);
    searchRow->addWidget(cmdSearch);
    root->addLayout(searchRow);
    lblPatientName = new QLabel(this);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    root->addWidget(lblPatientName);
    grdOutPatient = new vb::FlexGrid(this);
    grdOutPatient->setObjectName(QStringLiteral("grdOutPatient"));
    grdOutPatient->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOutPatient->setCols(int(std::size(kWalkInHeaders)));
    grdOutPatient->setRows(1);
    grdOutPatient->setFixedRows(1);
    grdOutPatient->setFixedCols(1);
    for (int c = 0; c < int(std::size(kWalkInHeaders)); ++c) grdOutPatient->setTextMatrix(0, c, QString::fromLatin1(kWalkInHeaders[c]));
    root->addWidget(grdOutPatient, 1);
    auto* buttons = new QHBoxLayout;
    cmdAddNew = button(this, "cmdAddNew", QStringLiteral("&Add Walk-In Patient"));
    cmdDisplay = button(this, "cmdDisplay", QStringLiteral("&Display"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"));
    buttons->addWidget(cmdAddNew);
    buttons->addStretch();
    buttons->addWidget(cmdDisplay);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    txtAssessNum = hiddenBox(this, "txtAssessNum");
    txtItemID = hiddenBox(this, "txtItemID");
    txtDescription = hiddenBox(this, "txtDescription");
    txtAmount = hiddenBox(this, "txtAmount");
    vb::sizeTwips(this, 9000, 5000);

    connectGuarded(cmdSearch, &QPushButton::clicked, &frmCashPatient::cmdSearch_Click);
    connectGuarded(cmdDisplay, &QPushButton::clicked, &frmCashPatient::cmdDisplay_Click);
    connectGuarded(cmdAddNew, &QPushButton::clicked, &frmCashPatient::cmdAddNew_Click);
    connectGuarded(grdOutPatient, &vb::FlexGrid::DblClick, &frmCashPatient::cmdDisplay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCashPatient::reject);
    connect(cboSearchBy, &QComboBox::activated, this, [this] { enableAddNew(); });
    txtName->installEventFilter(this);
}

frmCashPatient::~frmCashPatient() = default;

// The Add button is enabled only when the search-by text is exactly "Walk In". The list holds no
// such item, so the text has to be typed into the editable box.
void frmCashPatient::enableAddNew() { cmdAddNew->setEnabled(cboSearchBy->currentText() == QLatin1String("Walk In")); }

void frmCashPatient::Form_Load() {
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("In-Patient"), QStringLiteral("Out-Patient")});
    enableAddNew();
    // Out-Patient is the search that starts with the window, and it leaves Add disabled.
    cboSearchBy->setCurrentIndex(1);
    enableAddNew();
    lblPatientName->setText(patientName_.trimmed());
    // The last name: before the first comma, else before the first blank, else the whole name.
    const int comma = patientName_.indexOf(QLatin1Char(','));
    const int blank = patientName_.indexOf(QLatin1Char(' '));
    // For example, "DELA CRUZ, JUAN" gives "DELA CRUZ", and "SMITH JOHN" gives "SMITH".
    txtName->setText(comma >= 0 ? patientName_.left(comma) : blank >= 0 ? patientName_.left(blank) : patientName_);
    cmdSearch_Click();
}

void frmCashPatient::cmdSearch_Click() {
    const QString by = cboSearchBy->currentText();
    if (by == QLatin1String("Out-Patient")) {
        // A false result from the listing, meaning no patient was picked, ends the search with
        // nothing opened.
        if (!session().PatientSearch->PatientListing(txtName->text(), Ferrago::ListOutpatients, true)) return;
        frmCashTrans target(this);
        // The entry window lives on this function's stack, parented to this window, and is shown
        // only when its filling succeeded.
        if (!FillOutPatientCashTrans(target)) return;
        vb::showModal(&target);
        return;  // this window takes over again
    }
    if (by == QLatin1String("In-Patient")) {
        if (!session().PatientSearch->PatientListing(txtName->text(), Ferrago::ListInpatients, true)) return;
        FillInPatientCashRequest();
        return;
    }
    // Any other search-by text, including a typed "Walk In", reads walk-ins by the typed name.
    db::Recordset rows = cash::CashRequests(SQLConnection()).WalkIns(txtName->text());
    if (rows.isEmpty()) return;  // the list keeps what it showed
    grdOutPatient->bind(rows);
    if (grdOutPatient->isVisible()) grdOutPatient->setFocus();
}

bool frmCashPatient::readAssessment(CashHandOver& h, bool outPatientRoad) {
    h.number = txtAssessNum->text().trimmed();
    // No assessment number gives a hand-over with the patient alone and no lines; this still
    // counts as success.
    if (h.number.isEmpty()) return true;  // the patient alone
    h.cashListRead = cashListRead_;
    // Each road reads the number's lines through its own statement; the save reads them again
    // through the same.
    const bool walkIn = !outPatientRoad && h.caption.isEmpty();
    h.linesRead = outPatientRoad ? cash::CashRequests::OutPatientLinesStatement(h.number)
                  : walkIn       ? cash::CashRequests::LinesStatement(h.number, departmentIndex())
                                 : cash::CashRequests::LinesStatement(
                                 h.number, vb::Val(session().DepartmentNumber) > 0 ? int(vb::Val(session().DepartmentNumber)) : 0);
    db::Recordset rows = SQLConnection().open(h.linesRead);
    if (rows.eof()) {
        // Taken over already, or never priced: an entry window under this number would let lines be
        // typed in and saved as paid.
        vb::MsgBox(QStringLiteral("There is no examination left to take over under %1.").arg(h.number),
                   vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    // The requesting doctor of the assessment: the out-patient road's list gives it; a walk-in's
    // is left to the clerk.
    if (outPatientRoad) {
        h.patient.doctorID = rows.text(QStringLiteral("Requestdocid"));
        h.patient.doctorName = rows.text(QStringLiteral("reqDoc"));
    }
    // Lines are taken only after the row check above, so a hand-over with a number never reaches
    // the entry window empty.
    h.lines = cash::CashRequests(SQLConnection()).handOverLines(rows);
    return true;
}

void frmCashPatient::fill(frmCashTrans& target, const CashHandOver& h) {
    target.setPatient(h.patient);
    // The patient is always set; the lines and the cash-list statement follow only when there is
    // an assessment number.
    if (h.number.isEmpty()) return;
    target.setCashLines(h.number, h.lines, h.linesRead);
    target.setCashListRead(h.cashListRead);
}

bool frmCashPatient::FillOutPatientCashTrans(frmCashTrans& target) {
    CashHandOver h;
    h.patient = charges::patientDetailsOf(session().PatientSearch->Outpatient());
    // Out-patients are entered with the fixed room "OPD"; an in-patient keeps the room of its
    // record.
    h.patient.room = QStringLiteral("OPD");
    if (!readAssessment(h, true)) return false;
    fill(target, h);
    return true;
}

bool frmCashPatient::FillInPatientCashRequest() {
    const Ferrago::InpatientRecord& p = session().PatientSearch->Inpatient();
    CashHandOver h;
    h.caption = QStringLiteral("In-Patient Cash Request Entry");
    h.patient = charges::patientDetailsOf(p);
    h.patient.room = p.RoomID;
    h.patient.doctorID = p.AttendingDrID;
    h.patient.doctorName = p.AttendingDr;
    if (!readAssessment(h, false)) return false;
    // The filled entry is shown at once: nothing of it lingers for a later, unrelated charge.
    accept();
    charges::openInPatientCashEntry(parentWidget(), h);
    return true;
}

bool frmCashPatient::FillWalkInCashTrans(frmCashTrans& target) {
    const int r = grdOutPatient->Row();
    const auto cell = [&](int c) { return grdOutPatient->TextMatrix(r, c); };
    CashHandOver h;
    h.patient.hospitalNumber = cell(wHospNum);
    h.patient.patientNumber = cell(wOPDNum);
    h.patient.lastName = cell(wLastName);
    h.patient.firstName = cell(wFirstName);
    h.patient.middleName = cell(wMiddleName);
    h.patient.room = QStringLiteral("OPD");
    h.patient.birthDate = birthDateText(cell(wBirthDate));
    h.patient.age = cell(wAge);
    h.patient.civilStatus = cell(wCivilStatus);
    h.patient.sex = cell(wSex);
    h.patient.house = cell(wHouse);
    h.patient.barangay = cell(wBarangay);
    h.patient.town = cell(wTown);
    // Passing false with an empty caption puts this hand-over on the walk-in road of
    // readAssessment, which reads lines by departmentIndex.
    if (!readAssessment(h, false)) return false;
    fill(target, h);
    return true;
}

void frmCashPatient::cmdDisplay_Click() {
    // Refuses when there are no data rows, or when the current row has no hospital number.
    if (grdOutPatient->Rows() <= grdOutPatient->FixedRows() || grdOutPatient->TextMatrix(grdOutPatient->Row(), wHospNum).isEmpty()) {
        vb::MsgBox(QStringLiteral("Select a name first!"), vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Outpatient Listing"));
        return;
    }
    // The rows are walk-ins whatever the search-by box says now: the row is filled as one.
    frmCashTrans target(parentWidget());
    if (!FillWalkInCashTrans(target)) return;
    accept();
    vb::showModal(&target);
}

void frmCashPatient::cmdAddNew_Click() {
    if (!walkInRegistration()) return;
    // When registration reports success, the list is searched again with the same name, so the new
    // walk-in can appear.
    if (walkInRegistration()(this)) cmdSearch_Click();
}

bool frmCashPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { cmdSearch_Click(); });
            // The Enter key is consumed here, so it starts the search and goes no further.
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}
