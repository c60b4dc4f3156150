// Where the real message and input boxes open: over the window that asked.
#include "vb/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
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

// A long prompt: a run of text without a space (a path, a value) and more lines than the screen
// holds, ending in its question. The box stays on the screen, centred over its window (it once
// grew as wide as a screen of 1024 pixels and stood in its top-left corner, its buttons below the
// screen); the question shows, and nothing of the prompt is lost (what the box leaves out is in its
// details). ctest runs this at 1024 x 768 as well.
TEST(DialogPlacement, ALongPromptStaysOnTheScreenOverItsWindow) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(std::min(700, room.width() - 40), std::min(500, room.height() - 40));
    auto window = windowAt(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QString lines;
    for (int i = 1; i <= 80; ++i) lines += QStringLiteral("Line %1 of the changes\n").arg(i);
    const QString run = QStringLiteral("D:/Nestovia/Report/") + QString(QStringLiteral("ABCDEFGHIJ")).repeated(20) + QStringLiteral(".rpt");
    const struct {
        const char* name;
        QString prompt;
    } cases[] = {
        {"a long run", QStringLiteral("The report template ") + run + QStringLiteral(" is missing.")},
        {"a long run and many lines", QStringLiteral("The record ") + run + QStringLiteral(" was changed:\n\n") + lines +
                                          QStringLiteral("\nReplace it with this entry?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct {
            bool shown = false;
            QRect geometry;
            QString text, details;
        } seen;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Once it has settled where it stays.
            QTest::qWait(100);
            seen = {true, box->frameGeometry(), box->text().remove(QChar(0x200B)), box->detailedText()};
            box->reject();
        });
        vb::realMsgBox(c.prompt, vb::vbQuestion | vb::vbYesNo, QStringLiteral("NESTOVIA"));
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(room.contains(seen.geometry)) << "box at " << seen.geometry.x() << "," << seen.geometry.y() << " "
                                                  << seen.geometry.width() << "x" << seen.geometry.height();
        const QPoint off = seen.geometry.center() - window->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 8) << "the box is " << off.x() << "," << off.y() << " off its window's middle";
        // The question and the run are shown; the whole prompt is there to read.
        EXPECT_TRUE(seen.text.endsWith(c.prompt.mid(c.prompt.lastIndexOf(QLatin1Char('\n')) + 1))) << seen.text.toStdString();
        EXPECT_TRUE(seen.text.contains(run));
        EXPECT_TRUE(seen.text == c.prompt || seen.details == c.prompt) << seen.text.toStdString();
    }
}
