// Every working window of the program, shown on the demo data: it opens with the keyboard where
// the clerk types first, and Tab walks its controls in reading order (frame by frame, top to
// bottom, each line left to right). The result sheets follow the focus orders their forms give,
// which put boxes ahead of others above them; the sheets' own tests hold them to those orders.
#include "DemoWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/TabChain.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using roads_test::DemoWindow;

class TabOrder : public ::testing::TestWithParam<DemoWindow> {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;
};

}  // namespace

// Tab from the first stop in reading order walks the others in their order, on the page in front.
void walkInReadingOrder(QWidget* w, const QString& where, bool cellBoxClosedByEscape) {
    SCOPED_TRACE(where.toStdString());
    QApplication::processEvents();
    const QList<QWidget*> reading = support::readingOrder(w);
    ASSERT_FALSE(reading.isEmpty());
    QList<QWidget*> walked;
    reading.front()->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < 4 * reading.size(); ++presses) {
        QWidget* at = QApplication::focusWidget();
        if (at && cellBoxClosedByEscape && at->objectName() == QLatin1String("txtEntry")) {
            QTest::keyClick(at, Qt::Key_Escape);
            at = QApplication::focusWidget();
        }
        if (!at) break;
        if (!walked.isEmpty() && walked.front() == at && walked.size() > 1) break;  // round the chain
        if (!walked.contains(at)) walked << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_EQ(walked, reading) << "Tab:     " << support::describe(walked) << "\nreading: " << support::describe(reading);
}

TEST_P(TabOrder, OpensWhereTheClerkTypesAndTabFollowsTheReadingOrder) {
    const DemoWindow& c = GetParam();
    if (c.mayOpen) dialogs.allowWindow(QString::fromLatin1(c.mayOpen));
    if (c.tabMayOpen) dialogs.allowWindow(QString::fromLatin1(c.tabMayOpen));
    std::unique_ptr<QWidget> w = c.make();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    const QList<QWidget*> reading = support::readingOrder(w.get());
    ASSERT_FALSE(reading.isEmpty());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Where the first typing goes is the window keys' case; here, that it is the first stop.
    if (c.firstStop) {
        EXPECT_EQ(focus, reading.front()) << "first: " << support::describe({focus});
    }

    if (c.prepare) c.prepare(w.get(), dialogs);
    walkInReadingOrder(w.get(), QStringLiteral("as opened"), c.cellBoxClosedByEscape);
    // Every other page of every tab control, brought to the front as a click on its caption does.
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(w.get())) continue;
        const int opened = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == opened || !tabs->isTabEnabled(page)) continue;
            tabs->setCurrentIndex(page);
            walkInReadingOrder(w.get(), tabs->objectName() + QStringLiteral(" page \"") + tabs->tabText(page) + QLatin1Char('"'), c.cellBoxClosedByEscape);
        }
        tabs->setCurrentIndex(opened);
    }
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, TabOrder, ::testing::ValuesIn(roads_test::windowsInReadingOrder()),
                         [](const ::testing::TestParamInfo<DemoWindow>& i) { return std::string(i.param.name); });
