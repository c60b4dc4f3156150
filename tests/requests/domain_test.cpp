// The request entry's domain classes, without windows: the charge-slip counter and its signals,
// charge posting of each kind of line, the patient checks and the entry lists.
#include "Session.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "charges/ChargeLists.h"
#include "charges/ChargePosting.h"
#include "charges/ChargeSlipCounter.h"
#include "charges/PatientChecks.h"
#include "support/DemoPatients.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace requests;

namespace {

// A schema without demo rows, the counter at 300 with its switch off, the server's day fixed.
class Domain : public ::testing::Test {
protected:
    void SetUp() override {
        db::setServerClock([] { return QDateTime(QDate(2024, 10, 16), QTime(15, 0)); });
        s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD;\n"
                              "insert into RADIOLOGY..tbKRAVOPD (CSlip, Switch) values (300, '0')"));
        s.clearSent();
    }
    void TearDown() override { db::setServerClock({}); }

    requests_test::Session s{hospital::Data::SchemaOnly};
    ChargeSlipCounter counter{SQLConnection()};
};

using CounterTest = Domain;
using PostingTest = Domain;
using PatientChecksTest = Domain;

}  // namespace

TEST_F(CounterTest, ReadsTheNextCounterAndTheSwitchAsStored) {
    EXPECT_EQ(counter.nextCounter(), "300");
    ChargeSlipCounter::Settings stored = counter.settings();
    EXPECT_TRUE(stored.found);
    EXPECT_EQ(stored.counter, "300");
    EXPECT_FALSE(stored.labelsOn);
    s.exec(QStringLiteral("update RADIOLOGY..tbKRAVOPD set Switch = '1'"));
    EXPECT_TRUE(counter.settings().labelsOn);
    // Each reading sends the statement it always sent.
    EXPECT_EQ(s.sent(), (std::vector<QString>{"select CSLip from Radiology..tbKRAVOPD ", "Select * from Radiology..tbKRAVOPD",
                                              "Select * from Radiology..tbKRAVOPD"}));

    s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD"));
    EXPECT_EQ(counter.nextCounter(), "");
    EXPECT_FALSE(counter.settings().found);
}

TEST_F(CounterTest, SettingTheCounterSignalsItWithoutReadingItBack) {
    QSignalSpy changed(&ChargeSlipCounter::notifier(), &ChargeSlipCounterNotifier::nextCounterChanged);
    counter.set(4500);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), "4500");
    EXPECT_EQ(s.sent(), (std::vector<QString>{"Radiology..spOB_ChargeslipProfile '4500'"}));
    EXPECT_EQ(counter.draw(), "C4500W");
    EXPECT_TRUE(changed.size() == 1) << "a draw inside a save is not signalled: the save may still roll back";
}

TEST_F(CounterTest, TheSwitchIsWrittenAndSignalledAndTurningItOnSignalsTheCounter) {
    QSignalSpy switched(&ChargeSlipCounter::notifier(), &ChargeSlipCounterNotifier::labelsSwitched);
    QSignalSpy changed(&ChargeSlipCounter::notifier(), &ChargeSlipCounterNotifier::nextCounterChanged);
    counter.setLabelsOn(true);
    EXPECT_EQ(s.scalar(QStringLiteral("select Switch from RADIOLOGY..tbKRAVOPD")), "1");
    ASSERT_EQ(switched.size(), 1);
    EXPECT_TRUE(switched[0][0].toBool());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), "300");

    counter.setLabelsOn(false);
    EXPECT_EQ(s.scalar(QStringLiteral("select Switch from RADIOLOGY..tbKRAVOPD")), "0");
    EXPECT_FALSE(switched[1][0].toBool());
    EXPECT_EQ(changed.size(), 1);

    // Without a row nothing is written, and the labels still follow the box.
    s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD"));
    counter.setLabelsOn(true);
    EXPECT_EQ(switched.size(), 3);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVOPD")), "0");
}

TEST_F(CounterTest, ANumberIsIssuedOnceALineCarriesIt) {
    EXPECT_FALSE(counter.isIssued(QStringLiteral("300")));
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, ExamID) values ('C300W', 'WC001')"));
    EXPECT_TRUE(counter.isIssued(QStringLiteral("300")));
    EXPECT_FALSE(counter.isIssued(QStringLiteral("30")));
    EXPECT_EQ(s.sentStarting(QStringLiteral("Laboratory..Verifiy_Chargeslip")).front(), "Laboratory..Verifiy_Chargeslip 'C300W'");
}

