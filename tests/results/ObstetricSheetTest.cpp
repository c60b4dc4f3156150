// The obstetric report on the result sheet: opened on a request as the result roads open it,
// filled, saved (file number, store, format code, audit), reopened and printed.
#include "SheetFixture.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/frmObstetrics.h"
#include "richtext/RichTextBox.h"
#include "richtext/Rtf.h"

#include "vb/DateBox.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>

using namespace results_test;
using support::find;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Fixture for the obstetric sheet, opened with form type "2" on kRequest; fill and saveOnce take a
// test to a saved result in one step.
class ObstetricSheet : public SheetTest {
protected:
    // Fills a few boxes, the Others text, the interpretation and the co-sonologist.
    static void fill(QWidget* w) {
        // Boxes 0 and 8 are typed key by key so the boxes' key filters run; "3.5" passes box 8's
        // digits-and-point filter.
        QTest::keyClicks(resultBox(w, 0), QStringLiteral("CEPHALIC"));
        QTest::keyClicks(resultBox(w, 8), QStringLiteral("3.5"));
        // Set directly: box 15's spaces show that boxes are saved untrimmed, and box 26's
        // apostrophe must be doubled in the stored procedure call.
        resultBox(w, 15)->setText(QStringLiteral(" 32 WEEKS "));
        resultBox(w, 26)->setText(QStringLiteral("O'NEIL SIGN"));
        find<QTextEdit>(w, QStringLiteral("txtOthers"))->setPlainText(QStringLiteral("Cord around the neck."));
        find<QTextEdit>(w, QStringLiteral("rtfDiagnosis"))->setPlainText(QStringLiteral("SINGLE LIVE FETUS, 32 WEEKS."));
        find<QLineEdit>(w, QStringLiteral("txtRadioID2"))->setText(QStringLiteral("D0125"));
        find<QLineEdit>(w, QStringLiteral("txtRadio2"))->setText(QStringLiteral("LEONORA MACARAEG"));
    }
    // Opens the obstetric sheet on the request, fills it and presses "&Save".
    bool saveOnce() {
        // The handler is queued before showResultSheet, because that call blocks while the sheet
        // is modal and the handler runs while the sheet is up.
        dlg.onModal([](QWidget* w) {
            fill(w);
            find<QPushButton>(w, QStringLiteral("cmdSave"))->click();
        });
        // True here means the sheet was saved; the tests expect false when it is closed as loaded.
        return results::showResultSheet(QStringLiteral("2"), kRequest);
    }
};

TEST_F(ObstetricSheet, OpeningOnARequestFillsTheHeaderFileNumberAndDefaultRadiologist) {
    dlg.onModal([](QWidget* w) {
        // The form type "2" passed to showResultSheet selects the obstetric form.
        EXPECT_EQ(w->objectName(), "frmObstetrics");
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");
        // The last-name box is locked once a request is loaded; after a save it is writable again
        // for the next search.
        EXPECT_TRUE(find<QLineEdit>(w, "txtSname")->isReadOnly());
        EXPECT_EQ(find<QLineEdit>(w, "txtFname")->text(), "ERLINDA");
        EXPECT_EQ(find<QLineEdit>(w, "txtMname")->text(), "CRUZ");
        EXPECT_EQ(find<QLineEdit>(w, "txtHospNo")->text(), kHospNum);
        EXPECT_EQ(find<QLineEdit>(w, "txtAdmNo")->text(), kAdmission);
        EXPECT_EQ(find<QLineEdit>(w, "txtAdmDate")->text(), "11/02/2024");
        EXPECT_EQ(find<QLineEdit>(w, "txtRoomNo")->text(), "402-B");
        EXPECT_EQ(find<QLineEdit>(w, "txtTransNo")->text(), kRequest);
        EXPECT_EQ(find<QLineEdit>(w, "txtTransDate")->text(), "11/03/2024");
        EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "10031");
        // Shown padded to ten digits; the file-number row stores the same number as "42".
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000042");
        EXPECT_EQ(find<QLineEdit>(w, "txtTest")->text(), "PELVIC ULTRASOUND (OBSTETRIC)");
        EXPECT_EQ(find<QLineEdit>(w, "txtDoctorID")->text(), "D0210");
        EXPECT_EQ(find<QLineEdit>(w, "txtDoctor")->text(), "RAFAEL TOLENTINO BUENCAMINO");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0107");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "CORAZON LIWAYWAY VALDERAMA");
        EXPECT_EQ(find<QLineEdit>(w, "txtBirth")->text(), "02/14/1990");
        EXPECT_EQ(find<QLineEdit>(w, "txtAddress")->text(), "4 Camia St., San Roque, MARISOL CITY, ISLA VERDE");
        EXPECT_TRUE(find<QRadioButton>(w, "optCivil2")->isChecked());
        EXPECT_TRUE(find<QRadioButton>(w, "optSex1")->isChecked());
        // The result date starts as the request's date, and the exam date starts as the session's
        // day.
        EXPECT_EQ(find<vb::DateTimeBox>(w, "dtpResultDate")->date(), QDate(2024, 11, 3));
        EXPECT_EQ(find<vb::DateTimeBox>(w, "dtpExamDate")->date(), sessionToday());
        // An in-patient's admitting diagnosis starts the interpretation.
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), "G3P2 pregnancy uterine 30 weeks");
        // Each of the four save roads is offered on a freshly loaded request.
        for (const char* name : {"cmdSave", "cmdSaveVerify", "cmdPrint", "cmdPrintVerify"})
            EXPECT_TRUE(find<QPushButton>(w, name)->isEnabled()) << name;
    });
    // Closed as it was loaded: nothing typed, nothing to abandon, no question.
    EXPECT_FALSE(results::showResultSheet(QStringLiteral("2"), kRequest));
    // Nothing was typed, so the close asks nothing.
    EXPECT_TRUE(dlg.messages().empty());
}

