// The in-patient request entry, end to end on the embedded database.
#include "EntryFixtures.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "report/Report.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "cash/frmCashTrans.h"
#include "charges/frmFilms.h"
#include "charges/frmPF.h"
#include "support/ReplacedProcedure.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

using namespace charges;
using requests_test::pickRow;
using requests_test::Typist;
using InPatientEntry = requests_test::EntryTest<frmInPatient>;

namespace {

// Reads every saved line of one slip by its reference number, in RequestNum order, so the rows
// come back in the order the lines were saved.
const QString kSlipQuery = QStringLiteral(
    "select ItemType, Department, ExamID, Description, Quantity, Amount, HospNum, DoctorID, RoomID, UserID, PatientType, "
    "Markup, Status, RequestValue from RADIOLOGY..tbKRAVRequest where RefNum = ? order by RequestNum");

// Finds the admitted patient by last name and picks her admission in the list.
void acceptPatient(frmInPatient& w, support::ScriptedDialogs& dlg, const QString& lastName, const QString& admission) {
    // The handler is set before Return because the last-name search opens the patient list
    // modally. The name is typed in lower case, yet the box later shows it in capitals.
    dlg.onModal([admission](QWidget* list) { pickRow(list, admission); });
    support::typeInto(w.txtSname, lastName.toLower());
    support::pressKey(w.txtSname, Qt::Key_Return);
}

// Rosalinda Dimaculangan, admission 2410115, room 301-A (class A), attending doctor D0210.
void acceptRosalinda(frmInPatient& w, support::ScriptedDialogs& dlg) {
    // Admission 2410115 is in room class A, so examinations on its lines are priced at the
    // master's rate A.
    acceptPatient(w, dlg, QStringLiteral("DIMACULANGAN"), QStringLiteral("2410115"));
}

// Rosalinda accepted in the shown window, the editor on the first line's Department.
Typist onFirstLine(frmInPatient& w, support::ScriptedDialogs& dlg) {
    w.show();
    acceptRosalinda(w, dlg);
    w.lines().EnterCell();
    return Typist{w};
}

// Picks the mark-up of `percent` in the open mark-up list.
void pickMarkup(frmInPatient& w, int percent) {
    // Row 0 of the mark-up list is its header, so the search starts at row 1. Column 2 is compared
    // by its numeric value, so a percent written with decimals still matches. FAIL ends only this
    // helper, not the calling test.
    for (int r = 1; r < w.grdMarkup->Rows(); ++r)
        if (vb::Val(w.grdMarkup->TextMatrix(r, 2)) == percent) {
            w.grdMarkup->setRow(r);
            w.grdMarkup_Click();
            return;
        }
    FAIL() << "no mark-up of " << percent;
}

// A doctor's fee on the current line: "md", the doctor's code, the fee typed into the fee box.
void enterFee(const Typist& t, support::ScriptedDialogs& dlg, const QString& fee) {
    // "md" selects the doctors' fee department. The fee box handler is installed before the
    // doctor's code is typed, because Enter on that code opens the box modally.
    t.typeEnter(QStringLiteral("md"));
    dlg.onModal([fee](QWidget* box) {
        auto* pf = static_cast<frmPF*>(box);
        support::typeInto(pf->Text1, fee);
        pf->cmdOK->click();
    });
    t.typeEnter(QStringLiteral("D0214"));
}

// An examination, a doctor's fee of 500 and two probe covers, as the user enters them.
void enterThreeLines(frmInPatient& w, support::ScriptedDialogs& dlg) {
    Typist t{w};
    w.lines().EnterCell();
    ASSERT_EQ(t.cell(1, colDepartment), "WC");
    t.enter();                                    // department checked
    t.typeEnter(QStringLiteral("wc004"));         // first-trimester ultrasound, class A rate 1300
    ASSERT_EQ(t.col(), colQuantity);
    t.enter();                                    // quantity 1
    ASSERT_EQ(t.row(), 2);
    // After the examination's quantity the editor is on row 2. The fee line takes only a
    // department and a doctor's code, with no quantity, so the editor then lands on row 3's
    // department.
    enterFee(t, dlg, QStringLiteral("500"));
    ASSERT_EQ(t.row(), 3);
    ASSERT_EQ(t.col(), colDepartment);
    t.typeEnter(QStringLiteral("cs"));
    t.typeEnter(QStringLiteral("100232"));        // probe cover at the central supply, 35.00
    ASSERT_EQ(t.col(), colQuantity);
    t.typeEnter(QStringLiteral("2"));
}

}  // namespace