// The one retry rule: only what another workstation caused and need not recur is tried again; a
// refusal for good never is.
TEST(RetryRule, OnlyFailuresAnotherWorkstationCausedAreRetried) {
    using db::ErrorKind;
    struct Case { ErrorKind kind; bool again; };
    const Case cases[] = {
        {ErrorKind::Busy, true},           {ErrorKind::ChangedByAnother, true}, {ErrorKind::Refused, false},
        {ErrorKind::Other, false},         {ErrorKind::MissingObject, false},   {ErrorKind::BadValue, false},
        {ErrorKind::Unavailable, false},   {ErrorKind::ReadOnly, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::triedAgain(db::Error(QStringLiteral("in the way"), c.kind)), c.again) << platform::kindName(c.kind);
}

namespace {

ChargeTarget inPatient() {
    ChargeTarget t = support::demo::target(support::demo::dimaculangan());
    t.doctorName = QStringLiteral("RAFAEL TOLENTINO BUENCAMINO");
    t.user = QStringLiteral("E1001");
    t.section = QStringLiteral("WC");
    t.markupPercent = Decimal::fromText(QStringLiteral("12.5"));
    return t;
}

ChargeTarget outPatient() {
    ChargeTarget t = inPatient();
    const requests::PatientDetails malabanan = support::demo::malabanan();
    t.patient = ChargeTarget::Patient::Out;
    t.patientNumber = malabanan.patientNumber;
    t.room = malabanan.room;
    t.orNumber = QStringLiteral("OR0051234 ");
    return t;
}

ChargeItem item(const char* department, const char* code, const char* exam, const char* quantity, const char* amount) {
    ChargeItem i;
    i.department = QString::fromLatin1(department);
    i.code = QString::fromLatin1(code);
    i.exam = QString::fromLatin1(exam);
    i.quantity = Decimal::fromText(QString::fromLatin1(quantity));
    i.amount = Money::fromText(QString::fromLatin1(amount));
    for (int k = 0; k < 7; ++k) i.films << QString();
    return i;
}

}  // namespace

TEST_F(PostingTest, EachKindOfLineGoesToItsProcedureInTheDocumentedOrderAndWritesItsRow) {
    ChargeItem exam = item("WC", "WC004", "FIRST TRIMESTER ULTRASOUND", "1", "1300.00");
    exam.films[2] = QStringLiteral("3");
    exam.requestValue = QStringLiteral("77");
    const ChargeItem fee = item("MD", "D0214", "PROF. FEE", "1", "500.00");
    // The ward's pending request for the examination, which the report to the nurses serves.
    s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, Status) "
                          "values ('WC', 'I', '000104512', '2410115', 'WC004', 'P')"));
    // A column of the row the procedure wrote, with the value it must hold (numbers compared as numbers).
    struct Column { const char* name; QVariant value; };
    struct Case {
        ChargeTarget target;
        std::function<void(ChargePosting&)> post;
        const char* statement;
        const char* row;  // selects the one row the procedure wrote or changed
        std::vector<Column> columns;
    };
    const Case cases[] = {
        {inPatient(), [&](ChargePosting& p) { p.postInPatientExam(exam, QStringLiteral("C300W")); },
         "RADIOLOGY..spOB_SaveInCharge '4','2410115','WC004','FIRST TRIMESTER ULTRASOUND','1','1300.00','000104512','D0210',"
         "'301-A','E1001','C300W','','','3','','','','','77','RAFAEL TOLENTINO BUENCAMINO','','','WC','12.5'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'WC004' and PatientType = 'I'",
         {{"IDNum", "2410115"}, {"HospNum", "000104512"}, {"Description", "FIRST TRIMESTER ULTRASOUND"}, {"Department", "WC"},
          {"Quantity", 1.0}, {"Amount", 1300.0}, {"Film3", 3.0}, {"Film1", 0.0}, {"RequestValue", "77"}, {"DoctorID", "D0210"},
          {"DoctorName", "RAFAEL TOLENTINO BUENCAMINO"}, {"RoomID", "301-A"}, {"UserID", "E1001"}, {"Markup", 12.5}, {"Status", "W"}}},
        {outPatient(), [&](ChargePosting& p) { p.postOutPatientExam(exam, QStringLiteral("C300W")); },
         "RADIOLOGY..spOB_SaveOutCharge 'OPD2410-0451','WC004','1','1300.00','000104512','D0210','E1001','C300W','OPD',"
         "'','','3','','','','','77','RAFAEL TOLENTINO BUENCAMINO','0','WC'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'WC004' and PatientType = 'O'",
         {{"IDNum", "OPD2410-0451"}, {"HospNum", "000104512"}, {"Department", "WC"}, {"Quantity", 1.0}, {"Amount", 1300.0},
          {"Film3", 3.0}, {"RequestValue", "77"}, {"RoomID", "OPD"}, {"UserID", "E1001"}, {"Status", "W"}}},
        {outPatient(), [&](ChargePosting& p) { p.markPaid(exam); }, "RADIOLOGY..spRadio_CashUpdate 'OR0051234 ','WC004','WC'",
         "select * from RADIOLOGY..tbKRAVCashPayment where ItemID = 'WC004'",
         {{"ORNumber", "OR0051234"}, {"RevenueID", "WC"}}},
        {inPatient(), [&](ChargePosting& p) { p.postDoctorFee(fee, QStringLiteral("C300W")); },
         "RADIOLOGY..spOB_DoctorCharge 'I','C300W','2410115','D0214','500.00','E1001'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'D0214'",
         {{"IDNum", "2410115"}, {"PatientType", "I"}, {"Department", "MD"}, {"ItemType", "D"}, {"Quantity", 1.0}, {"Amount", 500.0},
          {"DoctorID", "D0214"}, {"UserID", "E1001"}}},
        {outPatient(), [&](ChargePosting& p) { p.postDoctorFee(fee, QStringLiteral("OR7")); },
         "RADIOLOGY..spOB_DoctorCharge 'O','OR7','OPD2410-0451','D0214','500.00','E1001'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'OR7'",
         {{"IDNum", "OPD2410-0451"}, {"PatientType", "O"}, {"ExamID", "D0214"}, {"Amount", 500.0}, {"UserID", "E1001"}}},
        {inPatient(), [&](ChargePosting& p) { p.reportToNurses(exam); },
         "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'",
         "select * from STATION..tbNurseRequest where IdNum = '2410115' and ItemID = 'WC004'",
         {{"Status", "S"}, {"HospNum", "000104512"}}},
    };
    for (const Case& c : cases) {
        s.clearSent();
        ChargePosting posting(SQLConnection(), c.target);
        EXPECT_NO_THROW(c.post(posting)) << c.statement;
        ASSERT_FALSE(s.sent().empty()) << c.statement;
        EXPECT_EQ(s.sent().front(), QString::fromLatin1(c.statement));
        db::Recordset row = s.query(QString::fromLatin1(c.row));
        ASSERT_EQ(row.recordCount(), 1) << c.row;
        for (const Column& col : c.columns) {
            const QString name = QString::fromLatin1(col.name);
            if (col.value.typeId() == QMetaType::Double) EXPECT_EQ(row.number(name), col.value.toDouble()) << c.row << ": " << col.name;
            else EXPECT_EQ(row.text(name), col.value.toString()) << c.row << ": " << col.name;
        }
    }
}

