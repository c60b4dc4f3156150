// The window base: loading once per showing, the event-boundary guard, the wait cursor and the
// colour-scheme hook.
#include "db/Error.h"
#include "report/Template.h"
#include "support/ScriptedDialogs.h"
#include "vb/Form.h"
#include "vb/WaitCursor.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Test window that counts loadings and clicks. onLoad lets each test inject behaviour into
// loading. cmdGo takes the window as its parent, and its handler always throws a MissingObject
// database error.
class Probe : public vb::Form {
public:
    int loads = 0;
    int clicks = 0;
    QString typed;
    std::function<void()> onLoad;
    QPushButton* cmdGo = new QPushButton(this);

    void cmdGo_Click() {
        ++clicks;
        throw db::Error(QStringLiteral("The stored procedure RADIOLOGY..spX does not exist."), db::ErrorKind::MissingObject);
    }
    using vb::Form::connectGuarded;

protected:
    void Form_Load() override {
        // The count is raised before the hook runs, so a loading whose hook throws is still
        // counted.
        ++loads;
        if (onLoad) onLoad();
    }
};

}  // namespace

TEST(WindowBase, TheGuardTurnsAFailureOfAnyLayerIntoOneMessageAndGoesOn) {
    support::ScriptedDialogs dlg;
    // One OK answer is queued for each of the three failing calls. The fourth call succeeds and
    // shows nothing, which is why exactly three boxes are expected.
    dlg.answer(vb::vbOK).answer(vb::vbOK).answer(vb::vbOK);
    // A caught failure makes guarded return false. Without a style or title, the box uses
    // vbExclamation and the program title, as checked below.
    EXPECT_FALSE(vb::guarded([] { throw db::Error(QStringLiteral("The database is busy.")); }));
    EXPECT_FALSE(vb::guarded([] { throw report::Error(QStringLiteral("The report template X.rpt is missing.")); }));
    EXPECT_FALSE(vb::guarded([] { throw db::Error(QStringLiteral("Login failed.")); }, vb::vbCritical, QStringLiteral("Login")));
    EXPECT_TRUE(vb::guarded([] {}));
    ASSERT_EQ(dlg.shown().size(), 3u);
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{"The database is busy.", "The report template X.rpt is missing.", "Login failed."}));
    EXPECT_EQ(dlg.shown()[0].style, vb::vbExclamation);
    EXPECT_EQ(dlg.shown()[0].title, QString::fromLatin1(vb::kProgramTitle));
    EXPECT_EQ(dlg.shown()[2].style, vb::vbCritical);
    EXPECT_EQ(dlg.shown()[2].title, "Login");
}

TEST(WindowBase, TheGuardLetsFaultsOfTheProgramPass) {
    support::ScriptedDialogs dlg;
    // A std::logic_error is not a layer failure: it escapes guarded, and no box is shown.
    EXPECT_THROW(vb::guarded([] { throw std::logic_error("a bug"); }), std::logic_error);
    EXPECT_TRUE(dlg.shown().empty());
}

TEST(WindowBase, GuardedHandlersTakeMembersAndCallablesWithOrWithoutTheSignalsArguments) {
    support::ScriptedDialogs dlg;
    Probe w;
    // Three handlers share one signal: a member with no arguments, a lambda taking the checked
    // flag, and one taking nothing. A plain button's click passes checked as false, so checkedSeen
    // ends up true.
    w.connectGuarded(w.cmdGo, &QPushButton::clicked, &Probe::cmdGo_Click);
    bool checkedSeen = false;
    w.connectGuarded(w.cmdGo, &QPushButton::clicked, [&](bool checked) { checkedSeen = !checked; });
    int plain = 0;
    w.connectGuarded(w.cmdGo, &QPushButton::clicked, [&] { ++plain; });
    dlg.answer(vb::vbOK);
    w.cmdGo->click();
    EXPECT_EQ(w.clicks, 1);
    EXPECT_TRUE(checkedSeen);
    EXPECT_EQ(plain, 1);  // the failure of one handler does not stop the others
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"The stored procedure RADIOLOGY..spX does not exist."});
}

TEST(WindowBase, LoadsOnceForEachShowingAndAFailedLoadingLeavesTheWindowUp) {
    support::ScriptedDialogs dlg;
    Probe w;
    // The loading throws, yet the window must stay visible and loaded, with the error shown once.
    w.onLoad = [] { throw db::Error(QStringLiteral("The database connection is closed.")); };
    dlg.answer(vb::vbOK);
    w.show();
    EXPECT_EQ(w.loads, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"The database connection is closed."});
    w.onLoad = nullptr;
    w.hide();
    w.show();  // hidden and shown again within one showing: no new loading
    EXPECT_EQ(w.loads, 1);
    // Rejecting ends the showing and clears isLoaded, so the next show loads again and the count
    // reaches 2.
    w.reject();
    EXPECT_FALSE(w.isLoaded());
    w.show();
    EXPECT_EQ(w.loads, 2);
}

TEST(WindowBase, TheColourSchemeIsAppliedToFollowingWindowsWhenShownAndActivated) {
    std::vector<std::tuple<QWidget*, QWidget*, QWidget*>> applied;
    // The hook records every call. It is cleared at the end so that later tests do not append to
    // this vector.
    vb::Form::setColorSchemeHook([&](QWidget* w, QWidget* band, QWidget* title) { applied.emplace_back(w, band, title); });
    Probe following, plain;
    QWidget* band = new QWidget(&following);
    // Only `following` opts in, with a band and no title widget, so showing both windows applies
    // the scheme once.
    following.followColorScheme(band, nullptr);
    int loadsWhenApplied = -1;
    // Records how many applications have happened by load time. A value of 0 proves loading comes
    // before the scheme.
    following.onLoad = [&] { loadsWhenApplied = int(applied.size()); };
    following.show();
    plain.show();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(loadsWhenApplied, 0) << "the window loads first, then takes the scheme";
    EXPECT_EQ(applied[0], std::make_tuple(static_cast<QWidget*>(&following), band, static_cast<QWidget*>(nullptr)));

    following.activateWindow();
    QEvent activate(QEvent::ActivationChange);
    QApplication::setActiveWindow(&following);
    // Sending the ActivationChange event directly must apply the scheme again. The check uses at
    // least two, since activation may trigger more than one call.
    QApplication::sendEvent(&following, &activate);
    EXPECT_GE(applied.size(), 2u);
    vb::Form::setColorSchemeHook({});
}

TEST(WindowBase, TheWaitCursorIsTakenBackAlsoWhenTheStepFails) {
    // No override cursor may be present at the start, or the final check would prove nothing.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        const vb::WaitCursor outer;
        {
            const vb::WaitCursor inner;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the outer guard still holds";
        throw db::Error(QStringLiteral("failed"));
    } catch (const db::Error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
