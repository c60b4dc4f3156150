// The main window's roads by keyboard alone, on real windows and message boxes: the road's panel
// opened by its access key, the road's button pressed with Space, the window typed into and
// saved (or run) by its keys; afterwards the main window has the keyboard again, on the button
// that opened the road, so that the next keys go on from there.
#include "assessment/ScheduleBook.h"
#include "common/Globals.h"
#include "films/FilmRecords.h"
#include "shell/frmMain.h"
#include "support/Autopilot.h"
#include "support/Session.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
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
    // A road through a command panel: its button there, reached by Tab from the panel's first
    // button and pressed with Space; empty for a road that opens at the category's button.
    const char* panelButton = "";
    // A road whose button the main window keeps hidden (the film roads): no key reaches it, so
    // it is run by its route, as the button would run it, from the category's button; from its
    // first window on it goes by keys alone.
    const char* hiddenRoute = "";
};
void PrintTo(const KeyboardRoad& r, std::ostream* os) { *os << r.name; }

// Keys into the window that has the keyboard now.
void keys(const QString& text) { Autopilot::keys(text); }
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { Autopilot::key(k, mods); }
// A step that saves by the window's access key (any box that tells is answered by Enter).
std::function<void(QWidget*)> save(Qt::Key accessKey = Qt::Key_S) {
    return [accessKey](QWidget*) { key(accessKey, Qt::AltModifier); };
}
// A step after a box closed: the window under it has the keyboard and a key typed now (through the
// window system, to whatever has it) reaches it; then the window is closed by `accessKey`.
std::function<void(QWidget*)> hasTheKeyboardThenCloseBy(Qt::Key accessKey);
// The request whose films a film road posted, as its list showed it.
QString filmRequest;
// A film road: the patient found by last name in the request master, its request picked, the
// counts of the first two sizes typed (each Enter goes one size down) and saved by Alt+S.
std::function<void(Autopilot&)> filmRoad(const char* dialog) {
  return [dialog](Autopilot& a) {
    a.then(QStringLiteral("frmRequestMaster"),
           [](QWidget*) {
               keys(QStringLiteral("DIMACULANGAN"));
               key(Qt::Key_Return);  // lists the patients of that name
               key(Qt::Key_S, Qt::AltModifier);
           })
        .then(QStringLiteral("frmRequestFile"),
              [](QWidget* list) {
                  auto* grid = list->findChild<vb::FlexGrid*>(QStringLiteral("grdTable"));
                  ASSERT_NE(grid, nullptr);
                  filmRequest = grid->TextMatrix(grid->Row(), 1);
                  key(Qt::Key_Return);  // Enter on the current request picks it
              })
        .then(QString::fromLatin1(dialog), [](QWidget*) {
            keys(QStringLiteral("2"));
            key(Qt::Key_Return);
            keys(QStringLiteral("1"));
            key(Qt::Key_Return);
            key(Qt::Key_S, Qt::AltModifier);
        });
  };
}
// The counts the film road typed are the request's now.
void filmsPosted(films::FilmRecord kind) {
    ASSERT_FALSE(filmRequest.isEmpty());
    const films::RequestFilms stored = films::FilmRecords(SQLConnection()).load(kind, filmRequest);
    ASSERT_TRUE(stored.Found) << filmRequest.toStdString();
    EXPECT_EQ(stored.Counts[0], "2");
    EXPECT_EQ(stored.Counts[1], "1");
}

// A step that closes the window by its access key, or by Escape.
std::function<void(QWidget*)> closeBy(Qt::Key accessKey) {
    return [accessKey](QWidget*) {
        if (accessKey == Qt::Key_Escape) key(Qt::Key_Escape);
        else key(accessKey, Qt::AltModifier);
    };
}

