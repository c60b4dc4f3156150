// Every formatted result sheet driven by the keyboard as a sonologist drives it:
// - a doctor's code typed and left by Tab (or saved at once by an access key) is looked up as
//   Enter would look it up, and the result is saved and printed with the name;
// - a radiologist's code typed, then Enter in its box and Enter again in the list it opens, keeps
//   that radiologist, whatever row the list shows first; F1 and the box's "..." open the same list;
// - a click on a doctor's "..." opens its list once, with nothing said first about what was typed;
// - a code that finds no doctor is refused by name at the save, one message for one missing name,
//   and nothing is stored;
// - the date a save asks for (a reopened result whose dates the database does not give back) is
//   shown before it takes the keyboard, whatever page the sheet was on: what is typed next lands
//   in the date box, never in the result box that had the keyboard.
#include "SheetFixture.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/SheetRegistry.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <functional>

namespace sheet_keyboard_test {

using namespace results_test;
using support::find;
using ::testing::HasSubstr;

struct KeyboardSheet {
    const char* code;
    const char* className;
    const char* reload;  // the store's reload procedure
};
void PrintTo(const KeyboardSheet& c, std::ostream* os) { *os << c.className; }

const KeyboardSheet kKeyboardSheets[] = {
    {"2", "frmObstetrics", "RADIOLOGY..spOB_GetResultWomen_OB"},   {"3", "frmCongenital", "RADIOLOGY..spOB_GetResultWomen_OB"},
    {"4", "frmBiophysical", "RADIOLOGY..spOB_GetResultWomen_OB"},  {"5", "frmTVS", "RADIOLOGY..spOB_GetResultWomen"},
    {"6", "frmGynecologic", "RADIOLOGY..spOB_GetResultWomen"},     {"7", "frmHSSG", "RADIOLOGY..spOB_GetResultWomen"},
    {"8", "frmTwin", "RADIOLOGY..spOB_GetResultWomen_OB"},         {"9", "frmTwinFirstTri", "RADIOLOGY..spOB_GetResultWomen_OB"},
};

// The names as the doctors' rows of the arrangement give them: first name, then last name.
const QString kSandoval = QStringLiteral("REGINA SANDOVAL");
const QString kMacaraeg = QStringLiteral("LEONORA MACARAEG");
const QString kValderama = QStringLiteral("CORAZON VALDERAMA");

QWidget* atKeyboard() { return QApplication::focusWidget(); }

// The sheet holds the keyboard, as it does for the user (access keys go to the active window).
void takeKeyboard(QWidget* sheet) {
    sheet->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
}

// Empties a box and types into it key by key, as the user does.
void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

class SheetKeyboard : public SheetTest, public ::testing::WithParamInterface<KeyboardSheet> {
protected:
    bool open() { return results::showResultSheet(QString::fromLatin1(GetParam().code), kRequest); }
    // The store call the save sent, its values.
    QStringList storeCall() {
        for (const QString& s : db.sent())
            if (s.startsWith(QLatin1String("RADIOLOGY..spOB_SaveResultWomens"))) return callValues(s);
        return {};
    }
};

TEST_P(SheetKeyboard, DoctorsCodesLeftByTabAreLookedUpSavedAndPrintedWithTheirNames) {
    ASSERT_TRUE(results::hasResultSheet(GetParam().code));
    QString printed;
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        EXPECT_EQ(w->objectName(), GetParam().className);
        auto* doctor = find<QLineEdit>(w, "txtDoctorID");
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        auto* radio2 = find<QLineEdit>(w, "txtRadioID2");
        typeOver(doctor, QStringLiteral("D0107"));
        QTest::keyClick(doctor, Qt::Key_Tab);
        EXPECT_EQ(find<QLineEdit>(w, "txtDoctor")->text(), kValderama);
        typeOver(radio, QStringLiteral("D0112"));
        QTest::keyClick(radio, Qt::Key_Tab);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), kSandoval);
        EXPECT_NE(atKeyboard(), radio);  // Tab went on
        typeOver(radio2, QStringLiteral("D0125"));
        QTest::keyClick(radio2, Qt::Key_Tab);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), kMacaraeg);
        support::pressAccessKey(w, Qt::Key_P);  // Save/Print
    });
    dlg.onModal([&](QWidget*) {
        ASSERT_NE(report::lastDocument(), nullptr);
        printed = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    });
    EXPECT_TRUE(open());
    EXPECT_TRUE(dlg.allAnswersUsed());
    const QStringList values = storeCall();
    ASSERT_GT(values.size(), 7);
    EXPECT_EQ(values[6], "D0112");
    EXPECT_EQ(values[7], "D0125");
    EXPECT_THAT(values.join(QLatin1Char('|')).toStdString(), HasSubstr(kSandoval.toStdString()));
    EXPECT_THAT(printed.toStdString(), HasSubstr(("Sonologist: " + kSandoval).toStdString()));
    // The co-sonologist just saved is printed, whether or not the database gives it back.
    EXPECT_THAT(printed.toStdString(), HasSubstr(("Co-Sonologist: " + kMacaraeg).toStdString()));
}

