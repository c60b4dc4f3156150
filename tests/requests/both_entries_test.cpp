// What the in-patient and the out-patient request entry share: the save skeleton's checks, a
// save that fails whole, and the window that keeps its entries.
#include "EntryFixtures.h"

#include "db/Connection.h"
#include "support/Widgets.h"

using namespace charges;
using requests_test::BothEntries;
using requests_test::Typist;

// Each amount is written straight into the grid after the WC004 lookup, so only the save's own
// checks can refuse it. A refused amount must keep the window open, put the cursor back on row 1's
// Quantity, and draw no number, so the counter stays at 1221 as the fixture left it.
TEST_P(BothEntries, BadAmountsAreRefusedBeforeAnythingIsSaved) {
    struct Case { QString amount, expected; };
    const Case cases[] = {
        {"-500", "The quantity and the amount of \"FIRST TRIMESTER ULTRASOUND\" cannot be below zero."},
        {"99999999", "The quantity or the amount of \"FIRST TRIMESTER ULTRASOUND\" is too large (at most 32767 pieces and 9,999,999.99)."},
        {"9999999.99", ""},  // the largest amount a line may carry is saved
    };
    for (const Case& c : cases) {
        // A fresh window for each amount, on the same session.
        window = GetParam().make();
        window->setPatient(GetParam().patient);
        window->show();
        Typist t{*window};
        window->lines().EnterCell();
        t.enter();
        t.typeEnter(QStringLiteral("WC004"));
        t.enter();
        window->grdTable->setTextMatrix(1, colAmount, c.amount);  // as a caller could hand it over
        window->grdTable->setTextMatrix(1, colCanEdit, QStringLiteral("Y"));  // a rate that may be typed over
        // Clearing the script first makes lastMessage speak for this save alone, not for an
        // earlier case's refusal.
        dlg.clear();
        dlg.answer(vb::vbOK);
        window->cmdSave->click();
        // An empty expectation marks the case that must save: the window closes and the request
        // row under C1221W holds the amount unchanged.
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(window->isVisible()) << c.amount.toStdString();
            EXPECT_EQ(s.scalar(QStringLiteral("select Amount from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "9999999.99");
            continue;
        }
        EXPECT_EQ(dlg.lastMessage(), c.expected);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(t.row(), 1);
        EXPECT_EQ(t.col(), colQuantity);
        EXPECT_EQ(counter(), "1221");
    }
}

// The lookup fills the line and marks it. Typing WC002 over the code and leaving with Escape
// unmarks it, so the save refuses the line by its new code, returns the cursor to Code and writes
// no request row.
TEST_P(BothEntries, ACodeTypedOverAfterItsLookupIsNotSaved) {
    Typist t{*window};
    window->lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC004"));
    t.enter();
    // The user goes back and types another code over it without looking it up.
    window->lines().goToCell(1, colCode);
    t.type(QStringLiteral("WC002"));
    QTest::keyClick(window->txtEntry, Qt::Key_Escape);
    dlg.answer(vb::vbOK);
    window->cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(),
              "The line \"WC002\" was changed after its code was looked up.\nPress Enter on its code to look it up again before saving.");
    EXPECT_EQ(t.col(), colCode);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "0");
}

TEST_P(BothEntries, AFailingLineSavesNothingAndKeepsTheWindowWithItsEntries) {
    // Dropping the stock card table makes the supply line, 100232, fail after the exam line was
    // handled. The save must show one message only, leave no request row and the counter at 1221,
    // and keep both codes in the grid so the user can save again.
    enterExamAndSupply();
    // The stock card of the second line cannot be written.
    s.exec(QStringLiteral("drop table BUILD_FILE.tbInvStockCard"));
    dlg.answer(vb::vbOK);
    window->cmdSave->click();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("Nothing was saved"))) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->grdTable->TextMatrix(1, colCode), "WC004");
    EXPECT_EQ(window->grdTable->TextMatrix(2, colCode), "100232");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "0");
    EXPECT_EQ(counter(), "1221");
}

