// Results an earlier release saved again and again, under two file numbers of one patient, opened
// by this release: each shows the file and control number its print had, or none. That release
// drew a control number at every save, re-saves included, and kept neither which result took it
// nor the file number it was saved under (the kept store's README lists the saves and what each
// print showed).
#include "db/Connection.h"
#include "results/formatted/ResultSheets.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "StandInLog.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using support::find;

namespace {

class ResavedResults : public ::testing::Test {
protected:
    // The file and control number the result sheet shows for a saved result; with `save`, the
    // result is then saved again as it is.
    std::pair<QString, QString> shownFor(const char* request, bool save = false) {
        std::pair<QString, QString> shown{QStringLiteral("<not shown>"), QString()};
        dlg.onModal([&](QWidget* sheet) {
            shown = {find<QLineEdit>(sheet, QStringLiteral("txtXrayNo"))->text(),
                     find<QLineEdit>(sheet, QStringLiteral("txtControlNum"))->text()};
            if (save) {
                support::typeDatesNotGivenBack(sheet);
                // A co-sonologist the reopening did not give back (none was saved): kept empty.
                auto* coSonologist = find<QLineEdit>(sheet, QStringLiteral("txtRadio2"));
                if (!coSonologist->placeholderText().isEmpty() && coSonologist->text().isEmpty())
                    dlg.answer(vb::vbYes, QStringLiteral("Co-Sonologist\n\nSaving now stores it empty"));
                find<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
            }
            else sheet->close();
        });
        results::showResultSheet(QStringLiteral("2"), QString::fromLatin1(request));
        EXPECT_TRUE(dlg.allAnswersUsed());
        return shown;
    }
    QString count(const char* fileNum) {
        return s.scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = ?"), {QString::fromLatin1(fileNum)});
    }

    upgrade_test::LogFile log;
    support::Session s{support::StoreCopy{QLatin1StringView("080afd9-resaves")}};
    support::ScriptedDialogs dlg;
};

TEST_F(ResavedResults, EachShowsTheNumbersItsPrintHadOrNone) {
    struct Case {
        const char* request;
        const char* fileNum;
        const char* controlNum;
        const char* why;
    };
    const Case cases[] = {
        {"2001", "10024", "0000000005", "the last save under 10024, before the patient's new number"},
        {"2002", "OB-8001", "0000000004", "the last save under OB-8001 (its third save)"},
        {"2003", "", "", "printed 0000000002 under OB-8001; a re-save of 2002 drew over it"},
        {"1001", "10021", "0000000005", "the last save under 10021 (its third save)"},
        {"2004", "", "", "printed 0000000003 under 10021; re-saves of 1001 drew over it"},
        {"1008", "", "", "the demo's result: no save of it drew a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const auto [fileNum, controlNum] = shownFor(c.request);
        EXPECT_EQ(fileNum, QString::fromLatin1(c.fileNum)) << c.why;
        EXPECT_EQ(controlNum, QString::fromLatin1(c.controlNum)) << c.why;
    }
    // The log tells what was filed and what was not, and claims no number for the others.
    const QStringList lines = log.standInLines();
    EXPECT_EQ(lines.filter(QStringLiteral("result-filing: O 2002: filed under WC OB-8001 with the control number 4")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("result-filing: O 2003: shows no file or control number")).size(), 1)
        << lines.join('\n').toStdString();
    // Filed: 2001, 2002, 1001 and the demo's 1003 (its patient's one result); none: 2003, 2004, 1008.
    EXPECT_EQ(lines.filter(QStringLiteral("4 formatted result(s) saved before their filing was kept are filed")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("; 3 show no file or control number")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("with the control number they were saved with")).size(), 0);
}

// A re-save keeps what the result shows: a filed result its numbers (no number is drawn), one that
// shows none stays without (no number is drawn for it either).
TEST_F(ResavedResults, AReSaveKeepsWhatTheResultShows) {
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        EXPECT_EQ(shownFor("2002", true), std::make_pair(QStringLiteral("OB-8001"), QStringLiteral("0000000004")));
        EXPECT_EQ(shownFor("2003", true), std::make_pair(QString(), QString()));
        EXPECT_EQ(count("OB-8001"), "4");
    }
    EXPECT_EQ(shownFor("2002"), std::make_pair(QStringLiteral("OB-8001"), QStringLiteral("0000000004")));
    EXPECT_EQ(shownFor("2003"), std::make_pair(QString(), QString()));
}

}  // namespace
