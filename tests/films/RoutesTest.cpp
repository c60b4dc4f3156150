// The main window's film road, hidden buttons and Build File panel open the film and master
// windows.
#include "FilmSession.h"

#include "shell/frmMain.h"

#include <QAbstractButton>

using filmtest::FilmSession;

// One route: the object name of the button, the object name of the window it should open, and
// whether the button is hidden.
struct Route {
    const char* control;
    const char* window;
    bool hidden;
};

// Names a failing case by its button.
inline void PrintTo(const Route& r, std::ostream* os) { *os << r.control; }

// FilmSession supplies the logged-in session and the scripted dialogs; WithParamInterface adds the
// route.
class MainWindowFilmRoutes : public FilmSession, public ::testing::WithParamInterface<Route> {};

// A hidden button is still clicked in code; the handler records the object name of the modal
// window that opens.
TEST_P(MainWindowFilmRoutes, OpenTheirWindow) {
    frmMain w;
    w.show();
    QString opened;
    dialogs.onModal([&](QWidget* shown) { opened = shown->objectName(); });
    auto* button = support::find<QAbstractButton>(&w, QString::fromLatin1(GetParam().control));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isHidden(), GetParam().hidden);
    button->click();
    EXPECT_EQ(opened, GetParam().window);
}

// The last three routes all open the patient list, the first window of their film roads.
INSTANTIATE_TEST_SUITE_P(Routes, MainWindowFilmRoutes,
                         ::testing::Values(Route{"btnInterpretation", "frmInterpretBuild", false},
                                           Route{"btnDefault", "frmDefaultRadio", false},
                                           Route{"btnExam", "frmExamBuild", true},
                                           Route{"btnFilms", "frmBuildFilms", true},
                                           Route{"cmdFileNumbers", "frmFileNumbers", true},
                                           Route{"btnAdjust", "frmRequestMaster", true},
                                           Route{"btnWaste", "frmRequestMaster", true},
                                           Route{"btnBorrow", "frmRequestMaster", true}));
