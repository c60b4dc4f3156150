// The main window's report controls open the report dialogs, with the code each sets.
#include "ReportsSession.h"

#include "reports/frmDateRange.h"
#include "shell/frmMain.h"
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QAction>

using reportstest::ReportsSession;

TEST_F(ReportsSession, MainWindowControlsOpenTheReportDialogs) {
    frmMain w;
    w.show();
    struct Case { const char* control; const char* window; };
    for (const Case& c : {Case{"btnTransReport", "frmDateRange"}, Case{"cmdCensus", "frmCensus"}, Case{"cmdInDaily", "frmDaily"}}) {
        QString opened;
        dialogs.onModal([&](QWidget* shown) { opened = shown->objectName(); });
        auto* button = support::find<QAbstractButton>(&w, QString::fromLatin1(c.control));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(opened, QString::fromLatin1(c.window)) << c.control;
    }
    // The menu items that can be chosen (the others are disabled and hidden).
    for (const Case& c : {Case{"mnuReportAudit", "frmDateRange"}, Case{"mnuReportStat", "frmDateRange"}}) {
        QString opened;
        dialogs.onModal([&](QWidget* shown) { opened = shown->objectName(); });
        auto* item = support::find<QAction>(&w, QString::fromLatin1(c.control));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(opened, QString::fromLatin1(c.window)) << c.control;
    }
}