// Request 5002 has an outside doctor, no civil status, no birth date, no request date and no file
// number.
TEST_F(ObstetricSheet, ARequestWithAnOutsidePhysicianAndNoDatesShowsWhatItHas) {
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "O'HARA");
        EXPECT_EQ(find<QLineEdit>(w, "txtDoctor")->text(), "DR. OUTSIDE");  // DoctorID "0"
        EXPECT_TRUE(find<QRadioButton>(w, "optCivil1")->isChecked());     // CivilStatus Null: Single
        EXPECT_EQ(find<QLineEdit>(w, "txtBirth")->text(), "");
        EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "");           // no file number yet
        // With no file number, the control number shown is the first one, 1.
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000001");
        // With no request date, the result date falls back to the session's day.
        EXPECT_EQ(find<vb::DateTimeBox>(w, "dtpResultDate")->date(), sessionToday());
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), "");  // out-patient
    });
    EXPECT_FALSE(results::showResultSheet(QStringLiteral("2"), QStringLiteral("5002")));
    EXPECT_TRUE(dlg.messages().empty());
}

// Checks each write of one Save in the order it is sent, then reads the stored rows back.
TEST_F(ObstetricSheet, SaveSendsFileNumberStoreAndFormatCodeThenTheAuditAndClearsTheSheet) {
    // Collects every field that still holds text, so one failure names all of them.
    QStringList stillOnSheet;
    dlg.onModal([&](QWidget* w) {
        fill(w);
        find<QPushButton>(w, "cmdSave")->click();
        // Cleared for the next patient, the previous patient's co-sonologist and remarks included.
        for (const char* name : {"txtSname", "txtHospNo", "txtXrayNo", "txtRadioID", "txtRadioID2", "txtRadio2", "txtResult0"})
            if (!find<QLineEdit>(w, name)->text().isEmpty()) stillOnSheet << name;
        if (!find<QTextEdit>(w, "txtOthers")->toPlainText().isEmpty()) stillOnSheet << "txtOthers";
        EXPECT_FALSE(find<QLineEdit>(w, "txtSname")->isReadOnly());
        for (const char* name : {"cmdSave", "cmdSaveVerify", "cmdPrint", "cmdPrintVerify"})
            EXPECT_FALSE(find<QPushButton>(w, name)->isEnabled()) << name;
    });
    // True because the sheet was saved before it closed.
    EXPECT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_TRUE(stillOnSheet.isEmpty()) << stillOnSheet.join(' ').toStdString();

    std::vector<QString> saves;
    // db.sent() also holds the loads and lookups made while opening and checking; dropping those
    // leaves only the writes.
    for (const QString& s : db.sent())
        if (!s.startsWith("RADIOLOGY..spOB_LoadRequest") && !s.contains("CheckSectionID") && !s.contains("SearchFileNum") && !s.contains("spSearch_FileNums") &&
            !s.contains("tbPatientHistory") && !s.contains("CheckIfWithResult") && !s.contains("GetResultWomen") &&
            !s.contains("spOB_GetPreviousResult") && !s.contains("spOB_InquiryResult"))
            saves.push_back(s);
    // Exactly four writes: file number, result, form type, then audit.
    ASSERT_EQ(saves.size(), 4u);
    // The file-number update carries revenue code, file number, hospital number and the patient's
    // three names.
    EXPECT_EQ(saves[0], "RADIOLOGY..spRadio_FileNumUpdate 'WC','10031','000200111','MALONZO','ERLINDA','CRUZ'");
    EXPECT_TRUE(saves[1].startsWith("RADIOLOGY..spOB_SaveResultWomens_OB 'WC','000200111','2411002','5001','WC001','D0210',"
                                    "'D0107','D0125','CORAZON LIWAYWAY VALDERAMA','LEONORA MACARAEG','"));
    // values holds the result call's arguments in order.
    const QStringList values = callValues(saves[1]);
    // There are 19 leading arguments, then the 27 boxes, with box n at index 19 + n.
    ASSERT_EQ(values.size(), 19 + 27);
    const QString today = sessionToday().toString("MM/dd/yyyy");
    EXPECT_EQ(values[10], today);  // exam date
    EXPECT_EQ(values[11], today);
    EXPECT_EQ(values[12], today);
    EXPECT_EQ(values[13], "11/03/2024");  // result date: the request's date
    EXPECT_EQ(values[14], "");
    // This is the same user code the audit call names first.
    EXPECT_EQ(values[15], "E1021");
    EXPECT_EQ(values[16], "");
    // The editors go as rich text.
    EXPECT_TRUE(values[17].startsWith("{\\rtf")) << values[17].toStdString();
    EXPECT_EQ(richtext::toPlainText(values[17]), "Cord around the neck.");
    EXPECT_EQ(richtext::toPlainText(values[18]), "SINGLE LIVE FETUS, 32 WEEKS.");
    EXPECT_EQ(values[19], "CEPHALIC");
    EXPECT_EQ(values[19 + 8], "3.5");
    EXPECT_EQ(values[19 + 15], " 32 WEEKS ");  // boxes go out untrimmed
    EXPECT_EQ(values[19 + 26], "O'NEIL SIGN");
    // The apostrophe reaches the call doubled inside its quoted literal.
    EXPECT_THAT(saves[1].toStdString(), HasSubstr("'O''NEIL SIGN'"));
    // FormType takes the form type the sheet was opened with.
    EXPECT_EQ(saves[2], "Update Radiology..tbKRAVRequest Set FormType = '2' where RequestNum = '5001' ");
    EXPECT_EQ(saves[3], "BUILD_FILE..spBuild_LogUserUpdate 'E1021','','SAVE RESULT; HOSPNUM:000200111; IDNUM:2411002'");

    EXPECT_EQ(scalar("select Result8 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "3.5");
    EXPECT_EQ(scalar("select Result15 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), " 32 WEEKS ");
    EXPECT_EQ(scalar("select Result26 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "O'NEIL SIGN");
    EXPECT_EQ(scalar("select convert(varchar, ResultDate, 101) from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "11/03/2024");
    EXPECT_EQ(scalar("select FormType from RADIOLOGY..tbKRAVRequest where RequestNum = 5001"), "2");
    // After a save the request's status reads R.
    EXPECT_EQ(scalar("select Status from RADIOLOGY..tbKRAVRequest where RequestNum = 5001"), "R");
    // Stored unpadded, the same number that shows as "0000000042".
    EXPECT_EQ(scalar("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = '10031'"), "42");
    EXPECT_EQ(scalar("select Activity from BUILD_FILE..tbLogUser"), "SAVE RESULT; HOSPNUM:000200111; IDNUM:2411002");
}

// The sonologist is replaced before the save, so the reload must show the saved sonologist and not
// the section's default.
TEST_F(ObstetricSheet, ReopeningASavedResultReloadsBoxesTextsAndTheSavedSonologist) {
    dlg.onModal([](QWidget* w) {
        fill(w);
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QLineEdit>(w, "txtRadio")->setText("REGINA SANDOVAL");
        // Save/Verify is logged as its own activity.
        find<QPushButton>(w, "cmdSaveVerify")->click();
    });
    ASSERT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_EQ(scalar("select Activity from BUILD_FILE..tbLogUser"), "SAVE VERIFY RESULT; HOSPNUM:000200111; IDNUM:2411002");

    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");
        EXPECT_EQ(resultBox(w, 8)->text(), "3.5");
        EXPECT_EQ(resultBox(w, 15)->text(), " 32 WEEKS ");
        EXPECT_EQ(resultBox(w, 26)->text(), "O'NEIL SIGN");
        // A box never filled comes back empty.
        EXPECT_EQ(resultBox(w, 1)->text(), "");
        EXPECT_EQ(find<QTextEdit>(w, "txtOthers")->toPlainText(), "Cord around the neck.");
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), "SINGLE LIVE FETUS, 32 WEEKS.");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");  // the saved one, not the default
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "REGINA SANDOVAL");
        // The co-sonologist comes back with the result where the database gives it back; else the
        // opening's (none) stays.
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID2")->text(), support::serverShaped() ? "" : "D0125");
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000042");  // the result's own
    });
    // Closed as it was reloaded: nothing to abandon, no question.
    EXPECT_FALSE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_TRUE(dlg.messages().empty());
}

// The request's row giving a control number that is not a number: a reopened result keeps its own
// file number, the control-number box is left empty, and a save files it under that number still.
// Given with no file number, it tells of an old result whose numbers were not kept: neither shows.
TEST_F(ObstetricSheet, AControlNumberNotANumberLeavesTheReopenedResultsFileNumber) {
    // The first save gives the request a result filed under 10031.
    ASSERT_TRUE(saveOnce());
    struct Case {
        const char* name;
        bool withFileNum;
        const char* fileShown;
    };
    // The first case keeps the file number; the second also blanks it.
    for (const Case& c : {Case{"file number given", true, "10031"}, Case{"no file number", false, ""}}) {
        SCOPED_TRACE(c.name);
        // The registered load procedure is kept so the replacement can call it and change its
        // rows.
        const auto stored = db::registeredProcedure(QStringLiteral("RADIOLOGY..spOB_LoadRequest"));
        ASSERT_TRUE(stored.has_value());
        // Declared inside the loop so each case has its own replacement, closing over that case.
        const support::ReplacedProcedure notANumber(
            QStringLiteral("RADIOLOGY..spOB_LoadRequest"), 1, 1, [&c, fn = stored->fn](db::ProcCall& call) {
                // Copies the real rows cell by cell, putting "N/A" in ControlNum and, in the
                // second case, null in FileNum; field names are matched ignoring case.
                db::Recordset rows = fn(call);
                std::vector<QVariant> cells;
                for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                    for (int f = 0; f < rows.fieldCount(); ++f) {
                        const QString name = rows.fieldName(f);
                        if (name.compare(QLatin1String("ControlNum"), Qt::CaseInsensitive) == 0) cells.push_back(QStringLiteral("N/A"));
                        else if (!c.withFileNum && name.compare(QLatin1String("FileNum"), Qt::CaseInsensitive) == 0) cells.push_back(QVariant());
                        else cells.push_back(rows.value(f));
                    }
                return db::Recordset(rows.fieldNames(), std::move(cells));
            });
        // Cleared so sentTo below sees only this reopening's statements.
        db.clearSent();
        dlg.onModal([&c](QWidget* w) {
            EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");
            EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), c.fileShown);
            EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "");
            // Without a file number the case only checks what is shown and closes without saving.
            if (!c.withFileNum) return;
            // Enters the dates the sheet asks for when the database does not return them.
            support::typeDatesNotGivenBack(w);
            find<QPushButton>(w, "cmdSave")->click();
            EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");  // saved and cleared
        });
        // On a server-shaped database this save also asks about the co-sonologist.
        if (c.withFileNum && support::serverShaped()) dlg.answer(vb::vbYes, kCoSonologistQuestion);
        results::showResultSheet(QStringLiteral("2"), kRequest);
        // Each scripted answer was consumed, so no expected question went unasked.
        EXPECT_TRUE(dlg.allAnswersUsed());
        // The update is sent under 10031 even though the control box stayed empty.
        if (c.withFileNum)
            EXPECT_EQ(sentTo("RADIOLOGY..spRadio_FileNumUpdate"),
                      std::vector<QString>{"RADIOLOGY..spRadio_FileNumUpdate 'WC','10031','000200111','MALONZO','ERLINDA','CRUZ'"});
        else
            EXPECT_TRUE(sentTo("RADIOLOGY..spRadio_FileNumUpdate").empty());
    }
}

