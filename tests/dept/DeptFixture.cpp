/*
 * Sets up the shared world of every departmental test. Each DeptTest pins the server clock to one
 * fixed instant. It loads the small SQL fixture only when the database starts from the schema
 * alone, and opens a second "checker" connection for the test's own reads and writes. It then logs
 * a user in on the program's connection and installs the patient search, code search, supply list
 * and drug components in the global session on that same connection. The destructor empties those
 * session members and clears the clock, so the next test starts without them. The free helpers
 * drive a request window through its widgets' object names, as a user would.
 */
#include "DeptFixture.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Procedures.h"

#include <QRadioButton>

namespace dept_test {
namespace {

// In-patients: 5001 ordinary (room class C), 5002 under cash basis, 5003 closed by the pharmacy,
// 5004 placed under cash basis for the laboratory, 5005 cleared by the laboratory, 5006 in a room
// of no rate class. Out-patients: OPD-1 ordinary, OPD-2 billed, OPD-3 revoked, OPD-4 under cash basis.
const char* const kFixture = R"sql(
insert into PATIENT_DATA.tbHospitalInfo (Company, Address1, Title, ClientName) values ('SAINT BRENDALE MEDICAL CENTER', 'MARISOL CITY', 'SBMC', 'SBMC');
insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) values
  ('D0210', 'BUENCAMINO', 'RAFAEL', 'TOLENTINO', 'A'), ('D0214', 'ILUSTRE', 'MARISSA', 'DELA PAZ', 'A');
insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town) values
  ('H1', 'AQUINO', 'LIZA', 'REYES', 'F', '1990-03-01 00:00:00', '12 NARRA ST.', 'SAN ROQUE', 'MARISOL CITY'),
  ('H2', 'BAUTISTA', 'MARA', 'CRUZ', 'F', '1985-01-01 00:00:00', NULL, NULL, NULL),
  ('H3', 'CASTRO', 'NINA', 'LIM', 'F', '1992-01-01 00:00:00', NULL, NULL, NULL),
  ('H4', 'DIZON', 'OLGA', 'TAN', 'F', '1993-01-01 00:00:00', NULL, NULL, NULL),
  ('H5', 'ESTRADA', 'PIA', 'SY', 'F', '1994-01-01 00:00:00', NULL, NULL, NULL),
  ('H6', 'FLORES', 'RIA', 'GO', 'F', '1995-01-01 00:00:00', NULL, NULL, NULL),
  ('H7', 'GARCIA', 'SOL', 'UY', 'F', '1996-01-01 00:00:00', NULL, NULL, NULL),
  ('H8', 'HERRERA', 'TESS', 'ONG', 'F', '1997-01-01 00:00:00', NULL, NULL, NULL),
  ('H9', 'IGNACIO', 'UMA', 'CHUA', 'F', '1998-01-01 00:00:00', NULL, NULL, NULL);
insert into BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) values ('301', 'C', 'NS3'), ('401', 'Z', 'NS4');
insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID, AttendingDrID, OkeyLab, AskCashbasis, OkeyPH, TransplantID, DialysisID) values
  ('5001', 'H1', '2024-10-14 08:00:00', '301', 'D0210', 0, 0, 1, '0', '0'),
  ('5002', 'H2', '2024-10-14 08:00:00', '301', 'D0210', 0, 1, 1, '0', '0'),
  ('5003', 'H3', '2024-10-14 08:00:00', '301', 'D0210', 0, 0, 0, '0', '0'),
  ('5004', 'H4', '2024-10-14 08:00:00', '301', 'D0210', 1, 0, 1, '0', '0'),
  ('5005', 'H5', '2024-10-14 08:00:00', '301', 'D0214', 0, 0, 1, '1', '2'),
  ('5006', 'H6', '2024-10-14 08:00:00', '401', 'D0214', 0, 0, 1, NULL, NULL);
insert into STATION.tbNurseClearedDepartment (IdNum, RevenueID, ClearDate) values ('5005', 'LB', '2024-10-15 09:00:00');
insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, BillingDate, OPDStatus, DoctorID1) values
  ('OPD-1', 'H7', '2024-10-16 08:00:00', NULL, 'A', 'D0214'),
  ('OPD-2', 'H8', '2024-10-16 08:00:00', '2024-10-16 09:00:00', 'A', 'D0210'),
  ('OPD-3', 'H9', '2024-10-16 08:00:00', NULL, 'R', 'D0210'),
  ('OPD-4', 'H2', '2024-10-16 08:00:00', NULL, 'A', 'D0210');
insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AskCashbasis, OkeyLab, OkeyPH) values ('OPD-4', 'H2', 1, 0, 1);
insert into BUILD_FILE.tbInvMaster (ItemID, ItemName, Status) values
  ('10231', 'ULTRASOUND GEL', 'A'), ('10232', 'PROBE COVER', 'A'), ('20399', 'OLD ANTISEPTIC', 'I');
insert into BUILD_FILE.tbInvStock (LocationID, ItemID, OnHand, SellingPriceIn) values
  ('21', '10231', 10, 12), ('21', '10232', 10, 18.75), ('21', '20399', 1, 5);
