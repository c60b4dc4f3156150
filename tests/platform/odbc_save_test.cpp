// What the SQL Server connection sends around a save, told by a driver that stands in for SQL
// Server's (tests/support/odbc), met through Qt's ODBC driver and the driver manager: the
// statements, the transaction's ends and the session settings, in order, and which statements the
// server's transaction kept.
#include "db/Connection.h"
#include "db/ShownRecord.h"
#include "support/TestDatabase.h"
#include "support/odbc/FakeServer.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using fakeodbc::Answer;

// The server answers a statement by what `answer` gives for its text.
std::function<Answer(const std::string&)> answering(std::function<Answer(const QString&)> answer) {
    return [answer = std::move(answer)](const std::string& text) { return answer(QString::fromStdString(text)); };
}

QStringList texts(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list) out << QString::fromStdString(s);
    return out;
}

Answer failure(int error, Answer::Transaction transaction = Answer::StatementOnly) {
    Answer a;
    a.errors = {error};
    a.transaction = transaction;
    return a;
}

// A SQL Server connection through the fake driver, for one test.
class OdbcSave : public ::testing::Test {
protected:
    OdbcSave() : fake(fakeodbc::serverIn(NESTOVIA_FAKE_ODBC_DRIVER)) {
        fake.reset();
        fake.answer = [](const std::string&) { return Answer(); };
        db::OdbcOptions o;
        o.server = QStringLiteral("SQLSERVER01");
        o.userId = QStringLiteral("encoder");
        o.driver = QStringLiteral(NESTOVIA_FAKE_ODBC_DRIVER);
        conn = db::Connection::openOdbc(o);
        conn->setCommandTimeout(120);
        // What the driver asked while connecting is none of the test's.
        fake.sent.clear();
        fake.committed.clear();
    }
    ~OdbcSave() override {
        conn.reset();
        fake.reset();
        db::setSaveAttemptObserver({});
    }

    // The sent texts with the lock time-out's milliseconds as "<ms>" (checked to lie within the
    // save's busy time-out).
    QStringList sent() const {
        static const QRegularExpression lockTimeOut(QStringLiteral("SET LOCK_TIMEOUT (\\d+)$"));
        QStringList out;
        for (QString s : texts(fake.sent)) {
            const QRegularExpressionMatch m = lockTimeOut.match(s);
            if (m.hasMatch()) {
                const int ms = m.captured(1).toInt();
                EXPECT_GE(ms, 1) << s.toStdString();
                EXPECT_LE(ms, 120000) << s.toStdString();
                s.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("<ms>"));
            }
            out << s;
        }
        return out;
    }
    QStringList committed() const { return texts(fake.committed); }

    // The record as a window shows it, read through a procedure.
    db::ShownRecord reread() {
        const db::Recordset rs = conn->open(db::proc(QStringLiteral("RADIOLOGY..spTest_Read"), {QStringLiteral("K1")}));
        return rs.eof() ? db::ShownRecord() : db::ShownRecord::stored().read(rs, QStringLiteral("Name"), QStringLiteral("Name"));
    }
    void write() { conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Write"), {QStringLiteral("K1"), QStringLiteral("B")})); }

    fakeodbc::Server& fake;
    std::unique_ptr<db::Connection> conn;
};

const QString kHold = QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE; SET LOCK_TIMEOUT <ms>");
const QString kDefault = QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED; SET LOCK_TIMEOUT -1");
const QString kRead = QStringLiteral("{call RADIOLOGY..spTest_Read('K1')}");
const QString kWrite = QStringLiteral("{call RADIOLOGY..spTest_Write('K1','B')}");
const QString kBegin = QStringLiteral("BEGIN TRANSACTION");
const QString kCommit = QStringLiteral("COMMIT TRANSACTION");
const QString kRollback = QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
const QString kAsk = QStringLiteral("SELECT XACT_STATE()");
const QString kSave = QStringLiteral("SAVE TRANSACTION nestovia_1");
const QString kBackToSave = QStringLiteral("ROLLBACK TRANSACTION nestovia_1");

const QString kLog1 = QStringLiteral("{call RADIOLOGY..spTest_Log('K1')}");
const QString kLog2 = QStringLiteral("{call RADIOLOGY..spTest_Log('K2')}");

Answer recordNamed(const std::string& name) {
    Answer a;
    a.columns = {"Name"};
    a.rows = {{name}};
    return a;
}
Answer readsA(const QString& text) { return text.contains(QLatin1String("spTest_Read")) ? recordNamed("A") : Answer(); }

db::Statement logOf(const QString& key) { return db::proc(QStringLiteral("RADIOLOGY..spTest_Log"), {key}); }

// The one road on either database: a save writes a first row, a write-back inside it writes and
// then refuses, and the save goes on to write a second row and commits.
void saveAroundARefusedWriteBack(db::Connection& conn, const db::Statement& first, const std::function<db::ShownRecord()>& reread,
                                 const db::Statement& refusedWrite, const db::Statement& second) {
    db::Transaction save(conn);
    conn.execute(first);
    const db::WriteBack w = db::writeBackAsShown(conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")), reread, [&] {
        conn.execute(refusedWrite);
        return false;
    });
    EXPECT_EQ(w.kind, db::WriteBack::Refused);
    conn.execute(second);
    save.commit();
    EXPECT_EQ(conn.transactionDepth(), 0);
}

}  // namespace

