// The two lists of the result inquiry: patients with results, then one patient's results.
#include "RoadsFixture.h"

#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using roads_test::RoadsTest;

namespace {

// The box is cleared first so the search runs on the typed text alone, not on text left from an
// earlier search; Return then runs it.
void search(frmResultMaster& w, const QString& typed) {
    w.txtSearch->clear();
    support::typeInto(w.txtSearch, typed);
    support::pressKey(w.txtSearch, Qt::Key_Return);
}

}  // namespace

// Before any search the grid holds its heading row and one empty row (Rows is 2), so Select picks
// that empty row. The window still counts as valid, the result code is empty, and the name built
// from empty last and first names is a lone comma.
TEST_F(RoadsTest, PatientListStartsEmptyAndItsSelectPicksTheEmptyRow) {
    support::ScriptedDialogs dlg;
    frmResultMaster w;
    dlg.onModal([&](QWidget*) {
        EXPECT_EQ(w.cmbSearch->currentText(), "Last Name");
        EXPECT_EQ(w.grdTable->Rows(), 2);
        EXPECT_EQ(w.grdTable->Cols(), 6);
        EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Last Name ");
        EXPECT_EQ(w.grdTable->TextMatrix(0, 5), "File Num");
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        w.cmdSelect->click();
    });
    vb::showModal(&w);
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "");
    EXPECT_EQ(w.RecordName(), ",");
}

TEST_F(RoadsTest, PatientListFindsOnlyPatientsWithResults) {
    support::ScriptedDialogs dlg;
    frmResultMaster w;
    dlg.onModal([&](QWidget*) {
        // An empty search lists every patient with a result, H002 before H001. LUNA has only a
        // pending request and REYES only a cancelled result, so neither is listed.
        search(w, QString());  // every patient with a result
        EXPECT_EQ(column(w.grdTable, 1), (QStringList{QStringLiteral("H002"), QStringLiteral("H001")}));
        // A further column is shown as the database gives it: the stand-in's file number; the
        // server-shaped answer has none, and nothing relies on it.
        if (support::serverShaped()) EXPECT_EQ(w.grdTable->Cols(), 5);
        else EXPECT_EQ(column(w.grdTable, 5), (QStringList{QString(), QStringLiteral("30001")}));
        search(w, QStringLiteral("dela"));  // typed letters become capitals
        EXPECT_EQ(w.txtSearch->text(), "DELA");
        EXPECT_EQ(column(w.grdTable, 1), QStringList{QStringLiteral("H001")});
        w.cmbSearch->setCurrentIndex(0);  // by admission number
        search(w, QStringLiteral("OPD2501-0004"));
        EXPECT_EQ(column(w.grdTable, 1), QStringList{QStringLiteral("H002")});
    });
    vb::showModal(&w);
    // The last statement carries the combo index '0', the department 'WC' and the typed admission
    // number, which shows the admission-number search was the last one run.
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spOB_ResultMaster '0','WC','OPD2501-0004'");
}

// BAUTISTA finds H002. The LUNA and REYES searches find nothing, yet the grid keeps H002 and no
// message is shown, so Return on the grid still picks BAUTISTA.
TEST_F(RoadsTest, PatientSearchThatFindsNothingKeepsTheRowsShown) {
    support::ScriptedDialogs dlg;
    frmResultMaster w;
    dlg.onModal([&](QWidget*) {
        search(w, QStringLiteral("BAUTISTA"));
        search(w, QStringLiteral("LUNA"));  // a pending request only: no result
        search(w, QStringLiteral("REYES"));  // a cancelled result
        EXPECT_EQ(column(w.grdTable, 1), QStringList{QStringLiteral("H002")});
        w.grdTable->setFocus();
        support::pressKey(w.grdTable, Qt::Key_Return);
    });
    vb::showModal(&w);
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "H002");
    // Last and first names are joined by ", ". With MiddleName NULL, nothing follows ELENA.
    EXPECT_EQ(w.RecordName(), "BAUTISTA, ELENA");  // no middle name, no trailing blank
}

