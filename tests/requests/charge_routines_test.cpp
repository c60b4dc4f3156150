// The charge-slip number and the shared charge routines.
#include "Session.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "charges/ChargePosting.h"
#include "charges/ChargeRoutines.h"
#include "charges/ChargeSlipCounter.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QSet>
#include <atomic>
#include <thread>

using charges::ChargePosting;
using charges::ChargeRoutines;
using charges::ChargeSlipCounter;

namespace {

// The counter is the CSlip value of tbKRAVOPD, read and written as the next number to draw.
void setCounter(requests_test::Session& s, int counter) { s.exec(QStringLiteral("update RADIOLOGY..tbKRAVOPD set CSlip = %1").arg(counter)); }
QString counter(requests_test::Session& s) { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }
// Each draw builds a ChargeSlipCounter on the given connection; the overload without one uses the
// program's own SQLConnection.
QString drawNumber(db::Connection& conn) { return ChargeSlipCounter(conn).draw(); }
QString drawNumber() { return drawNumber(SQLConnection()); }

// A cash request's examination line of the section.
charges::ChargeItem cashLine(const QString& code) {
    // The line is in department WC with quantity 1 and an amount of 1200.00 (120000 centavos),
    // with seven empty film entries. Code and exam take the code passed, which may be empty to
    // make a line the procedure refuses.
    charges::ChargeItem l;
    l.department = QStringLiteral("WC");
    l.code = l.exam = code;
    l.quantity = Decimal::whole(1);
    l.amount = Money::fromCentavos(120000);
    l.films = QStringList(7, QString());
    return l;
}

// Whom a cash request's lines are charged to; `orBox` as the OR box holds it.
charges::ChargeTarget cashTarget(const QString& hospitalNumber, const QString& orBox = QString()) {
    // An out-patient target under a fixed patient number and the session's user E1001.
    // hospitalNumber varies per test, and a non-empty orBox becomes the reference instead of a
    // drawn number.
    charges::ChargeTarget t;
    t.patient = charges::ChargeTarget::Patient::Out;
    t.patientNumber = QStringLiteral("OPD2410-0451");
    t.hospitalNumber = hospitalNumber;
    t.user = QStringLiteral("E1001");
    t.section = QStringLiteral("WC");
    t.orNumber = orBox;
    return t;
}

}  // namespace

// The number is the counter with C before and W after, unpadded, and each draw leaves the counter
// one higher: 1221 gives C1221W and leaves 1222, while 7 and 8 give C7W and C8W, leaving 9.
TEST(ChargeSlipCounter, IsTheCounterBetweenCAndWAndLeavesTheNextCounter) {
    requests_test::Session s;
    setCounter(s, 1221);
    EXPECT_EQ(drawNumber(), "C1221W");
    EXPECT_EQ(counter(s), "1222");

    setCounter(s, 7);
    EXPECT_EQ(drawNumber(), "C7W");
    EXPECT_EQ(drawNumber(), "C8W");
    EXPECT_EQ(counter(s), "9");
}

// With the counter row deleted, drawing throws a db::Error whose message names tbKRAVOPD, and no
// row is created to hold a counter.
TEST(ChargeSlipCounter, ACounterWithoutRowIsAClearErrorAndNothingIsWritten) {
    requests_test::Session s;
    s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVOPD"));
    try {
        drawNumber();
        FAIL() << "a number was drawn without a counter";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbKRAVOPD"))) << e.message().toStdString();
    }
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVOPD")), "0");
}

