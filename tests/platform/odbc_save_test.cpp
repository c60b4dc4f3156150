// What the SQL Server connection sends around a save, told by a driver that stands in for the
// ODBC driver: the statements, the transaction's ends and the session settings, in order.
#include "db/Connection.h"
#include "db/ShownRecord.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the server answers one statement: rows, a count of rows changed, or a failure.
struct ServerAnswer {
    QStringList columns;
    QList<QVariantList> rows;
    int affected = -1;
    int error = 0;  // SQL Server's number, 0 for none
    // What the failure does to the transaction: nothing (the statement alone failed), leaves it
    // fit only to be rolled back (XACT_STATE() -1), or ends it (its deadlock victim's).
    enum Transaction { StatementOnly, Dooms, EndsIt } transaction = StatementOnly;
    // The native numbers as Qt's ODBC driver gives them: the last diagnostic record's (6.4, and
    // this driver has no ODBC handle to read the others from), or all of them joined by ';' (6.5
    // on); `error`'s alone when empty.
    QString nativeCodes;
};

// The server the fake driver speaks to: it keeps what it was sent, answers by `answer`, and keeps
// a transaction as SQL Server does: what succeeded in it stands at its commit, a savepoint undoes
// what followed it, and a failure may doom or end it.
struct FakeServer {
    QStringList sent;
    std::function<ServerAnswer(const QString&)> answer = [](const QString&) { return ServerAnswer{}; };
    QStringList committed;  // the statements that changed something (answered without rows) and stand
    int xactState = 0;      // XACT_STATE(): 0 no transaction, 1 open, -1 fit only to be rolled back
    QStringList pending;    // in the open transaction
    QList<QPair<QString, qsizetype>> savepoints;

    ServerAnswer take(const QString& text) {
        static const QRegularExpression save(QStringLiteral("^SAVE TRANSACTION (\\w+)$"));
        static const QRegularExpression backTo(QStringLiteral("^ROLLBACK TRANSACTION (\\w+)$"));
        const auto failure = [](int error) { return ServerAnswer{{}, {}, -1, error}; };
        if (text.startsWith(QLatin1String("SET "))) return {};
        if (text == QLatin1String("SELECT XACT_STATE()")) return {{QString()}, {{xactState}}, -1, 0};
        if (text == QLatin1String("BEGIN TRANSACTION")) {
            if (xactState != 0) return failure(266);  // this server's saves never nest a BEGIN
            xactState = 1;
            pending.clear();
            savepoints.clear();
            return {};
        }
        if (text == QLatin1String("COMMIT TRANSACTION")) {
            if (xactState == 0) return failure(3902);
            if (xactState == -1) return failure(3930);
            committed += pending;
            xactState = 0;
            return {};
        }
        if (text == QLatin1String("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION")) {
            xactState = 0;
            pending.clear();
            return {};
        }
        if (const QRegularExpressionMatch m = save.match(text); m.hasMatch()) {
            if (xactState == 0) return failure(628);
            if (xactState == -1) return failure(3931);
            savepoints.append({m.captured(1), pending.size()});
            return {};
        }
        if (const QRegularExpressionMatch m = backTo.match(text); m.hasMatch()) {
            if (xactState == 0) return failure(3903);
            if (xactState == -1) return failure(3931);
            for (qsizetype i = savepoints.size() - 1; i >= 0; --i) {
                if (savepoints[i].first != m.captured(1)) continue;
                pending.resize(savepoints[i].second);
                savepoints.resize(i + 1);
                return {};
            }
            return failure(6401);
        }
        if (xactState == -1) return failure(3930);
        const ServerAnswer a = answer(text);
        if (a.error != 0) {
            if (a.transaction == ServerAnswer::Dooms && xactState == 1) xactState = -1;
            if (a.transaction == ServerAnswer::EndsIt) {
                xactState = 0;
                pending.clear();
            }
        } else if (a.columns.isEmpty()) {
            (xactState == 1 ? pending : committed) << text;
        }
        return a;
    }
};
FakeServer* fakeServer = nullptr;

