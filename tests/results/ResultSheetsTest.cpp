// Every formatted result sheet, opened as the result roads open it: a result with every box filled
// is saved, comes back box by box when the sheet is opened again, and prints with every value and
// with the patient, sonologist, verifier and page number on every page.
#include "SheetFixture.h"
#include "results/formatted/ResultSheet.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/SheetRegistry.h"
#include "richtext/RichTextBox.h"
#include "richtext/Rtf.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>

using namespace results_test;
using support::find;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct SheetCase {
    const char* code;
    const char* className;
    int boxes;
    const char* save;          // the store call's procedure
    const char* check;         // the existence check as sent for request 5001
    const char* reload;        // the reload as sent for request 5001
    const char* storeValue1;   // value 1 of the store call
    const char* fileValue1;    // value 1 of the file-number statement
    const char* remarks;       // the remarks editor, or ""
    const char* remarksCaption;
    const char* interpretationCaption;
    const char* printReport;
    // The request the sheet opens when ResultRequestNum is given 5001: every sheet opens the number
    // it was handed.
    const char* openedByResultRequestNum;
    unsigned reenabledOnNo;    // the save buttons a No to "Abandon current entry?" brings back after Save/Print
    int enterFrom, enterTo;    // Enter in one box lands in the other, with its page in front
    int keepsEnter;            // a box in which Enter stays; -1 none
    int numeric;               // a box that takes digits only; -1 none
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.className; }

const SheetCase kSheets[] = {
    {"3", "frmCongenital", 46, "RADIOLOGY..spOB_SaveResultWomens_OB", "RADIOLOGY..spOB_CheckIfWithResult '5001','O'",
     "RADIOLOGY..spOB_GetResultWomen_ob '5001'", "", "WC", "rtfOthers", "Others", "Diagnosis", "CongenitalAnomaly.rpt",
     "5001", results::AllSaveButtons, 22, 23, 45, 7},
    {"4", "frmBiophysical", 32, "RADIOLOGY..spOB_SaveResultWomens_OB", "RADIOLOGY..spOB_CheckIfWithResult '5001','O'",
     "RADIOLOGY..spOB_GetResultWomen_OB '5001'", "", "WC", "txtOthers", "Others", "Final Impression",
     "RadioResultBiophysical.rpt", "5001", results::AllSaveButtons, 19, 20, 22, 8},
    {"5", "frmTVS", 18, "RADIOLOGY..spOB_SaveResultWomens", "RADIOLOGY..spOB_CheckIfWithResult '5001','T'",
     "RADIOLOGY..spOB_GetResultWomen '5001'", "WC", "", "", "Others", "Diagnosis", "RadioResult1stTrimester.rpt", "5001",
     results::ButtonPrint, 10, 11, -1, -1},
    {"6", "frmGynecologic", 8, "RADIOLOGY..spOB_SaveResultWomens", "RADIOLOGY..spOB_CheckIfWithResult '5001','T'",
     "RADIOLOGY..spOB_GetResultWomen '5001'", "", "", "txtOthers", "Others", "Diagnosis", "RadioResultGynecologic.rpt",
     "5001", results::AllSaveButtons, 2, 3, -1, -1},
    {"7", "frmHSSG", 16, "RADIOLOGY..spOB_SaveResultWomens", "RADIOLOGY..spOB_CheckIfWithResult '5001','T'",
     "RADIOLOGY..spOB_GetResultWomen '5001'", "WC", "", "rtfRemarks", "Final Impression", "HSSG Findings",
     "RadioResultHSSG.rpt", "5001", 0, 2, 4, -1, -1},
    {"8", "frmTwin", 47, "RADIOLOGY..spOB_SaveResultWomens_OB", "RADIOLOGY..spOB_CheckIfWithResult '5001','O'",
     "RADIOLOGY..spOB_GetResultWomen_OB '5001'", "", "", "rtfOthers", "Others", "Final Impression", "RadioResultTwin.rpt",
     "5001", 0, 19, 20, 27, -1},
    // Saved, checked and reloaded through the one store, so its result comes back.
    {"9", "frmTwinFirstTri", 27, "RADIOLOGY..spOB_SaveResultWomens_OB", "RADIOLOGY..spOB_CheckIfWithResult '5001','O'",
     "RADIOLOGY..spOB_GetResultWomen_OB '5001'", "", "", "", "Others", "Final Impression",
     "RadioResultTwinFirstTri.rpt", "5001", 0, 19, 20, 26, -1},
};

