// The out-patient road of the main window and the out-patient request entry, end to end.
#include "support/ListButtons.h"
#include "EntryFixtures.h"

#include "charges/PatientChecks.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "report/Report.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmOutPatient.h"
#include "support/ScriptedDialogs.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace charges;
using namespace requests;
using requests_test::pickRow;
using requests_test::Typist;
using OutPatientRoad = requests_test::SessionTest;

class OutPatientEntry : public requests_test::EntryTest<frmOutPatient> {
protected:
    // Jocelyn Malabanan's registration, Dr. Buencamino requesting; an OR number puts the window
    // in OR mode.
    void registerJocelyn(const QString& orNumber = QString()) {
        w.txtHospNo->setText(QStringLiteral("000104513"));
        w.txtOPDNo->setText(QStringLiteral("OPD2410-0451"));
        w.txtRoomNo->setText(QStringLiteral("OPD"));
        w.txtDoctorID->setText(QStringLiteral("D0210"));
        w.txtDoctor->setText(QStringLiteral("BUENCAMINO, RAFAEL"));
        w.txtORNo->setText(orNumber);
    }
};

namespace {

const QString kSlipQuery = QStringLiteral(
    "select ItemType, Department, ExamID, Quantity, Amount, HospNum, IDNum, DoctorID, RoomID, UserID, PatientType, Status "
    "from RADIOLOGY..tbKRAVRequest where RefNum = ? order by RequestNum");

// Picks the out-patient in the patient search's list; `inWindow` runs while the entry window is up.
void runRoad(support::ScriptedDialogs& dlg, const QString& opd, std::function<void(frmOutPatient&)> inWindow = {}) {
    dlg.onModal([opd](QWidget* list) { pickRow(list, opd); });
    if (inWindow) dlg.onModal([inWindow](QWidget* w) { inWindow(*static_cast<frmOutPatient*>(w)); });
    RunOutPatientChargeCheck();
}

// An examination, a doctor's fee of 350 and a supply, entered as the user enters them.
void enterThreeLines(frmOutPatient& w, support::ScriptedDialogs& dlg) {
    Typist t{w};
    w.lines().EnterCell();
    ASSERT_EQ(t.cell(1, colDepartment), "WC");
    t.enter();
    t.typeEnter(QStringLiteral("WC006"));  // pelvic ultrasound (gynecologic), RateA 1200
    t.enter();
    t.typeEnter(QStringLiteral("MD"));
    t.typeEnter(QStringLiteral("D0214"));
    EXPECT_EQ(t.cell(2, colExam), "PROF. FEE: DR. ILUSTRE, MARISSA");
    EXPECT_EQ(t.cell(2, colPrice), "");
    EXPECT_EQ(t.cell(2, colQuantity), "");
    ASSERT_EQ(t.col(), colAmount);  // the editor waits for the fee
    t.typeEnter(QStringLiteral("350"));
    EXPECT_EQ(t.cell(2, colAmount), "350.00");
    ASSERT_EQ(t.row(), 3);
    ASSERT_EQ(t.col(), colDepartment);
    t.typeEnter(QStringLiteral("PH"));
    t.typeEnter(QStringLiteral("200310"));  // lidocaine at the pharmacy, 72.25
    t.typeEnter(QStringLiteral("2"));
}

}  // namespace