// The RTF carries escapes, bold and a paragraph break; the expected plain text below shows how
// they read.
TEST_F(ObstetricSheet, RichTextWithApostrophesAndBoldComesBackAsItWasSaved) {
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 The patient\\'27s "
                                       "{\\b cervix} is closed.\\par Se\\u241?ora\\par}");
    dlg.onModal([&](QWidget* w) {
        find<vb::RichTextBox>(w, "rtfDiagnosis")->setTextRTF(rtf);
        find<QPushButton>(w, "cmdSave")->click();
    });
    ASSERT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    // Stored exactly as set, not rebuilt from the editor's contents.
    EXPECT_EQ(scalar("select Interpretation from RADIOLOGY..tbOBResult where RequestNum = '5001'"), rtf);
    dlg.onModal([&](QWidget* w) {
        auto* editor = find<vb::RichTextBox>(w, "rtfDiagnosis");
        // Reloading gives back the same RTF string, not only the same visible text.
        EXPECT_EQ(editor->TextRTF(), rtf);
        EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("The patient's cervix is closed.\nSe\u00f1ora"));
    });
    // Closed without changes, so no question is expected.
    results::showResultSheet(QStringLiteral("2"), kRequest);
    EXPECT_TRUE(dlg.messages().empty());
}

TEST_F(ObstetricSheet, SaveAndPrintPrintsTheResultNamingPatientAndSonologistsButNoVerifierThenClosesWithoutAsking) {
    QString printed;
    dlg.onModal([](QWidget* w) {
        fill(w);
        // Save/Print saves and then opens the report viewer modally, so a second handler is queued
        // for it.
        find<QPushButton>(w, "cmdPrint")->click();
    });
    dlg.onModal([&](QWidget* viewer) {
        EXPECT_EQ(viewer->windowTitle(), "RESULT");
        // The printed text is captured while the viewer is still open.
        printed = printedText();
    });
    // Saved and printed: the sheet closes without asking to abandon what was just saved.
    EXPECT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_TRUE(dlg.messages().empty());
    // The audit names this road as "SAVE/ PRINT".
    EXPECT_EQ(scalar("select Activity from BUILD_FILE..tbLogUser"), "SAVE/ PRINT RESULT; HOSPNUM:000200111; IDNUM:2411002");
    ASSERT_NE(report::lastDocument(), nullptr);
    EXPECT_EQ(report::lastDocument()->fileName(), "RadioResultWomens_OB.rpt");
    // The print carries the header, the patient, the boxes, both texts, the sonologist and page
    // numbering.
    for (const char* text : {"SAINT BRENDALE MEDICAL CENTER", "OBSTETRICS & GYNECOLOGY", "OBSTETRIC REPORT",
                             "MALONZO, ERLINDA CRUZ (000200111)", "Presentation\tCEPHALIC", "O'NEIL SIGN",
                             "Cord around the neck.", "SINGLE LIVE FETUS, 32 WEEKS.", "Sonologist: CORAZON LIWAYWAY VALDERAMA",
                             "Page 1 of"})
        EXPECT_THAT(printed.toStdString(), HasSubstr(text));
    // The co-sonologist just saved is printed, whether or not the database gives it back.
    EXPECT_THAT(printed.toStdString(), HasSubstr("Co-Sonologist: LEONORA MACARAEG"));
    // A plain Save/Print verifies nothing: the user who saved is not printed as the verifier.
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Verified by")));
}

