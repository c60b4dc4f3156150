// The charge-slip records of a patient: the reprint of a slip, the verification of a slip number
// and the patient's ledger, each for the patient the window shows.
#include "SlipsFixture.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/frmLedger.h"
#include "cash/frmReprint.h"
#include "cash/frmVerifySlip.h"
#include "components/ListWindow.h"
#include "report/Document.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace slips {
namespace {

// Joins the page texts of the document the report layer last recorded, one line break between
// pages, and gives an empty string when none was recorded, so a test that printed nothing sees no
// text instead of dereferencing null.
QString printed() {
    return report::lastDocument() ? report::lastDocument()->pageTexts().join(QStringLiteral("\n")) : QString();
}

// Each test starts from the slips fixture's store with the session's hospital header values filled
// in, since the printed slip and the ledger's first two values read them.
class Records : public SlipsTest {
protected:
    Records() {
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
        ::session().HospitalAddress = QStringLiteral("114 Kalinaw Avenue, Marisol City");
        // Cleared so that printed() only ever sees a document made by the running test, never one
        // left over from an earlier test.
        report::setLastDocument(nullptr);
    }
    // Chooses the patient kind by its letter and searches for the typed admission number.
    void search(QComboBox* kind, QLineEdit* box, const char* letter, const QString& number) {
        // The combo box is focused before the key so it gets the letter as a user's key press; as
        // the tests show, 'o' or 'O' picks Outpatient, 'i' picks Inpatient and any other letter
        // leaves the kind as it was.
        kind->setFocus();
        QTest::keyClicks(kind, QString::fromLatin1(letter));
        // Cleared so the typed number replaces the previous search's text rather than being
        // appended to it.
        box->clear();
        QTest::keyClicks(box, number);
        // Return in the number box runs the search for the chosen kind.
        support::pressKey(box, Qt::Key_Return);
    }
    // Captures message boxes and modal windows (the print viewer, the list window) so each test
    // scripts the answer or handler for the next one instead of waiting on a user.
    support::ScriptedDialogs dlg;
};

TEST_F(Records, TheReprintListsThePatientsLinesAndPrintsTheSlipOfTheCurrentRow) {
    const QString ref = saveSlip(session.conn(), outPatient());
    frmReprint w;
    w.show();
    EXPECT_EQ(w.cmbPatientCode->currentText(), "Inpatient");
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    // Even with no patient the grid holds its heading row and one blank row.
    ASSERT_EQ(w.grdTable->Rows(), 2);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 1), "REF. #");

    search(w.cmbPatientCode, w.txtIdNum, "o", QStringLiteral("opd2500-0001"));
    EXPECT_EQ(w.cmbPatientCode->currentText(), "Outpatient");
    // The lowercase number typed is shown uppercased once the search finds the patient.
    EXPECT_EQ(w.txtIdNum->text(), "OPD2500-0001");
    EXPECT_EQ(w.txtLastName->text(), "PASCUAL");
    EXPECT_EQ(w.txtHospNum->text(), "000200002");
    ASSERT_EQ(w.grdTable->Rows(), 4);
    const QStringList exam{ref, "10/16/2024 10:30AM", "WC901", "TEST SCAN ONE", "1", "100.00", "E0001"};
    // The seven checked fields of the first line sit in columns 1 to 7, column 1 being the
    // reference number whose heading was checked above.
    for (int c = 0; c < 7; ++c) EXPECT_EQ(w.grdTable->TextMatrix(1, c + 1), exam[c]) << c;
    EXPECT_EQ(w.grdTable->TextMatrix(3, 5), "2");
    // Row 3 is the supply line: quantity 2 and its amount of 7000 centavos shown as 70.00.
    EXPECT_EQ(w.grdTable->TextMatrix(3, 6), "70.00");
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    // The current row is the doctor's fee line, yet the print gives the whole slip: its total
    // 320.50 is 100.00 + 150.50 + 70.00.
    w.grdTable->setRow(2);
    w.grdTable->setCol(4);
    QString caption;
    // The viewer is opened modally; the handler only records its caption and returns, letting the
    // click finish.
    dlg.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
    w.cmdPrint->click();
    EXPECT_EQ(caption, "CHARGESLIP");
    const QString slip = printed();
    EXPECT_TRUE(slip.contains(ref)) << slip.toStdString();
    EXPECT_TRUE(slip.contains("PASCUAL, ROWENA AQUINO")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("Total 320.50")) << slip.toStdString();
}