class FakeResult final : public QSqlResult {
public:
    explicit FakeResult(const QSqlDriver* driver) : QSqlResult(driver) {}

protected:
    QVariant data(int i) override { return answer_.rows.value(at()).value(i); }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString& text) override {
        fakeServer->sent << text;
        answer_ = fakeServer->take(text);
        if (answer_.error != 0) {
            setLastError(QSqlError(QStringLiteral("[FreeTDS][SQL Server]"), QStringLiteral("error %1").arg(answer_.error),
                                   QSqlError::StatementError,
                                   answer_.nativeCodes.isEmpty() ? QString::number(answer_.error) : answer_.nativeCodes));
            setActive(false);
            return false;
        }
        setSelect(!answer_.columns.isEmpty());
        setActive(true);
        return true;
    }
    bool fetch(int i) override {
        if (i < 0 || i >= answer_.rows.size()) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(answer_.rows.size()) - 1); }
    int size() override { return int(answer_.rows.size()); }
    int numRowsAffected() override { return answer_.affected; }
    QSqlRecord record() const override {
        QSqlRecord r;
        for (const QString& c : answer_.columns) r.append(QSqlField(c, QMetaType::fromType<QString>()));
        return r;
    }

private:
    ServerAnswer answer_;
};

class FakeDriver final : public QSqlDriver {
public:
    bool hasFeature(DriverFeature f) const override { return f == Transactions; }
    bool open(const QString&, const QString&, const QString&, const QString&, int, const QString&) override {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult* createResult() const override { return new FakeResult(this); }
    // The driver's own transactions: the connection leaves them alone (the server's are used).
    bool beginTransaction() override { return told(QStringLiteral("<begin>")); }
    bool commitTransaction() override { return told(QStringLiteral("<commit>")); }
    bool rollbackTransaction() override { return told(QStringLiteral("<rollback>")); }

private:
    static bool told(const QString& what) {
        fakeServer->sent << what;
        return true;
    }
};

// A SQL Server connection through the fake driver, for one test.
class OdbcSave : public ::testing::Test {
protected:
    OdbcSave() {
        fakeServer = &fake;
        QSqlDatabase::registerSqlDriver(QStringLiteral("QODBC"), new QSqlDriverCreator<FakeDriver>);
        db::OdbcOptions o;
        o.server = QStringLiteral("SQLSERVER01");
        o.userId = QStringLiteral("encoder");
        conn = db::Connection::openOdbc(o);
        conn->setCommandTimeout(120);
        fake.sent.clear();
    }
    ~OdbcSave() override {
        conn.reset();
        QSqlDatabase::registerSqlDriver(QStringLiteral("QODBC"), nullptr);
        db::setSaveAttemptObserver({});
        fakeServer = nullptr;
    }

    // The sent texts with the lock time-out's milliseconds as "<ms>" (checked to lie within the
    // save's busy time-out).
    QStringList sent() const {
        static const QRegularExpression lockTimeOut(QStringLiteral("SET LOCK_TIMEOUT (\\d+)$"));
        QStringList out;
        for (QString s : fake.sent) {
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

    // The record as a window shows it, read through a procedure.
    db::ShownRecord reread() {
        const db::Recordset rs = conn->open(db::proc(QStringLiteral("RADIOLOGY..spTest_Read"), {QStringLiteral("K1")}));
        return rs.eof() ? db::ShownRecord() : db::ShownRecord::stored().read(rs, QStringLiteral("Name"), QStringLiteral("Name"));
    }
    void write() { conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Write"), {QStringLiteral("K1"), QStringLiteral("B")})); }

    FakeServer fake;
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

ServerAnswer recordNamed(const QString& name) { return {{QStringLiteral("Name")}, {{name}}, -1, 0}; }
ServerAnswer readsA(const QString& text) { return text.contains(QLatin1String("spTest_Read")) ? recordNamed("A") : ServerAnswer{}; }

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
    fake.answer = [](const QString& text) { return text.contains(QLatin1String("spTest_Read")) ? recordNamed("A") : ServerAnswer{}; };
    const db::WriteBack w = db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")),
                                                 [&] { return reread(); }, [&] {
                                                     write();
                                                     return true;
                                                 });
    EXPECT_TRUE(w.written());
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kRead, kWrite, kRead, kCommit, kDefault}));
    EXPECT_EQ(fake.committed, QStringList{kWrite});
}

