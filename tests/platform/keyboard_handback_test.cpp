// When a window or a message box closes, the window under it has the keyboard again, on the
// control that had it: keys typed next go on where they went before.
#include "vb/Dialogs.h"
#include "vb/Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A main window with two boxes; the second has the keyboard.
struct Under {
    QMainWindow window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    Under() {
        auto* central = new QWidget(&window);
        auto* layout = new QVBoxLayout(central);
        first = new QLineEdit(central);
        second = new QLineEdit(central);
        layout->addWidget(first);
        layout->addWidget(second);
        window.setCentralWidget(central);
        window.setGeometry(40, 40, 400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        second->setFocus();
    }
};

// A working window with a box and a Save button: saving tells the user, then closes the window.
class Working : public vb::Form {
public:
    explicit Working(QWidget* parent) : vb::Form(parent) {
        box = new QLineEdit(this);
        save = new QPushButton(QStringLiteral("&Save"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(save);
        connect(save, &QPushButton::clicked, this, [this] {
            vb::MsgBox(QStringLiteral("Saved."), vb::vbInformation);
            accept();
        });
    }
    QLineEdit* box;
    QPushButton* save;
};

// Runs `step` once the next modal window is up and holds the keyboard (a loaded machine may take
// a while to show it and make it active); fails after ten seconds. QTest::qWaitForWindowActive is
// no such wait: a window opened over another counts as active as soon as the window under it is,
// so keys typed then (an access key) went to the window under it, and the window never closed.
void whenModalIsUp(std::function<void(QWidget*)> step) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool ready = modal && QApplication::activeWindow() == modal && modal->isAncestorOf(QApplication::focusWidget());
        if (!ready && waited->elapsed() < 10000) return;
        poll->stop();
        poll->deleteLater();
        if (!ready) {
            ADD_FAILURE() << "no modal window came up holding the keyboard";
            if (modal) modal->close();
            return;
        }
        step(modal);
    });
    poll->start(10);
}

// While it lives, answers every message box that comes up, by Enter once the box holds the
// keyboard. A box that has not got the keyboard within five seconds is a failure (and is answered
// by its default button, so that the test goes on to its end).
class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }
    int answered() const { return answered_; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            seen_ = nullptr;
            return;
        }
        if (box != seen_) {
            seen_ = box;
            waited_.start();
        }
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activeWindow() == box && box->isAncestorOf(focus)) {
            seen_ = nullptr;
            ++answered_;
            QTest::keyClick(focus, Qt::Key_Return);
            return;
        }
        if (waited_.elapsed() < 5000) return;
        ADD_FAILURE() << "the box \"" << box->text().toStdString() << "\" never got the keyboard";
        seen_ = nullptr;
        ++answered_;
        if (QAbstractButton* answer = box->defaultButton() ? box->defaultButton() : box->buttons().value(0)) answer->click();
        else box->reject();
    }

    QTimer poll_;
    QPointer<QMessageBox> seen_;
    QElapsedTimer waited_;
    int answered_ = 0;
};

// A test that would wait for ever on a window or box left up fails instead: after a minute every
// modal window still up is closed, the one on top first.
class NoHang {
public:
    NoHang() {
        QObject::connect(&limit_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still up after a minute";
            for (int left = 20; left > 0 && QApplication::activeModalWidget(); --left) {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                else modal->close();
                if (QApplication::activeModalWidget() == modal) modal->hide();
            }
        });
        limit_.setSingleShot(true);
        limit_.start(60000);
    }

private:
    QTimer limit_;
};

}  // namespace

// The box of a save is up while the saving window still holds the keyboard; then the window
// closes: the window under it has the keyboard.
TEST(KeyboardHandBack, AWindowThatSavesTellsAndClosesLeavesTheKeyboardWithTheWindowUnderIt) {
    const NoHang noHang;
    Under under;
    Working working(&under.window);
    const BoxAnswerer answerer;  // the "Saved." box, answered by Enter
    whenModalIsUp([](QWidget* w) {
        auto* window = static_cast<Working*>(w);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SOMETHING"));
        EXPECT_EQ(window->box->text(), "SOMETHING");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    });
    vb::realShowModal(&working);
    QApplication::processEvents();
    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &under.window);
    EXPECT_EQ(QApplication::focusWidget(), under.second);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NEXT"));
    EXPECT_EQ(under.second->text(), "NEXT");
}

TEST(KeyboardHandBack, AMessageBoxGivesTheKeyboardBackToTheControlThatHadIt) {
    const NoHang noHang;
    Under under;
    under.first->setFocus();
    const BoxAnswerer answerer;
    vb::realMsgBox(QStringLiteral("Invalid Code"), vb::vbExclamation, QStringLiteral("NESTOVIA"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &under.window);
    EXPECT_EQ(QApplication::focusWidget(), under.first);
}

TEST(KeyboardHandBack, AWindowClosedByEscapeOrItsCloseBoxLeavesTheKeyboardUnderIt) {
    const NoHang noHang;
    for (const bool byEscape : {true, false}) {
        Under under;
        Working working(&under.window);
        whenModalIsUp([byEscape](QWidget* w) {
            if (byEscape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else w->close();
        });
        vb::realShowModal(&working);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &under.window) << (byEscape ? "Escape" : "close box");
        EXPECT_EQ(QApplication::focusWidget(), under.second) << (byEscape ? "Escape" : "close box");
    }
}