insert into BUILD_FILE.tbInvStockPriceOut (LocationID, ItemID, SellingPriceOut) values ('21', '10231', 10), ('21', '10232', 20.5);
insert into BUILD_FILE.tbCoDosage (DosageID, Dosage, Frequency) values ('BID', 'TWICE A DAY', 'BID');
insert into BUILD_FILE.tbCoLabExam (LabexamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, Stat, Isprocedure, Openquantity, MaxQty, Status) values
  ('L01', 'COMPLETE BLOOD COUNT', 'HEM', 100, 110, 120, 130, 140, 150, 'Y', 0, 0, 1, 'A'),
  ('L02', 'URINALYSIS', 'CM', 50, 55, 60, 65, 70, 75, 'N', 0, 0, 1, 'A'),
  ('L03', 'GLUCOSE TOLERANCE', 'CHE', 300, 310, 320, 330, 340, 350, '', 1, 1, 3, 'A');
insert into BUILD_FILE.tbCoLabSpecimen (SpecimenID, Description) values ('01', 'WHOLE BLOOD'), ('02', 'SERUM'), ('03', 'PLASMA');
insert into BUILD_FILE.tbCoLabExamSpecimen (LabexamID, SpecimenID) values ('L01', '01'), ('L03', '02'), ('L03', '03');
insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, Status) values
  ('MS101', 'PELVIC ULTRASOUND', 'MS', 'A'), ('MS102', 'TRANSVAGINAL ULTRASOUND', 'MS', 'A');
)sql";

}  // namespace

// Every test sees this same instant unless it sets its own clock; the log book statement in the
// laboratory tests renders it as '10/16/2024 10:15:30 AM'.
QDateTime serverTime() { return QDateTime(QDate(2024, 10, 16), QTime(10, 15, 30)); }

DeptTest::DeptTest(hospital::Data data) : db(data) {
    // The clock is installed before anything else, so every step of the setup that asks the server
    // for the time already gets the fixed instant.
    db::setServerClock([] { return serverTime(); });
    // The demo data brings its own rows, so the fixture is run only on a schema-only database.
    if (data == hospital::Data::SchemaOnly) db.exec(QString::fromUtf8(kFixture));
    // The checker connection is opened before the program's connection is handed to the logged-in
    // user, and it stays with the test for exec, query and scalar.
    checker = db.openArranging();
    ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("ANAC"), QStringLiteral("E1001"),
                                                        QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"));
    // A raw pointer borrowed from CurrentUser: every component below uses it, so they must not
    // outlive the user, which is why the destructor resets them before CurrentUser.
    db::Connection* conn = ::session().CurrentUser->SQLConnection();
    ::session().DeptRevenueID = QStringLiteral("WC");
    ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    ::session().HospitalAddress = QStringLiteral("MARISOL CITY");
    ::session().PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    ::session().PatientSearch->Initialize_Classes();
    ::session().PatientSearch->setInitConnection(conn);
    ::session().PatientSearch->setRevenueID(::session().DeptRevenueID);
    ::session().CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    ::session().CodeSearch->setSearchMode(true);
    ::session().CodeSearch->Initialize_Classes();
    ::session().CodeSearch->setConnection(conn);
    ::session().SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    ::session().SupplyList->InitConnection(conn);
    ::session().DrugInfo = std::make_unique<Ostravin::clsDrug>();
    ::session().DrugInfo->InitConnect(conn);
}

// Releases the components first and the user last, because the components hold the user's
// connection pointer.
DeptTest::~DeptTest() {
    ::session().PatientSearch.reset();
    ::session().CodeSearch.reset();
    ::session().SupplyList.reset();
    ::session().DrugInfo.reset();
    ::session().CurrentUser.reset();
    // An empty function removes the fixed clock, so nothing after this test calls this test's
    // lambda.
    db::setServerClock({});
}

// Runs on the checker connection, not the program's, so a test can change the database behind the
// window's back; the failed save test drops a table this way.
void DeptTest::exec(const QString& text) { checker->execute(db::sql(text)); }

db::Recordset DeptTest::query(const QString& text, const QVariantList& values) { return checker->open(db::sql(text, values)); }

// Gives the first column of the first row, or an empty QString when there is no row; for example,
// a count query on an empty table yields "0".
QString DeptTest::scalar(const QString& text, const QVariantList& values) {
    const db::Recordset rs = query(text, values);
    return rs.eof() ? QString() : rs.text(0);
}

// Keeps the program's statements in the order they were sent and matches the prefix without regard
// to case, so "station..nurse_append" would find the same statements.
std::vector<QString> DeptTest::sent(const QString& prefix) const {
    std::vector<QString> out;
    for (const QString& s : db.sent())
        if (s.startsWith(prefix, Qt::CaseInsensitive)) out.push_back(s);
    return out;
}

// optType(1) is the out-patient choice and optType(2) the in-patient one; the Return on the name
// box is what starts the search.
void choosePatient(QWidget* window, bool outpatient, const QString& text) {
    support::find<QRadioButton>(window, outpatient ? "optType(1)" : "optType(2)")->click();
    auto* name = support::find<QLineEdit>(window, "txtPname");
    name->setText(text);
    support::pressKey(name, Qt::Key_Return);
}

// Setting the text and pressing Return confirms the current cell, as typing and Enter would.
void enterInGrid(QWidget* window, const QString& text) {
    auto* box = support::find<QLineEdit>(window, "txtEntry");
    box->setText(text);
    support::pressKey(box, Qt::Key_Return);
}

// Ordered by LogID, so a test can step with moveNext from the first row saved to the next.
db::Recordset DeptTest::logBook() {
    return query(QStringLiteral("select * from STATION..tbNurseLogBook order by LogID"));
}

}  // namespace dept_test