// A line priced with more than centavos (a holiday mark-up's price) prints figures that agree
// with each other: quantity times the printed price makes the printed amount to the centavo, the
// amount is the one charged and the total is the slip's charge. Each stored line is planted with
// the price a mark-up leaves (the amount over the quantity, unrounded).
TEST_F(Records, APrintedSlipLineShowsAPriceThatTimesItsQuantityMakesItsAmount) {
    using namespace charges;
    const QString ref = saveSlipWith(
        session.conn(), outPatient(),
        {slipLine("WC", "WC901", "TEST SCAN ONE", Decimal::whole(3), Money::fromText(QStringLiteral("73.13"))),
         slipLine("CS", "100232", "PROBE COVER, LATEX-FREE", Decimal::whole(7), Money::fromText(QStringLiteral("86.42")),
                  ChargeKind::Supply, QStringLiteral("233")),
         slipLine("MD", "D0210", "DR. BUENCAMINO", Decimal::whole(1), Money::fromText(QStringLiteral("1300.00")), ChargeKind::DoctorFee)});
    // Multiplying by 1.0 keeps the division from being an integer one, so each stored price keeps
    // its fraction, as a mark-up would leave it.
    session.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set Price = Amount * 1.0 / Quantity where RefNum = '%1'").arg(ref));
    // Two of the three lines fail the check: 73.13 / 3 = 24.3766… rounds to 24.38, and 24.38 × 3 =
    // 73.14; 86.42 / 7 = 12.3457… rounds to 12.35, and 12.35 × 7 = 86.45; the fee 1300.00 / 1 is
    // exact.
    ASSERT_EQ(session.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = '%1' and "
                                            "round(Price, 2) * Quantity <> Amount").arg(ref)),
              "2")
        << "the fixture's lines must hold prices that round away from their amounts";
    frmReprint w;
    w.show();
    search(w.cmbPatientCode, w.txtIdNum, "o", outPatient().admission);
    // Column 1 holds the reference number; if this slip is absent the loop stops at Rows() and the
    // assertion below fails.
    int row = 1;
    while (row < w.grdTable->Rows() && w.grdTable->TextMatrix(row, 1) != ref) ++row;
    ASSERT_LT(row, w.grdTable->Rows());
    w.grdTable->setRow(row);
    // The viewer is closed at once; only the document recorded for printed() is needed.
    dlg.onModal([](QWidget* viewer) { viewer->close(); });
    w.cmdPrint->click();
    const QString slip = printed();
    // Thousand separators are removed first so that a figure such as 1,300.00 parses as a number.
    const auto number = [](QString text) { return text.remove(QLatin1Char(',')).toDouble(); };
    // Rounds to whole centavos; the tiny addend lifts a product that floating point stores just
    // under a half centavo before llround rounds it.
    const auto cents = [](double v) { return std::llround(v * 100 + 1e-7); };
    db::Recordset stored = session.query(
        QStringLiteral("select Description, Quantity, Amount from RADIOLOGY..tbKRAVRequest where RefNum = '%1' order by RequestNum").arg(ref));
    ASSERT_EQ(stored.recordCount(), 3);
    long long total = 0;
    for (; !stored.eof(); stored.moveNext()) {
        const QString description = stored.text("Description");
        SCOPED_TRACE(description.toStdString());
        // The description is escaped because it holds periods and commas, which would otherwise
        // act as pattern characters; the three numbers after it are taken as quantity, price and
        // amount, in that order.
        const QRegularExpression line(QRegularExpression::escape(description) +
                                      QStringLiteral("\\s+([0-9.,]+)\\s+([0-9.,]+)\\s+([0-9.,]+)"));
        const QRegularExpressionMatch m = line.match(slip);
        ASSERT_TRUE(m.hasMatch()) << slip.toStdString();
        const double quantity = number(m.captured(1)), price = number(m.captured(2)), amount = number(m.captured(3));
        EXPECT_EQ(quantity, stored.number("Quantity"));
        EXPECT_EQ(cents(amount), cents(stored.number("Amount"))) << "the amount printed is the one charged";
        // For the exam line, quantity 3 and amount 73.13 need a printed price whose product rounds
        // to 7313 centavos; a price printed as 24.38 makes 7314 and fails this check.
        EXPECT_EQ(cents(quantity * price), cents(amount)) << m.captured(0).toStdString();
        total += cents(stored.number("Amount"));
    }
    // 73.13 + 86.42 + 1300.00 = 1459.55, that is 145955 centavos.
    EXPECT_EQ(total, 145955);
    EXPECT_TRUE(slip.contains(QStringLiteral("Total 1,459.55"))) << slip.toStdString();
}

