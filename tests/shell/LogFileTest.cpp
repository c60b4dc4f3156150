// The log file: the start-up's phases with their times, the login, failures; never a password.
#include "ShellFixture.h"

#include "components/TALVOR_UserStore.h"
#include "support/TestDatabase.h"
#include "log/Log.h"

#include <QFile>
#include <QTest>

using namespace shelltest;

namespace {

// The password is kept as a constant so that the log can be searched for it afterwards.
const QString kPassword = QStringLiteral("Sunrise-2024");

class LogFileTest : public ShellTest {
protected:
    // The log file is opened in the constructor, so everything a test does, including the login,
    // goes to this fixture's own file; the destructor closes it.
    LogFileTest() { EXPECT_TRUE(applog::openFile(logPath)); }
    ~LogFileTest() override { applog::closeFile(); }

    QString logText() {
        // The file is closed first so that every write has reached the disk before it is read
        // back.
        applog::closeFile();
        QFile f(logPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir logDir;
    // logDir is declared before logPath, so it is built first and its path exists when logPath is
    // worked out.
    QString logPath = logDir.filePath(QStringLiteral("nestovia.log"));
};

}  // namespace

TEST_F(LogFileTest, StartUpPhasesWithTheirTimesAndTheLoginAreLoggedButNeverThePassword) {
    // A store in the login's data folder with one user and the hospital's records.
    hospital::install(hospital::Data::SchemaOnly);
    {
        // The store is made in the login's data folder and closed at the end of the block, before
        // the main window opens it.
        auto conn = support::openStandIn(dataDir.path());
        TALVOR_User::UserStore::createFirst(*conn, {QStringLiteral("MSANTOS"), QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS")},
                                            kPassword);
        // The hospital fixture's statements are run one at a time on the same connection.
        for (const QString& statement : support::splitStatements(support::fixtureText(QStringLiteral("hospital")))) conn->execute(db::sql(statement));
    }
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* login) {
        // The user ID is typed in lower case; the log must show the stored upper-case ID.
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtUserID")), QStringLiteral("msantos"));
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), kPassword);
        support::find<QPushButton>(login, QStringLiteral("cmdOK"))->click();
    });
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    // Closing the window ends the run, so every start-up phase has been logged before the file is
    // read.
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
    // Dropping the request table makes the next pending check fail on the server side.
    db.exec(QStringLiteral("drop table STATION.tbNurseRequest"));
    w->tmrTimer_Timer();

    const QString log = logText();
    // The warning carries the database's error text, which names the missing table.
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("WARNING nestovia\\.failure: pending-request check failed: .*tbNurseRequest"))))
        << log.toStdString();
}

TEST(LogFile, OneThatCannotBeOpenedIsGoneWithoutAndNothingIsWritten) {
    QTemporaryDir dir;
    // A plain file is created where the log's folder would have to be, so the folder cannot be
    // made.
    QFile blocker(dir.filePath(QStringLiteral("notAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(applog::openFile(dir.filePath(QStringLiteral("notAFolder/nestovia.log"))));
    // After the failed open no file path is kept, so later log calls have nowhere to write.
    EXPECT_EQ(applog::filePath(), QString());
    qCInfo(logStartUp) << "nowhere to go";  // neither crashes nor writes
    // The blocking file is still empty: the message went nowhere, not into the file that is in the
    // way.
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("notAFolder"))).size(), 0);
}

// The log is made before the store exists: its folder and the file are private from the first line,
// and a file an earlier version made readable by others is made private.
TEST(LogFile, TheFileAndItsFolderArePrivateFromTheStart) {
    QTemporaryDir dir;
    // The folder two levels down does not exist yet, so openFile has to make both levels.
    const QString folder = dir.filePath(QStringLiteral("Nestovia/Nestovia"));
    auto modeOf = [](const QString& path) {
        // Only the group and other permission bits are kept, so 0 means only the owner can reach
        // the path.
        return int(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther));
    };
    ASSERT_TRUE(applog::openFile(folder + QStringLiteral("/nestovia.log")));
    qCInfo(logStartUp) << "the program starts";
    applog::closeFile();
    EXPECT_EQ(modeOf(folder), 0) << "the folder is the owner's alone";
    EXPECT_EQ(modeOf(folder + QStringLiteral("/nestovia.log")), 0) << "the file is the owner's alone";
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/nestovia.log")).isWritable());

    // The file and folder are opened up to group and others to stand for an older, readable log;
    // reopening must take those bits away again.
    QFile::setPermissions(folder + QStringLiteral("/nestovia.log"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                                        QFileDevice::ReadOther);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    ASSERT_TRUE(applog::openFile(folder + QStringLiteral("/nestovia.log")));
    EXPECT_EQ(applog::filePath(), folder + QStringLiteral("/nestovia.log"));
    applog::closeFile();
    EXPECT_EQ(modeOf(folder), 0);
    EXPECT_EQ(modeOf(folder + QStringLiteral("/nestovia.log")), 0);
}

TEST_F(LogFileTest, AFailedLoginIsLoggedWithItsUserIdButNeverThePassword) {
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto conn = support::openStandIn(dataDir.path());
        TALVOR_User::UserStore::createFirst(*conn, {QStringLiteral("MSANTOS"), QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS")},
                                            kPassword);
    }
    const QString wrong = QStringLiteral("Moonrise-2024");
    support::ScriptedDialogs dlg;
    // The answer goes to the message box shown after the wrong password.
    dlg.answer(vb::vbOK);
    dlg.onModal([&](QWidget* login) {
        auto* ok = support::find<QPushButton>(login, QStringLiteral("cmdOK"));
        // Waits up to 5 seconds for OK to be enabled, since failures left by an earlier test can
        // keep it disabled for a while.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 5000);  // an earlier test's wait after failures
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtUserID")), QStringLiteral("msantos"));
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), wrong);
        ok->click();
        // Then the right one, as the clerk would: the next try is allowed at once after one failure.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 5000);
        support::typeInto(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), kPassword);
        ok->click();
    });
    TALVOR_User::clsCurrentUser user;
    // showmain runs the login dialog scripted above; the user is connected only if the second,
    // right password was accepted.
    user.showmain();
    EXPECT_TRUE(user.Connected());
    const QString log = logText();
    EXPECT_TRUE(log.contains(QRegularExpression(
        QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} INFO nestovia\\.login: login refused for user ID \"msantos\" \\(\\d+ in a row\\)"))))
        << log.toStdString();
    EXPECT_FALSE(log.contains(wrong)) << log.toStdString();
    EXPECT_FALSE(log.contains(kPassword)) << log.toStdString();
}
