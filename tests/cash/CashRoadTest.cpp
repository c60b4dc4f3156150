// The cash patients' road: the pending cash list, the patient selection and the cash request
// entry, from a paid assessment to its saved requests and slip; and the out-patient road's
// personal-account refusal, which now leads to the cash patient entry.
#include "CashListPick.h"
#include "cash/CashRoads.h"
#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "cash/frmCashTrans.h"
#include "charges/CashHandOver.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "vb/Runtime.h"
#include "db/Connection.h"
#include "report/Document.h"
#include "requests/EntryDriving.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmOutPatient.h"
#include "shell/frmMain.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"
#include "support/DemoPatients.h"
#include "support/LeftOut.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using charges::colAmount;
using charges::colCode;
using charges::colDepartment;
using charges::colExam;
using charges::colPrice;
using charges::colQuantity;
using requests_test::pickRow;
using requests_test::Typist;

namespace {

// Reads the request lines saved under one reference number, ordered by RequestNum so that the
// first row read is the first line the save wrote; the first test binds the O.R. number to it.
const QString kSaved = QStringLiteral(
    "select ExamID, Quantity, Amount, HospNum, IDNum, DoctorID, RoomID, UserID, PatientType from RADIOLOGY..tbKRAVRequest "
    "where RefNum = ? order by RequestNum");

// The program on the demo records: Beatriz Santos (000104516, OPD2410-0453, on her own account)
// has paid assessment A24-00318 under OR0048245 (WC001 1,200.00 and WC003 1,800.00); the walk-in
// Ligaya Dela Paz (W000125) has assessment A24-00320 unpaid (WC006 1,200.00).
class CashRoad : public ::testing::Test {
protected:
    // Points the charges module's in-patient cash entry at requests::RunInPatientCashRequest
    // before each test, so an in-patient pick on the cash road ends in the in-patient request
    // window.
    CashRoad() { charges::setInPatientCashEntry(requests::RunInPatientCashRequest); }

    // Hands the cash list window and the number to cash_test::chooseCashItem, so a test can choose
    // a pending item without driving the list's search box itself.
    static void choose(QWidget* window, const QString& number) { cash_test::chooseCashItem(window, number); }

    // Returns the single value as text, so counts are compared with strings such as "2".
    QString count(const QString& sql) { return s.scalar(sql); }
    // Reads the charge-slip counter; a test compares it before and after a save to see whether a
    // slip number was spent.
    QString counter() { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }

