// Enter, as the section's staff press it: on a focused command or picture button it clicks the
// button (Return and the keypad's Enter alike); in the out-patient entry's doctor-code box it moves
// on to the next field, the code checked on the way.
#include "requests/frmOutPatient.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Keypress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
const Keypress kEnters[] = {{Qt::Key_Return, Qt::NoModifier, "Return"}, {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};

}  // namespace

TEST(EnterOnButtons, ClicksTheFocusedCommandOrPictureButtonOnly) {
    vb::Form w;
    auto* command = new QPushButton(QStringLiteral("&Save"), &w);
    command->setAutoDefault(false);
    auto* picture = new QToolButton(&w);
    auto* disabled = new QPushButton(QStringLiteral("&Print"), &w);
    disabled->setEnabled(false);
    auto* check = new QCheckBox(QStringLiteral("Holiday"), &w);
    auto* l = new QVBoxLayout(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{command, picture, disabled, check}) l->addWidget(c);
    int commands = 0, pictures = 0, disableds = 0;
    QObject::connect(command, &QPushButton::clicked, [&] { ++commands; });
    QObject::connect(picture, &QToolButton::clicked, [&] { ++pictures; });
    QObject::connect(disabled, &QPushButton::clicked, [&] { ++disableds; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Keypress& k : kEnters) {
        SCOPED_TRACE(k.name);
        commands = pictures = 0;
        command->setFocus(Qt::TabFocusReason);
        QTest::keyClick(command, k.key, k.modifiers);
        EXPECT_EQ(commands, 1);
        picture->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picture, k.key, k.modifiers);
        EXPECT_EQ(pictures, 1);
        check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check, k.key, k.modifiers);
        EXPECT_FALSE(check->isChecked()) << "Enter ticked a check box";
    }
    // Space still clicks; a disabled button never answers.
    command->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command, Qt::Key_Space);
    EXPECT_EQ(commands, 2);
    QTest::keyClick(disabled, Qt::Key_Return);
    EXPECT_EQ(disableds, 0);
    EXPECT_TRUE(w.isVisible());
}

class OutPatientDoctorCode : public ::testing::Test {
protected:
    support::Session session{{}, hospital::Data::Demo};
    support::ScriptedDialogs dialogs;
};

TEST_F(OutPatientDoctorCode, EnterChecksTheCodeAndMovesOnToTheNextField) {
    frmOutPatient w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = support::find<QLineEdit>(&w, QStringLiteral("txtDoctorID"));
    auto* name = support::find<QLineEdit>(&w, QStringLiteral("txtDoctor"));
    for (const Keypress& k : kEnters) {
        SCOPED_TRACE(k.name);
        code->clear();
        name->clear();
        code->setFocus(Qt::TabFocusReason);
        // A code that is no doctor's: the doctors' list offered is left without a pick, the check
        // says so and the focus stays in the box.
        dialogs.onModal([](QWidget* list) { list->close(); });
        dialogs.answer(vb::vbOK);
        support::typeKeys(&w, QStringLiteral("ZZ999"));
        QTest::keyClick(code, k.key, k.modifiers);
        EXPECT_EQ(dialogs.lastMessage(), "You have inputed invalid doctor code. \nPlease recheck.");
        EXPECT_EQ(QApplication::focusWidget(), code);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        // A doctor's code: found, and the focus goes on to the next field.
        QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
        support::typeKeys(&w, QStringLiteral("D0210"));
        QTest::keyClick(code, k.key, k.modifiers);
        EXPECT_EQ(code->text(), "D0210");
        EXPECT_TRUE(name->text().startsWith(QStringLiteral("DR. "))) << name->text().toStdString();
        EXPECT_NE(QApplication::focusWidget(), code);
    }
}