// A distinct value for every box; box 0 carries an apostrophe.
QString valueOf(const SheetCase& c, int i) {
    const QString v = QStringLiteral("V%1-%2").arg(QString::fromLatin1(c.code)).arg(i, 2, 10, QLatin1Char('0'));
    return i == 0 ? QStringLiteral("O'NEIL ") + v : v;
}

const QString kRemarks = QStringLiteral("Cord around the neck twice.");
const QString kImpression = QStringLiteral("LIVE INTRAUTERINE PREGNANCY.");

class ResultSheets : public SheetTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    void fillEverything(QWidget* w) {
        const SheetCase& c = GetParam();
        for (int i = 0; i < c.boxes; ++i) results::setBoxText(boxWidget(w, i), valueOf(c, i));
        if (*c.remarks) find<QTextEdit>(w, QString::fromLatin1(c.remarks))->setPlainText(kRemarks);
        find<QTextEdit>(w, "rtfDiagnosis")->setPlainText(kImpression);
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QLineEdit>(w, "txtRadio")->setText("REGINA SANDOVAL");
        find<QLineEdit>(w, "txtRadioID2")->setText("D0125");
        find<QLineEdit>(w, "txtRadio2")->setText("LEONORA MACARAEG");
    }
    // The result roads hand the number over.
    bool open(const QString& requestNum = kRequest) {
        return results::showResultSheet(QString::fromLatin1(GetParam().code), requestNum);
    }
    bool saveEverything() {
        dlg.onModal([this](QWidget* w) {
            EXPECT_EQ(w->objectName(), GetParam().className);
            EXPECT_EQ(find<QLineEdit>(w, "txtTransNo")->text(), kRequest);
            fillEverything(w);
            find<QPushButton>(w, "cmdSave")->click();
        });
        return open();
    }
};