    // The tests register one handler per modal window, in the order the windows are expected to
    // open, and queue answers for message boxes before the click that raises them.
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

// The text of the last report, printed to a PDF file and read back from it.
QString printedText() {
    // The temporary directory and the PDF in it are removed when the function returns, after the
    // text has been read.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    report::lastDocument()->savePdf(pdf);
    QProcess text;
    // "-layout" keeps each printed row on one line, so "Total 3,000.00" can be matched as one
    // string; "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; if the tool fails or is absent the text is empty, and the checks
    // that follow print it.
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace

// Drives four modal windows in turn: the cash list, the patient selection, the out-patient list
// and the cash request entry.
TEST_F(CashRoad, APaidAssessmentIsSavedUnderItsORAndItsSlipPrints) {
    bool entered = false;
    dlg.onModal([](QWidget* list) {
        // The search positions the list on the name.
        auto* search = support::find<QLineEdit>(list, QStringLiteral("txtSearch"));
        // The search is typed in lower case; the box is expected to hold it upper-cased.
        QTest::keyClicks(search, QStringLiteral("santos, b"));
        EXPECT_EQ(search->text(), "SANTOS, B");
        auto* g = static_cast<frmCashList*>(list)->grid();
        // The current row the search moved to is the one whose column 1 holds the paid O.R.
        // number.
        EXPECT_EQ(g->TextMatrix(g->Row(), 1), "OR0048245");
        // Return takes the row the search is positioned on.
        QTest::keyClick(search, Qt::Key_Return);
    });
    dlg.onModal([](QWidget* selection) {
        EXPECT_EQ(support::find<QLabel>(selection, QStringLiteral("lblPatientName"))->text(), "SANTOS, BEATRIZ VILLANUEVA");
        // Closing the selection leads on to the out-patient list, which the next handler answers
        // by picking the patient's OPD number.
        support::find<QPushButton>(selection, QStringLiteral("cmdClose"))->click();
    });
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    dlg.onModal([&](QWidget* window) {
        entered = true;
        auto& w = *static_cast<frmCashTrans*>(window);
        EXPECT_EQ(w.lblRequestCaption->text(), "Cash Patient Request Entry");
        EXPECT_EQ(w.txtHospNo->text(), "000104516");
        EXPECT_EQ(w.txtOPDNo->text(), "OPD2410-0453");
        EXPECT_EQ(w.txtRoomNo->text(), "OPD");
        EXPECT_EQ(w.txtORNo->text(), "OR0048245");
        EXPECT_EQ(w.txtDoctorID->text(), "D0210");
        EXPECT_EQ(w.txtDoctor->text(), "DR. BUENCAMINO, RAFAEL");
        // One header row plus the two paid lines, WC001 and WC003.
        ASSERT_EQ(w.grdTable->Rows(), 3);
        // The expected values are indexed by the column constant itself, so entry 0 is never
        // compared.
        for (int c : {colDepartment, colCode, colExam, colPrice, colQuantity, colAmount}) {
            const char* first[] = {"", "WC", "WC001", "PELVIC ULTRASOUND (OBSTETRIC)", "1200.00", "1", "1200.00"};
            EXPECT_EQ(w.grdTable->TextMatrix(1, c), QString::fromLatin1(first[c])) << "column " << c;
        }
        EXPECT_EQ(w.grdTable->TextMatrix(2, colCode), "WC003");
        // A line taken over carries no classification.
        for (int r : {1, 2}) EXPECT_EQ(w.grdTable->TextMatrix(r, charges::colClassification), "") << "row " << r;
        // 1,200.00 for WC001 plus 1,800.00 for WC003 gives 3,000.00.
        EXPECT_EQ(w.txtTotal->text(), "3000.00");
        EXPECT_FALSE(w.cmdPrint->isEnabled());  // a paid request is saved without printing
        // A line taken over from a payment keeps its paid quantity, so the quantity column is
        // locked.
        EXPECT_TRUE(w.lines().ColumnLocked[colQuantity]);
        // The OK answers the "Requests have been saved." message the save shows.
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        // A successful save closes the entry, which also ends this modal handler.
        EXPECT_FALSE(w.isVisible());
    });
    // Read before the road runs, so the check after it shows that no slip number was drawn.
    const QString slipCounter = counter();
    // The handlers registered above run inside this call, one per window it opens.
    cash::RunCashPatientEntry();
    ASSERT_TRUE(entered);
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(counter(), slipCounter);  // no charge-slip number for a paid request

    // Ordered by RequestNum, so the first row read is WC001's.
    db::Recordset rows = s.query(kSaved, {QStringLiteral("OR0048245")});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.text("ExamID"), "WC001");
    EXPECT_EQ(rows.number("Amount"), 1200);
    EXPECT_EQ(rows.text("HospNum"), "000104516");
    EXPECT_EQ(rows.text("IDNum"), "OPD2410-0453");
    EXPECT_EQ(rows.text("DoctorID"), "D0210");
    EXPECT_EQ(rows.text("UserID"), "E0001");
    // One payment row for each of the two saved lines.
    EXPECT_EQ(count(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCashPayment where ORNumber = 'OR0048245'")), "2");

    // Its slip, as the charge-slip report prints it.
    ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    // Cleared first, so the non-null check after printing proves this print made the document.
    report::setLastDocument(nullptr);
    // The report viewer opens modally; an empty handler lets it pass.
    dlg.onModal([](QWidget*) {});
    // Prints the charge-slip report for the O.R. number and the patient's OPD number, with the
    // hospital's properties, which puts the name set just above on the slip.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("ChargeSlipNew.rpt"),
                                          .WindowCaption = QStringLiteral("CHARGESLIP"),
                                          .Parameters = {{QStringLiteral("RefNum"), QStringLiteral("OR0048245")}, {QStringLiteral("IDNum"), QStringLiteral("OPD2410-0453")}},
                                          .HospitalProperties = true});
    ASSERT_NE(report::lastDocument(), nullptr);
    const QString text = printedText();
    // Both examination names, the patient and the total of 1,200.00 and 1,800.00 must appear in
    // the printed text.
    for (const char* expected : {"SAINT BRENDALE MEDICAL CENTER", "OR0048245", "SANTOS, BEATRIZ VILLANUEVA", "000104516",
                                 "PELVIC ULTRASOUND (OBSTETRIC)", "BIOPHYSICAL PROFILE", "Total 3,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A payment's line already saved with status W leaves the cash list; once all its lines are saved,
// selecting the payment again shows a message instead of the entry.
TEST_F(CashRoad, AnORIsTakenOverOnce) {
    // Saved once, the payment leaves the cash list and has nothing left to take over.
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ExamID, Status) values "
                          "('OR0048245', '000104516', 'OPD2410-0453', 'WC', 'WC001', 'W')"));
    // The inserted WC001 row leaves only WC003 of this payment pending.
    dlg.onModal([](QWidget* list) {
        auto* g = static_cast<frmCashList*>(list)->grid();
        int rows = 0;
        // Adds one for each grid row whose column 1 holds the O.R. number.
        for (int r = 1; r < g->Rows(); ++r) rows += g->TextMatrix(r, 1) == QLatin1String("OR0048245");
        EXPECT_EQ(rows, 1) << "only WC003 is still pending";
        choose(list, QStringLiteral("OR0048245"));
    });
    dlg.onModal([](QWidget* selection) { support::find<QPushButton>(selection, QStringLiteral("cmdClose"))->click(); });
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    dlg.onModal([](QWidget* window) {
        auto& w = *static_cast<frmCashTrans*>(window);
        // A header row and the one line still pending.
        ASSERT_EQ(w.grdTable->Rows(), 2);
        EXPECT_EQ(w.grdTable->TextMatrix(1, colCode), "WC003");
    });
    cash::RunCashPatientEntry();

    // The last line saved meanwhile at another workstation: nothing left, no window.
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ExamID, Status) values "
                          "('OR0048245', '000104516', 'OPD2410-0453', 'WC', 'WC003', 'W')"));
    // The selection is filled by hand and shown directly; showing it runs the out-patient pick and
    // then the check for lines left.
    frmCashPatient selection;
    selection.txtAssessNum->setText(QStringLiteral("OR0048245"));
    selection.setPatientName(QStringLiteral("SANTOS, BEATRIZ"));
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    // The OK is for the "nothing left to take over" message.
    dlg.answer(vb::vbOK);
    selection.show();
    EXPECT_EQ(dlg.lastMessage(), "There is no examination left to take over under OR0048245.");
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// The window holds both paid lines, and another save then takes WC003 before this one; the whole
// save is refused and the window stays open.
TEST_F(CashRoad, AWindowHoldingLinesSavedMeanwhileSavesNothing) {
    frmCashTrans w;
    w.setPatient(support::demo::santos());
    // 120,000 centavos is 1,200.00 at quantity 1.
    charges::ChargeItem a{QStringLiteral("WC"), QStringLiteral("WC001"), QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC)"),
                           Decimal::whole(1), Money::fromCentavos(120000)};
    // With quantity 1 the unit price equals the amount.
    a.price = a.amount;
    charges::ChargeItem b = a;
    b.code = QStringLiteral("WC003");
    // The lines come with the statement of the O.R.'s pending lines.
    w.setCashLines(QStringLiteral("OR0048245"), {a, b}, charges::PendingCashLinesStatement(QStringLiteral("OR0048245")));
    w.show();
    // Another workstation takes the second line over first.
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ExamID, Status) values "
                          "('OR0048245', '000104516', 'OPD2410-0453', 'WC', 'WC003', 'W')"));
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().contains("already saved under O.R. OR0048245")) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(dlg.lastMessage().contains("Nothing was saved"));
    EXPECT_TRUE(w.isVisible());
    // Only the row inserted for the other workstation exists under the O.R.
    EXPECT_EQ(count(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = 'OR0048245'")), "1");
    // No payment row was written, so the refusal covered WC001 as well.
    EXPECT_EQ(count(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCashPayment where ORNumber = 'OR0048245'")), "0");
}

// A walk-in's unpaid assessment taken over on a server whose procedures take the patient's line
// by examination (the own-line extra left out): she holds AS000001 (08:00) and AS000002 (09:00) of
// one examination. Chosen from the cash list, AS000002 is saved first: the save looks for her
// other number in the rows the list read (the list is read once, when it opens), the database
// takes AS000001's line, and the save is refused whole, naming AS000001 to take first.
TEST_F(CashRoad, AWalkInsTakeOverWatchesHerOtherNumberAsTheCashListGaveIt) {
    // Held for the whole test, so the save runs without the own-line extra.
    const support::LeftOut less{hospital::Extra::NumbersOwnLine};
    // A new walk-in whose two assessments carry the same examination, one hour apart.
    s.exec(QStringLiteral("insert into PATIENT_DATA..tbCashPatient (HospNum, IdNum, LastName, FirstName, MiddleName, Sex) values "
                          "('S000001', 'CASH', 'REYESA', 'ANA', 'CRUZ', 'F')"));
    s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, "
                          "Quantity, Amount, AssessDate, DoctorID) values "
                          "('AS000001', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 08:00:00', 'D0214'), "
                          "('AS000002', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 09:00:00', 'D0214')"));
    bool refused = false;
    dlg.onModal([](QWidget* list) { choose(list, QStringLiteral("AS000002")); });
    dlg.onModal([&](QWidget* window) {
        auto& sel = *static_cast<frmCashPatient*>(window);
        sel.cboSearchBy->setEditText(QStringLiteral("Walk In"));
        sel.txtName->setText(QStringLiteral("REYESA"));
        sel.cmdSearch->click();
        // The walk-in search finds one name: a header row plus her row.
        ASSERT_EQ(sel.grdOutPatient->Rows(), 2);
        // Registered before Display is clicked, because Display opens the cash entry modally
        // inside that click.
        dlg.onModal([&](QWidget* cashWindow) {
            auto& w = *static_cast<frmCashTrans*>(cashWindow);
            EXPECT_EQ(w.txtORNo->text(), "AS000002");
            w.txtDoctorID->setText(QStringLiteral("D0214"));
            // The doctor ID must validate before the save.
            EXPECT_TRUE(w.txtDoctorID_Validate());
            // The queued OK is for the refusal naming AS000001 as the number to take first.
            dlg.answer(vb::vbOK, "Take AS000001 over first, then AS000002.");
            w.cmdSave->click();
            // A refused save leaves the entry visible; the handler records that, then closes the
            // window.
            refused = w.isVisible();
            w.close();
        });
        sel.cmdDisplay->click();
    });
    // The out-patient list that opens when the entry loads is closed without a pick.
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });  // the list opened at loading: no pick
    // Clears the log so that only the statements sent by this run are counted.
    s.clearSent();
    cash::RunCashPatientEntry();
    EXPECT_TRUE(refused);
    // The cash list procedure is sent once: the save works from the rows read when the list
    // opened.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashList")).size(), 1u);
    // Nothing was saved for her, and neither assessment was marked taken over.
    EXPECT_EQ(count(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where HospNum = 'S000001'")), "0");
    EXPECT_EQ(count(QStringLiteral("select count(*) from BILLING..tbCashAssessment where HospNum = 'S000001' and Status = 'T'")), "0");
    EXPECT_TRUE(dlg.allAnswersUsed());
}

TEST_F(CashRoad, AWalkInIsDisplayedWithItsAssessment) {
    dlg.onModal([](QWidget* list) { choose(list, QStringLiteral("A24-00320")); });
    dlg.onModal([&](QWidget* window) {
        auto& sel = *static_cast<frmCashPatient*>(window);
        // No walk-in search yet: nothing to display.
        dlg.answer(vb::vbOK);
        // Display before any walk-in search has nothing to show and raises a message.
        sel.cmdDisplay->click();
        EXPECT_EQ(dlg.lastMessage(), "Select a name first!");
        EXPECT_EQ(dlg.shown().back().title, "Outpatient Listing");
        // Add New stays disabled until a choice is made; typing a name does not enable it.
        EXPECT_FALSE(sel.cmdAddNew->isEnabled());
        sel.cboSearchBy->setEditText(QStringLiteral("Walk In"));
        sel.txtName->setText(QStringLiteral("DELA"));
        sel.cmdSearch->click();
        EXPECT_FALSE(sel.cmdAddNew->isEnabled());  // typing raises no choice
        ASSERT_EQ(sel.grdOutPatient->Rows(), 2);
        dlg.onModal([](QWidget* cashWindow) {
            auto& w = *static_cast<frmCashTrans*>(cashWindow);
            EXPECT_EQ(w.txtHospNo->text(), "W000125");
            EXPECT_EQ(w.txtOPDNo->text(), "CASH");
            EXPECT_EQ(w.txtSname->text(), "DELA PAZ");
            EXPECT_EQ(w.txtRoomNo->text(), "OPD");
            EXPECT_EQ(w.txtBirth->text(), "04/12/1990");
            // Her sex and civil status are loaded into the option buttons at indices 1 and 2.
            EXPECT_TRUE(w.optSex[1]->isChecked());
            EXPECT_TRUE(w.optCivil[2]->isChecked());
            EXPECT_EQ(w.txtORNo->text(), "A24-00320");
            EXPECT_EQ(w.grdTable->TextMatrix(1, colCode), "WC006");
            EXPECT_EQ(w.grdTable->TextMatrix(1, colAmount), "1200.00");
            EXPECT_TRUE(w.CashRequest());
            EXPECT_FALSE(w.cmdPrint->isEnabled());
            // A walk-in's requesting doctor is the clerk's to give, also where the walk-in
            // road's list names the assessment's (D0214 on the stand-in's own profile).
            EXPECT_EQ(w.txtDoctorID->text(), "");
            EXPECT_EQ(w.txtDoctor->text(), "");
        });
        sel.cmdDisplay->click();
        // Display closes the selection once the entry has been shown.
        EXPECT_FALSE(sel.isVisible());
    });
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });  // the list opened at loading: no pick
    s.clearSent();
    cash::RunCashPatientEntry();
    // The examinations are listed once, for this assessment with '0' as the second argument.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_ListOutExams")),
              (std::vector<QString>{QStringLiteral("RADIOLOGY..spRadio_ListOutExams 'A24-00320','0'")}));
    EXPECT_TRUE(dlg.allAnswersUsed());
}

