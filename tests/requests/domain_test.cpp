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
#include <memory>
#include <gtest/gtest.h>

using namespace charges;

namespace {

// A schema without demo rows, the counter at 300 with its switch off, the server's day fixed.
class Domain : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed so every test sees one server day and hour; accountClosedToday's
        // cases are matched against that day, and the supply card's time can be told apart from
        // it.
        db::setServerClock([] { return QDateTime(QDate(2024, 10, 16), QTime(15, 0)); });
        // Delete then insert leaves exactly one counter row, CSlip 300 with Switch '0', so every
        // save in these tests draws the reference C300W unless the test changes the counter.
        s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD;\n"
                              "insert into RADIOLOGY..tbKRAVOPD (CSlip, Switch) values (300, '0')"));
        // The log of sent statements is emptied after the setup's own statements, so sent() holds
        // only what a test causes; the exact three-statement list in the first counter test
        // depends on this.
        s.clearSent();
    }
    // An empty function is handed back so the fixed clock does not carry over into other tests.
    void TearDown() override { db::setServerClock({}); }
    // What the saves wrote is taken away, their takings are pending again and the counter is back
    // at 300: the next save starts from the same store.
    void undoSaves() {
        // Runs before each case of the table-driven tests: request, cash payment, stock card and
        // take-over rows go, assessments and nurse requests are marked pending again and CSlip is
        // reset to 300, so each case again expects C300W and finds its ward request at 'P'.
        s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVRequest;\n"
                              "delete from RADIOLOGY..tbKRAVCashPayment;\n"
                              "delete from BUILD_FILE..tbInvStockCard;\n"
                              "delete from BILLING..tbCashTakeOver;\n"
                              "update BILLING..tbCashAssessment set Status = NULL;\n"
                              "update STATION..tbNurseRequest set Status = 'P';\n"
                              "update RADIOLOGY..tbKRAVOPD set CSlip = 300"));
    }

    // The schema starts with no demo rows, so every row a test reads is one the test or the code
    // under test wrote.
    requests_test::Session s{hospital::Data::SchemaOnly};
    // The counter shared by the counter tests; the posting tests build their own ChargePosting per
    // case instead.
    ChargeSlipCounter counter{SQLConnection()};
};

using CounterTest = Domain;
using PostingTest = Domain;
using PatientChecksTest = Domain;

}  // namespace

// nextCounter gives the stored CSlip as text, and settings() reports whether the row exists, its
// counter and its switch ('0' reads as off, '1' as on).
TEST_F(CounterTest, ReadsTheNextCounterAndTheSwitchAsStored) {
    EXPECT_EQ(counter.nextCounter(), "300");
    ChargeSlipCounter::Settings stored = counter.settings();
    EXPECT_TRUE(stored.found);
    EXPECT_EQ(stored.counter, "300");
    EXPECT_FALSE(stored.labelsOn);
    // The switch is changed behind the counter's back; the next settings() call sees it, so
    // settings are read from the table on each call and not cached.
    s.exec(QStringLiteral("update RADIOLOGY..tbKRAVOPD set Switch = '1'"));
    EXPECT_TRUE(counter.settings().labelsOn);
    // Each reading sends the statement it always sent.
    EXPECT_EQ(s.sent(), (std::vector<QString>{"select CSLip from Radiology..tbKRAVOPD ", "Select * from Radiology..tbKRAVOPD",
                                              "Select * from Radiology..tbKRAVOPD"}));

    // With no counter row, nextCounter returns an empty string and settings().found is false,
    // instead of an error being thrown.
    s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD"));
    EXPECT_EQ(counter.nextCounter(), "");
    EXPECT_FALSE(counter.settings().found);
}

// set() sends the profile procedure with the new number quoted as text and signals the new value
// once; sent() holds only that procedure, so no select reads the value back.
TEST_F(CounterTest, SettingTheCounterSignalsItWithoutReadingItBack) {
    QSignalSpy changed(&ChargeSlipCounter::notifier(), &ChargeSlipCounterNotifier::nextCounterChanged);
    counter.set(4500);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), "4500");
    EXPECT_EQ(s.sent(), (std::vector<QString>{"Radiology..spOB_ChargeslipProfile '4500'"}));
    // A draw returns the counter wrapped as C<number>W; after set(4500) that is C4500W, as 300
    // gives C300W in the posting tests.
    EXPECT_EQ(counter.draw(), "C4500W");
    EXPECT_TRUE(changed.size() == 1) << "a draw inside a save is not signalled: the save may still roll back";
}