TEST_P(ResultSheets, ASavedResultComesBackInEveryBoxAndPrintsWithEveryValueOnNamedNumberedPages) {
    const SheetCase& c = GetParam();
    ASSERT_TRUE(results::hasResultSheet(c.code));
    ASSERT_TRUE(saveEverything());

    // The statements of the save.
    const std::vector<QString> calls = sentTo(QString::fromLatin1(c.save) + QLatin1Char(' '));
    ASSERT_EQ(calls.size(), 1u);
    const QStringList values = callValues(calls[0]);
    ASSERT_EQ(values.size(), 19 + c.boxes);
    EXPECT_EQ(values[0], c.storeValue1);
    EXPECT_EQ(values[6], "D0112");
    EXPECT_EQ(values[7], "D0125");
    EXPECT_EQ(richtext::toPlainText(values[17]), *c.remarks ? kRemarks : QString());
    EXPECT_EQ(richtext::toPlainText(values[18]), kImpression);
    for (int i = 0; i < c.boxes; ++i) EXPECT_EQ(values[19 + i], valueOf(c, i)) << "box " << i;
    const std::vector<QString> fileNum = sentTo("RADIOLOGY..spRadio_FileNumUpdate");
    ASSERT_EQ(fileNum.size(), 1u);
    EXPECT_EQ(callValues(fileNum[0]).value(0), c.fileValue1);
    EXPECT_EQ(scalar("select FormType from RADIOLOGY..tbKRAVRequest where RequestNum = 5001"), c.code);

    // Reopened as the result inquiry opens it.
    db.clearSent();
    QStringList pages;
    dlg.onModal([&](QWidget* w) {
        for (int i = 0; i < c.boxes; ++i) EXPECT_EQ(boxText(w, i), valueOf(c, i)) << "box " << i;
        if (*c.remarks) {
            EXPECT_EQ(find<QTextEdit>(w, QString::fromLatin1(c.remarks))->toPlainText(), kRemarks);
        }
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), kImpression);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "REGINA SANDOVAL");
        support::typeDatesNotGivenBack(w);
        enterCoSonologistNotGivenBack(w, "D0125", "LEONORA MACARAEG");
        find<QPushButton>(w, "cmdPrint")->click();
    });
    dlg.onModal([&](QWidget*) {
        ASSERT_NE(report::lastDocument(), nullptr);
        pages = report::lastDocument()->pageTexts();
        const QString shots = qEnvironmentVariable("NESTOVIA_SHEET_PDFS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            report::lastDocument()->savePdf(shots + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.className)));
        }
    });
    // The print closes the sheet without asking.
    EXPECT_TRUE(open());
    EXPECT_TRUE(dlg.messages().empty());
    const std::vector<QString> sent = db.sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), QString::fromLatin1(c.check)), sent.end()) << c.check;
    EXPECT_NE(std::find(sent.begin(), sent.end(), QString::fromLatin1(c.reload)), sent.end()) << c.reload;
    ASSERT_NE(report::lastDocument(), nullptr);
    EXPECT_EQ(report::lastDocument()->fileName(), c.printReport);

    ASSERT_FALSE(pages.isEmpty());
    const QString printed = pages.join(QStringLiteral("\n"));
    // Every value beside a caption of its own.
    const results::SheetDescription* d = results::sheetDescription(c.code);
    QStringList captions;
    for (int i = 0; i < c.boxes; ++i) {
        const results::BoxField& b = d->boxes[size_t(i)];
        const QString caption = b.printCaption.isEmpty() ? b.caption.trimmed() : b.printCaption;
        EXPECT_FALSE(caption.isEmpty()) << "box " << i;
        EXPECT_FALSE(captions.contains(caption)) << "box " << i << " is printed as " << caption.toStdString() << " too";
        captions << caption;
        EXPECT_THAT(printed.toStdString(), HasSubstr((caption + QLatin1Char('\t') + valueOf(c, i)).toStdString())) << "box " << i;
    }
    for (const QString& text : {kImpression, QString::fromLatin1(c.interpretationCaption)})
        EXPECT_THAT(printed.toStdString(), HasSubstr(text.toStdString()));
    if (*c.remarks) {
        EXPECT_THAT(printed.toStdString(), HasSubstr(kRemarks.toStdString()));
        EXPECT_THAT(printed.toStdString(), HasSubstr(c.remarksCaption));
    }
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        for (const QString& text : {QStringLiteral("MALONZO, ERLINDA CRUZ (000200111)"), QStringLiteral("Sonologist: REGINA SANDOVAL"),
                                    QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())})
            EXPECT_THAT(pages[p].toStdString(), HasSubstr(text.toStdString()));
        // A formatted result is never verified: no page names a verifier, nor the user who saved it.
        EXPECT_THAT(pages[p].toStdString(), Not(HasSubstr("Verified by")));
        EXPECT_THAT(pages[p].toStdString(), Not(HasSubstr("NORMA PADILLA")));
    }
}

TEST_P(ResultSheets, TheRequestNumberTravelsThroughTheSheetsOwnProperty) {
    const SheetCase& c = GetParam();
    std::unique_ptr<results::ResultSheet> sheet = results::makeSheet(c.code);
    ASSERT_NE(sheet, nullptr);
    sheet->setResultRequestNum(kRequest);
    QString opened;
    dlg.onModal([&](QWidget* w) { opened = find<QLineEdit>(w, "txtTransNo")->text(); });
    vb::showModal(sheet.get());
    EXPECT_EQ(opened, c.openedByResultRequestNum);
    EXPECT_EQ(sheet->ResultRequestNum(),
              sheet->description().requestNumber == results::RequestNumberRoute::KeptInWindow ? kRequest : QString());
    // The first-trimester sheet is handed its number through RequestNum, as the result inquiry does.
    if (QString::fromLatin1(c.code) == QLatin1String("5")) {
        sheet->setRequestNum(kRequest);
        dlg.onModal([&](QWidget* w) { opened = find<QLineEdit>(w, "txtTransNo")->text(); });
        vb::showModal(sheet.get());
        EXPECT_EQ(opened, kRequest);
    }
}

