// Where the real message and input boxes open: over the window that asked.
#include "vb/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Seen {
    QWidget* parent = nullptr;
    QRect geometry;
    bool shown = false;
};

// Looks at the box once it is up, then dismisses it.
void inspectNextBox(Seen& seen) {
    QTimer::singleShot(0, [&seen] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        seen.shown = true;
        seen.parent = box->parentWidget();
        seen.geometry = box->geometry();
        if (auto* d = qobject_cast<QDialog*>(box)) d->reject();
    });
}

std::unique_ptr<QWidget> windowAt(const QRect& where, bool main = false) {
    std::unique_ptr<QWidget> w = main ? std::unique_ptr<QWidget>(new QMainWindow) : std::make_unique<QWidget>();
    w->setGeometry(where);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

void expectCentredOver(const Seen& seen, const QWidget* owner, const char* what) {
    ASSERT_TRUE(seen.shown) << what;
    EXPECT_EQ(seen.parent, owner) << what;
    const QPoint off = seen.geometry.center() - owner->geometry().center();
    EXPECT_LE(off.manhattanLength(), 8) << what << ": box at " << seen.geometry.x() << "," << seen.geometry.y();
}

}  // namespace

TEST(DialogPlacement, BoxesOpenCentredOverTheActiveWindowWhicheverItIs) {
    // Both on the test screen (800 x 800), the box fitting over each.
    auto left = windowAt({20, 40, 380, 280}, true);
    auto right = windowAt({420, 420, 360, 320});
    struct Case { QWidget* asking; const char* name; };
    for (const Case& c : {Case{left.get(), "left"}, Case{right.get(), "right"}, Case{left.get(), "left again"}}) {
        const auto activate = [&] {
            c.asking->activateWindow();
            return QTest::qWaitForWindowActive(c.asking);
        };
        ASSERT_TRUE(activate()) << c.name;
        EXPECT_EQ(vb::askingWindow(), c.asking) << c.name;
        Seen box;
        inspectNextBox(box);
        vb::realMsgBox(QStringLiteral("Saved."), vb::vbInformation, QStringLiteral("NESTOVIA"));
        expectCentredOver(box, c.asking, c.name);
        ASSERT_TRUE(activate()) << c.name;
        Seen input;
        inspectNextBox(input);
        vb::realInputBox(QStringLiteral("Number:"), QStringLiteral("NESTOVIA"), QString());
        expectCentredOver(input, c.asking, c.name);
    }
}

TEST(DialogPlacement, WithNoActiveWindowTheModalWindowOnTopThenTheMainWindowAsks) {
    auto main = windowAt({40, 60, 500, 400}, true);
    auto other = windowAt({560, 100, 200, 200});
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // Nothing active, nothing modal: the main window, not the other one shown.
    EXPECT_EQ(vb::askingWindow(), main.get());

    QDialog modal(main.get());
    modal.setGeometry(380, 420, 360, 240);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(vb::askingWindow(), &modal);
    Seen box;
    inspectNextBox(box);
    vb::realMsgBox(QStringLiteral("Invalid Code"), vb::vbExclamation, QStringLiteral("NESTOVIA"));
    expectCentredOver(box, &modal, "modal");
    modal.hide();

    // A minimised or hidden window is never the one asked over.
    main->showMinimized();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(vb::askingWindow(), other.get());
    other->hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(vb::askingWindow(), nullptr);
}
