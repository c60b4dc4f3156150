// What a formatted result keeps when it is saved as the section works: a file number typed in the
// box and saved without Enter, two workstations filing one number, a reopened result saved again,
// and another workstation saving the same request's result while this one has it open.
#include "SheetFixture.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/ResultStore.h"

#include "vb/DateBox.h"
#include "richtext/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <algorithm>
#include <tuple>

using namespace results_test;
using support::find;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const QString kZamorasQuestion =
    QStringLiteral("The File Num. 10077 is assigned to ZAMORA, LIZA PEREZ. Do you want to continue to use this number?");

class ResultSaving : public SheetTest {
protected:
    // Replaces what the file-number box holds by typing, as a user does: select all, then type.
    static void typeFileNum(QWidget* w, const QString& number) {
        auto* box = find<QLineEdit>(w, "txtXrayNo");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, number);
    }
    // Opens the obstetric sheet on the request and runs `work` while it is up.
    bool onSheet(std::function<void(QWidget*)> work, const QString& request = kRequest) {
        dlg.onModal(std::move(work));
        return results::showResultSheet(QStringLiteral("2"), request);
    }
    QString ownerOf(const QString& fileNum) {
        return scalar("select HospNum from RADIOLOGY..tbRadioFileNum where RevenueID = 'WC' and FileNum = ?", {fileNum});
    }
    QString controlOf(const QString& fileNum) {
        return scalar("select ControlNum from RADIOLOGY..tbRadioFileNum where RevenueID = 'WC' and FileNum = ?", {fileNum});
    }
    // Another workstation saves request 5001's result through the same store procedures.
    void otherWorkstationSaves(const QString& box0, const QString& interpretation = QString()) {
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.sonologistId = "D0112";
        e.sonologist = "REGINA SANDOVAL";
        e.interpretation = interpretation;
        e.boxes[0] = box0;
        results::ResultStore other(*secondWorkstation);
        ASSERT_EQ(other.save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
    }
};

TEST_F(ResultSaving, AnotherPatientsNumberTypedWithoutEnterIsAskedAboutAtSaveAndStaysHers) {
    dlg.answer(vb::vbNo, "The File Num. 10077 is assigned to ZAMORA, LIZA");
    onSheet([&](QWidget* w) {
        typeFileNum(w, "10077");
        find<QPushButton>(w, "cmdSave")->click();
        // No: nothing saved, the sheet keeps the patient and the typed number.
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");
        EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "10077");
        EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult"), "0");
        dlg.answer(vb::vbYes, "The File Num. 10077 is assigned to ZAMORA, LIZA");
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");  // saved and cleared
    });
    EXPECT_THAT(dlg.messages(), ElementsAre(kZamorasQuestion, kZamorasQuestion));
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult"), "1");
    // The number stays Zamora's: her next result still opens with it.
    EXPECT_EQ(ownerOf("10077"), "000200999");
    EXPECT_EQ(controlOf("10077"), "8");
    EXPECT_EQ(ownerOf("10031"), "000200111");
    // Each patient's next result opens with her own number.
    results::ResultStore store(*conn);
    EXPECT_EQ(store.GetFileNum("000200999"), "10077");
    EXPECT_EQ(store.GetFileNum(kHospNum), "10031");
}

TEST_F(ResultSaving, AnotherPatientsNumberAcceptedAtEnterIsNotAskedAgain) {
    dlg.answer(vb::vbYes, "The File Num. 10077 is assigned to ZAMORA, LIZA");
    onSheet([&](QWidget* w) {
        typeFileNum(w, "10077");
        QTest::keyClick(find<QLineEdit>(w, "txtXrayNo"), Qt::Key_Return);
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000008");
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(find<QStatusBar>(w, "StatusBar1")->currentMessage(), savedNote("5001", "10077", "0000000008"));
    });
    EXPECT_THAT(dlg.messages(), ElementsAre(kZamorasQuestion));
    EXPECT_EQ(ownerOf("10077"), "000200999");
}

