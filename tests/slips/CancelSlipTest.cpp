// Cancelling a charge slip as a whole: the window, its rules per department, the stock card, the
// paid-slip refusal, the confirmation, and a slip that cannot be reversed twice.
#include "SlipsFixture.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/frmCancelChargeSlip.h"
#include "lookups/frmSearchRequest.h"
#include "support/ReplacedProcedure.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace slips {
namespace {

using Outcome = cash::ChargeSlipRecords::Outcome;

// Adds to SlipsTest a helper that opens the cancellation window as the main window's road fills
// it, a reader of a slip's lines, and the scripted dialogs each test queues answers on.
class CancelSlip : public SlipsTest {
protected:
    // Shows the cancellation window for a slip as the main window's road fills it.
    void open(frmCancelChargeSlip& w, const Patient& p, const QString& ref) {
        // Every value is set before show(); the tests read the listed lines as soon as open
        // returns.
        w.setHospNum(p.hospital);
        w.setIDNum(p.admission);
        w.setRefNum(ref);
        w.setTransDate(QStringLiteral("10/16/2024"));
        // The room is left empty for every patient here, in-patient included.
        w.setRoomID(QString());
        w.show();
    }
    std::vector<cash::SlipLine> linesOf(const QString& ref) {
        std::vector<cash::SlipLine> lines;
        // Each row gives seven text columns in the order cash::SlipLine takes them; the loop ends
        // at eof, so a slip with nothing standing gives an empty list.
        for (db::Recordset rs = cash::ChargeSlipRecords(session.conn()).SlipLines(ref); !rs.eof(); rs.moveNext())
            lines.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6)});
        return lines;
    }
    support::ScriptedDialogs dlg;
};

// The saved out-patient slip has three lines: the examination WC901, a doctor's fee of department
// MD and a supply. Each is reversed once through its own statement.
TEST_F(CancelSlip, TheWindowListsTheSlipAndReversesEachLineByItsDepartmentOnce) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    // The supply issue took 2 from a stock of 10, leaving 8; after cancelling, 10 is on hand again
    // and the reversing card reads -2.0.
    EXPECT_EQ(stateOf(session, ref).onHand, 8);
    frmCancelChargeSlip w;
    open(w, p, ref);
    EXPECT_EQ(w.txtSname->text(), "PASCUAL");
    EXPECT_EQ(w.txtCSlip->text(), ref);
    // One header row plus the three lines.
    ASSERT_EQ(w.grdExams->Rows(), 4);
    EXPECT_EQ(w.grdExams->TextMatrix(1, 2), "WC901");
    EXPECT_EQ(w.grdExams->TextMatrix(2, 6), "MD");
    EXPECT_EQ(w.grdExams->TextMatrix(3, 7), "233");
    // Columns 1, 6, 7 and 8 are hidden by zero width; column 1 holds the request numbers read
    // after Save.
    for (int col : {1, 6, 7, 8}) EXPECT_EQ(w.grdExams->ColWidth(col), 0) << col;

    // Clears the record so only statements sent by Save are checked.
    session.clearSent();
    // Answers are taken in order: Yes to the question, which names C1W (the number saveSlip gives
    // this slip), then OK to the completion message.
    dlg.answer(vb::vbYes, "Cancel every line of charge slip C1W?").answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Charge slip cancellation completed.");
    // On success the window closes itself.
    EXPECT_FALSE(w.isVisible());

    // The request numbers are read from the hidden column so the expected statements can be built.
    const QString exam = w.grdExams->TextMatrix(1, 1), supply = w.grdExams->TextMatrix(3, 1);
    const auto out = session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2"));
    ASSERT_EQ(out.size(), 1u);
    // The examination is reversed with its request number, the admission, code, amount, slip, the
    // user E0001 and the revenue id WC.
    EXPECT_EQ(out[0], QStringLiteral("RADIOLOGY..spOB_OutCancellation2 '%1','OPD2500-0001','WC901','100','%2','E0001','WC'")
                          .arg(exam, ref));
    // 'O' marks an out-patient (the in-patient test below expects 'I'), and the fee's amount is
    // sent negated with two decimals: -150.50.
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'O','%1','OPD2500-0001','D0210','-150.50','E0001'")
                                       .arg(ref)});
    // The supply's request is cancelled by its request number alone.
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CancelRequestOnly")),
              std::vector<QString>{QStringLiteral("RADIOLOGY..spRadio_CancelRequestOnly 'WC','%1'").arg(supply)});

    const SlipState st = stateOf(session, ref);
    EXPECT_EQ(st.standing, 0);
    // One reversing entry for each of the three lines.
    EXPECT_EQ(st.reversals, 3);
    EXPECT_EQ(st.stockCards, 2) << "the issue and its one reversal";
    EXPECT_EQ(st.onHand, 10) << "the supply is back in stock";
    // Quantity -2 and amount -70: the two units are reversed at 35 each.
    EXPECT_EQ(session.scalar(QStringLiteral("select Quantity || ' ' || Amount from BUILD_FILE..tbInvStockCard "
                                            "where RefNum = ? and Quantity < 0"),
                             {ref}),
              "-2.0 -70.0");
    // The stored amount reads back as a number, so -150.50 becomes "-150.5".
    EXPECT_EQ(session.scalar(QStringLiteral("select Amount from RADIOLOGY..tbKRAVCancellation where Department = 'MD'")), "-150.5");
}