TEST_F(OutPatientRoad, AnAcceptedPatientFillsTheWindow) {
    s.exec(QStringLiteral("update PATIENT_DATA..tbMaster set CivilStatus = NULL where HospNum = '000104513'"));
    bool shown = false;
    runRoad(dlg, QStringLiteral("OPD2410-0451"), [&](frmOutPatient& w) {
        shown = true;
        EXPECT_EQ(w.txtHospNo->text(), "000104513");
        EXPECT_EQ(w.txtOPDNo->text(), "OPD2410-0451");
        EXPECT_EQ(w.txtSname->text(), "MALABANAN");
        EXPECT_EQ(w.txtRoomNo->text(), "OPD");
        EXPECT_TRUE(w.optSex[1]->isChecked());
        EXPECT_TRUE(w.optCivil[1]->isChecked());  // empty civil status reads Single
        EXPECT_EQ(w.Account(), "LUNAMAR HEALTH COOPERATIVE");
        EXPECT_EQ(w.CompanyClassID(), "H");
        EXPECT_EQ(w.txtDoctorID->text(), "");
        EXPECT_EQ(w.lblChargeslip->text(), "1221");
        EXPECT_TRUE(w.cmdPrint->isEnabled());
        EXPECT_FALSE(w.CashRequest());
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dlg.messages().empty());
}

TEST_F(OutPatientRoad, RefusalsShowTheirMessagesAndOpenNothing) {
    const QString today = db::serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case { QString opd, arrange, message, title; bool revokeWhileListed = false; };
    const Case cases[] = {
        {"OPD2410-0452", "update PATIENT_DATA..tbOutPatient set BillingDate = '" + today + "' where IdNum = 'OPD2410-0452'",
         "Cannot post charges because the patient's account has already been closed. \nPlease contact BILLING DEPARTMENT for further instructions.",
         "Closed Bill"},
        {"OPD2410-0453", QString(),
         "Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient.", "Message"},
        // Closed and personal: the closed bill is told first.
        {"OPD2410-0453", "update PATIENT_DATA..tbOutPatient set BillingDate = '" + today + "' where IdNum = 'OPD2410-0453'",
         "Cannot post charges because the patient's account has already been closed. \nPlease contact BILLING DEPARTMENT for further instructions.",
         "Closed Bill"},
        // Revoked (or gone) between the listing and the pick.
        {"OPD2410-0451", QString(), "Registration for the selected patient is revoked.", "Message", true},
    };
    for (const Case& c : cases) {
        if (!c.arrange.isEmpty()) s.exec(c.arrange);
        support::ScriptedDialogs caseDialogs;
        caseDialogs.answer(vb::vbOK);
        caseDialogs.onModal([&](QWidget* list) {
            if (c.revokeWhileListed)
                s.exec(QStringLiteral("update PATIENT_DATA..tbOutPatient set OPDStatus = 'R' where IdNum = '") + c.opd + "'");
            pickRow(list, c.opd);
        });
        RunOutPatientChargeCheck();
        ASSERT_EQ(caseDialogs.messages().size(), 1u) << c.opd.toStdString();
        EXPECT_EQ(caseDialogs.lastMessage(), c.message);
        EXPECT_EQ(caseDialogs.shown().back().title, c.title);
        EXPECT_EQ(caseDialogs.shown().size(), 2u);  // the list, then the message: no entry window
    }
}

TEST_F(OutPatientRoad, RegistrationCheck) {
    s.exec(QStringLiteral("update PATIENT_DATA..tbOutPatient set OPDStatus = ' R ' where IdNum = 'OPD2410-0454'"));
    const PatientChecks checks(SQLConnection());
    EXPECT_TRUE(checks.isRegistrationActive(QStringLiteral(" OPD2410-0451 ")));
    EXPECT_FALSE(checks.isRegistrationActive(QStringLiteral("OPD2410-0455")));
    EXPECT_FALSE(checks.isRegistrationActive(QStringLiteral("OPD2410-0454")));
    EXPECT_FALSE(checks.isRegistrationActive(QStringLiteral("NO-SUCH")));
    s.exec(QStringLiteral("update PATIENT_DATA..tbOutPatient set OPDStatus = NULL where IdNum = 'OPD2410-0454'"));
    EXPECT_TRUE(checks.isRegistrationActive(QStringLiteral("OPD2410-0454")));
}

TEST_F(OutPatientRoad, SavePrintWritesTheLinesAndPrintsTheSlip) {
    ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    report::setLastDocument(nullptr);
    bool printed = false;
    runRoad(dlg, QStringLiteral("OPD2410-0451"), [&](frmOutPatient& w) {
        enterThreeLines(w, dlg);
        EXPECT_EQ(w.txtTotal->text(), "1694.50");
        // No doctor yet: nothing is saved.
        dlg.answer(vb::vbOK);
        w.cmdPrint->click();
        EXPECT_EQ(dlg.lastMessage(), "Cannot save charges withour requesting doctor.");
        EXPECT_EQ(dlg.shown().back().title, "Message");
        EXPECT_EQ(dlg.shown().back().style, vb::vbCritical);
        EXPECT_TRUE(w.isVisible());
        // The doctor list gives the requesting doctor.
        dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("D0210")); });
        w.cmdDoctor->click();
        EXPECT_EQ(w.txtDoctorID->text(), "D0210");
        EXPECT_EQ(w.txtDoctor->text(), "BUENCAMINO, RAFAEL TOLENTINO");
        dlg.answer(vb::vbOK);
        dlg.onModal([&](QWidget* viewer) { printed = viewer->windowTitle() == QLatin1String("CHARGESLIP"); });
        w.cmdPrint->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(printed);
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1222");

    db::Recordset rows = s.query(kSlipQuery, {QStringLiteral("C1221W")});
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.text("ItemType"), "E");
    EXPECT_EQ(rows.text("ExamID"), "WC006");
    EXPECT_EQ(rows.number("Amount"), 1200);
    EXPECT_EQ(rows.text("IDNum"), "OPD2410-0451");
    EXPECT_EQ(rows.text("DoctorID"), "D0210");
    EXPECT_EQ(rows.text("RoomID"), "OPD");
    EXPECT_EQ(rows.text("PatientType"), "O");
    rows.moveNext();
    EXPECT_EQ(rows.text("ItemType"), "D");
    EXPECT_EQ(rows.number("Amount"), 350);
    rows.moveNext();
    EXPECT_EQ(rows.text("ItemType"), "S");
    EXPECT_EQ(rows.text("ExamID"), "200310");
    EXPECT_EQ(rows.number("Amount"), 144.5);
    EXPECT_EQ(s.scalar(QStringLiteral("select StockLocation from BUILD_FILE..tbInvStockCard where RefNum = 'C1221W'")), "PH");

    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveOutCharge")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveOutCharge 'OPD2410-0451','WC006','1','1200.00','000104513','D0210',"
                                    "'E1001','C1221W','OPD','','','','','','','','','BUENCAMINO, RAFAEL TOLENTINO','0','WC'"}));
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_DoctorCharge")),
              (std::vector<QString>{"RADIOLOGY..spOB_DoctorCharge 'O','C1221W','OPD2410-0451','D0214','350.00','E1001'"}));
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveRequestOnly 'WC','000104513','OPD2410-0451','200310','D0210','2',"
                                    "'144.50','OPD','C1221W','PH','E1001'"}));

    ASSERT_NE(report::lastDocument(), nullptr);
    const QString text = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    for (const char* expected :
         {"C1221W", "MALABANAN, JOCELYN REYES", "OPD2410-0451", "BUENCAMINO, RAFAEL TOLENTINO",
          "WC\tWC006\tPELVIC ULTRASOUND (GYNECOLOGIC)\t1\t1,200.00\t1,200.00", "MD\tD0214\tPROF. FEE: DR. ILUSTRE, MARISSA\t1\t350.00\t350.00",
          "PH\t200310\tLIDOCAINE 2% 5ML VIAL\t2\t72.25\t144.50", "Total 1,694.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(OutPatientEntry, AZeroQuantityStaysAndStopsTheSaveOnThatLine) {
    registerJocelyn();
    w.show();
    Typist t{w};
    w.lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC006"));
    t.typeEnter(QStringLiteral("0"));
    EXPECT_EQ(t.cell(1, colQuantity), "0");
    EXPECT_EQ(t.cell(1, colAmount), "0.00");
    t.enter();
    t.typeEnter(QStringLiteral("WC004"));
    t.typeEnter(QStringLiteral("3"));
    // The cursor stands on line 3; the message names line 1 and the editor goes there.
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Please indicate the quantity for the exam 'PELVIC ULTRASOUND (GYNECOLOGIC)'.");
    EXPECT_EQ(dlg.shown().back().title, "Outpatient Charges");
    EXPECT_EQ(t.row(), 1);
    EXPECT_EQ(t.col(), colQuantity);
    EXPECT_EQ(w.txtEntry->text(), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
}

// In OR mode nothing typed is paid: an examination typed in (not handed over with the payment) is
// left out as not paid, a doctor's fee as never charged on a paid request; the supply is saved
// under the OR number, unmarked. (The paid lines handed over are marked and saved: TakeOver tests.)
TEST_F(OutPatientEntry, OrModeSavesNoTypedLineAsPaidAndLeavesFeesOut) {
    registerJocelyn(QStringLiteral("OR0051234 "));
    w.show();
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    enterThreeLines(w, dlg);
    // The user is told beforehand which lines are left out, and agrees.
    dlg.answer(vb::vbYes, "These lines will not be saved:").answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_EQ(dlg.messages().size(), 2u);
    EXPECT_TRUE(dlg.messages()[0].startsWith(QStringLiteral(
        "These lines will not be saved:\n- PELVIC ULTRASOUND (GYNECOLOGIC) (WC WC006): it was not paid under OR0051234")))
        << dlg.messages()[0].toStdString();
    EXPECT_TRUE(dlg.messages()[0].contains(
        QStringLiteral("- PROF. FEE: DR. ILUSTRE, MARISSA (MD D0214): doctor's fees are not charged on a paid (OR) request")))
        << dlg.messages()[0].toStdString();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");  // no number drawn
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashUpdate")).empty());
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_DoctorCharge")).empty());
    EXPECT_EQ(s.scalar(QStringLiteral("select group_concat(ExamID) from RADIOLOGY..tbKRAVRequest where RefNum = 'OR0051234'")), "200310");
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCashPayment where ORNumber = 'OR0051234'")), "0");
}

TEST_F(OutPatientEntry, DecliningTheLeftOutLinesSavesNothing) {
    registerJocelyn(QStringLiteral("OR0051234"));
    w.show();
    enterThreeLines(w, dlg);
    dlg.answer(vb::vbNo, "These lines will not be saved:");
    w.cmdSave->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'OR0051234'")), "0");
}

TEST_F(OutPatientEntry, AnOrNumberInLowerCaseIsNoOrMode) {
    registerJocelyn(QStringLiteral("or0051234"));
    w.show();
    EXPECT_FALSE(w.orMode());
    Typist t{w};
    w.lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC006"));
    t.enter();
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "1");
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashUpdate")).empty());
}

TEST_F(OutPatientEntry, AnOxLineIsASupplyOfItsDepartmentAndTheExamIsAlwaysAtRateA) {
    w.show();
    Typist t{w};
    w.lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC007"));
    EXPECT_EQ(t.cell(1, colPrice), "4500.00");
    EXPECT_EQ(t.cell(1, colPortablePrice), "4600.00");
    EXPECT_EQ(t.cell(1, colCanEdit), "Y");
    t.enter();
    // The line's Amount of a not-fixed examination takes the editor.
    EXPECT_EQ(t.col(), colAmount);
    t.enter();
    ASSERT_EQ(t.row(), 2);
    t.typeEnter(QStringLiteral("OX"));
    t.typeEnter(QStringLiteral("OX001"));  // OX keeps no stock location: nothing happens
    EXPECT_EQ(t.col(), colCode);
    EXPECT_TRUE(dlg.shown().empty());
    EXPECT_EQ(t.cell(2, colExam), "OB SPECIAL PROCEDURES");
}

TEST_F(OutPatientEntry, TabbingIntoTheGridLeavesTheEditorHiddenAndReenteringAQuantityKeepsIt) {
    w.show();
    w.activateWindow();
    w.grdTable->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(w.txtEntry->isVisible());
    Typist t{w};
    w.lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC006"));
    t.typeEnter(QStringLiteral("3"));
    w.lines().goToCell(1, colQuantity);
    EXPECT_EQ(w.txtEntry->text(), "3");
}

TEST_F(OutPatientEntry, ANursingRequestIsReportedBackLineByLine) {
    s.exec(QStringLiteral("delete from STATION..tbNurseRequest where IdNum = 'OPD2410-0451'"));
    s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum, ItemID, "
                          "ItemDesc, Quantity, Status) values (91, 'WC', 'O', '000104513', 'OPD2410-0451', 'WC006', "
                          "'PELVIC ULTRASOUND (GYNECOLOGIC)', 1, 'P')"));
    w.setNursingRequest(true);
    w.setIDNum(QStringLiteral("OPD2410-0451"));
    w.setCashRequest(false);
    registerJocelyn();
    w.show();
    EXPECT_FALSE(w.grdTable->isEnabled());
    EXPECT_TRUE(w.lines().ColumnLocked[colQuantity]);
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveOutCharge")),
              (std::vector<QString>{"RADIOLOGY..spOB_SaveOutCharge 'OPD2410-0451','WC006','1','1200.00','000104513','D0210',"
                                    "'E1001','C1221W','OPD','','','','','','','','91','BUENCAMINO, RAFAEL','0','WC'"}));
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate")),
              (std::vector<QString>{"RADIOLOGY..spRadio_InNurseUpdate '000104513','OPD2410-0451','WC006','WC'"}));
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from STATION..tbNurseRequest where RequestNum = 91")), "S");
    EXPECT_FALSE(w.NursingRequest());
}


