// The main window's category panels, command panels and menus.
#include "ShellFixture.h"
#include "reports/frmDaily.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace shelltest;

namespace {

// Returns the y position of the five category buttons in order. Each panel opens below its button,
// so the tops show which panel is open.
std::vector<int> categoryTops(QWidget* w) {
    std::vector<int> tops;
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        tops.push_back(support::find<QPushButton>(w, QString::fromLatin1(b))->y());
    return tops;
}

// Turns values in twips into pixels with vb::twips, so expected positions can be written in the
// form's own units.
std::vector<int> twips(std::initializer_list<int> t) {
    std::vector<int> px;
    for (int v : t) px.push_back(vb::twips(v));
    return px;
}

void choose(QWidget* w, const char* category) { support::find<QPushButton>(w, QString::fromLatin1(category))->click(); }

// The panel names are listed in the same order as Command1 to Command5, so panel i belongs to
// button i + 1.
const char* const kPanels[] = {"pctRequest", "pctResults", "pctReports", "pctBuildFile", "pctMaintenance"};

}  // namespace

TEST(MainWindow, CategoriesOpenTheirPanelBetweenTheirButtonAndTheNext) {
    frmMain w;
    w.show();
    // With Command1's panel open, it fills the space down to 6300; the other buttons stack below
    // it, 300 twips apart.
    EXPECT_EQ(categoryTops(&w), twips({0, 6300, 6600, 6900, 7200}));

    // open is the index in kPanels of the one panel that should show after the click.
    struct Step { const char* category; std::vector<int> tops; int open; };
    // When button k is chosen, buttons 1 to k sit 300 twips apart from the top and the rest stay
    // stacked at the bottom. For example, Command3 gives 0, 300, 600 and then 6900, 7200.
    const Step steps[] = {
        {"Command3", twips({0, 300, 600, 6900, 7200}), 2},   // Reports from Request
        {"Command2", twips({0, 300, 6600, 6900, 7200}), 1},  // then Results
        {"Command5", twips({0, 300, 600, 900, 1200}), 4},    // Maintenance
        {"Command5", twips({0, 300, 600, 900, 1200}), 4},    // Maintenance again: nothing moves
        {"Command1", twips({0, 6300, 6600, 6900, 7200}), 0},
    };
    for (const Step& s : steps) {
        choose(&w, s.category);
        EXPECT_EQ(categoryTops(&w), s.tops) << s.category;
        // Each step checks all five panels, so exactly one of them is visible.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(support::find<QWidget>(&w, QString::fromLatin1(kPanels[i]))->isVisible(), i == s.open) << s.category << " " << kPanels[i];
    }
}

TEST(MainWindow, CommandPanelsDisableTheLeftColumnUntilBackToMenu) {
    // Nobody is logged in: the roads say so, and the cash list is closed as soon as it shows.
    support::ScriptedDialogs dlg;
    // allow lets that box show any number of times, each answered as closed, and allowWindow
    // closes frmCashList as soon as it opens.
    dlg.allow("Nobody is logged in").allowWindow("frmCashList");
    frmMain w;
    w.show();
    auto* left = support::find<QWidget>(&w, QStringLiteral("pctMainMenu"));
    auto* outType = support::find<QWidget>(&w, QStringLiteral("pctOutType"));
    support::find<QToolButton>(&w, QStringLiteral("btnOutRequest"))->click();
    EXPECT_TRUE(outType->isVisible());
    // While a command panel is shown, the left category column is disabled.
    EXPECT_FALSE(left->isEnabled());
    support::find<QPushButton>(&w, QStringLiteral("cmdBack"))->click();
    EXPECT_FALSE(outType->isVisible());
    EXPECT_TRUE(left->isEnabled());

    // Cash entry closes the panel before its window.
    support::find<QToolButton>(&w, QStringLiteral("btnOutRequest"))->click();
    // By the time the click returns, the cash window has opened and been closed by the script, and
    // the panel is already gone.
    support::find<QPushButton>(&w, QStringLiteral("cmdCash"))->click();
    EXPECT_FALSE(outType->isVisible());
    EXPECT_TRUE(left->isEnabled());
}