// CancelSlip given the same line list twice cancels the first time. The second time it returns
// Outcome::Nothing, sends nothing and moves no stock.
TEST_F(CancelSlip, ASlipCancelledOnceIsNeverReversedAgain) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    // The list is taken once before cancelling and reused, as a window left open on the slip would
    // hold it.
    const std::vector<cash::SlipLine> listed = linesOf(ref);
    cash::ChargeSlipRecords records(session.conn());
    const cash::SlipToCancel slip{p.hospital, p.admission, ref};
    const auto first = records.CancelSlip(slip, listed);
    EXPECT_EQ(first.outcome, Outcome::Cancelled);
    // linesReversed counts the three lines of the slip.
    EXPECT_EQ(first.linesReversed, 3);
    const SlipState after = stateOf(session, ref);

    // The same list again (a window left open on the slip): nothing is sent, nothing moves.
    session.clearSent();
    const auto again = records.CancelSlip(slip, listed);
    EXPECT_EQ(again.outcome, Outcome::Nothing);
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2")).empty());
    EXPECT_TRUE(session.sentStarting(QStringLiteral("BUILD_FILE..spInv_AppendStockCard")).empty());
    const SlipState twice = stateOf(session, ref);
    EXPECT_EQ(twice.reversals, after.reversals);
    EXPECT_EQ(twice.stockCards, after.stockCards);
    // Still 10: the supply was not returned to stock a second time.
    EXPECT_EQ(twice.onHand, 10);

    // The stand-in's procedures refuse a line already cancelled whoever sends it.
    EXPECT_THROW(session.conn().execute(db::proc(QStringLiteral("RADIOLOGY..spOB_OutCancellation2"),
                                                 {listed[0].requestNum, p.admission, listed[0].code, listed[0].amount, ref,
                                                  QStringLiteral("E0001")})),
                 db::Error);

    // The window opened on it again lists nothing and says so instead of reporting a cancellation.
    frmCancelChargeSlip w;
    open(w, p, ref);
    // Only the header row: nothing on the slip stands any longer.
    EXPECT_EQ(w.grdExams->Rows(), 1);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Charge slip %1 has no line left to cancel.").arg(ref));
    // Still 3 reversals, so the second Save wrote nothing.
    EXPECT_EQ(stateOf(session, ref).reversals, 3);
}