// A description longer than its column's width is shown whole: the column widens to it (the
// list scrolls sideways), never cut with an ellipsis.
TEST_F(Records, TheReprintShowsALongDescriptionWhole) {
    using namespace charges;
    const QString longName = QStringLiteral("AMNIOCENTESIS UNDER ULTRASOUND GUIDANCE, SECOND TRIMESTER");
    // Adds the long-named item to the other-revenue table under the WC department code and the
    // WC9L1 code that the slip line uses, at the rate the line charges.
    session.exec(QStringLiteral("insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, SectionID, "
                                "ReportGroup, Classification, Fixrate, RateA, Status) values "
                                "('WC9L1', '%1', 'WC', 'OBU', '01', 'A', 'Y', 6500, 'A')")
                     .arg(longName));
    saveSlipWith(session.conn(), outPatient(),
                 {slipLine("WC", "WC9L1", longName.toLatin1().constData(), Decimal::whole(1), Money::fromCentavos(650000))});
    frmReprint w;
    w.show();
    search(w.cmbPatientCode, w.txtIdNum, "o", outPatient().admission);
    int row = 1;
    while (row < w.grdTable->Rows() && w.grdTable->TextMatrix(row, 4) != longName) ++row;
    ASSERT_LT(row, w.grdTable->Rows()) << "the line is not listed";
    QFont bold = w.grdTable->font();
    bold.setBold(true);
    // ColWidth is in twips; dividing by 15 turns it into pixels at 1440 twips an inch and 96 dots
    // an inch, comparable with the bold font's pixel advance of the whole name.
    EXPECT_GE(w.grdTable->ColWidth(4) / 15, QFontMetrics(bold).horizontalAdvance(longName)) << "the description is cut";
    EXPECT_EQ(w.grdTable->TextMatrix(0, 4), "DESCRIPTION");
}

TEST_F(Records, ARevokedRegistrationIsRefusedAndThePrintStaysWithThePatientShown) {
    const QString ref = saveSlip(session.conn(), outPatient());
    // The second out-patient's status is 'R' padded with blanks, and the refusal below shows the
    // search still reads it as revoked.
    session.exec(QStringLiteral(
        "insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, OPDStatus) values "
        "('OPD2500-0009', '000200003', '2024-10-16 08:00:00', '000200003', ' R ')"));
    frmReprint w;
    w.show();
    // An uppercase 'O' picks Outpatient as the lowercase letter does.
    search(w.cmbPatientCode, w.txtIdNum, "O", QStringLiteral("OPD2500-0001"));
    ASSERT_EQ(w.grdTable->Rows(), 4);

    // OK is the scripted answer to the message the revoked search raises.
    dlg.answer(vb::vbOK);
    search(w.cmbPatientCode, w.txtIdNum, "O", QStringLiteral("OPD2500-0009"));
    EXPECT_EQ(dlg.lastMessage(), "Registration for the selected patient is revoked.");
    EXPECT_EQ(w.txtLastName->text(), "PASCUAL");
    EXPECT_EQ(w.txtIdNum->text(), "OPD2500-0001") << "the box shows the patient whose lines are listed";
    // The admission number the window holds stays with the listed patient, matching the box.
    EXPECT_EQ(w.AdmissionNumber(), "OPD2500-0001");
    ASSERT_EQ(w.grdTable->Rows(), 4);

    // Whatever is typed afterwards, the print is of the patient shown.
    w.txtIdNum->setText(QStringLiteral("OPD2500-0009"));
    w.grdTable->setRow(1);
    // The viewer handler does nothing, so the print simply returns after recording its document.
    dlg.onModal([](QWidget*) {});
    w.cmdPrint->click();
    EXPECT_TRUE(printed().contains("PASCUAL, ROWENA AQUINO")) << printed().toStdString();
    EXPECT_TRUE(printed().contains(ref));
}