// Turning the labels on writes Switch '1', signals labelsSwitched(true) and also signals the
// current counter (300); turning them off writes '0' and signals only the switch.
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
    // With the row deleted, setLabelsOn still signals the switch (the third labelsSwitched),
    // signals no counter and does not create a row.
    counter.setLabelsOn(true);
    EXPECT_EQ(switched.size(), 3);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVOPD")), "0");
}

// isIssued(n) asks whether a request row already carries C<n>W; the match is exact, so the row
// C300W makes 300 issued but not 30, whose slip would be C30W.
TEST_F(CounterTest, ANumberIsIssuedOnceALineCarriesIt) {
    EXPECT_FALSE(counter.isIssued(QStringLiteral("300")));
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, ExamID) values ('C300W', 'WC001')"));
    EXPECT_TRUE(counter.isIssued(QStringLiteral("300")));
    EXPECT_FALSE(counter.isIssued(QStringLiteral("30")));
    // The check goes through the laboratory verification procedure with the wrapped number, not
    // through a select on the request table.
    EXPECT_EQ(s.sentStarting(QStringLiteral("Laboratory..Verifiy_Chargeslip")).front(), "Laboratory..Verifiy_Chargeslip 'C300W'");
}

// The one retry rule: only what another workstation caused and need not recur is tried again; a
// refusal for good never is.
TEST(RetryRule, OnlyFailuresAnotherWorkstationCausedAreRetried) {
    using db::ErrorKind;
    // Each error kind paired with whether triedAgain should retry it.
    struct Case { ErrorKind kind; bool again; };
    // Only Busy and ChangedByAnother are retried; every other kind listed here, including Refused
    // and Unavailable, is not.
    const Case cases[] = {
        {ErrorKind::Busy, true},           {ErrorKind::ChangedByAnother, true}, {ErrorKind::Refused, false},
        {ErrorKind::Other, false},         {ErrorKind::MissingObject, false},   {ErrorKind::BadValue, false},
        {ErrorKind::Unavailable, false},   {ErrorKind::ReadOnly, false},
    };
    // The kind's name goes into the failure message, so a wrong entry is named in the output.
    for (const Case& c : cases)
        EXPECT_EQ(db::triedAgain(db::Error(QStringLiteral("in the way"), c.kind)), c.again) << platform::kindName(c.kind);
}

namespace {

// The demo in-patient supplies the numbers seen in the expected statements (2410115, 000104512,
// D0210, 301-A); the doctor's name, user E1001, section WC and markup 12.5 are set here and appear
// at the end of spOB_SaveInCharge.
ChargeTarget inPatient() {
    ChargeTarget t = support::demo::target(support::demo::dimaculangan());
    t.doctorName = QStringLiteral("RAFAEL TOLENTINO BUENCAMINO");
    t.user = QStringLiteral("E1001");
    t.section = QStringLiteral("WC");
    t.markupPercent = Decimal::fromText(QStringLiteral("12.5"));
    return t;
}

// Built on inPatient, so doctor, user, section and markup carry over; only the patient kind,
// number and room come from the out-patient demo.
ChargeTarget outPatient() {
    ChargeTarget t = inPatient();
    const charges::PatientDetails malabanan = support::demo::malabanan();
    t.patient = ChargeTarget::Patient::Out;
    t.patientNumber = malabanan.patientNumber;
    t.room = malabanan.room;
    // The trailing space is kept: spRadio_CashUpdate receives 'OR0051234 ' as given, while the
    // stored ORNumber is compared as OR0051234.
    t.orNumber = QStringLiteral("OR0051234 ");
    return t;
}

// Builds a plain line from text fields; quantity and amount are parsed from text, so values like
// 105.15 stay exact decimals.
ChargeItem item(const char* department, const char* code, const char* exam, const char* quantity, const char* amount) {
    ChargeItem i;
    i.department = QString::fromLatin1(department);
    i.code = QString::fromLatin1(code);
    i.exam = QString::fromLatin1(exam);
    i.quantity = Decimal::fromText(QString::fromLatin1(quantity));
    i.amount = Money::fromText(QString::fromLatin1(amount));
    // Seven empty film slots; in spOB_SaveInCharge they fill the seven fields after the reference,
    // so films[2] = "3" becomes the third of them ('', '', '3', '', '', '', '') and the Film3
    // column.
    for (int k = 0; k < 7; ++k) i.films << QString();
    return i;
}

}  // namespace

