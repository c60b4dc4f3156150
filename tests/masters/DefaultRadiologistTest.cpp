// The default radiologist: changed through the doctor lookup, used for the rest of the run and
// read by the next start-up.
#include "films/FilmSession.h"

#include "masters/DefaultRadiologist.h"
#include "masters/frmDefaultRadio.h"

#include <QLineEdit>
#include <QPushButton>

using filmtest::FilmSession;
using filmtest::showActive;

// In the doctors list of the code search: the top row is taken.
inline void pickTopDoctor(QWidget* list) { support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return); }

class DefaultRadiologist : public FilmSession {};

TEST_F(DefaultRadiologist, ChangedAndReadByTheNextStartUp) {
    ASSERT_EQ(::session().DefaultRadiologistCode, "D0107");
    frmDefaultRadio w;
    showActive(&w);
    EXPECT_EQ(w.txtCode->text(), "D0107");
    EXPECT_EQ(w.txtSname->text(), "VALDERAMA");
    w.txtSname->clear();
    support::typeInto(w.txtSname, QStringLiteral("sandoval"));
    EXPECT_EQ(w.txtSname->text(), "SANDOVAL");
    dialogs.onModal(pickTopDoctor);
    support::pressKey(w.txtSname, Qt::Key_Return);  // on to the first name: the lookup runs
    EXPECT_EQ(w.txtCode->text(), "D0112");
    EXPECT_EQ(w.txtFname->text(), "REGINA");
    EXPECT_EQ(w.txtMname->text(), "AMPARO");
    dialogs.answer(vb::vbOK);
    w.cmdOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(dialogs.lastMessage(), "The default radiologist has been saved.");
    // For the rest of the run.
    EXPECT_EQ(::session().DefaultRadiologistCode, "D0112");
    EXPECT_EQ(::session().DefaultRadiologistName, "REGINA SANDOVAL");

    // The next start-up reads it.
    ::session().DefaultRadiologistCode.clear();
    ::session().DefaultRadiologistName.clear();
    auto nextRun = db.openAnother();
    ASSERT_TRUE(shell::startSession(*nextRun).isEmpty());
    EXPECT_EQ(::session().DefaultRadiologistCode, "D0112");
    EXPECT_EQ(::session().DefaultRadiologistName, "REGINA AMPARO SANDOVAL");
    shell::releaseSession();
}

TEST_F(DefaultRadiologist, ALastNameThatFindsNoDoctorIsNotSavedUnderAnotherDoctorsCode) {
    frmDefaultRadio w;
    showActive(&w);
    w.txtSname->setText(QStringLiteral("NOBODY"));
    dialogs.onModal([](QWidget* list) { support::find<QPushButton>(list, QStringLiteral("cmdClose"))->click(); });
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdOk->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please choose the radiologist from the list of doctors.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scalar("select LastName from RADIOLOGY..tbMRIDefaultRadiologist"), "VALDERAMA");
    EXPECT_EQ(::session().DefaultRadiologistCode, "D0107");
}

TEST_F(DefaultRadiologist, CloseWritesNothing) {
    frmDefaultRadio w;
    showActive(&w);
    w.txtSname->clear();
    support::typeInto(w.txtSname, QStringLiteral("SANDOVAL"));
    dialogs.onModal(pickTopDoctor);
    support::pressKey(w.txtSname, Qt::Key_Return);
    EXPECT_EQ(w.txtCode->text(), "D0112");
    w.cmdClose->click();
    EXPECT_EQ(scalar("select Code from RADIOLOGY..tbMRIDefaultRadiologist"), "D0107");
    EXPECT_EQ(::session().DefaultRadiologistCode, "D0107");
}

TEST_F(DefaultRadiologist, ADepartmentsOwnTableIsWrittenBesideTheStartUpsAndAnEmptyTableGetsItsRow) {
    exec("delete from RADIOLOGY..tbXRDefaultRadiologist");
    masters::DefaultRadiologist store(SQLConnection());
    store.save({QStringLiteral(" D0125 "), QStringLiteral("MACARAEG"), QStringLiteral("LEONORA"), QString()}, QStringLiteral("XRAY"),
               store.Shown());
    EXPECT_EQ(scalar("select Code from RADIOLOGY..tbXRDefaultRadiologist"), " D0125 ");  // as shown, untrimmed
    EXPECT_EQ(scalar("select Code from RADIOLOGY..tbMRIDefaultRadiologist"), " D0125 ");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbMRIDefaultRadiologist"), "1");
    EXPECT_EQ(scalar("select Code from RADIOLOGY..tbCTDefaultRadiologist"), "D0112");
    EXPECT_EQ(::session().DefaultRadiologistCode, "D0125");
    EXPECT_EQ(::session().DefaultRadiologistName, "LEONORA MACARAEG");
}
