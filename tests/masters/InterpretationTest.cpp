// The interpretation master: listing while typing, adding, editing (the record keeps its section)
// and what Save refuses.
#include "films/FilmSession.h"

#include "masters/InterpretationMaster.h"
#include "masters/frmInterpretBuild.h"
#include "support/ReplacedProcedure.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using filmtest::FilmSession;
using filmtest::rowWith;

class Interpretations : public FilmSession {
protected:
    Interpretations() { w.show(); }
    frmInterpretBuild w;
};

TEST_F(Interpretations, ListsAllAtOpeningAndFollowsTheSearchAsTyped) {
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spOB_ViewInterpretation 'WC',''");
    EXPECT_GT(rowWith(w.grdTable, 1, QStringLiteral("0001")), 0);
    EXPECT_EQ(rowWith(w.grdTable, 1, QStringLiteral("0005")), -1);  // another section's revenue code
    db.clearSent();
    support::typeInto(w.txtSearch, QStringLiteral("my"));
    EXPECT_EQ(w.txtSearch->text(), "MY");
    EXPECT_EQ(db.sent(), (std::vector<QString>{"RADIOLOGY..spOB_ViewInterpretation 'WC','M'",
                                               "RADIOLOGY..spOB_ViewInterpretation 'WC','MY'"}));
    EXPECT_EQ(w.grdTable->Rows(), 2);
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "MYOMA UTERI");
}

TEST_F(Interpretations, AddsANewInterpretationUnderTheCodeTheDatabaseGives) {
    w.cmdNew->click();
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    EXPECT_EQ(w.txtCode->text(), "NEW");
    support::typeInto(w.txtDescription, QStringLiteral("Placenta's edge"));
    w.txtSectionID->setText(QStringLiteral("OBU"));
    support::typeInto(w.txtInterpretation, QStringLiteral("LOW-LYING PLACENTA; THE FETUS'S HEAD IS DOWN."));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spOB_InsertInterpret 'WC','NEW','Placenta''s edge','OBU',"
                                 "'LOW-LYING PLACENTA; THE FETUS`S HEAD IS DOWN.'");
    db::Recordset saved = query("select Code, SectionID, Interpretation from RADIOLOGY..tbOBInterpretation "
                                "where Description = 'Placenta''s edge'");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("Code"), "0006");
    EXPECT_EQ(saved.text("SectionID"), "OBU");
    EXPECT_FALSE(saved.text("Interpretation").contains(QLatin1Char('\'')));
    // Back on the list, which shows the new code; the entry is empty again.
    EXPECT_EQ(w.tabBuild->currentIndex(), 0);
    EXPECT_EQ(w.txtCode->text(), "");
    EXPECT_GT(rowWith(w.grdTable, 1, QStringLiteral("0006")), 0);
}

// The stored section comes back where the interpretation's row carries it, and on a server whose
// row does not, from the coded-interpretation listing of the code: the edit keeps it.
TEST_F(Interpretations, EditingKeepsTheRecordsSection) {
    w.txtSectionID->setText(QStringLiteral("OBU"));  // another entry's, left in the box
    const int row = rowWith(w.grdTable, 1, QStringLiteral("0003"));
    ASSERT_GT(row, 0);
    w.grdTable->setRow(row);
    w.cmdEdit->click();
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    EXPECT_EQ(w.txtCode->text(), "0003");
    EXPECT_EQ(w.txtDescription->text(), "MYOMA UTERI");
    EXPECT_EQ(w.txtSectionID->text(), "GYU");
    // The stored row gives the section's code; its name is the one the sections listing gives.
    EXPECT_EQ(w.txtSection->text(), "GYNECOLOGIC ULTRASOUND");
    EXPECT_TRUE(w.txtInterpretation->toPlainText().startsWith("ENLARGED UTERUS"));
    w.txtDescription->setText(QStringLiteral("MYOMA UTERI, INTRAMURAL"));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    ASSERT_FALSE(db.sent().empty());
    QString save;  // after the record is read again
    for (const QString& s : db.sent())
        if (save.isEmpty() && s.startsWith(QLatin1String("RADIOLOGY..spOB_UpdateInterpret"))) save = s;
    EXPECT_TRUE(save.startsWith("RADIOLOGY..spOB_UpdateInterpret 'WC','0003','MYOMA UTERI, INTRAMURAL','GYU','ENLARGED"))
        << save.toStdString();
    EXPECT_EQ(scalar("select SectionID from RADIOLOGY..tbOBInterpretation where Code = '0003'"), "GYU");
    EXPECT_EQ(scalar("select Description from RADIOLOGY..tbOBInterpretation where Code = '0003'"), "MYOMA UTERI, INTRAMURAL");
}