TEST_F(ResultSaving, ANewNumberFiledMeanwhileByAnotherWorkstationIsNamedAndNothingIsSaved) {
    onSheet([&](QWidget* w) {
        typeFileNum(w, "55555");
        QTest::keyClick(find<QLineEdit>(w, "txtXrayNo"), Qt::Key_Return);
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000001");  // new here
        // The other workstation files it for Zamora first.
        arranger->execute(db::proc("RADIOLOGY..spRadio_FileNumUpdate", {"WC", "55555", "000200999", "ZAMORA", "LIZA", "PEREZ"}));
        dlg.answer(vb::vbOK);
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");  // still on the sheet
        dlg.answer(vb::vbYes, "Abandon current entry?");  // closing: "Abandon current entry?"
    });
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_THAT(dlg.messages().front().toStdString(), HasSubstr("55555"));
    EXPECT_THAT(dlg.messages().front().toStdString(), HasSubstr("ZAMORA, LIZA PEREZ"));
    EXPECT_THAT(dlg.messages().front().toStdString(), HasSubstr("Nothing was saved"));
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult"), "0");
    EXPECT_EQ(ownerOf("55555"), "000200999");
}

TEST_F(ResultSaving, OneResultKeepsOneControlNumberThroughItsSaves) {
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        QString shown, said;
        if (save > 0) keepNoCoSonologist();
        onSheet([&](QWidget* w) {
            shown = find<QLineEdit>(w, "txtControlNum")->text();
            support::typeDatesNotGivenBack(w);
            find<QPushButton>(w, "cmdSave")->click();
            said = find<QStatusBar>(w, "StatusBar1")->currentMessage();
        });
        EXPECT_EQ(shown, "0000000042");
        EXPECT_EQ(said, savedNote("5001", "10031", "0000000042"));
        EXPECT_EQ(controlOf("10031"), "42");
    }
    // Her next result filed under the number takes the next one.
    QString said;
    onSheet([&](QWidget* w) {
        typeFileNum(w, "10031");
        find<QPushButton>(w, "cmdSave")->click();
        said = find<QStatusBar>(w, "StatusBar1")->currentMessage();
    }, "5003");
    EXPECT_EQ(said, savedNote("5003", "10031", "0000000043"));
    EXPECT_EQ(controlOf("10031"), "43");
}

// Saved with a co-sonologist and its own dates, reopened and saved again untouched: nothing the
// result held is replaced unseen. Where the database gives them back with the result, the sheet
// shows them and the row stays as it was; where it does not (a server giving only the documented
// columns), the sheet says it does not know them, asks for the dates rather than storing the day of
// the reopening, and what the user enters is stored.
TEST_F(ResultSaving, AReopenedResultSavedAgainKeepsItsCoSonologistAndDatesOrAsksForThem) {
    onSheet([](QWidget* w) {
        QTest::keyClicks(resultBox(w, 0), "CEPHALIC");
        find<QTextEdit>(w, "txtOthers")->setPlainText("Cord around the neck.");
        find<QLineEdit>(w, "txtRadioID2")->setText("D0125");
        find<QLineEdit>(w, "txtRadio2")->setText("LEONORA MACARAEG");
        find<vb::DateTimeBox>(w, "dtpExamDate")->setDate(QDate(2024, 11, 4));
        find<vb::DateTimeBox>(w, "dtpResultDate")->setDate(QDate(2024, 11, 5));
        find<QPushButton>(w, "cmdSave")->click();
    });
    const QStringList first = storedRow();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(first.contains("CoSonologistID=D0125")) << first.join(' ').toStdString();
    if (!support::serverShaped()) {
        onSheet([](QWidget* w) {
            EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), "LEONORA MACARAEG");
            EXPECT_EQ(find<QLineEdit>(w, "dtpExamDate")->text(), "11/04/2024");
            find<QPushButton>(w, "cmdSave")->click();
        });
        EXPECT_EQ(storedRow(), first);
        return;
    }
    onSheet([&](QWidget* w) {
        auto* coSonologist = find<QLineEdit>(w, "txtRadio2");
        auto* examDate = find<QLineEdit>(w, "dtpExamDate");
        auto* resultDate = find<QLineEdit>(w, "dtpResultDate");
        EXPECT_EQ(coSonologist->text(), "");
        EXPECT_EQ(coSonologist->placeholderText(), "(co-sonologist not given back with the saved result)");
        EXPECT_EQ(examDate->text(), "");
        EXPECT_EQ(resultDate->text(), "");
        EXPECT_EQ(examDate->placeholderText(), "(not given back with the saved result)");
        dlg.answer(vb::vbOK, "Please enter the Result Date: the database does not give back the one this result was saved with.");
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_TRUE(resultDate->hasFocus());
        EXPECT_EQ(storedRow(), first) << "nothing saved";
        QTest::keyClicks(resultDate, "11/05/2024");
        dlg.answer(vb::vbOK, "Please enter the Exam Date");
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_TRUE(examDate->hasFocus());
        QTest::keyClicks(examDate, "11/04/2024");
        find<QLineEdit>(w, "txtRadioID2")->setText("D0125");
        coSonologist->setText("LEONORA MACARAEG");
        find<QPushButton>(w, "cmdSave")->click();
    });
    EXPECT_EQ(storedRow(), first);
}