const KeyboardRoad kRoads[] = {
    {"DefaultRadiologist", Qt::Key_B, "btnDefault",
     [](Autopilot& a) {
         a.then(QStringLiteral("frmDefaultRadio"), [](QWidget*) { key(Qt::Key_S, Qt::AltModifier); })
             .then(QStringLiteral("QMessageBox"), [](QWidget*) { key(Qt::Key_Return); });
     },
     {}},
    {"MonthlyTransactionReport", Qt::Key_P, "btnTransReport",
     [](Autopilot& a) {
         a.then(QStringLiteral("frmDateRange"),
                [](QWidget*) {
                    keys(QStringLiteral("10012024"));
                    key(Qt::Key_Return);
                    keys(QStringLiteral("10312024"));
                    key(Qt::Key_Return);  // runs OK: the viewer comes up
                })
             .then(QStringLiteral("frmReport"), [](QWidget*) { key(Qt::Key_Escape); })
             .then(QStringLiteral("frmDateRange"), [](QWidget*) { key(Qt::Key_Escape); });
     },
     {}},
    // The patient by admission number (a list comes up when it names none alone; Enter picks);
    // Save with no line: the box says so; Close.
    {"InPatientRequest", Qt::Key_R, "btnInRequest",
     [](Autopilot& a) {
         a.answerOtherBoxes().then(QStringLiteral("frmInPatient"),
                [](QWidget*) {
                    keys(QStringLiteral("2410115"));
                    key(Qt::Key_Return);
                })
             .maybe(QStringLiteral("FerragoList"), [](QWidget*) { key(Qt::Key_Return); })
             .then(QStringLiteral("frmInPatient"), save())
             .then(QStringLiteral("QMessageBox"), [](QWidget*) { key(Qt::Key_Return); })
             .then(QStringLiteral("frmInPatient"), closeBy(Qt::Key_C));
     },
     {}},
    // The out-patient found by last name in the patient list and picked by Enter; Save without a
    // requesting doctor is refused with a box; Close.
    {"OutPatientRequest", Qt::Key_R, "btnOutRequest",
     [](Autopilot& a) {
         a.answerOtherBoxes().then(QStringLiteral("FerragoList"),
                [](QWidget*) {
                    keys(QStringLiteral("MALABANAN"));
                    key(Qt::Key_Return);
                })
             .then(QStringLiteral("frmOutPatient"), save())
             .then(QStringLiteral("QMessageBox"), [](QWidget*) { key(Qt::Key_Return); })
             .then(QStringLiteral("frmOutPatient"), closeBy(Qt::Key_C));
     },
     {}, "cmdCharge"},
    {"CashPatientEntry", Qt::Key_R, "btnOutRequest",
     [](Autopilot& a) { a.answerOtherBoxes().then(QStringLiteral("frmCashList"), closeBy(Qt::Key_Escape)); }, {}, "cmdCash"},
    // Save without a requesting doctor: the box says so; Close.
    {"Assessment", Qt::Key_R, "btnAssessment",
     [](Autopilot& a) {
         a.answerOtherBoxes().then(QStringLiteral("frmAssess"), save())
             .then(QStringLiteral("QMessageBox"), [](QWidget*) { key(Qt::Key_Return); })
             .then(QStringLiteral("frmAssess"), closeBy(Qt::Key_C));
     },
     {}},
    // Closed by its Cancel (Alt+C), and by Escape.
    {"CentralSupplyRequest", Qt::Key_R, "btnCSRRequest",
     [](Autopilot& a) { a.answerOtherBoxes().then(QStringLiteral("frmCSEntry"), closeBy(Qt::Key_C)); }, {}},
    {"CentralSupplyRequestByEscape", Qt::Key_R, "btnCSRRequest",
     [](Autopilot& a) { a.answerOtherBoxes().then(QStringLiteral("frmCSEntry"), closeBy(Qt::Key_Escape)); }, {}},
    {"LaboratoryRequest", Qt::Key_R, "btnLBRequest",
     [](Autopilot& a) { a.answerOtherBoxes().then(QStringLiteral("frmRequestLab"), closeBy(Qt::Key_E)); }, {}},
    // Scheduling by keys: the Add/Edit page (Alt+E), the out-patient by admission number (Enter
    // finds), Add Schedule (Alt+A) puts the keyboard in the exam code, the exam by code (Enter),
    // Save (Alt+S); the box says so, and the window has the keyboard again; Close (Alt+C).
    {"Scheduling", Qt::Key_M, "btnOtherOptions",
     [](Autopilot& a) {
         a.then(QStringLiteral("frmScheduling"),
                [](QWidget*) {
                    key(Qt::Key_E, Qt::AltModifier);
                    key(Qt::Key_O, Qt::AltModifier);  // Out Patients, chosen already
                    key(Qt::Key_Tab);
                    keys(QStringLiteral("OPD2410-0451"));
                    key(Qt::Key_Return);
                })
             .maybe(QStringLiteral("frmPatientList"), [](QWidget*) { key(Qt::Key_Return); })
             .then(QStringLiteral("frmScheduling"),
                   [](QWidget*) {
                       key(Qt::Key_A, Qt::AltModifier);
                       // An access key clicks its button a moment later (no other window is
                       // awaited meanwhile: the exam is found by its code, without a list).
                       QTest::qWait(200);
                       keys(QStringLiteral("MS101"));
                       key(Qt::Key_Return);
                       key(Qt::Key_S, Qt::AltModifier);
                   })
             .then(QStringLiteral("QMessageBox"),
                   [](QWidget* box) {
                       EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(), "Record Successfully Saved.");
                       key(Qt::Key_Return);
                   })
             .then(QStringLiteral("frmScheduling"), hasTheKeyboardThenCloseBy(Qt::Key_C));
     },
     [](support::Session&) {
         db::Recordset day = assessment::ScheduleBook(SQLConnection()).Day(support::Session::now().date());
         bool found = false;
         for (day.moveFirst(); !day.eof(); day.moveNext())
             found = found || (day.text(assessment::ScheduleBook::HospNumPos - 1).trimmed() == "000104513" &&
                               day.text(assessment::ScheduleBook::ExamIdPos - 1).trimmed() == "MS101");
         EXPECT_TRUE(found) << "the schedule saved is not listed on its day";
     },
     "cmdSchedule"},
    {"FilmsUsed", Qt::Key_M, "btnCancellation", filmRoad("frmFilmsUsedEntry"), [](support::Session&) { filmsPosted(films::FilmRecord::Used); }, "", "btnAdjust"},
    {"FilmsWasted", Qt::Key_M, "btnCancellation", filmRoad("frmFilmsWasteEntry"), [](support::Session&) { filmsPosted(films::FilmRecord::Wasted); }, "", "btnWaste"},
    {"Verification", Qt::Key_E, "btnVerify",
     [](Autopilot& a) {
         a.answerOtherBoxes().then(QStringLiteral("frmVerificationList"), [](QWidget*) {
             keys(QStringLiteral("DELA"));
             key(Qt::Key_Return);
         }).then(QStringLiteral("frmVerificationList"), closeBy(Qt::Key_C));
     },
     {}},
};

