/*
 * Checks the database layer end to end: statements built by db::sql and db::proc go through a
 * TestDatabase's Connection, and results come back as Recordsets. Procedures registered at
 * namespace scope by ProcedureRegistrar are called by name through that same connection, beside
 * plain SQL. The tests cover binding and rendering of values, error kinds, nested transactions,
 * write-backs refused when another connection from openAnother changed the row, locks, missing and
 * read-only files, and the retry rule of retrySave. The tests that set the server clock or the
 * save-attempt observer clear it again at their end, so later tests see neither.
 */
#include "db/Connection.h"
#include "db/Procedures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

using support::TestDatabase;

namespace {

// A procedure of the tests' own, echoing its values back as a row.
const db::ProcedureRegistrar echo("RADIOLOGY..spTest_Echo", 1, 3, [](db::ProcCall& c) {
    // "if not exists" lets every call in one database share the table. Each call adds one row
    // holding its first value, which the half-character test counts to show that a refused call
    // wrote nothing.
    c.exec(QStringLiteral("create table if not exists RADIOLOGY.tbTestEcho (v text)"));
    c.exec(QStringLiteral("insert into RADIOLOGY.tbTestEcho (v) values (?)"), {c.value(0)});
    // The values come back as the columns First, Second and Third of a single row. The round-trip
    // test reads "first" in lower case, relying on field names matching in any case.
    return c.query(QStringLiteral("select ? as First, ? as Second, ? as Third"), {c.value(0), c.value(1), c.value(2)});
});

// A procedure that writes, then fails: nothing it wrote may stay.
const db::ProcedureRegistrar failing("RADIOLOGY..spTest_WriteThenFail", 1, 1, [](db::ProcCall& c) -> db::Recordset {
    // This insert succeeds and the next one names a table that does not exist, so the call throws.
    // AFailingProcedureLeavesNothingBehind then finds this row gone, showing that the procedure's
    // writes are undone together.
    c.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 1)"), {c.value(0)});
    c.exec(QStringLiteral("insert into RADIOLOGY.tbNoSuchTable values (1)"));
    return {};
});

// A procedure that writes a row, then one larger than its file may grow by (see fullDisk): SQLite
// refuses it as it refuses a write to a full disk, and rolls the whole save back.
const db::ProcedureRegistrar filling("RADIOLOGY..spTest_Fill", 1, 1, [](db::ProcCall& c) -> db::Recordset {
    // This small row lands first, so after a failure the count of 'Z1' rows shows whether the
    // procedure's earlier write was undone with the rest.
    c.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 1)"), {c.value(0)});
    // hex of 200000 random bytes is a 400000-character text. That is far more than a one-page file
    // can take, so under fullDisk this insert fails, and once the cap is lifted it succeeds.
    c.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions (RevenueID, IncludeDoctorFee) values (hex(randomblob(200000)), 1)"));
    return {};
});

// Two registrars of one name: the later one stands.
const db::ProcedureRegistrar firstOfTwo("RADIOLOGY..spTest_Twice", 0, 0, [](db::ProcCall& c) {
    // This procedure is replaced by the next registrar before any test calls it.
    return c.query(QStringLiteral("select 'first' as Which"));
});
// A different spelling of the same name: "Radiology.dbo." matches "RADIOLOGY.." in any case, so
// this registrar replaces the one above and calls return 'second'.
const db::ProcedureRegistrar secondOfTwo("Radiology.dbo.spTest_Twice", 0, 0, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select 'second' as Which"));
});

// Texts that would break a statement built by pasting values: a quote, a comment marker, a
// semicolon, a statement-shaped text, non-Latin text, a 100000-character text ending in a quote,
// and the two markers '?' and '##' that statements treat specially.
const QStringList awkwardValues = {
    QStringLiteral("O'BRIEN"),
    QStringLiteral("--"),
    QStringLiteral("a;b"),
    QStringLiteral("'; drop table RADIOLOGY..tbRadioOptions; --"),
    QStringLiteral("Peña Ñiño — ĀĒĪ 日本語 🩺"),
    QString(100000, QLatin1Char('x')) + QStringLiteral("'end"),
    QStringLiteral("?"),
    QStringLiteral("##"),
};

}  // namespace

TEST(Database, AwkwardValuesRoundTripThroughProcedureAndQuery) {
    TestDatabase db;
    for (const QString& v : awkwardValues) {
        // Each value goes out as a procedure argument and must come back unchanged in column
        // First.
        db::Recordset rs = db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spTest_Echo"), {v}));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text(QStringLiteral("first")), v);

        // The same value is then bound into a plain insert, so the value goes in as data, never as
        // statement text, whatever quotes or markers it holds.
        db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 0)"), {v}));
        // Read back through a third spelling of the table name, with the value bound in the where
        // clause as well.
        db::Recordset back = db.query(QStringLiteral("select RevenueID from RADIOLOGY.dbo.tbRadioOptions where RevenueID = ?"), {v});
        // Each value is distinct, so exactly one row matches per pass and the table ends with 8
        // rows, one per value.
        ASSERT_EQ(back.recordCount(), 1) << v.left(40).toStdString();
        EXPECT_EQ(back.text(0), v);
    }
    // The tables the hostile texts name are all still there.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions")).toInt(), awkwardValues.size());
}