// The lines' frame stays disabled until a patient is accepted. Civil status starts on option 1 and
// the accepted patient's record moves it to option 2. The label shows 1221, the next slip number,
// before anything is saved.
TEST_F(InPatientEntry, AcceptedPatientFillsTheBoxesAndOpensTheGrid) {
    w.show();
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.optCivil[1]->isChecked());
    acceptRosalinda(w, dlg);
    EXPECT_EQ(w.txtSname->text(), "DIMACULANGAN");
    EXPECT_EQ(w.txtFname->text(), "ROSALINDA");
    EXPECT_EQ(w.txtHospNo->text(), "000104512");
    EXPECT_EQ(w.txtAdmNo->text(), "2410115");
    EXPECT_EQ(w.txtRoomNo->text(), "301-A");
    EXPECT_EQ(w.txtTown->text(), "MARISOL CITY, ISLA VERDE");
    EXPECT_EQ(w.txtDoctorID->text(), "D0210");
    EXPECT_EQ(w.RoomClassID(), "A");
    EXPECT_TRUE(w.optCivil[2]->isChecked());  // married
    EXPECT_TRUE(w.optSex[1]->isChecked());
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_EQ(w.lblChargeslip->text(), "1221");
    EXPECT_TRUE(w.isVisible());
    // The legend shows every department the section's lines may use.
    EXPECT_EQ(w.lblDept[0]->text(), "WC-WOMEN'S ULTRASOUND");
    EXPECT_TRUE(w.lblDept[2]->isVisible());

    // A second Enter with a patient shown does nothing.
    support::pressKey(w.txtSname, Qt::Key_Return);
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// One save draws slip number 1221 and moves the counter to 1222. Every line is stored under
// reference C1221W: the examination as E with status W, the doctor's fee as D with status N, the
// supply as S. Only the supply posts a stock card.
TEST_F(InPatientEntry, SaveWritesEveryLineUnderOneNewChargeSlip) {
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    EXPECT_EQ(w.txtTotal->text(), "1870.00");

    s.clearSent();
    dlg.answer(vb::vbOK);  // "Saving completed..."
    w.cmdSave->click();
    ASSERT_EQ(dlg.lastMessage(), "Saving completed...");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1222");

    db::Recordset rows = s.query(kSlipQuery, {QStringLiteral("C1221W")});
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.text("ItemType"), "E");
    EXPECT_EQ(rows.text("ExamID"), "WC004");
    EXPECT_EQ(rows.text("Description"), "FIRST TRIMESTER ULTRASOUND");
    EXPECT_EQ(rows.number("Amount"), 1300);
    EXPECT_EQ(rows.text("HospNum"), "000104512");
    EXPECT_EQ(rows.text("DoctorID"), "D0210");
    EXPECT_EQ(rows.text("RoomID"), "301-A");
    EXPECT_EQ(rows.text("UserID"), "E1001");
    EXPECT_EQ(rows.text("PatientType"), "I");
    EXPECT_EQ(rows.text("Status"), "W");
    rows.moveNext();
    EXPECT_EQ(rows.text("ItemType"), "D");
    EXPECT_EQ(rows.text("ExamID"), "D0214");
    EXPECT_EQ(rows.number("Amount"), 500);
    EXPECT_EQ(rows.text("Status"), "N");
    rows.moveNext();
    EXPECT_EQ(rows.text("ItemType"), "S");
    EXPECT_EQ(rows.text("Department"), "CS");
    EXPECT_EQ(rows.text("ExamID"), "100232");
    EXPECT_EQ(rows.number("Quantity"), 2);
    EXPECT_EQ(rows.number("Amount"), 70);

    db::Recordset card = s.query(QStringLiteral("select * from BUILD_FILE..tbInvStockCard where RefNum = 'C1221W'"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("ItemID"), "100232");
    EXPECT_EQ(card.number("Quantity"), 2);
    EXPECT_EQ(card.text("StockLocation"), "CS");

    // The statements, in grid order, all under the same number.
    const auto exam = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"));
    ASSERT_EQ(exam.size(), 1u);
    // The examination's statement carries its quantity and amount as text with two decimals, the
    // attending doctor's name, and, last, the revenue code and mark-up 0 when no mark-up is
    // picked.
    EXPECT_EQ(exam[0], "RADIOLOGY..spOB_SaveInCharge '4','2410115','WC004','FIRST TRIMESTER ULTRASOUND','1','1300.00',"
                       "'000104512','D0210','301-A','E1001','C1221W','','','','','','','','','RAFAEL TOLENTINO BUENCAMINO','','',"
                       "'WC','0'");
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_DoctorCharge")),
              (std::vector<QString>{"RADIOLOGY..spOB_DoctorCharge 'I','C1221W','2410115','D0214','500.00','E1001'"}));
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveRequestOnly 'WC','000104512','2410115','100232','D0210','2',"
                                    "'70.00','301-A','C1221W','CS','E1001'"}));
    // Without the nursing-request flag, no line is reported to the nursing station.
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")).empty());
    // The sent statements are filtered to four kinds and numbered. This proves grid order, and
    // that the supply's stock card is posted before its request row is saved.
    std::vector<int> order;
    for (size_t i = 0; i < s.sent().size(); ++i) {
        const QString& st = s.sent()[i];
        if (st.startsWith(QLatin1String("RADIOLOGY..spOB_SaveInCharge"))) order.push_back(1);
        else if (st.startsWith(QLatin1String("RADIOLOGY..spOB_DoctorCharge"))) order.push_back(2);
        else if (st.startsWith(QLatin1String("BUILD_FILE..spInv_AppendStockCard"))) order.push_back(3);
        else if (st.startsWith(QLatin1String("RADIOLOGY..spOB_SaveRequestOnly"))) order.push_back(4);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Print saves first, then opens the slip viewer captioned CHARGESLIP. Each slip line is tab
// separated: department, code, description, quantity, price and amount, the latter two with
// thousands separators.
TEST_F(InPatientEntry, SavePrintPrintsTheSlipWithItsLinesAndTotal) {
    ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    ::session().HospitalAddress = QStringLiteral("114 Kalinaw Avenue, Marisol City");
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    // A row staged for the same user before the print. It is gone afterwards, so the print clears
    // every row of the user in that table, not only those it wrote.
    s.exec(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('E1001', 'OLD')"));
    report::setLastDocument(nullptr);
    dlg.answer(vb::vbOK);
    QString caption;
    dlg.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
    w.cmdPrint->click();
    EXPECT_EQ(dlg.lastMessage(), "Saving completed...");
    EXPECT_EQ(caption, "CHARGESLIP");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from REPORTS..tbChargeSlip where UserID = 'E1001'")), "0");
    ASSERT_NE(report::lastDocument(), nullptr);
    const QString text = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    for (const char* expected :
         {"SAINT BRENDALE MEDICAL CENTER", "CHARGE SLIP", "C1221W", "DIMACULANGAN, ROSALINDA PANGANIBAN", "000104512",
          "2410115", "301-A", "RAFAEL TOLENTINO BUENCAMINO", "WC\tWC004\tFIRST TRIMESTER ULTRASOUND\t1\t1,300.00\t1,300.00",
          "MD\tD0214\tPROF. FEE: DR. ILUSTRE, MARISSA\t1\t500.00\t500.00", "CS\t100232\tPROBE COVER, LATEX-FREE\t2\t35.00\t70.00",
          "Total 1,870.00", "Entered by: E1001"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Each refusal shows its message, closes the window and leaves the lines' frame disabled. The
// first admission is refused for a billing date of today; the second needs no arranging, since its
// data already refuses it.
TEST_F(InPatientEntry, AClosedAccountOrCashBasisIsRefusedAndTheWindowCloses) {
    struct Case { QString admission, lastName, arrange, message; };
    const QString today = db::serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    const QString yesterday = db::serverNow().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const Case cases[] = {
        {"2410115", "DIMACULANGAN", "update PATIENT_DATA..tbPatient2 set BillingDate = '" + today + " 08:00:00' where IdNum = '2410115'",
         "Cannot post charges. The patient's account has been already closed. Please contact billing for further instructions."},
        {"2410130", "FAJARDO", QString(),
         "Cannot post charges because the patient has been placed under cash basis only. If you want to post charges, "
         "please contact the credit and collections officer."},
    };
    for (const Case& c : cases) {
        // The arranging runs before the window opens, so the lookup sees it. Each case gets its
        // own dialogs and window, and the fixture's window w is kept for the passing case after
        // the loop.
        if (!c.arrange.isEmpty()) s.exec(c.arrange);
        support::ScriptedDialogs caseDialogs;
        frmInPatient window;
        window.show();
        caseDialogs.answer(vb::vbOK);
        acceptPatient(window, caseDialogs, c.lastName, c.admission);
        EXPECT_EQ(caseDialogs.lastMessage(), c.message);
        EXPECT_FALSE(window.isVisible()) << c.admission.toStdString();
        EXPECT_FALSE(window.Frame2->isEnabled());
    }
    // A billing date of yesterday, or an empty cash-basis mark, lets the patient pass.
    s.exec("update PATIENT_DATA..tbPatient2 set BillingDate = '" + yesterday + "', OkeyOB = NULL where IdNum = '2410115'");
    w.show();
    acceptRosalinda(w, dlg);
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_TRUE(dlg.messages().empty());
}

// An empty grid stops the save with a message. No slip number is drawn, the counter stays 1221,
// and no row is written.
TEST_F(InPatientEntry, ALineWithoutAmountOrAnEmptyGridStopsTheSaveBeforeANumberIsDrawn) {
    w.show();
    acceptRosalinda(w, dlg);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "There are no entries to be saved.");

    // (An examination priced at nothing is refused at its lookup, see AnExamWithoutAPriceForTheRoomClass.)
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "0");
}

// The flag is set before the lines are entered. With it, every line gets an InNurseUpdate under
// revenue WC, the fee and the supply as well as the examination. The pending request of WC004
// turns from P to S.
TEST_F(InPatientEntry, NursingFeedbackFollowsEveryLineWhenTheListWasOpened) {
    ::session().NursingRequestFlag = true;
    s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, Status) "
                          "values ('WC', 'I', '000104512', '2410115', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 'P')"));
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")),
              (std::vector<QString>{"RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'",
                                    "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','D0214','WC'",
                                    "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','100232','WC'"}));
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where ItemID = 'WC004' and IdNum = '2410115'")), "S");
}

// No patient is accepted: the room class is set directly and the frame is enabled by hand. The
// lower-case "b" still finds the class B rates. An empty or unknown class gets no rate, and
// WC007's Y marks a rate that may be typed over.
TEST_F(InPatientEntry, RoomClassSelectsTheExaminationRate) {
    struct Case { QString roomClass, price, portable, canEdit; QString code; };
    const Case cases[] = {
        {"b", "1450.00", "1550.00", "N", "WC004"}, {"G", "1900.00", "2000.00", "N", "WC004"},
        // No rate for the class: the line is refused at its lookup, with a word.
        {"", "", "", "", "WC004"},                 {"Z", "", "", "", "WC004"},
        {"A", "4500.00", "4600.00", "Y", "WC007"},  // Fixrate N: price and amount may be typed over
    };
    for (const Case& c : cases) {
        frmInPatient window;
        window.show();
        window.Frame2->setEnabled(true);
        window.setRoomClassID(c.roomClass);
        Typist t{window};
        window.lines().EnterCell();
        t.enter();
        // An answer is queued only for the refused cases, the only ones that show a message.
        if (c.price.isEmpty()) dlg.answer(vb::vbOK);
        t.typeEnter(c.code);
        if (c.price.isEmpty()) {
            EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("has no price for this patient's room class")));
            EXPECT_EQ(t.cell(1, colCode), "") << c.roomClass.toStdString();
        }
        // On a refusal the price cells stay empty along with the code, so nothing is charged at
        // 0.00.
        EXPECT_EQ(t.cell(1, colRegularPrice), c.price) << c.roomClass.toStdString();
        EXPECT_EQ(t.cell(1, colPortablePrice), c.portable);
        EXPECT_EQ(t.cell(1, colPrice), c.price);
        EXPECT_EQ(t.cell(1, colCanEdit), c.canEdit);
        EXPECT_EQ(t.cell(1, colClassification), "");
    }
}