TEST_F(PostingTest, ASupplyPostsItsStockCardThenItsLineWithTheAmountAsExactMoney) {
    ChargeItem supply = item("CS", "100232", "PROBE COVER", "3", "105.15");
    supply.location = QStringLiteral("233");
    ChargePosting posting(SQLConnection(), inPatient());
    posting.postSupply(supply, QStringLiteral("C300W"), supply.location);
    db::Recordset card = s.query(QStringLiteral("select * from BUILD_FILE..tbInvStockCard where RefNum = 'C300W'"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.number("Quantity"), 3);
    EXPECT_EQ(card.text("Amount"), "105.15");
    EXPECT_EQ(card.text("StockLocation"), "CS");
    EXPECT_EQ(card.text("LocationID"), "233");
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveRequestOnly 'WC','000104512','2410115','100232','D0210','3','105.15',"
                                    "'301-A','C300W','CS','E1001'"}));
}

TEST_F(PatientChecksTest, ABillClosesTheAccountOnlyOnTheServersToday) {
    struct Case { const char* billingDate; bool closed; };
    const Case cases[] = {
        {"", false}, {"   ", false}, {"10/16/2024", true}, {"2024-10-16 08:00:00", true}, {" 10/16/2024 11:30:00 AM", true},
        {"10/15/2024", false}, {"2024-10-17", false},
    };
    const PatientChecks checks(SQLConnection());
    for (const Case& c : cases) EXPECT_EQ(checks.accountClosedToday(QString::fromLatin1(c.billingDate)), c.closed) << c.billingDate;
    EXPECT_TRUE(checks.isPersonalAccount(QStringLiteral("000104516"), QStringLiteral("000104516")));
    EXPECT_FALSE(checks.isPersonalAccount(QStringLiteral("000104516"), QStringLiteral("ACC-0001")));
}

