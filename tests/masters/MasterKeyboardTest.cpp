// The interpretation master driven by the keyboard alone, as a clerk adds a coded interpretation:
// New, the description, Tab, the section's code, Tab, the text, Alt+S. Tab goes from box to box
// as they stand on the entry tab, so the section is stored as the section and the text holds
// only what was typed into it.
#include "films/FilmSession.h"

#include "masters/frmInterpretBuild.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using filmtest::FilmSession;

namespace {

class InterpretationByKeyboard : public FilmSession {
protected:
    InterpretationByKeyboard() { filmtest::showActive(&w); }
    frmInterpretBuild w;
};

// The window's control that has the keyboard.
QWidget* atKeyboard() { return QApplication::focusWidget(); }

}  // namespace

TEST_F(InterpretationByKeyboard, ANewCodedInterpretationTypedWithTabIsStoredWithItsSection) {
    support::pressAccessKey(&w, Qt::Key_N);
    ASSERT_EQ(w.tabBuild->currentIndex(), 1);
    ASSERT_EQ(atKeyboard(), w.txtDescription);
    QTest::keyClicks(atKeyboard(), QStringLiteral("PLACENTA PREVIA"));
    QTest::keyClick(atKeyboard(), Qt::Key_Tab);
    ASSERT_EQ(atKeyboard(), w.txtSectionID) << atKeyboard()->objectName().toStdString();
    QTest::keyClicks(atKeyboard(), QStringLiteral("OBU"));
    QTest::keyClick(atKeyboard(), Qt::Key_Tab);
    ASSERT_EQ(atKeyboard(), w.txtInterpretation) << atKeyboard()->objectName().toStdString();
    QTest::keyClicks(atKeyboard(), QStringLiteral("LOW-LYING PLACENTA COVERING THE OS."));
    // Tab leaves the text for the Save button; it writes no tab into the text.
    QTest::keyClick(atKeyboard(), Qt::Key_Tab);
    EXPECT_EQ(atKeyboard(), w.cmdSave) << atKeyboard()->objectName().toStdString();
    dialogs.answer(vb::vbOK, QStringLiteral("The entry has been saved."));
    support::pressAccessKey(&w, Qt::Key_S);
    EXPECT_TRUE(dialogs.allAnswersUsed());

    db::Recordset saved = query("select SectionID, Interpretation from RADIOLOGY..tbOBInterpretation where Description = 'PLACENTA PREVIA'");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("SectionID"), "OBU");
    EXPECT_EQ(saved.text("Interpretation"), "LOW-LYING PLACENTA COVERING THE OS.");
}

// Shift+Tab walks back the same way: from the text to the section, from the section to the
// description.
TEST_F(InterpretationByKeyboard, ShiftTabWalksBackBoxByBox) {
    w.cmdNew->click();
    ASSERT_EQ(atKeyboard(), w.txtDescription);
    w.txtInterpretation->setFocus();
    QTest::keyClick(atKeyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(atKeyboard(), w.txtSectionID);
    QTest::keyClick(atKeyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(atKeyboard(), w.txtDescription);
}