TEST_F(OutPatientEntry, AccessKeysRunTheDoctorCheckBeforeSaving) {
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_P}) {  // Alt+S Save, Alt+P Save/Print
        frmOutPatient win;
        win.txtHospNo->setText(QStringLiteral("000104513"));
        win.txtOPDNo->setText(QStringLiteral("OPD2410-0451"));
        win.txtDoctor->setText(QStringLiteral("BUENCAMINO, RAFAEL"));
        win.show();
        win.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
        Typist t{win};
        win.lines().EnterCell();
        t.enter();
        t.typeEnter(QStringLiteral("WC006"));
        t.typeEnter(QStringLiteral("1"));
        win.txtDoctorID->setFocus();
        QTest::keyClicks(win.txtDoctorID, QStringLiteral("BOGUS"));
        ASSERT_TRUE(win.txtDoctorID->hasFocus());
        dlg.clear();
        dlg.onModal([](QWidget* list) { list->close(); });  // the doctor list finds nothing to pick
        dlg.answer(vb::vbOK);
        // An access key presses its button and leaves the focus in the box.
        (key == Qt::Key_S ? win.cmdSave : win.cmdPrint)->click();
        EXPECT_EQ(dlg.lastMessage(), "You have inputed invalid doctor code. \nPlease recheck.") << int(key);
        EXPECT_TRUE(win.isVisible());
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where DoctorID = 'BOGUS'")), "0");
        EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
    }
}