TEST_F(PatientChecksTest, TheCashBasisMarkAllowsRefusesOrFindsNoAdmission) {
    s.exec(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, HospNum, OkeyOB, AdmissionTypeID) values ('A1', 'H1', 1, 'RG');\n"
                          "insert into PATIENT_DATA..tbPatient2 (IdNum, HospNum, OkeyOB, AdmissionTypeID) values ('A2', 'H2', 0, 'PZ');\n"
                          "insert into PATIENT_DATA..tbPatient2 (IdNum, HospNum, OkeyOB, AdmissionTypeID) values ('A3', 'H3', NULL, 'RG')"));
    using Credit = PatientChecks::Credit;
    const PatientChecks checks(SQLConnection());
    EXPECT_EQ(checks.admissionCredit(QStringLiteral(" A1 ")), Credit::Allowed);
    EXPECT_EQ(checks.admissionCredit(QStringLiteral("A2")), Credit::CashBasisOnly);
    EXPECT_EQ(checks.admissionCredit(QStringLiteral("A3")), Credit::Allowed);  // no mark: no restriction
    EXPECT_EQ(checks.admissionCredit(QStringLiteral("A9")), Credit::NotOnFile);
    EXPECT_TRUE(checks.isPirennaAdmission(QStringLiteral("A2")));
    EXPECT_FALSE(checks.isPirennaAdmission(QStringLiteral("A1")));
    EXPECT_FALSE(checks.isPirennaAdmission(QStringLiteral("A9")));
}

TEST_F(PatientChecksTest, RegistrationsAndHmoAccounts) {
    s.exec(QStringLiteral(
        "insert into PATIENT_DATA..tbCompany (AccountNum, Company, CompanyClassID) values ('H-1', 'SOME HMO', 'H');\n"
        "insert into PATIENT_DATA..tbCompany (AccountNum, Company, CompanyClassID) values ('C-1', 'SOME FIRM', 'C');\n"
        "insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, OPDStatus) values ('O1', 'H1', 'H-1', 'A');\n"
        "insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, OPDStatus) values ('O2', 'H2', 'C-1', ' R ');\n"
        "insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, OPDStatus) values ('O3', 'H3', 'C-1', NULL)"));
    const PatientChecks checks(SQLConnection());
    EXPECT_TRUE(checks.isRegistrationActive(QStringLiteral(" O1 ")));
    EXPECT_FALSE(checks.isRegistrationActive(QStringLiteral("O2")));
    EXPECT_TRUE(checks.isRegistrationActive(QStringLiteral("O3")));
    EXPECT_FALSE(checks.isRegistrationActive(QStringLiteral("O9")));
    EXPECT_TRUE(checks.isHMO(QStringLiteral("O1 ")));
    EXPECT_FALSE(checks.isHMO(QStringLiteral("O2")));
    EXPECT_FALSE(checks.isHMO(QStringLiteral("O9")));
}

TEST_F(Domain, TheLegendListsTheSectionsActiveDepartmentsInOrder) {
    s.exec(QStringLiteral(
        "insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OBActive) values ('WC', 'WOMEN''S ULTRASOUND', 'Y');\n"
        "insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OBActive) values ('LB', 'LABORATORY', 'N');\n"
        "insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OBActive) values ('CS', 'CENTRAL SUPPLY', 'Y')"));
    EXPECT_EQ(ChargeLists(SQLConnection()).departmentLegend(), (QStringList{"WC-WOMEN'S ULTRASOUND", "CS-CENTRAL SUPPLY"}));
}