class KeyboardRoads : public ::testing::TestWithParam<KeyboardRoad> {
protected:
    support::Session session{{}, hospital::Data::Demo};
};

// Counts the keys a control is sent.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

// Whether a key typed now, through the window system, reaches the control that has the keyboard.
bool aKeyReaches(QWidget* focus) {
    KeyCounter counter;
    focus->installEventFilter(&counter);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F24);
    focus->removeEventFilter(&counter);
    return counter.presses > 0;
}

std::function<void(QWidget*)> hasTheKeyboardThenCloseBy(Qt::Key accessKey) {
    return [accessKey](QWidget* window) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->window() == window) << "the window under the box has no keyboard";
        if (focus) {
            EXPECT_TRUE(aKeyReaches(focus)) << "a key typed after the box reached nothing";
        }
        closeBy(accessKey)(window);
    };
}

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
    QWidget* opener = button;
    const frmMain::Route* hidden = nullptr;
    for (const frmMain::Route& r : frmMain::routes())
        if (*road.hiddenRoute && QLatin1String(r.name) == QLatin1String(road.hiddenRoute)) hidden = &r;
    if (*road.hiddenRoute) {
        ASSERT_NE(hidden, nullptr) << road.hiddenRoute;
        auto* stored = w.findChild<QWidget*>(QString::fromLatin1(road.hiddenRoute));
        ASSERT_TRUE(stored && !stored->isVisible()) << "the button is shown now: reach it by its key";
    } else if (*road.panelButton) {
        // The command panel opens with the keyboard on its first button; Tab walks to the road's.
        QTest::keyClick(button, Qt::Key_Space);
        auto* command = w.findChild<QPushButton*>(QString::fromLatin1(road.panelButton));
        ASSERT_NE(command, nullptr);
        QTRY_VERIFY(command->isVisible());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(command->parentWidget()->isAncestorOf(QApplication::focusWidget())) << "the panel took no keyboard";
        for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != command; ++tabs) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), command);
        opener = command;
    }
    {
        Autopilot pilot;
        road.drive(pilot);
        if (hidden) hidden->go(w);
        else QTest::keyClick(opener, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(pilot.done(), 20000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr), 10000);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &w);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), &w);
    if (!*road.panelButton) {
        EXPECT_EQ(focus, button);
    }
    // A key typed now (through the window system, to whatever has the keyboard) reaches it.
    EXPECT_TRUE(aKeyReaches(focus)) << "a key typed after the road reached nothing";
    if (road.check) road.check(session);
}

INSTANTIATE_TEST_SUITE_P(Roads, KeyboardRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<KeyboardRoad>& tested) { return std::string(tested.param.name); });