TEST_P(ResultSheets, KeysOfTheResultBoxes) {
    const SheetCase& c = GetParam();
    dlg.onModal([&](QWidget* w) {
        auto* tabs = find<QTabWidget>(w, "tabResult");
        tabs->setCurrentIndex(tabs->count() - 1);
        QTest::keyClick(boxWidget(w, c.enterFrom), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), boxWidget(w, c.enterTo));
        EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(boxWidget(w, c.enterTo)));
        EXPECT_EQ(boxText(w, c.enterFrom), "");  // Enter moves on, also from a box of several lines
        if (c.keepsEnter >= 0) {
            resultBox(w, c.keepsEnter)->setFocus();
            QTest::keyClick(resultBox(w, c.keepsEnter), Qt::Key_Return);
            EXPECT_EQ(w->focusWidget(), resultBox(w, c.keepsEnter));
        }
        if (c.numeric >= 0) {
            QTest::keyClicks(resultBox(w, c.numeric), QStringLiteral("1a2.5 ,"));
            EXPECT_EQ(resultBox(w, c.numeric)->text(), "12.5");
        }
        // A typed apostrophe becomes a backtick on these sheets.
        QTest::keyClicks(resultBox(w, 1), QStringLiteral("O'B"));
        EXPECT_EQ(resultBox(w, 1)->text(), "O`B");
    });
    dlg.answer(vb::vbYes, "Abandon current entry?");
    open();
}

// Save/Print closes the sheet without asking: what it showed is saved. Closing with something
// typed and not saved asks, and a No brings back the sheet's buttons.
TEST_P(ResultSheets, SavePrintClosesWithoutAskingAndANoToAbandoningTypedEntryBringsBackTheButtons) {
    const SheetCase& c = GetParam();
    dlg.onModal([&](QWidget* w) {
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QPushButton>(w, "cmdPrint")->click();
        EXPECT_FALSE(w->isVisible());
    });
    dlg.onModal([](QWidget*) {});  // the printed result
    EXPECT_TRUE(open());
    EXPECT_TRUE(dlg.messages().empty());

    dlg.onModal([&](QWidget* w) {
        QTest::keyClicks(resultBox(w, 1), QStringLiteral("NOTED"));
        const std::pair<const char*, unsigned> buttons[] = {{"cmdSave", results::ButtonSave},
                                                            {"cmdSaveVerify", results::ButtonSaveVerify},
                                                            {"cmdPrint", results::ButtonPrint},
                                                            {"cmdPrintVerify", results::ButtonPrintVerify}};
        for (const auto& [name, bit] : buttons) find<QPushButton>(w, name)->setEnabled(false);
        w->close();
        EXPECT_TRUE(w->isVisible());
        for (const auto& [name, bit] : buttons) EXPECT_EQ(find<QPushButton>(w, name)->isEnabled(), (c.reenabledOnNo & bit) != 0) << name;
    });
    dlg.answer(vb::vbNo, "Abandon current entry?").answer(vb::vbYes, "Abandon current entry?");
    open();
    EXPECT_EQ(dlg.messages().size(), 2u);
}

