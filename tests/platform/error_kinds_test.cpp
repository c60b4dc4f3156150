// The kind each layer gives its failures, so that callers decide by the kind and never by words.
#include "db/Connection.h"
#include "report/Report.h"
#include "report/Template.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using support::TestDatabase;
using K = platform::ErrorKind;

namespace {

// The kind of the failure `step` throws; fails the test when it throws none.
template <typename Step>
K kindOf(Step step) {
    // Runs the step and returns the kind of the first platform::Failure it throws. Other
    // exceptions are not caught, so gtest reports them. A step that throws nothing adds a test
    // failure and yields Other, so the test still fails even where Other was expected.
    try {
        step();
    } catch (const platform::Failure& f) {
        return f.kind();
    }
    ADD_FAILURE() << "no failure";
    return K::Other;
}

}  // namespace

TEST(ErrorKinds, ADuplicateKeyIsABadValue) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestKeys (k text primary key)"));
    // The first insert of key A has to succeed, so that only the second insert, with the same key,
    // can fail.
    db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbTestKeys values (?)"), {QStringLiteral("A")}));
    EXPECT_EQ(kindOf([&] { db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbTestKeys values (?)"), {QStringLiteral("A")})); }),
              K::BadValue);
}

TEST(ErrorKinds, AnUnknownFieldOfAResultIsAMissingObject) {
    TestDatabase db;
    const db::Recordset rs = db.query(QStringLiteral("select 1 as One"));
    // The result has a single column, One, at index 0. Asking by an unknown name and asking by
    // index 5 both give MissingObject.
    EXPECT_EQ(kindOf([&] { rs.text(QStringLiteral("Two")); }), K::MissingObject);
    EXPECT_EQ(kindOf([&] { rs.value(5); }), K::MissingObject);
}

TEST(ErrorKinds, AClosedConnectionIsUnavailable) {
    TestDatabase db;
    auto other = db.openAnother();
    // Only the second connection is closed; db's own connection stays open. Both a plain query and
    // a procedure call on the closed one must report Unavailable.
    other->close();
    EXPECT_EQ(kindOf([&] { other->open(db::sql(QStringLiteral("select 1"))); }), K::Unavailable);
    EXPECT_EQ(kindOf([&] { other->execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")})); }),
              K::Unavailable);
}

TEST(ErrorKinds, ADatabaseFileThatIsNoDatabaseIsDamaged) {
    TestDatabase db;
    auto again = db.openAnother();  // the files exist now
    // The extra connection is dropped before the file it opened is overwritten.
    again.reset();
    QFile f(QDir(db.dataDir()).filePath(QStringLiteral("BILLING.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The BILLING database file is replaced by 8192 bytes of 'x'. A fresh embedded connection then
    // finds a file that is not a database, and must report Damaged rather than a missing table.
    f.write(QByteArray(8192, 'x'));
    f.close();
    EXPECT_EQ(kindOf([&] {
                  auto conn = db::Connection::openEmbedded({db.dataDir(), 500});
                  conn->open(db::sql(QStringLiteral("select count(*) from BILLING..tbCashAssessment")));
              }),
              K::Damaged);
}

TEST(ErrorKinds, TheServersErrorNumbersMapToKinds) {
    // Each pair is a server error number and the kind it must map to. The two numbers without a
    // specific kind here, 50000 and 0, must give Other.
    const std::pair<int, K> cases[] = {
        {1205, K::Busy},          {1222, K::Busy},          {3960, K::ChangedByAnother}, {208, K::MissingObject},
        {2812, K::MissingObject}, {207, K::MissingObject},  {2627, K::Refused},         {547, K::BadValue},
        {8114, K::BadValue},      {8152, K::BadValue},      {3906, K::ReadOnly},         {824, K::Damaged},
        {18456, K::Unavailable},  {4060, K::Unavailable},   {50000, K::Other},           {0, K::Other},
    };
    // On a mismatch, the message names the kind that was actually returned.
    for (const auto& [number, kind] : cases)
        EXPECT_EQ(db::kindOfServerError(number), kind) << number << " gave " << platform::kindName(db::kindOfServerError(number));
}

TEST(ErrorKinds, ReportFailuresSayWhatWentWrong) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    // A template file that does not exist is MissingObject. An unknown section is Damaged. A lone
    // byte 0xE9 is not valid UTF-8, so that file is Damaged as well.
    EXPECT_EQ(kindOf([&] { report::Template::load(dir.filePath(QStringLiteral("None.rpt"))); }), K::MissingObject);
    EXPECT_EQ(kindOf([&] { report::Template::load(write("Broken.rpt", "[no such section]\n")); }), K::Damaged);
    EXPECT_EQ(kindOf([&] { report::Template::load(write("Latin.rpt", "[body]\n\xe9\n")); }), K::Damaged);

    const QString dated = write("Dated.rpt", "[parameters]\nFromDate = date\n[body]\n<p>{{FromDate}}</p>\n");
    auto rpt = report::Report::open(dated);
    // The date parameter must reject both values, whether set by position or by exact name.
    EXPECT_EQ(kindOf([&] { rpt->setParameterValues({QStringLiteral("15/03/2024")}); }), K::BadValue);
    EXPECT_EQ(kindOf([&] { rpt->setParameterValue(QStringLiteral("FromDate"), QStringLiteral("tomorrow"), report::NameMatch::Exact); }),
              K::BadValue);

    // A table the database does not have keeps the database's kind through the report.
    TestDatabase db;
    const QString missing = write("Missing.rpt", "[table t]\ntable = RADIOLOGY.dbo.tbNoSuchTable\n[body]\n{{t.count}}\n");
    // The template names a table the test database lacks, so filling fails, and the database's
    // MissingObject reaches the caller unchanged.
    EXPECT_EQ(kindOf([&] { report::Report::open(missing)->fill(db.conn(), QStringLiteral("X")); }), K::MissingObject);
}