// Two sonographers take the same patient: both open the request before it has a result, the
// other saves first. What each typed alone stands, unasked; the box both typed differently is
// asked about, No the default, and either answer keeps the rest of both entries.
class BothBeganAsNew : public ResultSaving, public ::testing::WithParamInterface<int> {};

TEST_P(BothBeganAsNew, EachKeepsWhatItTypedAndTheBoxBothTypedIsAsked) {
    const int answer = GetParam();
    {
        onSheet([&](QWidget* w) {
            QTest::keyClicks(resultBox(w, 0), "BREECH");
            QTest::keyClicks(resultBox(w, 5), "GRADE II");
            // The other workstation: Presentation and FHB, examined the same day, no sonologist yet.
            results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
            e.examDate = QDateTime(sessionToday(), QTime(9, 0));
            e.boxes[0] = "CEPHALIC";
            e.boxes[2] = "140 BPM";
            ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
            dlg.answer(answer, "Replace these with this entry?");
            writeNotGivenBack();
            dlg.answer(vb::vbOK, "was saved with these values from another workstation");
            find<QPushButton>(w, "cmdSave")->click();
        });
        std::vector<QString> told = dlg.messages();
        std::erase_if(told, [](const QString& m) { return m.contains(kNotGivenBackAsked); });
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0].toStdString(),
                  "The result of Request No. 5001 was saved at another workstation after this window opened it:\n\n"
                  "Presentation: (empty) is now \"CEPHALIC\"; this entry: \"BREECH\"\n\n"
                  "Replace these with this entry? No keeps the other workstation's values there; every other change, here or there, "
                  "is kept either way.");
        const auto question = std::find_if(dlg.shown().begin(), dlg.shown().end(),
                                           [&](const support::ScriptedDialogs::Shown& box) { return box.prompt == told[0]; });
        ASSERT_NE(question, dlg.shown().end());
        EXPECT_EQ(question->style & 0x300, vb::vbDefaultButton2) << "Enter, Escape and the close box keep theirs";
        EXPECT_EQ(told[1].toStdString(),
                  "The result of Request No. 5001 was saved with these values from another workstation, which this window now shows:\n\n" +
                      std::string(answer == vb::vbNo ? "Presentation: \"CEPHALIC\"\n" : "") + "FHB: \"140 BPM\"");
        const auto stored = [](const char* column) {
            return QStringLiteral("select %1 from RADIOLOGY..tbOBResult where RequestNum = '5001'").arg(QLatin1String(column));
        };
        EXPECT_EQ(scalar(stored("Result0")), answer == vb::vbNo ? "CEPHALIC" : "BREECH");
        EXPECT_EQ(scalar(stored("Result2")), "140 BPM");
        EXPECT_EQ(scalar(stored("Result5")), "GRADE II");
        EXPECT_EQ(richtext::toPlainText(scalar(stored("Interpretation"))), "G3P2 pregnancy uterine 30 weeks");
    }
}

