// The assessment entry as the user drives it: finding the patient of each kind, pricing the lines
// (room class, the client's own rate, the mark-up), the checks of a save, saving, and the slip.
#include "support/ListButtons.h"
#include "AssessFixture.h"

#include "assessment/frmAssess.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/frmPatientList.h"
#include "common/Globals.h"
#include "report/Document.h"
#include "report/ReportViewer.h"
#include "charges/ChargeGrid.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScreen>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using assess_test::AssessTest;

namespace {

constexpr int kDept = 1, kCode = 2, kParticular = 3, kPrice = 4, kQty = 5, kAmount = 6;

class AssessEntry : public AssessTest {
protected:
    AssessEntry() { w.show(); }
    ~AssessEntry() override {
        w.txtSname->clear();  // nothing to abandon
        w.close();
    }

    // Finds the patient: the kind's option, the text in the last-name box, Find.
    void find(QRadioButton* kind, const QString& text) {
        kind->click();
        w.txtSname->setText(text);
        w.cmdFind->click();
    }
    void doctor() {
        w.txtDoctorID->setText(QStringLiteral("D0210"));
        w.txtDoctor->setText(QStringLiteral("DR. RAFAEL BUENCAMINO"));
    }
    // Types into the grid's editor and presses Enter, as the user does.
    void typeEnter(const QString& text) {
        w.txtEntry->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // A line from its department on: department, code, quantity (a doctor's fee: its fee).
    void line(const QString& department, const QString& code, const QString& quantityOrFee) {
        typeEnter(department);
        typeEnter(code);
        typeEnter(quantityOrFee);
    }
    void startLines() { w.lines().EnterCell(); }
    QString cell(int row, int col) { return w.grdTable->TextMatrix(row, col); }
    // Picks the mark-up list's row of this percent.
    void pickMarkup(const QString& percent) {
        for (int r = 1; r < w.grdMarkup->Rows(); ++r)
            if (w.grdMarkup->TextMatrix(r, 2) == percent) {
                w.grdMarkup->setRow(r);
                w.grdMarkup_Click();
                return;
            }
        FAIL() << "no mark-up of " << percent.toStdString();
    }

    frmAssess w;
};

}  // namespace

TEST_F(AssessEntry, AWalkInFoundAtOnceFillsTheBoxesAndOpensTheLines) {
    ASSERT_FALSE(w.fraExams->isEnabled());
    find(w.optWalkin, QStringLiteral("REYES"));
    EXPECT_TRUE(dlg.shown().empty());  // no pick list
    EXPECT_EQ(w.txtSname->text(), "REYES");
    EXPECT_EQ(w.txtFname->text(), "LIZA");
    EXPECT_EQ(w.txtMname->text(), "MORALES");
    EXPECT_EQ(w.txtHospNum->text(), "W000017");
    EXPECT_EQ(w.txtIDNum->text(), "CASH");
    EXPECT_TRUE(w.fraExams->isEnabled());
}

TEST_F(AssessEntry, APatientPickedFromTheListIsLookedUpAgainByItsNumber) {
    dlg.onModal([](QWidget* list) {
        auto* grid = list->findChild<vb::FlexGrid*>(QStringLiteral("flexMSHList"));
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == "OPD2410-0451") grid->setRow(r);
        list->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    find(w.optReg, QStringLiteral("MAL"));  // no exact match: the list opens on the first letters
    EXPECT_EQ(w.txtIDNum->text(), "OPD2410-0451");
    EXPECT_EQ(w.txtSname->text(), "MALABANAN");
    EXPECT_EQ(w.txtHospNum->text(), "000104513");
    EXPECT_TRUE(w.fraExams->isEnabled());
}

TEST_F(AssessEntry, AListLeftWithoutAPickChangesNothing) {
    w.txtHospNum->setText(QString());
    dlg.onModal([](QWidget* list) { list->close(); });  // the window's own close box
    find(w.optReg, QStringLiteral("NOBODY"));
    EXPECT_TRUE(w.patientList()->isCancel());
    EXPECT_EQ(w.txtSname->text(), "NOBODY");
    EXPECT_FALSE(w.fraExams->isEnabled());
}

TEST_F(AssessEntry, OkOnAListWithoutPatientsPicksNothing) {
    frmPatientList& list = *w.patientList();
    list.setListOption(4);
    list.setSearchString(QStringLiteral("NOBODY"));
    list.show();
    list.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_TRUE(list.isVisible());  // still waiting for a patient or Exit
    list.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_TRUE(list.isCancel());
}

// Each kind of patient, its rate: a walk-in and an out-patient have no room (rate A), the
// in-patient's room 305 is class B; a client of its own ("QVM") prices every examination at
// its own rate.
struct PricingCase {
    const char* name;
    int kind;  // 1 walk-in, 4 out-patient, 3 confined
    QString search, client, price, idNumber;
};

class AssessPricing : public AssessEntry, public ::testing::WithParamInterface<PricingCase> {};

TEST_P(AssessPricing, TheLineIsPricedForThePatientAndSavedUnderTheNextNumber) {
    const PricingCase& c = GetParam();
    ::session().ClientName = c.client;
    // An earlier patient of the run in a class-D ward must not price this one.
    find(w.optConfined, QStringLiteral("2410130"));
    startLines();
    line(QStringLiteral("WC"), QStringLiteral("WC006"), QStringLiteral("1"));
    w.txtSname->clear();
    w.close();

    frmAssess entry;
    entry.show();
    QRadioButton* kind = c.kind == 1 ? entry.optWalkin : c.kind == 4 ? entry.optReg : entry.optConfined;
    kind->click();
    entry.txtSname->setText(c.search);
    entry.cmdFind->click();
    ASSERT_TRUE(entry.fraExams->isEnabled());
    EXPECT_EQ(entry.txtIDNum->text(), c.idNumber);
    entry.txtDoctorID->setText(QStringLiteral("D0210"));
    entry.txtDoctor->setText(QStringLiteral("DR. RAFAEL BUENCAMINO"));
    entry.lines().EnterCell();
    for (const QString& t : {QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("2")}) {
        entry.txtEntry->selectAll();
        QTest::keyClicks(entry.txtEntry, t);
        QTest::keyClick(entry.txtEntry, Qt::Key_Return);
    }
    EXPECT_EQ(entry.grdTable->TextMatrix(1, kPrice), c.price);
    const QString amount = Money::product(Decimal::fromText(c.price), Decimal::whole(2)).toText();
    EXPECT_EQ(entry.grdTable->TextMatrix(1, kAmount), amount);
    EXPECT_EQ(entry.txtGross->text(), amount);
    entry.cmdSave->click();
    EXPECT_FALSE(entry.isVisible());
    EXPECT_TRUE(dlg.shown().empty()) << dlg.lastMessage();
    EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Amount from BILLING..tbCashAssessment where refnum = 'WC1004'")).toDouble(),
              amount.toDouble());
    EXPECT_EQ(scalar(QStringLiteral("select IdNum from BILLING..tbCashAssessment where refnum = 'WC1004'")), c.idNumber);
    ::session().ClientName.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Patients, AssessPricing,
    ::testing::Values(PricingCase{"WalkIn", 1, "REYES", "", "1200.00", "CASH"},
                      PricingCase{"OutPatient", 4, "OPD2410-0451", "", "1200.00", "OPD2410-0451"},
                      PricingCase{"InPatient", 3, "2410121", "", "1350.00", "2410121"},
                      PricingCase{"ClientRate", 3, "2410121", "QVM", "1800.00", "2410121"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AssessEntry, TheMarkupOfThePickedRowRaisesEachAmountWithItsQuantityAndKeepsTheFee) {
    find(w.optWalkin, QStringLiteral("REYES"));
    startLines();
    line(QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("3"));  // 1200.00 x 3
    line(QStringLiteral("OX"), QStringLiteral("OX002"), QStringLiteral("1"));   // 5200.00
    typeEnter(QStringLiteral("MD"));
    typeEnter(QStringLiteral("D0214"));
    ASSERT_EQ(w.grdTable->Col(), kAmount);
    typeEnter(QStringLiteral("350"));
    ASSERT_EQ(cell(3, kAmount), "350.00");

    w.chkHoliday->click();
    ASSERT_TRUE(w.pctMarkup->isVisible());
    pickMarkup(QStringLiteral("10"));
    EXPECT_EQ(cell(1, kAmount), "3960.00");  // the section's line: 10 %
    EXPECT_EQ(cell(2, kAmount), "6760.00");  // other departments: 30 %
    EXPECT_EQ(cell(3, kAmount), "350.00");   // the fee as typed
    EXPECT_EQ(w.txtGross->text(), "11070.00");
    EXPECT_FALSE(w.pctMarkup->isVisible());
    EXPECT_EQ(w.MarkupPercent(), Decimal::whole(10));

    w.chkHoliday->click();  // unticked and ticked again: the list is shown again
    w.chkHoliday->click();
    ASSERT_TRUE(w.chkHoliday->isChecked());
    pickMarkup(QStringLiteral("20"));  // a new pick replaces the old one, never on top of it
    EXPECT_EQ(cell(1, kAmount), "4320.00");

    w.chkHoliday->click();  // unticked
    EXPECT_EQ(cell(1, kAmount), "3600.00");
    EXPECT_EQ(cell(2, kAmount), "5200.00");
    EXPECT_EQ(cell(3, kAmount), "350.00");
    EXPECT_EQ(w.txtGross->text(), "9150.00");
}

TEST_F(AssessEntry, ALinesDepartmentStaysTheOneItsCodeWasLookedUpUnder) {
    find(w.optWalkin, QStringLiteral("REYES"));
    startLines();
    typeEnter(QStringLiteral("MD"));
    typeEnter(QStringLiteral("D0214"));
    typeEnter(QStringLiteral("350"));
    w.lines().goToCell(1, kDept);
    EXPECT_EQ(cell(1, kDept), "MD");
    EXPECT_EQ(w.txtEntry->text(), "MD");
    w.lines().LeaveCell();
    EXPECT_EQ(cell(1, kDept), "MD");
    EXPECT_EQ(cell(1, kParticular), "PROF. FEE: DR. ILUSTRE, MARISSA");
}

// Typed key by key as the keys arrive, nothing selected first: the digit typed into a fresh
// Quantity is the quantity, and what is saved is what was typed.
TEST_F(AssessEntry, AQuantityTypedIntoAFreshCellIsTheQuantitySaved) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n"));
    ASSERT_EQ(w.grdTable->Col(), kQty);
    support::typeKeys(&w, QStringLiteral("3\n"));
    EXPECT_EQ(cell(1, kQty), "3");
    EXPECT_EQ(cell(1, kAmount), "3600.00");
    EXPECT_EQ(w.txtGross->text(), "3600.00");
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select Quantity from BILLING..tbCashAssessment where refnum = 'WC1004'")).toDouble(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select Amount from BILLING..tbCashAssessment where refnum = 'WC1004'")).toDouble(), 3600);
}

