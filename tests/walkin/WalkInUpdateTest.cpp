// "Update Walk-In File": a walk-in found by last name, corrected and saved; a save with no walk-in
// loaded, with nothing changed, or for a walk-in gone meanwhile is never reported as an update.
#include "WalkInFixture.h"

#include "cash/WalkInPatients.h"
#include "cash/frmWalkInUpdate.h"
#include "log/Log.h"
#include "support/Autopilot.h"
#include "vb/FlexGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QMessageBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

using support::find;
using support::pressKey;
using support::typeInto;
using walkin_test::WalkInTest;

namespace {

const QString kUpdated = QStringLiteral("Patient's information has been updated.");

class WalkInUpdate : public WalkInTest {
protected:
    WalkInUpdate() {
        threeWalkIns();
        showActive(&w);
    }
    void search(const QString& text) {
        w.txtSearch->clear();
        typeInto(w.txtSearch, text);
        pressKey(w.txtSearch, Qt::Key_Return);
    }
    // Searches and opens the walk-in of the first row.
    void open(const QString& text) {
        search(text);
        w.cmdEdit->click();
    }
    std::vector<QString> updates() { return session.sentStarting(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn")); }

    frmWalkInUpdate w;
};

TEST_F(WalkInUpdate, AWalkInFoundByLastNameIsCorrectedAndTheListShowsTheNewName) {
    EXPECT_FALSE(w.cmbSearchBy->isEnabled());
    EXPECT_EQ(w.cmbSearchBy->currentText(), "Last Name");
    search(QStringLiteral("bau"));
    EXPECT_EQ(w.txtSearch->text(), "BAU");
    EXPECT_EQ(session.sentStarting(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn")).back(), "PATIENT_DATA..spGlobal_ListWalkIn '0','BAU'");
    ASSERT_EQ(w.grdTable->Rows(), 2);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 1), "Hospital #");
    EXPECT_EQ(w.grdTable->TextMatrix(0, 4), "Middle Name");
    EXPECT_EQ(w.grdTable->ColWidth(0), 0);

    w.cmdEdit->click();
    EXPECT_EQ(w.ssWalkIn->currentIndex(), 1);
    EXPECT_EQ(w.txtHospNum->text(), "W0050");
    EXPECT_EQ(w.txtAddress3->text(), "MARISOL CITY, ISLA VERDE");
    EXPECT_EQ(w.BirthDate(), QDate(1988, 3, 14));
    EXPECT_EQ(w.cmbSex->currentText(), "FEMALE");
    EXPECT_EQ(w.cmbCivil->currentText(), "MARRIED");

    w.txtLastName->clear();
    typeInto(w.txtLastName, QStringLiteral("bautista-ramos"));
    w.txtAddress2->clear();
    typeInto(w.txtAddress2, QStringLiteral("sta. cruz"));
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates().back(), "PATIENT_DATA..spGlobal_UpdateWalkIn 'W0050','BAUTISTA-RAMOS','CORAZON','REYES','03/14/1988',"
                                "'36','F','2','12 MABINI ST.','STA. CRUZ','6001'");
    EXPECT_EQ(session.scalar(QStringLiteral("select LastName from PATIENT_DATA..tbCashPatient where HospNum = 'W0050'")), "BAUTISTA-RAMOS");
    // The edit tab is emptied, the lists keep their choice, the list is searched again.
    EXPECT_EQ(w.ssWalkIn->currentIndex(), 0);
    EXPECT_TRUE(w.txtHospNum->text().isEmpty());
    EXPECT_FALSE(w.BirthDate().isValid());
    EXPECT_EQ(w.cmbCivil->currentText(), "MARRIED");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "BAUTISTA-RAMOS");
}

TEST_F(WalkInUpdate, ASaveWithNoWalkInLoadedIsRefused) {
    // The edit tab opened by its tab, before any walk-in was loaded.
    w.ssWalkIn->setCurrentIndex(1);
    dialogs.answer(vb::vbOK, "Please choose the walk-in patient to update from the search list first.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please choose the walk-in patient to update from the search list first.");
    // Edit before any search asks for an empty hospital number and loads nothing.
    w.ssWalkIn->setCurrentIndex(0);
    w.cmdEdit->click();
    EXPECT_EQ(w.ssWalkIn->currentIndex(), 1);
    w.txtLastName->setText(QStringLiteral("TYPED"));
    dialogs.clear();
    dialogs.answer(vb::vbOK, "Please choose the walk-in patient to update from the search list first.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please choose the walk-in patient to update from the search list first.");
    // And after a save has emptied the tab.
    open(QStringLiteral("VILLA"));
    w.txtFirstName->setText(QStringLiteral("JOSIE"));
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    w.ssWalkIn->setCurrentIndex(1);
    dialogs.answer(vb::vbOK, "Please choose the walk-in patient to update from the search list first.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please choose the walk-in patient to update from the search list first.");
    EXPECT_EQ(updates().size(), 1u);
}

TEST_F(WalkInUpdate, ASaveThatChangesNothingIsNotReportedAsAnUpdate) {
    open(QStringLiteral("BAUTISTA"));
    dialogs.answer(vb::vbOK, "Nothing was changed: the walk-in record already holds these values.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Nothing was changed: the walk-in record already holds these values.");
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(w.txtHospNum->text(), "W0050");  // still on the edit tab, for a change to be made
}

TEST_F(WalkInUpdate, AWalkInRemovedMeanwhileIsNamedAndNothingIsReportedUpdated) {
    open(QStringLiteral("BAUTISTA"));
    session.exec(QStringLiteral("delete from PATIENT_DATA..tbCashPatient where HospNum = 'W0050';"));
    w.txtFirstName->setText(QStringLiteral("CORA"));
    dialogs.answer(vb::vbYes, "The record of walk-in W0050 was removed at");  // told it was removed, and asked whether to save it anyway
    dialogs.answer(vb::vbOK, "There is no walk-in patient with the hospital number \"W0050\"");
    w.cmdSave->click();
    const std::vector<QString> messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.front(), "The record of walk-in W0050 was removed at another workstation after this window showed it.\n\n"
                                "Save this entry anyway?");
    EXPECT_EQ(messages.back(), "There is no walk-in patient with the hospital number \"W0050\": nothing was updated.");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kUpdated), 0);
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(walkIns(), 2);
}

