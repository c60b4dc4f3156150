// A verified free-typed result stays as its verifier read it: another workstation verifies a result
// while this one has it open for correcting or verifying.
#include "RoadsFixture.h"

#include "db/Error.h"
#include "db/Procedures.h"
#include "results/free/frmRetrieve.h"
#include "results/free/frmVerification.h"
#include "results/free/frmVerificationList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>

using roads_test::RoadsTest;
using ::testing::HasSubstr;

namespace {

class Verified : public RoadsTest {
protected:
    // Every test in this file sees the server clock fixed at one moment, so verification stamps
    // and the dates in refusal messages can be predicted; the destructor below puts back an empty
    // clock, so later tests do not inherit the fixed one.
    Verified() { db::setServerClock([] { return QDateTime(QDate(2025, 2, 4), QTime(8, 30)); }); }
    ~Verified() override { db::setServerClock({}); }
    // The other workstation verifies request 2003 through the verification list's procedure.
    void verifiedElsewhere() {
        // Verifies request 2003 as E2002 on the fixture's checker connection, not through any
        // window, so a window already showing 2003 holds what it read before.
        checker->execute(db::proc("RADIOLOGY..spOB_VerifyResult", {"2003", "E2002", "02/04/2025"}));
    }
    // Reads one column of request 2003's stored result straight from the table; the column name is
    // pasted into the query text, so callers pass literal column names.
    QString stored(const char* column) {
        return scalar(QStringLiteral("select %1 from RADIOLOGY..tbKRAVResult where RequestNum = '2003'").arg(column));
    }
};

// The onModal callback runs while vb::showModal keeps the retrieve window up, so the typing, the
// verification elsewhere and the save all happen inside that modal loop.
TEST_F(Verified, ACorrectionOfAResultVerifiedSinceItWasOpenedIsRefusedAndTheWindowReadsItAgain) {
    support::ScriptedDialogs dlg;
    frmRetrieve w;
    w.setRequestNum("2003");
    dlg.onModal([&](QWidget*) {
        w.txtInterpret->setFocus();
        w.txtInterpret->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.txtInterpret, " CHANGED.");
        verifiedElsewhere();
        // The answer is queued before the click, so the refusal's message box is closed with OK
        // instead of waiting for a clerk.
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        // After the refusal the window stays open and reloads the stored result: the typed "
        // CHANGED." is gone, the text is read-only, the remarks name the verifier, and Save is
        // off.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtInterpret->toPlainText(), "NO MASS SEEN.");
        EXPECT_TRUE(w.txtInterpret->isReadOnly());
        EXPECT_EQ(w.lblRemarks->text(), "Verified by: TAN, VERA MAE");
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    vb::showModal(&w);
    // Only the refusal is shown; a second message would mean the save asked or reported something
    // more.
    ASSERT_EQ(dlg.messages().size(), 1u);
    // When, where the database tells it with the result.
    EXPECT_THAT(dlg.messages()[0].toStdString(),
                HasSubstr(support::serverShaped() ? "verified by TAN, VERA MAE after" : "verified by TAN, VERA MAE on 02/04/2025"));
    // The stored row keeps the text and verifier that verifiedElsewhere left, so nothing of the
    // correction was written.
    EXPECT_EQ(stored("Interpretation"), "NO MASS SEEN.");
    EXPECT_EQ(stored("VerifyByID"), "E2002");
}

// Return in the last-name box lists the matches, and Return on grid row 1 opens that result for
// verifying. The inner handler is registered before that Return, so it is in place when the
// verification window comes up.
TEST_F(Verified, TheFirstVerificationStandsAndASecondSaysWhoVerified) {
    support::ScriptedDialogs dlg;
    frmVerificationList list;
    dlg.onModal([&](QWidget*) {
        support::typeInto(list.txtLastName, "DELA");
        support::pressKey(list.txtLastName, Qt::Key_Return);
        dlg.onModal([&](QWidget* view) {
            verifiedElsewhere();  // between the list and the click
            dlg.answer(vb::vbOK);
            qobject_cast<frmVerification*>(view)->cmdVerify->click();
        });
        list.grdVerify->setRow(1);
        list.grdVerify->setFocus();
        support::pressKey(list.grdVerify, Qt::Key_Return);
    });
    vb::showModal(&list);
    ASSERT_EQ(dlg.messages().size(), 1u);
    // A server-shaped database reports the verifier without the moment; the other form adds date
    // and time from the fixed clock.
    EXPECT_EQ(dlg.messages()[0], support::serverShaped()
                                     ? "The result of Request No. 2003 was already verified by TAN, VERA MAE."
                                     : "The result of Request No. 2003 was already verified by TAN, VERA MAE on 02/04/2025 08:30 AM.");
    EXPECT_EQ(stored("VerifyByID"), "E2002");
}

// The save procedures are called directly on 2008, which is already verified, and each must throw.
// Verifying again as E1001 raises no error, yet the joined Interpretation and VerifyByID read back
// unchanged.
TEST_F(Verified, TheStoreProceduresWriteNothingOverAVerifiedResult) {
    // 2008 is verified by E2002.
    EXPECT_THROW(checker->execute(db::proc("RADIOLOGY..spMRI_SaveRetrieve2", {"2008", "R02", "", "NEW TEXT", "", "", "02/04/2025"})),
                 db::Error);
    EXPECT_THROW(checker->execute(db::proc("RADIOLOGY..spOB_SaveResult",
                                           {"H002", "OPD2501-0004", "2008", "WC009", "", "", "", "R02", "NEW TEXT", "OPD", "E1001",
                                            "", "", "", "", "", "", "", "", "", "", ""})),
                 db::Error);
    checker->execute(db::proc("RADIOLOGY..spMRI_VerifyResult", {"2008", "E1001", "02/04/2025"}));
    EXPECT_EQ(scalar("select Interpretation || '|' || VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '2008'"),
              "BENIGN CYST.|E2002");
}

}  // namespace
