// The windows no window opens yet: the single-request cancellation and the two discharge
// clearance windows, on their main paths.
#include "SlipsFixture.h"

#include "cash/DischargeClearance.h"
#include "cash/frmCancellation.h"
#include "cash/frmClearPatient.h"
#include "cash/frmDischargeNotice.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace slips {
namespace {

class RequestCancellation : public SlipsTest {
protected:
    // The request number of the examination line of a slip.
    QString examOf(const QString& ref) {
        // Each saved slip is expected to carry one exam line with ExamID WC901. The scalar lookup
        // returns that line's RequestNum, which the tests hand to the window as the request to
        // open.
        return session.scalar(QStringLiteral("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = ? and ExamID = 'WC901'"), {ref});
    }
    // Shows the window for a request and lets it take the focus, as it does when activated.
    void open(frmCancellation& w, const QString& requestNum) {
        // The request number must be set before show, because showing is what loads the request
        // and may refuse it and close the window at once.
        w.setRequestNum(requestNum);
        w.show();
        w.activateWindow();
        // Events are pumped so the activation runs and a refusal can already have hidden the
        // window. The focus step below is then taken only when the window stayed open.
        QApplication::processEvents();
        if (w.isVisible() && !w.txtSname->hasFocus()) w.txtSname->setFocus();
        QApplication::processEvents();
    }
    // Scripted replies for the window's message boxes. Each reply given to answer is queued ahead
    // of the action, and every box shown is recorded for lastMessage and shown().
    support::ScriptedDialogs dlg;
};

TEST_F(RequestCancellation, AnOutPatientsRequestIsShownAndCancelledOnce) {
    const QString ref = saveSlip(session.conn(), outPatient());
    const QString request = examOf(ref);
    frmCancellation w;
    open(w, request);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtSname->text(), "PASCUAL");
    EXPECT_EQ(w.txtTransNo->text(), request);
    EXPECT_EQ(w.txtCSlip->text(), ref);
    EXPECT_EQ(w.txtTown->text(), "DAMPALITISLA VERDE");
    EXPECT_EQ(w.txtBirth->text(), "01/23/1996");
    EXPECT_TRUE(w.optSex[1]->isChecked());
    EXPECT_TRUE(w.optCivil[1]->isChecked());
    EXPECT_EQ(w.grdExams->TextMatrix(1, 1), "WC901");
    EXPECT_EQ(w.grdExams->TextMatrix(1, 3), "100.00");

    // The sent log is cleared so that sentStarting sees only the statements issued by the save.
    session.clearSent();
    dlg.answer(vb::vbYes, "Cancel request 1?");
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    // The statement carries the request, the patient's number, the exam, its amount, the slip
    // reference and the logged-in user, in that order.
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spOB_OutCancellation2 '%1','OPD2500-0001','WC901','100.00','%2','E0001'")
                                       .arg(request, ref)});
    // The only box is the confirmation. A successful save closes the window without a completion
    // message and without asking to abandon.
    EXPECT_EQ(dlg.shown().size(), 1u) << "no completion message, no abandon question";
    // After the cancellation the slip's standing is 2, whereas the slips left uncancelled below
    // keep 3.
    EXPECT_EQ(stateOf(session, ref).standing, 2);

    // Once cancelled, never again.
    frmCancellation again;
    open(again, request);
    session.clearSent();
    // Two replies are queued: yes to the confirmation, then OK to the refusal that follows it.
    dlg.answer(vb::vbYes, "Cancel request 1?").answer(vb::vbOK);
    again.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Nothing was cancelled: request %1 is not open for cancellation.").arg(request));
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2")).empty());
    // The slip still shows a single reversal, so the second save changed nothing.
    EXPECT_EQ(stateOf(session, ref).reversals, 1);
}

// Runs the same open-and-save path for each case. Only the expected procedure and its arguments
// differ with the patient kind and the slip reference.
TEST_F(RequestCancellation, TheStatementFollowsHowTheRequestWasPaidAndWhoThePatientIs) {
    struct Case {
        const char* name;
        Patient patient;
        const char* paidAs;  // "" keeps the charge slip
        QString expected;    // the statement's beginning, %1 the request, %2 the reference
    };
    const std::vector<Case> cases = {
        {"in-patient", inPatient(), "", QStringLiteral("RADIOLOGY..spRadio_InCancellation '4','%1','2500001','WC901','100.00','%2','E0001'")},
        {"paid, billed today", outPatient(), "OR0048211",
         QStringLiteral("RADIOLOGY..spRadio_CashCancellation '4','%1','OPD2500-0001','WC901','100.00','%2'")},
    };
    // The out-patient is billed on the test's current day. The paid case must still open, unlike
    // the in-patient billed today in the next test.
    session.exec(QStringLiteral("update PATIENT_DATA..tbOutPatient set BillingDate = '2024-10-16 08:00:00' where IdNum = 'OPD2500-0001'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString ref = saveSlip(session.conn(), c.patient);
        // An empty paidAs has a zero first character, so the slip keeps the reference that
        // saveSlip returned.
        if (*c.paidAs) {
            // Moves the request onto the paid reference, for example OR0048211. This makes the
            // request look paid rather than charged to a slip.
            session.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set RefNum = '%1' where RefNum = '%2'").arg(QLatin1String(c.paidAs), ref));
            ref = QString::fromLatin1(c.paidAs);
        }
        const QString request = examOf(ref);
        frmCancellation w;
        open(w, request);
        ASSERT_TRUE(w.isVisible()) << "a paid request is never refused as a closed account";
        session.clearSent();
        dlg.answer(vb::vbYes, "Cancel request");
        w.cmdSave->click();
        const QString expected = c.expected.arg(request, ref);
        // section takes the text before the first space, the procedure name such as
        // RADIOLOGY..spRadio_CashCancellation. Any call of that procedure is collected, and then
        // exactly one must match the whole expected statement.
        const auto sent = session.sentStarting(expected.section(QLatin1Char(' '), 0, 0));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], expected);
        // Whichever procedure ran, the request row ends with Status C.
        EXPECT_EQ(session.scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where RequestNum = ?"), {request}), "C");
    }
}