// The re-read and the write are one unit: the transaction holds what it read until it commits,
// and the session reads as the server's default does again afterwards.
TEST_F(OdbcSave, AWriteBackHoldsTheRecordFromItsReadingToItsCommit) {
    fake.answer = answering(readsA);
    const db::WriteBack w = db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")),
                                                 [&] { return reread(); }, [&] {
                                                     write();
                                                     return true;
                                                 });
    EXPECT_TRUE(w.written());
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kRead, kWrite, kRead, kCommit, kDefault}));
    EXPECT_EQ(committed(), QStringList{kWrite});
}

// A save chosen as the deadlock victim, or whose wait for another workstation's lock ran out, is
// told busy and runs again whole, from its reading. The server ends a deadlock victim's transaction
// itself; the lock time-out fails the statement alone.
TEST_F(OdbcSave, ADeadlockVictimOrALockTimeOutIsBusyAndTheWholeWriteBackRunsAgain) {
    for (const auto& [error, ends] : {std::pair{1205, Answer::EndsIt}, std::pair{1222, Answer::StatementOnly}}) {
        SCOPED_TRACE(error);
        fake.sent.clear();
        fake.committed.clear();
        int writes = 0;
        fake.answer = answering([&, error = error, ends = ends](const QString& text) {
            if (text.contains(QLatin1String("spTest_Read"))) return recordNamed("A");
            if (text.contains(QLatin1String("spTest_Write")) && ++writes == 1) return failure(error, ends);
            return Answer();
        });
        std::vector<std::pair<db::ErrorKind, bool>> told;
        db::setSaveAttemptObserver([&](int, const db::Error& e, bool again) { told.emplace_back(e.kind(), again); });
        const db::WriteBack w = db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")),
                                                     [&] { return reread(); }, [&] {
                                                         write();
                                                         return true;
                                                     });
        EXPECT_TRUE(w.written());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, db::ErrorKind::Busy);
        EXPECT_TRUE(told[0].second);
        EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kRead, kWrite, kAsk, kRollback, kDefault,
                                       kHold, kBegin, kRead, kWrite, kRead, kCommit, kDefault}));
        EXPECT_EQ(committed(), QStringList{kWrite});
    }
}

// A write-back inside a larger save that refuses after it wrote undoes its own write only, on the
// server as on the stand-in (StandInSave.ARefusedWriteBackInsideASaveUndoesItsOwnWriteOnly): the
// save goes on and both of its own rows stand.
TEST_F(OdbcSave, ARefusedWriteBackInsideASaveUndoesItsOwnWriteOnly) {
    fake.answer = answering(readsA);
    saveAroundARefusedWriteBack(*conn, logOf(QStringLiteral("K1")), [&] { return reread(); },
                                db::proc(QStringLiteral("RADIOLOGY..spTest_Write"), {QStringLiteral("K1"), QStringLiteral("B")}), logOf(QStringLiteral("K2")));
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kLog1, kSave, kRead, kWrite, kAsk, kBackToSave, kLog2, kCommit, kDefault}));
    EXPECT_EQ(committed(), (QStringList{kLog1, kLog2}));

    // Two write-backs refused one after the other go back each to its own savepoint.
    fake.sent.clear();
    fake.committed.clear();
    {
        db::Transaction save(*conn);
        conn->execute(logOf(QStringLiteral("K1")));
        for (int i = 0; i < 2; ++i)
            db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")), [&] { return reread(); }, [&] {
                write();
                return i == 1;
            });
        save.commit();
    }
    EXPECT_EQ(committed(), (QStringList{kLog1, kWrite}));
}

TEST(StandInSave, ARefusedWriteBackInsideASaveUndoesItsOwnWriteOnly) {
    support::TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbTestNote (Code text, Name text);"
                           "insert into RADIOLOGY.tbTestNote values ('K1', 'A')"));
    db::Connection& conn = db.conn();
    const auto log = [](const char* key) { return db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioOptions values (?, 1)"), {QString::fromLatin1(key)}); };
    saveAroundARefusedWriteBack(
        conn, log("K1"),
        [&] {
            return db::ShownRecord::stored().read(conn.open(db::sql(QStringLiteral("select Name from RADIOLOGY..tbTestNote where Code = ?"), {QStringLiteral("K1")})),
                                                  QStringLiteral("Name"), QStringLiteral("Name"));
        },
        db::sql(QStringLiteral("update RADIOLOGY..tbTestNote set Name = ? where Code = ?"), {QStringLiteral("B"), QStringLiteral("K1")}), log("K2"));
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(RevenueID) from RADIOLOGY..tbRadioOptions")), QStringLiteral("K1,K2"));
    EXPECT_EQ(db.scalar(QStringLiteral("select Name from RADIOLOGY..tbTestNote")), QStringLiteral("A"));
}

