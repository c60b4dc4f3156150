// The audit and income reports open in a viewer of their own that the user can go on working
// with: it belongs to the main window, and comes up in front of it with the focus.
#include "ReportsSession.h"

#include "common/frmReport.h"
#include "reports/frmDateRange.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using reportstest::ReportsSession;

namespace {

class ViewerInFront : public ReportsSession, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(ViewerInFront, TheViewerBelongsToTheMainWindowAndIsActive) {
    QMainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    {
        frmDateRange w(&main);
        w.setReportCode(QString::fromLatin1(GetParam()));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.mskRange1->setText(QStringLiteral("10/01/2024"));
        w.mskRange2->setText(QStringLiteral("10/31/2024"));
        w.cmdOk->click();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage();
    }
    QApplication::processEvents();
    QPointer<frmReport> viewer = main.findChild<frmReport*>();
    ASSERT_FALSE(viewer.isNull()) << "the viewer does not belong to the main window";
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer.data()));
    EXPECT_EQ(QApplication::activeWindow(), viewer.data());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

INSTANTIATE_TEST_SUITE_P(Reports, ViewerInFront, ::testing::Values("AUDIT", "INCOME"));
