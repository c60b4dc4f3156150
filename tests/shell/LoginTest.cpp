// The login component's dialog: the first user, wrong user or password, the wait after failures.
#include "ShellFixture.h"

#include "components/TALVOR_UserStore.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace shelltest;
using TALVOR_User::clsCurrentUser;

namespace {

// The one password the stored user is created with; tests type it as the right password, and the
// first test checks that the stored hash does not contain it.
const QString kPassword = QStringLiteral("Sunrise-2024");

// Each test builds its own store through the ShellTest install helpers, while the retry clock is
// static and shared, so a failure wait left by one test still holds in the next test of the same
// run.
class LoginTest : public ShellTest {
protected:
    // The wait after failed tries is measured by this test's clock, moved on by hand.
    LoginTest() { clsCurrentUser::setRetryClock([] { return clockMs; }); }
    // Moves the fake clock forward. Because the constructor hands setRetryClock a lambda that
    // reads clockMs, the login's wait ends only when a test calls this, never by real time
    // passing.
    static void passMs(qint64 ms) { clockMs += ms; }
    // Static, so every test of the run shares one clock; passMs only adds to it, so the clock
    // never runs backwards.
    static inline qint64 clockMs = 1000000;

    // A store that already has the user MSANTOS.
    void oneUser() {
        // Schema only, so the store starts with no user and createFirst below makes the single
        // account.
        hospital::install(hospital::Data::SchemaOnly);
        // Opens the store in dataDir directly, without the login dialog, so the account exists
        // before any dialog opens.
        auto conn = support::openStandIn(dataDir.path());
        // The ID and initial are given already upper-cased; later tests expect UserID "MSANTOS"
        // and Initial "MS" back from a login typed in lower case.
        TALVOR_User::UserStore::createFirst(*conn, {QStringLiteral("MSANTOS"), QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"), QStringLiteral("MS")},
                                            kPassword);
    }
    // Both boxes are cleared first, so a second call in the same dialog replaces the earlier text
    // instead of adding to it.
    static void typeLogin(QWidget* login, const QString& user, const QString& password) {
        auto* id = support::find<QLineEdit>(login, QStringLiteral("txtUserID"));
        auto* pw = support::find<QLineEdit>(login, QStringLiteral("txtPassword"));
        id->clear();
        pw->clear();
        support::typeInto(id, user);
        support::typeInto(pw, password);
    }
    // Looks the button up by object name on each call; the login and first-user dialogs both name
    // their OK button cmdOK, so one helper serves both.
    static QPushButton* ok(QWidget* w) { return support::find<QPushButton>(w, QStringLiteral("cmdOK")); }
    // The wait after failed tries holds across dialogs of one run: an earlier test's runs out.
    static void readyToTry(QWidget* login) {
        // Sixty seconds is more than the longest wait, which is 30 s from 7 failures on, as
        // RepeatedFailuresMakeTheNextTryWait checks. Any earlier test's wait is therefore over,
        // and QTRY polls for up to 2 s while the dialog notices and enables OK.
        passMs(60000);
        QTRY_VERIFY_WITH_TIMEOUT(ok(login)->isEnabled(), 2000);
    }
    // Cancel closes the dialog without logging in; the failure tests end with it so that showmain
    // can return.
    static QPushButton* cancel(QWidget* w) { return support::find<QPushButton>(w, QStringLiteral("cmdCancel")); }
    // The login shown and left without logging in: what it told, in order.
    static std::vector<QString> notLoggedIn(const support::ScriptedDialogs& dlg) {
        // A fresh user object runs whatever dialogs are queued on dlg; showmain returns once the
        // scripted onModal action has closed the login.
        clsCurrentUser user;
        user.showmain();
        EXPECT_FALSE(user.Connected());
        // The messages come back in the order the boxes were shown, and callers index them that
        // way, as m[0], m[1].
        return dlg.messages();
    }
    // MSANTOS logged in once, so that the failures of earlier tests of this run do not count.
    void loggedInFirst(support::ScriptedDialogs& dlg) {
        oneUser();
        dlg.onModal([](QWidget* login) {
            // OK may still be disabled by failures in earlier tests, so the helper waits out that
            // delay before typing.
            readyToTry(login);
            typeLogin(login, QStringLiteral("MSANTOS"), kPassword);
            ok(login)->click();
        });
        clsCurrentUser first;
        first.showmain();
        // An ASSERT here only leaves this helper, not the test; callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that a failed first login stops the test.
        ASSERT_TRUE(first.Connected());
    }
};

}  // namespace

// Answering Yes to the "no user" prompt replaces the login with the first-user dialog, frmNewUser;
// its OK creates the account and logs it in.
TEST_F(LoginTest, EmptyStoreOffersTheFirstUserWhoIsThenLoggedIn) {
    hospital::install(hospital::Data::SchemaOnly);
    support::ScriptedDialogs dlg;
    // The answer names the start of the prompt, so it cannot be taken by any other box; vbYes
    // accepts creating the first user.
    dlg.answer(vb::vbYes, "No user has been set up on this database yet.");
    dlg.onModal([](QWidget* login) {
        // With an empty store there is no password to check; only the typed user ID carries over
        // into the next dialog.
        typeLogin(login, QStringLiteral("admin"), QStringLiteral("whatever"));
        ok(login)->click();
    });
    dlg.onModal([](QWidget* first) {
        EXPECT_EQ(first->objectName(), QStringLiteral("frmNewUser"));
        // The ID typed as "admin" arrives upper-cased.
        EXPECT_EQ(support::find<QLineEdit>(first, QStringLiteral("txtUserID"))->text(), QStringLiteral("ADMIN"));
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtEmployeeName")), QStringLiteral("Maria Santos"));
        // The initial is typed in lower case and the name in mixed case; the checks below show
        // that both are stored upper-cased.
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtInitial")), QStringLiteral("ms"));
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtEmployeeCode")), QStringLiteral("E0001"));
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtPassword")), kPassword);
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtConfirm")), kPassword);
        ok(first)->click();
    });
    clsCurrentUser user;
    user.showmain();

    ASSERT_TRUE(user.Connected());
    EXPECT_TRUE(dlg.allAnswersUsed());
    // The answer matched only the start of the prompt; this checks that the same box also asked
    // the question.
    EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("Create the first user now?")));
    EXPECT_EQ(user.Initial(), QStringLiteral("MS"));
    EXPECT_EQ(user.employeename(), QStringLiteral("MARIA SANTOS"));
    EXPECT_EQ(user.EmployeeCode(), QStringLiteral("E0001"));
    EXPECT_EQ(user.UserID(), QStringLiteral("ADMIN"));
    // No server login was typed, so no server password is held.
    EXPECT_EQ(user.serverpassword(), QString());
    // The store keeps a salted slow hash, not the password.
    db::Recordset rs = user.SQLConnection()->open(db::sql(QStringLiteral("select PasswordHash from PASSWORD..tbUserAccount")));
    ASSERT_EQ(rs.recordCount(), 1);
    // The stored value must be in argon2id's encoded form; on failure the stream prints what was
    // stored.
    EXPECT_TRUE(rs.text(0).startsWith(QStringLiteral("$argon2id$"))) << rs.text(0).toStdString();
    EXPECT_FALSE(rs.text(0).contains(kPassword));
}

