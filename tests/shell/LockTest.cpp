// The lock screen and the unlock.
#include "ShellFixture.h"

#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"

#include <QAction>
#include <QScreen>
#include <QTest>

using namespace shelltest;

TEST_F(ShellTest, FailedUnlockKeepsTheStandByUpAndALaterOneHandsTheNewLoginToEveryComponent) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    db::Connection* first = ::session().CurrentUser->SQLConnection();

    // The first try at the unlock is given up, the second succeeds as another user.
    int tries = 0;
    // The scripted login stands in for the unlock's login dialog: the first call gives up
    // (nullptr), the second returns a new login on another connection.
    TALVOR_User::clsCurrentUser::setLoginScript([&](const TALVOR_User::clsCurrentUser& asking) -> std::unique_ptr<TALVOR_User::clsCurrentUser> {
        // The unlock asks with an empty department password code.
        EXPECT_EQ(asking.PasswordDeptcode(), QString());
        if (++tries == 1) return nullptr;
        return TALVOR_User::clsCurrentUser::loggedIn(db.openAnother(), QStringLiteral("JREYES"), QStringLiteral("E0002"),
                                                     QStringLiteral("JOSE REYES"), QStringLiteral("JR"));
    });
    auto* lock = support::find<QAction>(w.get(), QStringLiteral("mnuLock"));
    dlg.onModal([&](QWidget* standBy) {
        EXPECT_EQ(standBy->objectName(), QStringLiteral("frmStandBy"));
        EXPECT_TRUE(lock->isChecked());
        // Neither the frame nor Escape closes it.
        standBy->close();
        QTest::keyClick(standBy, Qt::Key_Escape);
        EXPECT_TRUE(standBy->isVisible());

        auto* unlock = support::find<QPushButton>(standBy, QStringLiteral("cmdOK"));
        EXPECT_EQ(unlock->text(), QStringLiteral("&UNLOCK"));
        // This first click hits the given-up login: the stand-by stays up and the session stays
        // without a connection.
        unlock->click();
        EXPECT_TRUE(standBy->isVisible());
        EXPECT_TRUE(w->isMaximized());
        EXPECT_FALSE(::session().CurrentUser->Connected());
        // Locking closes the old connection before any new login succeeds, so the old login cannot
        // keep running while the program is locked.
        EXPECT_FALSE(first->isOpen()) << "the locked login must not go on working";
        // While nobody is logged in the poll skips its work.
        sentByProgram->clear();
        // A poll during the lock sends nothing, since nobody is logged in.
        w->tmrTimer_Timer();
        EXPECT_TRUE(sentByProgram->empty());

        unlock->click();
        EXPECT_FALSE(standBy->isVisible());
    });
    // Triggering the action opens the stand-by screen modally; the script above runs inside it,
    // and trigger returns only after the screen closes.
    lock->trigger();

    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_FALSE(lock->isChecked());
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(::session().CurrentUser->Connected());
    EXPECT_EQ(::session().CurrentUser->EmployeeCode(), QStringLiteral("E0002"));
    db::Connection* now = ::session().CurrentUser->SQLConnection();
    EXPECT_NE(now, first);
    // Each component that holds a connection must be handed the new one; a component still holding
    // the first connection would be working on a closed login.
    EXPECT_EQ(::session().PatientSearch->InitConnection(), now);
    EXPECT_EQ(::session().CodeSearch->Connection(), now);
    EXPECT_EQ(::session().DrugInfo->connection(), now);
    // The new connection gets a 120 second command timeout.
    EXPECT_EQ(now->commandTimeout(), 120);
    EXPECT_EQ(support::find<QLabel>(w.get(), QStringLiteral("lblUser"))->text(), QStringLiteral(" User : JR"));
    // The shared routines run on the new login.
    EXPECT_EQ(StoredProcs(SQLConnection()).GetServerDateText().size(), 10);
}

TEST_F(ShellTest, CtrlLLocksFromTheMainWindow) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    w->activateWindow();
    // The shortcut only reaches the window once it is really active, so the key press waits for
    // that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    bool shown = false;
    dlg.onModal([&](QWidget* standBy) {
        shown = standBy->objectName() == QLatin1String("frmStandBy");
        // Unlocking at once, with the fixture's working login, leaves the session connected
        // afterwards.
        support::find<QPushButton>(standBy, QStringLiteral("cmdOK"))->click();
    });
    QTest::keyClick(w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(::session().CurrentUser->Connected());
}

TEST_F(ShellTest, TheLockScreenCoversTheProgramAndCannotBeMinimisedAway) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    // The main window is shown normal, not maximised, so a stand-by screen that only copied its
    // size would not match the whole screen checked below.
    w->showNormal();
    auto* lock = support::find<QAction>(w.get(), QStringLiteral("mnuLock"));
    dlg.onModal([&](QWidget* standBy) {
        // No frame: nothing to minimise or close it with; it covers the main window's whole screen.
        EXPECT_TRUE(standBy->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(standBy->isFullScreen());
        EXPECT_EQ(standBy->screen(), w->screen());
        EXPECT_EQ(standBy->geometry(), w->screen()->geometry()) << "the locked program shows through";

        // Minimised by other means (a window manager's key, the main window from the task bar):
        // both come back, the lock screen over the program.
        standBy->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(standBy->isMinimized());
        EXPECT_TRUE(standBy->isFullScreen());
        EXPECT_TRUE(standBy->isVisible());
        w->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(w->isMinimized());
        EXPECT_TRUE(standBy->isFullScreen());
        EXPECT_TRUE(standBy->isVisible());

        support::find<QPushButton>(standBy, QStringLiteral("cmdOK"))->click();
        EXPECT_FALSE(standBy->isVisible());
    });
    lock->trigger();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_TRUE(::session().CurrentUser->Connected());
    // Once unlocked the program may be minimised as any other.
    w->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_TRUE(w->isMinimized());
}