// A server that gives the stored section neither in the row nor in the listing: the edit shows
// empty section boxes (never another record's section), and Save asks for the section rather
// than send an empty one in place of the stored one.
TEST_F(Interpretations, AnEditWhoseSectionCannotBeReadAsksForItAndNeverSendsAnEmptyOne) {
    if (!support::serverShaped()) GTEST_SKIP() << "the stand-in's own row gives the section";
    int asked = 0;
    const support::ReplacedProcedure noListing(QStringLiteral("RADIOLOGY..spSearch_Interpretations"), 4, 4, [&](db::ProcCall&) -> db::Recordset {
        ++asked;
        throw db::Error(QStringLiteral("Could not find stored procedure 'spSearch_Interpretations'."), db::ErrorKind::MissingObject);
    });
    w.txtSectionID->setText(QStringLiteral("OBU"));
    w.grdTable->setRow(rowWith(w.grdTable, 1, QStringLiteral("0003")));
    w.cmdEdit->click();
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    EXPECT_EQ(w.txtCode->text(), "0003");
    EXPECT_EQ(w.txtSectionID->text(), "");
    EXPECT_GE(asked, 1);
    w.txtDescription->setText(QStringLiteral("MYOMA UTERI, INTRAMURAL"));
    db.clearSent();
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The section of this interpretation cannot be read from the database. "
                                     "Please choose its section before saving.");
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_UpdateInterpret")).empty());
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    EXPECT_EQ(scalar("select SectionID from RADIOLOGY..tbOBInterpretation where Code = '0003'"), "GYU");

    // The section chosen from the sections listing is saved.
    support::typeInto(w.txtSectionID, QStringLiteral("GY"));
    dialogs.onModal([](QWidget* list) { support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return); });
    support::pressKey(w.txtSectionID, Qt::Key_Return);
    ASSERT_EQ(w.txtSectionID->text(), "GYU");
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    const auto updates = sentStarting(QStringLiteral("RADIOLOGY..spOB_UpdateInterpret"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].startsWith("RADIOLOGY..spOB_UpdateInterpret 'WC','0003','MYOMA UTERI, INTRAMURAL','GYU',")) << updates[0].toStdString();
    EXPECT_EQ(scalar("select SectionID from RADIOLOGY..tbOBInterpretation where Code = '0003'"), "GYU");

    // A new interpretation needs no section read.
    w.cmdNew->click();
    support::typeInto(w.txtDescription, QStringLiteral("CERVICAL POLYP"));
    support::typeInto(w.txtInterpretation, QStringLiteral("A SMALL POLYP AT THE CERVIX."));
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
}

TEST_F(Interpretations, SaveRefusesAnEntryWithoutCodeOrDescription) {
    db.clearSent();
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please select an interpretation first.");
    w.cmdNew->click();
    support::typeInto(w.txtInterpretation, QStringLiteral("SOME TEXT"));
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Please enter the description.");
    EXPECT_TRUE(db.sent().empty());
    EXPECT_EQ(w.tabBuild->currentIndex(), 1);  // the entry stays for the user to finish
}

TEST_F(Interpretations, SaveFollowsTheTextAndTheTypingPictureSteps) {
    w.cmdNew->click();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    support::typeInto(w.txtInterpretation, QStringLiteral("A"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.TypingFrame(), 1);
    support::pressKey(w.txtInterpretation, Qt::Key_Backspace);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.TypingFrame(), 12);
}

