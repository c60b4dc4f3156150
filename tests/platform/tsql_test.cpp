/*
 * Checks two text helpers used before a statement reaches the local store: rewriteTSql, which
 * turns T-SQL into the dialect the store runs, and singleTableOf, which names the one table a
 * plain select reads. Each case states the exact text expected out.
 */
#include "db/TSql.h"

#include <gtest/gtest.h>

// A database..table or database.dbo.table name collapses to database.table, brackets become double
// quotes, isnull becomes ifnull, and delete gains its from. For example,
// convert(varchar(10),getdate(),101) loses its type argument and becomes
// nestovia_convert(getdate(),101), while "top 10 ... order by a;" drops the semicolon and ends
// with "limit 10".
TEST(TSqlRewriter, RewritesTheDialectTheWindowsSend) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"select * from RADIOLOGY..tbKRAVOPD", "select * from RADIOLOGY.tbKRAVOPD"},
        {"select * from Radiology.dbo.tbRadioResultFormat order by [Format]", "select * from Radiology.tbRadioResultFormat order by \"Format\""},
        {"select * from radiology.DBO.tbx", "select * from radiology.tbx"},
        {"select isnull(a,'') from X..t", "select ifnull(a,'') from X.t"},
        {"Select convert(varchar(10),getdate(),101) as DateToday", "Select nestovia_convert(getdate(),101) as DateToday"},
        {"select convert(datetime, '12/01/2026')", "select nestovia_datetime( '12/01/2026')"},
        {"delete RADIOLOGY..tbX where a = 1", "delete from RADIOLOGY.tbX where a = 1"},
        {"DELETE FROM RADIOLOGY..tbX", "DELETE FROM RADIOLOGY.tbX"},
        {"select top 10 * from X..t order by a;", "select * from X.t order by a limit 10"},
        {"select * from X..t where a = N'Ñ'", "select * from X.t where a = 'Ñ'"},
        // Text inside quotes is never touched.
        {"select 'X..t isnull( [b]' from X..t", "select 'X..t isnull( [b]' from X.t"},
        {"select * from t where a = 'it''s X..y'", "select * from t where a = 'it''s X..y'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::rewriteTSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A table name comes back only when the select reads exactly one table. A comma list, a join, a
// group by or a subquery each give an empty QString.
TEST(TSqlRewriter, FindsTheOneTableOfAnUpdatableSelect) {
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select * from RADIOLOGY.tbKRAVOPD")), QStringLiteral("RADIOLOGY.tbKRAVOPD"));
    EXPECT_EQ(db::singleTableOf(QStringLiteral("Select * from Radiology.tbKRAVRequest where requestNum = '5' ")), QStringLiteral("Radiology.tbKRAVRequest"));
    // The comma and "from" inside the quoted literal are not counted as a second table.
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select a, b from X.t where a = 'from y, z' order by b")), QStringLiteral("X.t"));
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select * from X.a, X.b")), QString());
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select * from X.a join X.b on a.id = b.id")), QString());
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select count(*) from X.a group by c")), QString());
    EXPECT_EQ(db::singleTableOf(QStringLiteral("select * from X.a where id in (select id from X.b)")), QString());
}
