/*
 * Lists the ward requests that the nursing stations have sent to this section and are still
 * pending. The user can take a request over into an entry window, revoke it, or print its
 * consultation form. Loading the list sets the session's NursingRequestFlag, which frmInPatient
 * reads when it saves. Each action reads the current grid row, by column name, into a WardRequest.
 * Taking a request over closes this list first, then opens frmInPatient or frmOutPatient modally
 * with the patient filled in and locked, and with the nursing flag set before the ID.
 */
#include "requests/frmNursingRequest.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// The list's columns, as RADIOLOGY..spOB_NurseRequest returns them, shown under readable headings.
const std::vector<ListColumn> kColumns = {
    {},                                                   // 0: the fixed heading column
    {QStringLiteral("HospNum"), QString(), -1, true},
    {QStringLiteral("IDNum"), QStringLiteral("Adm./OPD No.")},  // admission or OPD number
    {QStringLiteral("LastName")},
    {QStringLiteral("FirstName")},
    {QStringLiteral("MiddleName"), QString(), -1, true},
    {QStringLiteral("ItemID"), QString(), -1, true},
    {QStringLiteral("ItemDesc"), QStringLiteral("Examination")},
    {QStringLiteral("Quantity"), QString(), -1, true},
    {QStringLiteral("RequestDate"), QString(), 2100},
    {QStringLiteral("HouseStreet"), QString(), -1, true},
    {QStringLiteral("Barangay"), QString(), -1, true},
    {QStringLiteral("Town"), QString(), -1, true},
    {QStringLiteral("Sex"), QString(), -1, true},
    {QStringLiteral("CivilStatus"), QString(), -1, true},
    {QStringLiteral("BirthDate"), QString(), -1, true},
    {QStringLiteral("Age"), QString(), -1, true},
    {QStringLiteral("AdmDate"), QString(), -1, true},
    {QStringLiteral("RoomID")},
    {QStringLiteral("DoctorID"), QString(), -1, true},
    {QStringLiteral("DoctorName"), QString(), -1, true},
    {QStringLiteral("RevenueID"), QString(), -1, true},
    {QStringLiteral("Remarks"), QString(), 5000},
    {QStringLiteral("PatientType"), QString(), -1, true},
    {QStringLiteral("RequestNum")},
    {QStringLiteral("NurseID")},
};

// The answer of all three actions when the current row holds no request.
const QString kNoRequest = QStringLiteral("There is no pending request in the list.");

// A date cell as "mm/dd/yyyy"; a text that is no date is handed on as it is.
QString monthDayYear(const QString& cell) {
    // Only the text before the first space is parsed, so a date followed by a time still converts.
    // A text that is no date comes back exactly as given, spaces included.
    const QString s = cell.trimmed();
    const QDate d = vb::CDate(s.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : cell;
}

// Empty when no user is logged in.
QString employeeCode() { return session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(); }

// The patient boxes both entry windows share, filled from the request and locked.
void fillPatient(charges::ChargeEntryWindow& w, const WardRequest& r) {
    charges::PatientDetails p;
    p.hospitalNumber = r.HospNum;
    p.patientNumber = r.IDNum;
    p.admissionDate = monthDayYear(r.AdmDate);
    p.lastName = r.LastName;
    p.firstName = r.FirstName;
    p.middleName = r.MiddleName;
    // An in-patient keeps the request's room even when it is blank; an out-patient without a room
    // is given "OPD".
    p.room = r.inPatient() || !r.RoomID.trimmed().isEmpty() ? r.RoomID : QStringLiteral("OPD");  // as the out-patient road saves it
    p.birthDate = monthDayYear(r.BirthDate);
    p.age = r.Age;
    p.house = r.HouseStreet;
    p.barangay = r.Barangay;
    p.town = r.Town;
    p.civilStatus = r.CivilStatus;
    p.sex = r.Sex;
    p.doctorID = r.DoctorID;
    p.doctorName = r.DoctorName;
    w.setPatient(p);
    // The boxes are filled first and locked only after.
    w.lockPatientBoxes();
}

}  // namespace

frmNursingRequest::frmNursingRequest(QWidget* parent)
    : ListForm(QStringLiteral("frmNursingRequest"), QStringLiteral("Pending Requests"), QStringLiteral("grdRequest"), kColumns, parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFrame(3, 0x808080);  // a grey frame three pixels wide
    // The grid whose current row every action reads.
    grdRequest = grid();
    // Before the first loading the list names its first seven columns itself.
    setDesignHeadings({QStringLiteral("Hospnum"), QStringLiteral("IDNum"), QStringLiteral("LastName"), QStringLiteral("Firstname"),
                       QStringLiteral("Middlename"), QStringLiteral("ItemID"), QStringLiteral("ItemDesc")});
    lblTitle = setTitleBand({QStringLiteral("Pending Requests"), 0x808080, 0xFFFFFF});
    lblHint = setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the patient you want to process."), 0x800000);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("&Print RequestForm"), &frmNursingRequest::Command1_Click);
    // Alt+C is Close's, as in every list; Cancel Request answers Alt+R.
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel &Request"), &frmNursingRequest::cmdCancel_Click);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmNursingRequest::cmdClose_Click);
    // A double-click on a row runs grdRequest_DblClick.
    onChoose(&frmNursingRequest::grdRequest_DblClick);
    resize(960, 480);
}

frmNursingRequest::~frmNursingRequest() = default;

// Every showing loads the list afresh.
void frmNursingRequest::Form_Load() { LoadPendingRequests(); }

