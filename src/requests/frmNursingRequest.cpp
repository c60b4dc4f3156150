#include "requests/frmNursingRequest.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// List columns of a ward request (column 0 is the grid's fixed heading column).
enum Col {
    colHospNum = 1, colIDNum, colLastName, colFirstName, colMiddleName, colItemID, colItemDesc,
    colUnused8, colRequestDate, colHouse, colBarangay, colTown, colSex, colCivil, colBirth, colAge,
    colAdmDate, colRoom, colDoctorID, colDoctorName, colUnused21, colRemarks, colPatientType,
    colRequestNum, colNurseID
};

const QString kNoRequest = QStringLiteral("There is no pending request in the list.");

// A date cell as "mm/dd/yyyy"; a text that is no date is handed on as it is.
QString monthDayYear(const QString& cell) {
    const QString s = cell.trimmed();
    const QDate d = vb::CDate(s.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : cell;
}

QString employeeCode() { return CurrentUser ? CurrentUser->EmployeeCode() : QString(); }

// The patient boxes both entry windows share, filled from the request and locked.
void fillPatient(requests::ChargeEntryWindow& w, const WardRequest& r) {
    w.txtHospNo->setText(r.HospNum);
    w.txtSname->setText(r.LastName);
    w.txtFname->setText(r.FirstName);
    w.txtMname->setText(r.MiddleName);
    w.txtRoomNo->setText(r.RoomID);
    w.txtBirth->setText(monthDayYear(r.BirthDate));
    w.txtAge->setText(r.Age);
    w.txtHouse->setText(r.HouseStreet);
    w.txtBarangay->setText(r.Barangay);
    w.txtTown->setText(r.Town);
    // A civil status outside "0" to "5" leaves the options as they are.
    static const QStringList civil = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    const int c = civil.indexOf(r.CivilStatus);
    if (c >= 0) w.optCivil[c]->setChecked(true);
    w.optSex[r.Sex == QLatin1String("M") ? 0 : 1]->setChecked(true);
    w.txtDoctorID->setText(r.DoctorID);
    w.txtDoctor->setText(r.DoctorName);
    for (QLineEdit* box : {w.txtHospNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtBirth, w.txtAge,
                           w.txtHouse, w.txtBarangay, w.txtTown})
        box->setEnabled(false);
}

}  // namespace

frmNursingRequest::frmNursingRequest(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmNursingRequest"));
    setWindowTitle(QStringLiteral("Pending Requests"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // A grey frame three pixels wide around the window.
    setStyleSheet(QStringLiteral("QDialog#frmNursingRequest { background: #808080; }"
                                 "QWidget#pnlBody { background: palette(window); }"));

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnlBody"));
    body->setAttribute(Qt::WA_StyledBackground);

    lblTitle = new QLabel(QStringLiteral("Pending Requests"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("background: #808080; color: white; font-weight: bold; padding: 4px;"));

    grdRequest = new vb::FlexGrid(body);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setSelectionBehavior(QAbstractItemView::SelectRows);

    lblHint = new QLabel(QStringLiteral("Double-click on the patient you want to process."), body);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setStyleSheet(QStringLiteral("color: #000080;"));

    Command1 = new QPushButton(QStringLiteral("&Print RequestForm"), body);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel Request"), body);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), body);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {Command1, cmdCancel, cmdClose}) b->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHint);
    bottom->addStretch();
    bottom->addWidget(Command1);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdClose);
    auto* inner = new QVBoxLayout(body);
    inner->addWidget(grdRequest);
    inner->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(0);
    outer->addWidget(lblTitle);
    outer->addWidget(body);
    resize(960, 480);

    showDefaultHeadings();

    connect(grdRequest, &vb::FlexGrid::DblClick, this, &frmNursingRequest::grdRequest_DblClick);
    connect(grdRequest, &vb::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13) return;
        keyAscii = 0;
        grdRequest_DblClick();
    });
    connect(Command1, &QPushButton::clicked, this, &frmNursingRequest::Command1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNursingRequest::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNursingRequest::cmdClose_Click);
    // Every showing loads the list afresh.
}

frmNursingRequest::~frmNursingRequest() = default;

void frmNursingRequest::showDefaultHeadings() {
    static const char* const headings[] = {"Hospnum", "IDNum", "LastName", "Firstname", "Middlename", "ItemID", "ItemDesc"};
    grdRequest->setCols(8);
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    for (int c = 1; c <= 7; ++c) grdRequest->setTextMatrix(0, c, QString::fromLatin1(headings[c - 1]));
}