TEST_F(RequestCancellation, APatientBilledTodayIsRefusedAndTheWindowCloses) {
    const QString ref = saveSlip(session.conn(), inPatient());
    session.exec(QStringLiteral("update PATIENT_DATA..tbPatient2 set BillingDate = '2024-10-16 09:00:00' where IdNum = '2500001'"));
    frmCancellation w;
    // The OK reply is queued before open, because the refusal appears while the window is being
    // shown.
    dlg.answer(vb::vbOK);
    session.clearSent();
    open(w, examOf(ref));
    EXPECT_EQ(dlg.lastMessage(), "Cannot cancel this request. The patient's account was already closed. "
                                 "Please contact Billing Department for further instructions.");
    EXPECT_EQ(dlg.shown().back().style, vb::vbCritical);
    EXPECT_FALSE(w.isVisible());
    // The refused slip keeps standing 3, so nothing was cancelled.
    EXPECT_EQ(stateOf(session, ref).standing, 3);

    // Billed on an earlier day: loads and stays.
    session.exec(QStringLiteral("update PATIENT_DATA..tbPatient2 set BillingDate = '2024-10-15 09:00:00' where IdNum = '2500001'"));
    frmCancellation earlier;
    open(earlier, examOf(ref));
    EXPECT_TRUE(earlier.isVisible());
    EXPECT_EQ(earlier.HeldBillingDate(), QDate(2024, 10, 15));
}

TEST_F(RequestCancellation, ClosingWithARequestShownAsksFirst) {
    const QString ref = saveSlip(session.conn(), outPatient());
    frmCancellation w;
    open(w, examOf(ref));
    dlg.answer(vb::vbNo, "Abandon current entry?");
    // Escape sent to the close button follows the same path as clicking it. A No to the question
    // keeps the window open.
    support::pressKey(w.cmdClose, Qt::Key_Escape);
    EXPECT_EQ(dlg.lastMessage(), "Abandon current entry?");
    EXPECT_TRUE(w.isVisible());
    dlg.answer(vb::vbYes, "Abandon current entry?");
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stateOf(session, ref).standing, 3);
}

// ---------------------------------------------------------------------------------------------

class Clearance : public SlipsTest {
protected:
    Clearance() {
        // Two notices are inserted. 2500001 has every field, while 2500077 has no notice time,
        // order time or remarks, which exercises the empty cells.
        session.exec(QStringLiteral(
            "insert into RADIOLOGY..tbOBDischargeNotice (IDNum, RevenueID, NoticeDate, OrderedDate, DischargeNurse, Remarks) values "
            "('2500001', 'WC', '2024-10-16 09:15:00', '2024-10-16 08:40:00', 'R. DIMAANO, RN', 'MAY GO HOME'), "
            "('2500077', 'WC', NULL, NULL, 'L. SORIANO, RN', NULL)"));
        // Replaces the main-window assistant with recorders. Hiding and timer switches are
        // appended to calls in the order they happen, so tests can compare whole sequences.
        cash::setMainWindowAssistant({[this](bool stop) { calls << (stop ? "hide, stopped" : "hide"); },
                                      [this](const QString& timer, bool on) { calls << timer + (on ? " on" : " off"); }});
    }
    // Clears the assistant so that the lambdas capturing this fixture are not called after it is
    // destroyed.
    ~Clearance() override { cash::setMainWindowAssistant({}); }
    QStringList calls;
    support::ScriptedDialogs dlg;
};