// The code typed and saved at once by the button's access key: the focus never left the box, and
// the save looks the code up before it stores anything.
TEST_P(SheetKeyboard, ACodeSavedByAnAccessKeyIsLookedUpFirst) {
    QString printed;
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        typeOver(radio, QStringLiteral("D0112"));
        support::pressAccessKey(w, Qt::Key_P);
    });
    dlg.onModal([&](QWidget*) {
        ASSERT_NE(report::lastDocument(), nullptr);
        printed = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    });
    EXPECT_TRUE(open());
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_THAT(printed.toStdString(), HasSubstr(("Sonologist: " + kSandoval).toStdString()));
}

const QString kSonologistMissing = QStringLiteral(
    "The Sonologist's name is missing: the code D9999 was not found. Look the Sonologist up (Enter or F1 in the code box), "
    "or empty the code, before saving.");

// A code that finds no radiologist: the lookup says so when the box is left, and the save names
// the missing name (the lookup is not repeated: one message) and stores nothing; the focus is back
// in the code box.
TEST_P(SheetKeyboard, ACodeThatFindsNoRadiologistIsRefusedByNameAtTheSave) {
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        typeOver(radio, QStringLiteral("D9999"));
        dlg.answer(vb::vbOK, QStringLiteral("Item does not exists."));
        QTest::keyClick(radio, Qt::Key_Tab);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), "");
        EXPECT_EQ(support::focused(w), radio);
        dlg.answer(vb::vbOK, kSonologistMissing);
        const size_t told = dlg.messages().size();
        support::pressAccessKey(w, Qt::Key_S);
        EXPECT_EQ(dlg.messages().size(), told + 1) << "one message for one missing name";
        EXPECT_EQ(support::focused(w), radio);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");  // not saved, not cleared
        // Emptied, the sheet saves without a sonologist when the user says so.
        typeOver(radio, QString());
        dlg.answer(vb::vbYes, QStringLiteral("Please fill up the entry for the RADIOLOGIST. Do you want to save the entry "
                                             "without a Radiologist?"));
        support::pressAccessKey(w, Qt::Key_S);
        if (w->isVisible()) w->close();
    });
    open();
    EXPECT_TRUE(dlg.allAnswersUsed());
    const QStringList values = storeCall();
    ASSERT_GT(values.size(), 7);
    EXPECT_EQ(values[6], "");
    EXPECT_FALSE(values.join(QLatin1Char('|')).contains(QLatin1String("D9999")));
}

