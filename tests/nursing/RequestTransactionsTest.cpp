// The request-form list's rows as the section's transactions: the week's request lines gathered by
// hospital number and charge slip, the paid assessments by OR number, each row made as a
// `group by` over its lines makes it.
#include "NursingFixture.h"

using namespace nursingtest;

namespace {

class RequestTransactions : public Fixture {};

TEST_F(RequestTransactions, EachRowIsMadeFromItsLinesAsAGroupByMakesIt) {
    db.exec(QStringLiteral(R"(
insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) values
    ('000300001', 'REYES', 'ANA', 'CRUZ'),
    ('X"\7', 'QUOTE', 'IN', 'NUMBER');
insert into RADIOLOGY.tbKRAVRequest (RevenueID, RefNum, HospNum, IDNum, ItemType, Description, RoomID, UserID, Printed, TransDate, Status) values
    ('WC', 'C3001W', '000300001', '2410001', 'E', 'PELVIC US', '301-a', 'ab', 'Y', '2024-10-15 09:00:00', 'R'),
    ('WC', 'c3001w', '000300001', '2410009', 'D', 'DR. FEE', '301-B', 'AC', 'Y', '2024-10-14 08:00:00', 'N'),
    ('WC', 'C3001W', '000300001', NULL, NULL, 'BREAST US', NULL, 'aa', 'Y', '2024-10-15 10:00:00', NULL),
    ('WC', 'C3001W', '000300001', '2410002', 'e', 'LOWER CASE TYPE', NULL, NULL, 'Y', '2024-10-13 07:00:00', 'W'),
    ('WC', 'C3001W', '000300001', '2410003', 'E', 'TVS', '301-A', 'AB', 'Y', '2024-10-15 08:00:00', 'W'),
    ('WC', 'C3001W', '000300001', '2410099', 'E', 'CANCELLED', '999', 'ZZ', 'Y', '2024-10-12 00:00:00', 'c'),
    ('WC', 'C3002W', 'X"\7', 'OPD1', 'E', 'DOPPLER', NULL, 'NP', NULL, '2024-10-16T09:00', 'W'),
    ('WC', 'C3003W', '000399999', 'OPD2', 'E', 'NT SCAN', NULL, 'NP', '', '2024-10-12 12:00:00', 'W'),
    ('WC', 'C3004W', NULL, 'OPD3', 'E', 'NUCHAL', NULL, 'NP', 'Y', '2024-10-11 12:00:00', 'W'),
    ('WC', 'C3005W', '000300001', 'OPD4', 'E', 'LAST WEEK', NULL, 'NP', NULL, '2024-10-09 23:59:59', 'W');
insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, UserID, AssessDate, Ornumber, ORDate, Printed) values
    ('A1', '000300001', 'CASH', 'WC', 'X1', 'FIRST LINE', 'ab', '2024-10-16 09:00:00', 'OR0050001', '2024-10-16 09:30:00', 'Y'),
    ('A1', '000300001', 'CASH', 'WC', 'X2', NULL, 'AB', '2024-10-16 09:00:00', 'OR0050001', '2024-10-16 09:30:00', 'Y'),
    ('A1', '000300001', 'CASH', 'WC', 'X3', 'THIRD LINE', NULL, '2024-10-16 09:00:00', 'OR0050001', NULL, 'Y')
)"));
    // Lines in the order the grouping meets them: a request's by status (without case, Nulls
    // last), date and entry, an assessment's by payment date; the largest of the texts without
    // case (the first of equals), the earliest date; a patient missing from the register (or
    // without a number) named ","; a date in another form written as SQLite writes it.
    const std::vector<QStringList> expected = {
        {"WC", "X\"\\7", "OPD1", "QUOTE, IN NUMBER", "", "DOPPLER", "NP", "10/16/2024", "C3002W", ""},
        {"WC", "000300001", "CASH", "REYES, ANA CRUZ", "", "THIRD LINE, FIRST LINE", "ab", "10/16/2024", "OR0050001", "Y"},
        {"WC", "000300001", "2410009", "REYES, ANA CRUZ", "301-B", "PELVIC US, TVS, BREAST US", "AC", "10/13/2024", "C3001W", "Y"},
        {"WC", "000399999", "OPD2", ",", "", "NT SCAN", "NP", "10/12/2024", "C3003W", ""},
        {"WC", "", "OPD3", ",", "", "NUCHAL", "NP", "10/11/2024", "C3004W", "Y"},
    };
    // The stand-in's procedure itself, its column names included (the server names them as it likes).
    const db::Recordset rs = db.arranging().open(db::proc(QStringLiteral("RADIOLOGY..spOB_RequestTransaction"), {QStringLiteral("WC")}));
    ASSERT_EQ(rs.fieldNames(), (QStringList{"RevenueID", "HospNum", "IDNum", "PatientName", "RoomID", "Examination", "UserID",
                                            "TransDate", "Reference", "Printed"}));
    ASSERT_EQ(rs.recordCount(), int(expected.size()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < rs.fieldCount(); ++f) row << rs.cellText(r, f);
        EXPECT_EQ(row, expected[size_t(r)]) << "row " << r;
    }
}

// Lines with the same hospital number and references that differ only in case are one
// transaction; a charge slip and an OR number with the same letters are two.
TEST_F(RequestTransactions, ReferencesDifferingOnlyInCaseAreOneTransactionWithinEachHalf) {
    db.exec(QStringLiteral(R"(
insert into RADIOLOGY.tbKRAVRequest (RevenueID, RefNum, HospNum, IDNum, ItemType, Description, TransDate, Status) values
    ('WC', 'C4001W', '000400001', 'OPD1', 'E', 'ONE', '2024-10-15 09:00:00', 'W'),
    ('WC', 'c4001W', '000400001', 'OPD1', 'E', 'TWO', '2024-10-15 09:05:00', 'W'),
    ('WC', 'or4001', '000400001', 'OPD1', 'E', 'THREE', '2024-10-15 09:10:00', 'W');
insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, AssessDate, Ornumber, ORDate) values
    ('A2', '000400001', 'OPD1', 'WC', 'X1', 'FOUR', '2024-10-15 09:00:00', 'OR4001', '2024-10-15 09:20:00')
)"));
    const db::Recordset rs = db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spOB_RequestTransaction"), {QStringLiteral("WC")}));
    QStringList rows;
    // (Which line's spelling of the reference a row shows is not set.)
    for (int r = 0; r < rs.recordCount(); ++r) rows << rs.cellText(r, 8).toUpper() + QLatin1Char('=') + rs.cellText(r, 5);
    EXPECT_EQ(rows, (QStringList{"OR4001=FOUR", "OR4001=THREE", "C4001W=ONE, TWO"}));
}

}  // namespace
