// The free-typed result found again through the result inquiry: opening states, corrections,
// reprints and verification.
#include "RoadsFixture.h"

#include "db/Procedures.h"
#include "report/Document.h"
#include "results/free/frmRetrieve.h"
#include "results/roads/ResultRoads.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using roads_test::RoadsTest;

namespace {

// Shows the retrieval window on a request and runs `action` while it is up.
void retrieve(const QString& requestNum, support::ScriptedDialogs& dlg, const std::function<void(frmRetrieve&)>& action) {
    // The request number is set before the modal showing, and `action` runs from the onModal
    // handler while the window is up; the window lives only for this call.
    frmRetrieve w;
    w.setRequestNum(requestNum);
    dlg.onModal([&](QWidget*) { action(w); });
    vb::showModal(&w);
}

// The report viewer: its first page, kept for the test.
std::function<void(QWidget*)> keepPage(QString& page) {
    // The handler keeps `page` by reference, so the caller's string must outlive the modal it is
    // registered for. It reads the first page of the last report document, which is the one the
    // viewer was opened on.
    return [&page](QWidget*) { page = report::lastDocument()->pageText(0); };
}

}  // namespace

// The whole inquiry road is scripted: the patient list (search DELA, pick H001), then that
// patient's results (pick 2003), then the retrieval window. Each onModal handler is used by the
// next window shown, in this order.
TEST_F(RoadsTest, InquiryOpensTheFreeTypedResultAndASaveRecordsItsEmptyCode) {
    support::ScriptedDialogs script;
    script.onModal([](QWidget* list) {
        support::typeInto(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), QStringLiteral("DELA"));
        support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return);
        roads_test::pickIn("frmResultMaster", 1, QStringLiteral("H001"))(list);
    });
    script.onModal(roads_test::pickIn("frmResultsFile", 1, QStringLiteral("2003")));
    script.onModal([](QWidget* window) {
        auto* w = qobject_cast<frmRetrieve*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtTransNo->text(), "2003");
        EXPECT_EQ(w->txtInterpret->toPlainText(), "NO MASS SEEN.");
        EXPECT_EQ(w->rtfRemarks->toPlainText(), "FOLLOW UP IN 6 MONTHS");
        EXPECT_EQ(w->txtRadio->text(), "JOSE MARIA REYES");
        EXPECT_EQ(w->txtRadio2->text(), "ANNA CRUZ LIM");
        // This shows the stored result date 2025-01-06 as MM/dd/yyyy, not the 2025-01-05
        // transaction date.
        EXPECT_EQ(w->txtTransDate->text(), "01/06/2025");
        EXPECT_EQ(w->lblRemarks->text(), "");
        EXPECT_TRUE(w->cmdSave->isEnabled());
        w->txtInterpret->moveCursor(QTextCursor::End);
        // The apostrophe typed here is stored and sent as a backquote ("PATIENT`S"), as the checks
        // below show.
        support::typeInto(w->txtInterpret, QStringLiteral(" PATIENT'S CHOICE."));
        w->cmdSave->click();
        EXPECT_FALSE(w->isVisible());
    });
    results::ResultInquiryRoad();
    EXPECT_TRUE(script.allAnswersUsed());
    EXPECT_EQ(scalar(QStringLiteral("select Interpretation from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")),
              "NO MASS SEEN. PATIENT`S CHOICE.");
    EXPECT_EQ(scalar(QStringLiteral("select CoRadCode from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")), "R02");
    // The request's FormType stays the empty string it had; formTypeOf returns "<null>" for a
    // NULL, so the save writes no NULL there.
    EXPECT_EQ(formTypeOf(2003), "");
    // The arguments run: request, radiologist R01, doctor D01, interpretation, remarks,
    // co-radiologist R02, result date. Exactly one such save is sent.
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2 '2003','R01','D01','NO MASS SEEN. PATIENT`S CHOICE.',"
                                                  "'FOLLOW UP IN 6 MONTHS','R02','01/06/2025'")});
    EXPECT_TRUE(sentStarting(QStringLiteral("Radiology..spRadio_UpdateFileNumber")).empty());  // the file number was not touched
}