TEST_F(WalkInUpdate, NamesCannotBeEmptiedByAnUpdate) {
    open(QStringLiteral("BAUTISTA"));
    w.txtFirstName->clear();
    dialogs.answer(vb::vbOK, "Please enter the patient's first name.");
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please enter the patient's first name.");
    EXPECT_TRUE(w.txtFirstName->hasFocus());
    EXPECT_TRUE(updates().empty());
}

TEST_F(WalkInUpdate, ANameHoldingHalfOfATwoPartCharacterIsRefusedNamingItsBoxUntilTypedAgain) {
    open(QStringLiteral("BAUTISTA"));
    // A last name pasted with the emoji at its end cut in two.
    pasteCutInTwo(w.txtLastName, QStringLiteral("-ramos "));
    ASSERT_EQ(w.txtLastName->text(), QStringLiteral("BAUTISTA-RAMOS ") + QChar(0xD83D));
    expectRefusedNaming(w.cmdSave, w.txtLastName, QStringLiteral("Last Name"));
    EXPECT_EQ(w.ssWalkIn->currentIndex(), 1);
    EXPECT_EQ(session.scalar(QStringLiteral("select LastName from PATIENT_DATA..tbCashPatient where HospNum = 'W0050'")), "BAUTISTA");

    // Typed again over the selection, the correction is saved.
    typeInto(w.txtLastName, QStringLiteral("bautista-ramos"));
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(session.scalar(QStringLiteral("select LastName from PATIENT_DATA..tbCashPatient where HospNum = 'W0050'")), "BAUTISTA-RAMOS");
}