INSTANTIATE_TEST_SUITE_P(ResultSaving, BothBeganAsNew, ::testing::Values(vb::vbNo, vb::vbYes),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(p.param == vb::vbYes ? "Yes" : "No"); });

TEST_F(ResultSaving, AnInterpretationTooLargeToShowOpensAsANoticeAndIsKeptWholeWhenSavedAgain) {
    QString huge = QStringLiteral("{\\rtf1\\ansi\\f0\\fs20 ");
    for (int i = 0; i < 40000; ++i) huge += (i % 2 ? QStringLiteral("{\\b w}") : QStringLiteral("{\\i x}"));
    huge += QStringLiteral("\\par}");
    otherWorkstationSaves("CEPHALIC", huge);
    onSheet([&](QWidget* w) {
        auto* editor = find<QTextEdit>(w, "rtfDiagnosis");
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_THAT(editor->toPlainText().toStdString(), HasSubstr("too large to show"));
        dlg.answer(vb::vbOK);  // told again at the save what the sheet cannot show
        find<QPushButton>(w, "cmdSave")->click();
    });
    EXPECT_EQ(scalar("select Interpretation from RADIOLOGY..tbOBResult where RequestNum = '5001'"), huge);
}

TEST_F(ResultSaving, AReopenedResultKeepsItsOwnFileAndControlNumbersAfterALaterRequestIsFiledUnderANewNumber) {
    exec("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType, "
         "ExamID, Description, DoctorID, DoctorName, RoomID, TransDate, Status) values (5004, 'C2004W', '000200111', '2411002', "
         "'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', '', '402-B', '2024-11-20 09:15:00', 'W')");
    onSheet([](QWidget* w) {
        QTest::keyClicks(resultBox(w, 0), "CEPHALIC");
        find<QPushButton>(w, "cmdSave")->click();
    });
    // Her later request is filed under a new number, which becomes her newest.
    onSheet([](QWidget* w) {
        typeFileNum(w, "10099");
        QTest::keyClick(find<QLineEdit>(w, "txtXrayNo"), Qt::Key_Return);
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000001");
        find<QPushButton>(w, "cmdSave")->click();
    }, "5004");
    EXPECT_EQ(results::ResultStore(*conn).GetFileNum(kHospNum), "10099");
    // Reopened twice and saved untouched, 5001 stays 10031/42; 5004 stays 10099/1.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const auto& [request, file, control] : {std::tuple{"5001", "10031", "0000000042"}, std::tuple{"5004", "10099", "0000000001"}}) {
            keepNoCoSonologist();
            onSheet([&](QWidget* w) {
                EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), file) << request;
                EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), control) << request;
                support::typeDatesNotGivenBack(w);
                find<QPushButton>(w, "cmdSave")->click();
            }, QString::fromLatin1(request));
        }
    }
    EXPECT_EQ(dlg.messages(), coSonologistQuestions(4));
    EXPECT_EQ(controlOf("10031"), "42");
    EXPECT_EQ(controlOf("10099"), "1");
}

// Two workstations file two results of the patient under one number: each takes its own control
// number, whichever saves first.
TEST_F(ResultSaving, TwoResultsFiledUnderOneNumberAtTwoWorkstationsTakeOneControlNumberEach) {
    exec("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType, "
         "ExamID, Description, DoctorID, DoctorName, RoomID, TransDate, Status) values (5004, 'C2004W', '000200111', '2411002', "
         "'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', '', '402-B', '2024-11-20 09:15:00', 'W')");
    onSheet([&](QWidget* w) {
        EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), "0000000042");
        // The other workstation files 5004 under 10031 first.
        const results::ResultEntry e = otherEntry(QStringLiteral("5004"), QDateTime(QDate(2024, 11, 20), QTime(9, 0)));
        ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        find<QPushButton>(w, "cmdSave")->click();
    });
    // Each opens again with its own number.
    for (const auto& [request, control] : {std::pair{"5004", "0000000042"}, std::pair{"5001", "0000000043"}})
        onSheet([&](QWidget* w) {
            EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "10031") << request;
            EXPECT_EQ(find<QLineEdit>(w, "txtControlNum")->text(), control) << request;
            w->close();  // opened and only read: closes without asking
        }, QString::fromLatin1(request));
    EXPECT_EQ(controlOf("10031"), "43");
}