// Print/Verify hides the sheet before the viewer opens, and the viewer's handler still finds the
// report file.
TEST_F(ObstetricSheet, PrintVerifySavesFirstThenPrintsAndClosesWithoutAsking) {
    dlg.onModal([](QWidget* w) {
        fill(w);
        find<QPushButton>(w, "cmdPrintVerify")->click();
        EXPECT_FALSE(w->isVisible());
    });
    dlg.onModal([](QWidget*) {
        EXPECT_EQ(report::lastDocument()->fileName(), "RadioResultWomens_OB.rpt");
    });
    EXPECT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_EQ(scalar("select Activity from BUILD_FILE..tbLogUser"), "PRINT/VERIFY RESULT; HOSPNUM:000200111; IDNUM:2411002");
    // The save happened before the print: box 0 is stored.
    EXPECT_EQ(scalar("select Result0 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "CEPHALIC");
}

// After a save the sheet is cleared and the last-name box is writable, so a request number typed
// there and F1 loads that request.
TEST_F(ObstetricSheet, F1InTheLastNameBoxAfterASaveLoadsAnotherRequestButOffersNoSave) {
    dlg.onModal([](QWidget* w) {
        fill(w);
        find<QPushButton>(w, "cmdSave")->click();
        auto* last = find<QLineEdit>(w, "txtSname");
        last->setText("5002");
        QTest::keyClick(last, Qt::Key_F1);
        // "5002" was taken as a request number, and that request's patient is loaded and locked.
        EXPECT_EQ(last->text(), "O'HARA");
        EXPECT_TRUE(last->isReadOnly());
        EXPECT_EQ(find<QLineEdit>(w, "txtTransNo")->text(), "5002");
        // The keyboard goes to the file number, the first box to check on the new request.
        EXPECT_EQ(w->focusWidget(), find<QLineEdit>(w, "txtXrayNo"));
        // A request loaded by F1 offers no save button.
        for (const char* name : {"cmdSave", "cmdSaveVerify", "cmdPrint", "cmdPrintVerify"})
            EXPECT_FALSE(find<QPushButton>(w, name)->isEnabled()) << name;
    });
    // The loaded request counts as an entry, so the close asks to abandon it.
    dlg.answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet(QStringLiteral("2"), kRequest);
    // The search carries '0', the revenue code and the typed request number.
    EXPECT_EQ(sentTo("RADIOLOGY..spOB_SearchRequest"), std::vector<QString>{"RADIOLOGY..spOB_SearchRequest '0','WC','5002'"});
}

// Clearing the radiologist code makes Save ask whether to save without one; No stops the save.
TEST_F(ObstetricSheet, NoToTheRadiologistQuestionSavesNothing) {
    dlg.onModal([](QWidget* w) {
        find<QLineEdit>(w, "txtRadioID")->clear();
        find<QPushButton>(w, "cmdSave")->click();
        // The sheet keeps the patient because nothing was saved.
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");
    });
    // Answers are consumed in order: No for the radiologist question, then Yes for the abandon
    // question at close.
    dlg.answer(vb::vbNo, "Please fill up the entry for the RADIOLOGIST.").answer(vb::vbYes, "Abandon current entry?");
    // False because the sheet closed without a save.
    EXPECT_FALSE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_EQ(dlg.messages().front(),
              "Please fill up the entry for the RADIOLOGIST. Do you want to save the entry without a Radiologist?");
    // Neither the result nor the file number was written.
    EXPECT_TRUE(sentTo("RADIOLOGY..spOB_SaveResultWomens_OB").empty());
    EXPECT_TRUE(sentTo("RADIOLOGY..spRadio_FileNumUpdate").empty());
}

// Closing with an unsaved entry asks to abandon it; No keeps the sheet up.
TEST_F(ObstetricSheet, ClosingWithNoKeepsTheSheetAndEnablesTheSaveButtonsAgain) {
    dlg.onModal([](QWidget* w) {
        QTest::keyClicks(resultBox(w, 0), QStringLiteral("CEPHALIC"));  // typed, not saved
        // Disabled here so the test can see that a close answered No enables it again.
        find<QPushButton>(w, "cmdPrint")->setEnabled(false);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(find<QPushButton>(w, "cmdPrint")->isEnabled());
    });
    // The first answer is the No for the close in the handler; the second is the Yes for the close
    // that ends the run.
    dlg.answer(vb::vbNo, "Abandon current entry?").answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet(QStringLiteral("2"), kRequest);
    EXPECT_THAT(dlg.messages(), ElementsAre("Abandon current entry?", "Abandon current entry?"));
}

// Key handling of the result boxes: character filters, Enter moves, and apostrophes.
TEST_F(ObstetricSheet, KeysOfTheResultBoxes) {
    dlg.onModal([](QWidget* w) {
        // Boxes 7 to 10 take digits and the point only; Enter there beeps and stays.
        QTest::keyClicks(resultBox(w, 8), QStringLiteral("1a2.5,.x"));
        EXPECT_EQ(resultBox(w, 8)->text(), "12.5.");
        resultBox(w, 9)->setFocus();
        QTest::keyClick(resultBox(w, 9), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), resultBox(w, 9));
        // Enter in box 22 goes to box 23; elsewhere it follows the focus order.
        QTest::keyClick(resultBox(w, 22), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), resultBox(w, 23));
        EXPECT_EQ(find<QTabWidget>(w, "tabResult")->currentIndex(), 0);
        // Enter in box 20 follows the focus order to box 0.
        QTest::keyClick(resultBox(w, 20), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), resultBox(w, 0));
        QTest::keyClick(resultBox(w, 0), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), resultBox(w, 1));
        // The obstetric form keeps a typed apostrophe.
        QTest::keyClicks(resultBox(w, 2), QStringLiteral("A'B"));
        EXPECT_EQ(resultBox(w, 2)->text(), "A'B");
    });
    // Boxes were typed in, so the close asks to abandon.
    dlg.answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet(QStringLiteral("2"), kRequest);
}

