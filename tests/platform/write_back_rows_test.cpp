// The updatable recordset's write-back changes the one row it read, or nothing.
#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using support::TestDatabase;

namespace {

bool sentAnUpdate(const TestDatabase& db) {
    for (const QString& s : db.sent())
        if (s.startsWith(QLatin1String("update"), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

// Read by a column two rows share: the write would change both, so it is undone and said so; a
// caller's save keeps what it wrote before.
TEST(WriteBackRows, ASelectByANonUniqueColumnWritesNoRowAndSaysSo) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestNote (Grp text, Status text);"
                           "insert into RADIOLOGY.tbTestNote values ('G', 'N');"
                           "insert into RADIOLOGY.tbTestNote values ('G', 'N');"
                           "insert into RADIOLOGY.tbTestNote values ('H', 'N')"));
    {
        db::Transaction save(db.conn());
        db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('WC', 1)")));
        db::Recordset rs = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Grp = ?"), {QStringLiteral("G")}));
        ASSERT_EQ(rs.recordCount(), 2);
        rs.setValue(QStringLiteral("Status"), QStringLiteral("V"));
        try {
            rs.update();
            ADD_FAILURE() << "a write of two rows stood";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("tbTestNote"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("2 rows"))) << e.message().toStdString();
            EXPECT_NE(e.kind(), db::ErrorKind::ChangedByAnother);
        }
        save.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbTestNote where Status = 'V'")), "0");
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions")), "1");

    // Outside a transaction too.
    db::Recordset alone = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Grp = ?"), {QStringLiteral("G")}));
    alone.setValue(QStringLiteral("Status"), QStringLiteral("V"));
    EXPECT_THROW(alone.update(), db::Error);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbTestNote where Status = 'V'")), "0");

    // A row of its own is written.
    db::Recordset own = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Grp = ?"), {QStringLiteral("H")}));
    own.setValue(QStringLiteral("Status"), QStringLiteral("V"));
    own.update();
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(Grp) from RADIOLOGY..tbTestNote where Status = 'V'")), "H");
}

// Nothing of the row compares safely (a fraction, a moment) and the select has no key: nothing
// finds the row again, so nothing is written, rather than every row.
TEST(WriteBackRows, ARowThatNothingFindsAgainIsNeverWritten) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestRate (Rate real, Since datetime);"
                           "insert into RADIOLOGY.tbTestRate values (0.5, '2024-10-16 10:30:00');"
                           "insert into RADIOLOGY.tbTestRate values (0.7, '2024-10-17 08:00:00')"));
    db::Recordset rs = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestRate")));
    rs.setValue(QStringLiteral("Rate"), 0.9);
    db.clearSent();
    try {
        rs.update();
        ADD_FAILURE() << "a row was written that nothing finds again";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nothing was written"))) << e.message().toStdString();
    }
    EXPECT_FALSE(sentAnUpdate(db));
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(Rate) from RADIOLOGY..tbTestRate")), "0.5,0.7");
}