// A half of a character written in two parts (UTF-16 surrogates), without its other half, has no
// form in the database's text: it is refused whole, never stored with a '?' in its place, through
// a plain statement and through a procedure alike; a whole two-part character is stored as it is.
TEST(Database, ATextHoldingHalfOfATwoPartCharacterIsRefusedAndNothingOfItIsWritten) {
    TestDatabase db;
    // Two lone halves of a two-part character, combined in different orders and places by the
    // cases below.
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        QString text;
        bool stored;
    } cases[] = {
        {QStringLiteral("DELA CRUZ") + high, false},
        {QString(low) + QStringLiteral("MARIA"), false},
        {QStringLiteral("SAN") + high + QStringLiteral("TOS"), false},
        {QStringLiteral("REYES ") + low + high, false},
        {QStringLiteral("REYES ") + high + low, true},
    };
    // The same insert serves every case, so only the bound text differs between passes.
    const QString insert = QStringLiteral("insert into RADIOLOGY..tbRadioOptions (RevenueID, IncludeDoctorFee) values (?, 0)");
    // Only the last case stores, so the expected count stays 0 through the first four passes and
    // becomes 1 on the fifth.
    int written = 0;
    for (const auto& c : cases) {
        // The trace prints the text as hex bytes, so a case is still identifiable when its text
        // holds a lone half.
        SCOPED_TRACE(c.text.toUtf8().toHex().toStdString());
        // Each text is sent twice: bound to a plain insert, then as the echo procedure's value.
        // Both paths must refuse it the same way, with BadValue and "cannot be stored".
        for (const db::Statement& statement : {db::sql(insert, {c.text}), db::proc(QStringLiteral("RADIOLOGY..spTest_Echo"), {c.text})}) {
            if (c.stored) {
                EXPECT_NO_THROW(db.conn().execute(statement));
                continue;
            }
            try {
                db.conn().execute(statement);
                ADD_FAILURE() << "stored";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.kind(), db::ErrorKind::BadValue);
                EXPECT_TRUE(e.message().contains(QStringLiteral("cannot be stored"))) << e.message().toStdString();
            }
        }
        if (c.stored) ++written;
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbRadioOptions")).toInt(), written);
        // The '?' here sits inside a quoted literal, so it is a plain character and no value is
        // bound. Any match would mean a lone half was stored with a question mark in its place.
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY.tbRadioOptions where RevenueID like '%?%'")).toInt(), 0);
    }
    // The one stored row holds the whole pair exactly as sent.
    EXPECT_EQ(db.query(QStringLiteral("select RevenueID from RADIOLOGY.tbRadioOptions")).text(0), cases[4].text);
    // The echo procedure also wrote only for the stored case, so its table holds one row.
    EXPECT_EQ(db.query(QStringLiteral("select v from RADIOLOGY.tbTestEcho")).recordCount(), 1);
    EXPECT_EQ(db.query(QStringLiteral("select v from RADIOLOGY.tbTestEcho")).text(0), cases[4].text);
}

// render spells a statement as text. A procedure is its name followed by comma-separated values,
// each in single quotes with inner quotes doubled; a null value shows as NULL and the number 5 as
// '5'. In SQL, each bare ? takes the next value while a quoted '?' stays, and a slot shows as
// '##'.
TEST(Database, RenderQuotesValuesAsTheClassicTextForm) {
    EXPECT_EQ(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}).render(),
              QStringLiteral("RADIOLOGY..spRadio_CheckPending 'WC'"));
    EXPECT_EQ(db::proc(QStringLiteral("X..sp"), {QStringLiteral("O'B"), QVariant(), 5}).render(), QStringLiteral("X..sp 'O''B',NULL,'5'"));
    EXPECT_EQ(db::sql(QStringLiteral("select * from t where a = ? and b = '?' and c = ?"), {QStringLiteral("x"), QStringLiteral("y")}).render(),
              QStringLiteral("select * from t where a = 'x' and b = '?' and c = 'y'"));
    EXPECT_EQ(db::proc(QStringLiteral("X..sp"), {QStringLiteral("0"), db::slot()}).render(), QStringLiteral("X..sp '0','##'"));
}

TEST(Database, CriteriaSlotIsFilledAsABoundValue) {
    // The slot's pattern "##%" marks where the criteria text goes. Its value is filled in later by
    // withCriteria, not when the statement is built.
    db::Statement tpl = db::sql(QStringLiteral("select RevenueID from RADIOLOGY..tbRadioOptions where RevenueID like ?"), {db::slot(QStringLiteral("##%"))});
    EXPECT_TRUE(tpl.hasSlot());
    db::Statement filled = tpl.withCriteria(QStringLiteral("O'B"));
    EXPECT_FALSE(filled.hasSlot());
    EXPECT_EQ(filled.values().value(0).toString(), QStringLiteral("O'B%"));

    TestDatabase db;
    // Two rows: O'BRIEN matches the pattern O'B%, while OB does not, so the filled query finds
    // exactly one row.
    db.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions values ('O''BRIEN', 0); insert into RADIOLOGY.tbRadioOptions values ('OB', 0)"));
    EXPECT_EQ(db.conn().open(filled).recordCount(), 1);
    // A slot that was never filled is refused, not sent.
    EXPECT_THROW(db.conn().open(tpl), db::Error);
}