TEST(MainWindow, DailyCensusReportLeavesItsPanelShownAndTheCategoriesUsable) {
    // The working windows behind the buttons are closed as soon as they show.
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    choose(&w, "Command3");
    auto* left = support::find<QWidget>(&w, QStringLiteral("pctMainMenu"));
    auto* daily = support::find<QWidget>(&w, QStringLiteral("pctDailyCensus"));
    support::find<QToolButton>(&w, QStringLiteral("btnDailyCensus"))->click();
    EXPECT_FALSE(left->isEnabled());

    struct Case { const char* button; const char* code; };
    for (const Case& c : {Case{"cmdInDaily", "IN"}, Case{"cmdOutDaily", "OUT"}}) {
        QString opened;
        // Each round queues one modal action that records the code of the frmDaily it sees; any
        // other window leaves opened empty, so the check below fails.
        dlg.onModal([&opened](QWidget* shown) {
            if (auto* report = qobject_cast<frmDaily*>(shown)) opened = report->DailyReportCode;
        });
        support::find<QPushButton>(&w, QString::fromLatin1(c.button))->click();
        EXPECT_EQ(opened, QString::fromLatin1(c.code));
        EXPECT_TRUE(daily->isVisible());
        // Unlike the other command panels, this one stays shown and the left column stays enabled
        // after a report opens.
        EXPECT_TRUE(left->isEnabled());
    }
    support::find<QPushButton>(&w, QStringLiteral("cmdBackDaily"))->click();
    EXPECT_FALSE(daily->isVisible());
}

TEST(MainWindow, RoadsOfOtherOptionsAnswerTheUserInAWindowNotOnlyInTheStatusRow) {
    support::ScriptedDialogs dlg;
    dlg.allowWindow("frmCensus").allowWindow("frmLedger").allowWindow("frmReprint");
    frmMain w;
    w.show();
    for (const char* name : {"cmdCensus", "cmdLedger", "cmdDuplicate"}) {
        const auto& routes = frmMain::routes();
        // Looks the route up by its name in frmMain::routes and runs it directly, without any
        // panel or button.
        const auto route = std::find_if(routes.begin(), routes.end(), [&](const frmMain::Route& r) { return qstrcmp(r.name, name) == 0; });
        ASSERT_NE(route, routes.end()) << name;
        // Cleared so that shown() counts only what this route put on screen.
        dlg.clear();
        route->go(w);
        EXPECT_FALSE(dlg.shown().empty()) << name << ": nothing the user sees";
        // The route must answer in a box or a window and leave the status note empty.
        EXPECT_EQ(w.StatusNote(), QString()) << name;
    }
}

TEST(MainWindow, OtherOptionsMovesIntoPlaceAndSchedulingLeavesItOpen) {
    // The working windows behind the buttons are closed as soon as they show; nobody is logged in.
    support::ScriptedDialogs dlg;
    dlg.allow("Nobody is logged in");
    for (const char* window : {"frmScheduling", "frmChargeslipsetting", "frmWalkInUpdate", "frmReprint", "frmVerifySlip", "frmLedger",
                               "frmCensus"})
        dlg.allowWindow(QString::fromLatin1(window));
    frmMain w;
    w.show();
    choose(&w, "Command5");
    auto* left = support::find<QWidget>(&w, QStringLiteral("pctMainMenu"));
    auto* options = support::find<QWidget>(&w, QStringLiteral("pctOtherOptions"));
    EXPECT_FALSE(options->isVisible());
    support::find<QToolButton>(&w, QStringLiteral("btnOtherOptions"))->click();
    EXPECT_TRUE(options->isVisible());
    // The panel moves to 60, 2340 in twips, converted to pixels for the comparison.
    EXPECT_EQ(options->pos(), QPoint(vb::twips(60), vb::twips(2340)));
    // Scheduling and Command7 leave the options panel open and the left column disabled.
    for (const char* stays : {"cmdSchedule", "Command7"}) {
        support::find<QPushButton>(&w, QString::fromLatin1(stays))->click();
        EXPECT_TRUE(options->isVisible()) << stays;
        EXPECT_FALSE(left->isEnabled()) << stays;
    }
    for (const char* closes : {"cmdWalkInUpdate", "cmdDuplicate", "cmdSlip", "cmdLedger", "cmdCensus"}) {
        // The previous button closed the panel, so it is reopened before each click.
        support::find<QToolButton>(&w, QStringLiteral("btnOtherOptions"))->click();
        support::find<QPushButton>(&w, QString::fromLatin1(closes))->click();
        EXPECT_FALSE(options->isVisible()) << closes;
        EXPECT_TRUE(left->isEnabled()) << closes;
    }
}

