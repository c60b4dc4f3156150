// The main window's result roads open the result windows.
#include "RoadsFixture.h"

#include "results/roads/frmResultFormat.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QToolButton>

using roads_test::RoadsTest;

// Each control in the table is started as the user would: a toolbar button of that name is clicked
// if one exists, otherwise the menu action of that name is triggered. The one modal window it
// opens is closed through its cmdClose button. The case passes when exactly one window was shown,
// its recorded prompt is the expected window's name, and the main window's status note stays
// empty.
TEST_F(RoadsTest, MainWindowRoadsOpenTheResultWindows) {
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    struct Case { const char* control; const char* opens; };
    for (const Case& c : {Case{"mnuEntry", "frmSearchRequest"}, Case{"mnuResultFormatted", "frmSearchRequest"},
                          Case{"mnuInquiry", "frmResultMaster"}, Case{"btnInquiry", "frmResultMaster"},
                          Case{"btnVerify", "frmVerificationList"}}) {
        SCOPED_TRACE(c.control);
        // Clearing before each control keeps shown() to the windows of this control alone, so the
        // size check of 1 holds for every case in turn.
        dlg.clear();
        dlg.onModal([](QWidget* window) { support::find<QPushButton>(window, QStringLiteral("cmdClose"))->click(); });
        const QString name = QString::fromLatin1(c.control);
        if (auto* button = w.findChild<QToolButton*>(name)) button->click();
        else support::find<QAction>(&w, name)->trigger();
        ASSERT_EQ(dlg.shown().size(), 1u);
        EXPECT_EQ(dlg.shown()[0].prompt, c.opens);
        EXPECT_EQ(w.StatusNote(), "");
    }
}

// The entry menu opens a request list first. Its row with 2006 in column 1 is made current and
// selected. The window that follows must be frmResultFormat, and it must hold request 2006 in
// CurrentResultRequestNum.
TEST_F(RoadsTest, MainWindowEntryRoadReachesTheChooser) {
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    dlg.onModal([](QWidget* list) {
        ASSERT_GT(roads_test::goToRowOf(support::find<vb::FlexGrid>(list, QStringLiteral("grdTable")), 1, QStringLiteral("2006")), 0);
        support::find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    QString handed;
    dlg.onModal([&handed](QWidget* chooser) {
        EXPECT_EQ(chooser->objectName(), "frmResultFormat");
        if (auto* formats = qobject_cast<frmResultFormat*>(chooser)) handed = formats->CurrentResultRequestNum;
    });
    support::find<QAction>(&w, QStringLiteral("mnuEntry"))->trigger();
    // The handlers are used in the order the windows appear, so this shows that the list and then
    // the chooser both opened.
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(handed, "2006");
}