// A doctor's code that the box refuses is never saved: not by a click that takes the focus out of
// the box (the box was checked and refused), nor by an access key that leaves the focus in it.
TEST_F(AssessEntry, ADoctorCodeRefusedByTheBoxIsNotSavedBySaveOrSavePrint) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1\n"));
    for (QPushButton* button : {w.cmdSave, w.cmdPrint}) {
        w.txtDoctorID->setFocus();
        w.txtDoctorID->selectAll();
        support::typeKeys(&w, QStringLiteral("ZZ999"));
        ASSERT_TRUE(w.txtDoctorID->hasFocus());
        dlg.clear();
        dlg.onModal([](QWidget* list) { list->close(); });  // the doctor list finds nothing to pick
        dlg.answer(vb::vbOK);
        button->click();  // as its access key presses it
        EXPECT_EQ(dlg.lastMessage(), "You have inputed invalid doctor code. \nPlease recheck.");
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.txtDoctorID->hasFocus());
        EXPECT_EQ(counter(), "1004");
        EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 0);
    }
}

// Save/Print whose slip cannot be made: the assessment stands under its number, the clerk is told
// only the slip failed, and the window closes, so the entry is not saved a second time.
TEST_F(AssessEntry, ASlipThatFailsAfterTheSaveSaysTheNumberAndClosesTheWindow) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1\n"));
    s.exec(QStringLiteral("drop table REPORTS.tbChargeSlip"));
    dlg.answer(vb::vbOK);
    w.cmdPrint->click();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_TRUE(dlg.lastMessage().startsWith("The assessment was saved under WC1004, but its slip could not be printed"))
        << dlg.lastMessage();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 1);
    EXPECT_EQ(counter(), "1005");
}