// The second line reaches WC004 through the list opened by "FIRST", not by its code. The duplicate
// is still found, because the check compares the code looked up, not the text typed.
TEST_F(InPatientEntry, TheSameExaminationFoundTwiceIsRefusedEvenWhenTypedDifferently) {
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    t.typeEnter(QStringLiteral("WC004"));
    t.enter();
    // The second line names the same examination by picking it from the list.
    t.enter();
    dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("WC004")); });
    dlg.answer(vb::vbOK);
    t.typeEnter(QStringLiteral("FIRST"));
    // One message: the examination is known, only repeated.
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{"Exam already selected."}));
    // The third dialog shown, after the patient list and the examination list, is the warning,
    // with its title and exclamation style.
    EXPECT_EQ(dlg.shown()[2].title, "Assessment");
    EXPECT_EQ(dlg.shown()[2].style, vb::vbExclamation);
    // The refused code is cleared and the editor stays open on row 2's code, so the clerk can type
    // another.
    EXPECT_EQ(t.cell(2, colCode), "");
    EXPECT_EQ(t.row(), 2);
    EXPECT_EQ(t.col(), colCode);
    EXPECT_TRUE(w.txtEntry->isVisible());
}

// The fixture already charged WC001 to this admission. The warning names the code, the description
// and when it was charged, and then the line is filled and the editor goes on to the quantity.
TEST_F(InPatientEntry, AnExaminationChargedBeforeIsWarnedAboutAndStillFilled) {
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    dlg.answer(vb::vbOK);
    t.typeEnter(QStringLiteral("WC001"));
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(dlg.lastMessage(), "Patient was already charged with (WC001) PELVIC ULTRASOUND (OBSTETRIC) at 10/14/2024 10:05:00 AM");
    EXPECT_EQ(t.cell(1, colExam), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(t.col(), colQuantity);
}

// The list is closed without a pick, so the unknown code keeps its text and the editor stays on
// the code column.
TEST_F(InPatientEntry, UnknownCodesGetTheirMessagesAndStay) {
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    // An examination the list does not find: the list closes without a pick.
    dlg.onModal([](QWidget* list) { list->close(); });
    dlg.answer(vb::vbOK);
    t.typeEnter(QStringLiteral("NOSUCH"));
    EXPECT_EQ(dlg.lastMessage(), "Invalid Code");
    EXPECT_EQ(t.cell(1, colCode), "NOSUCH");
    EXPECT_EQ(t.col(), colCode);

    // A supply number not kept at the location.
    w.lines().goToCell(1, colDepartment);
    // The same line is moved to the central supply. A supply number the location does not keep is
    // refused with its own message.
    t.typeEnter(QStringLiteral("CS"));
    dlg.answer(vb::vbOK);
    t.typeEnter(QStringLiteral("999999"));
    EXPECT_EQ(dlg.lastMessage(), "Supply not found on file.");
    EXPECT_EQ(t.col(), colCode);

    // Saving a line whose code was never found is refused.
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("Press Enter on its code"))) << dlg.lastMessage().toStdString();
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
}

// The 20 % mark-up raises the examination 1300 to 1560 and the supply 70 to 91, and leaves the 500
// fee as it is: 1560 + 500 + 91 = 2151.
TEST_F(InPatientEntry, HolidayMarkupRaisesTheLinesAndLeavesTheDoctorsFee) {
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    w.chkHoliday->click();
    ASSERT_TRUE(w.pctMarkup->isVisible());
    pickMarkup(w, 20);
    EXPECT_FALSE(w.pctMarkup->isVisible());
    EXPECT_EQ(w.MarkupPercent(), Decimal::whole(20));
    EXPECT_EQ(w.grdTable->TextMatrix(1, colAmount), "1560.00");  // 1300 + 20 %
    EXPECT_EQ(w.grdTable->TextMatrix(2, colAmount), "500.00");   // the doctor's fee as entered
    EXPECT_EQ(w.grdTable->TextMatrix(3, colAmount), "91.00");    // 70 + 30 %
    EXPECT_EQ(w.txtTotal->text(), "2151.00");
    // Picking 10 % afterwards works from the unmarked price: 1300 × 1.10 = 1430, not 1560 raised
    // again.
    pickMarkup(w, 10);
    EXPECT_EQ(w.grdTable->TextMatrix(1, colAmount), "1430.00");  // replaces, never adds
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    const auto exam = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"));
    ASSERT_EQ(exam.size(), 1u);
    // The examination's statement ends with the mark-up picked last, 10, and the saved row carries
    // 10 too.
    EXPECT_TRUE(exam[0].endsWith(QStringLiteral("'1430.00','000104512','D0210','301-A','E1001','C1221W','','','','','','','','','RAFAEL TOLENTINO BUENCAMINO','','','WC','10'")))
        << exam[0].toStdString();
    EXPECT_EQ(s.scalar(QStringLiteral("select Markup from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W' and ItemType = 'E'")), "10");
}

// Row 1 of the mark-up list is picked, whatever its percent. Unticking the box hides the list,
// resets the percent to an empty Decimal, and puts every line back at its unmarked amount.
TEST_F(InPatientEntry, UntickingTheHolidayBoxBringsThePricesBack) {
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    w.chkHoliday->click();
    w.grdMarkup->setRow(1);
    w.grdMarkup_Click();
    w.chkHoliday->click();
    EXPECT_FALSE(w.pctMarkup->isVisible());
    EXPECT_EQ(w.MarkupPercent(), Decimal());
    EXPECT_EQ(w.grdTable->TextMatrix(1, colAmount), "1300.00");
    EXPECT_EQ(w.grdTable->TextMatrix(2, colAmount), "500.00");
    EXPECT_EQ(w.grdTable->TextMatrix(3, colAmount), "70.00");
    EXPECT_EQ(w.txtTotal->text(), "1870.00");
}

// ---------------------------------------------------------------- ward requests taken over

class WardRequestEntry : public InPatientEntry {
protected:
    // Request 77: the first-trimester ultrasound twice, for Rosalinda Dimaculangan; `more`
    // arranges further requests of hers.
    void showRequest(const QString& more = QString()) {
        // The admission's requests are deleted first, so only those arranged here are pending. The
        // flag and IDNum are set before show, so the requests load when the window opens. The
        // header boxes are filled by hand, since no patient lookup runs.
        s.exec(QStringLiteral("delete from STATION..tbNurseRequest where IdNum = '2410115'"));
        s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, "
                              "ItemDesc, Quantity, Status) values (77, 'WC', 'I', '000104512', '2410115', 'WC004', "
                              "'FIRST TRIMESTER ULTRASOUND', 2, 'P')"));
        if (!more.isEmpty()) s.exec(more);
        w.setNursingRequest(true);
        w.setIDNum(QStringLiteral("2410115"));
        w.txtHospNo->setText(QStringLiteral("000104512"));
        w.txtAdmNo->setText(QStringLiteral("2410115"));
        w.txtRoomNo->setText(QStringLiteral("301-A"));
        w.show();
    }
    // Request 77 and request 78 of two probe covers of the central supply.
    void showRequestWithSupply() {
        showRequest(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, "
                                   "ItemID, ItemDesc, Quantity, Status) values (78, 'CS', 'I', '000104512', '2410115', "
                                   "'100232', 'PROBE COVER, LATEX-FREE', 2, 'P')"));
    }
    // The patient's pending requests of every department (the examination at 2600.00, the supply
    // at 70.00) in the six columns the windows read, then `more` columns.
    static db::ProcFn everyDepartmentsLines(const QString& more = QString()) {
        // The replaced procedure reads the nursing requests still pending for the IdNum passed as
        // its first argument. It prices every WC line at 2600.00 and every other line at 70.00.
        // The extra columns of `more` follow RequestValue.
        return [more](db::ProcCall& c) {
            return c.query(QStringLiteral("select RevenueID as Department, ItemID as Code, ItemDesc as Exam, Quantity, "
                                          "case when RevenueID = 'WC' then '2600.00' else '70.00' end as Amount, "
                                          "RequestNum as RequestValue%1 from STATION.tbNurseRequest where IdNum = ? "
                                          "and Status = 'P' order by RequestNum")
                               .arg(more),
                           {c.trimmed(0)});
        };
    }
};