// Request 2008 was verified by E2002, whose name comes from tbCoEmployee. The window shows it
// read-only with Save and Verify disabled and cmdPrint hidden. Only cmdPriny1 reprints, sending
// one print statement and no save.
TEST_F(RoadsTest, VerifiedResultOpensReadOnlyAndItsReprintNamesTheVerifier) {
    support::ScriptedDialogs dlg;
    QString page;
    retrieve(QStringLiteral("2008"), dlg, [&](frmRetrieve& w) {
        EXPECT_EQ(w.lblRemarks->text(), "Verified by: TAN, VERA MAE");
        EXPECT_TRUE(w.txtInterpret->isReadOnly());
        EXPECT_TRUE(w.rtfRemarks->isReadOnly());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdVerifyPrint->isEnabled());
        EXPECT_FALSE(w.cmdPrint->isVisible());
        EXPECT_TRUE(w.cmdPriny1->isVisible());
        // This is registered inside the action because the report viewer opens only on the click,
        // after the retrieval window's own handler has been used.
        dlg.onModal(keepPage(page));
        w.cmdPriny1->click();
    });
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2")).empty());
    ASSERT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spMRI_ResultPrint")).size(), 1u);
    EXPECT_TRUE(page.contains(QStringLiteral("Verified by: TAN, VERA MAE"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("BENIGN CYST."))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("BAUTISTA, ELENA"))) << page.toStdString();
}

TEST_F(RoadsTest, VerifyPrintRecordsTheVerifierByTheServersClockAndPrintsItsName) {
    // The server clock is fixed at 2025-02-03 14:05 so VerifyDate can be compared exactly. It is
    // reset after the retrieval so later tests read the normal clock.
    db::setServerClock([] { return QDateTime(QDate(2025, 2, 3), QTime(14, 5)); });
    support::ScriptedDialogs dlg;
    QString page;
    retrieve(QStringLiteral("2003"), dlg, [&](frmRetrieve& w) {
        dlg.answer(vb::vbOK);  // what was verified
        dlg.onModal(keepPage(page));
        w.cmdVerifyPrint->click();
        EXPECT_FALSE(w.isVisible());
    });
    db::setServerClock({});
    // The file and control numbers come from request 2003's stored row (30001, 0000000004).
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"The result of Request No. 2003 is verified: File No. 30001, Control No. 0000000004."});
    // The verifier recorded is the logged-in user E1001, not the result's earlier verifier field,
    // and the print names that user as CRUZ, ANA LOPEZ.
    EXPECT_EQ(scalar(QStringLiteral("select VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")), "E1001");
    EXPECT_EQ(scalar(QStringLiteral("select VerifyDate from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")), "02/03/2025 2:05:00 PM");
    EXPECT_TRUE(page.contains(QStringLiteral("Verified by: CRUZ, ANA LOPEZ"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("(R01)"))) << page.toStdString();  // the verified radiologist's code
}

