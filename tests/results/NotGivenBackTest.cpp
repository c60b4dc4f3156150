// A saved result reopened from a database that gives back less than the result holds: the last
// box columns of the obstetric store (the fetal anomalies form's EFW and grams, the twin report's
// last box) or the co-sonologist. The sheet shows what it was not given back as such, never takes
// a column read by name for a box; a save never stores such a box empty (it is typed again first),
// nor the co-sonologist unasked.
#include "SheetFixture.h"
#include "results/formatted/ResultSheets.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/frmFetalAnomalies.h"

#include "vb/DateBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>
#include <tuple>
#include <vector>

namespace not_given_back_test {

using namespace results_test;
using support::find;
using ::testing::ElementsAre;

const QString kNotGivenBack = QStringLiteral("(not given back with the saved result)");
// What a server that keeps fewer than the stand-in's 48 box columns leaves out.
const QStringList kLastBoxColumns{QStringLiteral("Result46"), QStringLiteral("Result47")};
// What a server giving only the documented columns leaves out besides.
const QStringList kExtras{QStringLiteral("CoSonologistID"), QStringLiteral("CoSonologist"), QStringLiteral("ExamDate"),
                          QStringLiteral("ResultDate")};

struct BoxesCase {
    const char* name;
    int boxes;
    std::vector<int> lastBoxes;  // the boxes the last box columns (47th, 48th) fill
    int lastPage;                // the page of the first of them
    const char* refusal;         // the save's refusal while they are left empty
};

const BoxesCase kBoxesCases[] = {
    {"FetalAnomalies", 48, {46, 47}, 1,
     "Please type again what the saved result holds in:\n\nEFW\nGRAMS\n\nThe database does not give these values back, "
     "and a save would store them empty in place of the saved ones."},
    {"Twin", 47, {46}, 0,
     "Please type again what the saved result holds in:\n\nSex, Twin B\n\nThe database does not give this value back, "
     "and a save would store it empty in place of the saved one."},
};
class NotGivenBack : public SheetTest, public ::testing::WithParamInterface<std::tuple<BoxesCase, bool>> {
protected:
    const BoxesCase& sheet() const { return std::get<0>(GetParam()); }
    bool lastBoxesGiven() const { return std::get<1>(GetParam()); }

    // Another workstation saves request 5001's result with every box filled ("V0", "V1", ...), a
    // sonologist, a co-sonologist and an interpretation.
    void anotherWorkstationSaves() {
        results::ResultEntry e = otherEntry(kRequest, QDateTime(QDate(2024, 11, 4), QTime(9, 0)), sheet().boxes);
        e.storeValue1.clear();
        e.writesFormType = false;
        e.sonologistId = "D0112";
        e.sonologist = "REGINA SANDOVAL";
        e.coSonologistId = "D0125";
        e.coSonologist = "LEONORA MACARAEG";
        e.interpretation = "NO ANOMALY SEEN";
        for (int i = 0; i < sheet().boxes; ++i) e.boxes[i] = QStringLiteral("V%1").arg(i);
        results::ResultStore other(*secondWorkstation);
        ASSERT_EQ(other.save(results::obstetricStore(), e).kind, results::SaveOutcome::Saved);
    }
    QString stored(const QString& column) {
        return scalar(QStringLiteral("select %1 from RADIOLOGY..tbOBResult where RequestNum = '5001'").arg(column));
    }
    void openSheet() {
        if (QLatin1String(sheet().name) == QLatin1String("Twin")) {
            results::showResultSheet(QStringLiteral("8"), kRequest);
            return;
        }
        frmFetalAnomalies form;
        form.setResultRequestNum(kRequest);
        vb::showModal(&form);
    }
};

TEST_P(NotGivenBack, TheLastBoxesShowWhatTheyWereGivenAndASaveNeverStoresThemEmpty) {
    anotherWorkstationSaves();
    const QStringList before = storedRow();
    ASSERT_FALSE(before.isEmpty());
    // A server giving the documented columns only; with or without the last box columns.
    ReloadWithout reload(lastBoxesGiven() ? kExtras : kExtras + kLastBoxColumns);
    const std::vector<int>& last = sheet().lastBoxes;
    dlg.onModal([&](QWidget* w) {
        for (int i = 0; i < sheet().boxes - int(last.size()); ++i) EXPECT_EQ(boxText(w, i), QStringLiteral("V%1").arg(i));
        for (const int i : last) {
            auto* box = resultBox(w, i);
            EXPECT_EQ(box->text(), lastBoxesGiven() ? QStringLiteral("V%1").arg(i) : QString()) << i;
            EXPECT_EQ(box->placeholderText(), lastBoxesGiven() ? QString() : kNotGivenBack) << i;
        }
        // The columns read by name stay where they belong.
        EXPECT_EQ(find<QTextEdit>(w, "rtfDiagnosis")->toPlainText(), "NO ANOMALY SEEN");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadioID")->text(), "D0112");
        support::typeDatesNotGivenBack(w, "11/04/2024");

        if (!lastBoxesGiven()) {
            // Left empty, or blanks typed into them: refused, whatever button; nothing is stored and
            // the focus goes to the first of them, its page in front.
            for (const char* button : {"cmdSave", "cmdSaveVerify", "cmdPrint"}) {
                SCOPED_TRACE(button);
                if (QLatin1String(button) == QLatin1String("cmdPrint"))
                    for (const int i : last) support::typeInto(resultBox(w, i), QStringLiteral("  "));
                find<QTabWidget>(w, "tabResult")->setCurrentIndex(sheet().lastPage == 0 ? 1 : 0);
                dlg.answer(vb::vbOK, QString::fromUtf8(sheet().refusal));
                find<QPushButton>(w, button)->click();
                EXPECT_EQ(dlg.lastMessage(), QString::fromUtf8(sheet().refusal));
                EXPECT_EQ(storedRow(), before);
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "MALONZO");
                EXPECT_EQ(support::focused(w), resultBox(w, last.front()));
                EXPECT_EQ(find<QTabWidget>(w, "tabResult")->currentIndex(), sheet().lastPage);
            }
            // What the user types into them is what is stored.
            for (const int i : last) {
                resultBox(w, i)->clear();
                support::typeInto(resultBox(w, i), QStringLiteral("T%1").arg(i));
            }
        }
        // The co-sonologist, which a result may lack, is asked about: No, the default, stores nothing.
        dlg.answer(vb::vbNo, kCoSonologistQuestion);
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(storedRow(), before);
        EXPECT_EQ(support::focused(w), find<QLineEdit>(w, "txtRadioID2"));
        dlg.answer(vb::vbYes, kCoSonologistQuestion);
        find<QPushButton>(w, "cmdSave")->click();
        EXPECT_EQ(find<QLineEdit>(w, "txtSname")->text(), "");  // saved and cleared
    });
    openSheet();
    EXPECT_TRUE(dlg.allAnswersUsed());
    for (const int i : last)
        EXPECT_EQ(stored(QStringLiteral("Result%1").arg(i)), (lastBoxesGiven() ? QStringLiteral("V%1") : QStringLiteral("T%1")).arg(i));
    EXPECT_EQ(stored("Result45"), "V45");
    EXPECT_EQ(stored("Interpretation"), "NO ANOMALY SEEN");
    EXPECT_EQ(stored("SonologistID"), "D0112");
    EXPECT_EQ(stored("CoSonologistID"), "");  // the user said so
}

