// The pending-request alarm: the 30-second poll, the marquee and the alarm sound.
#include "ShellFixture.h"

#include "db/Procedures.h"
#include "sound/Mci.h"
#include "support/ReplacedProcedure.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace shelltest;

namespace {

// The check procedure answers what the test says: a number, Null, or no row at all.
QVariant pendingAnswer = 0;
// When true, the replaced procedure returns a TotalPending column with no rows at all, and
// pendingAnswer is ignored.
bool pendingNoRow = false;

class AlarmTest : public ShellTest {
protected:
    // Both answers are reset before the replacement is installed, so a test never starts with the
    // previous test's count or no-row flag.
    void SetUp() override {
        pendingAnswer = 0;
        pendingNoRow = false;
        // The replacement also fails the test if the first argument, trimmed, is not WC; that is
        // the revenue ID the department chooser test puts back into the session when it ends.
        checkPending_.emplace(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), 1, 1, [](db::ProcCall& call) {
            if (call.trimmed(0) != QLatin1String("WC")) ADD_FAILURE() << "checked for " << call.trimmed(0).toStdString();
            // An empty row list is the no-row case, which the alarm must treat like a count of
            // zero.
            if (pendingNoRow) return db::Recordset(QStringList{QStringLiteral("TotalPending")}, {});
            return db::Recordset(QStringList{QStringLiteral("TotalPending")}, {pendingAnswer});
        });
    }
    // Back to the hospital's own count of the nursing stations' pending requests.
    void TearDown() override { checkPending_.reset(); }
    // Held in an optional so that TearDown can end the replacement by destroying it before the
    // fixture itself goes.
    std::optional<support::ReplacedProcedure> checkPending_;

    // A main window past its start-up, on the demo data.
    std::unique_ptr<frmMain> started(support::TestDatabase& db) {
        // The login has to succeed before Load, because Load's own pending check runs on the
        // current user's connection.
        loginSucceeds(db);
        auto w = makeMain();
        EXPECT_TRUE(w->Load());
        // The start-up's own pending check may already have sent sound commands; clearing them
        // means a test sees only what its own polls send.
        sound.clear();
        return w;
    }

    // The four commands one poll with pending requests sends: stop and close any earlier playback
    // under the alias, then open the file and play it. The path goes in bare, so this only matches
    // paths without blanks; PathWithBlanksIsOpenedWhole shows the quoted form.
    std::vector<QString> restartOf(const QString& path) {
        return {QStringLiteral("stop MP3Play"), QStringLiteral("close MP3Play"),
                QStringLiteral("open ") + path + QStringLiteral(" type MPEGVideo Alias MP3Play"), QStringLiteral("play MP3Play")};
    }
    // What a poll sends when nothing is to be played, whether the count is zero or the alarm file
    // is absent: the old playback is stopped and closed, and no open follows.
    const std::vector<QString> stopOnly = {QStringLiteral("stop MP3Play"), QStringLiteral("close MP3Play")};
};

// The warning panel, the marquee's timer and the marquee's text box are found by object name in
// the main window.
QWidget* panel(QWidget* w) { return support::find<QWidget>(w, QStringLiteral("pctPending")); }
QTimer* marquee(QWidget* w) { return support::find<QTimer>(w, QStringLiteral("tmrLight")); }
QString marqueeText(QWidget* w) { return support::find<QLineEdit>(w, QStringLiteral("Text1"))->text(); }

}  // namespace