TEST_F(Records, ThePatientKindKeysAndAPatientWithoutLines) {
    frmReprint w;
    w.show();
    w.cmbPatientCode->setFocus();
    // 'x' matches no kind, so the combo box keeps Inpatient, the kind it opens with.
    QTest::keyClicks(w.cmbPatientCode, QStringLiteral("x"));
    EXPECT_EQ(w.cmbPatientCode->currentText(), "Inpatient");
    QTest::keyClicks(w.cmbPatientCode, QStringLiteral("o"));
    EXPECT_EQ(w.cmbPatientCode->currentText(), "Outpatient");
    QTest::keyClicks(w.cmbPatientCode, QStringLiteral("i"));
    EXPECT_EQ(w.cmbPatientCode->currentText(), "Inpatient");

    // The in-patient has no slip saved in this test, so the grid keeps only its heading and one
    // blank row and the print stays disabled.
    search(w.cmbPatientCode, w.txtIdNum, "i", QStringLiteral("2500001"));
    EXPECT_EQ(w.txtLastName->text(), "LACSAMANA");
    EXPECT_EQ(w.txtHospNum->text(), "000200001");
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_EQ(w.grdTable->Rows(), 2);
    EXPECT_EQ(w.grdTable->TextMatrix(1, 1), "");
    EXPECT_EQ(w.grdTable->TextMatrix(0, 4), "DESCRIPTION");
    // A double-click on the grid with no lines opens no viewer or message.
    emit w.grdTable->DblClick();
    EXPECT_TRUE(dlg.shown().empty()) << "nothing to print";
}

