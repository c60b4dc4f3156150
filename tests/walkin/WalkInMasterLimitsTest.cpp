// The walk-in master update takes a name as long as registration does, and its birth date is typed
// as the section writes dates.
#include "WalkInFixture.h"

#include "cash/WalkInWidgets.h"
#include "cash/frmWalkIn.h"
#include "cash/frmWalkInUpdate.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

using support::pressKey;
using support::typeInto;
using walkin_test::WalkInTest;

namespace {

// Fixture that, before each test, finds walk-ins by "bau" and opens the first row's record on the
// edit tab.
class WalkInMasterLimits : public WalkInTest {
protected:
    // Order matters: the walk-ins are inserted and the window shown before typing, and Return runs
    // the search that cmdEdit then opens.
    WalkInMasterLimits() {
        threeWalkIns();
        showActive(&w);
        typeInto(w.txtSearch, QStringLiteral("bau"));
        pressKey(w.txtSearch, Qt::Key_Return);
        w.cmdEdit->click();
    }
    // Reads one column of W0050's stored row; the column name is spliced into the query text.
    QString stored(const char* column) {
        return session.scalar(QStringLiteral("select %1 from PATIENT_DATA..tbCashPatient where HospNum = 'W0050'").arg(column));
    }
    frmWalkInUpdate w;
};

}  // namespace

TEST_F(WalkInMasterLimits, ANameStopsWhereRegistrationStops) {
    frmWalkIn registration;
    for (QLineEdit* box : {registration.txtSname, registration.txtFname, registration.txtMname})
        EXPECT_EQ(box->maxLength(), cash::kWalkInNameLength) << box->objectName().toStdString();
    // 200 characters, far past the limit, so only each box's maxLength decides what is kept.
    const QString typed = QString(200, QLatin1Char('B'));
    for (QLineEdit* box : {w.txtLastName, w.txtFirstName, w.txtMiddleName}) {
        EXPECT_EQ(box->maxLength(), cash::kWalkInNameLength) << box->objectName().toStdString();
        box->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the loaded name so the typed run replaces it instead of adding to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
    }
    // Queued before the click, because the save shows its message during click().
    dialogs.answer(vb::vbOK, "Patient's information has been updated.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Patient's information has been updated.");
    // The stored name is cut to the limit by the box itself, with no further cut in the database.
    for (const char* column : {"LastName", "FirstName", "MiddleName"})
        EXPECT_EQ(stored(column), QString(cash::kWalkInNameLength, QLatin1Char('B'))) << column;
}

TEST_F(WalkInMasterLimits, ABirthDateTypedAsTheSectionWritesItIsTheOneSaved) {
    ASSERT_TRUE(w.chkBirthDate->isChecked());
    w.dtpBirthDate->setFocus(Qt::TabFocusReason);
    // Queued because leaving the date editor works out the age again and says so when it differs
    // from the one on file.
    dialogs.answer(vb::vbOK, "The patient's age will be updated to 34.");  // the age on file is another
    // The tab finishes the date and moves focus on, which runs that age check.
    support::typeKeys(&w, QStringLiteral("12/16/1990\t"));
    EXPECT_NE(QApplication::focusWidget(), w.dtpBirthDate);
    EXPECT_EQ(w.BirthDate(), QDate(1990, 12, 16));
    dialogs.answer(vb::vbOK, "Patient's information has been updated.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Patient's information has been updated.");
    const QString birth = stored("BirthDate");
    // Either of two stored date forms is accepted.
    EXPECT_TRUE(birth.startsWith(QStringLiteral("1990-12-16")) || birth.startsWith(QStringLiteral("12/16/1990"))) << birth.toStdString();
}