// The same, the save clicked with the mouse: the click is no second leaving of the box, so the
// lookup that failed on Tab is not repeated, and the save names the missing name, one message for
// each click of each save button; nothing is stored, the focus is back in the code box.
TEST_P(SheetKeyboard, ASaveClickedAfterAFailedTabSaysItOnce) {
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        typeOver(radio, QStringLiteral("D9999"));
        dlg.answer(vb::vbOK, QStringLiteral("Item does not exists."));
        QTest::keyClick(radio, Qt::Key_Tab);
        ASSERT_EQ(support::focused(w), radio);
        int clicked = 0;
        for (const char* save : {"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify"}) {
            auto* button = find<QPushButton>(w, save);
            if (!button->isVisible() || !button->isEnabled()) continue;
            ++clicked;
            SCOPED_TRACE(save);
            dlg.answer(vb::vbOK, kSonologistMissing);
            const size_t told = dlg.messages().size();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(dlg.messages().size(), told + 1) << "one message for one missing name";
            EXPECT_EQ(dlg.lastMessage(), kSonologistMissing);
            EXPECT_EQ(support::focused(w), radio);
            EXPECT_TRUE(w->isVisible());
        }
        EXPECT_GE(clicked, 2) << "Save and Save/Print at least";
        dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?"));
        w->close();
    });
    open();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_TRUE(storeCall().isEmpty());
}

// An unknown code saved at once by an access key: the save looks it up, the lookup says it finds
// nothing, and that is the one message; the save stops there, the focus in the box. Saved again
// without typing, the save names the missing name, again one message. Nothing is stored.
TEST_P(SheetKeyboard, AnUnknownCodeSavedAtOnceIsToldOnceEachTime) {
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        typeOver(radio, QStringLiteral("D9999"));
        for (const QString& said : {QStringLiteral("Item does not exists."), kSonologistMissing}) {
            SCOPED_TRACE(said.toStdString());
            dlg.answer(vb::vbOK, said);
            const size_t told = dlg.messages().size();
            support::pressAccessKey(w, Qt::Key_S);
            EXPECT_EQ(dlg.messages().size(), told + 1);
            EXPECT_EQ(dlg.lastMessage(), said);
            EXPECT_EQ(support::focused(w), radio);
            EXPECT_TRUE(w->isVisible());
        }
        dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?"));
        w->close();
    });
    open();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_TRUE(storeCall().isEmpty());
}

// Enter again in the list the radiologists' box opens: the list took the focus in its search box,
// where Enter takes the row the list has chosen.
void enterInList(support::ScriptedDialogs& dlg, QString* firstRow = nullptr) {
    dlg.onModal(QStringLiteral("frmSearch"), [firstRow](QWidget* list) {
        EXPECT_EQ(list->windowTitle(), "Radiologists");
        EXPECT_EQ(support::focused(list), find<QLineEdit>(list, "txtSearchStr"));
        if (firstRow) *firstRow = find<vb::FlexGrid>(list, "grdDispWindow")->TextMatrix(1, 2);
        support::pressFocused(list, Qt::Key_Return);
    });
}

// The radiologist typed, then Enter in the code box and Enter again in the list it opens: the list
// opens on the typed code's row, so that the sheet, the store and the print carry the radiologist
// typed, not the list's first row. The sonologist's and the co-sonologist's boxes alike.
TEST_P(SheetKeyboard, EnterTwiceOnATypedRadiologistKeepsThatRadiologist) {
    QString printed, firstRow;
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        auto* radio2 = find<QLineEdit>(w, "txtRadioID2");
        typeOver(radio, QStringLiteral("D0112"));
        enterInList(dlg, &firstRow);
        QTest::keyClick(radio, Qt::Key_Return);
        EXPECT_EQ(radio->text(), "D0112");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio")->text(), kSandoval);
        EXPECT_EQ(support::focused(w), find<QWidget>(w, "dtpResultDate"));
        typeOver(radio2, QStringLiteral("D0107"));
        enterInList(dlg);
        QTest::keyClick(radio2, Qt::Key_Return);
        EXPECT_EQ(radio2->text(), "D0107");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), kValderama);
        EXPECT_EQ(support::focused(w), boxWidget(w, 0));
        dlg.onModal([&](QWidget*) {
            ASSERT_NE(report::lastDocument(), nullptr);
            printed = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
        });
        support::pressAccessKey(w, Qt::Key_P);  // Save/Print
    });
    EXPECT_TRUE(open());
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_NE(firstRow, "D0112") << "the list shows another radiologist first, as the section's does";
    const QStringList values = storeCall();
    ASSERT_GT(values.size(), 7);
    EXPECT_EQ(values[6], "D0112");
    EXPECT_EQ(values[7], "D0107");
    EXPECT_THAT(printed.toStdString(), HasSubstr(("Sonologist: " + kSandoval).toStdString()));
}

