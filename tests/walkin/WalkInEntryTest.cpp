// "Walk-In Patient Entry": a walk-in registered as typed, every box's bad input refused with the
// focus on it, Esc, and the assessment patient list that registers and then finds walk-ins.
#include "WalkInFixture.h"

#include "assessment/clsAssessInfo.h"
#include "assessment/frmPatientList.h"
#include "common/Globals.h"
#include "cash/frmWalkIn.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>

using support::find;
using support::pressKey;
using support::typeInto;
using walkin_test::WalkInTest;

namespace {

class WalkInEntry : public WalkInTest {
protected:
    // A complete, valid entry typed into the window.
    void fillIn(frmWalkIn& w) {
        typeInto(w.txtSname, QStringLiteral("dela cruz"));
        typeInto(w.txtFname, QStringLiteral("maria"));
        typeInto(w.txtMname, QStringLiteral("o'hara"));
        typeInto(w.txtBirth, QStringLiteral("03/15/1990"));
        typeInto(w.txtHouse, QStringLiteral("12 mabini st."));
        typeInto(w.txtBarangay, QStringLiteral("san roque"));
    }
    std::vector<QString> registrations() { return session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_AddCashPatient")); }
};

TEST_F(WalkInEntry, AWalkInIsRegisteredAsTypedInCapitalsUnderTheNextNumber) {
    frmWalkIn w;
    showActive(&w);
    EXPECT_TRUE(w.txtSname->hasFocus());
    EXPECT_TRUE(w.optSex[0]->isChecked());
    EXPECT_TRUE(w.optCivil[1]->isChecked());
    fillIn(w);
    EXPECT_EQ(w.txtSname->text(), "DELA CRUZ");
    EXPECT_EQ(w.txtMname->text(), "O'HARA");
    // Enter in the birth-date box fills the age (the difference of the years) and moves on.
    w.txtAge->setText(QStringLiteral("99"));
    pressKey(w.txtBirth, Qt::Key_Return);
    EXPECT_EQ(w.txtAge->text(), "34");
    EXPECT_TRUE(w.txtAge->hasFocus());
    w.optSex[1]->setChecked(true);
    w.optCivil[2]->setChecked(true);
    dialogs.onModal(walkin_test::pickTopAddress);
    w.cmdAddress->click();
    EXPECT_EQ(w.txtTown->text(), "MARISOL CITY, ISLA VERDE");

    w.cmdSave->click();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.NewEntry());
    EXPECT_EQ(w.WalkInNumber(), "W100");
    ASSERT_EQ(registrations().size(), 1u);
    EXPECT_EQ(registrations().back(), "RADIOLOGY..spRadio_AddCashPatient 'W100','DELA CRUZ','MARIA','O''HARA','12 MABINI ST.',"
                                      "'SAN ROQUE','6001','03/15/1990','2','34','F'");
    db::Recordset row = stored(QStringLiteral("W100"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("MiddleName"), "O'HARA");
    EXPECT_EQ(row.date("BirthDate"), QDate(1990, 3, 15));
    EXPECT_EQ(row.text("CivilStatusId"), "2");
    EXPECT_EQ(row.text("Address3"), "MARISOL CITY, ISLA VERDE");
    EXPECT_EQ(row.text("Age"), "34");
    EXPECT_EQ(counter(), "W100");

    // The next showing starts afresh: no address code is carried over. The birth date left by Tab,
    // not Enter, fills no age: the age goes as typed, empty.
    showActive(&w);
    EXPECT_TRUE(w.txtSname->text().isEmpty());
    EXPECT_TRUE(w.txtTown->text().isEmpty());
    EXPECT_TRUE(w.optSex[0]->isChecked());
    EXPECT_TRUE(w.optCivil[1]->isChecked());
    EXPECT_FALSE(w.NewEntry());
    fillIn(w);
    pressKey(w.txtBirth, Qt::Key_Tab);
    EXPECT_TRUE(w.txtAge->text().isEmpty());
    w.cmdSave->click();
    EXPECT_EQ(registrations().back(), "RADIOLOGY..spRadio_AddCashPatient 'W101','DELA CRUZ','MARIA','O''HARA','12 MABINI ST.',"
                                      "'SAN ROQUE','','03/15/1990','1','','M'");
}

// Numbers the hospital's patient master holds already are passed over within the one Save: the
// walk-in is registered under the next free number, and the clerk is told which.
TEST_F(WalkInEntry, OneSaveRegistersPastNumbersOnFileAndSaysWhichNumberWasGiven) {
    session.exec(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) values "
                                "('W100', 'OTHER', 'PATIENT'), ('W101', 'OTHER', 'TWO'), ('W102', 'OTHER', 'THREE');"));
    frmWalkIn w;
    showActive(&w);
    fillIn(w);
    pressKey(w.txtBirth, Qt::Key_Return);
    dialogs.answer(vb::vbOK, QStringLiteral("The walk-in numbers W100, W101, W102 are already on file. The patient was registered as W103."));
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.NewEntry());
    EXPECT_EQ(w.WalkInNumber(), "W103");
    EXPECT_EQ(stored(QStringLiteral("W103")).text("LastName"), "DELA CRUZ");
    EXPECT_EQ(counter(), "W103");
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// No box is required: what looks wrong is asked about. No keeps the window open with the focus on
// that box and spends no number; Yes registers the walk-in as typed.
TEST_F(WalkInEntry, DoubtfulInputIsAskedAboutWithTheFocusOnThatBox) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtSname", "", "Please enter the patient's last name."},
        {"txtSname", "   ", "Please enter the patient's last name."},
        {"txtFname", "", "Please enter the patient's first name."},
        {"txtBirth", "13/45/1990", "\"13/45/1990\" is not a date. Please enter the birth date as mm/dd/yyyy."},
        {"txtBirth", "02/30/1990", "\"02/30/1990\" is not a date. Please enter the birth date as mm/dd/yyyy."},
        {"txtBirth", "MARCH 1990", "\"MARCH 1990\" is not a date. Please enter the birth date as mm/dd/yyyy."},
        {"txtBirth", "1/1/-2024", "\"1/1/-2024\" is not a date. Please enter the birth date as mm/dd/yyyy."},
        {"txtBirth", "-2024-1-18", "\"-2024-1-18\" is not a date. Please enter the birth date as mm/dd/yyyy."},
        {"txtBirth", "10/17/2024", "The birth date cannot be later than today."},
        {"txtBirth", "01/01/1850", "The birth date 01/01/1850 is too far back."},
        {"txtAge", "3X", "The age must be a whole number of years."},
        {"txtAge", "-1", "The age must be a whole number of years."},
    };
    for (const Case& c : cases) {
        frmWalkIn w;
        showActive(&w);
        fillIn(w);
        auto* box = find<QLineEdit>(&w, QString::fromLatin1(c.box));
        box->clear();
        typeInto(box, QString::fromLatin1(c.text));
        dialogs.clear();
        dialogs.answer(vb::vbNo, "Register the walk-in as it is?");
        w.cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromLatin1(c.message) + "\n\nRegister the walk-in as it is?") << c.box << " " << c.text;
        EXPECT_EQ(dialogs.shown().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_TRUE(w.isVisible()) << c.box << " " << c.text;
        EXPECT_TRUE(box->hasFocus()) << c.box << " " << c.text;
        EXPECT_FALSE(w.NewEntry());
    }
    EXPECT_TRUE(registrations().empty());
    EXPECT_EQ(counter(), "W0099");
    EXPECT_EQ(walkIns(), 0);

    // Yes: a walk-in without a name, her age only, is registered as typed.
    frmWalkIn w;
    showActive(&w);
    typeInto(w.txtAge, QStringLiteral("40"));
    dialogs.answer(vb::vbYes, "Please enter the patient's last name.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please enter the patient's last name.\nPlease enter the patient's first name.\n\n"
                                     "Register the walk-in as it is?");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.NewEntry());
    EXPECT_EQ(registrations().back(), "RADIOLOGY..spRadio_AddCashPatient 'W100','','','','','','','','1','40','M'");
}