// The doctor's code left by Tab, as the clerk leaves it: a known code is looked up and the
// keyboard goes on; an unknown one is told and keeps the keyboard in the box.
TEST_F(OutPatientEntry, ADoctorCodeLeftByTabIsLookedUpAndAnUnknownOneKeepsTheFocus) {
    registerJocelyn();
    w.txtDoctorID->clear();
    w.txtDoctor->clear();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtDoctorID->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w.txtDoctorID, QStringLiteral("D0214"));
    QTest::keyClick(w.txtDoctorID, Qt::Key_Tab);
    EXPECT_EQ(w.txtDoctor->text(), "DR. ILUSTRE,MARISSA DELA PAZ");
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtDoctorID));

    w.txtDoctorID->setFocus(Qt::OtherFocusReason);
    w.txtDoctorID->selectAll();
    QTest::keyClicks(w.txtDoctorID, QStringLiteral("X9999"));
    dlg.onModal([](QWidget* list) { list->close(); });  // the doctor list finds nothing to pick
    dlg.answer(vb::vbOK, QStringLiteral("You have inputed invalid doctor code. \nPlease recheck."));
    QTest::keyClick(w.txtDoctorID, Qt::Key_Tab);
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.txtDoctorID));
}

// A click on the doctor's "..." with part of a code, or an unknown code, in the box: the list opens
// once, with nothing said first about what was typed (the click is no leaving of the box); the list
// left without a pick keeps what was typed, and a pick writes the code and its name. Tab from the
// box passes the button by.
TEST_F(OutPatientEntry, TheDoctorsDotsButtonOpensItsListOnceWithNothingSaidFirst) {
    registerJocelyn();
    w.txtDoctorID->clear();
    w.txtDoctor->clear();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    support::expectListButtonOpensOnceWithNothingSaidFirst(dlg, w.txtDoctorID, w.cmdDoctor, {"D02", "X9999"});
    dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("D0214")); });
    QTest::mouseClick(w.cmdDoctor, Qt::LeftButton);
    EXPECT_EQ(w.txtDoctorID->text(), "D0214");
    EXPECT_EQ(w.txtDoctor->text(), "ILUSTRE, MARISSA DELA PAZ");
    w.txtDoctorID->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.txtDoctorID, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdDoctor));
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtDoctorID));
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// An unknown code left by Tab has been told; Save or Save/Print clicked then, nothing typed since,
// says it once more (the list the lookup opens, then its message), saves nothing, and gives the
// keyboard back to the box.
TEST_F(OutPatientEntry, ASaveClickedAfterAFailedTabSaysItOnce) {
    registerJocelyn();
    w.txtDoctorID->clear();
    w.txtDoctor->clear();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Typist t{w};
    w.lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC006"));
    t.typeEnter(QStringLiteral("1"));
    const QString invalid = QStringLiteral("You have inputed invalid doctor code. \nPlease recheck.");
    w.txtDoctorID->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.txtDoctorID, QStringLiteral("X9999"));
    dlg.onModal([](QWidget* list) { list->close(); });  // the doctor list finds nothing to pick
    dlg.answer(vb::vbOK, invalid);
    QTest::keyClick(w.txtDoctorID, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.txtDoctorID));
    support::expectEachSaveSaysItOnce(dlg, w.txtDoctorID, {w.cmdSave, w.cmdPrint}, invalid);
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where DoctorID = 'X9999'")), "0");
    EXPECT_EQ(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")), "1221");
}