// Typed key by key as the keys arrive, nothing selected first: the digit typed into a fresh
// Quantity is the quantity saved, with its amount.
TEST_P(BothEntries, AQuantityTypedIntoAFreshCellIsTheQuantitySaved) {
    window->lines().EnterCell();
    // typeKeys sends the string key by key: the first newline confirms the department, then WC004
    // and the second newline look the code up, landing on Quantity.
    support::typeKeys(window.get(), QStringLiteral("\nWC004\n"));
    ASSERT_EQ(window->grdTable->Col(), colQuantity);
    // The 3 replaces the fresh quantity rather than being appended to it. The amount is then three
    // times the exam's price: 3900.00 means a price of 1300.00, and the saved row must hold 3 and
    // 3900.
    support::typeKeys(window.get(), QStringLiteral("3\n"));
    EXPECT_EQ(window->grdTable->TextMatrix(1, colQuantity), "3");
    EXPECT_EQ(window->txtTotal->text(), "3900.00");
    dlg.answer(vb::vbOK);
    window->cmdSave->click();
    EXPECT_FALSE(window->isVisible());
    db::Recordset rows =
        s.query(QStringLiteral("select Quantity, Amount from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.number("Quantity"), 3);
    EXPECT_EQ(rows.number("Amount"), 3900);
}

TEST_P(BothEntries, TheLinesAreSavedUnderOneNewNumberWithTheirExactTotal) {
    // The exam line's 1300.00 plus the supply's 70.00 gives 1370.00. Saving draws 1221, so the
    // counter moves to 1222 and both rows share C1221W, in entry order by RequestNum, under the
    // fixture patient's number.
    enterExamAndSupply();
    EXPECT_EQ(window->txtTotal->text(), "1370.00");
    dlg.answer(vb::vbOK);
    window->cmdSave->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(counter(), "1222");
    db::Recordset rows = s.query(QStringLiteral("select ExamID, Amount, IDNum from RADIOLOGY..tbKRAVRequest where RefNum = "
                                                "'C1221W' order by RequestNum"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.text("ExamID"), "WC004");
    EXPECT_EQ(rows.text("IDNum"), GetParam().patientNumber);
    rows.moveNext();
    EXPECT_EQ(rows.text("ExamID"), "100232");
    EXPECT_EQ(rows.number("Amount"), 70);
}

TEST_P(BothEntries, EscapeOutsideTheEditorKeepsTheWindowAndItsEntries) {
    // Escape on a patient box or on the grid must not close the dialog; only Close does, and it
    // ends with Rejected.
    QTest::keyClick(window->txtFname, Qt::Key_Escape);
    QTest::keyClick(window->grdTable, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    window->cmdClose->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_P(BothEntries, SetPatientFillsTheBoxesAndTheWindowsPatientNumber) {
    charges::PatientDetails p = GetParam().patient;
    p.firstName = QStringLiteral("ANA");
    p.town = QStringLiteral("MARISOL CITY, ISLA VERDE");
    // The civil status is trimmed before it picks an option, so " 4 " checks option 4. Sex M
    // checks the first sex option, and the doctor box is filled from the patient details too.
    p.civilStatus = QStringLiteral(" 4 ");
    p.sex = QStringLiteral("M");
    window->setPatient(p);
    EXPECT_EQ(window->txtHospNo->text(), p.hospitalNumber);
    EXPECT_EQ(window->txtFname->text(), "ANA");
    EXPECT_EQ(window->txtTown->text(), "MARISOL CITY, ISLA VERDE");
    EXPECT_TRUE(window->optCivil[4]->isChecked());
    EXPECT_TRUE(window->optSex[0]->isChecked());
    EXPECT_EQ(window->txtDoctorID->text(), "D0210");
    // An unknown civil status leaves the options; an empty one reads Single only when asked.
    p.civilStatus = QStringLiteral("9");
    window->setPatient(p);
    EXPECT_TRUE(window->optCivil[4]->isChecked());
    p.civilStatus.clear();
    window->setPatient(p);
    EXPECT_TRUE(window->optCivil[4]->isChecked());
    p.emptyCivilIsSingle = true;
    window->setPatient(p);
    EXPECT_TRUE(window->optCivil[1]->isChecked());
    // lockPatientBoxes disables the patient's own boxes but leaves the doctor box open for entry.
    window->lockPatientBoxes();
    EXPECT_FALSE(window->txtSname->isEnabled());
    EXPECT_FALSE(window->txtTown->isEnabled());
    EXPECT_TRUE(window->txtDoctorID->isEnabled());
}

// Every test above runs once per entry kind from bothEntries(), each run named by its kind so a
// failure shows which entry broke.
INSTANTIATE_TEST_SUITE_P(RequestEntry, BothEntries, ::testing::ValuesIn(requests_test::bothEntries()),
                         [](const ::testing::TestParamInfo<requests_test::EntryKind>& tested) { return std::string(tested.param.name); });