TEST(MainWindow, HiddenControlsStayHiddenWithTheirCaptions) {
    frmMain w;
    w.show();
    for (const char* c : {"Command2", "Command4", "Command5"}) {
        choose(&w, c);
        // These controls and their labels stay hidden whichever of the three categories is chosen.
        for (const char* hidden : {"btnBorrow", "lblBorrow", "btnExam", "lblExam", "btnFilms", "lblFilms", "btnAdjust", "lblAdjust", "btnWaste", "lblWaste"})
            EXPECT_FALSE(support::find<QWidget>(&w, QString::fromLatin1(hidden))->isVisible()) << hidden;
    }
    support::find<QToolButton>(&w, QStringLiteral("btnOtherOptions"))->click();
    // In the same panel, cmdFileNumbers stays hidden while cmdCensus shows.
    EXPECT_FALSE(support::find<QWidget>(&w, QStringLiteral("cmdFileNumbers"))->isVisible());
    EXPECT_TRUE(support::find<QWidget>(&w, QStringLiteral("cmdCensus"))->isVisible());
    EXPECT_FALSE(support::find<QWidget>(&w, QStringLiteral("Label4"))->isVisible());
    EXPECT_FALSE(support::find<QWidget>(&w, QStringLiteral("lblChargeslip"))->isVisible());
    // The visible picture buttons show their captions.
    support::find<QPushButton>(&w, QStringLiteral("cmdOtherOptionsBack"))->click();
    choose(&w, "Command2");
    EXPECT_TRUE(support::find<QLabel>(&w, QStringLiteral("lblVerify"))->isVisible());
    EXPECT_EQ(support::find<QLabel>(&w, QStringLiteral("lblVerify"))->text(), QStringLiteral("Verification"));
}

TEST(MainWindow, OtherReportsOffersOnlyThreeChoosableItems) {
    frmMain w;
    auto* reports = support::find<QMenu>(&w, QStringLiteral("mnuReports"));
    QStringList choosable;
    // Recurses into submenus, skipping separators and disabled actions, so a submenu adds its
    // enabled items rather than its own title.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isEnabled()) continue;
            if (a->menu()) walk(a->menu());
            else choosable << a->text();
        }
    };
    walk(reports);
    EXPECT_EQ(choosable, (QStringList{QStringLiteral("&Assessment Status"), QStringLiteral("A&udit Report"),
                                      QStringLiteral("&Statistical Monthly Report")}));
    for (const char* unavailable : {"mnuResultEntry", "mnuResultFormat"})
        EXPECT_FALSE(support::find<QMenu>(&w, QString::fromLatin1(unavailable))->menuAction()->isEnabled()) << unavailable;
}

TEST(MainWindow, FunctionKeysActWithoutOpeningAMenu) {
    // The windows behind the keys are closed as soon as they show; nobody is logged in.
    support::ScriptedDialogs dlg;
    dlg.allow("Nobody is logged in").allowWindow("frmAssess").allowWindow("frmResultMaster");
    frmMain w;
    w.show();
    w.activateWindow();
    // Keys only reach the main window once it is active; the ASSERT stops the test if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case { Qt::Key key; const char* item; };
    for (const Case& c : {Case{Qt::Key_F1, "mnuAssessment"}, Case{Qt::Key_F2, "mnuEntry"}, Case{Qt::Key_F3, "mnuInquiry"}}) {
        QSignalSpy chosen(support::find<QAction>(&w, QString::fromLatin1(c.item)), &QAction::triggered);
        // The window the last key opened has closed: the main window takes the keys again.
        w.activateWindow();
        // The window opened by the previous key has taken activation and been closed, so the main
        // window is activated again before the next key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, c.key);
        // Exactly one trigger for each key, with no menu opened.
        EXPECT_EQ(chosen.count(), 1) << c.item;
    }
}

TEST(MainWindow, ResultEntryButtonPopsUpTheResultMenu) {
    frmMain w;
    w.show();
    choose(&w, "Command2");
    auto* result = support::find<QMenu>(&w, QStringLiteral("mnuResult"));
    support::find<QToolButton>(&w, QStringLiteral("btnResultEntry"))->click();
    EXPECT_TRUE(result->isVisible());
    // The popup menu is hidden by hand, since the test shows it without choosing an item.
    result->hide();
}