TEST_F(LoginTest, FirstUserNeedsMatchingPasswordsOfSomeLength) {
    hospital::install(hospital::Data::SchemaOnly);
    support::ScriptedDialogs dlg;
    // The answers are used in order: Yes to create the user, OK to the too-short box, then OK to
    // the mismatch box.
    dlg.answer(vb::vbYes, "No user has been set up on this database yet.").answer(vb::vbOK).answer(vb::vbOK);
    dlg.onModal([](QWidget* login) {
        // OK opens the first-user dialog modally, so the second onModal script runs inside this
        // click; Cancel is reached only after that dialog has closed.
        typeLogin(login, QStringLiteral("ADMIN"), QString());
        ok(login)->click();
        cancel(login)->click();
    });
    dlg.onModal([](QWidget* first) {
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtEmployeeName")), QStringLiteral("MARIA SANTOS"));
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtInitial")), QStringLiteral("MS"));
        // "short" has 5 characters, fewer than the 8 the message asks for.
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtPassword")), QStringLiteral("short"));
        support::typeInto(support::find<QLineEdit>(first, QStringLiteral("txtConfirm")), QStringLiteral("short"));
        ok(first)->click();
        support::find<QLineEdit>(first, QStringLiteral("txtPassword"))->setText(kPassword);
        // The length rule is now met, but the confirm box holds one extra character, so only the
        // mismatch check fails.
        support::find<QLineEdit>(first, QStringLiteral("txtConfirm"))->setText(kPassword + QLatin1Char('x'));
        ok(first)->click();
        // Neither failure closes the dialog; Cancel then leaves it without creating anyone.
        EXPECT_TRUE(first->isVisible());
        cancel(first)->click();
    });
    const auto m = notLoggedIn(dlg);
    ASSERT_EQ(m.size(), 3u);
    // m[0] is the "no user" prompt; the two password messages follow in the order they were tried.
    EXPECT_EQ(m[1], QStringLiteral("The password must have at least 8 characters."));
    EXPECT_EQ(m[2], QStringLiteral("The two passwords are not the same."));
    auto conn = support::openStandIn(dataDir.path());
    // Neither failed OK nor the Cancel saved an account.
    EXPECT_EQ(TALVOR_User::UserStore::count(*conn), 0);
}