// Both opened the request while new; the other workstation filed its result first, under the
// next control number after another of her results took the one this sheet showed. The sheet
// then shows the numbers the result is filed under: the other's result kept (nothing of this
// entry left after No), or this entry merged with it (the box only this sheet typed).
class FiledMeanwhile : public ResultSaving, public ::testing::WithParamInterface<bool> {};

TEST_P(FiledMeanwhile, TheSheetShowsTheNumbersTheResultIsFiledUnder) {
    const bool merged = GetParam();
    exec("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, SectionID, ItemType, "
         "ExamID, Description, DoctorID, DoctorName, RoomID, TransDate, Status) values (5004, 'C2004W', '000200111', '2411002', "
         "'WC', 'WC', 'OBU', 'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', '', '402-B', '2024-11-20 09:15:00', 'W')");
    onSheet([&](QWidget* w) {
        auto* control = find<QLineEdit>(w, "txtControlNum");
        EXPECT_EQ(control->text(), "0000000042");
        QTest::keyClicks(resultBox(w, 0), "BREECH");
        if (merged) QTest::keyClicks(resultBox(w, 5), "GRADE II");
        results::ResultStore other(*secondWorkstation);
        ASSERT_EQ(other.save(results::obstetricStore(), otherEntry(QStringLiteral("5004"), QDateTime(QDate(2024, 11, 20), QTime(9, 0)))).kind,
                  results::SaveOutcome::Saved);
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.examDate = QDateTime(sessionToday(), QTime(9, 0));
        e.boxes[0] = "CEPHALIC";
        e.interpretation = "NO ANOMALY SEEN";
        e.sonologistId = "D0107";  // the section's default radiologist, whom this sheet shows too
        e.sonologist = "CORAZON LIWAYWAY VALDERAMA";
        ASSERT_EQ(other.save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        dlg.answer(vb::vbNo, "Replace these with this entry?");
        if (merged) writeNotGivenBack();
        if (!merged) {
            find<QPushButton>(w, "cmdSave")->click();
            EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");  // nothing of this entry left: the other's is shown
            EXPECT_EQ(find<QLineEdit>(w, "txtXrayNo")->text(), "10031");
            EXPECT_EQ(control->text(), "0000000043");
            dlg.answer(vb::vbYes, "Abandon current entry?").optional();
            w->close();
            return;
        }
        // Told what was taken in, the sheet shows it, with the number the result is filed under.
        dlg.answer(vb::vbOK, "was saved with these values from another workstation").meanwhile([&] {
            EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");
            EXPECT_EQ(control->text(), "0000000043");
        });
        find<QPushButton>(w, "cmdSave")->click();
    });
    EXPECT_EQ(controlOf("10031"), "43");
    EXPECT_EQ(scalar("select Result0 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "CEPHALIC");
    EXPECT_EQ(scalar("select Result5 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), merged ? "GRADE II" : "");
}

INSTANTIATE_TEST_SUITE_P(ResultSaving, FiledMeanwhile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "Merged" : "TheirsKept"); });

// The other workstation saved the new result with a co-sonologist; this sheet left the box empty.
// Where the database gives the co-sonologist back it stands, unasked; where it does not, the save
// names what it would store in its place before it stores it, and No (the default) saves nothing.
TEST_F(ResultSaving, ACoSonologistSavedMeanwhileIsNotStoredOverEmptyUnasked) {
    onSheet([&](QWidget* w) {
        QTest::keyClicks(resultBox(w, 5), "GRADE II");
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.examDate = QDateTime(sessionToday(), QTime(9, 0));
        e.boxes[2] = "140 BPM";
        e.coSonologistId = "D0125";
        e.coSonologist = "LEONORA MACARAEG";
        ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        if (support::serverShaped()) {
            dlg.answer(vb::vbNo, notGivenBackQuestion(kRequest, {"Co-Sonologist: (empty)",
                                                                 "Exam Date: \"" + sessionToday().toString("MM/dd/yyyy") + '"',
                                                                 "Result Date: \"11/03/2024\""}));
            find<QPushButton>(w, "cmdSave")->click();
            EXPECT_EQ(boxText(w, 5), "GRADE II");  // nothing saved: the entry stays to finish
            EXPECT_EQ(support::focused(w), find<QLineEdit>(w, "txtRadioID2"));  // the first value named
            dlg.answer(vb::vbYes, "Abandon current entry?");
            w->close();
            return;
        }
        dlg.answer(vb::vbOK, "was saved with these values from another workstation");
        find<QPushButton>(w, "cmdSave")->click();
    });
    EXPECT_EQ(scalar("select CoSonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0125");
    EXPECT_EQ(scalar("select Result5 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), support::serverShaped() ? "" : "GRADE II");
}

// Both opened the request before it had a result. The other workstation typed its Result Date
// (11/05/2024) and its co-sonologist (D0125) and saved first; this sheet, still showing the date it
// opened with (the request's, 11/03/2024), typed FHB and another co-sonologist (D0112, left by
// Tab). Neither is replaced unasked: where the database gives them back, the merge asks about them
// (No keeps the other's and saves the rest); where it does not, the save names this entry's before
// writing them (No saves nothing; the entry stays as typed).
class DateSavedMeanwhile : public ResultSaving, public ::testing::WithParamInterface<int> {};

TEST_P(DateSavedMeanwhile, IsNotReplacedUnasked) {
    const int answer = GetParam();
    const QString today = sessionToday().toString("MM/dd/yyyy");
    onSheet([&](QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* resultDate = find<QLineEdit>(w, "dtpResultDate");
        auto* coSonologist = find<QLineEdit>(w, "txtRadioID2");
        ASSERT_EQ(resultDate->text(), "11/03/2024");
        QTest::keyClicks(resultBox(w, 2), "140 BPM");
        coSonologist->setFocus();
        QTest::keyClicks(coSonologist, "D0112");
        QTest::keyClick(coSonologist, Qt::Key_Tab);
        ASSERT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), "REGINA SANDOVAL");
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.examDate = QDateTime(sessionToday(), QTime(9, 0));
        e.resultDate = QDateTime(QDate(2024, 11, 5), QTime(0, 0));
        e.coSonologistId = "D0125";
        e.coSonologist = "LEONORA MACARAEG";
        e.boxes[5] = "GRADE II";
        ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        if (support::serverShaped()) {
            dlg.answer(answer, notGivenBackQuestion(kRequest, {"Co-Sonologist: \"D0112 REGINA SANDOVAL\"", "Exam Date: \"" + today + '"',
                                                               "Result Date: \"11/03/2024\""}));
            if (answer == vb::vbYes) dlg.answer(vb::vbOK, "was saved with these values from another workstation");
        } else {
            dlg.answer(answer, "Co-Sonologist: (empty) is now \"D0125 LEONORA MACARAEG\"; this entry: \"D0112 REGINA SANDOVAL\"\n"
                               "Result Date: (empty) is now \"11/05/2024\"; this entry: \"11/03/2024\"\n\nReplace these");
            dlg.answer(vb::vbOK, "was saved with these values from another workstation").meanwhile([&, answer] {
                // What the print of this save takes from the sheet is what was stored.
                EXPECT_EQ(resultDate->text(), answer == vb::vbYes ? "11/03/2024" : "11/05/2024");
                EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), answer == vb::vbYes ? "REGINA SANDOVAL" : "LEONORA MACARAEG");
            });
        }
        find<QPushButton>(w, "cmdSave")->click();
        if (support::serverShaped() && answer == vb::vbNo) {
            // Nothing typed is lost; the first value named has the keyboard.
            EXPECT_EQ(boxText(w, 2), "140 BPM");
            EXPECT_EQ(resultDate->text(), "11/03/2024");
            EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), "REGINA SANDOVAL");
            EXPECT_EQ(support::focused(w), coSonologist);
            dlg.answer(vb::vbYes, "Abandon current entry?");
            w->close();
        }
    });
    EXPECT_TRUE(dlg.allAnswersUsed());
    const bool saved = answer == vb::vbYes || !support::serverShaped();
    const auto stored = [&](const char* column) {
        return scalar(QStringLiteral("select %1 from RADIOLOGY..tbOBResult where RequestNum = '5001'").arg(QLatin1String(column)));
    };
    EXPECT_EQ(stored("ResultDate").left(10), answer == vb::vbYes ? "11/03/2024" : "11/05/2024");
    EXPECT_EQ(stored("CoSonologistID"), answer == vb::vbYes ? "D0112" : "D0125");
    EXPECT_EQ(stored("Result2"), saved ? "140 BPM" : "");
    EXPECT_EQ(stored("Result5"), "GRADE II");
}