// The server ends its deadlock victim's transaction, also under a write-back inside a save whose
// caller goes on after the write-back failed: nothing more runs in the ended transaction (not one
// statement saved on its own), and the whole save runs again under the one rule.
TEST_F(OdbcSave, ADeadlockUnderAnInnerWriteBackRunsTheWholeSaveAgain) {
    int writes = 0;
    fake.answer = answering([&](const QString& text) {
        if (text.contains(QLatin1String("spTest_Write")) && ++writes == 1) return failure(1205, Answer::EndsIt);
        return readsA(text);
    });
    int attempts = 0, failedWriteBacks = 0;
    db::retrySave(*conn, [&] {
        ++attempts;
        conn->execute(logOf(QStringLiteral("K1")));
        try {
            db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")), [&] { return reread(); }, [&] {
                write();
                return true;
            });
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
            ++failedWriteBacks;  // the caller goes on
        }
        conn->execute(logOf(QStringLiteral("K2")));
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(failedWriteBacks, 1);
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kLog1, kSave, kRead, kWrite, kAsk, kRollback, kDefault,
                                   kHold, kBegin, kLog1, kSave, kRead, kWrite, kRead, kLog2, kCommit, kDefault}));
    EXPECT_EQ(committed(), (QStringList{kLog1, kWrite, kLog2}));
}

// A failure that leaves the transaction fit only to be rolled back (a procedure that aborts its
// transaction on an error): the save is rolled back at once, what the caller sends after it is
// refused unsent, and its commit says that nothing was saved.
TEST_F(OdbcSave, AFailureThatDoomsTheTransactionUndoesTheWholeSaveAndSaysSo) {
    fake.answer = answering([](const QString& text) {
        if (text.contains(QLatin1String("spTest_Write"))) return failure(547, Answer::Dooms);
        return readsA(text);
    });
    {
        db::Transaction save(*conn);
        conn->execute(logOf(QStringLiteral("K1")));
        try {
            write();
            ADD_FAILURE() << "a refused write stood";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::BadValue);
        }
        EXPECT_THROW(conn->execute(logOf(QStringLiteral("K2"))), db::Error);
        try {
            save.commit();
            ADD_FAILURE() << "a save rolled back whole was told saved";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("nothing of it was saved"))) << e.message().toStdString();
            EXPECT_FALSE(db::triedAgain(e));
        }
    }
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kLog1, kWrite, kAsk, kRollback, kDefault}));
    EXPECT_TRUE(committed().isEmpty());

    // The next save starts afresh.
    fake.sent.clear();
    db::retrySave(*conn, [&] { conn->execute(logOf(QStringLiteral("K3"))); });
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, QStringLiteral("{call RADIOLOGY..spTest_Log('K3')}"), kCommit, kDefault}));
}

// A failure of several records is told by its own number, whichever record holds it.
TEST_F(OdbcSave, AFailureIsToldByItsOwnNumberAmongTheRecords) {
    for (const auto& [codes, kind] : {std::pair{std::vector<int>{1222, 3621}, db::ErrorKind::Busy},
                                      std::pair{std::vector<int>{2627, 3621}, db::ErrorKind::Refused},
                                      std::pair{std::vector<int>{3621, 547}, db::ErrorKind::BadValue},
                                      std::pair{std::vector<int>{3621}, db::ErrorKind::Other}}) {
        SCOPED_TRACE(codes.front());
        fake.answer = [&, codes = codes](const std::string&) {
            Answer a;
            a.errors = codes;
            return a;
        };
        try {
            write();
            ADD_FAILURE() << "a failure was taken for success";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), kind) << e.message().toStdString();
        }
    }
}

// A record read by a column that is not its key, written back where the server finds two rows:
// rolled back, and said so.
TEST_F(OdbcSave, ARecordsetWriteThatChangesTwoRowsIsRolledBack) {
    fake.answer = answering([](const QString& text) {
        Answer a;
        if (text.startsWith(QLatin1String("select"))) {
            a.columns = {"Grp", "Status"};
            a.rows = {{"G", "N"}};
        }
        if (text.startsWith(QLatin1String("update"))) a.affected = 2;
        return a;
    });
    db::Recordset rs = conn->open(db::sql(QStringLiteral("select * from RADIOLOGY..tbTestNote where Grp = ?"), {QStringLiteral("G")}));
    rs.setValue(QStringLiteral("Status"), QStringLiteral("V"));
    try {
        rs.update();
        ADD_FAILURE() << "a write of two rows stood";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("2 rows"))) << e.message().toStdString();
        EXPECT_NE(e.kind(), db::ErrorKind::ChangedByAnother);
    }
    const QStringList s = sent();
    ASSERT_EQ(s.size(), 6) << s.join('\n').toStdString();
    EXPECT_EQ(s[1], kHold);
    EXPECT_EQ(s[2], kBegin);
    EXPECT_EQ(s[3], "update RADIOLOGY..tbTestNote set \"Status\" = 'V' where \"Grp\" = 'G' and \"Status\" = 'N'");
    EXPECT_EQ(s[4], kRollback);
    EXPECT_EQ(s[5], kDefault);
}