// Every other way to the radiologists' list opens it on the code the box holds: F1 in the
// co-sonologist's code box, F1 in either name box, a click on either "...". Enter there keeps it.
TEST_P(SheetKeyboard, EveryWayToTheRadiologistsListOpensItOnTheCodeInTheBox) {
    struct Way {
        const char* how;
        const char* code;
        const char* name;
        std::function<void(QWidget*)> open;
    };
    const auto key = [](const char* box, Qt::Key k) {
        return [box, k](QWidget* w) {
            auto* b = find<QLineEdit>(w, box);
            b->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(b, k);
        };
    };
    const auto click = [](const char* button) { return [button](QWidget* w) { QTest::mouseClick(find<QPushButton>(w, button), Qt::LeftButton); }; };
    const Way ways[] = {
        {"F1 in the co-sonologist's code", "txtRadioID2", "txtRadio2", key("txtRadioID2", Qt::Key_F1)},
        {"F1 in the sonologist's name", "txtRadioID", "txtRadio", key("txtRadio", Qt::Key_F1)},
        {"F1 in the co-sonologist's name", "txtRadioID2", "txtRadio2", key("txtRadio2", Qt::Key_F1)},
        {"the sonologist's ...", "txtRadioID", "txtRadio", click("cmdRadio")},
        {"the co-sonologist's ...", "txtRadioID2", "txtRadio2", click("cmdRadio2")},
    };
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        for (const Way& way : ways) {
            for (const char* code : {"D0112", "D0107"}) {
                SCOPED_TRACE(std::string(way.how) + " " + code);
                auto* box = find<QLineEdit>(w, way.code);
                typeOver(box, QString::fromLatin1(code));
                // Left for the name box, the code is looked up as Enter would; the list then opens
                // on it. A click on "..." leaves the box as it stands.
                enterInList(dlg);
                way.open(w);
                EXPECT_EQ(box->text(), code);
                EXPECT_EQ(find<QLineEdit>(w, way.name)->text(), QString::fromLatin1(code) == "D0112" ? kSandoval : kValderama);
            }
        }
        dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?"));
        w->close();
    });
    open();
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// A click on a doctor's "..." with part of a code, or an unknown code, in its box: the list opens
// once, with nothing said first about what was typed (the button takes no focus, so the box is not
// left); the list left without a pick changes nothing, and Tab then looks the code up as Enter would.
TEST_P(SheetKeyboard, TheDotsButtonOpensItsListOnceWithNothingSaidFirst) {
    struct Doctor {
        const char* code;
        const char* name;
        const char* button;
        const char* list;  // the window the lookup opens
    };
    const Doctor doctors[] = {{"txtDoctorID", "txtDoctor", "cmdDoctor", "MorvaneList"},
                              {"txtRadioID", "txtRadio", "cmdRadio", "frmSearch"},
                              {"txtRadioID2", "txtRadio2", "cmdRadio2", "frmSearch"}};
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        for (const Doctor& d : doctors) {
            for (const char* typed : {"D01", "D9999"}) {
                SCOPED_TRACE(std::string(d.button) + " after " + typed);
                auto* box = find<QLineEdit>(w, d.code);
                typeOver(box, QString::fromLatin1(typed));
                const size_t told = dlg.messages().size();
                int lists = 0;
                dlg.onModal(QString::fromLatin1(d.list), [&](QWidget* list) {
                    ++lists;
                    QTest::keyClick(list, Qt::Key_Escape);
                });
                QTest::mouseClick(find<QPushButton>(w, d.button), Qt::LeftButton);
                EXPECT_EQ(lists, 1);
                EXPECT_EQ(dlg.messages().size(), told) << "said: " << (dlg.messages().empty() ? "" : dlg.lastMessage().toStdString());
                EXPECT_EQ(box->text(), typed);
                EXPECT_EQ(support::focused(w), box);
            }
            typeOver(find<QLineEdit>(w, d.code), QString());
        }
        // Tab passes the buttons by: from each code box it goes on past its "...".
        for (const Doctor& d : doctors) {
            find<QLineEdit>(w, d.code)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(find<QLineEdit>(w, d.code), Qt::Key_Tab);
            EXPECT_NE(support::focused(w), find<QWidget>(w, d.button)) << d.code;
        }
        dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?"));
        w->close();
    });
    open();
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// At two desks: another workstation saves the same request's result while this one has it open.
// The radiologist typed here and kept by Enter twice is the one stored; what the other desk saved
// stands beside it.
TEST_F(SheetTest, EnterTwiceKeepsTheTypedRadiologistWhenAnotherDeskSavedMeanwhile) {
    dlg.allow(QStringLiteral("from another workstation"));  // the sheet may tell what the other desk saved
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 3), QTime(9, 0)));
        e.examDate = QDateTime(sessionToday(), QTime(9, 0));
        e.boxes[0] = "CEPHALIC";
        ASSERT_EQ(results::ResultStore(*secondWorkstation).save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
        auto* radio = find<QLineEdit>(w, "txtRadioID");
        typeOver(radio, QStringLiteral("D0112"));
        enterInList(dlg);
        QTest::keyClick(radio, Qt::Key_Return);
        EXPECT_EQ(radio->text(), "D0112");
        writeNotGivenBack();
        support::pressAccessKey(w, Qt::Key_S);
        if (w->isVisible()) w->close();
    });
    results::showResultSheet(QStringLiteral("2"), kRequest);
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(scalar("select SonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0112");
    EXPECT_EQ(scalar("select Sonologist from RADIOLOGY..tbOBResult where RequestNum = '5001'"), kSandoval);
    EXPECT_EQ(scalar("select Result0 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "CEPHALIC");
}

INSTANTIATE_TEST_SUITE_P(EverySheet, SheetKeyboard, ::testing::ValuesIn(kKeyboardSheets),
                         [](const ::testing::TestParamInfo<KeyboardSheet>& i) { return std::string(i.param.className); });

// --- the date asked for, from every page ---------------------------------------------------

struct PageCase {
    KeyboardSheet sheet;
    int page;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.sheet.className << " page " << c.page; }

std::vector<PageCase> everyPage() {
    std::vector<PageCase> out;
    for (const KeyboardSheet& s : kKeyboardSheets) {
        const results::SheetDescription* d = results::sheetDescription(QString::fromLatin1(s.code));
        const int pages = d ? int(d->pages.size()) : 0;
        for (int p = 0; p < pages; ++p) out.push_back({s, p});
    }
    return out;
}

const QString kResultDateAsked =
    QStringLiteral("Please enter the Result Date: the database does not give back the one this result was saved with.");
const QString kExamDateAsked =
    QStringLiteral("Please enter the Exam Date: the database does not give back the one this result was saved with.");

// The first control of page `page` that takes typing.
QWidget* firstTypingBox(QWidget* sheet, int page) {
    auto* area = find<QWidget>(sheet, QStringLiteral("page%1").arg(page));
    if (!area) return nullptr;
    for (QWidget* w : area->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly() && line->isEnabled()) return w;
        if (auto* text = qobject_cast<QTextEdit*>(w); text && !text->isReadOnly() && text->isEnabled()) return w;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly() && plain->isEnabled()) return w;
    }
    return nullptr;
}

