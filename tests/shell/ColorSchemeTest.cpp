// The colour scheme in the settings store, its editor, and the department chooser.
#include "ShellFixture.h"

#include "shell/frmColorScheme.h"
#include "shell/frmIntro.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>

using namespace shelltest;

namespace {

// Both helpers read and write under the same settings section and key group that ColorScheme
// reads, so a test can set up or check the stored text directly.
QString stored(const char* key) { return vb::GetSetting(QStringLiteral("TalvorColor"), QStringLiteral("FormColor"), QString::fromLatin1(key)); }
void store(const char* key, const QString& v) { vb::SaveSetting(QStringLiteral("TalvorColor"), QStringLiteral("FormColor"), QString::fromLatin1(key), v); }

void click(QWidget* w) {
    // A left click on the widget's centre; the editor's colour labels respond to such a click.
    QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace

TEST_F(ShellTest, WithoutStoredSchemeWindowsTakeButtonFaceGreyBandAndLightGreyTitle) {
    // With nothing stored, BackColor's raw value is the system button-face value, and BackColor()
    // turns it into the palette's button colour instead of using it as an RGB number.
    EXPECT_EQ(ColorScheme::StoredValue(QStringLiteral("BackColor")), 0x8000000Fu);
    EXPECT_EQ(ColorScheme::BackColor(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ColorScheme::BandColor(), QColor(128, 128, 128));
    EXPECT_EQ(ColorScheme::OtherColor(), QColor(224, 224, 224));
}

TEST_F(ShellTest, StoredColoursReadAsTheirLeadingNumber) {
    struct Case { const char* text; quint32 value; };
    // Only the leading number counts: "12.6" rounds to 13, "65280 green" reads as 65280, and text
    // that does not start with a number, or is empty, reads as 0. "-2147483633" taken as an
    // unsigned 32-bit value is 0x8000000F, the system value.
    for (const Case& c : {Case{"255", 0x0000FFu}, Case{"16711680", 0xFF0000u}, Case{"-2147483633", 0x8000000Fu}, Case{"12.6", 13u},
                          Case{"blue", 0u}, Case{"", 0u}, Case{"65280 green", 0x00FF00u}}) {
        store("BandColor", QString::fromLatin1(c.text));
        EXPECT_EQ(ColorScheme::StoredValue(QStringLiteral("BandColor")), c.value) << c.text;
    }
    store("BandColor", QStringLiteral("not a colour"));
    // A value that does not parse is a plain 0, which is black and not the default grey.
    EXPECT_EQ(ColorScheme::BandColor(), QColor(0, 0, 0));
}

TEST_F(ShellTest, EditorAppliesChosenSwatchesAsSignedDecimals) {
    support::ScriptedDialogs dlg;
    frmColorScheme editor;
    editor.show();
    // The editor's swatches start from the stored or default values, so BackColor starts as the
    // system value.
    EXPECT_EQ(editor.SwatchValue(QStringLiteral("BackColor")), 0x8000000Fu);
    dlg.onModal([](QWidget* colours) {
        auto* d = qobject_cast<QColorDialog*>(colours);
        ASSERT_TRUE(d);
        d->setCurrentColor(QColor(0, 0, 255));
        d->accept();
    });
    click(support::find<QLabel>(&editor, QStringLiteral("lblBandColor")));
    // The dialog's blue (0,0,255) is held as 0xFF0000: red in the low byte and blue in the high
    // byte.
    EXPECT_EQ(editor.SwatchValue(QStringLiteral("BandColor")), 0xFF0000u);  // blue in the low byte order
    click(support::find<QPushButton>(&editor, QStringLiteral("cmdApply")));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(stored("BandColor"), QStringLiteral("16711680"));
    // Apply writes every swatch as a signed decimal, so the system value 0x8000000F is saved as
    // -2147483633 and not turned into an RGB colour.
    EXPECT_EQ(stored("BackColor"), QStringLiteral("-2147483633"));  // the untouched system colour
    // The untouched light grey default 224,224,224 is saved as 0xE0E0E0, which is 14737632.
    EXPECT_EQ(stored("OtherColor"), QStringLiteral("14737632"));
}

TEST_F(ShellTest, CancelledColourDialogAndCloseStoreNothing) {
    store("OtherColor", QStringLiteral("255"));
    support::ScriptedDialogs dlg;
    {
        frmColorScheme editor;
        editor.show();
        EXPECT_EQ(editor.SwatchValue(QStringLiteral("OtherColor")), 255u);
        dlg.onModal([](QWidget* colours) {
            qobject_cast<QColorDialog*>(colours)->setCurrentColor(Qt::green);
            // A rejected dialog leaves the swatch as it was, even though its current colour was
            // changed first.
            qobject_cast<QColorDialog*>(colours)->reject();
        });
        click(support::find<QLabel>(&editor, QStringLiteral("lblOther")));
        EXPECT_EQ(editor.SwatchValue(QStringLiteral("OtherColor")), 255u);

        dlg.onModal([](QWidget* colours) {
            qobject_cast<QColorDialog*>(colours)->setCurrentColor(Qt::green);
            qobject_cast<QColorDialog*>(colours)->accept();
        });
        click(support::find<QLabel>(&editor, QStringLiteral("lblOther")));
        EXPECT_EQ(editor.SwatchValue(QStringLiteral("OtherColor")), 0x00FF00u);
        // Close leaves without writing; the green accepted a moment ago lives only in this editor
        // instance.
        click(support::find<QPushButton>(&editor, QStringLiteral("cmdClose")));
    }
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_EQ(stored("OtherColor"), QStringLiteral("255"));
    frmColorScheme again;
    // A new editor reads the store again and shows the 255 stored before the test, which shows
    // Close wrote nothing.
    EXPECT_EQ(again.SwatchValue(QStringLiteral("OtherColor")), 255u);
}

TEST_F(ShellTest, MainWindowTakesTheBackgroundColourWhenActivated) {
    frmMain w;
    w.show();
    // The colour is stored after the window is shown, so only the activation below can pick it up.
    store("BackColor", QStringLiteral("255"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    // Stored 255 has its low byte in red, so it gives QColor(255, 0, 0) on Picture2's background.
    EXPECT_EQ(support::find<QWidget>(&w, QStringLiteral("Picture2"))->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(ShellTest, DepartmentChooserMovesWithTheArrowsAndSetsTheDepartment) {
    frmIntro intro;
    int mainShown = 0;
    intro.setShowMainWindow([&] { ++mainShown; });
    intro.show();
    auto labels = intro.findChildren<QLabel*>(QStringLiteral("lblMenu"));
    ASSERT_EQ(labels.size(), 4);
    auto underlined = [&] {
        // Returns the index of the only underlined label, -1 when none is underlined and 99 when
        // more than one is, so a stale underline fails the check.
        int n = -1;
        for (int i = 0; i < 4; ++i)
            if (labels[i]->font().underline()) n = n == -1 ? i : 99;
        return n;
    };
    EXPECT_EQ(underlined(), 0);
    // Up from the first entry wraps round to the last one, index 3.
    QTest::keyClick(&intro, Qt::Key_Up);
    EXPECT_EQ(intro.SelectedMenu(), 3);
    EXPECT_EQ(underlined(), 3);
    QTest::keyClick(&intro, Qt::Key_Down);
    QTest::keyClick(&intro, Qt::Key_Down);
    QTest::keyClick(&intro, Qt::Key_Down);
    // Down from 3 wraps to 0 and then moves on to 1 and 2.
    EXPECT_EQ(intro.SelectedMenu(), 2);
    EXPECT_EQ(underlined(), 2);

    // Return takes the selected entry, index 2, into the session's department fields and calls the
    // show-main callback once.
    QTest::keyClick(&intro, Qt::Key_Return);
    EXPECT_EQ(::session().DepartmentName, QStringLiteral("ULTRA"));
    EXPECT_EQ(::session().DepartmentNumber, QStringLiteral("3"));
    EXPECT_EQ(::session().DeptRevenueID, QStringLiteral("US"));
    EXPECT_EQ(mainShown, 1);
    // The chooser stays visible after it has shown the main window.
    EXPECT_TRUE(intro.isVisible());

    QTest::keyClick(&intro, Qt::Key_F9);
    // F9 opens the colour editor as a non-modal child of the chooser, so it can be found with
    // findChild.
    auto* editor = intro.findChild<frmColorScheme*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());

    // Clicking the fourth entry hides the chooser without choosing a department, so the callback
    // count stays at 1.
    click(labels[3]);
    EXPECT_FALSE(intro.isVisible());
    EXPECT_EQ(mainShown, 1);
    ::session().DeptPasswordCode.clear();
    ::session().DepartmentName.clear();
    ::session().DepartmentNumber.clear();
    ::session().DeptRevenueID = QStringLiteral("WC");
}