// The lines are cancelled directly through ChargeSlipRecords after the window has listed them.
// Save must then report that nothing was cancelled, stay open and relist what stands.
TEST_F(CancelSlip, AWindowLeftOpenWhileAnotherCancelsSaysNothingWasCancelled) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    frmCancelChargeSlip w;
    open(w, p, ref);
    cash::ChargeSlipRecords(session.conn()).CancelSlip({p.hospital, p.admission, ref}, linesOf(ref));
    dlg.answer(vb::vbYes, "Cancel every line of charge slip C1W?").answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Nothing was cancelled: the lines of charge slip %1 were cancelled meanwhile.").arg(ref));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.grdExams->Rows(), 1) << "the list shows what stands now";
    // The counts left by the other cancellation are unchanged: three reversals and 10 on hand.
    EXPECT_EQ(stateOf(session, ref).reversals, 3);
    EXPECT_EQ(stateOf(session, ref).onHand, 10);
}

// The O.R. rule of the cancellation is the save's: a reference beginning with exactly "OR" (after
// its blanks) is a payment and is refused; "or1234" was saved as no payment and is cancelled.
TEST_F(CancelSlip, OnlyAReferenceBeginningWithCapitalORIsRefusedAsPaid) {
    const Patient p = outPatient();
    struct Case {
        const char* reference;
        bool paid;
    };
    // The rows are stored under the trimmed reference while the window is opened with the
    // untrimmed text, and the four rows are still listed, so the blanks do not stop the lookup.
    for (const Case& c : {Case{"OR1234", true}, Case{"  OR1235", true}, Case{"or1236", false}, Case{"Or0048211", false}}) {
        SCOPED_TRACE(c.reference);
        const QString ref = saveSlip(session.conn(), p);
        const QString reference = QString::fromLatin1(c.reference);
        // Each pass saves a new slip and moves its rows to the case's reference.
        session.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set RefNum = '%1' where RefNum = '%2'").arg(reference.trimmed(), ref));
        frmCancelChargeSlip w;
        open(w, p, reference);
        EXPECT_EQ(w.grdExams->Rows(), 4) << "the lines are listed like any other";
        // The slip is cancelled whole: the hint promises no choice of lines.
        EXPECT_EQ(w.lblHint->text(), "Every line listed is cancelled with the charge slip.");
        session.clearSent();
        // A paid slip gets only an OK: the refusal comes before any question or statement.
        if (c.paid) {
            dlg.answer(vb::vbOK);
            w.cmdSave->click();
            EXPECT_EQ(dlg.shown().back().prompt, "Cannot cancel paid charges.");
            EXPECT_EQ(dlg.shown().back().title, "Message");
            EXPECT_TRUE(w.isVisible());
            // The refusal sends nothing at all, not even a read recorded on the connection.
            EXPECT_TRUE(session.sent().empty());
            // The records layer refuses the slip too, not only the window, and its three lines
            // still stand.
            EXPECT_EQ(cash::ChargeSlipRecords(session.conn()).CancelSlip({p.hospital, p.admission, reference}, linesOf(reference.trimmed())).outcome,
                      Outcome::Refused);
            EXPECT_EQ(stateOf(session, reference.trimmed()).standing, 3);
        } else {
            // The Yes is matched by part of the question's text, which goes on to name the slip.
            dlg.answer(vb::vbYes, "Cancel every line of charge slip").answer(vb::vbOK);
            w.cmdSave->click();
            EXPECT_EQ(dlg.lastMessage(), "Charge slip cancellation completed.");
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(stateOf(session, reference.trimmed()).standing, 0);
            EXPECT_EQ(stateOf(session, reference.trimmed()).reversals, 3);
        }
    }
}