TEST(Database, ProcedureNamesMatchInAnyCaseWithDotDotOrDbo) {
    TestDatabase db;
    // Three spellings of one procedure, in different case and with .. or .dbo. between the parts.
    for (const char* name : {"RADIOLOGY..spRadio_CheckPending", "radiology.dbo.SPRADIO_CHECKPENDING", "Radiology..spradio_checkpending"}) {
        // A fresh database has nothing pending, so the procedure reports a TotalPending of 0.
        db::Recordset rs = db.conn().open(db::proc(QString::fromLatin1(name), {QStringLiteral("WC")}));
        EXPECT_EQ(rs.text(QStringLiteral("TotalPending")), QStringLiteral("0")) << name;
    }
}

TEST(Database, BadStatementsFailWithMessagesNamingWhatIsWrong) {
    TestDatabase db;
    using K = db::ErrorKind;
    // For plain SQL the expected count is the number of ? marks: "select 1" has none, so giving it
    // one value is refused as "takes 0 values but was given 1".
    struct Case { db::Statement st; QString expected; K kind; } cases[] = {
        {db::proc(QStringLiteral("RADIOLOGY..spNoSuchThing"), {}), QStringLiteral("spNoSuchThing does not exist"), K::MissingObject},
        {db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {}), QStringLiteral("takes 1 values but was given 0"), K::BadValue},
        {db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {1, 2}), QStringLiteral("takes 1 values but was given 2"), K::BadValue},
        {db::sql(QStringLiteral("select * from RADIOLOGY..tbNothingHere")), QStringLiteral("tbNothingHere does not exist"), K::MissingObject},
        {db::sql(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = ?"), {}), QStringLiteral("takes 1 values but was given 0"), K::BadValue},
        {db::sql(QStringLiteral("select 1"), {1}), QStringLiteral("takes 0 values but was given 1"), K::BadValue},
    };
    for (const Case& c : cases) {
        try {
            // Every case must throw. A statement that runs is reported as a failure with its
            // rendered text.
            db.conn().open(c.st);
            ADD_FAILURE() << "no error for " << c.st.render().toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(c.expected)) << e.message().toStdString();
            // kindName turns the kind into text, so a mismatch prints the kind that was actually
            // raised.
            EXPECT_EQ(e.kind(), c.kind) << platform::kindName(e.kind()) << " for " << c.st.render().toStdString();
        }
    }
}