// One line of each kind is posted alone; the test checks both the exact text of its procedure call
// and the row that call left.
TEST_F(PostingTest, EachKindOfLineGoesToItsProcedureInTheDocumentedOrderAndWritesItsRow) {
    ChargeItem exam = item("WC", "WC004", "FIRST TRIMESTER ULTRASOUND", "1", "1300.00");
    // Film1 is left empty and reads back as 0 in its numeric column, while Film3 reads back as 3.
    exam.films[2] = QStringLiteral("3");
    // requestValue 77 is sent as text right after the seven film fields and stored in
    // RequestValue.
    exam.requestValue = QStringLiteral("77");
    ChargeItem fee = item("MD", "D0214", "PROF. FEE", "1", "500.00");
    // The same save methods route a DoctorFee line to spOB_DoctorCharge with the patient type 'I'
    // or 'O' first.
    fee.kind = ChargeKind::DoctorFee;
    // The ward's pending request for the examination, which the report to the nurses serves.
    s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, Status) "
                          "values ('WC', 'I', '000104512', '2410115', 'WC004', 'P')"));
    // A column of the row the procedure wrote, with the value it must hold (numbers compared as numbers).
    struct Column { const char* name; QVariant value; };
    // One posting: who is charged, which save is called, the statement expected and the columns of
    // the row it wrote.
    struct Case {
        ChargeTarget target;
        std::function<void(ChargePosting&)> post;
        const char* statement;
        const char* row;  // selects the one row the procedure wrote or changed
        std::vector<Column> columns;
    };
    // With no OR number an out-patient examination goes through spOB_SaveOutCharge under the drawn
    // reference; with one (the next case) it goes through spRadio_CashUpdate and a cash payment
    // row.
    ChargeTarget unpaid = outPatient();
    unpaid.orNumber.clear();
    // A doctor's fee for a paid out-patient takes the OR number as its reference (RefNum 'OR7')
    // instead of drawing C300W.
    ChargeTarget paidUnderOR7 = outPatient();
    paidUnderOR7.orNumber = QStringLiteral("OR7");
    const Case cases[] = {
        {inPatient(), [&](ChargePosting& p) { p.saveInPatientLines({exam}, false); },
         "RADIOLOGY..spOB_SaveInCharge '4','2410115','WC004','FIRST TRIMESTER ULTRASOUND','1','1300.00','000104512','D0210',"
         "'301-A','E1001','C300W','','','3','','','','','77','RAFAEL TOLENTINO BUENCAMINO','','','WC','12.5'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'WC004' and PatientType = 'I'",
         {{"IDNum", "2410115"}, {"HospNum", "000104512"}, {"Description", "FIRST TRIMESTER ULTRASOUND"}, {"Department", "WC"},
          {"Quantity", 1.0}, {"Amount", 1300.0}, {"Film3", 3.0}, {"Film1", 0.0}, {"RequestValue", "77"}, {"DoctorID", "D0210"},
          {"DoctorName", "RAFAEL TOLENTINO BUENCAMINO"}, {"RoomID", "301-A"}, {"UserID", "E1001"}, {"Markup", 12.5}, {"Status", "W"}}},
        {unpaid, [&](ChargePosting& p) { p.saveOutPatientLines({exam}); },
         "RADIOLOGY..spOB_SaveOutCharge 'OPD2410-0451','WC004','1','1300.00','000104512','D0210','E1001','C300W','OPD',"
         "'','','3','','','','','77','RAFAEL TOLENTINO BUENCAMINO','0','WC'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'WC004' and PatientType = 'O'",
         {{"IDNum", "OPD2410-0451"}, {"HospNum", "000104512"}, {"Department", "WC"}, {"Quantity", 1.0}, {"Amount", 1300.0},
          {"Film3", 3.0}, {"RequestValue", "77"}, {"RoomID", "OPD"}, {"UserID", "E1001"}, {"Status", "W"}}},
        {outPatient(), [&](ChargePosting& p) { p.saveOutPatientLines({exam}); }, "RADIOLOGY..spRadio_CashUpdate 'OR0051234 ','WC004','WC'",
         "select * from RADIOLOGY..tbKRAVCashPayment where ItemID = 'WC004'",
         {{"ORNumber", "OR0051234"}, {"RevenueID", "WC"}}},
        {inPatient(), [&](ChargePosting& p) { p.saveInPatientLines({fee}, false); },
         "RADIOLOGY..spOB_DoctorCharge 'I','C300W','2410115','D0214','500.00','E1001'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W' and ExamID = 'D0214'",
         {{"IDNum", "2410115"}, {"PatientType", "I"}, {"Department", "MD"}, {"ItemType", "D"}, {"Quantity", 1.0}, {"Amount", 500.0},
          {"DoctorID", "D0214"}, {"UserID", "E1001"}}},
        {paidUnderOR7, [&](ChargePosting& p) { p.saveOutPatientLines({fee}); },
         "RADIOLOGY..spOB_DoctorCharge 'O','OR7','OPD2410-0451','D0214','500.00','E1001'",
         "select * from RADIOLOGY..tbKRAVRequest where RefNum = 'OR7'",
         {{"IDNum", "OPD2410-0451"}, {"PatientType", "O"}, {"ExamID", "D0214"}, {"Amount", 500.0}, {"UserID", "E1001"}}},
        {inPatient(), [&](ChargePosting& p) { p.saveInPatientLines({exam}, true); },
         "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'",
         "select * from STATION..tbNurseRequest where IdNum = '2410115' and ItemID = 'WC004'",
         {{"Status", "S"}, {"HospNum", "000104512"}}},
    };
    // Each case gets a clean store, an empty log and a fresh ChargePosting, so the drawn reference
    // is again C300W and earlier cases leave no rows behind.
    for (const Case& c : cases) {
        undoSaves();
        s.clearSent();
        ChargePosting posting(SQLConnection(), c.target);
        EXPECT_NO_THROW(c.post(posting)) << c.statement;
        const QString statement = QString::fromLatin1(c.statement);
        // The first word of the expected statement is the procedure name; only statements starting
        // with it plus a space are compared, so other reads the save sends do not matter.
        const auto sent = s.sentStarting(statement.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
        ASSERT_FALSE(sent.empty()) << c.statement;
        EXPECT_EQ(sent.front(), statement);
        // The row query must pick out exactly one row, which shows the procedure wrote one row and
        // not a duplicate.
        db::Recordset row = s.query(QString::fromLatin1(c.row));
        ASSERT_EQ(row.recordCount(), 1) << c.row;
        for (const Column& col : c.columns) {
            const QString name = QString::fromLatin1(col.name);
            // Columns given as doubles are compared as numbers (Quantity 1.0, Markup 12.5); all
            // others as text, so "77" and "W" must match exactly.
            if (col.value.typeId() == QMetaType::Double) EXPECT_EQ(row.number(name), col.value.toDouble()) << c.row << ": " << col.name;
            else EXPECT_EQ(row.text(name), col.value.toString()) << c.row << ": " << col.name;
        }
    }
}