TEST_F(WalkInUpdate, AnOddSexNoCivilStatusAndNoBirthDateShowAndSaveAsTheSectionReadsThem) {
    open(QStringLiteral("BALMORES"));
    EXPECT_EQ(w.txtHospNum->text(), "W0051");
    EXPECT_EQ(w.cmbSex->currentText(), "FEMALE");  // stored "X"
    EXPECT_EQ(w.cmbCivil->currentText(), "SINGLE");  // none stored
    EXPECT_FALSE(w.chkBirthDate->isChecked());
    EXPECT_EQ(w.dtpBirthDate->date(), QDate(2024, 10, 16));  // no date shows the workstation's today
    EXPECT_TRUE(w.txtAge->text().isEmpty());
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    EXPECT_EQ(updates().back(), "PATIENT_DATA..spGlobal_UpdateWalkIn 'W0051','BALMORES','LILIA','','','','F','1','','',''");
}

TEST_F(WalkInUpdate, LeavingTheBirthDateUpdatesAnAgeThatDiffers) {
    open(QStringLiteral("BAUTISTA"));
    // The age on file agrees with the year of birth: nothing is said.
    w.dtpBirthDate->setFocus();
    w.txtAge->setFocus();
    EXPECT_TRUE(dialogs.messages().empty());
    // A birth date in the year before the server's gives 1, birthday passed or not.
    w.dtpBirthDate->setDate(QDate(2023, 12, 31));
    w.dtpBirthDate->setFocus();
    dialogs.answer(vb::vbOK, "The patient's age will be updated to 1.");
    w.txtLastName->setFocus();
    EXPECT_EQ(dialogs.lastMessage(), "The patient's age will be updated to 1.");
    EXPECT_EQ(w.txtAge->text(), "1");
}