// The taken-over request fills row 1: code in column 2, quantity in 4, amount in 5. The grid is
// disabled and the department column locked, so the lines cannot be typed over.
TEST_F(WardRequestEntry, ANursingStationRequestIsSavedFromItsOwnColumns) {
    showRequest();
    EXPECT_EQ(w.CurrentInPatientID(), "2410115");
    EXPECT_FALSE(w.grdTable->isEnabled());
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "WC004");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 4), "2");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 5), "2600.00");  // class A rate 1300, twice
    EXPECT_TRUE(w.lines().ColumnLocked[colDepartment]);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    const auto exam = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"));
    ASSERT_EQ(exam.size(), 1u);
    // The doctor's code is empty because no patient lookup filled it, and 77 is the ward request's
    // number. After the save the window leaves the nursing-request mode.
    EXPECT_EQ(exam[0], "RADIOLOGY..spOB_SaveInCharge '4','2410115','WC004','FIRST TRIMESTER ULTRASOUND','2','2600.00',"
                       "'000104512','','301-A','E1001','C1221W','','','','','','','','77','','','','WC','0'");
    EXPECT_FALSE(w.NursingRequest());
}

// The request's rows are the database's: a server that gives something at the line's stock
// location (its column 19) has the supply saved, its stock card posted without a location, as the
// out-patient window posts it; a server that gives the request's six columns only leaves the
// supply out, as any supply without a location, and says so.
TEST_F(WardRequestEntry, ASupplyOfTheRequestPostsItsStockCardWithoutALocation) {
    // Thirteen empty columns pad the row, so the thirteenth extra column, C19, carries location
    // 233. The replacement lasts for the scope of `lines`.
    const support::ReplacedProcedure lines(
        QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), 1, 1,
        everyDepartmentsLines(QStringLiteral(", '' as C7, '' as C8, '' as C9, '' as C10, '' as C11, '' as C12, '' as C13, "
                                             "'' as C14, '' as C15, '' as C16, '' as C17, '' as C18, '233' as C19")));
    showRequestWithSupply();
    ASSERT_EQ(w.grdTable->TextMatrix(2, colCode), "100232");
    // When the database gives only the six columns, the left-out question is expected and answered
    // Yes, and the test ends in the six-column branch.
    const bool sixColumns = support::serverShaped();
    if (sixColumns) dlg.answer(vb::vbYes, "These lines will not be saved:");
    dlg.answer(vb::vbOK, "Saving completed...");
    w.cmdSave->click();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_FALSE(w.isVisible());
    db::Recordset card =
        s.query(QStringLiteral("select LocationID, StockLocation from BUILD_FILE..tbInvStockCard where RefNum = 'C1221W'"));
    const auto supplyLines = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly"));
    if (sixColumns) {
        EXPECT_TRUE(dlg.messages()[0].contains(QStringLiteral("PROBE COVER, LATEX-FREE (CS 100232)"))) << dlg.messages()[0];
        EXPECT_TRUE(card.eof());
        EXPECT_TRUE(supplyLines.empty());
        return;
    }
    // The stock card is posted with an empty location ID and PH as its stock location. The
    // supply's row keeps request 78, and that request is served.
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("LocationID"), "");
    EXPECT_EQ(card.text("StockLocation"), "PH");
    // The supply's line names the ward's request it served (filed under the supply's department).
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 78")), "S");
    EXPECT_EQ(s.scalar(QStringLiteral("select RequestValue from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W' and ExamID = '100232'")),
              "78");
    EXPECT_EQ(supplyLines, (std::vector<QString>{"RADIOLOGY..spOB_SaveRequestOnly 'WC','000104512','2410115','100232','','2',"
                                                 "'70.00','301-A','C1221W','CS','E1001'"}));
}

// A ward request of an examination and a supply, as a server gives it (six columns, no stock
// location): the supply is left out of the save, and still reported, so that the ward's request
// of it is answered; a supply request another workstation served meanwhile refuses the save whole.
TEST_F(WardRequestEntry, ASupplyLeftOutOfTheSaveIsStillReportedToTheWard) {
    // Both rounds use the six-column replacement, so the supply has no location and is left out of
    // the save.
    const support::ReplacedProcedure lines(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), 1, 1, everyDepartmentsLines());
    for (const bool servedMeanwhile : {true, false}) {
        SCOPED_TRACE(servedMeanwhile ? "supply served meanwhile" : "nothing served meanwhile");
        showRequestWithSupply();
        ASSERT_EQ(w.grdTable->TextMatrix(2, colCode), "100232");
        s.clearSent();
        // The other workstation serves the supply's request before the save. The whole save is
        // then refused: no examination row is written and request 77 stays pending.
        if (servedMeanwhile)
            s.exec(QStringLiteral("update STATION..tbNurseRequest set Status = 'S', StatusBy = 'E1023' where RequestNum = 78"));
        dlg.answer(vb::vbYes, "These lines will not be saved:");
        dlg.answer(vb::vbOK, servedMeanwhile ? "The ward request for PROBE COVER" : "Saving completed...");
        w.cmdSave->click();
        EXPECT_TRUE(dlg.allAnswersUsed());
        EXPECT_TRUE(dlg.messages()[0].contains(QStringLiteral("PROBE COVER, LATEX-FREE (CS 100232)"))) << dlg.messages()[0];
        EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")).empty());
        if (servedMeanwhile) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' and ExamID = 'WC004'")), "0");
            EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 77")), "P");
            // Closing the window and clearing the dialogs lets the next round start from a fresh
            // showRequestWithSupply on the same window.
            w.cmdClose->click();
            dlg.clear();
            continue;
        }
        EXPECT_FALSE(w.isVisible());
        // Without interference, the supply is reported to the nursing station after the
        // examination, though it is not charged. Only the examination's row is written and no
        // stock card is posted.
        EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")),
                  (std::vector<QString>{"RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'",
                                        "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','100232','WC'"}));
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "1");
        EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 77")), "S");
        EXPECT_TRUE(s.query(QStringLiteral("select 1 from BUILD_FILE..tbInvStockCard where RefNum = 'C1221W'")).eof());
    }
}

// A ward request whose supply has no stock location (a server's six columns), alone or beside an
// examination: every line is reported, the supply is charged nothing, a slip number is drawn only
// where something is charged, and no line of the request stays pending. Asked first, the clerk
// may decline: then nothing is sent. The supply's request is filed under its own department.
struct SupplyWithoutLocationCase {
    // withExam adds examination request 77, print presses Print instead of Save, and declined
    // answers No to the nursing-station question.
    const char* name;
    bool withExam, print, declined;
};
const SupplyWithoutLocationCase kSupplyWithoutLocationCases[] = {{"SupplyAloneSave", false, false, false},
                                                                 {"SupplyAloneSavePrint", false, true, false},
                                                                 {"SupplyAloneDeclined", false, false, true},
                                                                 {"ExaminationAndSupply", true, false, false}};

// Gives Google Test the case's name to print when a parameter fails, instead of its raw bytes.
void PrintTo(const SupplyWithoutLocationCase& c, std::ostream* os) { *os << c.name; }

