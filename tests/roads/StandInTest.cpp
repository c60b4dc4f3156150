// The statements of the result roads against the stand-in: which request lines count as results,
// and the format code written to a request line.
#include "RoadsFixture.h"
#include "db/ServerShape.h"

#include "results/free/FreeResultStore.h"
#include "results/roads/ResultRegister.h"

using roads_test::RoadsTest;

TEST_F(RoadsTest, ResultFileListsOnlyExaminationLinesWithAResult) {
    checker->execute(db::sql(QStringLiteral(
        "insert into RADIOLOGY..tbKRAVRequest (RequestNum, HospNum, RevenueID, ItemType, FormType, Status) values "
        "(2101, 'H001', 'WC', 'E', NULL, 'R'), "   // result entered, no format recorded: listed
        "(2102, 'H001', 'WC', 'D', '2', 'N'), "    // a doctor's fee line
        "(2103, 'H001', 'XM', 'E', '2', 'R'), "    // another section's result
        "(2104, 'H001', 'WC', 'E', '2', 'C'), "    // cancelled
        "(2105, 'H001', 'WC', 'E', '', 'W'), "     // charged, not answered
        "(2106, 'H001', 'WC', 'E', '2', 'W')")));  // a format chosen, nothing saved
    db::Recordset rs = results::ResultRegister(SQLConnection()).PatientResults(QStringLiteral("H001"));
    QStringList requests;
    for (; !rs.eof(); rs.moveNext()) requests << rs.text(0);
    requests.sort();
    EXPECT_EQ(requests, (QStringList{QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2101")}));
    // The format code is the ninth column (named by the stand-in; the server names it as it likes).
    EXPECT_EQ(rs.fieldName(8), support::serverShaped() ? db::shape::hiddenName(8) : QStringLiteral("FormType"));
}

TEST_F(RoadsTest, RecordFormTypeWritesOnlyAnExistingRequestLine) {
    EXPECT_TRUE(results::ResultRegister(SQLConnection()).RecordFormType(QStringLiteral("2006"), QStringLiteral("3")));
    EXPECT_EQ(formTypeOf(2006), "3");
    EXPECT_TRUE(results::ResultRegister(SQLConnection()).RecordFormType(QStringLiteral("2006"), QString()));  // a free-typed result
    EXPECT_EQ(formTypeOf(2006), "");
    EXPECT_FALSE(results::ResultRegister(SQLConnection()).RecordFormType(QStringLiteral("9999"), QStringLiteral("3")));
    EXPECT_EQ(checker->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where FormType = '3'"))).text(0), "0");
}

// A second workstation: the register and the free-typed result store run on the connection they
// were made on, and nothing goes through the login's.
TEST_F(RoadsTest, TheRegisterAndTheFreeResultStoreRunOnTheConnectionTheyWereMadeOn) {
    db.clearSent();
    const auto second = db.openAnother();
    const results::ResultRegister workstation(*second);
    EXPECT_TRUE(workstation.RecordFormType(QStringLiteral("2006"), QStringLiteral("3")));
    EXPECT_EQ(formTypeOf(2006), "3");
    workstation.ResultFormats();
    const results::FreeResultStore store(*second);
    EXPECT_FALSE(store.VerificationOf(QStringLiteral("2006")).done());
    EXPECT_TRUE(db.sent().empty());
}