TEST_F(WalkInUpdate, ASearchWithoutAMatchDisablesEdit) {
    search(QStringLiteral("ZZZ"));
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_EQ(w.grdTable->Rows(), 1);
    w.grdTable->setFocus();
    pressKey(w.grdTable, Qt::Key_Return);
    emit w.grdTable->DblClick();
    EXPECT_EQ(w.ssWalkIn->currentIndex(), 0);
    EXPECT_TRUE(session.sentStarting(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn")).empty());
    // Enter on a found row opens it.
    search(QStringLiteral("VILLA"));
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    pressKey(w.txtSearch, Qt::Key_Down);
    EXPECT_TRUE(w.grdTable->hasFocus());
    pressKey(w.grdTable, Qt::Key_Return);
    EXPECT_EQ(w.txtHospNum->text(), "W0052");
}

// The patient master's row under a walk-in's number: hers (the walk-in roads wrote it, it bears her
// names) is corrected with her; another patient's (the hospital gave the number to someone else)
// is never written over, and the clash is named in the log by number.
struct MasterCase {
    const char* name;
    const char* masterRow;  // the master's row under W0050 before the correction, or none
    const char* masterAfter;  // last and first name there after it
    bool clashLogged;
};
void PrintTo(const MasterCase& c, std::ostream* os) { *os << c.name; }

class WalkInInMaster : public WalkInUpdate, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(WalkInInMaster, TheCorrectionReachesTheMasterOnlyWhereTheRowIsHers) {
    const MasterCase& c = GetParam();
    if (*c.masterRow)
        session.exec(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) values %1;")
                         .arg(QString::fromLatin1(c.masterRow)));
    QTemporaryDir logDir;
    ASSERT_TRUE(applog::openFile(logDir.filePath(QStringLiteral("nestovia.log"))));
    open(QStringLiteral("BAUTISTA"));
    w.txtFirstName->clear();
    typeInto(w.txtFirstName, QStringLiteral("cora"));
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    applog::closeFile();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    EXPECT_EQ(session.scalar(QStringLiteral("select FirstName from PATIENT_DATA..tbCashPatient where HospNum = 'W0050'")), "CORA");
    const db::Recordset m =
        session.query(QStringLiteral("select LastName, FirstName from PATIENT_DATA..tbMaster where HospNum = 'W0050'"));
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.text(0) + QStringLiteral(", ") + m.text(1), QString::fromLatin1(c.masterAfter));
    QFile log(logDir.filePath(QStringLiteral("nestovia.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.contains(QLatin1String("WARNING nestovia.standin: PATIENT_DATA..spGlobal_UpdateWalkIn: the walk-in W0050 was "
                                            "not written into the patient master, which holds W0050 for another patient")),
              c.clashLogged)
        << logged.toStdString();
    EXPECT_FALSE(logged.contains(QLatin1String("PASCUAL")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WalkInInMaster,
    ::testing::Values(MasterCase{"none", "", "BAUTISTA, CORA", false},
                      MasterCase{"hers", "('W0050', 'Bautista', 'Corazon ', 'REYES')", "BAUTISTA, CORA", false},
                      MasterCase{"anothers", "('W0050', 'PASCUAL', 'ROWENA', 'AQUINO')", "PASCUAL, ROWENA", true},
                      MasterCase{"anothers_with_her_last_name", "('W0050', 'BAUTISTA', 'CARMEN', 'REYES')", "BAUTISTA, CARMEN", true}),
    [](const ::testing::TestParamInfo<MasterCase>& i) { return std::string(i.param.name); });

}  // namespace

// What is saved is what is shown: an address code typed over without its lookup takes the old town
// off the screen and is not saved until it is looked up; looked up, the town saved is the one shown,
// in the walk-ins' register and the patient master alike.
TEST_F(WalkInUpdate, AnAddressCodeIsSavedOnlyWithTheTownShownForIt) {
    session.exec(QStringLiteral("insert into BUILD_FILE..tbCoAddress (ZipCode, Town, Province) values ('6003', 'DAMPALIT', 'ISLA VERDE');"));
    open(QStringLiteral("BAU"));
    ASSERT_EQ(w.txtZipCode->text(), "6001");
    w.txtZipCode->setFocus();
    QTest::keyClick(w.txtZipCode, Qt::Key_End);
    QTest::keyClick(w.txtZipCode, Qt::Key_Backspace);
    QTest::keyClicks(w.txtZipCode, QStringLiteral("3"));
    EXPECT_EQ(w.txtAddress3->text(), "") << "the old town is not the new code's";
    dialogs.clear();
    dialogs.answer(vb::vbOK, "The address code \"6003\" was typed without its town and province.");
    w.cmdSave->click();
    EXPECT_TRUE(dialogs.lastMessage().startsWith("The address code \"6003\" was typed without its town and province."))
        << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(updates().empty());
    EXPECT_TRUE(w.txtZipCode->hasFocus());

    // Enter looks it up (one address has the code: it is taken without the list); the town shown
    // is then saved.
    pressKey(w.txtZipCode, Qt::Key_Return);
    EXPECT_EQ(w.txtAddress3->text(), "DAMPALIT, ISLA VERDE");
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    EXPECT_EQ(stored(QStringLiteral("W0050")).text("Address3"), "DAMPALIT, ISLA VERDE");
    EXPECT_EQ(session.scalar(QStringLiteral("select Town || ', ' || Province from PATIENT_DATA..tbMaster where HospNum = 'W0050'")),
              "DAMPALIT, ISLA VERDE");

    // An emptied code empties the town shown, and is saved so.
    open(QStringLiteral("BAU"));
    w.txtZipCode->setFocus();
    QTest::keyClick(w.txtZipCode, Qt::Key_End);
    for (int i = 0; i < 4; ++i) QTest::keyClick(w.txtZipCode, Qt::Key_Backspace);
    EXPECT_EQ(w.txtAddress3->text(), "");
    dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), kUpdated);
    EXPECT_EQ(stored(QStringLiteral("W0050")).text("Address3"), "");
}