// A supply line returns the drawn reference and posts first a stock card and then the request row
// through spOB_SaveRequestOnly.
TEST_F(PostingTest, ASupplyPostsItsStockCardThenItsLineWithTheAmountAsExactMoney) {
    ChargeItem supply = item("CS", "100232", "PROBE COVER", "3", "105.15");
    supply.kind = ChargeKind::Supply;
    supply.location = QStringLiteral("233");
    ChargePosting posting(SQLConnection(), inPatient());
    EXPECT_EQ(posting.saveInPatientLines({supply}, false), "C300W");
    // The card is stamped with the workstation's clock (the server's reads 3 P.M.).
    const auto cardSent = s.sentStarting(QStringLiteral("BUILD_FILE..spInv_AppendStockCard"));
    // Exactly one card statement is sent for the single supply line.
    ASSERT_EQ(cardSent.size(), 1u);
    EXPECT_TRUE(cardSent[0].contains(QStringLiteral("'100232','10/16/2024 10:30','C300W'"))) << cardSent[0].toStdString();
    db::Recordset card = s.query(QStringLiteral("select * from BUILD_FILE..tbInvStockCard where RefNum = 'C300W'"));
    ASSERT_EQ(card.recordCount(), 1);
    // Amount is read as text and must be 105.15 exactly; the card's StockLocation is the line's
    // department (CS) and its LocationID the line's location (233).
    EXPECT_EQ(card.number("Quantity"), 3);
    EXPECT_EQ(card.text("Amount"), "105.15");
    EXPECT_EQ(card.text("StockLocation"), "CS");
    EXPECT_EQ(card.text("LocationID"), "233");
    // The request row's call sends section, hospital number, admission number, item code, doctor,
    // quantity, amount, room, reference, department and user, in that order.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveRequestOnly 'WC','000104512','2410115','100232','D0210','3','105.15',"
                                    "'301-A','C300W','CS','E1001'"}));
}