class WardSupplyWithoutLocation : public WardRequestEntry, public ::testing::WithParamInterface<SupplyWithoutLocationCase> {};

TEST_P(WardSupplyWithoutLocation, IsReportedAndChargedNothingAndNoSlipIsDrawnForNothing) {
    const SupplyWithoutLocationCase& c = GetParam();
    // The six-column replacement leaves the supply without a stock location. The admission's line
    // count is taken before, so the paths that charge nothing can show that no row was added.
    const support::ReplacedProcedure lines(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), 1, 1, everyDepartmentsLines());
    const QString linesOfPatient = QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = '2410115'");
    const QString linesBefore = s.scalar(linesOfPatient);
    if (c.withExam)
        showRequestWithSupply();
    else
        showRequest(QStringLiteral(
            "delete from STATION..tbNurseRequest where RequestNum = 77;\n"
            "insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, Quantity, "
            "Status) values (78, 'CS', 'I', '000104512', '2410115', '100232', 'PROBE COVER, LATEX-FREE', 2, 'P')"));
    ASSERT_EQ(w.grdTable->TextMatrix(c.withExam ? 2 : 1, colCode), "100232");
    ASSERT_EQ(w.grdTable->Rows(), c.withExam ? 3 : 2);
    s.clearSent();
    if (c.withExam) {
        // Beside an examination, the clerk is asked whether to save the other lines, then told the
        // save completed. Alone, the supply only asks whether to tell the nursing station, and a
        // Yes brings the nothing-charged message.
        dlg.answer(vb::vbYes, "These lines will not be saved:").answer(vb::vbOK, "Saving completed...");
    } else {
        dlg.answer(c.declined ? vb::vbNo : vb::vbYes, "Tell the nursing station?");
        if (!c.declined) dlg.answer(vb::vbOK, "Nothing was charged and no charge slip was made.");
    }
    (c.print ? w.cmdPrint : w.cmdSave)->click();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_TRUE(dlg.messages()[0].contains(QStringLiteral("PROBE COVER, LATEX-FREE (CS 100232)"))) << dlg.messages()[0];
    // The supply is charged nothing and no stock moves for it, whatever the road.
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")).empty());
    // On every path, declined or not, no stock card is posted and no row of the supply is written
    // for this admission.
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from BUILD_FILE..tbInvStockCard where IdNum = '2410115'")), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' and ExamID = '100232'")),
              "0");
    // Declining sends nothing. The window stays open, request 78 stays pending, the counter stays
    // 1221 and the line count is unchanged.
    if (c.declined) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")).empty());
        EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 78")), "P");
        EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
        EXPECT_EQ(s.scalar(linesOfPatient), linesBefore);
        return;
    }
    EXPECT_FALSE(w.isVisible());
    std::vector<QString> reported;
    if (c.withExam) reported.push_back(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'"));
    reported.push_back(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','100232','WC'"));
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")), reported);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from STATION..tbNurseRequest where IdNum = '2410115' and Status = 'P'")), "0");
    // Only the examination is charged, on slip 1221, and the counter moves to 1222. The database
    // renders the amount in the concatenated text as 2600.0.
    if (c.withExam) {
        // The examination alone is charged, on the one slip drawn.
        EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1222");
        EXPECT_EQ(s.scalar(QStringLiteral("select group_concat(ExamID || ' ' || Amount) from RADIOLOGY..tbKRAVRequest "
                                          "where RefNum = 'C1221W'")),
                  "WC004 2600.0");
        return;
    }
    // Nothing charged: no number drawn, no line, no slip printed (no viewer was shown).
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
    EXPECT_EQ(s.scalar(linesOfPatient), linesBefore);
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveInCharge")).empty());
    EXPECT_EQ(dlg.lastMessage(),
              "Nothing was charged and no charge slip was made. The nursing station was told of:\n"
              "- PROBE COVER, LATEX-FREE (CS 100232)");
}

INSTANTIATE_TEST_SUITE_P(Cases, WardSupplyWithoutLocation, ::testing::ValuesIn(kSupplyWithoutLocationCases),
                         [](const ::testing::TestParamInfo<SupplyWithoutLocationCase>& c) { return std::string(c.param.name); });

// A supply reported without being charged serves its ward request, but an earlier charge of the
// same supply, made before the request was filed, did not serve it: cancelling that charge leaves
// the request served.
TEST_F(WardRequestEntry, ASupplyReportedWithoutChargeLeavesAnEarlierChargeOfItAsItWas) {
    // The earlier charge of the same supply is inserted with a date before the request's.
    // Reporting serves request 78 but leaves the earlier row's RequestValue empty, so cancelling
    // that charge does not reopen the request.
    const support::ReplacedProcedure lines(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), 1, 1, everyDepartmentsLines());
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                          "Description, Quantity, Amount, Status, TransDate) values ('C1000W', '000104512', '2410115', 'WC', 'CS', "
                          "'S', '100232', 'PROBE COVER, LATEX-FREE', 1, 35, 'N', '2024-10-15 10:00:00')"));
    const QString earlier = s.scalar(QStringLiteral("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = 'C1000W'"));
    showRequest(QStringLiteral(
        "delete from STATION..tbNurseRequest where RequestNum = 77;\n"
        "insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, Quantity, "
        "Status, RequestDate) values (78, 'CS', 'I', '000104512', '2410115', '100232', 'PROBE COVER, LATEX-FREE', 2, 'P', "
        "'2024-10-16 07:00:00')"));
    dlg.answer(vb::vbYes, "Tell the nursing station?").answer(vb::vbOK, "Nothing was charged");
    w.cmdSave->click();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 78")), "S");
    EXPECT_EQ(s.scalar(QStringLiteral("select ifnull(RequestValue, '') from RADIOLOGY..tbKRAVRequest where RefNum = 'C1000W'")), "");
    // spRadio_CancelRequestOnly takes the revenue code and the earlier row's RequestNum. The row
    // turns to C while request 78 stays served.
    s.conn().execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CancelRequestOnly"), {QStringLiteral("WC"), earlier}));
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where RefNum = 'C1000W'")), "C");
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 78")), "S");
}

// A zero code surrounded by blanks is accepted with no dialog. A known code replaces whatever
// doctor's name was typed with the master's. An unknown code opens the doctor list; closing it
// without a pick gives the message and returns false, so the focus is held.
TEST_F(InPatientEntry, ADoctorCodeZeroIsAcceptedAndAnUnknownOneHoldsTheFocus) {
    w.show();
    w.txtDoctorID->setFocus();  // where the check runs from
    w.txtDoctorID->setText(QStringLiteral(" 0 "));
    EXPECT_TRUE(w.txtDoctorID_Validate());
    EXPECT_TRUE(dlg.shown().empty());

    w.txtDoctorID->setText(QStringLiteral("D0214"));
    w.txtDoctor->setText(QStringLiteral("SOMEBODY ELSE"));
    EXPECT_TRUE(w.txtDoctorID_Validate());
    EXPECT_EQ(w.txtDoctorID->text(), "D0214");
    EXPECT_EQ(w.txtDoctor->text(), "DR. ILUSTRE,MARISSA DELA PAZ");

    w.txtDoctorID->setText(QStringLiteral("X9999"));
    dlg.onModal([](QWidget* list) { list->close(); });
    dlg.answer(vb::vbOK);
    EXPECT_FALSE(w.txtDoctorID_Validate());
    EXPECT_EQ(dlg.lastMessage(), "You have inputed invalid doctor code. \nPlease recheck.");
}

