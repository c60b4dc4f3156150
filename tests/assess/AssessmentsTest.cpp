// The assessments' statements without windows: saving under a drawn number, the status lists,
// the revoke check and the revoke, the print work rows of a slip and of a reprint.
#include "AssessFixture.h"

#include "assessment/Assessments.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "vb/Runtime.h"

#include <QSet>
#include <atomic>
#include <thread>

using assessment::AssessmentLine;
using assessment::AssessmentPatient;
using assessment::Assessments;
using assessment::RevokeCheck;
using assess_test::AssessTest;

namespace {

// The first three fields are the last, first and middle names that patientName joins into "REYES,
// LIZA MORALES"; the save test below reads the fourth back as IdNum and the last as DoctorName.
AssessmentPatient liza() {
    return {QStringLiteral("REYES"), QStringLiteral("LIZA"), QStringLiteral("MORALES"), QStringLiteral("W000017"),
            QStringLiteral("W000017"), QStringLiteral("D0210"), QStringLiteral("DR. RAFAEL BUENCAMINO")};
}

// Only the first two lines carry an item code. The third has none, so save writes two rows per
// number, and the concurrency test relies on that count. The fee line has no unit price but does
// have a quantity and an amount, so it passes firstLineWithoutQuantity.
std::vector<AssessmentLine> twoLinesAndABlank() {
    return {{"WC", "WC001", "PELVIC ULTRASOUND (OBSTETRIC)", "1200.00", "2", "2400.00"},
            {"MD", "D0214", "PROF. FEE: DR. ILUSTRE, MARISSA", "", "1", "350.00"},
            {"WC", "", "", "", "", ""}};
}

}  // namespace

// Pins the workstation clock to five past midnight so the date sent with each line can only have
// come from the workstation.
TEST_F(AssessTest, ASaveDrawsTheNextNumberAndWritesEachCodedLineUnderIt) {
    // The workstation's calendar has turned to the next day; the server's has not.
    vb::setWorkstationClock([] { return QDateTime(QDate(2024, 10, 17), QTime(0, 5)); });
    Assessments a(s.conn());
    const QString number = a.save(liza(), twoLinesAndABlank());
    // The fixture's counter starts at 1004, as the failed save below shows by leaving it there. So
    // the number is the revenue code plus the counter value, and the counter moves on by one.
    EXPECT_EQ(number, "WC1004");
    EXPECT_EQ(counter(), "1005");
    // Reads the stored rows back in rowid order, so the first row is the ultrasound line and the
    // second is the fee line.
    db::Recordset rs = s.query(QStringLiteral(
        "select PatientName, Department, ItemID, Description, Quantity, Amount, UserID, IdNum, HospNum, DoctorID, DoctorName, "
        "RevenueID, Ornumber, AssessDate from BILLING..tbCashAssessment where refnum = 'WC1004' order by rowid"));
    // Two rows, not three: the blank line has no item code and is never written.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("PatientName"), "REYES, LIZA MORALES");
    EXPECT_EQ(rs.text("ItemID"), "WC001");
    EXPECT_EQ(rs.text("Description"), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(rs.number("Quantity"), 2);
    EXPECT_EQ(rs.number("Amount"), 2400);
    // The user recorded is the session's default user, not one passed to save.
    EXPECT_EQ(rs.text("UserID"), support::Session::defaultUser().employeeCode);
    EXPECT_EQ(rs.text("IdNum"), "W000017");
    EXPECT_EQ(rs.text("DoctorName"), "DR. RAFAEL BUENCAMINO");
    EXPECT_EQ(rs.text("RevenueID"), "WC");
    // A new assessment has an empty OR number, which is what canRevoke later reads as unpaid.
    EXPECT_EQ(rs.text("Ornumber"), "");
    rs.moveNext();
    EXPECT_EQ(rs.text("Department"), "MD");
    EXPECT_EQ(rs.text("Description"), "PROF. FEE: DR. ILUSTRE, MARISSA");
    // The date sent is the workstation's, as "MM/dd/yyyy".
    const auto sent = s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_AssessmentEntry"));
    // One procedure call per written line, so the blank line sends nothing either.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("RADIOLOGY..spRadio_AssessmentEntry '','REYES, LIZA MORALES','10/17/2024','WC'")))
        << sent[0].toStdString();
}

// Two rows already hold WC1004 and WC1005. The save skips both and uses WC1006, and the counter
// ends at 1007, so every number found in use is still spent.
TEST_F(AssessTest, ANumberAlreadyInUseIsPassedOverAndSpent) {
    s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, RevenueID, ItemID) values ('WC1004', 'WC', 'X'), "
                          "('WC1005', 'WC', 'Y')"));
    EXPECT_EQ(Assessments(s.conn()).save(liza(), twoLinesAndABlank()), "WC1006");
    EXPECT_EQ(counter(), "1007");
}