TEST_F(OutPatientEntry, TypingIntoTheCurrentCellAfterTabOpensItsEditorWithTheKey) {
    registerJocelyn();
    w.show();
    w.activateWindow();
    w.grdTable->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(w.txtEntry->isVisible());
    QTest::keyClick(w.grdTable, Qt::Key_W);
    EXPECT_TRUE(w.txtEntry->isVisible());
    QTest::keyClick(w.txtEntry, Qt::Key_C);  // the editor has the focus now
    EXPECT_EQ(w.grdTable->TextMatrix(1, colDepartment), "WC");
    EXPECT_EQ(w.txtEntry->text(), "WC");
}

// By keys alone: the window opens on its lines; Tab passes the patient's locked boxes by and reaches the lines; Enter in a locked box (reached by a click)
// moves on; Alt+H opens the mark-up panel with the keyboard in its list, and Down and Enter pick a
// mark-up.
TEST_F(OutPatientEntry, TheKeyboardGoesWhereTheClerkTypes) {
    registerJocelyn();
    w.txtDoctorID->clear();
    w.txtDoctor->clear();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.grdTable));  // it opens on the lines
    w.txtDoctorID->setText(QStringLiteral("D0210"));
    w.txtDoctor->setText(QStringLiteral("BUENCAMINO, RAFAEL"));

    w.txtSname->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.txtSname, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtSname));

    // From the doctor's code to the lines in a few Tabs, never through a locked box.
    w.txtDoctorID->setFocus(Qt::OtherFocusReason);
    int tabs = 0;
    while (QApplication::focusWidget() != w.grdTable && tabs < 6) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++tabs;
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_FALSE(box && box->isReadOnly()) << box->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.grdTable)) << tabs << " Tabs";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(w.pctMarkup->isVisible());  // an access key clicks its box a moment later
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.grdMarkup));
    QTest::keyClick(w.grdMarkup, Qt::Key_Down);
    const int row = w.grdMarkup->Row();
    QTest::keyClick(w.grdMarkup, Qt::Key_Return);
    EXPECT_FALSE(w.pctMarkup->isVisible());
    EXPECT_EQ(w.MarkupPercent(), Decimal::fromText(w.grdMarkup->TextMatrix(row, 2)));
    EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
}
