// Free-typed result entry: a request found by name, its result typed, saved, printed and verified.
#include "RoadsFixture.h"

#include "report/Document.h"
#include "films/frmFilmsUsedEntry.h"
#include "results/free/frmEntry.h"
#include "vb/FlexGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QStatusBar>
#include <QTextEdit>

using roads_test::RoadsTest;

namespace {

// In the entry window: the request of DELA CRUZ by her name, through the request list.
void loadDelaCruz(frmEntry& w, support::ScriptedDialogs& dlg) {
    dlg.onModal([](QWidget* list) {
        auto* box = support::find<QLineEdit>(list, QStringLiteral("txtSearch"));
        EXPECT_EQ(box->text(), "DELA");
        roads_test::pickIn("frmSearchRequest", 1, QStringLiteral("2001"))(list);
    });
    support::typeInto(w.txtSname, QStringLiteral("DELA"));
    support::pressKey(w.txtSname, Qt::Key_Return);
}

}  // namespace

TEST_F(RoadsTest, EntrySavesPrintsAndClearsForTheNextPatient) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    QString page, caption;
    dlg.onModal([&](QWidget*) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.txtRadioID->text(), "R01");
        loadDelaCruz(w, dlg);
        EXPECT_EQ(w.txtTransNo->text(), "2001");
        EXPECT_EQ(w.txtTest->text(), "PELVIC ULTRASOUND (OBSTETRIC)");
        EXPECT_EQ(w.txtInterpret->toPlainText(), "PELVIC ULTRASOUND (OBSTETRIC)");
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_TRUE(w.txtSname->isReadOnly());
        EXPECT_EQ(w.txtXrayNo->text(), "30001");
        EXPECT_EQ(w.dtpResultDate->date(), QDate(2025, 1, 10));  // the request's date, not today
        w.txtInterpret->clear();
        EXPECT_FALSE(w.cmdSave->isEnabled());
        support::typeInto(w.txtInterpret, QStringLiteral("NORMAL. PATIENT'S FIRST SCAN."));
        EXPECT_TRUE(w.cmdPrint->isEnabled());
        w.rtfRemarks->setPlainText(QStringLiteral("REPEAT IN 4 WEEKS"));
        w.txtRadioID2->setText(QStringLiteral("R02"));
        w.txtRadio2->setText(QStringLiteral("ANNA CRUZ LIM"));
        dlg.onModal([&](QWidget* viewer) {
            caption = viewer->windowTitle();
            page = report::lastDocument()->pageText(0);
        });
        w.cmdPrint->click();
        // Empty for the next patient, the co-radiologist and remarks included.
        for (QLineEdit* box : {w.txtSname, w.txtTransNo, w.txtRadioID, w.txtRadioID2, w.txtRadio2}) EXPECT_EQ(box->text(), "");
        EXPECT_EQ(w.rtfRemarks->toPlainText(), "");
        EXPECT_FALSE(w.txtSname->isReadOnly());
        EXPECT_FALSE(w.cmdCoded->isEnabled());
        EXPECT_TRUE(w.isVisible());
    });
    vb::showModal(&w);
    EXPECT_TRUE(dlg.allAnswersUsed());
    const auto saves = sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveResult"));
    ASSERT_EQ(saves.size(), 1u);
    // Filed past 2003's 30001/0000000004, whatever number the window showed.
    EXPECT_EQ(saves[0], "RADIOLOGY..spOB_SaveResult 'H001','2501001','2001','WC001','01/10/2025','01/10/2025','','R01',"
                        "'NORMAL. PATIENT`S FIRST SCAN.','','E1001','','','','','','30001','0000000005','','PELVIC ULTRASOUND "
                        "(OBSTETRIC)','R02','REPEAT IN 4 WEEKS'");
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spRadio_SaveComm_AutoPrint")).size(), 1u);
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spOB_ResultPrint")).size(), 1u);
    EXPECT_EQ(caption, "Result: DELA CRUZ, MARIA SANTOS");
    EXPECT_TRUE(page.contains(QStringLiteral("NORMAL. PATIENT`S FIRST SCAN."))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("JOSE MARIA REYES, M.D., FPCR"))) << page.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select Interpretation from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")),
              "NORMAL. PATIENT`S FIRST SCAN.");
    // The request line is answered (the stand-in's own mark).
    EXPECT_EQ(scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where RequestNum = 2001")), "R");
}