// A birth date that is no date, registered on Yes, is sent and kept in the walk-ins' register as
// typed: nothing the clerk confirmed is lost. The patient master, which holds dates, has none.
TEST_F(WalkInEntry, ABirthDateConfirmedThoughNoDateIsKeptAsTyped) {
    for (const char* typed : {"MARCH 1990", "1/1/-2024"}) {
        SCOPED_TRACE(typed);
        frmWalkIn w;
        showActive(&w);
        fillIn(w);
        w.txtBirth->clear();
        typeInto(w.txtBirth, QString::fromLatin1(typed));
        dialogs.answer(vb::vbYes, "Register the walk-in as it is?");
        w.cmdSave->click();
        ASSERT_TRUE(w.NewEntry());
        EXPECT_TRUE(registrations().back().contains(QStringLiteral("'%1'").arg(QLatin1String(typed)))) << registrations().back().toStdString();
        EXPECT_EQ(stored(w.WalkInNumber()).text("BirthDate"), QLatin1String(typed));
        EXPECT_EQ(session.scalar(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster where HospNum = ? and BirthDate is null"),
                                 {w.WalkInNumber()}),
                  "1");
    }
}

// A walk-in who knows only her age is registered without a question, and found in the patient
// master with that age.
TEST_F(WalkInEntry, AWalkInWithHerAgeOnlyIsRegisteredWithoutAQuestion) {
    frmWalkIn w;
    showActive(&w);
    typeInto(w.txtSname, QStringLiteral("reyes"));
    typeInto(w.txtFname, QStringLiteral("luz"));
    typeInto(w.txtAge, QStringLiteral("52"));
    w.cmdSave->click();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(registrations().back(), "RADIOLOGY..spRadio_AddCashPatient 'W100','REYES','LUZ','','','','','','1','52','M'");
    db::Recordset row = stored(QStringLiteral("W100"));
    EXPECT_TRUE(row.isNull("BirthDate"));
    EXPECT_EQ(row.text("Age"), "52");
    EXPECT_EQ(session.scalar(QStringLiteral("select LastName || ', ' || FirstName from PATIENT_DATA..tbMaster where HospNum = 'W100'")),
              "REYES, LUZ");
}