// An in-patient's slip uses spOB_InCancellation2 instead of the out-patient statement, and the fee
// is sent with 'I'.
TEST_F(CancelSlip, AnInPatientsSlipGoesThroughTheInPatientStatementAndMarker) {
    const Patient p = inPatient();
    // Saved with 1500 in place of the default prices, so the examination sends '1500' and the fee
    // is reversed as '-1500.00'.
    const QString ref = saveSlip(session.conn(), p, QStringLiteral("1500"), QStringLiteral("1500"));
    frmCancelChargeSlip w;
    open(w, p, ref);
    session.clearSent();
    dlg.answer(vb::vbYes, "Cancel every line of charge slip C1W?").answer(vb::vbOK);
    w.cmdSave->click();
    const auto in = session.sentStarting(QStringLiteral("RADIOLOGY..spOB_InCancellation2"));
    ASSERT_EQ(in.size(), 1u);
    // Checked from the admission number on, since the statement starts with a request number this
    // test does not read.
    EXPECT_TRUE(in[0].contains(QStringLiteral("'2500001','WC901','1500','%1','E0001','WC'").arg(ref))) << in[0].toStdString();
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2")).empty());
    const auto fee = session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel"));
    ASSERT_EQ(fee.size(), 1u);
    EXPECT_TRUE(fee[0].startsWith(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'I',"))) << fee[0].toStdString();
    EXPECT_TRUE(fee[0].contains(QStringLiteral("'-1500.00'")));
    EXPECT_EQ(stateOf(session, ref).standing, 0);
}

// Answering No sends nothing and keeps the window open; Close then hides it, and all three lines
// still stand.
TEST_F(CancelSlip, NoToTheQuestionWritesNothingAndExitLeavesTheSlipAsItWas) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    frmCancelChargeSlip w;
    open(w, p, ref);
    session.clearSent();
    dlg.answer(vb::vbNo, "Cancel every line of charge slip C1W?");
    w.cmdSave->click();
    EXPECT_EQ(dlg.shown().back().prompt, QStringLiteral("Cancel every line of charge slip %1?").arg(ref));
    EXPECT_TRUE(w.isVisible());
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(session.sent().empty());
    EXPECT_EQ(stateOf(session, ref).standing, 3);
}

// An extra XR line of another department is on the slip. The records layer still reverses the
// three WC lines, counts only those and leaves the XR line in status W.
TEST_F(CancelSlip, ALineOfAnotherDepartmentWithoutLocationSendsNothing) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    session.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, "
                                "ExamID, Description, Quantity, Amount, Status) values ('%1', '000200002', 'OPD2500-0001', "
                                "'WC', 'XR', 'E', 'XR100', 'CHEST PA', 1, 300, 'W')")
                     .arg(ref));
    const auto result = cash::ChargeSlipRecords(session.conn()).CancelSlip({p.hospital, p.admission, ref}, linesOf(ref));
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_EQ(result.linesReversed, 3);
    EXPECT_EQ(session.scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where ExamID = 'XR100'")), "W");
}

// A trigger aborts every stock-card insert, and the supply's reversal is the last step. The
// exception undoes the two reversals already made, so the slip is cancelled whole or not at all.
TEST_F(CancelSlip, ASupplyWhoseStockCardFailsLeavesTheWholeSlipStanding) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    // The supply is the last line: its stock card is refused once the other two are reversed.
    session.exec(QStringLiteral("create trigger BUILD_FILE.noCards before insert on tbInvStockCard "
                                "begin select raise(abort, 'stock card locked'); end"));
    // The error reaches the caller as db::Error.
    EXPECT_THROW(cash::ChargeSlipRecords(session.conn()).CancelSlip({p.hospital, p.admission, ref}, linesOf(ref)), db::Error);
    const SlipState st = stateOf(session, ref);
    EXPECT_EQ(st.standing, 3);
    EXPECT_EQ(st.reversals, 0);
    EXPECT_EQ(st.onHand, 8);
}