// A result printed right after its dates were typed prints the result date and the file number the
// sheet holds and the save just stored, whether or not the database gives them back.
TEST_P(ResultSheets, APrintRightAfterTheSavePrintsTheResultDateAndFileNumberTheSheetHolds) {
    QString fileNum;
    dlg.onModal([&](QWidget* w) {
        fillEverything(w);
        auto* date = find<QLineEdit>(w, "dtpResultDate");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, QStringLiteral("11/07/2024"));
        support::typeDatesNotGivenBack(w);
        auto* number = find<QLineEdit>(w, "txtXrayNo");
        if (number->text().trimmed().isEmpty()) {
            number->setFocus();
            QTest::keyClicks(number, QStringLiteral("77001"));
            QTest::keyClick(number, Qt::Key_Return);
        }
        fileNum = number->text().trimmed();
        find<QPushButton>(w, "cmdPrint")->click();
    });
    dlg.onModal([](QWidget*) {});  // the printed result
    EXPECT_TRUE(open());
    ASSERT_FALSE(fileNum.isEmpty());
    const QString printed = printedText();
    EXPECT_THAT(printed.toStdString(), HasSubstr("Result date\t11/07/2024"));
    EXPECT_THAT(printed.toStdString(), HasSubstr(("File No.\t" + fileNum).toStdString()));
}

TEST_P(ResultSheets, AfterSaveTheSheetIsClearedAndOnlyTheBiophysicalProfileCloses) {
    const SheetCase& c = GetParam();
    bool stillShown = false;
    dlg.onModal([&](QWidget* w) {
        fillEverything(w);
        find<QPushButton>(w, "cmdSave")->click();
        stillShown = w->isVisible();
        for (int i = 0; i < c.boxes; ++i) EXPECT_EQ(boxText(w, i), "") << "box " << i;
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");
    });
    EXPECT_TRUE(open());
    EXPECT_EQ(stillShown, QString::fromLatin1(c.code) != QLatin1String("4"));
    EXPECT_TRUE(dlg.messages().empty());  // a cleared sheet closes without asking
}

// The findings of the first-trimester sheet take several lines and keep them.
TEST_F(SheetTest, ABoxOfSeveralLinesSavesAndReloadsItsLineBreaks) {
    dlg.onModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<QPlainTextEdit*>(boxWidget(w, 9)), nullptr);
        auto* box = qobject_cast<QPlainTextEdit*>(boxWidget(w, 9));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Small bleed"));
        box->insertPlainText(QStringLiteral("\nat the lower pole, O'S"));
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QPushButton>(w, "cmdSave")->click();
    });
    ASSERT_TRUE(results::showResultSheet("5", kRequest));
    EXPECT_EQ(scalar("select Result9 from RADIOLOGY..tbOBResult where RequestNum = '5001'"),
              "Small bleed\r\nat the lower pole, O'S");
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(boxWidget(w, 9))->toPlainText(), "Small bleed\nat the lower pole, O'S");
    });
    results::showResultSheet("5", kRequest);
}

// The biometry block of the biophysical profile and the congenital anomaly scan: each measure and
// its weeks typed into the boxes beside their captions are saved in the store's row under the
// sheet's own box numbers and print under the measure's name.
struct BiometryRow {
    const char* caption;  // as the sheet shows it
    int measure, weeks;   // the boxes of the measure and of its weeks
};
struct BiometryCase {
    const char* code;
    const char* className;
    BiometryRow rows[5];
    int lmp, gp, aog;     // the dating row over the block
};
const BiometryCase kBiometry[] = {
    {"4", "frmBiophysical", {{"BPD", 11, 15}, {"HC", 12, 16}, {"AC", 13, 17}, {"FL", 14, 18}, {"OFD", 31, 30}}, 23, 24, 25},
    {"3", "frmCongenital", {{"BPD", 11, 33}, {"HC", 12, 34}, {"AC", 13, 35}, {"FL", 14, 36}, {"OFD", 37, 38}}, 30, 31, 32},
};

void PrintTo(const BiometryCase& c, std::ostream* os) { *os << c.className; }

class SheetBiometry : public SheetTest, public ::testing::WithParamInterface<BiometryCase> {};

