// What the SQL Server connection sends around a save, told by a driver that stands in for the
// ODBC driver: the statements, the transaction's ends and the session settings, in order.
#include "db/Connection.h"
#include "db/ShownRecord.h"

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

// What the server answers one statement: rows, a count of rows changed, or a native error.
struct ServerAnswer {
    QStringList columns;
    QList<QVariantList> rows;
    int affected = -1;
    int error = 0;  // SQL Server's number, 0 for none
};

// The server the fake driver speaks to: it keeps what it was sent, and answers by `answer`.
struct FakeServer {
    QStringList sent;
    std::function<ServerAnswer(const QString&)> answer = [](const QString&) { return ServerAnswer{}; };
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
        answer_ = fakeServer->answer(text);
        if (answer_.error != 0) {
            setLastError(QSqlError(QStringLiteral("[FreeTDS][SQL Server]"), QStringLiteral("error %1").arg(answer_.error),
                                   QSqlError::StatementError, QString::number(answer_.error)));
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

ServerAnswer recordNamed(const QString& name) { return {{QStringLiteral("Name")}, {{name}}, -1, 0}; }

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
    EXPECT_EQ(sent(), (QStringList{kHold, QStringLiteral("<begin>"), kRead, kWrite, kRead, QStringLiteral("<commit>"), kDefault}));
}

// A save chosen as the deadlock victim, or whose wait for another workstation's lock ran out, is
// told busy and runs again whole, from its reading.
TEST_F(OdbcSave, ADeadlockVictimOrALockTimeOutIsBusyAndTheWholeWriteBackRunsAgain) {
    for (const int error : {1205, 1222}) {
        SCOPED_TRACE(error);
        fake.sent.clear();
        int writes = 0;
        fake.answer = [&](const QString& text) {
            if (text.contains(QLatin1String("spTest_Read"))) return recordNamed("A");
            if (text.contains(QLatin1String("spTest_Write")) && ++writes == 1) return ServerAnswer{{}, {}, -1, error};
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
        EXPECT_EQ(sent(), (QStringList{kHold, QStringLiteral("<begin>"), kRead, kWrite, QStringLiteral("<rollback>"), kDefault,
                                       kHold, QStringLiteral("<begin>"), kRead, kWrite, kRead, QStringLiteral("<commit>"), kDefault}));
    }
}

// A write-back inside a larger save that refuses after it wrote: without savepoints the whole
// save is rolled back at once, nothing more runs in it, and its commit says nothing was saved.
TEST_F(OdbcSave, AWriteThatRefusesAfterWritingRollsBackTheWholeSave) {
    fake.answer = [](const QString& text) { return text.contains(QLatin1String("spTest_Read")) ? recordNamed("A") : ServerAnswer{}; };
    const QString log = QStringLiteral("{call RADIOLOGY..spTest_Log('K1')}");
    {
        db::Transaction save(*conn);
        conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Log"), {QStringLiteral("K1")}));
        const db::WriteBack w = db::writeBackAsShown(*conn, db::ShownRecord::stored().add(QStringLiteral("Name"), QStringLiteral("A")),
                                                     [&] { return reread(); }, [&] {
                                                         write();
                                                         return false;
                                                     });
        EXPECT_EQ(w.kind, db::WriteBack::Refused);
        EXPECT_THROW(conn->execute(db::proc(QStringLiteral("RADIOLOGY..spTest_Log"), {QStringLiteral("K2")})), db::Error);
        try {
            save.commit();
            ADD_FAILURE() << "a save rolled back whole was told saved";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("nothing of it was saved"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(sent(), (QStringList{kHold, QStringLiteral("<begin>"), log, kRead, kWrite, QStringLiteral("<rollback>"), kDefault}));

    // The next save starts afresh.
    fake.sent.clear();
    db::retrySave(*conn, [&] { write(); });
    EXPECT_EQ(sent(), (QStringList{kHold, QStringLiteral("<begin>"), kWrite, QStringLiteral("<commit>"), kDefault}));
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
    EXPECT_EQ(s[2], "<begin>");
    EXPECT_EQ(s[3], "update RADIOLOGY..tbTestNote set \"Status\" = 'V' where \"Grp\" = 'G' and \"Status\" = 'N'");
    EXPECT_EQ(s[4], "<rollback>");
    EXPECT_EQ(s[5], kDefault);
}
