// A store made by an earlier release, opened by this one: what the earlier release saved keeps its
// meaning in every window that reads it. The kept stores (tests/support/fixtures/stores) were made
// by that release's own saving roads; their README says which.
#include "cash/CashRoads.h"
#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "cash/frmWalkInUpdate.h"
#include "db/Connection.h"
#include "log/Log.h"
#include "requests/EntryDriving.h"
#include "results/formatted/ResultSheets.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"
#include "StandInLog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using requests_test::pickRow;
using upgrade_test::LogFile;
using support::find;

namespace {

// The cash list as the window shows it: number and code of each row of a patient's name.
QStringList listedFor(const QString& name) {
    frmCashList list;
    list.show();
    vb::FlexGrid* g = list.grid();
    QStringList rows;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 2) == name) rows << g->TextMatrix(r, 1) + QLatin1Char(' ') + g->TextMatrix(r, 3);
    return rows;
}

// A kept store, opened by this release. Both were made by their release's own roads on its demo
// records (each folder's README says how):
//  - walk-ins MAGBANUA, ROSARIO LIM (W1004) and TOLENTINO, AMELIA GARCIA (W1005) registered;
//  - an assessment of MAGBANUA (WC004, unpaid) taken over from the cash list under a charge slip;
//  - the paid assessment OR0048245 (SANTOS, BEATRIZ: WC001, WC003) taken over under its O.R.;
//  - the unpaid assessment A24-00320 of the walk-in DELA PAZ, LIGAYA left pending;
//  - an obstetric result saved on request 1001 (DIMACULANGAN), file number 10021: control no. 2.
// The release at 080afd9 marked no take-over, kept walk-ins out of the patient master and kept no
// filing of a result; the hospital then gave W1005 to another patient of its master. The release
// at aa71561 did all three, and has no record of this release's mends.
class KeptStore : public ::testing::TestWithParam<const char*> {
protected:
    QString walkIn(const char* lastName) {
        return s.scalar(QStringLiteral("select HospNum from PATIENT_DATA..tbCashPatient where LastName = ?"),
                        {QString::fromLatin1(lastName)});
    }
    // "LAST, FIRST MIDDLE" of the master's patient under a number.
    QString masterName(const QString& hospNum) {
        const db::Recordset rs =
            s.query(QStringLiteral("select LastName, FirstName, MiddleName from PATIENT_DATA..tbMaster where HospNum = ?"), {hospNum});
        return rs.isEmpty() ? QStringLiteral("<none>")
                            : QStringLiteral("%1, %2 %3").arg(rs.text(0), rs.text(1), rs.text(2)).trimmed();
    }
    QString assessmentOf(const QString& hospNum) {
        return s.scalar(QStringLiteral("select AssessNum from BILLING..tbCashAssessment where HospNum = ?"), {hospNum});
    }

    LogFile log;
    support::Session s{support::StoreCopy{QLatin1StringView(GetParam())}};
    support::ScriptedDialogs dlg;
};

TEST_P(KeptStore, TakeOversStayTakenAndWhatWasPendingStaysPending) {
    const QString magbanua = walkIn("MAGBANUA");
    ASSERT_FALSE(magbanua.isEmpty());
    const QString assessed = assessmentOf(magbanua);
    ASSERT_FALSE(assessed.isEmpty());

    // The cash list offers neither take-over again; the assessment nobody took over is still there.
    EXPECT_EQ(listedFor(QStringLiteral("MAGBANUA, ROSARIO LIM")), QStringList());
    EXPECT_EQ(listedFor(QStringLiteral("SANTOS, BEATRIZ VILLANUEVA")), QStringList());
    EXPECT_EQ(listedFor(QStringLiteral("DELA PAZ, LIGAYA REYES")), QStringList{QStringLiteral("A24-00320 WC006")});

    // Nor does the selection, given either number by hand: on the out-patient road for SANTOS...
    {
        frmCashPatient selection;
        selection.txtAssessNum->setText(QStringLiteral("OR0048245"));
        selection.setPatientName(QStringLiteral("SANTOS, BEATRIZ"));
        dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
        dlg.answer(vb::vbOK, "There is no examination left to take over under OR0048245.");
        selection.show();
        EXPECT_EQ(dlg.lastMessage(), "There is no examination left to take over under OR0048245.");
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
    // ... and on the walk-in road for MAGBANUA.
    {
        frmCashPatient selection;
        selection.txtAssessNum->setText(assessed);
        dlg.onModal([](QWidget* outPatients) { outPatients->close(); });  // the list opened at loading
        selection.show();
        selection.cboSearchBy->setEditText(QStringLiteral("Walk In"));
        selection.txtName->setText(QStringLiteral("MAGBANUA"));
        selection.cmdSearch->click();
        ASSERT_EQ(selection.grdOutPatient->Rows(), 2);
        dlg.answer(vb::vbOK, QStringLiteral("There is no examination left to take over under %1.").arg(assessed));
        selection.cmdDisplay->click();
        EXPECT_EQ(dlg.lastMessage(), QStringLiteral("There is no examination left to take over under %1.").arg(assessed));
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
    // Marked as this release marks a take-over (the demo's OR0048211 was taken over before).
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from BILLING..tbCashAssessment where Status = 'T'")), "4");
    EXPECT_EQ(log.linesContaining(QStringLiteral("A24-00320")).size(), 0);
}

// The pending cash lines and each number's lines are found by index in a kept store too: the
// cash list and the take-overs do not walk its history.
TEST_P(KeptStore, TheCashLinesGetTheirIndexes) {
    for (const char* index : {"ixCashAssessmentPending", "ixCashAssessmentORNumber", "ixCashAssessmentAssessNum"})
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from BILLING.sqlite_master where type = 'index' and name = ?"),
                           {QString::fromLatin1(index)}),
                  "1")
            << index;
}