INSTANTIATE_TEST_SUITE_P(ResultSaving, DateSavedMeanwhile, ::testing::Values(vb::vbNo, vb::vbYes),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(p.param == vb::vbYes ? "Yes" : "No"); });

// The section's default radiologist is named in full where the sheet sets him ("CORAZON LIWAYWAY
// VALDERAMA") and by first and last name where he is looked up by his code: the same doctor. Both
// opened the request new; the other looked D0107 up and saved first. No question about him.
TEST_F(ResultSaving, OneSonologistUnderTwoSpellingsOfHisNameIsNoQuestion) {
    onSheet([&](QWidget* w) {
        ASSERT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "CORAZON LIWAYWAY VALDERAMA");
        QTest::keyClicks(resultBox(w, 5), "GRADE II");
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.examDate = QDateTime(sessionToday(), QTime(9, 0));
        e.boxes[2] = "140 BPM";
        e.sonologistId = "D0107";
        e.sonologist = "CORAZON VALDERAMA";
        ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        writeNotGivenBack();
        dlg.answer(vb::vbOK, "which this window now shows:\n\nFHB: \"140 BPM\"");
        find<QPushButton>(w, "cmdSave")->click();
    });
    EXPECT_TRUE(dlg.allAnswersUsed());
    for (const QString& m : dlg.messages()) EXPECT_FALSE(m.contains("\nSonologist: ")) << m.toStdString();
    EXPECT_EQ(scalar("select SonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0107");
    EXPECT_EQ(scalar("select Result2 || '|' || Result5 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "140 BPM|GRADE II");
}

// A free-typed result of the patient already holds control number 42 under her file number 10031,
// whose record still tells 41. A new sheet shows the number its save files the result under, not
// the one the free-typed result holds.
TEST_F(ResultSaving, ANewSheetShowsTheControlNumberItsSaveFilesUnder) {
    exec("insert into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, ResultDate, FileNum, ControlNum, Examination) "
         "values ('4990', '000200111', '2411002', 'WC001', '2024-10-01 10:00:00', '10031', '0000000042', 'PELVIC ULTRASOUND')");
    QString shown, said;
    onSheet([&](QWidget* w) {
        shown = find<QLineEdit>(w, "txtControlNum")->text();
        find<QPushButton>(w, "cmdSave")->click();
        said = find<QStatusBar>(w, "StatusBar1")->currentMessage();
    });
    EXPECT_EQ(shown, "0000000043");
    EXPECT_EQ(said, savedNote("5001", "10031", "0000000043"));
    EXPECT_EQ(controlOf("10031"), "43");
}

// An interpretation pasted past what the sheet shows is saved whole, the user is told so at the
// save, and the print gives the text itself, never a notice in its place.
TEST_F(ResultSaving, AnInterpretationPastTheSheetsLimitIsToldAtSaveAndPrintsWhole) {
    QStringList lines;
    for (int i = 0; i < 1900; ++i) lines << QStringLiteral("FINDING LINE %1 OF THE LONG DICTATED INTERPRETATION TEXT.").arg(i, 4, 10, QLatin1Char('0'));
    QString printed;
    dlg.onModal([&](QWidget* w) {
        auto* editor = find<QTextEdit>(w, "rtfDiagnosis");
        editor->setFocus();
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        dlg.answer(vb::vbOK);  // what the sheet cannot show
        find<QPushButton>(w, "cmdPrint")->click();
    });
    dlg.onModal([&](QWidget*) { printed = printedText(); });
    EXPECT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_THAT(dlg.messages()[0].toStdString(), HasSubstr("The interpretation is "));
    EXPECT_THAT(dlg.messages()[0].toStdString(), HasSubstr("the sheet shows at most 100,000"));
    EXPECT_THAT(dlg.messages()[0].toStdString(), HasSubstr("saved whole and prints whole"));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("too large to show")));
    const QString flat = QString(printed).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& line : {lines.first(), lines[950], lines.last()}) EXPECT_TRUE(flat.contains(line)) << line.toStdString();
    const QString stored = scalar("select Interpretation from RADIOLOGY..tbOBResult where RequestNum = '5001'");
    EXPECT_EQ(richtext::toPlainText(stored).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// Nothing but what the database did not give back.
TEST_F(ResultSaving, ResavingOwnResultAsksNothing) {
    onSheet([](QWidget* w) { find<QPushButton>(w, "cmdSave")->click(); });
    keepNoCoSonologist();
    onSheet([](QWidget* w) {
        support::typeDatesNotGivenBack(w);
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");
    });
    EXPECT_EQ(dlg.messages(), coSonologistQuestions(1));
}

}  // namespace