TEST_F(CashRoad, AnInPatientPickShowsTheFilledEntryAtOnce) {
    dlg.onModal([](QWidget* list) { choose(list, QStringLiteral("A24-00320")); });
    dlg.onModal([](QWidget* window) {
        auto& sel = *static_cast<frmCashPatient*>(window);
        // Index 0 of the search-by box is "In-Patient".
        sel.cboSearchBy->setCurrentIndex(0);
        ASSERT_EQ(sel.cboSearchBy->currentText(), "In-Patient");
        sel.txtName->setText(QStringLiteral("DIMACULANGAN"));
        sel.cmdSearch->click();
        // An in-patient search closes the selection with its pick and moves on to the patient
        // lists.
        EXPECT_FALSE(sel.isVisible());  // the selection closes with the pick
    });
    // The out-patient list is closed without a pick; the in-patient list follows and its row is
    // picked.
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });
    dlg.onModal([](QWidget* inPatients) { pickRow(inPatients, QStringLiteral("2410115")); });
    bool shown = false;
    dlg.onModal([&](QWidget* window) {
        shown = true;
        auto& w = *static_cast<frmOutPatient*>(window);
        EXPECT_EQ(w.lblRequestCaption->text(), "In-Patient Cash Request Entry");
        EXPECT_EQ(w.txtOPDNo->text(), "2410115");
        EXPECT_EQ(w.txtRoomNo->text(), "301-A");
        EXPECT_EQ(w.txtDoctorID->text(), "D0210");
        EXPECT_EQ(w.txtORNo->text(), "A24-00320");
        EXPECT_EQ(w.grdTable->TextMatrix(1, colCode), "WC006");
        EXPECT_TRUE(w.CashRequest());
        // The window is a cash request, not a nursing request.
        EXPECT_FALSE(w.NursingRequest());
    });
    cash::RunCashPatientEntry();
    EXPECT_TRUE(shown);
}