TEST_F(RoadsTest, EntryVerifyPrintVerifiesPrintsTheRadiologistsCodeAndCloses) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    QString page;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        dlg.answer(vb::vbOK);  // what was verified
        dlg.onModal([&](QWidget*) { page = report::lastDocument()->pageText(0); });
        w.cmdVerifyPrint->click();
        EXPECT_FALSE(w.isVisible());
    });
    vb::showModal(&w);
    // What was verified, and nothing more: closing the emptied window asks nothing.
    // Filed past 2003's 30001/0000000004.
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"The result of Request No. 2001 is verified: File No. 30001, Control No. 0000000005."});
    EXPECT_EQ(scalar(QStringLiteral("select VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "E1001");
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spMRI_ResultPrint")).size(), 1u);
    EXPECT_TRUE(page.contains(QStringLiteral("(R01)"))) << page.toStdString();
}

TEST_F(RoadsTest, EntryWritesNothingWithoutALoadedRequest) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    dlg.onModal([&](QWidget*) {
        support::typeInto(w.txtInterpret, QStringLiteral("TEXT WITHOUT A PATIENT"));
        ASSERT_TRUE(w.cmdSave->isEnabled());
        for (QPushButton* b : {w.cmdSave, w.cmdPrint, w.cmdVerifyPrint}) {
            dlg.answer(vb::vbOK);
            b->click();
        }
        EXPECT_TRUE(w.isVisible());
    });
    vb::showModal(&w);
    EXPECT_EQ(dlg.messages().size(), 3u);
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveResult")).empty());
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spMRI_VerifyResult")).empty());
}

TEST_F(RoadsTest, EntryCodedListPutsThePatientSearchBackAsItWas) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    ::session().PatientSearch->setSectionID(QStringLiteral("OBU"));
    dlg.onModal([&](QWidget*) {
        dlg.onModal([](QWidget* list) { EXPECT_TRUE(list->isVisible()); });  // closed without a pick
        w.cmdCoded->click();
    });
    vb::showModal(&w);
    EXPECT_EQ(::session().PatientSearch->RevenueID(), "WC");
    EXPECT_EQ(::session().PatientSearch->SectionID(), "OBU");
}

TEST_F(RoadsTest, EntryClosingWithAPatientAsksFirst) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        dlg.answer(vb::vbNo, "Abandon current entry?");
        w.cmdCancel->click();
        EXPECT_TRUE(w.isVisible());
        dlg.answer(vb::vbYes, "Abandon current entry?");
        w.cmdCancel->click();
        EXPECT_FALSE(w.isVisible());
    });
    vb::showModal(&w);
    EXPECT_EQ(dlg.messages(), (std::vector<QString>(2, QStringLiteral("Abandon current entry?"))));
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveResult")).empty());
}

TEST_F(RoadsTest, EntryFileNumberRules) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        EXPECT_EQ(w.txtControlNum->text(), "0000000001");
        w.txtXrayNo->setText(QStringLiteral("NEW-1"));
        support::pressKey(w.txtXrayNo, Qt::Key_Return);
        EXPECT_EQ(w.txtControlNum->text(), "0000000001");
        checker->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, "
                                                "FirstName, MiddleName, ControlNum) values ('WC', '30009', 'H003', 'LUNA', 'ROSA', 'PEREZ', 6)")));
        w.txtXrayNo->setText(QStringLiteral("30009"));
        dlg.answer(vb::vbNo, "The File Num. 30009 is assigned to LUNA, ROSA");
        support::pressKey(w.txtXrayNo, Qt::Key_Return);
        EXPECT_EQ(w.txtControlNum->text(), "0000000001");
        dlg.answer(vb::vbYes, "The File Num. 30009 is assigned to LUNA, ROSA");
        support::pressKey(w.txtXrayNo, Qt::Key_Return);
        EXPECT_EQ(w.txtControlNum->text(), "0000000007");
        dlg.answer(vb::vbYes, "Abandon current entry?");  // closing: "Abandon current entry?"
    });
    vb::showModal(&w);
    EXPECT_EQ(dlg.messages().front(),
              "The File Num. 30009 is assigned to LUNA, ROSA PEREZ. Do you want to continue to use this number?");
}