TEST_F(Interpretations, CancelAsksOnlyWhenAnEntryIsUnderWay) {
    w.cmdNew->click();
    dialogs.answer(vb::vbNo, "Current entry will not be saved! Do you want to");
    w.cmdCancel->click();
    EXPECT_EQ(dialogs.lastMessage(), "Current entry will not be saved! Do you want to continue?");
    EXPECT_EQ(w.txtCode->text(), "NEW");
    dialogs.answer(vb::vbYes, "Current entry will not be saved! Do you want to");
    w.cmdCancel->click();
    EXPECT_EQ(w.txtCode->text(), "");
    EXPECT_EQ(w.tabBuild->currentIndex(), 0);
    const size_t asked = dialogs.messages().size();
    w.cmdCancel->click();  // nothing under way: no question
    EXPECT_EQ(dialogs.messages().size(), asked);
}

TEST_F(Interpretations, EditDoesNothingOnAnEmptyList) {
    support::typeInto(w.txtSearch, QStringLiteral("zz"));
    ASSERT_EQ(w.grdTable->Rows(), 1);
    w.cmdEdit->click();
    EXPECT_EQ(w.tabBuild->currentIndex(), 0);
    EXPECT_EQ(w.txtCode->text(), "");
}

TEST_F(Interpretations, TheSectionIsPickedFromTheSectionsListingAndAnAbandonedPickChangesNothing) {
    w.cmdNew->click();
    support::typeInto(w.txtSectionID, QStringLiteral("GY"));
    dialogs.onModal([](QWidget* list) { support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return); });
    support::pressKey(w.txtSectionID, Qt::Key_Return);
    EXPECT_EQ(w.txtSectionID->text(), "GYU");
    EXPECT_EQ(w.txtSection->text(), "GYNECOLOGIC ULTRASOUND");
    dialogs.onModal([](QWidget* list) { support::find<QPushButton>(list, QStringLiteral("cmdClose"))->click(); });
    w.cmdSection->click();
    EXPECT_EQ(w.txtSectionID->text(), "GYU");
    EXPECT_EQ(w.txtSection->text(), "GYNECOLOGIC ULTRASOUND");
}

// The description is the list's second column, read by its place; where the database's list is
// searched by the description alone, the whole list gives the code's row. A description changed
// at two workstations is then asked about, and nothing is written.
TEST_F(Interpretations, TheDescriptionComparedIsTheListsAlsoWhereTheListIsNotSearchedByCode) {
    int listed = 0;
    const support::ReplacedProcedure byDescription(QStringLiteral("RADIOLOGY..spOB_ViewInterpretation"), 2, 2, [&](db::ProcCall& c) {
        ++listed;
        return c.query(QStringLiteral("select Code, Description, SectionID from RADIOLOGY.tbOBInterpretation "
                                      "where RevenueID = ?1 and substr(Description, 1, length(?2)) = ?2 order by Code"),
                       {c.trimmed(0), c.trimmed(1)});
    });
    masters::InterpretationMaster mine(session.conn());
    const masters::StoredInterpretation loaded = mine.read(QStringLiteral("0003"));
    ASSERT_TRUE(loaded.hasDescription);
    EXPECT_EQ(loaded.Description, "MYOMA UTERI");
    EXPECT_EQ(listed, 2);  // by the code (nothing), then the whole list

    exec("update RADIOLOGY.tbOBInterpretation set Description = 'MYOMA UTERI, SUBSEROUS' where Code = '0003'");
    const masters::InterpretationEntry entry{QStringLiteral("0003"), QStringLiteral("MYOMA UTERI, INTRAMURAL"), loaded.SectionID,
                                             loaded.Interpretation};
    db::ShownRecord expected = masters::InterpretationMaster::Shown(loaded);
    expected.enter(masters::InterpretationMaster::Shown(entry));
    const db::WriteBack saved = mine.save(entry, expected);
    ASSERT_EQ(saved.kind, db::WriteBack::Changed);
    ASSERT_EQ(saved.changes.size(), 1);
    EXPECT_EQ(saved.changes.front().label, "Description");
    EXPECT_EQ(saved.changes.front().now, "MYOMA UTERI, SUBSEROUS");
    EXPECT_EQ(scalar("select Description from RADIOLOGY..tbOBInterpretation where Code = '0003'"), "MYOMA UTERI, SUBSEROUS");
}