// A quantity that is not a number as a whole is refused before anything is drawn or saved.
TEST_F(AssessEntry, AQuantityThatIsNotANumberIsRefused) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    // Refused where it is typed: Return keeps the cursor on it.
    dlg.answer(vb::vbOK, QStringLiteral("\"1..5\" is not a quantity. Please type a number, such as 2 or 1.5."));
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1..5\n"));
    EXPECT_EQ(cell(1, kQty), "1..5");
    EXPECT_EQ(w.grdTable->Col(), kQty);
    // And by the save, left as it stands.
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Please enter the quantity for the exam PELVIC ULTRASOUND (OBSTETRIC).");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(counter(), "1004");
}

// A department typed over after it was checked is checked again before a code is looked up under
// it: an unknown one is refused and the editor goes back to it.
TEST_F(AssessEntry, ADepartmentTypedOverIsCheckedAgainBeforeItsCodeIsLookedUp) {
    find(w.optWalkin, QStringLiteral("REYES"));
    startLines();
    support::typeKeys(&w, QStringLiteral("CS\n"));
    ASSERT_EQ(w.grdTable->Col(), kCode);
    w.lines().goToCell(1, kDept);
    support::typeKeys(&w, QStringLiteral("ZZ"));
    support::pressFocused(&w, Qt::Key_Escape);
    w.lines().goToCell(1, kCode);
    dlg.answer(vb::vbOK);
    support::typeKeys(&w, QStringLiteral("100232\n"));
    EXPECT_EQ(dlg.lastMessage(), "Item does not exists.");
    EXPECT_EQ(w.grdTable->Col(), kDept);
    EXPECT_EQ(cell(1, kCode), "100232");
    EXPECT_EQ(cell(1, kParticular), "CENTRAL SUPPLY");  // as checked, nothing looked up under ZZ
}

