// The main window's roads by keyboard alone, on real windows and message boxes: the road's panel
// opened by its access key, the road's button pressed with Space, the window typed into and
// saved (or run) by its keys; afterwards the main window has the keyboard again, on the button
// that opened the road, so that the next keys go on from there.
#include "shell/frmMain.h"
#include "support/Autopilot.h"
#include "support/Session.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using support::Autopilot;

struct KeyboardRoad {
    const char* name;
    Qt::Key panelKey;    // Alt + this opens the road's category panel
    const char* button;  // the road's button in that panel
    std::function<void(Autopilot&)> drive;
    std::function<void(support::Session&)> check;
};
void PrintTo(const KeyboardRoad& r, std::ostream* os) { *os << r.name; }

const KeyboardRoad kRoads[] = {
    {"DefaultRadiologist", Qt::Key_B, "btnDefault",
     [](Autopilot& a) {
         a.then(QStringLiteral("frmDefaultRadio"), [](QWidget*) { Autopilot::key(Qt::Key_S, Qt::AltModifier); })
             .then(QStringLiteral("QMessageBox"), [](QWidget*) { Autopilot::key(Qt::Key_Return); });
     },
     {}},
    {"MonthlyTransactionReport", Qt::Key_P, "btnTransReport",
     [](Autopilot& a) {
         a.then(QStringLiteral("frmDateRange"),
                [](QWidget*) {
                    Autopilot::keys(QStringLiteral("10012024"));
                    Autopilot::key(Qt::Key_Return);
                    Autopilot::keys(QStringLiteral("10312024"));
                    Autopilot::key(Qt::Key_Return);  // runs OK: the viewer comes up
                })
             .then(QStringLiteral("frmReport"), [](QWidget*) { Autopilot::key(Qt::Key_Escape); })
             .then(QStringLiteral("frmDateRange"), [](QWidget*) { Autopilot::key(Qt::Key_Escape); });
     },
     {}},
};

class KeyboardRoads : public ::testing::TestWithParam<KeyboardRoad> {
protected:
    support::Session session{{}, hospital::Data::Demo};
};

}  // namespace

TEST_P(KeyboardRoads, TheWindowUnderHasTheKeyboardAfterTheRoad) {
    const KeyboardRoad& road = GetParam();
    frmMain w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, road.panelKey, Qt::AltModifier);
    QTest::qWait(200);  // the category button's access key clicks it a moment later
    auto* button = w.findChild<QToolButton*>(QString::fromLatin1(road.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << road.button;
    button->setFocus(Qt::TabFocusReason);  // where Tab brings the clerk
    {
        Autopilot pilot;
        road.drive(pilot);
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(pilot.done(), 20000);
    }
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(QApplication::focusWidget(), button);
    if (road.check) road.check(session);
}

INSTANTIATE_TEST_SUITE_P(Roads, KeyboardRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<KeyboardRoad>& i) { return std::string(i.param.name); });