TEST_P(KeptStore, AWalkInIsInThePatientMaster) {
    const QString magbanua = walkIn("MAGBANUA");
    ASSERT_FALSE(magbanua.isEmpty());
    EXPECT_EQ(masterName(magbanua), "MAGBANUA, ROSARIO LIM");
    EXPECT_EQ(masterName(QStringLiteral("W000125")), "DELA PAZ, LIGAYA REYES");
}

TEST_P(KeptStore, AnOldResultKeepsItsFileAndControlNumberOnItsFirstReSave) {
    EXPECT_EQ(s.scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = '10021'")), "2");
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        bool shown = false;
        dlg.onModal([&](QWidget* sheet) {
            shown = true;
            EXPECT_EQ(find<QLineEdit>(sheet, QStringLiteral("txtResult0"))->text(), "CEPHALIC");
            EXPECT_EQ(find<QLineEdit>(sheet, QStringLiteral("txtXrayNo"))->text(), "10021");
            EXPECT_EQ(find<QLineEdit>(sheet, QStringLiteral("txtControlNum"))->text(), "0000000002");
            support::typeDatesNotGivenBack(sheet);
            find<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
        });
        results::showResultSheet(QStringLiteral("2"), QStringLiteral("1001"));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(dlg.allAnswersUsed());
        EXPECT_EQ(s.scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = '10021'")), "2");
        EXPECT_EQ(s.scalar(QStringLiteral("select ControlNum from RADIOLOGY..tbOBResultFiling where RequestNum = '1001'")), "2");
    }
}

TEST_P(KeptStore, TheUpgradeRunsOnceAndALaterOpeningFindsItDone) {
    const qsizetype upgraded = log.linesContaining(QStringLiteral("made by an earlier release, was upgraded")).size();
    EXPECT_EQ(upgraded, 3) << log.standInLines().join('\n').toStdString();
    // Another workstation, and the next start, open it as it is.
    auto another = s.db.openAnother();
    EXPECT_EQ(log.linesContaining(QStringLiteral("made by an earlier release, was upgraded")).size(), upgraded);
    EXPECT_EQ(another->open(db::sql(QStringLiteral("select count(*) from BILLING..tbCashAssessment where Status = 'T'"))).text(0), "4");
}

INSTANTIATE_TEST_SUITE_P(Releases, KeptStore, ::testing::Values("080afd9", "aa71561"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string("made_by_") + i.param; });

// What the release at 080afd9 left unmarked is marked and named in the log, with the slip or O.R.
// that took it over; the release at aa71561 marked its own, and the log names none of them.
TEST(KeptStores, TheLogNamesTheTakeOversMarkedByTheUpgrade) {
    for (const char* store : {"080afd9", "aa71561"}) {
        SCOPED_TRACE(store);
        LogFile log;
        support::TestDatabase db{support::StoreCopy{QLatin1StringView(store)}};
        const QString w1004 = db.scalar(QStringLiteral("select HospNum from PATIENT_DATA..tbCashPatient where LastName = 'MAGBANUA'"));
        const QString assessed = db.scalar(QStringLiteral("select AssessNum from BILLING..tbCashAssessment where HospNum = ?"), {w1004});
        const QString slip = db.scalar(QStringLiteral("select RefNum from RADIOLOGY..tbKRAVRequest where HospNum = ?"), {w1004});
        ASSERT_TRUE(slip.startsWith(QLatin1Char('C'))) << slip.toStdString();
        const bool old = QLatin1String(store) == QLatin1String("080afd9");
        EXPECT_EQ(log.linesContaining(QStringLiteral("%1 WC004: taken over under the charge slip %2").arg(assessed, slip)).size(), old ? 1 : 0);
        EXPECT_EQ(log.linesContaining(QStringLiteral("OR0048245 WC001: taken over under its O.R. number")).size(), old ? 1 : 0);
        EXPECT_EQ(log.linesContaining(QStringLiteral("OR0048245 WC003: taken over under its O.R. number")).size(), old ? 1 : 0);
        EXPECT_EQ(log.linesContaining(QStringLiteral("OR0048211 WC002: taken over under its O.R. number")).size(), 1);
        // Nothing of the later store was left alone as another's.
        EXPECT_EQ(log.linesContaining(QStringLiteral(" WARNING ")).size(), old ? 1 : 0) << log.standInLines().join('\n').toStdString();
    }
}

class StoreOf080afd9 : public KeptStore {};

// The hospital gave W1005, TOLENTINO's walk-in number, to another patient of its master.
TEST_P(StoreOf080afd9, WalkInsReachTheMasterAndNeverWriteOverAnotherPatient) {
    const QString magbanua = walkIn("MAGBANUA"), tolentino = walkIn("TOLENTINO");
    ASSERT_FALSE(magbanua.isEmpty());
    ASSERT_FALSE(tolentino.isEmpty());
    // MAGBANUA's number was free in the master: she was copied in. TOLENTINO's is another patient's.
    EXPECT_EQ(masterName(magbanua), "MAGBANUA, ROSARIO LIM");
    EXPECT_EQ(masterName(tolentino), "VILLAROMAN, PERLITA CASTRO");
    EXPECT_EQ(masterName(QStringLiteral("W000125")), "DELA PAZ, LIGAYA REYES");
    const QStringList clash = log.linesContaining(QStringLiteral("the walk-in %1 was not copied into the patient master").arg(tolentino));
    ASSERT_EQ(clash.size(), 1) << log.standInLines().join('\n').toStdString();
    EXPECT_TRUE(clash[0].contains(QLatin1String(" WARNING "))) << clash[0].toStdString();
    EXPECT_FALSE(clash[0].contains(QLatin1String("VILLAROMAN")));  // the log names numbers, not patients

    // The walk-in master update corrects both: the register takes each correction; the master
    // takes MAGBANUA's and keeps its other patient under TOLENTINO's number.
    frmWalkInUpdate w;
    w.show();
    const auto correct = [&](const QString& lastName, const QString& firstName) {
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, lastName);
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        ASSERT_EQ(w.grdTable->Rows(), 2);
        w.cmdEdit->click();
        w.txtFirstName->clear();
        QTest::keyClicks(w.txtFirstName, firstName);
        dlg.answer(vb::vbOK, "Patient's information has been updated.");
        w.cmdSave->click();
        EXPECT_EQ(dlg.lastMessage(), "Patient's information has been updated.");
    };
    correct(QStringLiteral("TOLENTINO"), QStringLiteral("amelita"));
    correct(QStringLiteral("MAGBANUA"), QStringLiteral("rosalie"));
    EXPECT_EQ(s.scalar(QStringLiteral("select FirstName from PATIENT_DATA..tbCashPatient where HospNum = ?"), {tolentino}), "AMELITA");
    EXPECT_EQ(masterName(tolentino), "VILLAROMAN, PERLITA CASTRO");
    EXPECT_EQ(masterName(magbanua), "MAGBANUA, ROSALIE LIM");
    EXPECT_EQ(log.linesContaining(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn: the walk-in %1 was not written into the "
                                                 "patient master")
                                      .arg(tolentino))
                  .size(),
              1)
        << log.standInLines().join('\n').toStdString();
    EXPECT_EQ(log.linesContaining(QStringLiteral("the walk-in %1 was not").arg(magbanua)).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Release, StoreOf080afd9, ::testing::Values("080afd9"));