// The trigger aborts only the fee line's insert, after the ultrasound line has gone in.
TEST_F(AssessTest, ALineThatFailsLeavesNoLineAndSpendsNoNumber) {
    // The second line is refused by the database after the first was written.
    s.exec(QStringLiteral("create trigger BILLING.trRefuse before insert on tbCashAssessment when new.ItemID = 'D0214' "
                          "begin select raise(abort, 'refused by the test'); end"));
    EXPECT_THROW(Assessments(s.conn()).save(liza(), twoLinesAndABlank()), db::Error);
    // The counter still reads 1004 and no row carries WC1004. The number draw and the line inserts
    // are therefore undone together when any insert fails.
    EXPECT_EQ(counter(), "1004");
    EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 0);
    // The next save gets the number the failed one would have had.
    s.exec(QStringLiteral("drop trigger BILLING.trRefuse"));
    // Once the trigger is gone, the same number is drawn again, confirming nothing was consumed.
    EXPECT_EQ(Assessments(s.conn()).save(liza(), twoLinesAndABlank()), "WC1004");
}

// Each thread opens its own connection, standing in for a separate workstation, and spins until go
// is set so their saves overlap.
TEST_F(AssessTest, TwoWorkstationsSavingTogetherNeverShareANumber) {
    constexpr int perStation = 25;
    // Each thread appends only to its own list, and the lists are read only after both joins, so
    // they need no lock.
    QStringList saved[2];
    std::atomic<int> failures{0};
    std::atomic<bool> go{false};
    auto station = [&](int i) {
        try {
            auto conn = s.db.openAnother(10000);
            Assessments a(*conn);
            while (!go) std::this_thread::yield();
            for (int k = 0; k < perStation; ++k) saved[i] << a.save(liza(), twoLinesAndABlank());
        } catch (const db::Error& e) {
            ++failures;
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    std::thread first(station, 0), second(station, 1);
    // Set only after both threads exist, so neither thread can finish its saves before the other
    // has started.
    go = true;
    first.join();
    second.join();
    ASSERT_EQ(failures, 0);
    const QStringList all = saved[0] + saved[1];
    // Fifty saves yield fifty distinct numbers.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * perStation);
    // The numbers also run without a gap from 1004 to 1053, each with exactly its own two rows.
    for (int k = 1004; k < 1004 + 2 * perStation; ++k) {
        const QString number = QStringLiteral("WC%1").arg(k);
        EXPECT_TRUE(all.contains(number)) << number.toStdString();
        EXPECT_EQ(linesOf(number), 2) << number.toStdString();  // each with its own lines, none mixed in
    }
    // The counter ends one past the last number handed out, 1054.
    EXPECT_EQ(counter(), QString::number(1004 + 2 * perStation));
}

TEST(AssessmentChecks, TheFirstCodedLineWithoutQuantityOrAmountIsNamed) {
    struct Case {
        std::vector<AssessmentLine> lines;
        std::optional<size_t> bad;
    };
    // The index of the first coded line flagged is expected. Lines are flagged for a quantity of
    // 0, "abc" or empty, or for an empty amount. A line with no item code is skipped rather than
    // flagged, and a line with a quantity and an amount but no unit price passes.
    const std::vector<Case> cases = {
        {{{"WC", "WC001", "SCAN", "100.00", "1", "100.00"}, {"WC", "", "", "", "", ""}}, std::nullopt},  // the blank last line
        {{{"WC", "WC001", "SCAN", "100.00", "0", "0.00"}}, 0},
        {{{"WC", "WC001", "SCAN", "100.00", "1", "100.00"}, {"MD", "D0214", "PROF. FEE", "", "1", ""}}, 1},  // fee not typed
        {{{"WC", "WC001", "SCAN", "100.00", "abc", "100.00"}}, 0},
        {{{"WC", "WC001", "SCAN", "100.00", "", "100.00"}}, 0},
        {{{"PH", "200310", "LIDOCAINE", "72.25", "2", "144.50"}}, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Assessments::firstLineWithoutQuantity(cases[i].lines), cases[i].bad) << "case " << i;
}

TEST(AssessmentChecks, ThePatientNameIsTheTrimmedNames) {
    // The last name is trimmed and followed by ", ", then the first name, a blank and the middle
    // name. An empty middle name therefore leaves a trailing blank.
    EXPECT_EQ(Assessments::patientName({" REYES ", "LIZA", "", "", "", "", ""}), "REYES, LIZA ");
    EXPECT_EQ(Assessments::patientName({"", "LIZA", "MORALES", "", "", "", ""}), ", LIZA MORALES");
    // All-blank names still yield the comma; only the surrounding blanks are trimmed away by the
    // check.
    EXPECT_EQ(Assessments::patientName({" ", "", "", "", "", "", ""}).trimmed(), ",");
}

TEST_F(AssessTest, TheRevokeCheckTellsUnpaidPaidAndUnknownApart) {
    Assessments a(s.conn());
    // From the fixture, WC1001 is unpaid, WC1002 is paid under OR0048240, and WC9999 does not
    // exist.
    EXPECT_EQ(a.canRevoke(QStringLiteral("WC1001")).answer, RevokeCheck::Answer::Revocable);
    const RevokeCheck paid = a.canRevoke(QStringLiteral("WC1002"));
    EXPECT_EQ(paid.answer, RevokeCheck::Answer::Paid);
    EXPECT_EQ(paid.orNumber, "OR0048240");
    EXPECT_EQ(a.canRevoke(QStringLiteral("WC9999")).answer, RevokeCheck::Answer::Unknown);
    // A blank OR number is no payment.
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = '  ' where AssessNum = 'WC1003'"));
    // An OR number of only blanks counts as no payment.
    EXPECT_EQ(a.canRevoke(QStringLiteral("WC1003")).answer, RevokeCheck::Answer::Revocable);
}

TEST_F(AssessTest, TheRevokeRemovesAnUnpaidAssessmentAndRefusesOnePaidMeanwhile) {
    Assessments a(s.conn());
    a.revoke(QStringLiteral("000104513"), QStringLiteral("WC1001"), QStringLiteral("WC"));
    EXPECT_EQ(linesOf(QStringLiteral("WC1001")), 0);
    // Paid between the check and the revoke, on another workstation: nothing is revoked.
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = 'OR0048300' where AssessNum = 'WC1003'"));
    // revoke checks payment again by itself and throws rather than deleting, so a payment made
    // after canRevoke still blocks it.
    EXPECT_THROW(a.revoke(QStringLiteral("000104512"), QStringLiteral("WC1003"), QStringLiteral("WC")), db::Error);
    // The paid line survives the refused revoke. Revoking WC1001 a second time also throws,
    // because there are no lines left to remove.
    EXPECT_EQ(linesOf(QStringLiteral("WC1003")), 1);
    // Revoked twice: the second says there is nothing left.
    EXPECT_THROW(a.revoke(QStringLiteral("000104513"), QStringLiteral("WC1001"), QStringLiteral("WC")), db::Error);
}

TEST_F(AssessTest, TheStatusListHasOneRowPerAssessmentAndTheSearchGoesByLastName) {
    Assessments a(s.conn());
    db::Recordset all = a.statusList();
    QStringList numbers;
    for (; !all.eof(); all.moveNext())
        if (all.text(4).startsWith("WC")) numbers << all.text(4);
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"WC1001", "WC1002", "WC1003"}));
    // The search takes a last-name prefix: "MALA" matches only MALABANAN. Column 1 is the name,
    // column 4 the number and column 6 the date.
    db::Recordset found = a.searchByLastName(QStringLiteral("MALA"));
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.text(1), "MALABANAN, JOCELYN REYES");
    EXPECT_EQ(found.text(4), "WC1001");
    // The assessment's own date (the demo's is two hours before the store was made), month first.
    EXPECT_EQ(found.text(6), scalar(QStringLiteral("select min(convert(varchar, AssessDate, 101)) from BILLING..tbCashAssessment "
                                                   "where refnum = 'WC1001'")));
    // The amount comes in a further column the window does not read: the stand-in's own answer.
    EXPECT_EQ(Assessments(*s.arranging).searchByLastName(QStringLiteral("MALA")).text(8), "1700.00");
    // A name with an apostrophe reaches the procedure whole.
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set PatientName = 'O''HARA, ANNE' where AssessNum = 'WC1003'"));
    // The prefix "O'HA" with an apostrophe still finds exactly the one renamed row.
    db::Recordset quoted = a.searchByLastName(QStringLiteral("O'HA"));
    ASSERT_EQ(quoted.recordCount(), 1);
    EXPECT_EQ(quoted.text(4), "WC1003");
}

