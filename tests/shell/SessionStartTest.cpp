// The tests' logged-in session starts as the program does, and its small fixtures hold what they say.
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "support/Session.h"

TEST(Session, StartsAsTheProgramDoesOnTheLoginsConnection) {
    ::session().HospitalName = QStringLiteral("left over from an earlier test");
    support::Session s({QStringLiteral("hospital")});

    ASSERT_TRUE(::session().CurrentUser);
    EXPECT_EQ(::session().CurrentUser->UserID(), support::Session::defaultUser().id);
    EXPECT_EQ(::session().CurrentUser->Initial(), support::Session::defaultUser().initials);
    EXPECT_EQ(::session().HospitalName, QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
    EXPECT_EQ(::session().HospitalTitle, QStringLiteral("DEPARTMENT OF WOMEN'S ULTRASOUND"));
    EXPECT_EQ(::session().DeptRevenueID, QStringLiteral("WC"));
    EXPECT_TRUE(::session().IncludeDoctorFee);
    EXPECT_FALSE(::session().NursingRequestFlag);
    EXPECT_EQ(::session().DefaultRadiologistCode, QStringLiteral("D0107"));
    db::Connection& conn = s.conn();
    EXPECT_EQ(conn.commandTimeout(), 120);
    EXPECT_EQ(conn.cursorLocation(), 3);
    ASSERT_TRUE(::session().PatientSearch && ::session().CodeSearch && ::session().SupplyList && ::session().DrugInfo);
    EXPECT_EQ(::session().PatientSearch->InitConnection(), &conn);
    EXPECT_EQ(::session().CodeSearch->Connection(), &conn);
    EXPECT_EQ(::session().DrugInfo->connection(), &conn);
    // The start-up's own statements are not counted against the test; the server's clock is fixed.
    EXPECT_TRUE(s.sent().empty());
    EXPECT_EQ(db::serverNow(), support::Session::now());
}

TEST(Session, LeavesNothingBehindForTheNextTest) {
    {
        support::Session s({QStringLiteral("hospital")});
        ::session().DeptPasswordCode = QStringLiteral("left behind");
    }
    EXPECT_FALSE(::session().CurrentUser);
    EXPECT_FALSE(::session().PatientSearch || ::session().CodeSearch || ::session().SupplyList || ::session().DrugInfo);
    EXPECT_EQ(::session().HospitalName, QString());
    EXPECT_EQ(::session().DeptPasswordCode, QString());
    EXPECT_FALSE(::session().IncludeDoctorFee);
    EXPECT_NE(db::serverNow().date(), support::Session::now().date());
}

TEST(Session, AnEmptyStoreStartsWithEmptyTexts) {
    support::Session s;
    EXPECT_EQ(::session().HospitalName, QString());
    EXPECT_FALSE(::session().IncludeDoctorFee);
    EXPECT_EQ(::session().DefaultRadiologistCode, QString());
}

TEST(Session, ArrangesOnItsOwnConnectionAndRecordsWhatTheProgramSends) {
    support::Session s;
    s.exec(QStringLiteral("insert into STATION.tbNurseRequest (RevenueID, Status) values ('WC', 'P');\n"
                          "insert into STATION.tbNurseRequest (RevenueID, Status) values ('WC', 'S');"));
    EXPECT_TRUE(s.sent().empty());
    db::Recordset rs = s.conn().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
    EXPECT_EQ(rs.number("TotalPending"), 1);
    EXPECT_EQ(s.sentStarting(QStringLiteral("radiology..spRadio_CheckPending")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spRadio_CheckPending 'WC'")});
}

TEST(Fixtures, EachHoldsWhatItsNameSays) {
    struct Case { const char* fixture; const char* query; const char* expected; };
    const Case cases[] = {
        {"hospital", "select Company from PATIENT_DATA..tbHospitalInfo", "SAINT BRENDALE MEDICAL CENTER"},
        {"hospital", "select count(*) from RADIOLOGY..tbRadioOptions where RevenueID = 'WC' and IncludeDoctorFee = 1", "1"},
        {"patients", "select count(*) from PATIENT_DATA..tbMaster", "3"},
        {"patients", "select HospNum from PATIENT_DATA..tbPatient2 where IdNum = '2500001' and DcrDate is null", "000200001"},
        {"patients", "select count(*) from PATIENT_DATA..tbOutPatient where DcrDate is null", "1"},
        {"exam-prices", "select RateB from BUILD_FILE..tbCoOtherRevenue where OtherRevenueID = 'WC901'", "200"},
        {"exam-prices", "select count(*) from BUILD_FILE..tbCoOtherRevenue where RevenueID = 'WC' and Status = 'A'", "2"},
        {"counters", "select CSlip from RADIOLOGY..tbKRAVOPD", "501"},
        {"counters", "select Switch from RADIOLOGY..tbKRAVOPD", "1"},
    };
    for (const Case& c : cases) {
        support::TestDatabase db({QString::fromLatin1(c.fixture)});
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.query)), QString::fromLatin1(c.expected)) << c.fixture << ": " << c.query;
    }
}

TEST(Fixtures, StatementsSplitAtLineEndsAndCommentLinesAreLeftOut) {
    struct Case { const char* script; QStringList statements; };
    const Case cases[] = {
        {"-- a comment first\ninsert into A values (1);\ninsert into B values (2);", {"insert into A values (1)", "insert into B values (2)"}},
        {"insert into A values ('x;y');", {"insert into A values ('x;y')"}},
        {"update A set x = 1;  \n\n-- trailing note\n", {"update A set x = 1"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(support::splitStatements(QString::fromLatin1(c.script)), c.statements) << c.script;
}