void frmNursingRequest::Form_Load() {
    try {
        LoadPendingRequests();
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

void frmNursingRequest::LoadPendingRequests() {
    NursingRequestFlag = QStringLiteral("1");
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequest")));
    grdRequest->bind(rs);
    for (int c : {1, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23}) grdRequest->setColWidth(c, 0);
    grdRequest->setColWidth(9, 2100);
    grdRequest->setColWidth(22, 5000);
}

WardRequest frmNursingRequest::requestAt(int row) const {
    auto cell = [&](int col) { return grdRequest->TextMatrix(row, col); };
    WardRequest r;
    r.HospNum = cell(colHospNum);
    r.IDNum = cell(colIDNum);
    r.LastName = cell(colLastName);
    r.FirstName = cell(colFirstName);
    r.MiddleName = cell(colMiddleName);
    r.ItemID = cell(colItemID);
    r.ItemDesc = cell(colItemDesc);
    r.HouseStreet = cell(colHouse);
    r.Barangay = cell(colBarangay);
    r.Town = cell(colTown);
    r.Sex = cell(colSex);
    r.CivilStatus = cell(colCivil);
    r.BirthDate = cell(colBirth);
    r.Age = cell(colAge);
    r.AdmDate = cell(colAdmDate);
    r.RoomID = cell(colRoom);
    r.DoctorID = cell(colDoctorID);
    r.DoctorName = cell(colDoctorName);
    r.Remarks = cell(colRemarks);
    r.PatientType = cell(colPatientType);
    r.RequestNum = cell(colRequestNum);
    r.NurseID = cell(colNurseID);
    return r;
}

WardRequest frmNursingRequest::currentRequest() const { return requestAt(grdRequest->Row()); }

// The three actions work on the current row; an empty list (or the headings alone) has none.
static bool hasRequestRow(const vb::FlexGrid* grid) {
    return grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows() &&
           !grid->TextMatrix(grid->Row(), colRequestNum).trimmed().isEmpty();
}

void frmNursingRequest::grdRequest_DblClick() {
    if (!hasRequestRow(grdRequest)) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    try {
        takeOver(currentRequest());
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

QString frmNursingRequest::roomClassOf(const QString& roomID) const {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("Select RoomClassID from build_file..tbCoRoom Where RoomID = ? "), {roomID.trimmed()}));
    return rs.eof() ? QString() : rs.text(QStringLiteral("RoomClassID"));
}

void frmNursingRequest::takeOver(const WardRequest& r) {
    // The request's lines are listed when the entry window gets its admission or OPD number, so
    // NursingRequest goes first; the patient boxes are filled after.
    if (r.inPatient()) {
        auto target = std::make_unique<frmInPatient>();
        target->setNursingRequest(true);
        target->setIDNum(r.IDNum);
        const QString roomClass = roomClassOf(r.RoomID);
        target->setRequestingNurse(r.NurseID);
        target->setNursingRemarks(r.Remarks);
        target->setRoomClassID(roomClass);
        fillPatient(*target, r);
        target->txtAdmNo->setText(r.IDNum);
        target->txtAdmDate->setText(monthDayYear(r.AdmDate));
        target->txtAdmNo->setEnabled(false);
        target->txtAdmDate->setEnabled(false);
        // This list closes first; after the entry window the user is back at the main window.
        accept();
        vb::showModal(target.get());
        return;
    }
    auto target = std::make_unique<frmOutPatient>();
    target->setNursingRequest(true);
    target->setIDNum(r.IDNum);
    target->setRequestingNurse(r.NurseID);
    target->setNursingRemarks(r.Remarks);
    target->setCashRequest(false);
    target->setAccount(QString());
    fillPatient(*target, r);
    target->txtOPDNo->setText(r.IDNum);
    target->txtOPDNo->setEnabled(false);
    accept();
    vb::showModal(target.get());
}

void frmNursingRequest::Command1_Click() {
    if (!hasRequestRow(grdRequest)) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    PrintConsultation(grdRequest->TextMatrix(grdRequest->Row(), colRequestNum).trimmed());
}

void frmNursingRequest::PrintConsultation(const QString& requestNum) {
    NamedReport print;
    print.ReportFile = QStringLiteral("RadioConsultation.rpt");
    print.DatabaseName = QStringLiteral("RADIOLOGY");
    print.WindowCaption = QStringLiteral("Consultation Form");
    print.Parameters = {{QStringLiteral("@REQUESTNUM"), requestNum}};
    print.Match = report::NameMatch::UpperCase;
    print.Show = report::Destination::ModalViewer;
    print.ThirdViewerOption = true;
    PrintReport(print);
}

void frmNursingRequest::cmdCancel_Click() {
    if (!hasRequestRow(grdRequest)) {
        vb::MsgBox(kNoRequest, vb::vbInformation);
        return;
    }
    if (vb::MsgBox(QStringLiteral("Are you sure to revoke the request?"), vb::vbYesNo | vb::vbDefaultButton2,
                   QStringLiteral("Notification")) != vb::vbYes)
        return;
    try {
        SQLConnection().execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_RevokeNurseRequest"),
                                         {grdRequest->TextMatrix(grdRequest->Row(), colRequestNum), employeeCode()}));
        vb::MsgBox(QStringLiteral("Request has been revoked."), vb::vbInformation);
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
    // The list as the database now has it, also after a revoke that came too late.
    try {
        LoadPendingRequests();
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

void frmNursingRequest::cmdClose_Click() { reject(); }