TEST_F(ObstetricSheet, FocusHintsTellTheKeysOfTheField) {
    dlg.onModal([](QWidget* w) {
        // The window must be active for focus changes to reach the status bar.
        w->activateWindow();
        // Focus events are delivered before the status message is read.
        QApplication::processEvents();
        auto* status = find<QStatusBar>(w, "StatusBar1");
        // Pairs each field with the status hint it shows when focused.
        const std::pair<const char*, const char*> hints[] = {
            {"txtDoctorID", "Press F1 for List of Doctors."}, {"txtSname", "Press F1 for List of Patients"},
            {"txtRadioID2", "Press F1 for List of Doctors."}, {"dtpResultDate", "Enter result date in 'mm/dd/yyyy' format."}};
        for (const auto& [control, hint] : hints) {
            find<QWidget>(w, control)->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(status->currentMessage(), hint) << control;
        }
    });
    results::showResultSheet(QStringLiteral("2"), kRequest);
}

// Enter in the file-number box looks the number up: a new number gives control 1, and another
// patient's number asks first.
TEST_F(ObstetricSheet, EnterInTheFileNumberChecksWhoseNumberItIs) {
    dlg.onModal([](QWidget* w) {
        auto* file = find<QLineEdit>(w, "txtXrayNo");
        auto* control = find<QLineEdit>(w, "txtControlNum");
        file->setText("99999");  // a new number
        QTest::keyClick(file, Qt::Key_Return);
        EXPECT_EQ(control->text(), "0000000001");
        // Declining another patient's number leaves the control box as it was.
        file->setText("10077");  // another patient's, answered No, then Yes
        QTest::keyClick(file, Qt::Key_Return);
        EXPECT_EQ(control->text(), "0000000001");
        // A second Enter asks again; Yes takes that number's next control number, 8.
        QTest::keyClick(file, Qt::Key_Return);
        EXPECT_EQ(control->text(), "0000000008");
        // Accepting the number moves the keyboard to the doctor code.
        EXPECT_EQ(w->focusWidget(), find<QLineEdit>(w, "txtDoctorID"));
        // Eleven digits are cut to the box's ten characters.
        file->setText("12345678901");
        EXPECT_EQ(file->text(), "1234567890");
    });
    // The three answers are used in order: No and Yes for the two Enters, then Yes for the close.
    dlg.answer(vb::vbNo, "The File Num. 10077 is assigned to ZAMORA, LIZA").answer(vb::vbYes, "The File Num. 10077 is assigned to ZAMORA, LIZA").answer(vb::vbYes, "Abandon current entry?");
    results::showResultSheet(QStringLiteral("2"), kRequest);
    // The scripted prompts match only the start of this longer question.
    EXPECT_EQ(dlg.messages().front(),
              "The File Num. 10077 is assigned to ZAMORA, LIZA PEREZ. Do you want to continue to use this number?");
}

}  // namespace
