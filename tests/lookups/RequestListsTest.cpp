// The request pick lists newest first (by last name, by charge-slip number) over a history large
// enough for each of their roads: a name shared by more patients than the list reads one by one,
// ties of date, dates that are Null, lines of other sections, supplies, results and cancellations,
// a hospital number written in other letters on the lines than in the register.
// Every cell of every row must be what the plain statement (every line of the name or prefix,
// sorted) gives.
#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const char* const kColumns =
    "select r.RequestNum, r.RefNum, r.IDNum, m.LastName, m.FirstName, m.MiddleName, r.ExamID, "
    "ifnull(o.OtherRevenue, r.Description) as Description, r.TransDate ";
const char* const kWaiting = " and ifnull(r.ItemType, 'E') = 'E' and ifnull(r.Status, 'W') = 'W' ";
const char* const kNewestFirst = " order by r.TransDate is null, r.TransDate desc, r.RequestNum desc limit 500";

QString plainStatement(const QString& mode) {
    return QString::fromLatin1(kColumns) +
           (mode == QLatin1String("1")
                ? QStringLiteral("from PATIENT_DATA.tbMaster m cross join RADIOLOGY.tbKRAVRequest r "
                                 "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                 "where substr(m.LastName, 1, length(?)) = ? and r.HospNum = m.HospNum and r.RevenueID = ?")
                : QStringLiteral("from RADIOLOGY.tbKRAVRequest r left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                                 "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                 "where substr(r.RefNum, 1, length(?)) = ? and r.RevenueID = ?")) +
           QLatin1String(kWaiting) + QLatin1String(kNewestFirst);
}

class RequestLists : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    static void SetUpTestSuite() {
        db = new support::TestDatabase;
        // 1,600 patients named SANTOS… (more than a list by name reads one by one), 300 DELA CRUZ….
        db->exec(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 1899) "
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
            "select printf('%09d', i), case when i < 1600 then printf('SANTOS%d', i) else printf('DELA CRUZ%d', i) end, "
            "printf('MARIA %d', i % 7), case when i % 5 = 0 then null else 'REYES' end from n;\n"
            "insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) values "
            "('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC');\n"
            // 6,000 lines over two months, three to a slip and a second apart or at the same
            // second, in the order the numbers were drawn.
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 5999) "
            "insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, "
            "TransDate, Status) "
            "select 1 + i, printf('C%dW', i / 3), printf('%09d', (i / 3 * 7919) % 1900), printf('OPD%d', i / 3), "
            "case when i % 5 = 4 then 'XR' else 'WC' end, case when i % 10 = 9 then 'S' when i % 17 = 0 then null else 'E' end, "
            "case when i % 2 = 0 then 'WC001' else 'WC009' end, 'BIOPHYSICAL PROFILE', "
            "case when i % 97 = 0 then null else datetime('2024-08-01 07:00:00', printf('+%d seconds', (i / 3) * 860 + (i % 3) / 2)) end, "
            "case when i % 7 = 0 then 'R' when i % 11 = 0 then 'C' when i % 13 = 0 then null else 'W' end from n;\n"
            // A walk-in's number, written in other letters on its newest lines.
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) values ('W0001A', 'SANTOSX', 'LIZA');\n"
            "insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, TransDate, Status) "
            "values (7001, 'C2000W', 'w0001a', 'OPD2000', 'WC', 'E', 'WC001', '2024-10-02 08:00:00', 'W'), "
            "(7002, 'C2001W', 'W0001A', 'OPD2001', 'WC', 'E', 'WC001', '2024-10-02 08:00:00', 'W')"));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    static support::TestDatabase* db;
};
support::TestDatabase* RequestLists::db = nullptr;

TEST_P(RequestLists, GiveTheRowsOfThePlainStatementInItsOrder) {
    const auto [mode, typed] = GetParam();
    const QString text = QString::fromLatin1(typed);
    const db::Recordset ours = db->conn().open(
        db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QString::fromLatin1(mode), QStringLiteral("WC"), text}));
    const db::Recordset plain = db->query(plainStatement(QString::fromLatin1(mode)), {text, text, QStringLiteral("WC")});
    ASSERT_GT(plain.recordCount(), 0);
    ASSERT_EQ(ours.recordCount(), plain.recordCount());
    ASSERT_EQ(ours.fieldCount(), 9);
    for (int r = 0; r < plain.recordCount(); ++r)
        for (int c = 0; c < 9; ++c)
            ASSERT_EQ(ours.cellText(r, c), plain.cellText(r, c)) << "row " << r << ", column " << c;
}

INSTANTIATE_TEST_SUITE_P(NewestFirst, RequestLists,
                         ::testing::Values(std::pair{"1", "S"}, std::pair{"1", "SANTOS1"}, std::pair{"1", "DELA"},
                                           std::pair{"2", "C"}, std::pair{"2", "C1"}, std::pair{"2", "C19"},
                                           std::pair{"2", "C1999W"}),
                         [](const auto& tested) {
                             return std::string(tested.param.first[0] == '1' ? "Name_" : "Slip_") + tested.param.second;
                         });

}  // namespace