// A line's department typed over after its code was looked up (and left without Enter) stops the
// save as in the request windows; Enter on the code then checks the department again before
// anything is looked up under it, and the line is saved only once it stands as looked up.
TEST_F(AssessEntry, ADepartmentTypedOverAfterTheLookupIsCheckedAgainAtSave) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1\n"));
    w.lines().goToCell(1, kDept);
    support::typeKeys(&w, QStringLiteral("ZZ"));
    support::pressFocused(&w, Qt::Key_Escape);  // left without Enter
    ASSERT_EQ(cell(1, kDept), "ZZ");
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_TRUE(dlg.lastMessage().startsWith("The line \"WC001\" was changed after its code was looked up.")) << dlg.lastMessage();
    EXPECT_EQ(counter(), "1004");
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(w.grdTable->Col(), kCode);  // the editor waits on the code

    dlg.clear();
    dlg.answer(vb::vbOK);
    support::typeKeys(&w, QStringLiteral("\n"));  // Enter on the code: ZZ is no department
    EXPECT_EQ(dlg.lastMessage(), "Item does not exists.");
    ASSERT_EQ(w.grdTable->Col(), kDept);
    dlg.clear();
    dlg.answer(vb::vbOK);
    w.cmdSave->click();  // still not as looked up
    EXPECT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(counter(), "1004");

    // The section's department typed again and the code looked up under it: the line is saved.
    w.lines().goToCell(1, kDept);
    support::typeKeys(&w, QStringLiteral("WC\n\n\n"));
    dlg.clear();
    w.cmdSave->click();
    EXPECT_TRUE(dlg.messages().empty()) << dlg.lastMessage();
    EXPECT_FALSE(w.isVisible());
    db::Recordset rows = s.query(QStringLiteral("select Department, ItemID, Quantity, Amount from BILLING..tbCashAssessment "
                                                "where refnum = 'WC1004'"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("Department"), "WC");
    EXPECT_EQ(rows.text("ItemID"), "WC001");
    EXPECT_EQ(rows.value("Amount").toDouble(), 1200);
}