TEST_F(CashRoad, APersonalAccountIsSentToTheCashPatientEntry) {
    bool opened = false;
    // Routes the out-patient charge's cash entry to cash::RunCashPatientEntry, so the
    // personal-account refusal opens the cash list.
    requests::setCashPatientEntry([&](QWidget* parent) { cash::RunCashPatientEntry(parent); });
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    // The OK answers the personal-account refusal.
    dlg.answer(vb::vbOK);
    dlg.onModal([&](QWidget* list) {
        opened = true;
        EXPECT_EQ(list->objectName(), "frmCashList");
        auto* g = static_cast<frmCashList*>(list)->grid();
        bool listed = false;
        for (int r = 1; r < g->Rows(); ++r) listed |= g->TextMatrix(r, 1) == QLatin1String("OR0048245");
        EXPECT_TRUE(listed);
    });
    requests::RunOutPatientChargeCheck();
    // The refusal is the first message shown on this road.
    EXPECT_EQ(dlg.messages().front(),
              "Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient.");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// The main window's roads: "Cash Patient Entry" opens the cash list, and the personal-account
// refusal of "Charge Patient Entry" leads there too.
TEST_F(CashRoad, TheMainWindowOpensTheCashListOnBothRoads) {
    frmMain main;
    main.show();
    std::vector<QString> opened;
    dlg.onModal([&](QWidget* list) { opened.push_back(list->objectName()); });
    // First road: the out-patient request button, then Cash.
    support::find<QToolButton>(&main, QStringLiteral("btnOutRequest"))->click();
    support::find<QPushButton>(&main, QStringLiteral("cmdCash"))->click();

    // Second road: Charge leads through the out-patient pick and the personal-account refusal to
    // the cash list.
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    dlg.answer(vb::vbOK);
    dlg.onModal([&](QWidget* list) { opened.push_back(list->objectName()); });
    support::find<QToolButton>(&main, QStringLiteral("btnOutRequest"))->click();
    support::find<QPushButton>(&main, QStringLiteral("cmdCharge"))->click();
    // Both roads end in the cash list.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("frmCashList"), QStringLiteral("frmCashList")}));
    EXPECT_TRUE(dlg.allAnswersUsed());
}