TEST_F(Clearance, TheNoticesAreListedMarkedAndOneIsChosen) {
    // A ClearDate on 2500077 is what marks its row "clear" rather than "open".
    session.exec(QStringLiteral("update RADIOLOGY..tbOBDischargeNotice set ClearDate = '2024-10-16 10:00:00' where IDNum = '2500077'"));
    frmDischargeNotice w;
    w.show();
    // The notice list hides the main window with its stop flag and turns both timers off before
    // listing.
    EXPECT_EQ(calls, (QStringList{"hide, stopped", "tmrMerlin off", "tmrNotice off"}));
    ASSERT_EQ(w.lvwRequest->topLevelItemCount(), 2);
    QTreeWidgetItem* first = w.lvwRequest->topLevelItem(0);
    EXPECT_EQ(first->text(0), "LACSAMANA, MILAGROS DIZON");
    EXPECT_EQ(first->text(1), "201");
    EXPECT_EQ(first->text(2), "2500001");
    EXPECT_EQ(first->text(3), "R. DIMAANO, RN");
    EXPECT_EQ(first->text(4), cash::GeneralDate(QDateTime(QDate(2024, 10, 16), QTime(9, 15))));
    EXPECT_EQ(first->data(0, Qt::UserRole).toString(), "open");
    EXPECT_EQ(w.lvwRequest->topLevelItem(1)->text(4), "") << "no notice time";
    EXPECT_EQ(w.lvwRequest->topLevelItem(1)->data(0, Qt::UserRole).toString(), "clear");

    // With no current or selected item, Select keeps the window open and Valid stays false.
    w.lvwRequest->clearSelection();
    w.lvwRequest->setCurrentItem(nullptr);
    w.cmdSelect->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Valid());

    calls.clear();
    w.lvwRequest->setCurrentItem(first);
    first->setSelected(true);
    w.cmdSelect->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.IDNum(), "2500001");
    // Choosing a notice turns back on only tmrNotice. tmrMerlin stays off.
    EXPECT_EQ(calls, QStringList{"tmrNotice on"}) << "the assistant's own timer stays off";
}

TEST_F(Clearance, CloseChoosesNothing) {
    frmDischargeNotice w;
    w.show();
    w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(0));
    w.cmdClose->click();
    // Close leaves nothing chosen even with a current row, so Valid is false and IDNum is empty.
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.IDNum(), "");
}

TEST_F(Clearance, APatientIsClearedWithRemarksByTheLoggedInUser) {
    frmClearPatient w;
    w.setIDNum(QStringLiteral("2500001"));
    w.show();
    // The clearance window hides the main window without the stop flag, unlike the notice list.
    EXPECT_EQ(calls, (QStringList{"hide", "tmrMerlin off", "tmrNotice off"}));
    EXPECT_EQ(w.txtSname->text(), "LACSAMANA");
    EXPECT_EQ(w.txtRoomNo->text(), "201");
    EXPECT_EQ(w.txtRemarks->toPlainText(), "MAY GO HOME");
    EXPECT_EQ(w.txtClearedBy->text(), "(E0001) MARIA SANTOS");
    // An uncleared notice shows "For clearing" in place of a date and leaves Save enabled.
    EXPECT_EQ(w.txtClearDate->text(), "For clearing");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.cmdIgnore->text(), "&Ignore");

    // The apostrophe is deliberate. The statement and the stored remarks below show it as a
    // backquote.
    w.txtClearRemarks->setPlainText(QStringLiteral("PATIENT'S FILMS RELEASED"));
    calls.clear();
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Patient has been cleared for discharge.");
    EXPECT_EQ(dlg.shown().back().title, "NESTOVIA");
    EXPECT_FALSE(w.isVisible());
    // A successful clearance turns both timers back on.
    EXPECT_EQ(calls, (QStringList{"tmrMerlin on", "tmrNotice on"}));
    EXPECT_EQ(session.sentStarting(QStringLiteral("Radiology..spOB_ClearPatientForDischarge")).back(),
              "Radiology..spOB_ClearPatientForDischarge '2500001','E0001','PATIENT`S FILMS RELEASED'");
    // Reads the stored user and remarks as one string, joined by the database's || concatenation.
    EXPECT_EQ(session.scalar(QStringLiteral("select ClearedBy || ' ' || ClearRemarks from RADIOLOGY..tbOBDischargeNotice where IDNum = '2500001'")),
              "E0001 PATIENT`S FILMS RELEASED");

    // Opened again: read-only, with who cleared it.
    frmClearPatient cleared;
    cleared.setIDNum(QStringLiteral("2500001"));
    cleared.show();
    EXPECT_FALSE(cleared.cmdSave->isEnabled());
    EXPECT_EQ(cleared.cmdIgnore->text(), "&Close");
    EXPECT_TRUE(cleared.txtClearRemarks->isReadOnly());
    EXPECT_EQ(cleared.txtClearRemarks->toPlainText(), "PATIENT`S FILMS RELEASED");
    EXPECT_TRUE(cleared.txtClearedBy->text().startsWith("(E0001)"));
    EXPECT_NE(cleared.txtClearDate->text(), "For clearing");
    cleared.cmdIgnore->click();
    EXPECT_FALSE(cleared.isVisible());
}

TEST_F(Clearance, NoNoticeLeavesTheBoxesEmptyAndTheClearanceIsRefused) {
    frmClearPatient w;
    // An IDNum with no notice row leaves every box empty. Saving then neither closes the window
    // nor reports a clearance.
    w.setIDNum(QStringLiteral("9999999"));
    w.show();
    EXPECT_EQ(w.txtSname->text(), "");
    EXPECT_EQ(w.txtClearDate->text(), "");
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(dlg.lastMessage(), "Patient has been cleared for discharge.");
}

}  // namespace
}  // namespace slips