// The file-number box as a user retypes it: everything selected by the keyboard, the new number
// typed over it.
static void retypeFileNum(frmEntry& w, const QString& number) {
    w.txtXrayNo->setFocus();
    QTest::keyClick(w.txtXrayNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.txtXrayNo, number);
}

// Another patient's number typed and saved without Enter gets the question at save, as on the
// result sheets: No saves nothing; Yes files the result under it with that file's next control number.
TEST_F(RoadsTest, EntryAnotherPatientsNumberTypedWithoutEnterIsAskedAboutAtSave) {
    checker->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, "
                                            "FirstName, MiddleName, ControlNum) values ('WC', '30009', 'H003', 'LUNA', 'ROSA', 'PEREZ', 6)")));
    const QString question =
        QStringLiteral("The File Num. 30009 is assigned to LUNA, ROSA PEREZ. Do you want to continue to use this number?");
    support::ScriptedDialogs dlg;
    frmEntry w;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        retypeFileNum(w, QStringLiteral("30009"));
        dlg.answer(vb::vbNo, "The File Num. 30009 is assigned to LUNA, ROSA");
        w.cmdSave->click();
        EXPECT_EQ(w.txtTransNo->text(), "2001");  // nothing saved: the request stays
        EXPECT_EQ(w.focusWidget(), w.txtXrayNo);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "0");
        dlg.answer(vb::vbYes, "The File Num. 30009 is assigned to LUNA, ROSA");
        w.cmdSave->click();
        EXPECT_EQ(w.txtTransNo->text(), "");  // saved and cleared
    });
    vb::showModal(&w);
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{question, question}));
    EXPECT_EQ(scalar(QStringLiteral("select FileNum from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "30009");
    EXPECT_EQ(scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "0000000007");
}

// A number taken here as new, filed for another patient at another workstation before the save:
// the save names it and writes nothing.
TEST_F(RoadsTest, EntryNewNumberFiledMeanwhileAtAnotherWorkstationIsNamedAndNothingIsSaved) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        retypeFileNum(w, QStringLiteral("55555"));
        support::pressKey(w.txtXrayNo, Qt::Key_Return);
        EXPECT_EQ(w.txtControlNum->text(), "0000000001");  // new here
        checker->execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_FileNumUpdate"),
                                  {QStringLiteral("WC"), QStringLiteral("55555"), QStringLiteral("H003"), QStringLiteral("LUNA"),
                                   QStringLiteral("ROSA"), QStringLiteral("PEREZ")}));
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        EXPECT_EQ(w.txtTransNo->text(), "2001");
        EXPECT_EQ(w.focusWidget(), w.txtXrayNo);
        // Now known as hers: Save/Print asks as for any other patient's number; No saves nothing.
        dlg.answer(vb::vbNo, "The File Num. 55555 is assigned to LUNA, ROSA");
        w.cmdPrint->click();
        EXPECT_EQ(w.txtTransNo->text(), "2001");
        dlg.answer(vb::vbYes, "Abandon current entry?");  // closing: "Abandon current entry?"
    });
    vb::showModal(&w);
    ASSERT_EQ(dlg.messages().size(), 3u);
    EXPECT_EQ(dlg.messages()[1],
              "The File Num. 55555 is assigned to LUNA, ROSA PEREZ. Do you want to continue to use this number?");
    EXPECT_EQ(dlg.messages()[0],
              "The File Num. 55555 was filed for LUNA, ROSA PEREZ at another workstation after it was taken here as a new "
              "number. Nothing was saved.");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "0");
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveResult")).empty());
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_ResultPrint")).empty());
}