TEST(Database, AFailingProcedureLeavesNothingBehind) {
    TestDatabase db;
    // The procedure's first insert succeeded before its second failed. The count below shows the
    // first insert was undone with it.
    EXPECT_THROW(db.conn().execute(db::proc(QStringLiteral("RADIOLOGY..spTest_WriteThenFail"), {QStringLiteral("ZZ")})), db::Error);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions")), QStringLiteral("0"));
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
    TestDatabase db;
    {
        // Left without commit, this transaction is undone when it goes out of scope.
        db::Transaction t(db.conn());
        db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('A', 1)")));
        // This second insert is in another database, so the rollback checked below reaches both
        // files.
        db.conn().execute(db::sql(QStringLiteral("insert into PATIENT_DATA..tbHospitalInfo (Company) values ('X')")));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PATIENT_DATA..tbHospitalInfo")), QStringLiteral("0"));
    {
        db::Transaction t(db.conn());
        db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('A', 1)")));
        {
            // An inner transaction destroyed without commit undoes only its own insert. The outer
            // one still commits 'A', so group_concat gives "A" alone.
            db::Transaction inner(db.conn());  // rolled back alone
            db.conn().execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('B', 1)")));
        }
        t.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(RevenueID) from RADIOLOGY..tbRadioOptions")), QStringLiteral("A"));
}

TEST(Database, RecordsetReadsFieldsByNameInAnyCaseAndNullAsEmpty) {
    TestDatabase db;
    // MiddleName is stored as NULL so the null-as-empty reading can be checked.
    db.exec(QStringLiteral("insert into RADIOLOGY.tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) values ('D1', 'CRUZ', 'ANA', NULL)"));
    db::Recordset rs = db.query(QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("code")), QStringLiteral("D1"));
    EXPECT_EQ(rs.text(QStringLiteral("FIRSTNAME")), QStringLiteral("ANA"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("MiddleName")));
    EXPECT_EQ(rs.text(QStringLiteral("MiddleName")), QString());
    EXPECT_THROW(rs.text(QStringLiteral("NoSuchField")), db::Error);
    // There was one row, so moving past it reaches eof.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Reading any field at eof throws instead of returning an empty value.
    EXPECT_THROW(rs.text(0), db::Error);
}

TEST(Database, TextComparisonIgnoresCaseAsTheServerDoes) {
    TestDatabase db;
    // The row is stored in lower case and found below by 'WC', so text comparison ignores case.
    db.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions values ('wc', 1)"));
    EXPECT_EQ(db.query(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = 'WC'")).recordCount(), 1);
    // boolean reads the stored 1 of IncludeDoctorFee as true.
    EXPECT_TRUE(db.query(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = 'WC'")).boolean(QStringLiteral("IncludeDoctorFee")));
}

TEST(Database, ServerDateComesFromTheServerClock) {
    TestDatabase db;
    // With the server clock fixed, getdate and the format-101 conversion both read this fixed
    // time: the conversion gives "03/05/2026" and a bare getdate gives "2026-03-05 14:07:09".
    db::setServerClock([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    EXPECT_EQ(db.scalar(QStringLiteral("Select convert(varchar(10),getdate(),101) as DateToday")), QStringLiteral("03/05/2026"));
    EXPECT_EQ(db.scalar(QStringLiteral("select getdate()")), QStringLiteral("2026-03-05 14:07:09"));
    // An empty clock function clears the fixed time, so later tests read the server's real clock.
    db::setServerClock({});
}

TEST(Database, UpdatableRecordsetWritesBackAndRefusesAChangedRow) {
    TestDatabase db;
    db.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions values ('WC', 0)"));
    db::Recordset rs = db.query(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = 'WC'"));
    // A select from one table with no aggregate can be written back.
    ASSERT_TRUE(rs.isUpdatable());
    rs.setValue(QStringLiteral("IncludeDoctorFee"), true);
    rs.update();
    // The boolean written is read back as the text "True".
    EXPECT_EQ(db.scalar(QStringLiteral("select IncludeDoctorFee from RADIOLOGY..tbRadioOptions")), QStringLiteral("True"));

    // Another workstation changes the row between our read and our write.
    db::Recordset stale = db.query(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = 'WC'"));
    // This change lands after the stale read, on the very column the stale recordset then writes,
    // so its write-back must be refused.
    db.exec(QStringLiteral("update RADIOLOGY.tbRadioOptions set IncludeDoctorFee = 0"));
    stale.setValue(QStringLiteral("IncludeDoctorFee"), true);
    try {
        stale.update();
        ADD_FAILURE() << "a changed row was overwritten";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::ChangedByAnother) << e.message().toStdString();
    }
    // The refused write left the other change standing, so the value reads "False".
    EXPECT_EQ(db.scalar(QStringLiteral("select IncludeDoctorFee from RADIOLOGY..tbRadioOptions")), QStringLiteral("False"));

    // A new row through addNew.
    db::Recordset add = db.query(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where 1 = 0"));
    // An empty result of a single-table select can still add a row through addNew.
    add.addNew();
    add.setValue(QStringLiteral("RevenueID"), QStringLiteral("XR"));
    add.setValue(QStringLiteral("IncludeDoctorFee"), false);
    add.update();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions")), QStringLiteral("2"));

    // Joins and aggregates are not updatable.
    EXPECT_FALSE(db.query(QStringLiteral("select count(*) as n from RADIOLOGY..tbRadioOptions group by RevenueID")).isUpdatable());
}

TEST(Database, TheWriteBackComparesTheKeyAndTheWrittenColumnsOnlyNeverALongTextOrAFraction) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestNote (Code text, Note text, Weight real, Seen datetime, Status text);"
                           "insert into RADIOLOGY.tbTestNote values ('A', 'first', 0.1, '2024-10-16 10:30:00', 'N');"
                           "insert into RADIOLOGY.tbTestNote values ('B', 'second', 0.2, '2024-10-16 10:30:00', 'N')"));
    // A 5000-character note stands for a long text that the write-back must not compare.
    const QString longNote(5000, QLatin1Char('x'));
    db.exec(QStringLiteral("update RADIOLOGY.tbTestNote set Note = '%1' where Code = 'A'").arg(longNote));
    // Clearing the record of sent statements makes sent().back() below the write-back and nothing
    // earlier.
    db.clearSent();

    // Another workstation changes what this one did not write: the write-back goes through, on its row only.
    db::Recordset rs = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Code = ?"), {QStringLiteral("A")}));
    // A second connection stands for another workstation working on the same files.
    auto other = db.openAnother();
    // The other connection changes only Note and Weight, which this recordset does not write, so
    // the write-back must still go through.
    other->execute(db::sql(QStringLiteral("update RADIOLOGY..tbTestNote set Note = 'changed', Weight = 0.3 where Code = 'A'")));
    rs.setValue(QStringLiteral("Status"), QStringLiteral("V"));
    // Only Status was set, so only Status and the Code key may appear in the write-back's
    // comparison.
    rs.update();
    ASSERT_FALSE(db.sent().empty());
    const QString writeBack = db.sent().back();
    // Column names in the write-back are double-quoted, so the checks look for "Code" with its
    // quotes.
    EXPECT_TRUE(writeBack.contains(QStringLiteral("\"Code\" = "))) << writeBack.toStdString();
    EXPECT_FALSE(writeBack.contains(QStringLiteral("\"Note\""))) << writeBack.toStdString();
    EXPECT_FALSE(writeBack.contains(QStringLiteral("\"Weight\""))) << writeBack.toStdString();
    // Status reads "V" on row A, while row B keeps "N": the write-back touched only its own row.
    EXPECT_EQ(db.scalar(QStringLiteral("select Status from RADIOLOGY..tbTestNote where Code = 'A'")), "V");
    EXPECT_EQ(db.scalar(QStringLiteral("select Status from RADIOLOGY..tbTestNote where Code = 'B'")), "N");
    // The other connection's note survives, because the write-back neither compared nor wrote the
    // Note column.
    EXPECT_EQ(db.scalar(QStringLiteral("select Note from RADIOLOGY..tbTestNote where Code = 'A'")), "changed");

    // What this one writes, changed meanwhile: refused, nothing written.
    db::Recordset stale = db.conn().open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Code = ?"), {QStringLiteral("B")}));
    // This time the other connection changes Status, the column the stale recordset is about to
    // write.
    other->execute(db::sql(QStringLiteral("update RADIOLOGY..tbTestNote set Status = 'C' where Code = 'B'")));
    stale.setValue(QStringLiteral("Status"), QStringLiteral("V"));
    try {
        stale.update();
        ADD_FAILURE() << "a changed value was overwritten";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::ChangedByAnother) << e.message().toStdString();
    }
    // The refused write leaves the other connection's 'C' in place.
    EXPECT_EQ(db.scalar(QStringLiteral("select Status from RADIOLOGY..tbTestNote where Code = 'B'")), "C");
}

namespace {

// Draws the next number of a counter as the entry windows do: read, increment, write back,
// inside one transaction; a refused write (the row moved on) is retried.
int drawNumber(db::Connection& conn) {
    // Counts failed attempts. After 200 failures a further one records a test failure and returns
    // -1, so a lock that never clears ends the test instead of hanging it.
    int attempts = 0;
    for (;;) {
        try {
            // A fresh transaction per attempt. When the update or commit throws, leaving the try
            // block rolls back that attempt's write.
            db::Transaction t(conn);
            db::Recordset rs = conn.open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestCounter")));
            // The counter is read as a number. Adding one gives the draw, for example 7 gives 8.
            const int next = int(rs.number(QStringLiteral("Counter"))) + 1;
            rs.setValue(QStringLiteral("Counter"), next);
            // This write compares the value read. If another connection moved the counter on since
            // the read, it throws and the loop reads again.
            rs.update();
            t.commit();
            return next;
        } catch (const db::Error& e) {
            // busy or changed: try again
            if (++attempts > 200) { ADD_FAILURE() << e.message().toStdString(); return -1; }
        }
    }
}

}  // namespace

TEST(Database, TwoWorkstationsNeverDrawTheSameNumber) {
    TestDatabase db;
    // The counter starts at 0, so 100 draws that each add one end at 100.
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestCounter (Counter integer); insert into RADIOLOGY.tbTestCounter values (0)"));
    // Two further connections take turns below, each drawing fifty times.
    auto a = db.openAnother(2000);
    auto b = db.openAnother(2000);
    std::vector<int> drawn;
    for (int i = 0; i < 50; ++i) {
        drawn.push_back(drawNumber(*a));
        drawn.push_back(drawNumber(*b));
    }
    // After sorting, adjacent_find reaches the end only if no two draws are equal. With the
    // largest draw at 100, the draws can only be 1 to 100, each once.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn.back(), 100);
}

TEST(Database, TwoWorkstationsInterleavedStillDrawDistinctNumbers) {
    // Both read the counter before either writes: the second write is refused, and the second
    // workstation, drawing again as the entry windows do, gets the next number, not the same one.
    TestDatabase db;
    // Starting at 7, both connections read 7 and would both take 8.
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestCounter (Counter integer); insert into RADIOLOGY.tbTestCounter values (7)"));
    auto a = db.openAnother(300);
    auto b = db.openAnother(300);
    // Neither read is inside a transaction, so both see the same row before either writes.
    db::Recordset ra = a->open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestCounter")));
    db::Recordset rb = b->open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestCounter")));
    const int drawnByA = int(ra.number(QStringLiteral("Counter"))) + 1;
    const int seenByB = int(rb.number(QStringLiteral("Counter"))) + 1;
    ASSERT_EQ(seenByB, drawnByA);  // both would take 8
    ra.setValue(QStringLiteral("Counter"), drawnByA);
    // Connection a writes 8 first and its write goes through.
    ra.update();
    rb.setValue(QStringLiteral("Counter"), seenByB);
    // Connection b's write compares the 7 it read against the 8 now stored, so it is refused.
    EXPECT_THROW(rb.update(), db::Error);
    EXPECT_EQ(db.scalar(QStringLiteral("select Counter from RADIOLOGY..tbTestCounter")), QStringLiteral("8"));

    // Drawing again, b rereads 8 and takes 9. Connection a then rereads 9 and takes 10.
    const int drawnByB = drawNumber(*b);
    EXPECT_EQ(drawnByA, 8);
    EXPECT_EQ(drawnByB, 9);
    EXPECT_EQ(drawNumber(*a), 10);
    EXPECT_EQ(db.scalar(QStringLiteral("select Counter from RADIOLOGY..tbTestCounter")), QStringLiteral("10"));
}

TEST(Database, ALockedDatabaseIsWaitedForThenReportedClearly) {
    TestDatabase db;
    auto holder = db.openAnother();
    auto waiter = db.openAnother(200);
    // The holder's transaction stays open to the end of the test, so its write lock is never
    // released while the waiter tries.
    db::Transaction hold(*holder);
    // This insert makes the holder hold a write lock, which blocks any other writer.
    holder->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('A', 1)")));
    QElapsedTimer timer;
    timer.start();
    try {
        // The waiter cannot write while the lock is held and must end with a Busy error, not
        // succeed.
        waiter->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('B', 1)")));
        ADD_FAILURE() << "the write went through a held lock";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("busy"))) << e.message().toStdString();
        EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
    }
    // At least 150 ms passed, so the waiter waited on the lock before giving up instead of failing
    // at once; its connection was opened with 200.
    EXPECT_GE(timer.elapsed(), 150);
}

TEST(Database, AMissingDatabaseFileIsReportedAndNotRecreatedEmpty) {
    QString dir;
    {
        TestDatabase db;
        dir = db.dataDir();
        // Opening and then closing another connection ensures the database files exist on disk
        // before one is removed.
        auto again = db.openAnother();  // the files exist now
        again.reset();
        // Only BILLING.db is removed; the other files stay.
        ASSERT_TRUE(QFile::remove(QDir(dir).filePath(QStringLiteral("BILLING.db"))));
        try {
            // A direct embedded open of the same folder must name the missing file and not create
            // it anew.
            db::Connection::openEmbedded({dir, 1000});
            ADD_FAILURE() << "opened with a database file missing";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("BILLING.db"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("missing")));
            EXPECT_EQ(e.kind(), db::ErrorKind::MissingObject);
        }
        // Still inside the scope, with the test database alive, the removed file is still absent
        // after the failed open.
        EXPECT_FALSE(QFile::exists(QDir(dir).filePath(QStringLiteral("BILLING.db"))));
    }
}

namespace {

// While it lives, this thread opens files as an ordinary account would, so that a file's
// permissions bind it. Under the superuser (as CI runs) the thread takes the file-system identity
// of "nobody", which drops the superuser's right to write any file, and the folder's files become
// that account's own; otherwise the thread is already such an account.
class AsOrdinaryAccount {
public:
    // Returns early, leaving whyNot empty, when the process is not the superuser. An ordinary
    // account is already bound by file permissions.
    explicit AsOrdinaryAccount(const QString& folder) {
        if (geteuid() != 0) return;
        // Walks up from the folder's parent, stopping before the root. Each folder must let other
        // accounts pass through it, or the switched identity could not reach the files at all.
        for (QDir dir = QFileInfo(folder).absoluteDir(); !dir.isRoot(); dir.cdUp())
            if (!(QFileInfo(dir.path()).permissions() & QFileDevice::ExeOther)) {
                why_ = "the folder " + dir.path().toStdString() + " is closed to other accounts";
                return;
            }
        // Gathers the folder and every entry below it, hidden and system ones included, so no file
        // stays owned by the superuser.
        QStringList paths{folder};
        for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            paths << it.next();
        // Hands each path to the same account as user and group. The first failure records why and
        // stops before any identity changes.
        for (const QString& path : paths)
            if (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) {
                why_ = "the files cannot be handed to another account";
                return;
            }
        // The group is set before the user.
        setfsgid(kNobody);
        setfsuid(kNobody);
        // setfsuid returns the identity in force before the call. Calling it a second time with
        // the same value therefore reports whether the first call took effect; if not, the group
        // is put back.
        if (setfsuid(kNobody) != int(kNobody)) {  // gives the identity now in force
            setfsgid(0);
            why_ = "this process may not take another account's identity";
            return;
        }
        // Marks the switch as made, so the destructor knows to undo it.
        switched_ = true;
    }
    // Undoes the switch only when it was made, putting the user back before the group.
    ~AsOrdinaryAccount() {
        if (!switched_) return;
        setfsuid(0);
        setfsgid(0);
    }
    // Copying is removed, so only one object undoes a given switch.
    AsOrdinaryAccount(const AsOrdinaryAccount&) = delete;
    AsOrdinaryAccount& operator=(const AsOrdinaryAccount&) = delete;

    // Why permissions cannot be made to bind here; empty when they do.
    const std::string& whyNot() const { return why_; }

private:
    // Used as both the user and the group id the files are handed to.
    static constexpr uid_t kNobody = 65534;
    std::string why_;
    bool switched_ = false;
};

}  // namespace

TEST(Database, AReadOnlyDatabaseRefusesWritesWithAClearMessageAndKeepsItsRows) {
    TestDatabase db;
    db.exec(QStringLiteral("insert into RADIOLOGY.tbRadioOptions values ('WC', 1)"));
    const QString file = QDir(db.dataDir()).filePath(QStringLiteral("RADIOLOGY.db"));
    // RADIOLOGY.db loses write permission, so a connection opened afterwards as an ordinary
    // account can only read it.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    AsOrdinaryAccount ordinary(db.dataDir());
    // Permissions that do not bind, for example for a superuser who cannot switch identity, would
    // let the write through, so the test is skipped with the reason.
    if (!ordinary.whyNot().empty()) GTEST_SKIP() << "file permissions cannot be made to bind: " << ordinary.whyNot();
    // Opened after both the permission change and the identity switch, so this connection meets
    // the file as read-only.
    auto ro = db.openAnother();
    EXPECT_EQ(ro->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions"))).text(0), QStringLiteral("1"));
    try {
        ro->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values ('XR', 1)")));
        ADD_FAILURE() << "wrote to a read-only file";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("read-only"))) << e.message().toStdString();
        // The message names the file in the platform's own separators, which is why the expected
        // path passes through toNativeSeparators.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(file))) << e.message().toStdString();
        EXPECT_EQ(e.kind(), db::ErrorKind::ReadOnly);
    }
    // Reads still work after the refused write, and the row count is unchanged.
    EXPECT_EQ(ro->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbRadioOptions"))).text(0), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select RevenueID from RADIOLOGY..tbRadioOptions")), QStringLiteral("WC"));
    // Write permission returns to the owner while `ordinary` is still alive, so the thread acts as
    // the file's owner when it changes them.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(Database, OdbcRefusedConnectionFailsClearlyWithinSeconds) {
    QElapsedTimer timer;
    timer.start();
    db::OdbcOptions o;
    // Port 1 of the local host, where nothing listens, so the connection is refused.
    o.server = QStringLiteral("127.0.0.1,1");  // nothing listens there
    o.userId = QStringLiteral("encoder");
    o.password = QStringLiteral("s3cret-Value");
    // With a 3-second login timeout, the check below allows up to 15 seconds for the whole
    // failure.
    o.loginTimeoutSeconds = 3;
    try {
        db::Connection::openOdbc(o);
        ADD_FAILURE() << "connected to nothing";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot connect to the server 127.0.0.1,1"))) << e.message().toStdString();
        // The password given must not appear in the error's message.
        EXPECT_FALSE(e.message().contains(o.password));
        EXPECT_EQ(e.kind(), db::ErrorKind::Unavailable);
    }
    EXPECT_LT(timer.elapsed(), 15000);
}