// A save made on another connection than the login's (another workstation's, or a save of its
// own) posts its supply's stock card on that connection, as the save's user, inside the save:
// the card and the line stand together, and a save refused after the card leaves neither.
TEST_F(PostingTest, ASaveOnASecondConnectionPostsItsStockCardInsideItself) {
    // The second connection's statements are collected through its own observer, since s.sent()
    // follows only the login's connection.
    std::unique_ptr<db::Connection> other = s.db.openAnother();
    std::vector<QString> sentThere;
    other->setObserver([&](const db::Statement& st) { sentThere.push_back(st.render()); });
    ChargeItem supply = item("CS", "100232", "PROBE COVER", "3", "105.15");
    supply.kind = ChargeKind::Supply;
    supply.location = QStringLiteral("233");
    ChargeTarget target = inPatient();
    target.user = QStringLiteral("E2002");  // not the login's user (E1001)
    // ifnull makes the sum 0 when no stock row matches, so before and after can be compared even
    // on an empty stock table.
    const QString onHand = QStringLiteral("select ifnull(sum(OnHand), 0) from BUILD_FILE..tbInvStock where ItemID = '100232' and LocationID = '233'");
    const QString before = s.scalar(onHand);

    // A second supply without its item code is refused after the first line's card was posted.
    ChargeItem noCode = supply;
    // The copy differs from the good supply only in its cleared item code.
    noCode.code.clear();
    // The first line's card is posted before the second line is refused; afterwards no card exists
    // and the stock on hand is unchanged, so the card was undone with the rest of the save.
    EXPECT_THROW(ChargePosting(*other, target).saveInPatientLines({supply, noCode}, false), db::Error);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from BUILD_FILE..tbInvStockCard")), "0");
    EXPECT_EQ(s.scalar(onHand), before);

    s.clearSent();
    sentThere.clear();
    EXPECT_EQ(ChargePosting(*other, target).saveInPatientLines({supply}, false), "C300W");
    // A successful save on the second connection sends its card there and nothing to the login's
    // connection.
    EXPECT_TRUE(s.sentStarting(QStringLiteral("BUILD_FILE..spInv_AppendStockCard")).empty()) << "nothing on the login's connection";
    std::vector<QString> cards;
    for (const QString& st : sentThere)
        if (st.startsWith(QLatin1String("BUILD_FILE..spInv_AppendStockCard"))) cards.push_back(st);
    ASSERT_EQ(cards.size(), 1u);
    // The quantity and the amount go as text, as every other value.
    EXPECT_TRUE(cards[0].contains(QStringLiteral("'C300W','3','0','105.15','E2002','PRN'"))) << cards[0].toStdString();
    db::Recordset card = s.query(QStringLiteral("select * from BUILD_FILE..tbInvStockCard where RefNum = 'C300W'"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.number("Quantity"), 3);
    EXPECT_EQ(card.text("Amount"), "105.15");
    EXPECT_EQ(card.text("UserID"), "E2002");
    // The stored line reads back as item 100232, quantity 3.0 and amount 105.15 once concatenated.
    EXPECT_EQ(s.scalar(QStringLiteral("select ExamID || ' ' || Quantity || ' ' || Amount from RADIOLOGY..tbKRAVRequest where RefNum = 'C300W'")),
              "100232 3.0 105.15");
}

namespace {

// The procedures a save sent, in order (the charge-slip counter's own check of a number left out).
std::vector<QString> proceduresSent(const requests_test::Session& s) {
    // Keeps the first word of each logged statement when it has a database-qualified name;
    // "RADIOLOGY..spOB_SaveInCharge '4',…" gives RADIOLOGY..spOB_SaveInCharge, while a plain
    // select and the counter's Verifiy_Chargeslip check are dropped.
    std::vector<QString> out;
    for (const QString& statement : s.sent()) {
        const QString first = statement.section(QLatin1Char(' '), 0, 0);
        if (first.contains(QLatin1String("..")) && first != QLatin1String("Laboratory..Verifiy_Chargeslip")) out.push_back(first);
    }
    return out;
}

}  // namespace

// Each road's save, without a window: the statements of its lines in the order it sends them,
// under the reference it gives back, and nothing sent when a line of it is refused.
TEST_F(PostingTest, EachSaveSendsItsLinesStatementsInItsOrder) {
    // handedOver is the same examination with handedOver set, which changes the route on the paid
    // and cash roads.
    ChargeItem exam = item("WC", "WC004", "FIRST TRIMESTER ULTRASOUND", "1", "1300.00");
    ChargeItem handedOver = exam;
    handedOver.handedOver = true;
    ChargeItem fee = item("MD", "D0214", "PROF. FEE", "1", "500.00");
    fee.kind = ChargeKind::DoctorFee;
    ChargeItem supply = item("CS", "100232", "PROBE COVER", "2", "70.00");
    supply.kind = ChargeKind::Supply;
    supply.location = QStringLiteral("233");
    // A paid assessment, an unpaid one, and the ward's requests of both patients.
    s.exec(QStringLiteral(
        "insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, "
        "Ornumber) values ('A77', '000104512', 'OPD2410-0451', 'WC', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1300, 'OR0051234'), "
        "('A78', '000104512', 'OPD2410-0451', 'WC', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1300, NULL);\n"
        "insert into STATION..tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, Quantity, Status) values "
        "('WC', 'I', '000104512', '2410115', 'WC004', 1, 'P'), ('WC', 'I', '000104512', '2410115', '100232', 2, 'P'), "
        "('WC', 'O', '000104512', 'OPD2410-0451', 'WC004', 1, 'P'), ('WC', 'O', '000104512', 'OPD2410-0451', '100232', 2, 'P')"));
    // paid takes over OR0051234, the OR number on assessment A77; assessed takes over A78, the
    // assessment with no OR number, on an unpaid target.
    ChargeTarget unpaid = outPatient();
    unpaid.orNumber.clear();
    ChargeTarget paid = outPatient();
    paid.takeOverNumber = QStringLiteral("OR0051234");
    ChargeTarget assessed = unpaid;
    assessed.takeOverNumber = QStringLiteral("A78");
    // Used in the expected lists wherever a supply's stock card is posted.
    const QString stockCard = QStringLiteral("BUILD_FILE..spInv_AppendStockCard");
    struct Case {
        const char* road;
        ChargeTarget target;
        std::function<QString(ChargePosting&)> save;
        const char* reference;
        std::vector<QString> sent;
        // An empty string means a card whose LocationID reads back empty, as on the two ward
        // roads; nullptr means no card at all.
        const char* cardLocation;  // the location the supply's stock card was posted at (nullptr: no card)
    };
    // In-patient saves follow each line with spRadio_InNurseUpdate when reported; the out-patient
    // ward road posts no nurse update after its supply; the paid roads return the OR number as
    // reference, and the cash roads post no stock card.
    const Case cases[] = {
        {"in-patient, reported", inPatient(), [&](ChargePosting& p) { return p.saveInPatientLines({exam, fee, supply}, true); },
         "C300W",
         {"RADIOLOGY..spOB_SaveInCharge", "RADIOLOGY..spRadio_InNurseUpdate", "RADIOLOGY..spOB_DoctorCharge",
          "RADIOLOGY..spRadio_InNurseUpdate", stockCard, "RADIOLOGY..spOB_SaveRequestOnly", "RADIOLOGY..spRadio_InNurseUpdate"},
         "233"},
        {"in-patient ward request", inPatient(), [&](ChargePosting& p) { return p.saveWardLines({exam, supply}); }, "C300W",
         {"RADIOLOGY..spOB_NurseRequestByIdNum", "RADIOLOGY..spOB_SaveInCharge", "RADIOLOGY..spRadio_InNurseUpdate", stockCard,
          "RADIOLOGY..spOB_SaveRequestOnly", "RADIOLOGY..spRadio_InNurseUpdate"},
         ""},
        {"out-patient ward request", unpaid, [&](ChargePosting& p) { return p.saveWardLines({exam, supply}); }, "C300W",
         {"RADIOLOGY..spOB_NurseRequestByIdNum", "RADIOLOGY..spOB_SaveOutCharge", "RADIOLOGY..spRadio_InNurseUpdate", stockCard,
          "RADIOLOGY..spOB_SaveRequestOnly"},
         ""},
        {"out-patient, paid", paid, [&](ChargePosting& p) { return p.saveOutPatientLines({handedOver, fee, supply}); }, "OR0051234",
         {"RADIOLOGY..spKRAV_LoadChargeSlip", "RADIOLOGY..spMRI_ListOutExams", "RADIOLOGY..spRadio_CashUpdate",
          "RADIOLOGY..spOB_SaveOutCharge", "RADIOLOGY..spOB_DoctorCharge", stockCard, "RADIOLOGY..spOB_SaveRequestOnly"},
         "233"},
        {"out-patient, an examination added to a paid request", paid, [&](ChargePosting& p) { return p.saveOutPatientLines({exam}); },
         "OR0051234", {"RADIOLOGY..spKRAV_LoadChargeSlip", "RADIOLOGY..spRadio_CashUpdate", "RADIOLOGY..spOB_SaveOutCharge"}, nullptr},
        {"cash, paid", paid, [&](ChargePosting& p) { return p.saveCashLines({handedOver}); }, "OR0051234",
         {"RADIOLOGY..spKRAV_LoadChargeSlip", "RADIOLOGY..spMRI_ListOutExams", "RADIOLOGY..spRadio_CashUpdate",
          "RADIOLOGY..spMRI_SaveCashRequest"},
         nullptr},
        // Unpaid: the cash list read before the save tells that the patient has another number
        // listed with WC004 (the O.R.'s), whose lines are read through the same list before the
        // save; inside it, the save reads its own number's lines before its line and after (its
        // line left the list: the other number's are not read again), never the cash list.
        {"cash, assessed", assessed, [&](ChargePosting& p) { return p.saveCashLines({handedOver}); }, "C300W",
         {"RADIOLOGY..spRadio_CashList", "RADIOLOGY..spMRI_ListOutExams", "RADIOLOGY..spMRI_ListOutExams",
          "RADIOLOGY..spMRI_SaveCashRequest", "RADIOLOGY..spMRI_ListOutExams"},
         nullptr},
    };
    // Each road starts from a clean store and an empty log; a save that throws leaves reference
    // empty, and the reference check reports it.
    for (const Case& c : cases) {
        undoSaves();
        s.clearSent();
        ChargePosting posting(SQLConnection(), c.target);
        QString reference;
        EXPECT_NO_THROW(reference = c.save(posting)) << c.road;
        EXPECT_EQ(reference, QString::fromLatin1(c.reference)) << c.road;
        EXPECT_EQ(proceduresSent(s), c.sent) << c.road;
        // The card is looked up by the reference the save returned, bound as a parameter, so paid
        // roads are checked under OR0051234 and the others under C300W.
        db::Recordset card = s.query(QStringLiteral("select LocationID from BUILD_FILE..tbInvStockCard where RefNum = ?"), {reference});
        // Roads without a supply, or whose supply posts no card, must leave no card under their
        // reference.
        if (!c.cardLocation) {
            EXPECT_TRUE(card.eof()) << c.road;
            continue;
        }
        ASSERT_EQ(card.recordCount(), 1) << c.road;
        EXPECT_EQ(card.text("LocationID"), QString::fromLatin1(c.cardLocation)) << c.road;
    }

    // A handed-over examination taken over meanwhile (here, by the paid save above): the save is
    // refused, and none of its lines, nor its payment mark, stands.
    undoSaves();
    // A first cash save takes over the handed-over examination under OR0051234, so the next save
    // meets it already taken.
    ChargePosting(SQLConnection(), paid).saveCashLines({handedOver});
    s.clearSent();
    try {
        // The fee comes first, so it is sent before the handed-over line is refused; the counts
        // below show it does not remain.
        ChargePosting(SQLConnection(), paid).saveOutPatientLines({fee, handedOver});
        ADD_FAILURE() << "a line taken over twice was saved";
    } catch (const db::Error& e) {
        // The refusal is of kind Refused, which the retry rule above never retries.
        EXPECT_EQ(e.kind(), db::ErrorKind::Refused) << e.message().toStdString();
    }
    // Only the first save's request row and cash payment remain; the refused save added neither
    // its fee line nor a payment mark.
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'OR0051234'")), "1");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCashPayment")), "1");
}