void frmNursingRequest::LoadPendingRequests() {
    // Set on every loading and never cleared here. frmInPatient reads it to decide whether lines
    // left out are reported and passes it to its in-patient save.
    session().NursingRequestFlag = true;
    showRows(NursingRequests(SQLConnection()).Pending());
}

WardRequest frmNursingRequest::requestAt(int row) const {
    // Cells are looked up by column name. Quantity, RequestDate and RevenueID are listed but not
    // read into the request.
    auto field = [&](const char* name) { return cell(row, QString::fromLatin1(name)); };
    WardRequest r;
    r.HospNum = field("HospNum");
    r.IDNum = field("IDNum");
    r.LastName = field("LastName");
    r.FirstName = field("FirstName");
    r.MiddleName = field("MiddleName");
    r.ItemID = field("ItemID");
    r.ItemDesc = field("ItemDesc");
    r.HouseStreet = field("HouseStreet");
    r.Barangay = field("Barangay");
    r.Town = field("Town");
    r.Sex = field("Sex");
    r.CivilStatus = field("CivilStatus");
    r.BirthDate = field("BirthDate");
    r.Age = field("Age");
    r.AdmDate = field("AdmDate");
    r.RoomID = field("RoomID");
    r.DoctorID = field("DoctorID");
    r.DoctorName = field("DoctorName");
    r.Remarks = field("Remarks");
    r.PatientType = field("PatientType");
    r.RequestNum = field("RequestNum");
    r.NurseID = field("NurseID");
    return r;
}

WardRequest frmNursingRequest::currentRequest() const { return requestAt(grdRequest->Row()); }

bool frmNursingRequest::hasRequestRow() const { return hasCurrentRow(QStringLiteral("RequestNum")); }

void frmNursingRequest::grdRequest_DblClick() {
    if (!hasRequestRow()) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    guarded([this] { takeOver(currentRequest()); });
}

void frmNursingRequest::takeOver(const WardRequest& r) {
    // The request's lines are listed when the entry window gets its admission or OPD number, so
    // NursingRequest goes first; the patient boxes are filled after.
    if (r.inPatient()) {
        auto target = std::make_unique<frmInPatient>();
        target->setNursingRequest(true);
        target->setIDNum(r.IDNum);
        // The room class, which selects each examination's rate, is looked up from the request's
        // room.
        const QString roomClass = NursingRequests(SQLConnection()).RoomClassOf(r.RoomID);
        target->setRequestingNurse(r.NurseID);
        target->setNursingRemarks(r.Remarks);
        target->setRoomClassID(roomClass);
        fillPatient(*target, r);
        // The admission number and date are written again after fillPatient and then disabled, so
        // they stay as the request gives them.
        target->txtAdmNo->setText(r.IDNum);
        target->txtAdmDate->setText(monthDayYear(r.AdmDate));
        target->txtAdmNo->setEnabled(false);
        target->txtAdmDate->setEnabled(false);
        // This list closes first; after the entry window the user is back at the main window.
        accept();
        // target is destroyed when the modal entry window returns.
        vb::showModal(target.get());
        return;
    }
    auto target = std::make_unique<frmOutPatient>();
    target->setNursingRequest(true);
    target->setIDNum(r.IDNum);
    target->setRequestingNurse(r.NurseID);
    target->setNursingRemarks(r.Remarks);
    // A ward request is taken over as a request that is not cash, with no account.
    target->setCashRequest(false);
    target->setAccount(QString());
    fillPatient(*target, r);
    target->txtOPDNo->setText(r.IDNum);
    target->txtOPDNo->setEnabled(false);
    accept();
    vb::showModal(target.get());
}

void frmNursingRequest::Command1_Click() {
    if (!hasRequestRow()) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    // The request number is trimmed before it becomes the report's @REQUESTNUM.
    PrintConsultation(currentRequest().RequestNum.trimmed());
}

void frmNursingRequest::PrintConsultation(const QString& requestNum) {
    NamedReport print;
    print.ReportFile = QStringLiteral("RadioConsultation.rpt");
    print.DatabaseName = QStringLiteral("RADIOLOGY");
    print.WindowCaption = QStringLiteral("Consultation Form");
    print.Parameters = {{QStringLiteral("@REQUESTNUM"), requestNum}};
    // Parameter names are matched in upper case; the report opens in a modal viewer and closes
    // once it is printed.
    print.Match = report::NameMatch::UpperCase;
    print.Show = report::Destination::ModalViewer;
    print.CloseAfterPrint = true;
    ModFunc(SQLConnection()).PrintReport(print);
}

void frmNursingRequest::cmdCancel_Click() {
    if (!hasRequestRow()) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    // No is the default button, so pressing Enter does not revoke.
    if (vb::MsgBox(QStringLiteral("Are you sure to revoke the request?"), vb::vbYesNo | vb::vbDefaultButton2,
                   QStringLiteral("Notification")) != vb::vbYes)
        return;
    guarded([this] {
        // The current user's employee code goes with the revoke, and it is empty when nobody is
        // logged in.
        NursingRequests(SQLConnection()).Revoke(currentRequest().RequestNum, employeeCode());
        vb::MsgBox(QStringLiteral("Request has been revoked."), vb::vbInformation);
    });
    // The list as the database now has it, also after a revoke that came too late.
    guarded([this] { LoadPendingRequests(); });
}

// Closing leaves every request as it is.
void frmNursingRequest::cmdClose_Click() { reject(); }