// Request 2001 has no tbKRAVResult row. The result date therefore comes from the request's
// TransDate (2025-01-10), the X-ray number from the patient's UltraNum, and the address from
// HouseStreet, Town and Province, with the NULL Barangay left out.
TEST_F(RoadsTest, RetrievalWithoutAStoredResultTakesTheRequestDateAndThePatientsFileNumber) {
    support::ScriptedDialogs dlg;
    retrieve(QStringLiteral("2001"), dlg, [&](frmRetrieve& w) {
        EXPECT_EQ(w.lblRemarks->text(), "Interpretation");
        EXPECT_EQ(w.dtpResultDate->date(), QDate(2025, 1, 10));
        EXPECT_EQ(w.txtXrayNo->text(), "U-7001");
        EXPECT_EQ(w.txtAddress->text(), "12 ROSE ST., MARISOL CITY, ISLA VERDE");
        w.txtRadioID->setText(QStringLiteral("R01"));
        // " U-7001 " equals the stored number once its blanks are trimmed, so the first print
        // sends no file-number update. Each of the two prints after U-7002 sends one, giving two
        // updates and three print statements. Each print opens a viewer, hence one empty handler
        // per click.
        w.txtXrayNo->setText(QStringLiteral(" U-7001 "));  // the same number with blanks: no update
        dlg.onModal([](QWidget*) {});
        w.cmdPrint->click();
        w.txtXrayNo->setText(QStringLiteral("U-7002"));
        dlg.onModal([](QWidget*) {});
        dlg.onModal([](QWidget*) {});
        w.cmdPrint->click();
        w.cmdPrint->click();
    });
    EXPECT_EQ(scalar(QStringLiteral("select ResultDate from RADIOLOGY..tbKRAVResult where RequestNum = '2001'")), "01/10/2025");
    EXPECT_EQ(sentStarting(QStringLiteral("Radiology..spRadio_UpdateFileNumber")),
              (std::vector<QString>(2, QStringLiteral("Radiology..spRadio_UpdateFileNumber 'H001','U-7002','2001'"))));
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spOB_ResultPrint")).size(), 3u);
}

TEST_F(RoadsTest, RadiologistQuestionAnsweredNoWritesNothing) {
    // RadCode is cleared through the arranging connection, so the window opens with no
    // radiologist.
    checker->execute(db::sql(QStringLiteral("update RADIOLOGY..tbKRAVResult set RadCode = NULL where RequestNum = '2003'")));
    support::ScriptedDialogs dlg;
    retrieve(QStringLiteral("2003"), dlg, [&](frmRetrieve& w) {
        // Each button asks about the missing radiologist first. Answering No stops that button
        // before anything is written, so the window stays open after all three and exactly three
        // messages are shown.
        for (QPushButton* b : {w.cmdVerifyPrint, w.cmdPrint, w.cmdSave}) {
            dlg.answer(vb::vbNo, "Please fill up the entry for the RADIOLOGIST.");
            b->click();
        }
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(dlg.messages().size(), 3u);
    EXPECT_TRUE(dlg.lastMessage().startsWith(QStringLiteral("Please fill up the entry for the RADIOLOGIST. Do you want")));
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2")).empty());
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spMRI_VerifyResult")).empty());
}

// Request 2007 is cancelled (Status C), and its result row is inserted directly for patient H004.
// Opening it leads to the request search, where DELA CRUZ's 2001 (H001) is picked. That pick is
// refused with a message, and nothing is saved.
TEST_F(RoadsTest, RetrievalRefusesARequestOfAnotherPatientPickedInItsPlace) {
    // The result of a request that the request search no longer finds (it was cancelled).
    checker->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbKRAVResult (RequestNum, HospNum, Interpretation) "
                                            "values ('2007', 'H004', 'OLD TEXT')")));
    support::ScriptedDialogs dlg;
    frmRetrieve w;
    w.setRequestNum(QStringLiteral("2007"));
    // The first modal handler expects the window it is handed to be hidden by the time it runs.
    dlg.onModal([](QWidget* window) { EXPECT_FALSE(window->isVisible()); });
    dlg.onModal([](QWidget* list) {  // DELA CRUZ's request
        auto* box = support::find<QLineEdit>(list, QStringLiteral("txtSearch"));
        box->setText(QStringLiteral("DELA"));
        support::pressKey(box, Qt::Key_Return);
        roads_test::pickIn("frmSearchRequest", 1, QStringLiteral("2001"))(list);
    });
    dlg.answer(vb::vbOK);
    vb::showModal(&w);
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(dlg.lastMessage(), "The request picked belongs to another patient.");
    EXPECT_FALSE(w.Saved());
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2")).empty());
}
