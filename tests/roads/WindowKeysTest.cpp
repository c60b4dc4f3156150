// Every window the main window opens, and every list window, shown on the demo data as the clerk
// opens it: the keyboard is in the box where the clerk's first typing goes, and no two controls
// answer one access key (on any page of the window), so that every Alt key does what its caption
// says.
#include "DemoWindows.h"
#include "support/AccessKeys.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using roads_test::DemoWindow;

class OpenedWindows : public ::testing::TestWithParam<DemoWindow> {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;

    std::unique_ptr<QWidget> open() {
        if (GetParam().mayOpen) dialogs.allowWindow(QString::fromLatin1(GetParam().mayOpen));
        std::unique_ptr<QWidget> w = GetParam().make();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        return w;
    }
};

}  // namespace

TEST_P(OpenedWindows, OpenWithTheKeyboardWhereTheFirstTypingGoes) {
    const DemoWindow& c = GetParam();
    std::unique_ptr<QWidget> w = open();
    QWidget* focus = QApplication::focusWidget();
    if (QLatin1String(c.firstFocus) == QLatin1String("*"))
        GTEST_SKIP() << "no one box takes the first typing; the keyboard is in "
                     << (focus ? focus->objectName().toStdString() + " " + focus->metaObject()->className() : "nothing");
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
    EXPECT_EQ(focus->window(), w.get());
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.firstFocus)) << "the keyboard is in "
                                                                      << focus->metaObject()->className();
    w->close();
}

TEST_P(OpenedWindows, NoTwoControlsAnswerOneAccessKey) {
    std::unique_ptr<QWidget> w = open();
    const QStringList shared = support::sharedAccessKeysOnEveryPage(w.get());
    EXPECT_TRUE(shared.isEmpty()) << shared.join(QStringLiteral("\n")).toStdString();
    w->close();
}

// On the screens the section works on (ctest runs these cases again at 1024 x 768 and 1366 x 768),
// every window opens whole on the screen: no frame, button or box beyond its edges.
TEST_P(OpenedWindows, OpenWholeOnTheScreen) {
    std::unique_ptr<QWidget> w = open();
    const QRect screen = w->screen()->availableGeometry();
    if (screen.width() < 1024 || screen.height() < 768)
        GTEST_SKIP() << "a " << screen.width() << "x" << screen.height() << " screen is smaller than any the section works on";
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << GetParam().name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " on a " << screen.width() << "x" << screen.height() << " screen";
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedWindows, ::testing::ValuesIn(roads_test::demoWindows()),
                         [](const ::testing::TestParamInfo<DemoWindow>& tested) { return std::string(tested.param.name); });