TEST_F(AlarmTest, PendingRequestsShowThePanelRunTheMarqueeAndRestartTheSoundAtEveryPoll) {
    support::TestDatabase db({QStringLiteral("hospital")});
    const QString alarm = placeAlarmFile();
    support::ScriptedDialogs dlg;
    auto w = started(db);
    EXPECT_FALSE(panel(w.get())->isVisible());

    pendingAnswer = 1;
    // Calling the poll slot directly stands in for the 30-second timer firing, so the test needs
    // no waiting.
    w->tmrTimer_Timer();
    EXPECT_TRUE(panel(w.get())->isVisible());
    EXPECT_TRUE(marquee(w.get())->isActive());
    EXPECT_EQ(sound, restartOf(alarm));

    // The marquee runs on between polls; the next poll restarts the sound but not the marquee.
    for (int i = 0; i < 4; ++i) w->tmrLight_Timer();
    // The first tick after the marquee starts shows an empty box, so four ticks show the first
    // three letters: "", "T", "Th", "The".
    EXPECT_EQ(marqueeText(w.get()), QStringLiteral("The"));
    sound.clear();
    w->tmrTimer_Timer();
    EXPECT_EQ(sound, restartOf(alarm));
    w->tmrLight_Timer();
    // The fifth tick gives four letters, which proves the second poll left the marquee's position
    // where it was.
    EXPECT_EQ(marqueeText(w.get()), QStringLiteral("Ther"));
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(AlarmTest, ZeroNegativeNullOrNoRowHidesThePanelStopsTheSoundAndFreezesTheMarquee) {
    struct Case { const char* name; QVariant value; bool noRow; };
    // Each case begins from a running alarm with count 3, so every case shows the switch from
    // pending to not pending rather than starting from an idle state.
    const Case cases[] = {{"zero", 0, false}, {"negative", -2, false}, {"Null", QVariant(), false}, {"no row", 0, true}};
    for (const Case& c : cases) {
        support::TestDatabase db({QStringLiteral("hospital")});
        placeAlarmFile();
        support::ScriptedDialogs dlg;
        auto w = started(db);
        pendingAnswer = 3;
        pendingNoRow = false;
        w->tmrTimer_Timer();
        // Six ticks from the empty box stop at five letters; this is the text the marquee must
        // hold once it stops.
        for (int i = 0; i < 6; ++i) w->tmrLight_Timer();
        const QString frozen = marqueeText(w.get());
        sound.clear();

        pendingAnswer = c.value;
        pendingNoRow = c.noRow;
        w->tmrTimer_Timer();
        EXPECT_FALSE(panel(w.get())->isVisible()) << c.name;
        EXPECT_FALSE(marquee(w.get())->isActive()) << c.name;
        // Even without requests the poll stops and closes the player, so an alarm that was
        // sounding goes quiet at once.
        EXPECT_EQ(sound, stopOnly) << c.name;
        EXPECT_EQ(marqueeText(w.get()), frozen) << c.name;
        EXPECT_EQ(frozen, QStringLiteral("There")) << c.name;
        // The window is closed at the end of each case so the next case's main window starts
        // alone.
        w->close();
    }
}

TEST_F(AlarmTest, FirstPendingPollAfterStartUpTypesTheTextFromAnEmptyBox) {
    support::TestDatabase db({QStringLiteral("hospital")});
    support::ScriptedDialogs dlg;
    pendingAnswer = 2;
    auto w = started(db);  // the start-up's own check finds them
    EXPECT_TRUE(panel(w.get())->isVisible());
    // Load's check started the marquee but no tick has come yet, so the first tick still gives an
    // empty box.
    w->tmrLight_Timer();
    EXPECT_EQ(marqueeText(w.get()), QString());
    w->tmrLight_Timer();
    EXPECT_EQ(marqueeText(w.get()), QStringLiteral("T"));
    w->tmrLight_Timer();
    EXPECT_EQ(marqueeText(w.get()), QStringLiteral("Th"));
}

TEST(Marquee, TicksTypeTheTextLetterByLetterAndHoldTheFullTextOneTick) {
    frmMain w;
    const QString full = QStringLiteral("There are pending requests issued.");
    // The length is asserted first, because the indices checked below (0 to 34, then 35 and 36)
    // depend on it.
    ASSERT_EQ(full.size(), 34);
    std::vector<QString> seen;
    // A bare frmMain with no Load and no database: the marquee's ticks do not depend on the poll.
    for (int tick = 0; tick < 37; ++tick) {
        w.tmrLight_Timer();
        seen.push_back(marqueeText(&w));
    }
    // Tick i shows the first i letters, from the empty box at tick 0 up to the whole text at tick
    // 34.
    for (int i = 0; i <= 34; ++i) EXPECT_EQ(seen[size_t(i)], full.left(i)) << "tick " << i;
    EXPECT_EQ(seen[35], full);                  // the position goes back to 1, nothing else changes
    EXPECT_EQ(seen[36], QStringLiteral("T"));   // a cycle is 35 ticks
}

TEST_F(AlarmTest, PollDoesNothingWhileNobodyIsLoggedIn) {
    support::TestDatabase db({QStringLiteral("hospital")});
    placeAlarmFile();
    support::ScriptedDialogs dlg;
    pendingAnswer = 1;
    auto w = started(db);
    ASSERT_TRUE(panel(w.get())->isVisible());
    ::session().CurrentUser->SQLConnection()->close();
    // The check procedure's traffic is cleared after the connection is closed, so any statement
    // the poll sent would show up here.
    sentByProgram->clear();
    pendingAnswer = 0;
    w->tmrTimer_Timer();
    EXPECT_TRUE(sentByProgram->empty());
    EXPECT_TRUE(sound.empty());
    // The panel keeps its state from the last check that ran; the count of 0 set above never
    // reaches it.
    EXPECT_TRUE(panel(w.get())->isVisible());
}

TEST_F(AlarmTest, MissingAlarmFileGivesNoSoundAndNoMessage) {
    support::TestDatabase db({QStringLiteral("hospital")});
    support::ScriptedDialogs dlg;
    auto w = started(db);
    pendingAnswer = 1;
    w->tmrTimer_Timer();
    EXPECT_TRUE(panel(w.get())->isVisible());
    EXPECT_TRUE(marquee(w.get())->isActive());
    // Without the alarm file the stop and close still go out, but nothing is opened; the marquee
    // and the panel still run.
    EXPECT_EQ(sound, stopOnly);
    EXPECT_EQ(w->StatusNote(), QString());
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(AlarmTest, SoundThatCannotOpenIsSaidOnceQuietlyAndTheAlarmGoesOn) {
    support::TestDatabase db({QStringLiteral("hospital")});
    placeAlarmFile();
    // Every open command fails with the cannot-play code and every other command succeeds, so the
    // failure is in opening the file.
    soundAnswer = [](const QString& c) { return c.startsWith(QLatin1String("open")) ? int(mci::kCannotPlay) : 0; };
    support::ScriptedDialogs dlg;  // no message box, ever
    auto w = started(db);
    pendingAnswer = 1;

    w->tmrTimer_Timer();
    EXPECT_TRUE(panel(w.get())->isVisible());
    EXPECT_TRUE(marquee(w.get())->isActive());
    EXPECT_TRUE(w->StatusNote().contains(QStringLiteral("alarm sound could not be played"))) << w->StatusNote().toStdString();
    // Not played after a failed open.
    EXPECT_EQ(std::count(sound.begin(), sound.end(), QStringLiteral("play MP3Play")), 0);

    // Something else takes the status row; the next failing poll does not say it again, but tries again.
    const QString other = QStringLiteral("something else");
    // Writing into the status label directly shows whether the second failure overwrites it.
    support::find<QLabel>(w.get(), QStringLiteral("lblNote"))->setText(other);
    sound.clear();
    w->tmrTimer_Timer();
    EXPECT_EQ(w->StatusNote(), other);
    // The second poll still sends exactly one open, so a failed open is tried again at each poll
    // even though it is not reported again.
    EXPECT_EQ(std::count_if(sound.begin(), sound.end(), [](const QString& c) { return c.startsWith(QLatin1String("open")); }), 1);
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(AlarmTest, SoundThatPlaysAgainAfterAFailureHasAFreshFailureSaidAgain) {
    support::TestDatabase db({QStringLiteral("hospital")});
    placeAlarmFile();
    bool failing = true;
    soundAnswer = [&failing](const QString& c) { return failing && c.startsWith(QLatin1String("open")) ? int(mci::kCannotPlay) : 0; };
    support::ScriptedDialogs dlg;
    auto w = started(db);
    pendingAnswer = 1;
    auto* note = support::find<QLabel>(w.get(), QStringLiteral("lblNote"));

    w->tmrTimer_Timer();
    ASSERT_TRUE(w->StatusNote().contains(QStringLiteral("alarm sound could not be played")));
    // The device comes back: the sound plays and nothing new is said.
    failing = false;
    // The label is emptied so that an empty StatusNote after the next poll shows that a successful
    // play adds no message.
    note->clear();
    w->tmrTimer_Timer();
    EXPECT_EQ(w->StatusNote(), QString());
    EXPECT_EQ(std::count(sound.begin(), sound.end(), QStringLiteral("play MP3Play")), 1);
    // It fails again later: that failure is news and is said.
    failing = true;
    // The successful play in between resets the already-reported state, so this third poll's
    // failure is written to the status row again.
    w->tmrTimer_Timer();
    EXPECT_TRUE(w->StatusNote().contains(QStringLiteral("alarm sound could not be played"))) << w->StatusNote().toStdString();
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(AlarmTest, PendingRequestsOpenFromTheKeyboardByEnterOnTheWarningPicture) {
    support::TestDatabase db({QStringLiteral("hospital")});
    support::ScriptedDialogs dlg;
    auto w = started(db);
    pendingAnswer = 1;
    w->tmrTimer_Timer();
    auto* picture = support::find<QLabel>(w.get(), QStringLiteral("Image6"));
    // Tab reaches the picture.
    EXPECT_TRUE(picture->focusPolicy() & Qt::TabFocus);

    // Keys other than Enter leave it be; Enter, the keypad's Enter and Space open the list.
    QTest::keyClick(picture, Qt::Key_A);
    // Escape must not open the list either; only the keys in the loop below do.
    QTest::keyClick(picture, Qt::Key_Escape);
    EXPECT_TRUE(dlg.shown().empty());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Each key gets a fresh script, and allAnswersUsed then shows that that one key opened the
        // list.
        dlg.clear();
        QString opened;
        dlg.onModal([&](QWidget* list) { opened = list->objectName(); });
        QTest::keyClick(picture, key);
        EXPECT_EQ(opened, QStringLiteral("frmNursingRequest")) << key;
        EXPECT_TRUE(dlg.allAnswersUsed()) << key;
    }
    // The double-click keeps working.
    dlg.clear();
    QString opened;
    dlg.onModal([&](QWidget* list) { opened = list->objectName(); });
    QTest::mouseDClick(picture, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("frmNursingRequest"));
}

TEST_F(AlarmTest, FailingCheckIsSaidQuietlyAndLeavesThePanelAsItWas) {
    support::TestDatabase db({QStringLiteral("hospital")});
    support::ScriptedDialogs dlg;
    auto w = started(db);
    pendingAnswer = 1;
    w->tmrTimer_Timer();
    // Registering over the name makes the check throw on the next poll, which is how a server
    // error reaches the poll.
    db::registerProcedure(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), 1, 1,
                          [](db::ProcCall&) -> db::Recordset { throw db::Error(QStringLiteral("The server is not answering.")); });
    w->tmrTimer_Timer();
    // A failed check does not count as zero: the panel shown by the earlier poll stays up.
    EXPECT_TRUE(panel(w.get())->isVisible());
    EXPECT_TRUE(w->StatusNote().contains(QStringLiteral("The server is not answering."))) << w->StatusNote().toStdString();
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(AlarmTest, PathWithBlanksIsOpenedWhole) {
    // The folder name contains a blank, so the path can only be opened whole if it is quoted in
    // the open command.
    QDir(appDir.path()).mkpath(QStringLiteral("Nestovia Program"));
    const QString path = appDir.path() + QStringLiteral("/Nestovia Program/Dangerous.mp3");
    QFile f(path);
    // An empty file is enough here: only the command string is checked, and the file just has to
    // exist.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto w = makeMain();
    w->MP3Play(w.get(), path);
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(sound[0], QStringLiteral("open \"") + path + QStringLiteral("\" type MPEGVideo Alias MP3Play"));
}

TEST(AlarmSound, ShippedFilePlaysThroughTheCommandStrings) {
    // The tone beside the program opens and plays under the alias, and stops and closes again.
    const QString path = QStringLiteral(NESTOVIA_SOURCE_DIR "/share/Dangerous.mp3");
    // Guards that the shared tone has real content, since this test plays it through the real
    // command strings and not a scripted answer.
    ASSERT_TRUE(QFileInfo(path).size() > 1000);
    frmMain w;
    w.MP3Play(&w, path);
    EXPECT_TRUE(mci::isOpen(QStringLiteral("MP3Play")));
    EXPECT_TRUE(mci::isPlaying(QStringLiteral("MP3Play")));
    // MP3Stop closes the alias again, so no device is left open after the test.
    w.MP3Stop();
    EXPECT_FALSE(mci::isOpen(QStringLiteral("MP3Play")));
    EXPECT_EQ(w.StatusNote(), QString());
}

// Preparing the alarm's media player takes a while: the main window is drawn first, and the sound
// of the start-up's own check comes after.
TEST_F(AlarmTest, TheMainWindowIsDrawnBeforeTheStartUpsAlarmSoundIsPrepared) {
    support::TestDatabase db({QStringLiteral("hospital")});
    placeAlarmFile();
    support::ScriptedDialogs dlg;
    pendingAnswer = 2;
    loginSucceeds(db);
    auto w = makeMain();
    // Paints of the main window, counted as they come.
    struct PaintCounter : QObject {
        // Counts paint events for every widget inside the main window, not only the window itself,
        // since child widgets do the drawing.
        QWidget* window = nullptr;
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window) ++paints;
            // Returning false lets every event through unchanged; the filter only counts.
            return false;
        }
    } counter;
    counter.window = w.get();
    qApp->installEventFilter(&counter);
    // Stays -1 until an open command arrives; the expectations below tell "not opened yet" from
    // "opened after N paints" by this value.
    int paintsAtOpen = -1;
    // The injected sound command records every command like the fixture does and notes how many
    // paints had come when the open was sent, and it always answers 0, meaning success.
    w->setSoundCommand([&](const QString& c) {
        sound.push_back(c);
        if (c.startsWith(QLatin1String("open "))) paintsAtOpen = counter.paints;
        return 0;
    });

    ASSERT_TRUE(w->Load());
    EXPECT_TRUE(panel(w.get())->isVisible());
    // Load has returned but must not yet have opened the player; the open is to run later from the
    // event loop.
    EXPECT_EQ(paintsAtOpen, -1) << "the player was prepared before the window was drawn";
    // Waits in 10 ms steps, at most 500 of them (about 5 seconds), for the deferred open, letting
    // paint events be handled in the meantime.
    for (int i = 0; i < 500 && paintsAtOpen < 0; ++i) QTest::qWait(10);
    qApp->removeEventFilter(&counter);
    EXPECT_GT(paintsAtOpen, 0);
    EXPECT_EQ(sound, restartOf(appDir.path() + QStringLiteral("/Dangerous.mp3")));
}
