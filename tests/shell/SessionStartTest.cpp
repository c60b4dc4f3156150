// The tests' logged-in session starts as the program does, and its small fixtures hold what they say.
#include "charges/ChargeSlipCounter.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "support/Session.h"

// Builds a Session on the "hospital" fixture and checks that it fills the global session the way
// the program's start-up does. The components must hang on the session's own connection, which is
// compared by address. The stale HospitalName set first must be replaced.
TEST(Session, StartsAsTheProgramDoesOnTheLoginsConnection) {
    ::session().HospitalName = QStringLiteral("left over from an earlier test");
    support::Session s({QStringLiteral("hospital")});

    // ASSERT rather than EXPECT because the next lines dereference CurrentUser, and a null user
    // would crash the run instead of failing the test.
    ASSERT_TRUE(::session().CurrentUser);
    // The user's id and initials are compared with Session::defaultUser(), so this test needs no
    // change if that user's values do.
    EXPECT_EQ(::session().CurrentUser->UserID(), support::Session::defaultUser().id);
    EXPECT_EQ(::session().CurrentUser->Initial(), support::Session::defaultUser().initials);
    EXPECT_EQ(::session().HospitalName, QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
    EXPECT_EQ(::session().HospitalTitle, QStringLiteral("DEPARTMENT OF WOMEN'S ULTRASOUND"));
    EXPECT_EQ(::session().DeptRevenueID, QStringLiteral("WC"));
    EXPECT_TRUE(::session().IncludeDoctorFee);
    EXPECT_FALSE(::session().NursingRequestFlag);
    EXPECT_EQ(::session().DefaultRadiologistCode, QStringLiteral("D0107"));
    db::Connection& conn = s.conn();
    // The same timeout and cursor location that the main window's start-up test checks on a real
    // login's connection.
    EXPECT_EQ(conn.commandTimeout(), 120);
    EXPECT_EQ(conn.cursorLocation(), 3);
    // All four components must exist before their connections are compared, again so the
    // dereferences below cannot crash.
    ASSERT_TRUE(::session().PatientSearch && ::session().CodeSearch && ::session().SupplyList && ::session().DrugInfo);
    // Compared by address: each component must use the session's connection object itself, not
    // another one opened on the same store.
    EXPECT_EQ(::session().PatientSearch->InitConnection(), &conn);
    EXPECT_EQ(::session().CodeSearch->Connection(), &conn);
    EXPECT_EQ(::session().DrugInfo->connection(), &conn);
    // The start-up's own statements are not counted against the test; the server's clock is fixed.
    EXPECT_TRUE(s.sent().empty());
    // serverNow() equals Session::now() only while a Session holds the clock fixed; the next test
    // checks the opposite once the Session is gone.
    EXPECT_EQ(db::serverNow(), support::Session::now());
}

// Destroying the Session must reset the whole global session so the next test starts blank.
TEST(Session, LeavesNothingBehindForTheNextTest) {
    {
        // The Session lives in its own block so its destructor has run before any check below.
        support::Session s({QStringLiteral("hospital")});
        ::session().DeptPasswordCode = QStringLiteral("left behind");
    }
    EXPECT_FALSE(::session().CurrentUser);
    EXPECT_FALSE(::session().PatientSearch || ::session().CodeSearch || ::session().SupplyList || ::session().DrugInfo);
    EXPECT_EQ(::session().HospitalName, QString());
    // DeptPasswordCode was set by the test body, not by the start-up, so this shows that every
    // field is cleared, not only those the start-up fills.
    EXPECT_EQ(::session().DeptPasswordCode, QString());
    EXPECT_FALSE(::session().IncludeDoctorFee);
    // Only the dates are compared: with the fixed clock released, the server clock is expected to
    // fall on another day than Session::now().
    EXPECT_NE(db::serverNow().date(), support::Session::now().date());
}

// A Session with no fixture names has no hospital or options row, so the start-up leaves the texts
// empty and the doctor fee off.
TEST(Session, AnEmptyStoreStartsWithEmptyTexts) {
    support::Session s;
    EXPECT_EQ(::session().HospitalName, QString());
    EXPECT_FALSE(::session().IncludeDoctorFee);
    EXPECT_EQ(::session().DefaultRadiologistCode, QString());
}

TEST(Session, ArrangesOnItsOwnConnectionAndRecordsWhatTheProgramSends) {
    support::Session s;
    // Both rows share the revenue id WC and differ only in Status, and TotalPending below is 1, so
    // only one of the two statuses counts as pending.
    s.exec(QStringLiteral("insert into STATION.tbNurseRequest (RevenueID, Status) values ('WC', 'P');\n"
                          "insert into STATION.tbNurseRequest (RevenueID, Status) values ('WC', 'S');"));
    // Statements run with s.exec() arrange the store and are not recorded in s.sent().
    EXPECT_TRUE(s.sent().empty());
    // Sent on s.conn(), the program's connection, so this one call is what s.sent() records.
    db::Recordset rs = s.conn().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
    EXPECT_EQ(rs.number("TotalPending"), 1);
    // The prefix is given in lower case yet finds the statement rendered as "RADIOLOGY..", so
    // sentStarting ignores letter case.
    EXPECT_EQ(s.sentStarting(QStringLiteral("radiology..spRadio_CheckPending")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spRadio_CheckPending 'WC'")});
}

// Each fixture, as the program started on it reads it through its own roads: the patient search,
// the code search and the charge-slip counter ("hospital" is read by the start-up, above).
TEST(Fixtures, TheProgramReadsWhatEachFixtureSaysItHolds) {
    {
        support::Session s({QStringLiteral("patients")});
        Ferrago::clsFerrago& search = *::session().PatientSearch;
        // PatientListing returns whether the number was found, and a found inpatient fills
        // Inpatient(); ASSERT stops the field checks on a miss.
        ASSERT_TRUE(search.PatientListing(QStringLiteral("2500001"), Ferrago::ListInpatients, false));
        EXPECT_EQ(search.Inpatient().HospitalNumber, QStringLiteral("000200001"));
        EXPECT_EQ(search.Inpatient().LastName, QStringLiteral("LACSAMANA"));
        EXPECT_EQ(search.Inpatient().RoomID, QStringLiteral("201"));
        EXPECT_EQ(search.Inpatient().RoomClassID, QStringLiteral("B"));
        EXPECT_EQ(search.Inpatient().AccountNum, QStringLiteral("ACC-0900"));
        // The same search object is reused, and an outpatient listing fills Outpatient(), separate
        // from the inpatient record read above.
        ASSERT_TRUE(search.PatientListing(QStringLiteral("OPD2500-0001"), Ferrago::ListOutpatients, false));
        EXPECT_EQ(search.Outpatient().HospitalNumber, QStringLiteral("000200002"));
        EXPECT_EQ(search.Outpatient().LastName, QStringLiteral("PASCUAL"));
        // An open visit has an empty DcrDate; the closed one below carries its date as MM/dd/yyyy
        // text.
        EXPECT_EQ(search.Outpatient().DcrDate, QString());
        // The closed visit comes with its discharge.
        ASSERT_TRUE(search.PatientListing(QStringLiteral("OPD2500-0002"), Ferrago::ListOutpatients, false));
        EXPECT_EQ(search.Outpatient().LastName, QStringLiteral("DE LEON"));
        EXPECT_EQ(search.Outpatient().DcrDate, QStringLiteral("10/01/2024"));
    }
    {
        support::Session s({QStringLiteral("exam-prices")});
        Morvane::clsCodeSearch& codes = *::session().CodeSearch;
        // The section id is set on the code search before the listing it filters.
        codes.setOtherSectionID(QStringLiteral("WC"));
        ASSERT_TRUE(codes.SearchListing(QStringLiteral("WC901"), Morvane::ListOtherRevenue));
        EXPECT_EQ(codes.OtherRevenueRecord().OtherRevenue, QStringLiteral("TEST SCAN ONE"));
        EXPECT_EQ(codes.OtherRevenueRecord().RateA, Money::fromCentavos(10000));
        EXPECT_EQ(codes.OtherRevenueRecord().RateB, Money::fromCentavos(20000));
        EXPECT_EQ(codes.OtherRevenueRecord().RateH, Money::fromCentavos(80000));
        ASSERT_TRUE(codes.SearchListing(QStringLiteral("WC902"), Morvane::ListOtherRevenue));
        // A second item, so the rates are checked on more than one row of the fixture.
        EXPECT_EQ(codes.OtherRevenueRecord().RateB, Money::fromCentavos(100050));
    }
    {
        support::Session s({QStringLiteral("counters")});
        // The counter reads through s.conn(), so it sees the "counters" fixture loaded for this
        // Session.
        charges::ChargeSlipCounter counter(s.conn());
        EXPECT_EQ(counter.nextCounter(), QStringLiteral("501"));
        // nextCounter() is called a second time here and still gives "501", so reading it does not
        // advance it. numberFor turns "501" into "C501W".
        EXPECT_EQ(charges::ChargeSlipCounter::numberFor(counter.nextCounter()), QStringLiteral("C501W"));
        EXPECT_TRUE(counter.settings().labelsOn);
    }
}

// Each case pairs a script with the statements expected from it. The cases cover a leading comment
// line, a semicolon in the middle of a line ('x;y'), trailing blanks and a trailing comment, and
// an empty script. Each statement loses its final semicolon.
TEST(Fixtures, StatementsSplitAtLineEndsAndCommentLinesAreLeftOut) {
    struct Case { const char* script; QStringList statements; };
    const Case cases[] = {
        {"-- a comment first\ninsert into A values (1);\ninsert into B values (2);", {"insert into A values (1)", "insert into B values (2)"}},
        {"insert into A values ('x;y');", {"insert into A values ('x;y')"}},
        {"update A set x = 1;  \n\n-- trailing note\n", {"update A set x = 1"}},
        {"", {}},
    };
    // The script is streamed after the check so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(support::splitStatements(QString::fromLatin1(c.script)), c.statements) << c.script;
}