// Closing the search list opens no cancellation window. The only thing recorded in shown() is the
// list itself, under its object name.
TEST_F(CancelSlip, TheRoadOpensNothingWhenNoRequestIsPickedAndTheSlipOfThePickedOne) {
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    dlg.onModal([](QWidget* w) { qobject_cast<frmSearchRequest*>(w)->cmdClose->click(); });
    CancelChargeSlip(nullptr);
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].prompt, "frmSearchRequest");

    // Clears the recorded boxes and handlers before the second pass.
    dlg.clear();
    QString shownSlip, shownAdmission;
    // Handlers without a window name are used in the order the modal windows open: first the
    // search list, then the cancellation window.
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        list->grdTable->setRow(1);
        // Return on the list picks its selected row, here the first row below the header.
        support::pressKey(list->grdTable, Qt::Key_Return);
    });
    dlg.onModal([&](QWidget* w) {
        auto* slip = qobject_cast<frmCancelChargeSlip*>(w);
        ASSERT_NE(slip, nullptr);
        shownSlip = slip->txtCSlip->text();
        shownAdmission = slip->txtAdmNo->text();
        // The transaction date is the one the slip was saved with.
        EXPECT_EQ(slip->txtTransDate->text(), "10/16/2024");
    });
    CancelChargeSlip(nullptr);
    EXPECT_EQ(shownSlip, ref);
    EXPECT_EQ(shownAdmission, p.admission);
}