TEST_F(RoadsTest, PatientListDownKeyGoesToTheFirstRowAndEscapeReportsNoPick) {
    support::ScriptedDialogs dlg;
    frmResultMaster w;
    dlg.onModal([&](QWidget*) {
        search(w, QString());
        // Row 2 is made current first, so reaching row 1 shows that Down goes to the first row
        // rather than keeping the current one.
        w.grdTable->setRow(2);
        support::pressKey(w.txtSearch, Qt::Key_Down);
        EXPECT_EQ(w.grdTable->Row(), 1);
        EXPECT_TRUE(w.grdTable->hasFocus());
        support::pressKey(w.grdTable, Qt::Key_Return);
    });
    vb::showModal(&w);
    EXPECT_EQ(w.RecordName(), "BAUTISTA, ELENA");

    // On the second showing Escape leaves Valid false and the result code empty, so the pick from
    // the first showing is not carried over.
    dlg.onModal([&](QWidget*) { support::pressKey(w.txtSearch, Qt::Key_Escape); });
    vb::showModal(&w);
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "");
}

// H001's results are 2002 (requested Jan 8) then 2003 (Jan 5), newest first. Column 9 holds each
// request's FormType ("2", and empty for 2003), and column 8 holds the format's name; the empty
// code is shown as FREE TYPED RESULT.
TEST_F(RoadsTest, ResultsListShowsThePatientsResultsNewestFirst) {
    support::ScriptedDialogs dlg;
    frmResultsFile w;
    w.setHospNum(QStringLiteral("H001"));
    w.setPatientName(QStringLiteral("DELA CRUZ, MARIA SANTOS"));
    dlg.onModal([&](QWidget*) {
        EXPECT_EQ(w.lblName->text(), "DELA CRUZ, MARIA SANTOS");
        EXPECT_EQ(column(w.grdTable, 1), (QStringList{QStringLiteral("2002"), QStringLiteral("2003")}));
        EXPECT_EQ(column(w.grdTable, 9), (QStringList{QStringLiteral("2"), QString()}));
        EXPECT_EQ(column(w.grdTable, 8), (QStringList{QStringLiteral("OBSTETRIC REPORT"), QStringLiteral("FREE TYPED RESULT")}));
        EXPECT_TRUE(w.grdTable->isColumnHidden(0));   // the request number
        EXPECT_FALSE(w.grdTable->isColumnHidden(8));  // the format code
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        // Row 2 is request 2003, whose FormType is '', so FormType() comes back empty.
        w.grdTable->setRow(2);
        w.grdTable->setFocus();
        support::pressKey(w.grdTable, Qt::Key_Return);
    });
    vb::showModal(&w);
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "2003");
    EXPECT_EQ(w.FormType(), "");
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spOB_ResultFile 'H001','WC'");
}

// H003 (LUNA) has no result, so only the heading row is shown and Select is disabled. Return on
// the grid does not close the window; only Close does, leaving Valid false.
TEST_F(RoadsTest, ResultsListWithoutResultsOffersOnlyClose) {
    support::ScriptedDialogs dlg;
    frmResultsFile w;
    w.setHospNum(QStringLiteral("H003"));
    dlg.onModal([&](QWidget*) {
        EXPECT_EQ(w.grdTable->Rows(), 1);
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        w.grdTable->setFocus();
        support::pressKey(w.grdTable, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    vb::showModal(&w);
    EXPECT_FALSE(w.Valid());
}

TEST_F(RoadsTest, ResultsListPickIsForgottenByTheNextShowing) {
    support::ScriptedDialogs dlg;
    frmResultsFile w;
    w.setHospNum(QStringLiteral("H002"));
    // Select without moving picks the first listed row, 2005. Its code Z is handed back as stored
    // even though tbRadioResultFormat has no Z.
    dlg.onModal([&](QWidget*) { w.cmdSelect->click(); });
    vb::showModal(&w);
    ASSERT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "2005");
    EXPECT_EQ(w.FormType(), "Z");
    // Escape on the next showing leaves Valid false, so the earlier pick is cleared when the
    // window is shown again.
    dlg.onModal([&](QWidget*) { support::pressKey(w.grdTable, Qt::Key_Escape); });
    vb::showModal(&w);
    EXPECT_FALSE(w.Valid());
}
