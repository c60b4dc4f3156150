// Windows on the screens the section uses (the ctest cases run at 1024 x 768 and 1366 x 768): a
// window already on the screen keeps its size and place when its list loads (the list scrolls
// sideways instead), and boxes show the longest values of the demo register whole.
#include "assessment/frmAssess.h"
#include "assessment/frmScheduling.h"
#include "cash/frmWalkInUpdate.h"
#include "results/free/frmVerificationList.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/DateBox.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test gets a session on the demo register and scripted dialogs, so any message box a window
// raises is handled by the script and never waits for a person.
class WindowsInPlace : public ::testing::Test {
protected:
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;

    // Shows the window and checks that its whole frame, title bar included, lies inside the
    // screen's available area, leaving out space such as a task bar.
    void showOnScreen(QWidget& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Lets pending move and resize events land, so frameGeometry is read where the window
        // finally sits.
        QApplication::processEvents();
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.objectName().toStdString() << " at " << w.frameGeometry().x() << ","
                                                        << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
                                                        << w.frameGeometry().height();
    }
};

// With NESTOVIA_SHOTS set to a folder, the window is saved there as a picture.
void shoot(QWidget& w, const char* name) {
    // An unset or empty NESTOVIA_SHOTS means no picture; mkpath also creates any missing parent
    // folders.
    if (const QByteArray dir = qgetenv("NESTOVIA_SHOTS"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
}

// A combo box shows each of its choices whole in its text field.
bool showsWhole(const QComboBox* box) {
    // Builds the style option the combo box paints with and asks its style for the edit field's
    // rectangle. Each choice's text width is compared with that field, and any wider choice gives
    // false. An empty box passes on its visibility alone, and a hidden box never passes.
    QStyleOptionComboBox option;
    option.initFrom(box);
    // Editable and framed boxes get different margins from the style, so both are set before the
    // field is measured.
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width()) return false;
    return box->isVisible();
}

}  // namespace

// The geometry is taken once the window is on screen. Loading a day must leave it unchanged, and a
// wide list must scroll inside the window instead.
TEST_F(WindowsInPlace, SchedulingKeepsItsSizeAndPlaceWhenADayLoads) {
    assessment::frmScheduling w;
    showOnScreen(w);
    const QRect before = w.geometry();
    auto* list = w.findChild<vb::FlexGrid*>(QStringLiteral("grdSchedule"));
    // The date is set before Go, so the list loads that day's schedule.
    w.findChild<vb::DateBox*>(QStringLiteral("dtDate"))->setDate(QDate(2024, 10, 18));
    w.findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
    QApplication::processEvents();
    // Without loaded rows, an unchanged geometry would prove nothing, so the test stops here.
    ASSERT_GT(list->Rows(), 1) << "the day listed no schedule";
    shoot(w, "scheduling");
    EXPECT_EQ(w.geometry(), before) << "the window moved or changed its size to " << w.geometry().x() << "," << w.geometry().y() << " "
                                    << w.geometry().width() << "x" << w.geometry().height();
}

TEST_F(WindowsInPlace, TheVerificationListKeepsItsSizeAndPlaceWhenItsListLoads) {
    frmVerificationList w;
    showOnScreen(w);
    const QRect before = w.geometry();
    // No search terms are typed, so the click lists every patient in the register.
    w.cmdSearch->click();  // every patient
    QApplication::processEvents();
    ASSERT_GT(w.grdVerify->Rows(), 1);
    shoot(w, "verification");
    EXPECT_EQ(w.geometry(), before) << "the window moved or changed its size to " << w.geometry().x() << "," << w.geometry().y() << " "
                                    << w.geometry().width() << "x" << w.geometry().height();
}

TEST_F(WindowsInPlace, TheWalkInUpdateShowsItsSearchChoiceAndTheLongestTownWhole) {
    frmWalkInUpdate w;
    showOnScreen(w);
    shoot(w, "walkin-search");
    // Only the current choice goes into the message, but showsWhole checks every choice in the
    // box.
    EXPECT_TRUE(showsWhole(w.cmbSearchBy)) << "\"" << w.cmbSearchBy->currentText().toStdString() << "\" in " << w.cmbSearchBy->width()
                                           << " px";
    support::typeInto(w.txtSearch, QStringLiteral("DELA PAZ"));
    support::pressKey(w.txtSearch, Qt::Key_Return);
    ASSERT_GT(w.grdTable->Rows(), 1);
    // Edit fills the boxes from the patient found by the "DELA PAZ" search; events are processed
    // before the picture so the filled boxes appear in it.
    w.cmdEdit->click();
    QApplication::processEvents();
    shoot(w, "walkin-edit");
    auto* town = w.findChild<QLineEdit*>(QStringLiteral("txtAddress3"));
    // The town must first read back in full; a box that cut the text short would make the width
    // check below meaningless.
    EXPECT_EQ(town->text(), QStringLiteral("DAMPALIT, ISLA VERDE"));
    EXPECT_TRUE(support::showsWhole(town)) << "\"" << town->text().toStdString() << "\" in " << town->width() << " px";
    // The three name boxes are checked with whatever the found patient fills in.
    for (QLineEdit* name : {w.txtLastName, w.txtFirstName, w.txtMiddleName})
        EXPECT_TRUE(support::showsWhole(name)) << name->text().toStdString();
}

TEST_F(WindowsInPlace, TheAssessmentShowsTheRequestingDoctorWhole) {
    frmAssess w;
    showOnScreen(w);
    // Choosing optReg before Find makes the typed value a registration number to look up.
    w.optReg->click();
    w.txtSname->setText(QStringLiteral("OPD2410-0451"));
    w.cmdFind->click();
    // The doctor as the lookup writes her (the lookup's pick list is a component of its own).
    w.txtDoctorID->setText(QStringLiteral("D0210"));
    w.txtDoctor->setText(QStringLiteral("DR. BUENCAMINO,RAFAEL TOLENTINO"));
    // Events are processed before the picture and the checks, so the text set above has been laid
    // out.
    QApplication::processEvents();
    shoot(w, "assessment");
    EXPECT_EQ(w.txtDoctor->text(), QStringLiteral("DR. BUENCAMINO,RAFAEL TOLENTINO"));
    // The qualified support::showsWhole is the QLineEdit check; the combo-box overload in this
    // file's anonymous namespace is a different function.
    EXPECT_TRUE(support::showsWhole(w.txtDoctor)) << "\"" << w.txtDoctor->text().toStdString() << "\" in " << w.txtDoctor->width() << " px";
}