// The mark-up computes every amount exactly: the saved amounts and the total agree to the
// centavo, a half centavo rounded away from zero (72.25 x 3 x 130 % = 281.775).
TEST_F(AssessEntry, TheMarkedUpAmountsSavedAndTheTotalAgreeToTheCentavo) {
    s.exec(QStringLiteral("insert into BUILD_FILE..tbInvStockPriceOut (LocationID, ItemID, SellingPriceOut) values ('101', '200310', 80)"));
    find(w.optConfined, QStringLiteral("2410121"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1\nPH\n200310\n3\n"));
    ASSERT_EQ(cell(2, kPrice), "72.25");
    w.chkHoliday->click();
    pickMarkup(QStringLiteral("10"));
    EXPECT_EQ(cell(1, kAmount), "1485.00");
    EXPECT_EQ(cell(2, kAmount), "281.78");
    EXPECT_EQ(w.txtGross->text(), "1766.78");
    w.cmdSave->click();
    ASSERT_FALSE(w.isVisible()) << dlg.lastMessage();
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(printf('%.2f', Amount), ' ') from "
                                    "(select Amount from BILLING..tbCashAssessment where refnum = 'WC1004' order by rowid)")),
              "1485.00 281.78");
    EXPECT_EQ(scalar(QStringLiteral("select printf('%.2f', sum(Amount)) from BILLING..tbCashAssessment where refnum = 'WC1004'")),
              "1766.78");
}

TEST_F(AssessEntry, TheSameExamTwiceIsRefusedAndItsCodeEmptied) {
    find(w.optWalkin, QStringLiteral("REYES"));
    startLines();
    line(QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("1"));
    dlg.answer(vb::vbOK);
    typeEnter(QStringLiteral("WC"));
    typeEnter(QStringLiteral("WC001"));
    ASSERT_EQ(dlg.messages(), std::vector<QString>{"Exam already selected."});
    EXPECT_EQ(dlg.shown()[0].title, "Assessment");
    EXPECT_EQ(cell(2, kCode), "");
    EXPECT_EQ(w.grdTable->Col(), kCode);
}

TEST_F(AssessEntry, ACodeTypedOverAfterItsLookupStopsTheSave) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    line(QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("1"));
    w.lines().goToCell(1, kCode);
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, QStringLiteral("WC002"));  // not looked up: Enter not pressed
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_TRUE(dlg.lastMessage().startsWith("The line \"WC002\" was changed after its code was looked up."));
    EXPECT_EQ(counter(), "1004");
    EXPECT_TRUE(w.isVisible());
}