// A save chosen as the deadlock victim, or whose wait for another workstation's lock ran out, is
// told busy and runs again whole, from its reading. The server ends a deadlock victim's transaction
// itself; the lock time-out fails the statement alone.
TEST_F(OdbcSave, ADeadlockVictimOrALockTimeOutIsBusyAndTheWholeWriteBackRunsAgain) {
    for (const auto& [error, ends] : {std::pair{1205, ServerAnswer::EndsIt}, std::pair{1222, ServerAnswer::StatementOnly}}) {
        SCOPED_TRACE(error);
        fake.sent.clear();
        fake.committed.clear();
        int writes = 0;
        fake.answer = [&](const QString& text) {
            if (text.contains(QLatin1String("spTest_Read"))) return recordNamed("A");
            if (text.contains(QLatin1String("spTest_Write")) && ++writes == 1) return ServerAnswer{{}, {}, -1, error, ends};
            return ServerAnswer{};
        };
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
        EXPECT_EQ(fake.committed, QStringList{kWrite});
    }
}

// A write-back inside a larger save that refuses after it wrote undoes its own write only, on the
// server as on the stand-in (StandInSave.ARefusedWriteBackInsideASaveUndoesItsOwnWriteOnly): the
// save goes on and both of its own rows stand.
TEST_F(OdbcSave, ARefusedWriteBackInsideASaveUndoesItsOwnWriteOnly) {
    fake.answer = readsA;
    saveAroundARefusedWriteBack(*conn, logOf(QStringLiteral("K1")), [&] { return reread(); },
                                db::proc(QStringLiteral("RADIOLOGY..spTest_Write"), {QStringLiteral("K1"), QStringLiteral("B")}), logOf(QStringLiteral("K2")));
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, kLog1, kSave, kRead, kWrite, kAsk, kBackToSave, kLog2, kCommit, kDefault}));
    EXPECT_EQ(fake.committed, (QStringList{kLog1, kLog2}));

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
    EXPECT_EQ(fake.committed, (QStringList{kLog1, kWrite}));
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
    fake.answer = [&](const QString& text) {
        if (text.contains(QLatin1String("spTest_Write")) && ++writes == 1) return ServerAnswer{{}, {}, -1, 1205, ServerAnswer::EndsIt};
        return readsA(text);
    };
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
    EXPECT_EQ(fake.committed, (QStringList{kLog1, kWrite, kLog2}));
}

// A failure that leaves the transaction fit only to be rolled back (a procedure that aborts its
// transaction on an error): the save is rolled back at once, what the caller sends after it is
// refused unsent, and its commit says that nothing was saved.
TEST_F(OdbcSave, AFailureThatDoomsTheTransactionUndoesTheWholeSaveAndSaysSo) {
    fake.answer = [](const QString& text) {
        if (text.contains(QLatin1String("spTest_Write"))) return ServerAnswer{{}, {}, -1, 547, ServerAnswer::Dooms};
        return readsA(text);
    };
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
    EXPECT_TRUE(fake.committed.isEmpty());

    // The next save starts afresh.
    fake.sent.clear();
    db::retrySave(*conn, [&] { conn->execute(logOf(QStringLiteral("K3"))); });
    EXPECT_EQ(sent(), (QStringList{kHold, kBegin, QStringLiteral("{call RADIOLOGY..spTest_Log('K3')}"), kCommit, kDefault}));
}

// Where Qt's ODBC driver gives every record's number joined by ';', the failure is told by its own.
TEST_F(OdbcSave, AFailureIsToldByItsOwnNumberAmongTheNumbersTheDriverJoins) {
    for (const auto& [codes, kind] : {std::pair{"1222;3621", db::ErrorKind::Busy}, std::pair{"2627;3621", db::ErrorKind::Refused},
                                      std::pair{"3621;547", db::ErrorKind::BadValue}, std::pair{"3621", db::ErrorKind::Other}}) {
        SCOPED_TRACE(codes);
        fake.answer = [&](const QString&) { return ServerAnswer{{}, {}, -1, 3621, ServerAnswer::StatementOnly, QString::fromLatin1(codes)}; };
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
    fake.answer = [](const QString& text) {
        if (text.startsWith(QLatin1String("select"))) {
            return ServerAnswer{{QStringLiteral("Grp"), QStringLiteral("Status")}, {{QStringLiteral("G"), QStringLiteral("N")}}, -1, 0};
        }
        if (text.startsWith(QLatin1String("update"))) return ServerAnswer{{}, {}, 2, 0};
        return ServerAnswer{};
    };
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
