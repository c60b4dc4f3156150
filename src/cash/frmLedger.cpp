/*
 * Finds one patient through the shared search frame and prints that patient's ledger report.
 * Search copies the found record into ledger_ and kind_, which stand for the patient shown.
 * LedgerValues turns them into the report's parameters, and PrintLedger registers the ledger row
 * source before printing. A failed search leaves the last patient found in place.
 */
#include "cash/frmLedger.h"

#include "cash/PatientLedger.h"
#include "cash/PatientSearchFrame.h"
#include "cash/SlipWidgets.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Ferrago.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "report/Report.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Indexes into ledger_ and into the report's field names; Count sizes the list at 12 entries.
enum Ledger { Name, Street, Town, Account, Company, Identifier, HospitalNumber, Room, AdmDate, AdmTime, DcrDate, DcrTime, Count };

// The ledger values of a patient record of the search component.
template <class Record>
QStringList ledgerOf(const Record& p, const QString& room) {
    QStringList v(Count);
    // For example "LAST, FIRST M". An empty middle name still leaves the trailing space.
    v[Name] = p.LastName + QStringLiteral(", ") + p.FirstName + QLatin1Char(' ') + p.MiddleName;
    v[Street] = p.HouseStreet + QStringLiteral(", ") + p.Barangay;
    v[Town] = p.Town + QStringLiteral(", ") + p.Province;
    v[Account] = p.AccountNum;
    v[Company] = p.Company;
    v[Identifier] = p.IdNumber;
    v[HospitalNumber] = p.HospitalNumber;
    v[Room] = room;
    v[AdmDate] = p.AdmDate;
    v[AdmTime] = p.AdmTime;
    v[DcrDate] = p.DcrDate;
    v[DcrTime] = p.DcrTime;
    return v;
}

}  // namespace

frmLedger::frmLedger(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmLedger"));
    setWindowTitle(QStringLiteral("Patient's Ledger"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    search_ = new cash::PatientSearchFrame(this, "txtIDNum", [this] { Search(); });
    cmbPatientCode = search_->cmbPatientCode;
    txtIDNum = search_->admission;
    txtHospNum = search_->txtHospNum;
    txtLastName = search_->txtLastName;
    txtFirstName = search_->txtFirstName;
    txtMiddleName = search_->txtMiddleName;
    cmdView = cash::NamedButton(this, "cmdView", QStringLiteral("&View"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_->frame);
    layout->addLayout(buttons);
    resize(vb::twips(6000), vb::twips(4200));
    connectGuarded(cmdView, &QPushButton::clicked, &frmLedger::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLedger::reject);
}

void frmLedger::Form_Load() {
    // Each load resets the search to the first patient code and forgets the patient found before,
    // so View stays off until a search succeeds.
    cmbPatientCode->setCurrentIndex(0);
    cmdView->setEnabled(false);
    ledger_.clear();
    kind_.clear();
}

void frmLedger::Search() {
    const bool inpatient = search_->inpatient();
    // The search-by choice decides which listing the search component opens and which record is
    // read from it afterwards.
    const int listing = inpatient ? Ferrago::ListInpatients : Ferrago::ListOutpatients;
    if (!session().PatientSearch->PatientListing(txtIDNum->text(), listing, true)) {
        // A failed in-patient search disables View, while a failed out-patient search leaves it as
        // it was.
        if (inpatient) cmdView->setEnabled(false);
        // The window goes on showing the patient found before, with that patient's number.
        if (!ledger_.isEmpty()) txtIDNum->setText(ledger_[Identifier]);
        return;
    }
    if (inpatient) {
        const Ferrago::InpatientRecord& p = session().PatientSearch->Inpatient();
        // An in-patient's room is the record's RoomID, and out-patients are given "OP".
        ledger_ = ledgerOf(p, p.RoomID);
    } else {
        ledger_ = ledgerOf(session().PatientSearch->Outpatient(), QStringLiteral("OP"));
    }
    kind_ = inpatient ? QStringLiteral("I") : QStringLiteral("O");
    // The lambda is generic, so the same code shows either record type, since both have IdNumber,
    // HospitalNumber and the three names.
    const auto show = [&](const auto& p) {
        txtIDNum->setText(p.IdNumber);
        txtHospNum->setText(p.HospitalNumber);
        search_->showNames(p.LastName, p.FirstName, p.MiddleName);
    };
    if (inpatient) show(session().PatientSearch->Inpatient());
    else show(session().PatientSearch->Outpatient());
    cmdView->setEnabled(true);
    cmdView->setFocus();
}

QList<QPair<QString, QVariant>> frmLedger::LedgerValues() const {
    // Without a patient found, the report gets no parameters.
    if (ledger_.isEmpty()) return {};
    // The template's fields of the patient, in the order of Ledger.
    static const char* const patientFields[] = {"PatientName", "Street", "Town",     "AccountNum", "Company", "IDNum",
                                                "HospNum",     "RoomID", "AdmDate",  "AdmTime",    "DcrDate", "DcrTime"};
    // Ensures the names list has one entry per Ledger value, so the loop below pairs each name
    // with its value.
    static_assert(std::size(patientFields) == DcrTime + 1);
    // The order is: hospital name and address, the 12 patient values, then the user, the patient
    // kind "I" or "O", the identifier again as LedgerID, and the section's revenue ID.
    QList<QPair<QString, QVariant>> v{{QStringLiteral("HospitalName"), session().HospitalName}, {QStringLiteral("HospitalAddress"), session().HospitalAddress}};
    for (int i = Name; i <= DcrTime; ++i) v.append({QString::fromLatin1(patientFields[i]), ledger_[i]});
    // With no current user, the UserID parameter is an empty string.
    v.append({QStringLiteral("UserID"), session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString()});
    v.append({QStringLiteral("PatientType"), kind_});
    v.append({QStringLiteral("LedgerID"), ledger_[Identifier]});
    v.append({QStringLiteral("RevenueID"), session().DeptRevenueID});
    return v;
}

void frmLedger::cmdView_Click() {
    const vb::WaitCursor wait;
    PrintLedger();
}

void frmLedger::PrintLedger() {
    if (ledger_.isEmpty()) return;
    // The row source is registered on every print, before the report is printed.
    report::registerSource(QStringLiteral("PatientLedger"), cash::PatientLedgerRows);
    ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("OBLedger.rpt"),
                                          .WindowCaption = QStringLiteral("PATIENT LEDGER"),
                                          .Parameters = LedgerValues(),
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
}