TEST_F(Records, VerificationShowsTheSlipsLinesOrSaysTheNumberDoesNotExist) {
    const QString ref = saveSlip(session.conn(), outPatient());
    frmVerifySlip w;
    w.show();
    // The first column's heading is kept exactly as the window sets it, trailing blank included.
    EXPECT_EQ(w.grdSlip->TextMatrix(0, 1), "ADM #. ");
    EXPECT_EQ(w.grdSlip->ColWidth(3), 3000);

    // Enter in an empty box runs nothing: no call of the verification procedure is sent.
    support::pressKey(w.txtRefNum, Qt::Key_Return);
    EXPECT_TRUE(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_VerifySlip")).empty()) << "Enter in an empty box";

    w.txtRefNum->setText(ref);
    support::pressKey(w.txtRefNum, Qt::Key_Return);
    // The slip's three lines under the heading row.
    ASSERT_EQ(w.grdSlip->Rows(), 4);
    EXPECT_EQ(w.grdSlip->TextMatrix(1, 1), "OPD2500-0001");
    EXPECT_EQ(w.grdSlip->TextMatrix(1, 2), "WC901");
    // Row 2 is the doctor's fee; its amount shows as 150.5, without a trailing zero.
    EXPECT_EQ(w.grdSlip->TextMatrix(2, 5), "150.5");
    EXPECT_EQ(w.grdSlip->TextMatrix(3, 6), "E0001");

    dlg.answer(vb::vbOK);
    w.txtRefNum->clear();
    // The search button, unlike Enter, calls the procedure even with an empty box, passing an
    // empty quoted argument.
    w.cmdSearch->click();
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spKRAV_VerifySlip")).back(), "RADIOLOGY..spKRAV_VerifySlip ''");
    // The message joins "Charge Slip # " with the number, so an empty number leaves two blanks
    // before "does".
    EXPECT_EQ(dlg.lastMessage(), "Charge Slip #  does not exists.");
    EXPECT_EQ(dlg.shown().back().style, vb::vbExclamation);
    // The not-found search keeps the grid's rows and columns but empties every cell, heading row
    // included.
    EXPECT_EQ(w.grdSlip->Rows(), 4) << "rows and columns kept";
    for (int r = 0; r < w.grdSlip->Rows(); ++r)
        for (int c = 0; c < w.grdSlip->Cols(); ++c) EXPECT_EQ(w.grdSlip->TextMatrix(r, c), "") << r << "," << c;
}

TEST_F(Records, ACancelledSlipIsNoLongerVerifiedOrReprintedButStaysInTheLedger) {
    const Patient p = outPatient();
    const QString kept = saveSlip(session.conn(), p);
    // The second slip charges the exam at 100.00 and a doctor's fee of 0, so cancelling it credits
    // 100.00 + 0 + 70.00 = 170.00.
    const QString cancelled = saveSlip(session.conn(), p, QStringLiteral("100.00"), QStringLiteral("0"));
    std::vector<cash::SlipLine> lines;
    cash::ChargeSlipRecords records(session.conn());
    for (db::Recordset rs = records.SlipLines(cancelled); !rs.eof(); rs.moveNext())
        lines.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6)});
    // The lines handed to the cancellation are the slip's lines as read, seven text fields each,
    // in the recordset's column order.
    ASSERT_EQ(records.CancelSlip({p.hospital, p.admission, cancelled}, lines).outcome, cash::ChargeSlipRecords::Outcome::Cancelled);

    // Once cancelled, the slip gives no verification rows, while the kept slip still gives its
    // three.
    EXPECT_TRUE(records.VerifySlip(cancelled).eof());
    EXPECT_EQ(records.VerifySlip(kept).recordCount(), 3);
    // The verification says the slip was cancelled, when and by whom; a number never used does
    // not exist.
    {
        frmVerifySlip verify;
        verify.show();
        verify.txtRefNum->setFocus();
        QTest::keyClicks(verify.txtRefNum, cancelled);
        dlg.answer(vb::vbOK);
        support::pressKey(verify.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(dlg.lastMessage(), QStringLiteral("Charge Slip # %1 does not exists.").arg(cancelled));
        verify.txtRefNum->clear();
        QTest::keyClicks(verify.txtRefNum, QStringLiteral("C999999W"));
        dlg.answer(vb::vbOK);
        support::pressKey(verify.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(dlg.lastMessage(), "Charge Slip # C999999W does not exists.");
    }
    // Three charge rows remain for the admission, as many as the kept slip's lines, though six
    // lines were saved for it.
    EXPECT_EQ(records.ChargesOf(p.admission).recordCount(), 3);

    frmLedger w;
    w.show();
    search(w.cmbPatientCode, w.txtIDNum, "O", p.admission);
    dlg.onModal([](QWidget*) {});
    w.cmdView->click();
    const QString ledger = printed();
    EXPECT_TRUE(ledger.contains("PATIENT'S LEDGER")) << ledger.toStdString();
    // One line an entry: each line of the two slips charged, then each line of the second credited,
    // with the balance after each.
    const QStringList printedLines = ledger.split(QLatin1Char('\n'));
    // Finds the first printed line carrying the reference followed by a blank and the particulars,
    // with its runs of blanks collapsed; gives an empty string when none does.
    const auto line = [&](const QString& ref, const QString& particulars) {
        for (const QString& l : printedLines)
            if (l.contains(ref + QLatin1Char(' ')) && l.contains(particulars)) return l.simplified();
        return QString();
    };
    // The running balance starts at 100.00 for the exam and reaches 320.50 after the kept slip's
    // fee and supply.
    EXPECT_EQ(line(kept, "TEST SCAN ONE"), QStringLiteral("10/16/2024 10:30 AM %1 TEST SCAN ONE 100.00 100.00").arg(kept));
    EXPECT_EQ(line(kept, "PROBE COVER"), QStringLiteral("10/16/2024 10:30 AM %1 PROBE COVER, LATEX-FREE 70.00 320.50").arg(kept));
    // The second slip's exam brings it to 420.50; its zero fee and 70.00 supply then make 490.50.
    EXPECT_EQ(line(cancelled, "TEST SCAN ONE"), QStringLiteral("10/16/2024 10:30 AM %1 TEST SCAN ONE 100.00 420.50").arg(cancelled));
    // Each credit lowers the balance: the exam's 100.00 to 390.50, then the supply's 70.00 to
    // 320.50.
    EXPECT_EQ(line(cancelled, "CANCELLED: TEST SCAN ONE"),
              QStringLiteral("10/16/2024 10:30 AM %1 CANCELLED: TEST SCAN ONE 100.00 390.50").arg(cancelled));
    EXPECT_EQ(line(cancelled, "CANCELLED: PROBE"),
              QStringLiteral("10/16/2024 10:30 AM %1 CANCELLED: PROBE COVER, LATEX-FREE 70.00 320.50").arg(cancelled));
    // Charges 490.50 less credits 170.00 leave 320.50, the kept slip's total.
    EXPECT_TRUE(ledger.contains("Charges 490.50   Credits 170.00   Balance 320.50")) << ledger.toStdString();

    // Each entry's particulars are printed whole, a long one going on under its column (where the
    // printed heading puts it): each stored line's description, and a cancelled one's after
    // "CANCELLED: ".
    QStringList particulars;
    // The particulars column's start and end on the page, found from the heading line; both stay
    // -1 until it is seen.
    qsizetype from = -1, to = -1;
    for (const QString& l : printedLines) {
        if (from < 0) {
            if (l.contains("Particulars") && l.contains("Charges")) {
                from = l.indexOf("Particulars");
                // The end of "Charges" is its start plus its length of 7; with amounts 13 wide and
                // right-aligned to it, the column ends 13 before that, so a heading starting at 60
                // gives 54.
                to = l.indexOf("Charges") + 7 - 13;  // the amounts are 13 wide, right-aligned under their heading
            }
            continue;
        }
        // An entry's line begins with its date; the page's text drops the blanks that put a
        // continuation under the column. The totals end the entries.
        static const QRegularExpression dated(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} "));
        // A blank line or the totals line ends the entries.
        if (l.trimmed().isEmpty() || l.contains("Balance")) break;
        if (dated.match(l).hasMatch()) {
            // A dated line starts a new entry, whose particulars are cut from between the column
            // bounds.
            particulars << l.mid(from, to - from).trimmed();
        } else {
            ASSERT_FALSE(particulars.isEmpty()) << l.toStdString();
            // A line without a date continues the previous entry's particulars, joined with one
            // blank.
            particulars.back() += QLatin1Char(' ') + l.trimmed();
        }
    }
    // The heading must have been found, and the particulars cannot begin at the first column.
    ASSERT_GT(from, 0) << ledger.toStdString();
    QStringList expected;
    // The expected particulars are built from the stored lines in request order: each description,
    // and for a cancelled line also its "CANCELLED: " form.
    for (db::Recordset rs = session.query(QStringLiteral("select RefNum, Description, Status from RADIOLOGY..tbKRAVRequest "
                                                         "where IDNum = ? order by RequestNum"),
                                          {p.admission});
         !rs.eof(); rs.moveNext()) {
        expected << rs.text(1);
        if (rs.text(2) == QLatin1String("C")) expected << QStringLiteral("CANCELLED: ") + rs.text(1);
    }
    // Six stored lines plus the three cancelled ones' entries.
    ASSERT_EQ(expected.size(), 9);
    // At least one expected entry must exceed 40 characters, so the continuation path above is
    // exercised.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const QString& e) { return e.size() > 40; }))
        << "no particulars longer than a line's column";
    for (const QString& e : expected) EXPECT_TRUE(particulars.contains(e)) << e.toStdString() << "\n" << ledger.toStdString();
}

TEST_F(Records, TheLedgerPrintsTheEighteenValuesOfThePatientFound) {
    saveSlip(session.conn(), inPatient());
    frmLedger w;
    w.show();
    // Printing stays disabled until a patient is found.
    EXPECT_FALSE(w.cmdView->isEnabled());
    search(w.cmbPatientCode, w.txtIDNum, "i", QStringLiteral("2500001"));
    EXPECT_TRUE(w.cmdView->isEnabled());
    EXPECT_EQ(w.txtLastName->text(), "LACSAMANA");
    // The values are name and value pairs in the order the template's parameter fields take them.
    const auto v = w.LedgerValues();
    ASSERT_EQ(v.size(), 18);
    const QStringList expected{"SAINT BRENDALE MEDICAL CENTER", "114 Kalinaw Avenue, Marisol City", "LACSAMANA, MILAGROS DIZON",
                               ", ",  "MARISOL CITY, ISLA VERDE", "ACC-0900", "TALAHIB MUTUAL HEALTH", "2500001", "000200001",
                               "201", "10/15/2024", "07:45AM", "", "", "E0001", "I", "2500001", "WC"};
    // Named as the template's parameter fields, in their order.
    const QStringList names{"HospitalName", "HospitalAddress", "PatientName", "Street", "Town", "AccountNum", "Company", "IDNum", "HospNum",
                            "RoomID", "AdmDate", "AdmTime", "DcrDate", "DcrTime", "UserID", "PatientType", "LedgerID", "RevenueID"};
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(v[i].first, names[i]) << "value " << i + 1;
        EXPECT_EQ(v[i].second.toString(), expected[i]) << "value " << i + 1;
    }

    QString caption;
    dlg.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
    w.cmdView->click();
    EXPECT_EQ(caption, "PATIENT LEDGER");
    // The ledger window stays open after its viewer closes.
    EXPECT_TRUE(w.isVisible());
    const QString ledger = printed();
    EXPECT_TRUE(ledger.contains("LACSAMANA, MILAGROS DIZON")) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains("TEST SCAN ONE")) << ledger.toStdString();
    // The doctor's fee line appears in the ledger with a "PROF. FEE: " prefix before the doctor's
    // name.
    EXPECT_TRUE(ledger.contains("PROF. FEE: DR. BUENCAMINO,")) << ledger.toStdString();
    // 100.00 + 150.50 + 70.00 = 320.50.
    EXPECT_TRUE(ledger.contains("Balance 320.50")) << ledger.toStdString();
}