TEST_P(SheetBiometry, TypedMeasuresAndWeeksAreSavedUnderTheSheetsBoxesAndPrintUnderTheirNames) {
    const BiometryCase& c = GetParam();
    const auto measureValue = [](int row) { return QStringLiteral("%1.%2").arg(row + 7).arg(row + 1); };
    const auto weeksValue = [](int row) { return QStringLiteral("%1W%2D").arg(row + 30).arg(row + 2); };
    dlg.onModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), c.className);
        for (int row = 0; row < 5; ++row) {
            const BiometryRow& b = c.rows[row];
            // The caption beside the measure is the measure's name, the one beside its weeks "Weeks".
            for (const auto& [index, caption] : {std::pair{b.measure, QString::fromLatin1(b.caption)}, std::pair{b.weeks, QStringLiteral("Weeks")}}) {
                QLineEdit* box = resultBox(w, index);
                ASSERT_NE(box, nullptr);
                bool labelled = false;
                for (auto* label : w->findChildren<QLabel*>())
                    if (label->text().trimmed() == caption && label->parentWidget() == box->parentWidget() &&
                        label->geometry().top() == box->geometry().top() && label->geometry().right() < box->geometry().left())
                        labelled = true;
                EXPECT_TRUE(labelled) << "box " << index << " has no caption " << caption.toStdString() << " to its left";
            }
            resultBox(w, b.measure)->setFocus();
            support::typeKeys(w, measureValue(row));
            resultBox(w, b.weeks)->setFocus();
            support::typeKeys(w, weeksValue(row));
        }
        resultBox(w, c.lmp)->setFocus();
        support::typeKeys(w, QStringLiteral("06/01/2024"));
        resultBox(w, c.gp)->setFocus();
        support::typeKeys(w, QStringLiteral("G2P1"));
        resultBox(w, c.aog)->setFocus();
        support::typeKeys(w, QStringLiteral("22W"));
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QPushButton>(w, "cmdPrint")->click();
    });
    QString printed;
    dlg.onModal([&](QWidget*) { printed = printedText(); });
    ASSERT_TRUE(results::showResultSheet(QString::fromLatin1(c.code), kRequest));

    const auto stored = [this](int box) {
        return scalar(QStringLiteral("select Result%1 from RADIOLOGY..tbOBResult where StoreKind = 'O' and RequestNum = '5001'").arg(box));
    };
    for (int row = 0; row < 5; ++row) {
        const BiometryRow& b = c.rows[row];
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(stored(b.measure), measureValue(row));
        EXPECT_EQ(stored(b.weeks), weeksValue(row));
        EXPECT_THAT(printed.toStdString(), HasSubstr(QStringLiteral("%1\t%2").arg(QString::fromLatin1(b.caption), measureValue(row)).toStdString()));
        EXPECT_THAT(printed.toStdString(), HasSubstr(QStringLiteral("%1 Weeks\t%2").arg(QString::fromLatin1(b.caption), weeksValue(row)).toStdString()));
    }
    EXPECT_EQ(stored(c.lmp), "06/01/2024");
    EXPECT_EQ(stored(c.gp), "G2P1");
    EXPECT_EQ(stored(c.aog), "22W");
    for (const char* dating : {"LMP\t06/01/2024", "G/P\tG2P1", "AOG\t22W"}) EXPECT_THAT(printed.toStdString(), HasSubstr(dating));
}

INSTANTIATE_TEST_SUITE_P(BiophysicalAndCongenital, SheetBiometry, ::testing::ValuesIn(kBiometry),
                         [](const ::testing::TestParamInfo<BiometryCase>& tested) { return std::string(tested.param.className); });

INSTANTIATE_TEST_SUITE_P(EverySheet, ResultSheets, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<SheetCase>& tested) { return std::string(tested.param.className); });

TEST(ResultSheetCodes, EveryFormatCodeFromTwoToNineHasItsSheet) {
    for (const char* code : {"2", "3", "4", "5", "6", "7", "8", "9"}) EXPECT_TRUE(results::hasResultSheet(code)) << code;
    EXPECT_FALSE(results::hasResultSheet("1"));
    EXPECT_FALSE(results::hasResultSheet(""));
}

}  // namespace