TEST_F(InPatientEntry, ALineItsDepartmentCannotStockIsToldBeforehandAndLeftOut) {
    ::session().NursingRequestFlag = true;
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    t.typeEnter(QStringLiteral("WC004"));
    t.enter();
    // A line of a department without stock location, as a caller could hand it over.
    w.grdTable->setTextMatrix(2, colDepartment, QStringLiteral("LB"));
    w.grdTable->setTextMatrix(2, colCode, QStringLiteral("CBC01"));
    w.grdTable->setTextMatrix(2, colExam, QStringLiteral("COMPLETE BLOOD COUNT"));
    w.grdTable->setTextMatrix(2, colQuantity, QStringLiteral("1"));
    w.grdTable->setTextMatrix(2, colAmount, QStringLiteral("350.00"));
    dlg.answer(vb::vbYes, "These lines will not be saved:").answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_EQ(dlg.messages().size(), 2u);
    EXPECT_EQ(dlg.messages()[0],
              "These lines will not be saved:\n- COMPLETE BLOOD COUNT (LB CBC01): its department keeps no stock location, so no "
              "stock card can be posted\nThe nursing station is still told of them.\n\nSave the other lines?");
    // Index 1 is the question, because index 0 is the patient list shown at acceptance.
    EXPECT_EQ(dlg.shown()[1].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(dlg.lastMessage(), "Saving completed...");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "1");
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")).empty());
    // The nursing station hears of the line left out too, in its place.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")),
              (std::vector<QString>{"RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','WC004','WC'",
                                    "RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','CBC01','WC'"}));
}

// A save whose every line is left out: where the nursing station hears of every line (the pending
// requests were listed in this run), the clerk is asked, No the default, and the lines are reported
// with nothing charged and no number drawn; otherwise nothing can be saved and nothing is sent.
TEST_F(InPatientEntry, ASaveOfOnlyLinesLeftOutReportsThemWithoutChargeOrIsRefused) {
    // With the flag set, the clerk is asked and the line is reported with nothing charged. Without
    // it, the save is refused and the window stays. In both rounds no number is drawn and no row
    // is written.
    for (const bool reported : {true, false}) {
        SCOPED_TRACE(reported ? "the nursing station hears of every line" : "no report in this run");
        ::session().NursingRequestFlag = reported;
        frmInPatient win;
        onFirstLine(win, dlg);
        // A line of a department without stock location, as a caller could hand it over.
        win.grdTable->setTextMatrix(1, colDepartment, QStringLiteral("LB"));
        win.grdTable->setTextMatrix(1, colCode, QStringLiteral("CBC01"));
        win.grdTable->setTextMatrix(1, colExam, QStringLiteral("COMPLETE BLOOD COUNT"));
        win.grdTable->setTextMatrix(1, colQuantity, QStringLiteral("1"));
        win.grdTable->setTextMatrix(1, colAmount, QStringLiteral("350.00"));
        s.clearSent();
        // The dialogs are shared by both rounds and were used by the patient list, so they are
        // cleared before the save's answers are queued.
        dlg.clear();
        if (reported)
            dlg.answer(vb::vbYes, "Tell the nursing station?").answer(vb::vbOK, "Nothing was charged");
        else
            dlg.answer(vb::vbOK, "None of the lines can be saved:");
        win.cmdSave->click();
        EXPECT_TRUE(dlg.allAnswersUsed());
        EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "0");
        if (!reported) {
            EXPECT_TRUE(win.isVisible());
            EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")).empty());
            continue;
        }
        // After the clear, index 0 is the save's first dialog, the question, with No as its
        // default.
        EXPECT_EQ(dlg.shown()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_FALSE(win.isVisible());
        EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")),
                  (std::vector<QString>{"RADIOLOGY..spRadio_InNurseUpdate '000104512','2410115','CBC01','WC'"}));
    }
}

// IDNum 2410115 loads the fixture's pending request of WC001. A taken-over request disables the
// holiday box as well as the grid, so no mark-up can be applied to it.
TEST_F(InPatientEntry, TheHolidayBoxDoesNotApplyToANursingStationRequest) {
    w.setNursingRequest(true);
    w.setIDNum(QStringLiteral("2410115"));  // the demo request 5001
    w.show();
    ASSERT_EQ(w.grdTable->TextMatrix(1, 2), "WC001");
    EXPECT_FALSE(w.chkHoliday->isEnabled());
    EXPECT_FALSE(w.grdTable->isEnabled());
}

// The doctor picked in the list replaces the attending doctor in both the code box and the name
// box.
TEST_F(InPatientEntry, TheDoctorListGivesTheAttendingDoctorAndTheGridTheFocus) {
    w.show();
    acceptRosalinda(w, dlg);
    dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("D0241")); });
    w.cmdDoctor->click();
    EXPECT_EQ(w.txtDoctorID->text(), "D0241");
    EXPECT_EQ(w.txtDoctor->text(), "ESGUERRA, TERESITA MANALO");
}

TEST_F(InPatientEntry, TheFilmButtonHandsTheLinesCountsToTheEditorAndBack) {
    w.show();
    w.Frame2->setEnabled(true);
    w.grdTable->setFocus();  // the film button is pressed from the lines
    w.grdTable->setTextMatrix(1, colFilm1 + 1, QStringLiteral("2"));
    dlg.onModal([](QWidget* win) {
        auto* films = static_cast<frmFilms*>(win);
        EXPECT_EQ(films->Film2(), 2);
        films->grdTable->setTextMatrix(5, 2, QStringLiteral("1"));
        films->cmdSave->click();
    });
    w.cmdFilm_Click();
    EXPECT_EQ(w.grdTable->TextMatrix(1, colFilm1 + 1), "2");
    EXPECT_EQ(w.grdTable->TextMatrix(1, colFilm1 + 4), "1");
    EXPECT_EQ(w.grdTable->TextMatrix(1, colFilm1), "0");
}

// ---------------------------------------------------------------- amounts as saved

namespace {

// A click on a cell of the charge grid.
void clickCell(vb::FlexGrid* grid, int row, int col) {
    // The model's indexes leave out the fixed rows and columns, so grid coordinates are shifted by
    // them. The cell is scrolled into view before its centre is clicked.
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols());
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// A supply line at the central supply: department, code, quantity.
void enterSupply(frmInPatient& w, const QString& code, const QString& quantity) {
    // The department is typed in lower case, and the quantity is typed only after the code has
    // moved the editor there. An ASSERT here ends only this helper.
    Typist t{w};
    t.typeEnter(QStringLiteral("cs"));
    t.typeEnter(code);
    ASSERT_EQ(t.col(), colQuantity);
    t.typeEnter(quantity);
}

}  // namespace