// Each thread opens its own connection, then spins on go so both start drawing together, counting
// any error as a failure. Forty draws each from 500 must give 80 distinct numbers covering exactly
// 500 to 579 and leave the counter at 580.
TEST(ChargeSlipCounter, TwoWorkstationsDrawingTogetherNeverGetTheSameNumber) {
    requests_test::Session s;
    setCounter(s, 500);
    constexpr int perStation = 40;
    QStringList drawn[2];
    std::atomic<int> failures{0};
    std::atomic<bool> go{false};
    auto station = [&](int i) {
        try {
            auto conn = s.db.openAnother(10000);
            while (!go) std::this_thread::yield();
            for (int k = 0; k < perStation; ++k) drawn[i] << drawNumber(*conn);
        } catch (const db::Error& e) {
            ++failures;
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    std::thread a(station, 0), b(station, 1);
    go = true;
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
    QSet<QString> unique;
    for (const QStringList& list : drawn)
        for (const QString& n : list) unique.insert(n);
    EXPECT_EQ(unique.size(), 2 * perStation);
    for (int k = 500; k < 500 + 2 * perStation; ++k) EXPECT_TRUE(unique.contains(ChargeSlipCounter::numberFor(k))) << k;
    EXPECT_EQ(counter(s), QString::number(500 + 2 * perStation));
}

// The drawn number and the lines go in one transaction. When the second line fails, the counter is
// back at 40, no request row remains and no transaction is left open. The next good save then
// draws that same 40 as C40W, leaving 41.
TEST(ChargeSlipCounter, ASaveThatFailsGivesItsNumberBackAndKeepsNoLine) {
    requests_test::Session s(hospital::Data::SchemaOnly);
    setCounter(s, 40);
    db::Connection& conn = SQLConnection();
    // The second line has no code: its procedure refuses it after the first was written.
    EXPECT_THROW(ChargePosting(conn, cashTarget(QStringLiteral("000104512"))).saveCashLines({cashLine(QStringLiteral("WC001")), cashLine(QString())}),
                 db::Error);
    EXPECT_EQ(counter(s), "40");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest")), "0");
    EXPECT_EQ(conn.transactionDepth(), 0);

    const QString ref = ChargePosting(conn, cashTarget(QStringLiteral("000104512"))).saveCashLines({cashLine(QStringLiteral("WC001"))});
    EXPECT_EQ(ref, "C40W");
    EXPECT_EQ(counter(s), "41");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C40W'")), "1");
}

TEST(ChargeSlipCounter, AGivenReferenceDrawsNoNumber) {
    requests_test::Session s;
    setCounter(s, 12);
    // A non-empty OR box is used as RefNum, so the row is saved under OR5531 and the counter stays
    // at 12.
    EXPECT_EQ(ChargePosting(SQLConnection(), cashTarget(QStringLiteral("000104512"), QStringLiteral("OR5531")))
                  .saveCashLines({cashLine(QStringLiteral("WC001"))}),
              "OR5531");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'OR5531'")), "1");
    EXPECT_EQ(counter(s), "12");
}

// Each thread uses its own connection and passes its index as the hospital number, so a slip
// mixing both stations would count two distinct HospNum values. Fifteen slips each give 30 numbers
// and end the counter at 930, each slip holding three lines from one station.
TEST(ChargeSlipCounter, TwoWorkstationsSavingSlipsTogetherKeepEachSlipWhole) {
    requests_test::Session s(hospital::Data::SchemaOnly);
    setCounter(s, 900);
    constexpr int slips = 15;
    std::atomic<int> failures{0};
    auto station = [&](int i) {
        try {
            auto conn = s.db.openAnother(10000);
            for (int k = 0; k < slips; ++k)
                ChargePosting(*conn, cashTarget(QString::number(i)))
                    .saveCashLines({cashLine(QStringLiteral("WC001")), cashLine(QStringLiteral("WC002")), cashLine(QStringLiteral("WC003"))});
        } catch (const db::Error& e) {
            ++failures;
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(counter(s), QString::number(900 + 2 * slips));
    // Every slip holds the three lines of one workstation.
    db::Recordset rs = s.query(QStringLiteral("select RefNum, count(*) as Lines, count(distinct HospNum) as Stations "
                                              "from RADIOLOGY..tbKRAVRequest group by RefNum"));
    EXPECT_EQ(rs.recordCount(), 2 * slips);
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text("Lines"), "3") << rs.text("RefNum").toStdString();
        EXPECT_EQ(rs.text("Stations"), "1") << rs.text("RefNum").toStdString();
    }
}

TEST(ChargeRoutines, NextSlipLabelShowsTheBareCounter) {
    requests_test::Session s;
    setCounter(s, 1221);
    // A label listening as the main window's does.
    QLabel label(QStringLiteral("?"));
    // After a draw and a refresh, nextCounterChanged has set the label to 1222, the bare next
    // counter rather than a slip number.
    QObject::connect(&ChargeSlipCounter::notifier(), &charges::ChargeSlipCounterNotifier::nextCounterChanged, &label, &QLabel::setText);
    drawNumber();
    ChargeSlipCounter(SQLConnection()).refresh();
    EXPECT_EQ(label.text(), "1222");
}

TEST(ChargeRoutines, StockCardLocationIsCSOnlyForLocation233) {
    requests_test::Session s;
    struct Case { QString location; QString expected; };
    // Only the exact text 233 maps to CS; a leading zero, a leading space, empty and any other
    // location all give PH. `where` starts as scratch so each call is seen to overwrite it.
    const Case cases[] = {{"233", "CS"}, {"0233", "PH"}, {" 233", "PH"}, {"", "PH"}, {"101", "PH"}};
    for (const Case& c : cases) {
        QString where = QStringLiteral("scratch");
        ChargePosting::postStockCard(SQLConnection(), QStringLiteral("E1001"), where, QStringLiteral("000104512"), QStringLiteral("2410115"), QStringLiteral("100232"),
                      QStringLiteral("C77W"), Decimal::whole(2), Money::fromCentavos(7000), QString(), c.location, QStringLiteral("301-A"));
        EXPECT_EQ(where, c.expected) << c.location.toStdString();
    }
    // Only the 233 call wrote a card under that location. It carries the arguments as given, 7000
    // centavos reading back as 70, with PRN, the CS locations and movement kind O filled in.
    db::Recordset card = s.query(QStringLiteral(
        "select * from BUILD_FILE..tbInvStockCard where LocationID = '233' and RefNum = 'C77W'"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("HospNum"), "000104512");
    EXPECT_EQ(card.text("IdNum"), "2410115");
    EXPECT_EQ(card.text("ItemID"), "100232");
    EXPECT_EQ(card.number("Quantity"), 2);
    EXPECT_EQ(card.number("Amount"), 70);
    EXPECT_EQ(card.text("UserID"), "E1001");
    EXPECT_EQ(card.text("Frequency"), "PRN");
    EXPECT_EQ(card.text("RoomID"), "301-A");
    EXPECT_EQ(card.text("StockLocation"), "CS");
    EXPECT_EQ(card.text("IssuingLocation"), "CS");
    EXPECT_EQ(card.text("MovementKind"), "O");
}

// With no earlier line for the patient and exam, nothing is shown. With two lines only the latest
// by transaction time counts, so a zero or negative amount on it shows nothing though the older
// row holds 150. At 1200, one information box titled WARNING! names the code, the exam text passed
// and that row's time.
TEST(ChargeRoutines, AlreadyChargedWarningLooksAtTheFirstRowOnly) {
    requests_test::Session s(hospital::Data::SchemaOnly);
    support::ScriptedDialogs dlg;
    ChargeRoutines routines(SQLConnection());
    routines.WarnIfAlreadyCharged(QStringLiteral("2410115"), QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("PELVIC"));
    EXPECT_TRUE(dlg.messages().empty());

    s.exec(QStringLiteral(
        "insert into RADIOLOGY..tbKRAVRequest (RefNum, IDNum, RevenueID, ExamID, Amount, TransDate, Status) "
        "values ('C1W', '2410115', 'WC', 'WC001', 150, '2024-10-14 09:00:00', 'W');\n"
        "insert into RADIOLOGY..tbKRAVRequest (RefNum, IDNum, RevenueID, ExamID, Amount, TransDate, Status) "
        "values ('C2W', '2410115', 'WC', 'WC001', 0, '2024-10-15 09:00:00', 'W')"));
    // The first row (the latest line) has no amount, the second 150: no message.
    routines.WarnIfAlreadyCharged(QStringLiteral("2410115"), QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("PELVIC"));
    EXPECT_TRUE(dlg.messages().empty());
    // A first row of a negative amount: no message either.
    s.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set Amount = -150 where RefNum = 'C2W'"));
    routines.WarnIfAlreadyCharged(QStringLiteral("2410115"), QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("PELVIC"));
    EXPECT_TRUE(dlg.messages().empty());

    s.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set Amount = 1200 where RefNum = 'C2W'"));
    dlg.answer(vb::vbOK);
    routines.WarnIfAlreadyCharged(QStringLiteral("2410115"), QStringLiteral("WC"), QStringLiteral("WC001"),
                                  QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC)"));
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].prompt,
              "Patient was already charged with (WC001) PELVIC ULTRASOUND (OBSTETRIC) at 10/15/2024 9:00:00 AM");
    EXPECT_EQ(dlg.shown()[0].title, "WARNING!");
    EXPECT_EQ(dlg.shown()[0].style, vb::vbInformation);
}

// A key matching nothing gives empty text, and an account number gives that number, " - " and the
// company. The key 2410130 yields ACC-0002's text.
TEST(ChargeRoutines, AccountTextIsNumberHyphenCompanyOrEmpty) {
    requests_test::Session s;
    ChargeRoutines routines(SQLConnection());
    EXPECT_EQ(routines.GetAccountText(QStringLiteral("NO-SUCH")), "");
    EXPECT_EQ(routines.GetAccountText(QStringLiteral("ACC-0001")), "ACC-0001 - LUNAMAR HEALTH COOPERATIVE");
    EXPECT_EQ(routines.GetAccountText(QStringLiteral("2410130")), "ACC-0002 - ISLA VERDE PROVINCIAL EMPLOYEES");
}

// Only the session user's rows, E1001's, are deleted; E2002's row stays.
TEST(ChargeRoutines, ClearingTheWorkTableTouchesOnlyTheUsersRows) {
    requests_test::Session s;
    s.exec(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('E1001', 'C1W');\n"
                          "insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('E2002', 'C2W')"));
    ChargeRoutines(SQLConnection()).ClearChargeSlipWork();
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip where UserID = 'E1001'")), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip where UserID = 'E2002'")), "1");
}

// The clear runs inside the other connection's open transaction, so this program's connection
// still reads the row until the commit, then none.
TEST(ChargeRoutines, RunOnTheWorkstationTheyAreGivenInsideItsSave) {
    requests_test::Session s;
    s.exec(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('E1001', 'C1W')"));
    // Another workstation empties its work table inside its own save, which holds the write lock:
    // the routine runs there, not on this program's connection (which would wait for that lock).
    auto other = s.db.openAnother(10000);
    db::Transaction save(*other);
    ChargeRoutines(*other).ClearChargeSlipWork();
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip")), "1") << "not before that save ends";
    save.commit();
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip")), "0");
}