// The slip's lines as the stand-in lists them, a doctor's fee without its request number (the
// server promises none for them); `listed` counts the listings.
db::ProcFn feesWithoutRequestNumbers(int& listed) {
    // If the listing procedure is not registered, the EXPECT fails the test and an empty ProcFn is
    // captured.
    const auto stored = db::registeredProcedure(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"));
    EXPECT_TRUE(stored.has_value());
    // listed is captured by reference, so the caller's counter must outlive the returned function;
    // each test keeps both in one scope.
    return [&listed, fn = stored ? stored->fn : db::ProcFn()](db::ProcCall& c) {
        ++listed;
        db::Recordset rows = fn(c);
        std::vector<QVariant> cells;
        // Copies every cell of every row, except that field 0 is blanked where column 5 reads
        // "MD". A fee row loses its first cell while examination and supply rows are copied
        // unchanged.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            for (int f = 0; f < rows.fieldCount(); ++f)
                cells.push_back(f == 0 && rows.text(5) == QLatin1String("MD") ? QVariant(QString()) : rows.value(f));
        // The copied cells are kept row by row under the original field names.
        return db::Recordset(rows.fieldNames(), std::move(cells));
    };
}

// A slip of one doctor's fee, listed without its request number: its one line is cancelled, the
// fee reversed once.
TEST_F(CancelSlip, ASlipOfOneFeeWithoutRequestNumberIsCancelled) {
    int listed = 0;
    // The wrapped listing serves spKRAV_LoadChargeSlip for this test, so every listing in it lacks
    // the fees' request numbers.
    const support::ReplacedProcedure noNumbers(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"), 2, 2,
                                               feesWithoutRequestNumbers(listed));
    const Patient p = outPatient();
    const QString ref = saveSlipWith(session.conn(), p,
                                     {slipLine("MD", "D0214", "DR.", Decimal::whole(1), Money::fromText(QStringLiteral("150.00")),
                                               charges::ChargeKind::DoctorFee)});
    frmCancelChargeSlip w;
    open(w, p, ref);
    // One header row and the single fee.
    ASSERT_EQ(w.grdExams->Rows(), 2);
    // Column 1, the request number, is empty, as the wrapper made it.
    EXPECT_EQ(w.grdExams->TextMatrix(1, 1), "");
    EXPECT_EQ(w.grdExams->TextMatrix(1, 2), "D0214");
    session.clearSent();
    dlg.answer(vb::vbYes, QStringLiteral("Cancel every line of charge slip %1?").arg(ref))
        .answer(vb::vbOK, "Charge slip cancellation completed.");
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel")),
              std::vector<QString>{
                  QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'O','%1','OPD2500-0001','D0214','-150.00','E0001'").arg(ref)});
    const SlipState st = stateOf(session, ref);
    EXPECT_EQ(st.standing, 0);
    EXPECT_EQ(st.reversals, 1);

    // Opened on it again, nothing stands: said so, nothing sent.
    frmCancelChargeSlip again;
    open(again, p, ref);
    session.clearSent();
    dlg.answer(vb::vbOK, "has no line left to cancel.");
    again.cmdSave->click();
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel")).empty());
    EXPECT_EQ(stateOf(session, ref).reversals, 1);
    // At least two listings, one for each window, went through the wrapper.
    EXPECT_GE(listed, 2);
}

// A slip whose doctors' fees come without a request number: the examination and two fees of two
// doctors, the second fee cancelled meanwhile or not.
class CancelFeesWithoutRequestNumbers : public CancelSlip, public ::testing::WithParamInterface<bool> {};

// With the parameter true, the second fee D0214 is cancelled on another connection by E0002 after
// the window listed it. Save then sends only D0210's reversal, still reports completion, and two
// MD reversals exist in either case.
TEST_P(CancelFeesWithoutRequestNumbers, EveryFeeIsReversedOnceAndOnlyWhatStoodIsCancelled) {
    const bool oneCancelledMeanwhile = GetParam();
    int listed = 0;
    const support::ReplacedProcedure feesWithoutNumbers(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"), 2, 2,
                                                        feesWithoutRequestNumbers(listed));
    const Patient p = outPatient();
    // Saved through the charge entry's own posting: an examination and two doctors' fees.
    const QString ref = saveSlipWith(
        session.conn(), p,
        {slipLine("WC", "WC901", "TEST SCAN ONE", Decimal::whole(1), Money::fromText(QStringLiteral("100.00"))),
         slipLine("MD", "D0210", "DR.", Decimal::whole(1), Money::fromText(QStringLiteral("150.00")), charges::ChargeKind::DoctorFee),
         slipLine("MD", "D0214", "DR.", Decimal::whole(1), Money::fromText(QStringLiteral("150.00")), charges::ChargeKind::DoctorFee)});
    frmCancelChargeSlip w;
    open(w, p, ref);
    ASSERT_EQ(w.grdExams->Rows(), 4);
    EXPECT_EQ(w.grdExams->TextMatrix(2, 1), "");
    EXPECT_EQ(w.grdExams->TextMatrix(3, 1), "");
    if (oneCancelledMeanwhile) {
        // A separate connection, so this cancellation is not recorded in session.sent().
        const auto other = session.db.openAnother();
        other->execute(db::proc(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel"),
                                {QStringLiteral("O"), ref, p.admission, QStringLiteral("D0214"), QStringLiteral("-150.00"),
                                 QStringLiteral("E0002")}));
    }
    session.clearSent();
    dlg.answer(vb::vbYes, QStringLiteral("Cancel every line of charge slip %1?").arg(ref)).answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Charge slip cancellation completed.");
    // Both queued answers were consumed, so no box went unanswered and none was missing.
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_FALSE(w.isVisible());

    std::vector<QString> fees{QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'O','%1','OPD2500-0001','D0210','-150.00','E0001'").arg(ref)};
    if (!oneCancelledMeanwhile)
        fees.push_back(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'O','%1','OPD2500-0001','D0214','-150.00','E0001'").arg(ref));
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel")), fees);
    // The examination still goes through the out-patient statement exactly once.
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spOB_OutCancellation2")).size(), 1u);
    // Every line of the slip is cancelled, each with one reversing entry.
    const SlipState st = stateOf(session, ref);
    EXPECT_EQ(st.standing, 0);
    EXPECT_EQ(st.reversals, 3);
    EXPECT_EQ(session.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCancellation where RefNum = ? and Department = 'MD'"),
                             {ref}),
              "2");
    EXPECT_GE(listed, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelFeesWithoutRequestNumbers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& c) { return c.param ? std::string("OneCancelledMeanwhile") : std::string("AllStanding"); });

// A slip of one doctor's fee, no examination on it, is offered by the cancellation search (by the
// patient's last name and by the slip's number) and reversed once through the main window's road:
// the fee's reversing entry is its amount negated, and the day's transactions no longer hold it.
TEST_F(CancelSlip, ASlipOfOneFeeIsOfferedForCancellationAndReversedOnce) {
    const Patient p = outPatient();
    // Today's date on the server's clock, in the MM/dd/yyyy form the procedure takes.
    const QString today = db::serverNow().toString(QStringLiteral("MM/dd/yyyy"));
    // The day's transactions: the amounts of one slip's lines, and of the whole day.
    const auto dayTotal = [&](const QString& ref) {
        // slip sums the amounts of the rows whose RefNum is ref; day sums every row of the day.
        double slip = 0, day = 0;
        for (db::Recordset rs = session.conn().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_MonthlyTransactions"),
                                                             {QStringLiteral("WC"), today, today}));
             !rs.eof(); rs.moveNext()) {
            day += rs.number(QStringLiteral("Amount"));
            if (rs.text(QStringLiteral("RefNum")) == ref) slip += rs.number(QStringLiteral("Amount"));
        }
        return std::pair{slip, day};
    };
    struct Case {
        const char* name;
        int searchBy;  // the pick list's kind of search: 0 last name, 1 slip number
    };
    for (const Case& c : {Case{"by last name", 0}, Case{"by slip number", 1}}) {
        SCOPED_TRACE(c.name);
        const QString ref = saveSlipWith(session.conn(), p,
                                         {slipLine("MD", "D0210", "DR. BUENCAMINO", Decimal::whole(1),
                                                   Money::fromText(QStringLiteral("1500.50")), charges::ChargeKind::DoctorFee)});
        const auto [slipBefore, dayBefore] = dayTotal(ref);
        // Before cancelling, the slip's one line contributes its full 1500.50.
        EXPECT_DOUBLE_EQ(slipBefore, 1500.50);
        session.clearSent();
        QString offered;
        // Tied by name to the search list, so this handler runs only for that window.
        dlg.onModal(QStringLiteral("frmSearchRequest"), [&](QWidget* w) {
            auto* list = qobject_cast<frmSearchRequest*>(w);
            // The kind of search is set before the text is typed and Return is pressed.
            list->cmbSearch->setCurrentIndex(c.searchBy);
            list->txtSearch->clear();
            support::typeInto(list->txtSearch, c.searchBy == 0 ? QStringLiteral("PASCUAL") : ref);
            support::pressKey(list->txtSearch, Qt::Key_Return);
            for (int row = 1; row < list->grdTable->Rows(); ++row)
                if (list->grdTable->TextMatrix(row, 2) == ref) {
                    // Column 8 of the offered row is kept and checked to name the doctor.
                    offered = list->grdTable->TextMatrix(row, 8);
                    list->grdTable->setRow(row);
                    support::pressKey(list->grdTable, Qt::Key_Return);
                    // Returns once the slip is picked; if no row matches, the list is closed and
                    // no cancellation opens.
                    return;
                }
            list->cmdClose->click();
        });
        dlg.onModal(QStringLiteral("frmCancelChargeSlip"), [&](QWidget* w) {
            auto* slip = qobject_cast<frmCancelChargeSlip*>(w);
            EXPECT_EQ(slip->txtCSlip->text(), ref);
            ASSERT_EQ(slip->grdExams->Rows(), 2);
            EXPECT_EQ(slip->grdExams->TextMatrix(1, 2), "D0210");
            // Save is clicked inside the modal window; the queued Yes and OK answer the two boxes
            // it raises.
            slip->cmdSave->click();
        });
        dlg.answer(vb::vbYes, QStringLiteral("Cancel every line of charge slip %1?").arg(ref))
            .answer(vb::vbOK, "Charge slip cancellation completed.");
        CancelChargeSlip(nullptr);
        EXPECT_TRUE(dlg.allAnswersUsed());
        EXPECT_TRUE(offered.contains(QStringLiteral("BUENCAMINO"))) << offered.toStdString();
        EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel")),
                  std::vector<QString>{
                      QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel 'O','%1','OPD2500-0001','D0210','-1500.50','E0001'").arg(ref)});
        // group_concat over the slip's entries gives a single value, one reversing entry of
        // -1500.5.
        EXPECT_EQ(session.scalar(QStringLiteral("select group_concat(Amount) from RADIOLOGY..tbKRAVCancellation where RefNum = ?"), {ref}),
                  "-1500.5");
        EXPECT_EQ(stateOf(session, ref).standing, 0);
        const auto [slipAfter, dayAfter] = dayTotal(ref);
        EXPECT_DOUBLE_EQ(slipAfter, 0);
        // The day's total drops by exactly the fee's 1500.50.
        EXPECT_DOUBLE_EQ(dayBefore - dayAfter, 1500.50);
        // Cancelled, the slip is offered no more.
        const db::Recordset again = session.conn().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequestCancel"), {QStringLiteral("2"), QStringLiteral("WC"), ref}));
        // The search for cancellation by slip number offers nothing once the slip is cancelled.
        EXPECT_TRUE(again.eof());
        // Clears handlers and answers before the next case.
        dlg.clear();
    }
}

// A slip whose standing lines send nothing (another department, no stock location) is not said to
// be cancelled meanwhile: it still stands, and the window says so and why; lines that another
// workstation did cancel meanwhile are told apart.
TEST_F(CancelSlip, ASlipWhoseLinesSendNothingIsToldItStillStands) {
    const Patient p = outPatient();
    for (const bool feeCancelledMeanwhile : {false, true}) {
        SCOPED_TRACE(feeCancelledMeanwhile ? "its fee cancelled meanwhile" : "nothing else on it");
        // In the first pass the slip number C9001W has no saved slip and holds only the XR line
        // inserted below.
        QString ref = QStringLiteral("C9001W");
        if (feeCancelledMeanwhile)
            ref = saveSlipWith(session.conn(), p,
                               {slipLine("MD", "D0210", "DR.", Decimal::whole(1), Money::fromText(QStringLiteral("150.00")),
                                         charges::ChargeKind::DoctorFee)});
        session.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, "
                                    "ExamID, Description, Quantity, Amount, Status) values ('%1', '000200002', 'OPD2500-0001', "
                                    "'WC', 'XR', 'E', 'XR100', 'CHEST PA', 1, 300, 'W')")
                         .arg(ref));
        frmCancelChargeSlip w;
        open(w, p, ref);
        // Header plus the XR line, or header plus the fee and the XR line.
        ASSERT_EQ(w.grdExams->Rows(), feeCancelledMeanwhile ? 3 : 2);
        if (feeCancelledMeanwhile)
            session.db.openAnother()->execute(db::proc(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel"),
                                                       {QStringLiteral("O"), ref, p.admission, QStringLiteral("D0210"),
                                                        QStringLiteral("-150.00"), QStringLiteral("E0002")}));
        session.clearSent();
        dlg.clear();
        // The OK is matched by the message's opening words.
        dlg.answer(vb::vbYes, QStringLiteral("Cancel every line of charge slip %1?").arg(ref)).answer(vb::vbOK, "Nothing was cancelled");
        w.cmdSave->click();
        EXPECT_TRUE(dlg.allAnswersUsed());
        // The message names the slip and lists each line that sends nothing as "- Description
        // (Department ExamID)". Only the second pass adds the sentence about lines cancelled
        // meanwhile.
        EXPECT_EQ(dlg.lastMessage(),
                  QStringLiteral("Nothing was cancelled: charge slip %1 still stands. No cancellation is sent for a line of another "
                                 "department without a stock location:\n- CHEST PA (XR XR100)")
                          .arg(ref) +
                      (feeCancelledMeanwhile ? QStringLiteral("\nIts other lines were cancelled meanwhile.") : QString()));
        EXPECT_TRUE(w.isVisible());
        // After relisting, only the XR line stands in both passes.
        EXPECT_EQ(w.grdExams->Rows(), 2) << "the list shows what stands now";
        EXPECT_EQ(session.scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where RefNum = ? and ExamID = 'XR100'"), {ref}),
                  "W");
        // Nothing is written under E0001: the only reversal in the second pass was made by E0002.
        EXPECT_EQ(session.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCancellation where UserID = 'E0001'")), "0");
        // Closed before the next pass opens a new window.
        w.cmdClose->click();
    }
}

}  // namespace
}  // namespace slips