TEST(FreshStore, IsNotUpgradedAndLogsNothing) {
    LogFile log;
    support::TestDatabase db(hospital::Data::Demo);
    EXPECT_EQ(log.standInLines(), QStringList());
    // The demo's paid assessment is pending: nothing was marked in it.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from BILLING..tbCashAssessment where Status = 'T'")), "0");
}

}  // namespace

// A request line saved under an O.R. number with white space before it (a tab typed ahead of the
// number) is the O.R.'s, as the program reads a reference: it never takes over a patient's unpaid
// assessment as a charge slip would. DELA PAZ's A24-00320 (WC006) stays pending.
TEST(KeptStores, ALineUnderAnORNumberAfterWhiteSpaceTakesOverNoUnpaidAssessment) {
    for (const char* before : {"char(9)", "char(10)", "char(160)", "' '"}) {
        SCOPED_TRACE(before);
        support::StoreCopy store{QLatin1StringView("080afd9")};
        store.beforeOpening = [&](const QString& folder) {
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/RADIOLOGY.db")).constData(), &h, SQLITE_OPEN_READWRITE,
                                      nullptr),
                      SQLITE_OK);
            const QByteArray sql = QStringLiteral("insert into tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, "
                                                  "ExamID, Description, Quantity, Price, Amount, TransDate, Status) values "
                                                  "(%1 || 'OR0099999', 'W000125', 'CASH', 'WC', 'WC', 'E', 'WC006', "
                                                  "'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 1200, 1200, '2026-12-15 12:00:00', 'W')")
                                       .arg(QLatin1String(before))
                                       .toUtf8();
            EXPECT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
            sqlite3_close_v2(h);
        };
        LogFile log;
        support::TestDatabase db{store};
        EXPECT_EQ(db.scalar(QStringLiteral("select Status from BILLING..tbCashAssessment where AssessNum = 'A24-00320'")), "P");
        EXPECT_EQ(log.linesContaining(QStringLiteral("A24-00320")).size(), 0);
    }
}