TEST(Database, RegistrarsStandAsIfEachHadRegisteredWhenMadeEvenOnesMadeAfterTheFirstCall) {
    TestDatabase db;
    // The later of the two registrars for spTest_Twice stands, so the call returns 'second'.
    EXPECT_EQ(db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spTest_Twice"))).text(0), QStringLiteral("second"));
    // A registrar's procedure keeps its count of values.
    try {
        // spTest_Twice was registered with 0 and 0, and even one value is refused as BadValue.
        db.conn().execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Twice"), {1}));
        ADD_FAILURE() << "a value too many was taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::BadValue);
    }
    // Made once procedures have been called: it registers at once, and outranks the earlier ones.
    static const db::ProcedureRegistrar late("RADIOLOGY..spTest_Late", 1, 1, [](db::ProcCall& c) {
        return c.query(QStringLiteral("select ? as Echoed"), {c.value(0)});
    });
    // The lookup matches the lower-case .dbo. spelling of the new name.
    EXPECT_TRUE(db::hasProcedure(QStringLiteral("radiology.dbo.sptest_late")));
    EXPECT_EQ(db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spTest_Late"), {QStringLiteral("x")})).text(0), QStringLiteral("x"));
    // A registrar made this late still outranks the earlier ones, so the next call returns
    // 'third'.
    static const db::ProcedureRegistrar laterStill("RADIOLOGY..spTest_Twice", 0, 0, [](db::ProcCall& c) {
        return c.query(QStringLiteral("select 'third' as Which"));
    });
    EXPECT_EQ(db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spTest_Twice"))).text(0), QStringLiteral("third"));
}

namespace {

// RADIOLOGY's file may not grow past the pages it has, as on a full disk; `grows` lifts that.
void fullDisk(db::Connection& c, bool grows = false) {
    // One page caps RADIOLOGY's file as if the disk were full. With `grows` set, the much larger
    // cap lifts that limit.
    c.execute(db::sql(grows ? QStringLiteral("pragma RADIOLOGY.max_page_count = 1073741823")
                            : QStringLiteral("pragma RADIOLOGY.max_page_count = 1")));
}

qlonglong rowsOf(TestDatabase& db, const QString& table, const QString& where) {
    // Table and condition are pasted into the query text, not bound as values, so they must be
    // complete SQL fragments.
    return db.scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toLongLong();
}

}  // namespace

// A procedure that fails so that SQLite rolls the whole save back (a full disk): the failure told is
// the procedure's own, nothing of the save stands, and a caller that goes on with the save anyway
// has nothing of it saved either. The same connection saves again once there is room.
TEST(Database, AProcedureFailureThatEndsTheWholeSaveIsToldAsItselfAndNothingOfTheSaveStands) {
    // Runs once with the caller giving up at the failure and once with the caller going on with
    // the save.
    for (const bool callerGoesOn : {false, true}) {
        TestDatabase db;
        db::Connection& c = db.conn();
        // Only RADIOLOGY is capped, so the REPORTS insert at the start of the save succeeds until
        // the procedure fails.
        fullDisk(c);
        try {
            db::Transaction t(c);
            c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('FULL', '1')")));
            try {
                // spTest_Fill's large row cannot fit under the cap, so the procedure must fail
                // inside the caller's transaction.
                c.execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Fill"), {QStringLiteral("Z1")}));
                ADD_FAILURE() << "the procedure wrote past a full disk";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("database or disk is full"))) << e.message().toStdString();
                // The message is the disk-full error itself, not an error about undoing the
                // procedure's savepoint.
                EXPECT_FALSE(e.message().contains(QStringLiteral("savepoint"))) << e.message().toStdString();
                // Without going on, the error leaves the outer try and the transaction's
                // destructor closes it.
                if (!callerGoesOn) throw;
            }
            // Going on: the next statement and the COMMIT are refused, not saved one by one.
            try {
                // Once SQLite has rolled the whole save back, any further statement of that save
                // is refused.
                c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('FULL', '2')")));
                ADD_FAILURE() << "a statement of a save rolled back was run";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("rolled back: nothing of it was written"))) << e.message().toStdString();
            }
            // Commit also refuses, since nothing of the save is left to write.
            EXPECT_THROW(t.commit(), db::Error);
        } catch (const db::Error& e) {
            // Only the caller that gives up reaches this handler. The caller that goes on catches
            // each failure itself.
            EXPECT_FALSE(callerGoesOn) << e.message().toStdString();
        }
        // Either way no transaction stays open on the connection afterwards.
        EXPECT_EQ(c.transactionDepth(), 0) << callerGoesOn;
        // Neither file keeps anything from the failed save: no charge slip with UserID 'FULL' and
        // no 'Z1' row.
        EXPECT_EQ(rowsOf(db, QStringLiteral("REPORTS..tbChargeSlip"), QStringLiteral("UserID = 'FULL'")), 0) << callerGoesOn;
        EXPECT_EQ(rowsOf(db, QStringLiteral("RADIOLOGY..tbRadioOptions"), QStringLiteral("RevenueID = 'Z1'")), 0) << callerGoesOn;

        // The cap is lifted on the same connection, so its next save has room.
        fullDisk(c, true);
        {
            db::Transaction t(c);
            c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('FULL', '3')")));
            c.execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Fill"), {QStringLiteral("Z2")}));
            t.commit();
        }
        // Exactly one 'FULL' slip exists, the '3' written by the second save, so nothing of the
        // first save came back.
        EXPECT_EQ(rowsOf(db, QStringLiteral("REPORTS..tbChargeSlip"), QStringLiteral("UserID = 'FULL'")), 1) << callerGoesOn;
        EXPECT_EQ(rowsOf(db, QStringLiteral("RADIOLOGY..tbRadioOptions"), QStringLiteral("RevenueID = 'Z2'")), 1) << callerGoesOn;
    }
}