TEST_F(AssessTest, TheReprintWorkRowsCarryTheUnitPriceAndNeverDivideByZero) {
    s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
                          "values ('WC2000', 'WC', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 3, 3600), "
                          "('WC2000', 'WC', 'WC003', NULL, 0, 500)"));
    // Another user's work rows are left alone; this user's earlier ones go.
    s.exec(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, ItemID) values ('E9999', 'KEEP'), ('E0001', 'OLD')"));
    // Clears this user's earlier work rows, keeps other users' rows, and writes one row per line
    // of WC2000.
    Assessments(s.conn()).fillReprintWork(QStringLiteral("WC2000"));
    db::Recordset rs = s.query(QStringLiteral("select ItemID, Description, Quantity, Price, Amount from REPORTS..tbChargeSlip "
                                              "where UserID = 'E0001' order by rowid"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("ItemID"), "WC001");
    // The price is the amount divided by the quantity: 3600 / 3 = 1200.
    EXPECT_EQ(rs.number("Price"), 1200);
    EXPECT_EQ(rs.number("Amount"), 3600);
    rs.moveNext();
    // A NULL description is written as an empty string.
    EXPECT_EQ(rs.text("Description"), "");
    EXPECT_TRUE(rs.value("Price").isNull());  // no quantity: no unit price
    EXPECT_EQ(rs.number("Amount"), 500);
    // The other user's KEEP row is still there, and this user's OLD row is gone, since only two
    // E0001 rows remain.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip where UserID = 'E9999'")), "1");
}

TEST_F(AssessTest, TheRoomClassIsAnAdmittedPatientsOwnAndNoneForOthers) {
    Assessments a(s.conn());
    // Only the first number gets a class, "B". The other two get no value at all rather than an
    // empty string.
    EXPECT_EQ(a.roomClass(QStringLiteral("2410121")), std::optional<QString>(QStringLiteral("B")));
    EXPECT_EQ(a.roomClass(QStringLiteral("OPD2410-0451")), std::nullopt);
    EXPECT_EQ(a.roomClass(QStringLiteral("W000017")), std::nullopt);
}