QString typedText(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* text = qobject_cast<QTextEdit*>(w)) return text->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    return {};
}

class DateAskedFromEveryPage : public SheetTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DateAskedFromEveryPage, TheDateBoxIsShownBeforeItTakesTheKeyboard) {
    const PageCase& c = GetParam();
    // A saved result of the request, its sonologist chosen.
    dlg.onModal([&](QWidget* w) {
        find<QLineEdit>(w, "txtRadioID")->setText("D0112");
        find<QLineEdit>(w, "txtRadio")->setText(kSandoval);
        find<QPushButton>(w, "cmdSave")->click();
        if (w->isVisible()) w->close();
    });
    ASSERT_TRUE(results::showResultSheet(QString::fromLatin1(c.sheet.code), kRequest));
    ASSERT_TRUE(dlg.allAnswersUsed());

    // Reopened from a database that gives back neither of its dates.
    const ReloadWithout reload({QStringLiteral("ExamDate"), QStringLiteral("ResultDate")}, QString::fromLatin1(c.sheet.reload));
    db.clearSent();
    dlg.onModal([&](QWidget* w) {
        takeKeyboard(w);
        auto* tabs = find<QTabWidget>(w, "tabResult");
        auto* resultDate = find<QLineEdit>(w, "dtpResultDate");
        auto* examDate = find<QLineEdit>(w, "dtpExamDate");
        ASSERT_EQ(resultDate->text(), "");
        // A server that does not give the co-sonologist back either asks before storing none.
        const bool coSonologistAsked = !find<QLineEdit>(w, "txtRadio2")->placeholderText().isEmpty();
        tabs->setCurrentIndex(c.page);
        QWidget* box = firstTypingBox(w, c.page);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("NORMAL"));
        const QString boxHolds = typedText(box);

        for (const auto& [asked, dateBox, date] : {std::tuple{kResultDateAsked, resultDate, QStringLiteral("02/27/2026")},
                                                   std::tuple{kExamDateAsked, examDate, QStringLiteral("02/26/2026")}}) {
            SCOPED_TRACE(asked.toStdString());
            dlg.answer(vb::vbOK, asked);
            support::pressAccessKey(w, Qt::Key_S);
            EXPECT_EQ(dlg.lastMessage(), asked);
            EXPECT_TRUE(dateBox->isVisible());
            EXPECT_EQ(tabs->currentIndex(), 0);
            ASSERT_EQ(atKeyboard(), dateBox);
            QTest::keyClicks(atKeyboard(), date);
            EXPECT_EQ(dateBox->text(), date);
            EXPECT_EQ(typedText(box), boxHolds);
        }
        if (coSonologistAsked) dlg.answer(vb::vbYes, kCoSonologistQuestion);
        support::pressAccessKey(w, Qt::Key_S);
        if (w->isVisible()) w->close();
    });
    results::showResultSheet(QString::fromLatin1(c.sheet.code), kRequest);
    EXPECT_TRUE(dlg.allAnswersUsed());
    const std::vector<QString> calls = sentTo(QStringLiteral("RADIOLOGY..spOB_SaveResultWomens"));
    ASSERT_EQ(calls.size(), 1u);
    const QStringList values = callValues(calls[0]);
    // The typed dates went to the dates and nowhere else.
    const QString sent = values.join(QLatin1Char('|'));
    EXPECT_FALSE(sent.contains(QLatin1String("NORMAL02")));
    EXPECT_TRUE(sent.contains(QLatin1String("02/27/2026")) || sent.contains(QLatin1String("2026-02-27"))) << sent.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPageOfEverySheet, DateAskedFromEveryPage, ::testing::ValuesIn(everyPage()),
                         [](const ::testing::TestParamInfo<PageCase>& i) {
                             return std::string(i.param.sheet.className) + "Page" + std::to_string(i.param.page);
                         });

}  // namespace sheet_keyboard_test
