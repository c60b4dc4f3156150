// The stand-in shaped as the hospital's server answers: a described procedure gives only what the
// program may read of it, and the stand-in's own tables and columns are names the server does not
// know, so a road that leans on them fails here as it would there.
#include "db/Connection.h"
#include "db/ServerShape.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using support::TestDatabase;

namespace {

std::unique_ptr<db::Connection> serverShaped(const TestDatabase& store) {
    db::EmbeddedOptions o;
    o.dataDir = store.dataDir();
    o.serverShaped = true;
    return db::Connection::openEmbedded(o);
}

QString failureOf(db::Connection& conn, const db::Statement& statement) {
    try {
        conn.open(statement);
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

struct TestDatabaseWithRequest : TestDatabase {
    TestDatabaseWithRequest() {
        exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ExamID, Description, Status, FormType) "
                            "values (5001, 'C0001W', '000123', '12345', 'WC', 'US01', 'PELVIC ULTRASOUND', 'W', '');"
                            "insert into BILLING.tbCashAssessment (AssessNum, HospNum, RevenueID, ItemID, Ornumber, Status) "
                            "values ('A100', '000123', 'WC', 'US01', 'OR555', '')"));
    }
};

TEST(ServerShape, ADescribedProcedureGivesOnlyWhatTheProgramMayReadAndHidesTheNamesOfColumnsReadByPlace) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);

    db::Recordset request = server->open(db::proc("RADIOLOGY..spOB_LoadRequest", {"5001"}));
    ASSERT_FALSE(request.eof());
    EXPECT_EQ(request.text("Code"), "US01");
    EXPECT_EQ(request.text("Description"), "PELVIC ULTRASOUND");
    EXPECT_FALSE(request.hasField("FormType"));
    // The stand-in itself gives the extra column.
    EXPECT_TRUE(store.conn().open(db::proc("RADIOLOGY..spOB_LoadRequest", {"5001"})).hasField("FormType") || support::serverShaped());

    db::Recordset saved = server->open(db::proc("RADIOLOGY..spOB_GetResultWomen_OB", {"5001"}));
    EXPECT_EQ(saved.fieldName(0), db::shape::hiddenName(0));
    EXPECT_FALSE(saved.hasField("RequestNum"));
    EXPECT_TRUE(saved.hasField("Interpretation"));
    EXPECT_TRUE(saved.hasField("SONOLOGIST"));
    EXPECT_FALSE(saved.hasField("SavedAt"));
    EXPECT_FALSE(saved.hasField("FiledControlNum"));
    EXPECT_EQ(saved.fieldCount(), 1 + 48 + 4);
}

TEST(ServerShape, StatementsNamingTheStandInsOwnTablesOrColumnsFailInTheServersWords) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);
    const struct {
        const char* statement;
        const char* failure;  // "" where the server answers
    } cases[] = {
        {"select HospNum, Ornumber, Printed, refnum from BILLING..tbCashAssessment where HospNum = '000123'", ""},
        {"select AssessNum from BILLING..tbCashAssessment", "Invalid column name 'AssessNum'."},
        {"select HospNum from BILLING..tbCashAssessment where ItemID = 'US01'", "Invalid column name 'ItemID'."},
        {"update BILLING..tbCashAssessment set Status = 'T' where Ornumber = 'OR555'", "Invalid column name 'Status'."},
        {"insert into BILLING..tbCashAssessment (HospNum, RevenueID) values ('1', 'WC')", "Invalid column name 'RevenueID'."},
        {"select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = 'C0001W' and ExamID = 'US01'", "Invalid column name 'ExamID'."},
        {"SELECT COUNT(*) AS RecCount FROM PATIENT_DATA..tbMaster WHERE HospNum = '000123'", "Invalid object name 'PATIENT_DATA..tbMaster'."},
        {"update STATION..tbNurseRequest set Status = 'S' where RequestNum = '1'", "Invalid object name 'STATION..tbNurseRequest'."},
        {"delete from STATION..tbNurseRequest", "Invalid object name 'STATION..tbNurseRequest'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(failureOf(*server, db::sql(QString::fromUtf8(c.statement))), QString::fromUtf8(c.failure));
    }
    // None of it was written.
    EXPECT_EQ(store.scalar("select Status from BILLING..tbCashAssessment where Ornumber = 'OR555'"), "");
    EXPECT_EQ(store.scalar("select count(*) from BILLING..tbCashAssessment"), "1");
}

TEST(ServerShape, ASelectOfEveryColumnLeavesTheStandInsOwnOutAndItsRowIsWrittenBackWithoutThem) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);

    db::Recordset row = server->open(db::sql("Select * from Radiology..tbKRAVRequest where requestNum = ?", {"5001"}));
    ASSERT_FALSE(row.eof());
    EXPECT_TRUE(row.hasField("FormType"));
    EXPECT_TRUE(row.hasField("RefNum"));
    EXPECT_FALSE(row.hasField("ExamID"));
    EXPECT_FALSE(row.hasField("Status"));
    row.setValue("FormType", "OB");
    row.update();

    EXPECT_EQ(store.scalar("select FormType || '/' || ExamID || '/' || Status from RADIOLOGY.tbKRAVRequest where RequestNum = 5001"), "OB/US01/W");
}

}  // namespace