namespace {

// Another workstation saved SAN ISIDRO as W0050's barangay after this window opened her; this
// clerk typed BAGONG SILANG (and, where the case says, added to the house number) and pressed
// Save; while the question was open the other saved SAN JOSE. Her typing is never dropped for
// that: the question is asked again on the record as it now stands, and what she says is done.
struct ChangedAgainCase {
    const char* name;
    bool houseToo;             // she added " EXT." to the house number too
    std::vector<int> answers;  // to the first question, then to the one asked again
    QString stored;            // barangay|house number, as stored after
    bool updated;              // "Patient's information has been updated."
};

class WalkInChangedAgain : public WalkInUpdate, public ::testing::WithParamInterface<ChangedAgainCase> {
protected:
    // The other workstation puts `barangay` in W0050's record through its own update.
    void saveBarangayElsewhere(const QString& barangay) {
        if (!other_) other_ = session.db.openAnother();
        cash::WalkInPatients store(*other_);
        const std::optional<cash::WalkInRecord> loaded = store.Load(QStringLiteral("W0050"));
        ASSERT_TRUE(loaded);
        cash::WalkInRecord r = *loaded;
        r.Address2 = barangay;
        ASSERT_EQ(store.Update(r, support::Session::now().date(), cash::WalkInPatients::Shown(loaded)).kind, cash::WalkInUpdate::Updated);
    }
    // Opens BAUTISTA, the other saves SAN ISIDRO, and she types as the case says.
    void openAndType(bool houseToo) {
        open(QStringLiteral("BAUTISTA"));
        ASSERT_EQ(w.txtAddress2->text(), "SAN ROQUE");
        saveBarangayElsewhere(QStringLiteral("SAN ISIDRO"));
        w.txtAddress2->setFocus();
        QTest::keyClick(w.txtAddress2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.txtAddress2, QStringLiteral("bagong silang"));
        if (houseToo) {
            w.txtAddress1->setFocus();
            QTest::keyClick(w.txtAddress1, Qt::Key_End);
            QTest::keyClicks(w.txtAddress1, QStringLiteral(" ext."));
        }
    }
    QString storedBarangayAndHouse() {
        const db::Recordset r = stored(QStringLiteral("W0050"));
        return r.text("Address2") + QLatin1Char('|') + r.text("Address1");
    }
    std::unique_ptr<db::Connection> other_;
};

const QString kMergeQuestion = QStringLiteral("Replace these with this entry?");
const QString kFirstQuestion = QStringLiteral(
    "The record of walk-in W0050 was changed at another workstation after this window showed it:\n\n"
    "Barangay: \"SAN ROQUE\" is now \"SAN ISIDRO\"; this entry: \"BAGONG SILANG\"\n\n");
const QString kAskedAgain = QStringLiteral(
    "The record of walk-in W0050 was changed again at another workstation while the question was open:\n\n"
    "Barangay: \"SAN ISIDRO\" is now \"SAN JOSE\"; this entry: \"BAGONG SILANG\"\n\n");

TEST_P(WalkInChangedAgain, TheEntryIsAskedAboutAgainAndSavedOrKeptAsAnswered) {
    const ChangedAgainCase& c = GetParam();
    openAndType(c.houseToo);
    if (HasFatalFailure()) return;
    dialogs.answer(c.answers.at(0), kFirstQuestion).meanwhile([&] { saveBarangayElsewhere(QStringLiteral("SAN JOSE")); });
    if (c.answers.size() > 1) dialogs.answer(c.answers.at(1), kAskedAgain);
    if (c.updated) dialogs.answer(vb::vbOK, kUpdated);
    w.cmdSave->click();

    EXPECT_EQ(storedBarangayAndHouse(), c.stored);
    for (const support::ScriptedDialogs::Shown& box : dialogs.shown())
        if ((box.style & 0x7) == vb::vbYesNo) {
            EXPECT_EQ(box.style & 0x300, vb::vbDefaultButton2) << "Enter must not replace: " << box.prompt.toStdString();
            EXPECT_TRUE(box.prompt.endsWith(kMergeQuestion + QStringLiteral(" No keeps the other workstation's values there; every other "
                                                                             "change, here or there, is kept either way.")));
        }
    for (const QString& m : dialogs.messages()) EXPECT_FALSE(m.contains(QStringLiteral("Nothing was saved"))) << m.toStdString();
    if (!c.updated) {
        // Both times she kept the other's barangay, and typed nothing else: the window shows the
        // record as it stands, for her to go on from.
        EXPECT_EQ(w.ssWalkIn->currentIndex(), 1);
        EXPECT_EQ(w.txtAddress2->text(), "SAN JOSE");
        EXPECT_EQ(w.txtAddress1->text(), "12 MABINI ST.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, WalkInChangedAgain,
    ::testing::Values(ChangedAgainCase{"YesThenYes", true, {vb::vbYes, vb::vbYes}, "BAGONG SILANG|12 MABINI ST. EXT.", true},
                      ChangedAgainCase{"YesThenNoSavesTheRest", true, {vb::vbYes, vb::vbNo}, "SAN JOSE|12 MABINI ST. EXT.", true},
                      ChangedAgainCase{"NoSavesTheRestBesideTheNewest", true, {vb::vbNo}, "SAN JOSE|12 MABINI ST. EXT.", true},
                      ChangedAgainCase{"OnlyTheBarangayYesThenYes", false, {vb::vbYes, vb::vbYes}, "BAGONG SILANG|12 MABINI ST.", true},
                      ChangedAgainCase{"OnlyTheBarangayKeptTwice", false, {vb::vbYes, vb::vbNo}, "SAN JOSE|12 MABINI ST.", false}),
    [](const ::testing::TestParamInfo<ChangedAgainCase>& i) { return std::string(i.param.name); });

// The question asked again, in a real message box: Enter, Escape and the close box keep the
// other's barangay there and save the rest of her entry.
TEST_F(WalkInChangedAgain, EnterEscapeAndTheCloseBoxOnTheQuestionAskedAgainSaveTheRest) {
    for (const support::Dismiss how : {support::Dismiss::Enter, support::Dismiss::Escape, support::Dismiss::CloseBox}) {
        SCOPED_TRACE(int(how));
        session.exec(QStringLiteral("update PATIENT_DATA..tbCashPatient set Address2 = 'SAN ROQUE', Address1 = '12 MABINI ST.' "
                                    "where HospNum = 'W0050';"));
        openAndType(true);
        if (HasFatalFailure()) return;
        vb::DialogHandler* scripted = vb::setDialogHandler(nullptr);
        QStringList asked;
        {
            support::Autopilot pilot;
            support::askedAgainAndLeft(pilot, [&] { saveBarangayElsewhere(QStringLiteral("SAN JOSE")); }, how, asked);
            w.cmdSave->click();
            EXPECT_TRUE(pilot.done());
        }
        vb::setDialogHandler(scripted);
        ASSERT_EQ(asked.size(), 3);
        EXPECT_TRUE(asked[0].startsWith(kFirstQuestion)) << asked[0].toStdString();
        EXPECT_TRUE(asked[1].startsWith(kAskedAgain)) << asked[1].toStdString();
        EXPECT_EQ(asked[2], kUpdated);
        EXPECT_EQ(storedBarangayAndHouse(), "SAN JOSE|12 MABINI ST. EXT.");
    }
}

}  // namespace
