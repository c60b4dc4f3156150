// Films wasted are reported on the day they were recorded: a correction made on a later day
// leaves the earlier day's films where they were. Recorded through the film-wastage road, read
// back through the daily wastage report of each day.
#include "FilmDriving.h"

#include "db/Procedures.h"
#include "films/FilmRoads.h"
#include "report/Document.h"
#include "reports/frmDaily.h"

#include <QDate>

using namespace filmtest;

class WasteByDay : public FilmSession {
protected:
    // The wastage road on `day`: request 1001 gets these counts, size by size from 8x10.
    void recordWaste(const QDate& day, const QStringList& counts) {
        db::setServerClock([day] { return QDateTime(day, QTime(9, 15)); });
        dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("DIMA"), QStringLiteral("000104512")); });
        dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1001")); });
        dialogs.onModal([counts](QWidget* w) {
            auto* dialog = static_cast<films::FilmCountDialog*>(w);
            typeCounts(dialog, counts);
            dialog->cmdSave->click();
        });
        films::FilmRoads(SQLConnection()).FilmAdjustment(2);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    // What the daily wastage report of `day` ("mm/dd/yyyy") puts on paper.
    QString wastageReport(const QString& day) {
        report::setLastDocument(nullptr);
        frmDaily w(QStringLiteral("XRAY-WASTE"));
        w.show();
        w.mskRange1->setText(day);
        dialogs.onModal([](QWidget*) {});  // the viewer
        w.cmdOk->click();
        const auto doc = report::lastDocument();
        return doc ? doc->pageTexts().join(QLatin1Char('\n')) : QString();
    }
};

TEST_F(WasteByDay, ACorrectionOnALaterDayKeepsTheWasteOnItsOwnDay) {
    recordWaste(QDate(2024, 10, 21), {"2"});
    recordWaste(QDate(2024, 10, 23), {"3"});  // one more film, recorded two days later
    QString printed = wastageReport(QStringLiteral("10/21/2024"));
    EXPECT_TRUE(printed.contains(QStringLiteral("DIMACULANGAN"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Total\t2\t0\t0\t0\t0\t0\t0\t2"))) << printed.toStdString();
    printed = wastageReport(QStringLiteral("10/23/2024"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Total\t1\t0\t0\t0\t0\t0\t0\t1"))) << printed.toStdString();

    // Lowered on a third day: the films come off the latest day first.
    recordWaste(QDate(2024, 10, 25), {"1"});
    printed = wastageReport(QStringLiteral("10/23/2024"));
    EXPECT_TRUE(printed.contains(QStringLiteral("No films on this day."))) << printed.toStdString();
    printed = wastageReport(QStringLiteral("10/21/2024"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Total\t1\t0\t0\t0\t0\t0\t0\t1"))) << printed.toStdString();
    printed = wastageReport(QStringLiteral("10/25/2024"));
    EXPECT_TRUE(printed.contains(QStringLiteral("No films on this day."))) << printed.toStdString();
    // The dialog and the monthly figures keep the request's total.
    EXPECT_EQ(scalar("select FilmWaste1 from RADIOLOGY..tbKRAVFilmWaste where RequestNum = 1001"), "1");
}

// Films wasted before the store kept them by day count on the day they were recorded, and stay
// there when a later save raises them.
TEST_F(WasteByDay, TotalsRecordedBeforeTheDaysWereKeptStayOnTheirDay) {
    // The demo's request 1003: one 8x10 wasted on 10/16.
    EXPECT_TRUE(wastageReport(QStringLiteral("10/16/2024")).contains(QStringLiteral("Total\t1\t0\t0\t0\t0\t0\t0\t1")));
    db::setServerClock([] { return QDateTime(QDate(2024, 10, 19), QTime(8, 0)); });
    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("MALA"), QStringLiteral("000104513")); });
    dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1003")); });
    dialogs.onModal([](QWidget* w) {
        auto* dialog = static_cast<films::FilmCountDialog*>(w);
        typeCounts(dialog, {"1", "2"});
        dialog->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(2);
    EXPECT_TRUE(wastageReport(QStringLiteral("10/16/2024")).contains(QStringLiteral("Total\t1\t0\t0\t0\t0\t0\t0\t1")));
    EXPECT_TRUE(wastageReport(QStringLiteral("10/19/2024")).contains(QStringLiteral("Total\t0\t2\t0\t0\t0\t0\t0\t2")));
}
