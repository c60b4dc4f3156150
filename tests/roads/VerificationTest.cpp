// The list of results waiting for verification and the read-only view that verifies one.
#include "RoadsFixture.h"

#include "db/Procedures.h"
#include "results/free/frmVerification.h"
#include "results/free/frmVerificationList.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

using roads_test::RoadsTest;

TEST_F(RoadsTest, VerificationListFindsAResultAndItsViewVerifiesIt) {
    // The server clock stands at 4 Feb 8:30 and the workstation at 3 Feb 23:50. The procedure call
    // below carries the workstation's 02/03/2025, while the stored VerifyDate is the server's
    // 02/04/2025 8:30.
    db::setServerClock([] { return QDateTime(QDate(2025, 2, 4), QTime(8, 30)); });
    // The workstation's clock stands a day behind the server's: the verification carries its date.
    vb::setWorkstationClock([] { return QDateTime(QDate(2025, 2, 3), QTime(23, 50)); });
    // The guard restores the workstation clock even when an ASSERT leaves the test early.
    const auto realClock = qScopeGuard([] { vb::setWorkstationClock({}); });
    support::ScriptedDialogs dlg;
    frmVerificationList list;
    dlg.onModal([&](QWidget*) {
        EXPECT_EQ(list.grdVerify->TextMatrix(0, 2), "RequestNum");
        support::typeInto(list.txtLastName, QStringLiteral("dela"));
        // Typed lowercase comes out upper case, and that uppercased "DELA" is what both list calls
        // send.
        EXPECT_EQ(list.txtLastName->text(), "DELA");
        support::pressKey(list.txtLastName, Qt::Key_Return);
        // Row 0 is the header, so two rows means exactly one result.
        ASSERT_EQ(list.grdVerify->Rows(), 2);  // DELA CRUZ's unverified result only
        // This handler is queued before Return is pressed on the grid, so it is waiting when the
        // view opens modally.
        dlg.onModal([&dlg](QWidget* window) {
            auto* view = qobject_cast<frmVerification*>(window);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->txtTransNo->text(), "2003");
            EXPECT_EQ(view->txtHospNo->text(), "H001");
            EXPECT_EQ(view->txtTest->text(), "WC009 - BREAST ULTRASOUND");
            EXPECT_EQ(view->txtInterpret->toPlainText(), "NO MASS SEEN.");
            EXPECT_EQ(view->lblResultDate->text(), "01/06/2025");
            EXPECT_EQ(view->txtTransDate->text(), "01/05/2025");
            EXPECT_EQ(view->txtRadio->text(), "JOSE MARIA REYES");
            EXPECT_TRUE(view->options.optCivil[2]->isChecked());
            EXPECT_TRUE(view->options.optSex[1]->isChecked());
            EXPECT_EQ(view->txtCTNo->text(), "");
            // The birth date shows whole.
            EXPECT_EQ(view->txtBirth->text(), "05/01/1990");
            for (QLineEdit* date : {view->txtBirth, view->txtTransDate, view->txtAdmDate})
                EXPECT_TRUE(support::showsWhole(date)) << date->objectName().toStdString() << " shows "
                                                       << date->width() << " px of " << date->text().toStdString();
            // The OK answer is queued before the click so the confirmation has a reply;
            // allAnswersUsed afterwards checks that it was consumed.
            dlg.answer(vb::vbOK);  // what was verified
            view->cmdVerify->click();
        });
        list.grdVerify->setRow(1);
        list.grdVerify->setFocus();
        support::pressKey(list.grdVerify, Qt::Key_Return);
        // Opening the view leaves the list hidden.
        EXPECT_FALSE(list.isVisible());
    });
    vb::showModal(&list);
    db::setServerClock({});
    EXPECT_TRUE(dlg.allAnswersUsed());
    // What was verified: the request, its file and control number.
    EXPECT_EQ(dlg.lastMessage(), "The result of Request No. 2003 is verified: File No. 30001, Control No. 0000000004.");
    // The search, and the row read again inside the verification: the text verified is the one shown.
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spMRI_VerificationList")),
              (std::vector<QString>{QStringLiteral("RADIOLOGY..spMRI_VerificationList 'DELA'"),
                                    QStringLiteral("RADIOLOGY..spMRI_VerificationList 'DELA'")}));
    // Exactly one verification goes out, carrying the request, the login's E1001 and the
    // workstation's date.
    ASSERT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spOB_VerifyResult")).size(), 1u);
    EXPECT_EQ(sentStarting(QStringLiteral("RADIOLOGY..spOB_VerifyResult"))[0],
              QStringLiteral("RADIOLOGY..spOB_VerifyResult '2003','E1001','02/03/2025'"));
    EXPECT_EQ(scalar(QStringLiteral("select VerifyByID from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")), "E1001");
    EXPECT_EQ(scalar(QStringLiteral("select VerifyDate from RADIOLOGY..tbKRAVResult where RequestNum = '2003'")), "02/04/2025 8:30:00 AM");
}

TEST_F(RoadsTest, VerificationListOpensNothingWithoutAResultRow) {
    support::ScriptedDialogs dlg;
    frmVerificationList list;
    dlg.onModal([&](QWidget*) {
        list.grdVerify->setFocus();
        // Return on the header row, or after a search that finds no one, must leave the list open;
        // the count of one shown window below confirms no view was opened.
        support::pressKey(list.grdVerify, Qt::Key_Return);  // the empty row before any search
        EXPECT_TRUE(list.isVisible());
        support::typeInto(list.txtLastName, QStringLiteral("NOBODY"));
        list.cmdSearch->click();
        support::pressKey(list.grdVerify, Qt::Key_Return);
        EXPECT_TRUE(list.isVisible());
    });
    vb::showModal(&list);
    EXPECT_EQ(dlg.shown().size(), 1u);
}

TEST_F(RoadsTest, VerificationViewShowsTheRowsOptionsExactly) {
    struct Case { const char* sex; const char* civil; int sexOption; int civilOption; };
    // Only "M" selects sex option 0, while "m", "F" and "" select 1. For civil status, "0" and "5"
    // select their own options, while "6", "" and "1 " with its trailing space all fall to option
    // 1.
    for (const Case& c : {Case{"M", "0", 0, 0}, Case{"m", "6", 1, 1}, Case{"F", "", 1, 1}, Case{"", "1 ", 1, 1}, Case{"M", "5", 0, 5}}) {
        SCOPED_TRACE(std::string(c.sex) + "/" + c.civil);
        frmVerification view;
        // Twenty empty fields, filled only at 12 (sex) and 14 (civil); the empty code and name
        // make the test box " - ".
        QStringList row(20);
        row[12] = QString::fromLatin1(c.sex);
        row[14] = QString::fromLatin1(c.civil);
        view.ShowRow(row);
        EXPECT_TRUE(view.options.optSex[size_t(c.sexOption)]->isChecked());
        EXPECT_TRUE(view.options.optCivil[size_t(c.civilOption)]->isChecked());
        EXPECT_EQ(view.txtTest->text(), " - ");
    }
}

TEST_F(RoadsTest, VerifyingAnEmptyRowSendsNothing) {
    support::ScriptedDialogs dlg;
    frmVerification view;
    // With an all-empty row, Verify sends no procedure, yet the view still closes.
    view.ShowRow(QStringList(20));
    dlg.onModal([&](QWidget*) { view.cmdVerify->click(); });
    vb::showModal(&view);
    EXPECT_TRUE(sentStarting(QStringLiteral("RADIOLOGY..spOB_VerifyResult")).empty());
    EXPECT_FALSE(view.isVisible());
}