// Every save button says what it saved: request, file and control number. The sheets that close
// after saving (Save/Print, Print/Verify) say it while the result prints, and the window that
// opened the sheet says it once the sheet has closed. The one result keeps its one control number
// through the four saves.
TEST_F(ResultSaving, EverySaveButtonSaysWhatItSaved) {
    const QString note = savedNote("5001", "10031", "0000000042");
    struct Road { const char* button; bool prints; };
    bool reopened = false;
    for (const Road road : {Road{"cmdSave", false}, Road{"cmdSaveVerify", false}, Road{"cmdPrint", true}, Road{"cmdPrintVerify", true}}) {
        SCOPED_TRACE(road.button);
        dlg.clear();
        if (reopened) keepNoCoSonologist();
        QMainWindow opener;
        QString onSheet, whilePrinting;
        QStatusBar* bar = nullptr;
        dlg.onModal([&](QWidget* w) {
            bar = find<QStatusBar>(w, "StatusBar1");
            QTest::keyClicks(resultBox(w, 0), "CEPHALIC");
            support::typeDatesNotGivenBack(w);
            find<QPushButton>(w, road.button)->click();
            if (!road.prints) onSheet = bar->currentMessage();
        });
        if (road.prints) dlg.onModal([&](QWidget*) { whilePrinting = bar->currentMessage(); });  // the printed result
        EXPECT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest, &opener));
        if (road.prints) EXPECT_EQ(whilePrinting, note);
        else EXPECT_EQ(onSheet, note);
        EXPECT_EQ(opener.statusBar()->currentMessage(), note);
        // The note leaves the opener's status bar by itself after a while (once: the wait is the
        // same on every road).
        if (!reopened) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return opener.statusBar()->currentMessage().isEmpty(); }, 60000))
                << opener.statusBar()->currentMessage().toStdString();
        }
        EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "1");
        EXPECT_EQ(dlg.messages(), coSonologistQuestions(reopened ? 1 : 0));
        EXPECT_TRUE(dlg.allAnswersUsed());
        reopened = true;
    }
}
