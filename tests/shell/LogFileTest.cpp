// The log file: the start-up's phases with their times, the login, failures; never a password.
#include "ShellFixture.h"

#include "components/TALVOR_UserStore.h"
#include "log/Log.h"

#include <QFile>
#include <QTest>

using namespace shelltest;

namespace {

const QString kPassword = QStringLiteral("Sunrise-2024");

class LogFileTest : public ShellTest {
protected:
    LogFileTest() { EXPECT_TRUE(applog::openFile(logPath)); }
    ~LogFileTest() override { applog::closeFile(); }

    QString logText() {
        applog::closeFile();
        QFile f(logPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir logDir;
    QString logPath = logDir.filePath(QStringLiteral("nestovia.log"));
};

}  // namespace

TEST_F(LogFileTest, StartUpPhasesWithTheirTimesAndTheLoginAreLoggedButNeverThePassword) {
    // A store in the login's data folder with one user and the hospital's records.
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto conn = db::Connection::openEmbedded({dataDir.path(), 5000});
        TALVOR_User::UserStore::createFirst(*conn, {QStringLiteral("MSANTOS"), QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS")},
                                            kPassword);
        for (const QString& statement : support::splitStatements(support::fixtureText(QStringLiteral("hospital")))) conn->execute(db::sql(statement));
    }
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* login) {
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtUserID")), QStringLiteral("msantos"));
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), kPassword);
        support::find<QPushButton>(login, QStringLiteral("cmdOK"))->click();
    });
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    w->close();

    const QString log = logText();
    for (const char* phase : {"login", "hospital record", "section options", "supply components", "default radiologist",
                              "first pending-request check", "start-up"})
        EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("INFO nestovia\\.startup: %1: \\d+ ms\\n").arg(QString::fromLatin1(phase)))))
            << phase << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("INFO nestovia.login: logged in: MSANTOS on (local)"))) << log.toStdString();
    EXPECT_FALSE(log.contains(kPassword));
}

TEST_F(LogFileTest, AFailedPendingCheckIsLoggedAsAFailure) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    db.exec(QStringLiteral("drop table STATION.tbNurseRequest"));
    w->tmrTimer_Timer();

    const QString log = logText();
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("WARNING nestovia\\.failure: pending-request check failed: .*tbNurseRequest"))))
        << log.toStdString();
}

TEST(LogFile, OneThatCannotBeOpenedIsGoneWithoutAndNothingIsWritten) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("notAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(applog::openFile(dir.filePath(QStringLiteral("notAFolder/nestovia.log"))));
    EXPECT_EQ(applog::filePath(), QString());
    qCInfo(logStartUp) << "nowhere to go";  // neither crashes nor writes
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("notAFolder"))).size(), 0);
}
