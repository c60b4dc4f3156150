// The main window's roads into the charge-slip records, and its timers as the clearance windows
// reach them.
#include "SlipsFixture.h"

#include "cash/DischargeClearance.h"
#include "cash/frmDischargeNotice.h"
#include "shell/frmMain.h"

#include <QTimer>
#include <QToolButton>

namespace slips {
namespace {

// Each control must open exactly one modal window, recorded by the scripted dialogs with the
// window's name as its prompt; the handler clicks that window's close button so the loop goes on.
TEST_F(SlipsTest, MainWindowRoadsOpenTheRecordWindows) {
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    struct Case { const char* control; const char* opens; };
    for (const Case& c : {Case{"cmdDuplicate", "frmReprint"}, Case{"cmdSlip", "frmVerifySlip"}, Case{"cmdLedger", "frmLedger"},
                          Case{"btnCancellation", "frmSearchRequest"}}) {
        SCOPED_TRACE(c.control);
        dlg.clear();
        dlg.onModal([](QWidget* window) { support::find<QPushButton>(window, QStringLiteral("cmdClose"))->click(); });
        const QString name = QString::fromLatin1(c.control);
        // A control is either a tool button or a push button, so both kinds are looked for under
        // the same object name.
        if (auto* button = w.findChild<QToolButton*>(name)) button->click();
        else support::find<QPushButton>(&w, name)->click();
        ASSERT_EQ(dlg.shown().size(), 1u);
        EXPECT_EQ(dlg.shown()[0].prompt, c.opens);
        // Opening and closing a record window leaves the status note empty.
        EXPECT_EQ(w.StatusNote(), "");
    }
}

TEST_F(SlipsTest, TheDischargeNoticeStopsTheMainWindowsTimersAndStartsTheNoticeTimerAgain) {
    frmMain w;
    auto* merlin = support::find<QTimer>(&w, QStringLiteral("tmrMerlin"));
    auto* notice = support::find<QTimer>(&w, QStringLiteral("tmrNotice"));
    ASSERT_TRUE(merlin && notice);
    // Intervals are in milliseconds: 20 and 60 seconds.
    EXPECT_EQ(merlin->interval(), 20000);
    EXPECT_EQ(notice->interval(), 60000);
    EXPECT_TRUE(merlin->isActive());
    frmDischargeNotice list;
    list.show();
    // Only showing the notice list is needed to stop both timers.
    EXPECT_FALSE(merlin->isActive());
    EXPECT_FALSE(notice->isActive());
    list.cmdClose->click();
    EXPECT_FALSE(merlin->isActive());
    // Closing the list restarts only the notice timer; the other stays stopped.
    EXPECT_TRUE(notice->isActive());
}

}  // namespace
}  // namespace slips
