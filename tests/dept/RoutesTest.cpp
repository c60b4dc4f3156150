// The main window's three roads into the section's scheduling and departmental requests.
#include "DeptFixture.h"

#include "assessment/frmCSEntry.h"
#include "assessment/frmRequestLab.h"
#include "assessment/frmScheduling.h"

using namespace dept_test;

namespace {

// One road of the main window: the name given to its test instance, the function that opens the
// window, and the title that window must show.
struct Road {
    const char* name;
    void (*run)(QWidget*);
    const char* caption;
};

class Roads : public DeptTest, public ::testing::WithParamInterface<Road> {};

TEST_P(Roads, OpenTheirWindowModally) {
    QString caption;
    // If no modal window opens, caption stays empty and the check below fails.
    dialogs.onModal([&](QWidget* window) { caption = window->windowTitle(); });
    GetParam().run(nullptr);
    EXPECT_EQ(caption, GetParam().caption);
    // Fails if any scripted answer was left unused by the road.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Each instance is named by Road::name, e.g. MainWindow/Roads.OpenTheirWindowModally/Scheduling.
INSTANTIATE_TEST_SUITE_P(MainWindow, Roads,
                         ::testing::Values(Road{"Scheduling", assessment::RunScheduling, "Scheduling of Patient"},
                                           Road{"CSSRRequest", assessment::RunCSEntry, "CSS Request Entry"},
                                           Road{"LaboratoryRequest", assessment::RunRequestLab, "Laboratory Requesting"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