TEST_F(LoginTest, WrongPasswordAndUnknownUserGetTheSameMessage) {
    oneUser();
    support::ScriptedDialogs dlg;
    // One OK answer for each failed try.
    dlg.answer(vb::vbOK).answer(vb::vbOK);
    dlg.onModal([](QWidget* login) {
        readyToTry(login);
        typeLogin(login, QStringLiteral("MSANTOS"), QStringLiteral("wrong"));
        ok(login)->click();
        EXPECT_TRUE(login->isVisible());
        // A failed try empties the password box but leaves the dialog open.
        EXPECT_EQ(support::find<QLineEdit>(login, QStringLiteral("txtPassword"))->text(), QString());
        typeLogin(login, QStringLiteral("NOBODY"), kPassword);
        // The first failure has added to the count carried over from earlier tests, so the wait is
        // run out again before the second try.
        readyToTry(login);
        ok(login)->click();
        EXPECT_TRUE(login->isVisible());
        cancel(login)->click();
    });
    const auto m = notLoggedIn(dlg);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], QStringLiteral("Invalid user ID or password."));
    // The two messages are compared with each other, so the box gives no hint whether the ID or
    // the password was wrong.
    EXPECT_EQ(m[1], m[0]);
}

TEST_F(LoginTest, RightPasswordLogsInWhateverTheCaseOfTheUserID) {
    oneUser();
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* login) {
        readyToTry(login);
        // A lower-case ID, and Return in the password box instead of OK, still log in.
        typeLogin(login, QStringLiteral("msantos"), kPassword);
        support::pressKey(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), Qt::Key_Return);
    });
    clsCurrentUser user;
    user.setPasswordDeptcode(QString());
    user.showmain();
    ASSERT_TRUE(user.Connected());
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_EQ(user.UserID(), QStringLiteral("MSANTOS"));
    EXPECT_EQ(user.Initial(), QStringLiteral("MS"));
    // No server was chosen, so the server name reads "(local)".
    EXPECT_EQ(user.ServerName(), QStringLiteral("(local)"));
    EXPECT_FALSE(user.station().isEmpty());
}