INSTANTIATE_TEST_SUITE_P(Sheets, NotGivenBack, ::testing::Combine(::testing::ValuesIn(kBoxesCases), ::testing::Bool()),
                         [](const auto& tested) {
                             return std::string(std::get<0>(tested.param).name) +
                                    (std::get<1>(tested.param) ? "WithTheLastBoxColumns" : "WithoutTheLastBoxColumns");
                         });

// The obstetric report saved with a co-sonologist and reopened from a database that does not give
// the co-sonologist back: "Save/&Print" asks before it stores none; No keeps the sheet with its
// buttons, and the co-sonologist entered again is stored.
class CoSonologistNotGivenBack : public SheetTest {};

TEST_F(CoSonologistNotGivenBack, IsNotBlankedByASaveUnasked) {
    dlg.onModal([this](QWidget* w) {
        support::typeInto(resultBox(w, 0), "CEPHALIC");
        pickInList(dlg, "D0125");
        find<QPushButton>(w, "cmdRadio2")->click();
        find<QPushButton>(w, "cmdSave")->click();
    });
    ASSERT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    ASSERT_EQ(scalar("select CoSonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0125");

    ReloadWithout reload(kExtras);
    dlg.onModal([&](QWidget* w) {
        EXPECT_EQ(resultBox(w, 0)->text(), "CEPHALIC");
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->placeholderText(), "(co-sonologist not given back with the saved result)");
        support::typeDatesNotGivenBack(w);
        dlg.answer(vb::vbNo, kCoSonologistQuestion);
        find<QPushButton>(w, "cmdPrint")->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(find<QPushButton>(w, "cmdPrint")->isEnabled());
        EXPECT_TRUE(find<QPushButton>(w, "cmdSave")->isEnabled());
        EXPECT_EQ(support::focused(w), find<QLineEdit>(w, "txtRadioID2"));
        EXPECT_EQ(scalar("select CoSonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0125");
        // F1 where the focus went: the co-sonologist picked from the list again.
        pickInList(dlg, "D0125");
        support::pressFocused(w, Qt::Key_F1);
        EXPECT_EQ(find<QLineEdit>(w, "txtRadio2")->text(), "LEONORA MACARAEG");
        find<QPushButton>(w, "cmdSave")->click();
    });
    ASSERT_TRUE(results::showResultSheet(QStringLiteral("2"), kRequest));
    EXPECT_THAT(dlg.messages(), ElementsAre(kCoSonologistQuestion));
    EXPECT_EQ(scalar("select CoSonologistID from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "D0125");
    EXPECT_EQ(scalar("select CoSonologist from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "LEONORA MACARAEG");
}

}  // namespace not_given_back_test