TEST_F(Records, AFailedSearchOrAnotherKindNeverPrintsAnotherPatientsLedger) {
    frmLedger w;
    w.show();
    search(w.cmbPatientCode, w.txtIDNum, "o", outPatient().admission);
    ASSERT_TRUE(w.cmdView->isEnabled());
    // An out-patient search given up: the window keeps showing the patient found, number included.
    dlg.onModal([](QWidget* list) { qobject_cast<components::ListWindow*>(list)->cmdClose->click(); });
    search(w.cmbPatientCode, w.txtIDNum, "o", QStringLiteral("NOBODY"));
    EXPECT_TRUE(w.cmdView->isEnabled());
    EXPECT_EQ(w.txtIDNum->text(), "OPD2500-0001");
    EXPECT_EQ(w.txtLastName->text(), "PASCUAL");
    // Choosing the other kind afterwards does not change whose ledger it is.
    w.cmbPatientCode->setCurrentIndex(0);
    const auto v = w.LedgerValues();
    // Value 8 is the number, 10 the room, 16 the patient type and 17 the ledger number; all stay
    // with the out-patient found.
    EXPECT_EQ(v[7].second.toString(), "OPD2500-0001");
    EXPECT_EQ(v[9].second.toString(), "OP");
    EXPECT_EQ(v[15].second.toString(), "O");
    EXPECT_EQ(v[16].second.toString(), v[7].second.toString());

    // An in-patient search given up disables the print.
    dlg.onModal([](QWidget* list) { qobject_cast<components::ListWindow*>(list)->cmdClose->click(); });
    // Unlike the out-patient case, giving up an in-patient search leaves no patient to print.
    search(w.cmbPatientCode, w.txtIDNum, "i", QStringLiteral("NOBODY"));
    EXPECT_FALSE(w.cmdView->isEnabled());
}

}  // namespace
}  // namespace slips
