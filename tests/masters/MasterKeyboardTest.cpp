// The interpretation master driven by the keyboard alone, as a clerk adds a coded interpretation:
// New, the description, Tab, the section's code, Tab, the text, Alt+S. Tab goes from box to box
// as they stand on the entry tab, so the section is stored as the section and the text holds
// only what was typed into it.
#include "films/FilmSession.h"

#include "masters/frmExamBuild.h"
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

namespace {

// How the clerk leaves the section's code box.
enum class Leaving { Tab, ShiftTab, Click };

void leave(QWidget* before, Leaving how) {
    switch (how) {
    case Leaving::Tab: QTest::keyClick(atKeyboard(), Qt::Key_Tab); break;
    case Leaving::ShiftTab: QTest::keyClick(atKeyboard(), Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Leaving::Click: QTest::mouseClick(before, Qt::LeftButton); break;
    }
}

// The sections listing opened on what was typed: Enter takes its first section.
void pickFirstSection(support::ScriptedDialogs& dialogs) {
    dialogs.onModal([](QWidget* list) { support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return); });
}

}  // namespace

// A section code typed and left, however it is left, is looked up as Enter looks it up: a code
// the sections table holds shows its name at once, a part of one opens the sections listing on
// it. Both masters share the section boxes. (The names are the demo's sections table.)
TEST_F(InterpretationByKeyboard, ASectionCodeLeftByTabOrAClickIsLookedUpAsEnterLooksItUp) {
    frmExamBuild exams;
    const struct {
        const char* window;
        masters::BuildForm* form;
        QWidget* before;  // the box above the section's, clicked to leave it
    } windows[] = {{"interpretations", &w, w.txtDescription}, {"examinations", &exams, exams.txtExam}};
    for (const auto& win : windows) {
        if (win.form == &exams) {
            w.hide();
            filmtest::showActive(&exams);
        }
        for (const Leaving how : {Leaving::Tab, Leaving::ShiftTab, Leaving::Click}) {
            const struct {
                const char* typed;
                bool listed;
                const char* code;
                const char* name;
            } cases[] = {{"OBU", false, "OBU", "OBSTETRIC ULTRASOUND"}, {"GY", true, "GYU", "GYNECOLOGIC ULTRASOUND"}};
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(win.window) + ", leaving by " + std::to_string(int(how)) + ", typed " + c.typed);
                win.form->cmdNew->click();
                win.form->txtSectionID->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(atKeyboard(), win.form->txtSectionID);
                QTest::keyClicks(atKeyboard(), QString::fromLatin1(c.typed));
                dialogs.clear();
                if (c.listed) pickFirstSection(dialogs);
                leave(win.before, how);
                EXPECT_TRUE(dialogs.allAnswersUsed());
                EXPECT_EQ(win.form->txtSectionID->text(), QString::fromLatin1(c.code));
                EXPECT_EQ(win.form->txtSection->text(), QString::fromLatin1(c.name));
                // Left once, looked up once: coming back and leaving again untyped asks nothing.
                win.form->txtSectionID->setFocus(Qt::TabFocusReason);
                QTest::keyClick(atKeyboard(), Qt::Key_Tab);
                EXPECT_EQ(win.form->txtSection->text(), QString::fromLatin1(c.name));
            }
        }
        // A code erased and left takes its name with it.
        win.form->txtSectionID->setFocus(Qt::TabFocusReason);
        win.form->txtSectionID->selectAll();
        QTest::keyClick(atKeyboard(), Qt::Key_Backspace);
        QTest::keyClick(atKeyboard(), Qt::Key_Tab);
        EXPECT_EQ(win.form->txtSectionID->text(), "");
        EXPECT_EQ(win.form->txtSection->text(), "");
    }
}

// Save's access key pressed in the section box: the code typed there is looked up first, and the
// section picked is the one saved.
TEST_F(InterpretationByKeyboard, ASectionCodeLeftBySavesAccessKeyIsLookedUpBeforeTheSave) {
    w.cmdNew->click();
    QTest::keyClicks(atKeyboard(), QStringLiteral("OVARIAN CYST"));
    w.txtInterpretation->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(atKeyboard(), QStringLiteral("SIMPLE CYST, RIGHT OVARY."));
    w.txtSectionID->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(atKeyboard(), QStringLiteral("GY"));
    pickFirstSection(dialogs);
    dialogs.answer(vb::vbOK, QStringLiteral("The entry has been saved."));
    support::pressAccessKey(&w, Qt::Key_S);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(scalar("select SectionID from RADIOLOGY..tbOBInterpretation where Description = 'OVARIAN CYST'"), "GYU");
}