// The one rule of saves: a conflict (busy, or a row changed by another workstation) makes the save
// run again, whole; any other failure ends it at once; inside a caller's transaction the save is
// one attempt and the conflict is the caller's.
TEST(Database, ASaveIsTriedAgainOnlyWhenAnotherWorkstationGotInTheWay) {
    struct Told {
        int attempt;
        db::ErrorKind kind;
        bool again;
    };
    std::vector<Told> told;
    // Called once for each failed attempt with the attempt's number, its error and whether the
    // save will run again.
    db::setSaveAttemptObserver([&](int attempt, const db::Error& e, bool again) { told.push_back({attempt, e.kind(), again}); });
    struct Case {
        const char* name;
        std::vector<db::ErrorKind> failures;  // of the attempts before the one that saves
        bool inCallersTransaction;
        int attempts;   // made in all
        bool saved;
    };
    // Each case lists the failures of the attempts before one that succeeds. For example, two
    // ChangedByAnother failures mean attempts 1 and 2 throw and attempt 3 saves, making three in
    // all.
    const Case cases[] = {
        {"two changed rows, then saved", {db::ErrorKind::ChangedByAnother, db::ErrorKind::ChangedByAnother}, false, 3, true},
        {"a busy start that came back at once, then saved", {db::ErrorKind::Busy}, false, 2, true},
        {"a bad value ends it", {db::ErrorKind::BadValue}, false, 1, false},
        {"a refusal for good ends it at once", {db::ErrorKind::Refused}, false, 1, false},
        {"inside the caller's transaction: one attempt", {db::ErrorKind::ChangedByAnother}, true, 1, false},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        told.clear();
        int attempts = 0;
        auto save = [&] {
            return db::retrySave(db.conn(), [&] {
                // Every attempt inserts its row before it may throw, so the row count below shows
                // that failed attempts were rolled back.
                db.conn().execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('RULE', ?)"), {attempts}));
                // The post-increment makes attempt n throw the failure at index n-1 while failures
                // remain. Once they run out, the attempt returns its count, for example 3 after
                // two failures.
                if (size_t(attempts++) < c.failures.size()) throw db::Error(QStringLiteral("in the way"), c.failures[size_t(attempts - 1)]);
                return attempts;
            });
        };
        bool saved = false;
        try {
            if (c.inCallersTransaction) {
                // Inside the caller's own transaction, retrySave runs one attempt and lets the
                // conflict reach the caller. The outer transaction is then undone when it goes out
                // of scope.
                db::Transaction outer(db.conn());
                save();
                outer.commit();
            } else {
                // The value returned by the last attempt is the number of attempts made.
                EXPECT_EQ(save(), c.attempts) << c.name;
            }
            saved = true;
        } catch (const db::Error& e) {
            // A save that ended unsaved failed on its first listed failure, because every unsaved
            // case stops after one attempt.
            EXPECT_EQ(e.kind(), c.failures.front()) << c.name;
        }
        EXPECT_EQ(saved, c.saved) << c.name;
        EXPECT_EQ(attempts, c.attempts) << c.name;
        // One row of the attempt that saved; none of those that failed.
        EXPECT_EQ(rowsOf(db, QStringLiteral("REPORTS..tbChargeSlip"), QStringLiteral("UserID = 'RULE'")), c.saved ? 1 : 0) << c.name;
        // No transaction stays open on the connection, whatever the outcome.
        EXPECT_EQ(db.conn().transactionDepth(), 0) << c.name;
        // The observer hears nothing inside a caller's transaction. Otherwise it hears once per
        // listed failure.
        const size_t expectTold = c.inCallersTransaction ? 0 : c.failures.size();
        ASSERT_EQ(told.size(), expectTold) << c.name;
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].attempt, int(i) + 1) << c.name;
            EXPECT_EQ(told[i].kind, c.failures[i]) << c.name;
            // In these cases a failure was followed by another try exactly when the save ended
            // saved, so `again` matches `saved`.
            EXPECT_EQ(told[i].again, c.saved) << c.name;
        }
    }
    // Clears the observer, so later tests do not write into the destroyed `told`.
    db::setSaveAttemptObserver({});
}