// The checks of a save, in their order; none draws a number.
TEST_F(AssessEntry, TheChecksOfASaveStopItWithTheirMessages) {
    struct Step {
        std::function<void()> arrange;
        QString message, title;
    };
    const std::vector<Step> steps = {
        {[] {}, "Cannot save charges withour requesting doctor.", "Message"},
        {[this] {
             doctor();
             w.txtSname->clear();
             w.txtFname->clear();
             w.txtMname->setText(QStringLiteral("  "));
         },
         "Please enter the patient's lastname.", "Assessment"},
        {[this] {
             w.txtFname->setText(QStringLiteral("LIZA"));  // a first name alone passes
             startLines();
             line(QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("1"));
             typeEnter(QStringLiteral("MD"));
             typeEnter(QStringLiteral("D0214"));  // the fee is not typed
         },
         "Please enter the quantity for the exam PROF. FEE: DR. ILUSTRE, MARISSA.", "Assessment"},
    };
    find(w.optWalkin, QStringLiteral("REYES"));
    for (const Step& step : steps) {
        step.arrange();
        dlg.clear();
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        ASSERT_EQ(dlg.shown().size(), 1u) << step.message.toStdString();
        EXPECT_EQ(dlg.lastMessage(), step.message);
        EXPECT_EQ(dlg.shown()[0].title, step.title);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(counter(), "1004");
    }
}

TEST_F(AssessEntry, AnAssessmentWithoutLinesIsNotSaved) {
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "There is nothing to assess: enter at least one line.");
    EXPECT_EQ(counter(), "1004");
}

TEST_F(AssessEntry, ClosingWithAPatientAsksFirst) {
    w.txtSname->setText(QStringLiteral("REYES"));
    dlg.answer(vb::vbNo, "Abandon current entry?");
    w.cmdClose->click();
    EXPECT_EQ(dlg.lastMessage(), "Abandon current entry?");
    EXPECT_TRUE(w.isVisible());
    dlg.answer(vb::vbYes, "Abandon current entry?");
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AssessEntry, SaveAndPrintSendsTheSlipStraightToThePrinter) {
    if (!assess_test::noPrinter()) GTEST_SKIP() << "this computer has a printer: the slip would be printed on paper";
    find(w.optConfined, QStringLiteral("2410121"));
    doctor();
    startLines();
    line(QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("2"));
    typeEnter(QStringLiteral("MD"));
    typeEnter(QStringLiteral("D0214"));
    typeEnter(QStringLiteral("350"));
    dlg.answer(vb::vbOK);  // this computer has no printer: the print says so
    w.cmdPrint->click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(dlg.shown().size(), 1u);  // no viewer
    EXPECT_TRUE(dlg.lastMessage().startsWith("No printer is installed")) << dlg.lastMessage();
    auto doc = report::lastDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->destination(), report::Destination::Printer);
    const QString page = doc->pageTexts().join("\n");
    EXPECT_TRUE(page.contains("NESTOVIA ASSESSMENT NO. WC1004")) << page;
    EXPECT_TRUE(page.contains("ILUSTRE, MARISSA")) << page;
    EXPECT_TRUE(page.contains("WC001\tPELVIC ULTRASOUND (OBSTETRIC)\t2\t1,350.00\t2,700.00")) << page;
    EXPECT_TRUE(page.contains("Total 3,050.00")) << page;
    EXPECT_TRUE(page.contains("10/16/2024")) << page;  // the server's date
    QTemporaryDir dir;
    doc->savePdf(dir.filePath("slip.pdf"));
    EXPECT_GT(QFileInfo(dir.filePath("slip.pdf")).size(), 0);
    EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 2);
}

TEST_F(AssessEntry, EnterOnADoctorCodeNamesTheDoctor) {
    find(w.optWalkin, QStringLiteral("REYES"));
    QTest::keyClicks(w.txtDoctorID, QStringLiteral("D0214"));
    QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(w.txtDoctor->text(), "DR. MARISSA ILUSTRE");
    EXPECT_EQ(w.txtDoctorID->text(), "D0214");
}