TEST_F(RoadsTest, EntryFilmsUsedKeepsWhatTheEditorHandsBackUntilCleared) {
    support::ScriptedDialogs dlg;
    frmEntry w;
    QString editedRequest;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        // Closed without saving: the counts stay as they were.
        dlg.onModal([](QWidget* d) { qobject_cast<frmFilmsUsedEntry*>(d)->cmdClose->click(); });
        w.cmdFilms->click();
        EXPECT_EQ(w.FilmsUsed(), (std::array<int, 7>{}));
        dlg.onModal([&](QWidget* d) {
            auto* films = qobject_cast<frmFilmsUsedEntry*>(d);
            ASSERT_NE(films, nullptr);
            editedRequest = films->RequestNum();
            films->grdTable->setTextMatrix(1, 2, QStringLiteral("2"));
            films->grdTable->setTextMatrix(5, 2, QStringLiteral("1"));
            films->cmdSave->click();
        });
        w.cmdFilms->click();
        EXPECT_EQ(w.FilmsUsed(), (std::array<int, 7>{2, 0, 0, 0, 1, 0, 0}));
        w.ClearResultEntry();
        EXPECT_EQ(w.FilmsUsed(), (std::array<int, 7>{}));
    });
    vb::showModal(&w);
    EXPECT_EQ(editedRequest, "2001");
}

// Two results of one patient filed under one file number take one control number each, also when
// another workstation saves the second while this window has the first open; the number is drawn
// at the save, past the results already stored under the file number (30001/4 for 2003 here).
// A result saved again under its number keeps it, an older one too.
TEST_F(RoadsTest, EntryResultsUnderOneFileNumberTakeOneControlNumberEach) {
    // Her second pending request, arranged in the stand-in's own rows.
    checker->execute(db::sql(QStringLiteral(
        "insert into RADIOLOGY..tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, "
        "TransDate, Status) values (2009, 'C2009W', 'H001', '2501001', 'WC', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', "
        "'2025-01-11 09:00:00', 'W')")));
    const auto storedNumbers = [&](const char* request) {
        return scalar(QStringLiteral("select FileNum || '/' || ControlNum from RADIOLOGY..tbKRAVResult where RequestNum = '%1'")
                          .arg(QString::fromLatin1(request)));
    };
    // What the other workstation's entry window holds for 2009: the number it showed.
    const results::FreeResult other{QStringLiteral("H001"), QStringLiteral("2501001"), QStringLiteral("2009"), QStringLiteral("WC001"),
                                    QStringLiteral("01/11/2025"), QStringLiteral("01/11/2025"), QString(), QStringLiteral("R01"),
                                    QStringLiteral("SECOND SCAN."), QString(), QStringLiteral("30001"), QStringLiteral("0000000001"),
                                    QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC)"), QString(), QString(), QString()};
    support::ScriptedDialogs dlg;
    frmEntry w;
    QString printedControl;
    dlg.onModal([&](QWidget*) {
        loadDelaCruz(w, dlg);
        EXPECT_EQ(w.txtXrayNo->text(), "30001");
        support::typeInto(w.txtInterpret, QStringLiteral(" FIRST SCAN."));
        const auto otherWorkstation = db.openAnother();
        ASSERT_TRUE(results::FreeResultStore(*otherWorkstation).Save(other, {}).saved());
        dlg.onModal([&](QWidget*) { printedControl = scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbKRAVResultPrint")); });
        w.cmdPrint->click();
        w.close();  // empty again: nothing to abandon
    });
    vb::showModal(&w);
    EXPECT_EQ(storedNumbers("2009"), "30001/0000000005");
    EXPECT_EQ(storedNumbers("2001"), "30001/0000000006");
    EXPECT_EQ(printedControl, "0000000006");  // the print names the number the result was filed with
    // Saved again, each keeps its number: 2009 from its own window, and 2003, stored before.
    const results::FreeResultStore store(*::session().CurrentUser->SQLConnection());
    ASSERT_TRUE(store.Save(other, store.Shown(other.RequestNum)).saved());
    results::FreeResult older = other;
    older.RequestNum = QStringLiteral("2003");
    older.ControlNum = QStringLiteral("0000000007");
    ASSERT_TRUE(store.Save(older, store.Shown(older.RequestNum)).saved());
    EXPECT_EQ(storedNumbers("2009"), "30001/0000000005");
    EXPECT_EQ(storedNumbers("2003"), "30001/0000000004");
}