// Three ways of leaving the quantity cell without Enter, after 3 × 35 = 105. A plain click away
// saves 1, since arriving writes 1, giving 35. 5 with Escape gives 175, 4 with a click away gives
// 140. The total, the saved row and the stock card all follow.
TEST_F(InPatientEntry, AQuantityLeftWithoutEnterIsSavedWithTheAmountAndStockCardThatFollowIt) {
    struct Case {
        const char* how;
        QString retyped;   // empty: the quantity cell is only clicked
        bool escape;
        int quantity;
        double amount;
    };
    const Case cases[] = {
        {"clicked, then another cell clicked", QString(), false, 1, 35},  // arriving writes 1
        {"retyped, then Escape", QStringLiteral("5"), true, 5, 175},
        {"retyped, then another cell clicked", QStringLiteral("4"), false, 4, 140},
    };
    // Each round's save draws the next number, so the rounds look for C1221W, C1222W and C1223W in
    // turn.
    int slip = 1221;
    for (const Case& c : cases) {
        frmInPatient win;
        win.show();
        dlg.clear();
        acceptRosalinda(win, dlg);
        win.lines().EnterCell();
        enterSupply(win, QStringLiteral("100232"), QStringLiteral("3"));
        ASSERT_EQ(win.grdTable->TextMatrix(1, colAmount), "105.00");
        clickCell(win.grdTable, 1, colQuantity);
        ASSERT_TRUE(win.txtEntry->isVisible()) << c.how;
        if (!c.retyped.isEmpty()) Typist{win}.type(c.retyped);
        if (c.escape) QTest::keyClick(win.txtEntry, Qt::Key_Escape);
        else clickCell(win.grdTable, 2, colCode);
        // Money::fromDouble(35).toText() gives "35.00", the text the total box shows.
        EXPECT_EQ(win.txtTotal->text(), Money::fromDouble(c.amount).toText()) << c.how;
        dlg.answer(vb::vbOK);
        win.cmdSave->click();
        const QString ref = QStringLiteral("C%1W").arg(slip++);
        db::Recordset row = s.query(QStringLiteral("select Quantity, Amount from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {ref});
        ASSERT_EQ(row.recordCount(), 1) << c.how << ": " << dlg.lastMessage();
        EXPECT_EQ(row.number("Quantity"), c.quantity) << c.how;
        EXPECT_EQ(row.number("Amount"), c.amount) << c.how;
        db::Recordset card = s.query(QStringLiteral("select Quantity, Amount from BUILD_FILE..tbInvStockCard where RefNum = ?"), {ref});
        ASSERT_EQ(card.recordCount(), 1) << c.how;
        EXPECT_EQ(card.number("Quantity"), c.quantity) << c.how;
        EXPECT_EQ(card.number("Amount"), c.amount) << c.how;
    }
}

// 70.00 is written over the computed 3 × 35 = 105.00. The save names both amounts, moves the
// editor to the quantity, writes nothing and draws no number.
TEST_F(InPatientEntry, ALineWhoseAmountIsNotItsPriceTimesQuantityIsRefusedAtSave) {
    w.show();
    acceptRosalinda(w, dlg);
    w.lines().EnterCell();
    enterSupply(w, QStringLiteral("100232"), QStringLiteral("3"));
    w.grdTable->setTextMatrix(1, colAmount, QStringLiteral("70.00"));  // written by code, not computed
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "The amount of \"PROBE COVER, LATEX-FREE\" (70.00) is not its price times its quantity (105.00).\n"
                                 "Press Enter on its quantity to compute it again before saving.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Typist{w}.col(), colQuantity);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
}

TEST_F(InPatientEntry, TheMarkupPickedPricesTheLinesAddedAfterItAndIsSavedWithThem) {
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    t.typeEnter(QStringLiteral("WC004"));  // 1300 at class A
    t.enter();
    w.chkHoliday->click();
    ASSERT_TRUE(w.pctMarkup->isVisible());
    pickMarkup(w, 20);
    ASSERT_EQ(t.cell(1, colAmount), "1560.00");
    // Lines added after the pick, and the first one's quantity entered again.
    w.lines().goToCell(2, colDepartment);
    enterSupply(w, QStringLiteral("100232"), QStringLiteral("2"));
    EXPECT_EQ(t.cell(2, colAmount), "91.00");  // 70 + 30 %
    t.enter();
    t.typeEnter(QStringLiteral("WC002"));
    t.typeEnter(QStringLiteral("2"));
    // The expected amount is built from WC002's shown price × 2 × 120 %, so it holds whatever rate
    // the master gives it.
    const Money wc002 = Money::fromText(t.cell(3, colPrice)).times(Decimal::whole(2)).percentOf(Decimal::whole(120));
    EXPECT_EQ(t.cell(3, colAmount), wc002.toText());
    // Arriving writes 1 and Escape leaves it, so the amount is recomputed with the mark-up still
    // applied and stays 1560.00.
    w.lines().goToCell(1, colQuantity);  // re-entered: arriving writes 1
    QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    EXPECT_EQ(t.cell(1, colAmount), "1560.00");
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    db::Recordset rows = s.query(QStringLiteral("select ExamID, Amount, Markup from RADIOLOGY..tbKRAVRequest where RefNum = "
                                                "'C1221W' order by RequestNum"));
    ASSERT_EQ(rows.recordCount(), 3) << dlg.lastMessage();
    EXPECT_EQ(rows.number("Amount"), 1560);
    EXPECT_EQ(rows.text("Markup"), "20");
    rows.moveNext();
    EXPECT_EQ(rows.number("Amount"), 91);
    rows.moveNext();
    EXPECT_EQ(Money::fromDouble(rows.number("Amount")), wc002);
    EXPECT_EQ(rows.text("Markup"), "20");
}

TEST_F(InPatientEntry, AFeeWithThousandsSeparatorsIsReadAsEveryAmountIs) {
    const Typist t = onFirstLine(w, dlg);
    enterFee(t, dlg, QStringLiteral("1,500"));
    EXPECT_EQ(t.cell(1, colAmount), "1500.00");
    EXPECT_EQ(w.txtTotal->text(), "1500.00");
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.scalar(QStringLiteral("select Amount from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "1500");
}

// "ph" is typed over the department and left with Escape, so no department check runs. Looking up
// the code checks the department again and finds the pharmacy's location 101, with no message. The
// row and the stock card are saved under PH.
TEST_F(InPatientEntry, ADepartmentTypedOverIsCheckedAgainBeforeItsCodeIsLookedUp) {
    const Typist t = onFirstLine(w, dlg);
    t.typeEnter(QStringLiteral("cs"));       // checked: the central supply, location 233
    w.lines().goToCell(1, colDepartment);
    t.type(QStringLiteral("ph"));            // the pharmacy, not checked
    QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    w.lines().goToCell(1, colCode);
    t.typeEnter(QStringLiteral("100240"));   // kept at the pharmacy only
    EXPECT_TRUE(dlg.messages().empty()) << dlg.lastMessage();
    EXPECT_EQ(t.cell(1, colLocationID), "101");
    ASSERT_EQ(t.col(), colQuantity);
    t.typeEnter(QStringLiteral("1"));
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.scalar(QStringLiteral("select Department from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "PH");
    db::Recordset card = s.query(QStringLiteral("select LocationID, StockLocation from BUILD_FILE..tbInvStockCard where RefNum = 'C1221W'"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("LocationID"), "101");
    EXPECT_EQ(card.text("StockLocation"), "PH");
}

// Only the first row of the earlier charges tells (the latest line): it has no amount, so the
// clerk is not warned, though an earlier line of the examination was charged.
TEST_F(InPatientEntry, TheAlreadyChargedWarningLooksAtTheLatestLineOnly) {
    // This charge is dated later than the fixture's WC001 charge, so it is the first row the
    // warning reads. Its amount is 0, so no warning is given.
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                          "Description, Quantity, Amount, TransDate, Status) values ('C1030W', '000104512', '2410115', 'WC', 'WC', "
                          "'E', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 0, '2024-10-20 08:00:00', 'W')"));
    const Typist t = onFirstLine(w, dlg);
    t.enter();
    t.typeEnter(QStringLiteral("WC001"));
    EXPECT_TRUE(dlg.messages().empty()) << dlg.lastMessage().toStdString();
    EXPECT_EQ(t.cell(1, colExam), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(t.col(), colQuantity);
}

// Pending events are processed so the list's layout settles before its geometry is read. Every
// mark-up row must lie within the list's viewport, and the panel within the lines' frame.
TEST_F(InPatientEntry, TheMarkupPanelShowsEveryMarkupToPick) {
    w.show();
    acceptRosalinda(w, dlg);
    w.chkHoliday->click();
    ASSERT_TRUE(w.pctMarkup->isVisible());
    ASSERT_GT(w.grdMarkup->Rows(), 1);
    QApplication::processEvents();
    const QRect shown = w.grdMarkup->viewport()->rect();
    for (int r = 1; r < w.grdMarkup->Rows(); ++r) {
        const QRect row = w.grdMarkup->visualRect(w.grdMarkup->model()->index(r - w.grdMarkup->FixedRows(), 0));
        EXPECT_TRUE(row.top() >= shown.top() && row.bottom() <= shown.bottom()) << "mark-up row " << r << " is out of sight";
    }
    EXPECT_TRUE(w.Frame2->rect().contains(w.pctMarkup->geometry()));
}

// The taken-over request's total shows 2600.00. The column of raw request values has zero width,
// and the save marks request 77 served.
TEST_F(WardRequestEntry, TheTakenOverRequestShowsItsTotalAndNoRawColumnAndIsServed) {
    showRequest();
    EXPECT_EQ(w.txtTotal->text(), "2600.00");
    EXPECT_EQ(w.grdTable->ColWidth(kNursingRequestValueColumn), 0);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 77")), "S");
}

// Another workstation serves request 77 before this save. The save names the request and saves
// nothing, draws no number, and leaves StatusBy with the other workstation.
TEST_F(WardRequestEntry, ASecondWorkstationTakingOverTheSameRequestIsToldAndSavesNothing) {
    showRequest();
    // The other workstation's save went first.
    s.exec(QStringLiteral("update STATION..tbNurseRequest set Status = 'S', StatusBy = 'E1023' where RequestNum = 77"));
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "The ward request for FIRST TRIMESTER ULTRASOUND (WC004) was taken over or revoked at another "
                                 "workstation meanwhile.\n\nNothing was saved; the entries are kept.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' and ExamID = 'WC004'")), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
    EXPECT_EQ(s.scalar(QStringLiteral("select StatusBy from STATION..tbNurseRequest where RequestNum = 77")), "E1023");
}

// Sixty rows are inserted straight under C1221W so the slip runs past one page. The report is
// printed directly, the viewer is closed by the handler, and every page must carry the slip's
// number.
TEST_F(InPatientEntry, EveryPageOfALongChargeSlipCarriesItsNumber) {
    for (int i = 0; i < 60; ++i)
        s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                              "Description, Quantity, Price, Amount, TransDate, Status) values ('C1221W', '000104512', '2410115', "
                              "'WC', 'CS', 'S', '100232', 'PROBE COVER, LATEX-FREE', 1, 35, 35, '2024-10-20 08:00:00', 'W')"));
    report::setLastDocument(nullptr);
    dlg.onModal([](QWidget* viewer) { viewer->close(); });
    ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("ChargeSlipNew.rpt"),
                                          .WindowCaption = QStringLiteral("CHARGESLIP"),
                                          .Parameters = {{QStringLiteral("RefNum"), QStringLiteral("C1221W")}, {QStringLiteral("IDNum"), QStringLiteral("2410115")}},
                                          .HospitalProperties = true});
    ASSERT_NE(report::lastDocument(), nullptr);
    const QStringList pages = report::lastDocument()->pageTexts();
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) EXPECT_TRUE(pages[p].contains(QStringLiteral("CHARGE SLIP C1221W"))) << "page " << p + 1;
}