// The doctor's name comes from the code: the name box takes no typing and Tab passes it by; a name
// written by Enter's lookup is not looked up again when the code box is left (nothing typed since),
// while a code typed again is.
TEST_F(AssessEntry, TheDoctorsNameComesFromTheCodeAndTakesNoTyping) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    find(w.optWalkin, QStringLiteral("REYES"));
    w.txtDoctor->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.txtDoctor, QStringLiteral("DR. NOBODY"));
    EXPECT_EQ(w.txtDoctor->text(), "");

    w.txtDoctorID->setFocus(Qt::MouseFocusReason);
    support::typeKeys(&w, QStringLiteral("D0214\n"));
    EXPECT_EQ(w.txtDoctor->text(), "DR. MARISSA ILUSTRE");
    w.txtDoctorID->setFocus(Qt::MouseFocusReason);
    support::typeKeys(&w, QStringLiteral("\t"));
    EXPECT_EQ(w.txtDoctor->text(), "DR. MARISSA ILUSTRE") << "the code was not looked up again";
    EXPECT_NE(QApplication::focusWidget(), w.txtDoctor);

    w.txtDoctorID->setFocus(Qt::MouseFocusReason);
    w.txtDoctorID->selectAll();
    support::typeKeys(&w, QStringLiteral("D0210\t"));
    EXPECT_TRUE(w.txtDoctor->text().startsWith(QStringLiteral("DR. BUENCAMINO,"))) << w.txtDoctor->text().toStdString();
    EXPECT_NE(QApplication::focusWidget(), w.txtDoctor);
    EXPECT_NE(QApplication::focusWidget(), w.txtDoctorID);
}

// A click on the doctor's "..." with part of a code, or an unknown code, in the box: the doctors'
// list opens once, with nothing said first about what was typed (the click is no leaving of the
// box), and the list left without a pick keeps what was typed; a pick names the doctor. Tab from
// the box passes the button by.
TEST_F(AssessEntry, TheDoctorsDotsButtonOpensItsListOnceWithNothingSaidFirst) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    find(w.optWalkin, QStringLiteral("REYES"));
    support::expectListButtonOpensOnceWithNothingSaidFirst(dlg, w.txtDoctorID, w.cmdDoctor, {"D02", "ZZ999"});
    dlg.onModal([](QWidget* list) {
        auto* grid = list->findChild<vb::FlexGrid*>(QStringLiteral("grdList"));
        ASSERT_NE(grid, nullptr);
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->TextMatrix(r, c) == QLatin1String("D0214")) {
                    grid->setRow(r);
                    support::find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
                    return;
                }
        ADD_FAILURE() << "no row D0214 in the doctors' list";
    });
    QTest::mouseClick(w.cmdDoctor, Qt::LeftButton);
    EXPECT_EQ(w.txtDoctorID->text(), "D0214");
    EXPECT_TRUE(w.txtDoctor->text().startsWith(QStringLiteral("DR. ILUSTRE,"))) << w.txtDoctor->text().toStdString();
    w.txtDoctorID->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.txtDoctorID, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w.cmdDoctor);
    EXPECT_NE(QApplication::focusWidget(), w.txtDoctorID);
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// An unknown code left by Tab has been told; Save or Save/Print clicked then, nothing typed since,
// says it once more, saves nothing, and gives the keyboard back to the box.
TEST_F(AssessEntry, ASaveClickedAfterAFailedTabSaysItOnce) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    find(w.optWalkin, QStringLiteral("REYES"));
    doctor();
    startLines();
    support::typeKeys(&w, QStringLiteral("WC\nWC001\n1\n"));
    const QString invalid = QStringLiteral("You have inputed invalid doctor code. \nPlease recheck.");
    w.txtDoctorID->setFocus(Qt::MouseFocusReason);
    w.txtDoctorID->selectAll();
    support::typeKeys(&w, QStringLiteral("ZZ999"));
    dlg.onModal([](QWidget* list) { list->close(); });  // the doctor list finds nothing to pick
    dlg.answer(vb::vbOK, invalid);
    support::typeKeys(&w, QStringLiteral("\t"));
    ASSERT_EQ(QApplication::focusWidget(), w.txtDoctorID);
    support::expectEachSaveSaysItOnce(dlg, w.txtDoctorID, {w.cmdSave, w.cmdPrint}, invalid);
    EXPECT_EQ(counter(), "1004");
    EXPECT_EQ(linesOf(QStringLiteral("WC1004")), 0);
}