TEST_F(LoginTest, RepeatedFailuresMakeTheNextTryWait) {
    struct Case { int failures; int seconds; };
    // Worked values: 0 or 1 failures cost nothing; from 2 failures on the wait doubles from 1 s (3
    // → 2, 4 → 4, 5 → 8, 6 → 16). At 7 it would reach 32 but is held at 30, and 50 shows the cap
    // holds.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 4}, Case{5, 8}, Case{6, 16}, Case{7, 30}, Case{50, 30}})
        EXPECT_EQ(clsCurrentUser::retryDelaySeconds(c.failures), c.seconds) << c.failures;

    support::ScriptedDialogs dlg;
    // One OK for each of the two wrong passwords; the login inside loggedInFirst shows no box.
    dlg.answer(vb::vbOK).answer(vb::vbOK);
    ASSERT_NO_FATAL_FAILURE(loggedInFirst(dlg));

    dlg.onModal([](QWidget* login) {
        typeLogin(login, QStringLiteral("MSANTOS"), QStringLiteral("wrong"));
        ok(login)->click();
        EXPECT_TRUE(ok(login)->isEnabled()) << "one mistake costs no wait";
        typeLogin(login, QStringLiteral("MSANTOS"), QStringLiteral("wrong again"));
        ok(login)->click();
        // Two failures give a 1 s wait from the table above, so OK is disabled at once.
        EXPECT_FALSE(ok(login)->isEnabled());
        // The wait is shown, counting down, so that the user knows why OK takes nothing.
        auto* wait = support::find<QLabel>(login, QStringLiteral("lblWait"));
        EXPECT_TRUE(wait->isVisible());
        EXPECT_EQ(wait->text(), QStringLiteral("Too many failed tries: wait 1 second before the next one."));
        // Enter in the password box does not get round the wait, and the wait is one second.
        support::pressKey(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), Qt::Key_Return);
        // 999 ms of the 1000 ms wait pass, and qWait lets the dialog's timer run, so an early
        // enable would show here.
        passMs(999);
        QTest::qWait(300);
        EXPECT_FALSE(ok(login)->isEnabled());
        // The last millisecond ends the wait; QTRY polls until the dialog enables OK and hides the
        // label.
        passMs(1);
        QTRY_VERIFY_WITH_TIMEOUT(ok(login)->isEnabled(), 2000);
        EXPECT_FALSE(wait->isVisible());
        typeLogin(login, QStringLiteral("MSANTOS"), kPassword);
        ok(login)->click();
    });
    clsCurrentUser user;
    user.showmain();
    EXPECT_TRUE(user.Connected());
    // Only the two failure boxes were shown; the Enter during the wait produced no box.
    EXPECT_EQ(dlg.messages().size(), 2u);
}

// An empty ID is caught before the store is touched: nothing is installed, so dataDir must still
// hold no files.
TEST_F(LoginTest, EmptyUserIdIsAskedForWithoutOpeningTheDatabase) {
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal([](QWidget* login) {
        // The wait is still run out, because a delay from an earlier test would keep OK disabled.
        readyToTry(login);
        ok(login)->click();
        cancel(login)->click();
    });
    const auto said = notLoggedIn(dlg);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], QStringLiteral("Please type your user ID."));
    EXPECT_TRUE(QDir(dataDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(LoginTest, ServerThatCannotBeReachedNeverShowsItsPassword) {
    const QString secret = QStringLiteral("Pw-Secr3t-77");
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal([&](QWidget* login) {
        readyToTry(login);
        support::find<QRadioButton>(login, QStringLiteral("optServer"))->click();
        // The connection to this server fails, so OK shows one error box and leaves the dialog
        // open.
        support::find<QLineEdit>(login, QStringLiteral("txtServer"))->setText(QStringLiteral("127.0.0.1,1"));
        support::find<QLineEdit>(login, QStringLiteral("txtServerUser"))->setText(QStringLiteral("nestovia"));
        support::find<QLineEdit>(login, QStringLiteral("txtServerPassword"))->setText(secret);
        typeLogin(login, QStringLiteral("MSANTOS"), kPassword);
        ok(login)->click();
        EXPECT_TRUE(login->isVisible());
        cancel(login)->click();
    });
    clsCurrentUser user;
    user.showmain();
    EXPECT_FALSE(user.Connected());
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_FALSE(dlg.lastMessage().contains(secret)) << dlg.lastMessage().toStdString();
    // After the failed connection, the user object keeps no copy of the server password either.
    EXPECT_EQ(user.serverpassword(), QString());
}

TEST_F(LoginTest, OneEnterInABoxIsOneTry) {
    support::ScriptedDialogs dlg;
    // A single scripted answer means a second box would be unexpected and fail the test.
    dlg.answer(vb::vbOK);  // the wrong password's, once: a second try would show a second box
    ASSERT_NO_FATAL_FAILURE(loggedInFirst(dlg));

    dlg.onModal([](QWidget* login) {
        typeLogin(login, QStringLiteral("MSANTOS"), QStringLiteral("wrong"));
        // A real key press: the box and the dialog's default button both see it.
        QTest::keyClick(support::find<QLineEdit>(login, QStringLiteral("txtPassword")), Qt::Key_Return);
        // One failure costs no wait but two would disable OK, so an enabled OK shows that the one
        // key press counted as a single try.
        EXPECT_TRUE(ok(login)->isEnabled()) << "one mistake costs no wait";
        cancel(login)->click();
    });
    // Exactly one message box was shown.
    EXPECT_EQ(notLoggedIn(dlg).size(), 1u);
}