// accountClosedToday is true only when the billing text names the server's fixed day; blank or
// all-space text is false, several date and time formats are accepted, leading spaces included,
// and the day before or after is false.
TEST_F(PatientChecksTest, ABillClosesTheAccountOnlyOnTheServersToday) {
    struct Case { const char* billingDate; bool closed; };
    const Case cases[] = {
        {"", false}, {"   ", false}, {"10/16/2024", true}, {"2024-10-16 08:00:00", true}, {" 10/16/2024 11:30:00 AM", true},
        {"10/15/2024", false}, {"2024-10-17", false},
    };
    const PatientChecks checks(SQLConnection());
    for (const Case& c : cases) EXPECT_EQ(checks.accountClosedToday(QString::fromLatin1(c.billingDate)), c.closed) << c.billingDate;
    // isPersonalAccount is true only when the two numbers are equal.
    EXPECT_TRUE(checks.isPersonalAccount(QStringLiteral("000104516"), QStringLiteral("000104516")));
    EXPECT_FALSE(checks.isPersonalAccount(QStringLiteral("000104516"), QStringLiteral("ACC-0001")));
}

// admissionCredit reads OkeyOB: 1 or NULL allow credit, 0 restricts to cash, and a missing
// admission gives NotOnFile; the number is trimmed first, as " A1 " shows.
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
    // True only for A2, whose AdmissionTypeID is 'PZ'; a missing admission is false, not an error.
    EXPECT_TRUE(checks.isPirennaAdmission(QStringLiteral("A2")));
    EXPECT_FALSE(checks.isPirennaAdmission(QStringLiteral("A1")));
    EXPECT_FALSE(checks.isPirennaAdmission(QStringLiteral("A9")));
}

// isRegistrationActive trims the number and is false for status R even when padded with spaces,
// true for A or NULL, and false for an unknown number; isHMO is true only for an account whose
// company class is H.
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
    // Only rows with OBActive 'Y' are listed, each as RevenueID-ItemName; WC comes before CS, so
    // the list is not sorted by ID, and the doubled quote in the SQL reads back as a single one.
    EXPECT_EQ(ChargeLists(SQLConnection()).departmentLegend(), (QStringList{"WC-WOMEN'S ULTRASOUND", "CS-CENTRAL SUPPLY"}));
}