// Tab visits every box in reading order, the town and its "..." included, before the buttons; a
// space typed where Tab lands after the barangay never saves.
TEST_F(WalkInEntry, TabVisitsEveryBoxInReadingOrderBeforeTheButtons) {
    frmWalkIn w;
    showActive(&w);
    QStringList visited;
    for (int i = 0; i < 20; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        visited << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    const QStringList expected{"txtSname",  "txtFname",  "txtMname",  "optSex0",  "txtBirth", "txtAge",
                               "optCivil0", "txtHouse", "txtBarangay", "cmdAddress", "cmdSave", "cmdClose"};
    ASSERT_GE(visited.size(), expected.size());
    EXPECT_EQ(visited.mid(0, expected.size()), expected) << visited.join(' ').toStdString();

    // After the barangay, Tab passes the read-only town box by and lands on its lookup, not on
    // Save: a space typed there saves nothing.
    fillIn(w);
    typeInto(w.txtBarangay, QString());
    QTest::keyClick(w.txtBarangay, Qt::Key_Tab);
    EXPECT_TRUE(w.cmdAddress->hasFocus());
    EXPECT_FALSE(w.cmdSave->hasFocus());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(registrations().empty());
}

TEST_F(WalkInEntry, TheOtherBoxesTakeAnyTextUpToTheirLengthAndKeepItWhole) {
    frmWalkIn w;
    showActive(&w);
    fillIn(w);
    w.txtMname->clear();
    typeInto(w.txtMname, QStringLiteral("d'angelo'); drop table x; --"));
    w.txtHouse->clear();
    typeInto(w.txtHouse, QStringLiteral("unit 4-b \"la paz\", 2/f"));
    w.txtBarangay->clear();
    w.txtBarangay->setText(QStringLiteral("STO. NIÑO ") + QString(40, QLatin1Char('X')));
    w.txtAge->setText(QString());
    typeInto(w.txtTown, QStringLiteral("typed"));  // read-only: the address comes from the list
    EXPECT_TRUE(w.txtTown->text().isEmpty());
    EXPECT_EQ(w.txtBarangay->text().size(), 30);
    w.cmdSave->click();
    ASSERT_FALSE(w.isVisible()) << dialogs.lastMessage().toStdString();
    db::Recordset row = stored(QStringLiteral("W100"));
    EXPECT_EQ(row.text("MiddleName"), "D'ANGELO'); DROP TABLE X; --");
    EXPECT_EQ(row.text("Address1"), "UNIT 4-B \"LA PAZ\", 2/F");
    EXPECT_EQ(row.text("Address2"), QStringLiteral("STO. NIÑO ") + QString(20, QLatin1Char('X')));
    EXPECT_EQ(row.text("Age"), "");  // the age as typed: none
}

// Half of a character written in two parts, as an input method or a cut paste can leave it in a
// name: the registration is refused and told, never saved with a '?' in its place.
TEST_F(WalkInEntry, ANameHoldingHalfOfATwoPartCharacterIsRefusedNamingItsBoxUntilTypedAgain) {
    frmWalkIn w;
    showActive(&w);
    fillIn(w);
    // The end of "José 😀" copied with the emoji cut in two.
    pasteCutInTwo(w.txtFname, QStringLiteral(" jos\u00e9 "));
    ASSERT_EQ(w.txtFname->text(), QStringLiteral("MARIA JOS\u00c9 ") + QChar(0xD83D));
    expectRefusedNaming(w.cmdSave, w.txtFname, QStringLiteral("First Name"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.NewEntry());

    // Typed again over the selection, the name is registered.
    typeInto(w.txtFname, QStringLiteral("maria jose"));
    w.cmdSave->click();
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(w.NewEntry());
    EXPECT_EQ(stored(QStringLiteral("W100")).text("FirstName"), "MARIA JOSE");
}

TEST_F(WalkInEntry, EscClosesWithoutRegistering) {
    frmWalkIn w;
    showActive(&w);
    fillIn(w);
    pressKey(w.txtFname, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.NewEntry());
    EXPECT_TRUE(registrations().empty());
    EXPECT_EQ(counter(), "W0099");
}

TEST_F(WalkInEntry, ThePatientListRegistersAWalkInAndItsNextSearchFindsIt) {
    frmPatientList list;
    list.setListOption(1);
    list.setSearchString(QStringLiteral("DELA"));
    list.show();
    auto* grid = find<vb::FlexGrid>(&list, "flexMSHList");
    EXPECT_EQ(grid->Rows(), 1);
    auto* add = find<QPushButton>(&list, "cmdAddWalkIn");
    ASSERT_TRUE(add->isEnabled());
    dialogs.onModal([this](QWidget* window) {
        auto* w = qobject_cast<frmWalkIn*>(window);
        ASSERT_NE(w, nullptr);
        fillIn(*w);
        w->cmdSave->click();
    });
    add->click();
    EXPECT_EQ(walkIns(), 1);
    EXPECT_EQ(grid->Rows(), 1);  // the list stays as it was until the next search
    pressKey(find<QLineEdit>(&list, "txtSearch"), Qt::Key_Return);
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), "CASH");
    EXPECT_EQ(grid->TextMatrix(1, 1), "W100");
    EXPECT_EQ(grid->TextMatrix(1, 2), "DELA CRUZ");
    find<QPushButton>(&list, "cmdOK")->click();
    EXPECT_EQ(list.IdNumber(), "W100");
    EXPECT_EQ(list.HospNumber(), "W100");
    // The caller's exact lookup then meets the walk-in by its hospital number.
    clsAssessInfo lookup(SQLConnection());
    ASSERT_TRUE(lookup.PatientInformationFound(1, 2, QStringLiteral("W100")));
    EXPECT_EQ(lookup.LastName, "DELA CRUZ");
    EXPECT_EQ(lookup.FirstName, "MARIA");
    EXPECT_EQ(lookup.HospNumber, "W100");
}

}  // namespace