TEST_F(AssessEntry, EnterOnAnEmptyDepartmentTakesTheSectionsCode) {
    find(w.optWalkin, QStringLiteral("REYES"));
    startLines();
    typeEnter(QString());
    EXPECT_EQ(cell(1, kDept), "WC");
    EXPECT_EQ(cell(1, kParticular), "WOMEN'S ULTRASOUND");
    EXPECT_EQ(w.grdTable->Col(), kCode);
}

// A supply is priced at the in-patient's price for a confined patient, at the out-patient's
// price for anyone else.
TEST_F(AssessEntry, ASupplyIsPricedForTheKindOfPatient) {
    s.exec(QStringLiteral("insert into BUILD_FILE..tbInvStockPriceOut (LocationID, ItemID, SellingPriceOut) values ('101', '200310', 80)"));
    struct Case {
        QRadioButton* kind;
        QString search, price;
    };
    for (const Case& c : {Case{w.optWalkin, "REYES", "80.00"}, Case{w.optConfined, "2410121", "72.25"}}) {
        w.lines().InitGrid();
        find(c.kind, c.search);
        startLines();
        line(QStringLiteral("PH"), QStringLiteral("200310"), QStringLiteral("2"));
        EXPECT_EQ(cell(1, kParticular), "LIDOCAINE 2% 5ML VIAL");
        EXPECT_EQ(cell(1, kPrice), c.price) << c.search.toStdString();
        EXPECT_EQ(cell(1, kAmount), Money::product(Decimal::fromText(c.price), Decimal::whole(2)).toText());
    }
}

// The window opens with the keyboard in the last-name box, where its hint says to type: the name
// typed and Enter find the patient. A name the register does not hold exactly opens the pick list,
// named for the kind of patient chosen, where Down and Enter choose the current row.
TEST_F(AssessEntry, TheLastNameIsTypedWhereTheHintSaysAndThePickListAnswersEnter) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.txtSname->hasFocus());
    support::typeKeys(&w, QStringLiteral("REYES\n"));
    EXPECT_EQ(w.txtHospNum->text(), "W000017");
    EXPECT_TRUE(w.fraExams->isEnabled());

    QString title;
    dlg.onModal([&title](QWidget* list) {
        title = list->windowTitle();
        support::pressFocused(list, Qt::Key_Down);  // from the search box to the list
        support::pressFocused(list, Qt::Key_Return);
    });
    w.optReg->click();
    ASSERT_TRUE(w.txtSname->hasFocus());
    support::typeKeys(&w, QStringLiteral("MALA\n"));
    EXPECT_EQ(title, "Patient List ( OUT-PATIENT )");
    EXPECT_EQ(w.txtSname->text(), "MALABANAN");
    EXPECT_EQ(w.txtIDNum->text(), "OPD2410-0451");

    dlg.onModal([&title](QWidget* list) {
        title = list->windowTitle();
        support::pressFocused(list, Qt::Key_Escape);
    });
    w.optWalkin->click();
    support::typeKeys(&w, QStringLiteral("RE\n"));
    EXPECT_EQ(title, "Patient List ( WALK-IN )");
}

// As many lines in view as the request windows show, on the section's smallest screen too
// (ctest runs this at 1024 x 768), with the window whole on the screen.
TEST_F(AssessEntry, TheGridShowsTenLinesAndTheWindowFitsTheScreen) {
    QTest::qWait(20);
    const int rowHeight = w.grdTable->verticalHeader()->defaultSectionSize();
    EXPECT_GE(w.grdTable->viewport()->height(), 10 * rowHeight)
        << w.grdTable->viewport()->height() << " for rows of " << rowHeight;
    const QRect screen = w.screen()->availableGeometry();
    if (screen.width() >= 1024 && screen.height() >= 740) {
        EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    }
}