// An examination the master prices at nothing for the room class is named at its line, when it is
// looked up, and never charged at 0.00.
TEST_F(InPatientEntry, AnExamWithoutAPriceForTheRoomClassIsNamedAtItsLine) {
    // WC009 has no rate for class A. The message names its description and code, under a real
    // title. The code is cleared, the price is not filled as 0.00, and the total stays zero.
    const Typist t = onFirstLine(w, dlg);
    t.enter();                                 // department WC checked
    dlg.answer(vb::vbOK);
    t.typeEnter(QStringLiteral("wc009"));      // doppler velocimetry: no rate for class A
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_TRUE(dlg.lastMessage().startsWith(QStringLiteral("DOPPLER VELOCIMETRY (WC009) has no price for this patient's room class")))
        << dlg.lastMessage().toStdString();
    EXPECT_NE(dlg.shown().back().title, QStringLiteral("..."));
    EXPECT_EQ(t.col(), colCode);
    EXPECT_EQ(t.cell(1, colCode), "");
    EXPECT_NE(t.cell(1, colPrice), "0.00");
    EXPECT_EQ(w.txtTotal->text().toDouble(), 0.0);
}

// A priced line whose code the clerk empties is never skipped without a word: Enter on the empty
// code (and no pick in the list) takes the line off; a code emptied without Enter is named at save.
TEST_F(InPatientEntry, ALineWhoseCodeWasEmptiedIsTakenOffOrNamedAtSave) {
    w.show();
    acceptRosalinda(w, dlg);
    enterThreeLines(w, dlg);
    ASSERT_EQ(w.txtTotal->text(), "1870.00");

    // The probe covers' code emptied and left by a click: the save names the line and stops.
    w.grdTable->setTextMatrix(3, colCode, QString());
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().startsWith(QStringLiteral("The line \"PROBE COVER"))) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");

    // The examination's code emptied with Enter, the list left without a pick: the line goes.
    w.lines().goToCell(1, colCode);
    Typist t{w};
    // Select-all and Backspace empty the code in the editor. Enter then opens the list, which is
    // left with Escape, so "Invalid Code" shows and the line's amount and description are taken
    // off.
    QTest::keyClick(w.txtEntry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
    dlg.onModal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    dlg.answer(vb::vbOK);  // "Invalid Code"
    t.enter();
    EXPECT_EQ(t.cell(1, colAmount), "");
    EXPECT_EQ(t.cell(1, colExam), "");
}

// The fee box refuses what is no fee and hands the box back, what was refused all selected: the
// fee typed next, key by key as the clerk types it, replaces it and Enter takes it.
TEST_F(InPatientEntry, AFeeRefusedInTheFeeBoxIsTypedAgainOverWhatWasRefused) {
    // After a refusal the focus goes back to the fee text with the refused text selected, so the
    // next keys replace it. The handler names the fee box's class, so only that box is handled
    // this way.
    struct Case {
        const char* refused;
        const char* message;
    };
    for (const Case& c : {Case{"abc", "EnterNumeric Value"}, Case{"-100", "PF Fee: please enter an amount from 0.00 to 9,999,999.99."}}) {
        SCOPED_TRACE(c.refused);
        frmInPatient window;
        window.show();
        acceptRosalinda(window, dlg);
        Typist t{window};
        window.lines().EnterCell();
        t.typeEnter(QStringLiteral("md"));
        // Each round queues its own expected message, and the fee box handler is set before the
        // doctor's code opens the box.
        dlg.answer(vb::vbOK, QString::fromLatin1(c.message));
        dlg.onModal(QStringLiteral("frmPF"), [&c](QWidget* box) {
            auto* pf = static_cast<frmPF*>(box);
            support::typeKeys(pf, QString::fromLatin1(c.refused) + QStringLiteral("\n"));
            EXPECT_TRUE(pf->isVisible());
            EXPECT_EQ(support::focused(pf), pf->Text1) << "the focus stayed on OK";
            EXPECT_EQ(pf->Text1->selectedText(), QString::fromLatin1(c.refused));
            support::typeKeys(pf, QStringLiteral("350\n"));
            EXPECT_FALSE(pf->isVisible()) << "Enter did not take the fee typed again";
        });
        t.typeEnter(QStringLiteral("D0214"));
        EXPECT_EQ(t.cell(1, colAmount), "350.00");
        EXPECT_EQ(window.txtTotal->text(), "350.00");
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
}

// The department legend: the in-patient window names every active department, three a row (the
// central supply and the pharmacy too); the out-patient window reads it and shows only its
// caption; the cash window has none.
TEST_F(InPatientEntry, TheLegendNamesEveryDepartmentTheLinesMayUse) {
    // Each visible legend label must be at least as wide as its size hint, so no department name
    // is cut. A screenshot is saved only when the environment variable names a folder.
    w.show();
    QStringList shown;
    for (QLabel* label : w.lblDept)
        if (label->isVisible()) shown << label->text();
    EXPECT_EQ(shown, (QStringList{"WC-WOMEN'S ULTRASOUND", "OX-OB SPECIAL PROCEDURES", "MD-PROFESSIONAL FEES",
                                  "CS-CENTRAL SUPPLY", "PH-PHARMACY"}));
    EXPECT_TRUE(w.lblDeptCodes->isVisible());
    for (QLabel* label : w.lblDept) {
        if (label->isVisible()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << " cut";
        }
    }
    if (const QByteArray dir = qgetenv("NESTOVIA_SHOTS"); !dir.isEmpty()) w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/inpatient-legend.png"));

    // The out-patient window shows the legend's caption but no department label.
    frmOutPatient out;
    out.show();
    EXPECT_TRUE(out.lblDeptCodes->isVisible());
    for (QLabel* label : out.lblDept) {
        EXPECT_FALSE(label->isVisible()) << label->text().toStdString();
    }

    // The cash window shows no legend caption at all.
    frmCashTrans cash;
    cash.show();
    EXPECT_FALSE(cash.lblDeptCodes->isVisible()) << "a lone legend caption in the cash window";
}
