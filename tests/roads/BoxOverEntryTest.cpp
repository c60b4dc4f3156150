// A message box of an entry window opens centred over that window, and the window keeps the
// keyboard, also when a window manager hands the keyboard to the main window under it (as it does
// when an entry window opens right after a patient list closed): the in-patient, out-patient and
// cash entry windows.
#include "cash/frmCashTrans.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "support/Session.h"
#include "vb/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

struct EntryCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The window with a patient given (the in-patient's Frame2 opened, as an accepted patient leaves
// it), so that Save by its access key tells what is missing in a box.
template <class W>
std::function<std::unique_ptr<QDialog>(QWidget*)> makeEntry() {
    return [](QWidget* parent) {
        auto w = std::make_unique<W>(parent);
        charges::PatientDetails p;
        p.hospitalNumber = QStringLiteral("000104513");
        p.patientNumber = QStringLiteral("OPD2410-0451");
        p.lastName = QStringLiteral("MALABANAN");
        p.firstName = QStringLiteral("JOCELYN");
        p.room = QStringLiteral("OPD");
        w->setPatient(p);
        w->Frame2->setEnabled(true);
        return w;
    };
}

const EntryCase kEntries[] = {
    {"InPatient", makeEntry<frmInPatient>()},
    {"OutPatient", makeEntry<frmOutPatient>()},
    {"Cash", makeEntry<frmCashTrans>()},
};

// What a box looked like when it came up.
struct SeenBox {
    bool shown = false;
    QWidget* parent = nullptr;
    QRect geometry;
    bool hadKeyboard = false;
};

// Polls for the next message box; records it and answers it by Enter once it holds the keyboard
// (by its default button after five seconds, so that nothing waits for ever).
class BoxWatch {
public:
    explicit BoxWatch(SeenBox& seen) : seen_(seen) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!waited_.isValid()) waited_.start();
        const bool keyboard = QApplication::activeWindow() == box && box->isAncestorOf(QApplication::focusWidget());
        if (!keyboard && waited_.elapsed() < 5000) return;
        waited_.invalidate();
        if (!seen_.shown) {
            seen_.shown = true;
            seen_.parent = box->parentWidget();
            seen_.geometry = box->frameGeometry();
            seen_.hadKeyboard = keyboard;
        }
        if (keyboard) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (QAbstractButton* b = box->defaultButton()) b->click();
        else box->reject();
    }

    SeenBox& seen_;
    QTimer poll_;
    QElapsedTimer waited_;
};

class BoxOverEntry : public ::testing::TestWithParam<EntryCase> {
protected:
    support::Session session{{}, hospital::Data::Demo};
};

}  // namespace

TEST_P(BoxOverEntry, TheBoxOpensCentredOverTheEntryWindowWhichKeepsTheKeyboard) {
    QMainWindow main;
    main.setGeometry(0, 0, 780, 760);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    std::unique_ptr<QDialog> entry = GetParam().make(&main);
    QPointer<QDialog> w(entry.get());

    SeenBox handed, asked;
    bool stepRan = false;
    QTimer::singleShot(0, [&] {
        QElapsedTimer up;
        up.start();
        while (up.elapsed() < 10000 && !(w && QApplication::activeWindow() == w.data())) QTest::qWait(10);
        stepRan = true;
        if (!w || QApplication::activeWindow() != w.data()) {
            ADD_FAILURE() << "the entry window never got the keyboard";
            if (w) w->reject();
            return;
        }
        // A window manager hands the keyboard to the main window under the entry window: the
        // entry window takes it back.
        main.activateWindow();
        QTest::qWait(50);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.data()));
        EXPECT_EQ(QApplication::activeWindow(), w.data());
        {
            const BoxWatch watch(handed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);  // Save: a box tells why not
            QElapsedTimer told;
            told.start();
            while (!handed.shown && told.elapsed() < 10000) QTest::qWait(10);
        }
        // A box asked while the main window still holds the keyboard opens over the entry window
        // all the same.
        QApplication::setActiveWindow(&main);
        {
            const BoxWatch watch(asked);
            vb::realMsgBox(QStringLiteral("Invalid Code"), vb::vbOKOnly, QString());
        }
        if (w) w->reject();
    });
    vb::realShowModal(entry.get());
    ASSERT_TRUE(stepRan);
    const QRect window = entry->frameGeometry();
    for (const auto& [seen, what] : {std::pair{&handed, "Save's box"}, std::pair{&asked, "a box asked over the main window"}}) {
        ASSERT_TRUE(seen->shown) << what;
        EXPECT_EQ(seen->parent, entry.get()) << what;
        EXPECT_TRUE(seen->hadKeyboard) << what;
        const QPoint off = seen->geometry.center() - window.center();
        EXPECT_LE(off.manhattanLength(), 6) << what << ": box centre " << seen->geometry.center().x() << ","
                                            << seen->geometry.center().y() << ", window centre " << window.center().x() << ","
                                            << window.center().y();
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, BoxOverEntry, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& tested) { return std::string(tested.param.name); });
