// A paid (O.R.) or assessed request is taken over into requests once, whichever entry window and
// however many workstations save it: a line typed over or added is never saved as paid, a second
// save is refused with its reason, the cash list lets the taken lines go; the saved lines keep
// their requesting doctor's name, and the patient's ledger shows each line charged.
#include "cash/ChargeSlipRecords.h"
#include "cash/frmCashList.h"
#include "cash/frmCashTrans.h"
#include "cash/frmLedger.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "report/Document.h"
#include "requests/EntryDriving.h"
#include "requests/frmOutPatient.h"
#include "safety/SafetyFixture.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "vb/FlexGrid.h"
#include "support/DemoPatients.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

using namespace requests;
using requests_test::pickRow;
using requests_test::Typist;

namespace {

constexpr char kOR[] = "OR0048245";

// Beatriz Santos (000104516, OPD2410-0453), Dr. Buencamino requesting: she paid A24-00318 under
// OR0048245 (WC001 1,200.00 and WC003 1,800.00).
PatientDetails santos() { return support::demo::santos(); }

// The lines of an assessment as the cash patient selection hands them over.
std::vector<ChargeItem> handedOver(const std::vector<std::pair<QString, QString>>& codeAndAmount) {
    std::vector<ChargeItem> lines;
    for (const auto& [code, amount] : codeAndAmount) {
        ChargeItem l;
        l.department = QStringLiteral("WC");
        l.code = code;
        l.exam = code;
        l.price = l.amount = Money::fromText(amount);
        l.quantity = Decimal::whole(1);
        lines.push_back(l);
    }
    return lines;
}
std::vector<ChargeItem> paidLines() { return handedOver({{"WC001", "1200.00"}, {"WC003", "1800.00"}}); }

// A click on a cell of the request lines, as the user clicks it.
void clickCell(ChargeEntryWindow& w, int row, int col) {
    vb::FlexGrid* g = w.grdTable;
    const QModelIndex index = g->model()->index(row - g->FixedRows(), col - g->FixedCols());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
}

// Types over what the open editor holds, key by key, and presses Enter.
void typeOver(ChargeEntryWindow& w, const QString& text) {
    ASSERT_TRUE(w.txtEntry->isVisible());
    QTest::keyClick(w.txtEntry, Qt::Key_End);
    for (qsizetype i = w.txtEntry->text().size(); i > 0; --i) QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
    QTest::keyClicks(w.txtEntry, text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

class TakeOver : public ::testing::Test {
protected:
    QString scalar(const QString& sql, const QVariantList& values = {}) { return s.scalar(sql, values); }
    QString savedUnder(const QString& ref) {
        return scalar(QStringLiteral("select group_concat(ExamID || ' ' || Amount, ', ') from (select ExamID, Amount from "
                                     "RADIOLOGY..tbKRAVRequest where RefNum = ? and Status <> 'C' order by RequestNum)"),
                      {ref});
    }
    QString paymentMarks() {
        return scalar(QStringLiteral("select group_concat(ItemID, ', ') from (select ItemID from RADIOLOGY..tbKRAVCashPayment "
                                     "where ORNumber = ? order by rowid)"),
                      {QString::fromLatin1(kOR)});
    }
    QString counter() { return scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }

    // The codes the cash list shows pending under a number.
    static QStringList pending(const QString& number) {
        frmCashList list;
        list.show();
        vb::FlexGrid* g = list.grid();
        QStringList codes;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == number) codes << g->TextMatrix(r, 3);
        return codes;
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

}  // namespace

// Typing another code over a paid line, or adding a line, does not make either paid: the user is
// told, the paid line left is saved, and the line typed over stays pending in the cash list.
TEST_F(TakeOver, ALineTypedOverOrAddedIsNotSavedAsPaid) {
    frmCashTrans w;
    w.setPatient(santos());
    w.setCashLines(QString::fromLatin1(kOR), paidLines());
    w.show();
    clickCell(w, 1, colCode);
    typeOver(w, QStringLiteral("wc002"));  // over WC001's code; its amount stays 1200.00
    ASSERT_EQ(w.grdTable->TextMatrix(1, colCode), "WC002");
    ASSERT_EQ(w.grdTable->TextMatrix(1, colAmount), "1200.00");
    // On along the lines to a new one, which gets WC004.
    Typist t{w};
    ASSERT_EQ(t.row(), 2);
    t.enter();             // the department, WC
    t.enter();             // WC003 looked up again
    ASSERT_EQ(t.row(), 3);
    t.enter();             // the new line's department, WC
    QTest::keyClicks(w.txtEntry, QStringLiteral("wc004"));
    t.enter();
    ASSERT_EQ(w.grdTable->TextMatrix(3, colCode), "WC004");

    dlg.clear();
    dlg.answer(vb::vbYes, "These lines will not be saved:").answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_GE(dlg.messages().size(), 2u);
    const QString leftOut = dlg.messages().front();
    EXPECT_TRUE(leftOut.startsWith("These lines will not be saved:")) << leftOut.toStdString();
    EXPECT_TRUE(leftOut.contains("(WC WC002): it was not paid under OR0048245")) << leftOut.toStdString();
    EXPECT_TRUE(leftOut.contains("(WC WC004): it was not paid under OR0048245")) << leftOut.toStdString();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_FALSE(w.isVisible());

    EXPECT_EQ(savedUnder(QString::fromLatin1(kOR)), "WC003 1800.0");
    EXPECT_EQ(paymentMarks(), "WC003");
    EXPECT_EQ(pending(QString::fromLatin1(kOR)), QStringList{"WC001"});
    // The cash line keeps its requesting doctor's name beside the code.
    EXPECT_EQ(scalar(QStringLiteral("select DoctorName from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {QString::fromLatin1(kOR)}),
              "DR. BUENCAMINO, RAFAEL");
}

// An assessment not paid yet is saved under a new charge slip once: it leaves the cash list, a
// second window holding it is refused, and paid later it does not come back under its O.R.
TEST_F(TakeOver, AnUnpaidAssessmentIsChargedOnce) {
    PatientDetails walkIn;
    walkIn.hospitalNumber = QStringLiteral("W000125");
    walkIn.patientNumber = QStringLiteral("CASH");
    walkIn.room = QStringLiteral("OPD");
    walkIn.doctorID = QStringLiteral("D0214");
    walkIn.doctorName = QStringLiteral("DR. ILUSTRE, MARISSA");
    const std::vector<ChargeItem> lines = handedOver({{"WC006", "1200.00"}});
    ASSERT_EQ(pending(QStringLiteral("A24-00320")), QStringList{"WC006"});

    frmCashTrans first, second;
    for (frmCashTrans* w : {&first, &second}) {
        w->setPatient(walkIn);
        w->setCashLines(QStringLiteral("A24-00320"), lines);
        w->show();
    }
    const QString slip = QStringLiteral("C%1W").arg(counter());
    dlg.answer(vb::vbOK);
    first.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_EQ(savedUnder(slip), "WC006 1200.0");
    EXPECT_TRUE(pending(QStringLiteral("A24-00320")).isEmpty());

    const QString before = counter();
    dlg.answer(vb::vbOK);
    second.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().contains("WC006) of A24-00320 was already taken over")) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(dlg.lastMessage().contains("Nothing was saved"));
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(counter(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where HospNum = 'W000125' and ExamID = 'WC006'")), "1");

    // The cashier takes the payment afterwards: the line is not offered again under its O.R.
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = 'OR0049001', ORDate = getdate() where AssessNum = 'A24-00320'"));
    EXPECT_TRUE(pending(QStringLiteral("OR0049001")).isEmpty());
}

// A patient with two unpaid assessments of one examination (08:00 and 09:00). The save procedures
// are given the patient and the examination, not the assessment: the database takes the
// patient's older line. Taking over the later one first would take the earlier one's line and
// leave its own pending, to be taken over again: the save is refused whole and says what to do;
// taken over in turn, each is taken once and the list lets both go. Through the cash request
// window and through the out-patient entry.
class TwoAssessments : public TakeOver {
protected:
    void SetUp() override {
        s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, "
                              "Quantity, Amount, AssessDate, DoctorID) values "
                              "('AS000001', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 08:00:00', 'D0210'), "
                              "('AS000002', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 09:00:00', 'D0210')"));
        ASSERT_EQ(pending(QStringLiteral("AS000001")), QStringList{"WC001"});
        ASSERT_EQ(pending(QStringLiteral("AS000002")), QStringList{"WC001"});
    }
    // Each assessment's take-overs: "AS000001 C1221W, ...".
    QString takenOver() {
        return scalar(QStringLiteral("select group_concat(AssessNum || ' ' || RefNum, ', ') from (select t.AssessNum, r.RefNum "
                                     "from BILLING..tbCashTakeOver t join RADIOLOGY..tbKRAVRequest r on r.RequestNum = t.RequestNum "
                                     "where r.HospNum = 'S000001' and r.Status <> 'C' order by t.AssessNum, r.RequestNum)"));
    }
    QString requestsOfPatient() {
        return scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where HospNum = 'S000001'"));
    }

    template <class Window>
    void takeOverInTurn() {
        const PatientDetails patient = support::demo::patient("S000001", "CASH", "REYES", "ANA", "OPD");
        Window later, earlier, laterAgain;
        for (auto [w, number] : {std::pair{&later, "AS000002"}, std::pair{&earlier, "AS000001"}, std::pair{&laterAgain, "AS000002"}}) {
            w->setPatient(patient);
            w->setCashLines(QString::fromLatin1(number), handedOver({{"WC001", "1200.00"}}));
            w->show();
        }

        // The later one first: refused, nothing written, no number spent, both still pending.
        const QString before = counter();
        dlg.answer(vb::vbOK, "(WC001) of AS000002 cannot be taken over");
        later.cmdSave->click();
        EXPECT_TRUE(dlg.lastMessage().contains("Nothing was saved")) << dlg.lastMessage().toStdString();
        EXPECT_TRUE(dlg.lastMessage().contains("If the patient has another pending WC001 on the cash list, take that one over first, then AS000002"))
            << dlg.lastMessage().toStdString();
        EXPECT_TRUE(later.isVisible());
        EXPECT_EQ(counter(), before);
        EXPECT_EQ(requestsOfPatient(), "0");
        EXPECT_EQ(pending(QStringLiteral("AS000001")), QStringList{"WC001"});
        EXPECT_EQ(pending(QStringLiteral("AS000002")), QStringList{"WC001"});

        // The earlier one, then the later one: each under a slip of its own, each taken once.
        const QString first = QStringLiteral("C%1W").arg(counter());
        dlg.answer(vb::vbOK, "Requests have been saved.");
        earlier.cmdSave->click();
        EXPECT_FALSE(earlier.isVisible());
        EXPECT_TRUE(pending(QStringLiteral("AS000001")).isEmpty());
        EXPECT_EQ(pending(QStringLiteral("AS000002")), QStringList{"WC001"});
        const QString second = QStringLiteral("C%1W").arg(counter());
        dlg.answer(vb::vbOK, "Requests have been saved.");
        later.cmdSave->click();
        EXPECT_FALSE(later.isVisible());
        EXPECT_TRUE(pending(QStringLiteral("AS000002")).isEmpty());
        EXPECT_EQ(takenOver(), QStringLiteral("AS000001 %1, AS000002 %2").arg(first, second));

        // Taken over, the later one is not taken again.
        dlg.answer(vb::vbOK, "(WC001) of AS000002 was already taken over");
        laterAgain.cmdSave->click();
        EXPECT_TRUE(laterAgain.isVisible());
        EXPECT_EQ(requestsOfPatient(), "2");
        EXPECT_EQ(scalar(QStringLiteral("select group_concat(AssessNum || ' ' || Status, ', ') from (select AssessNum, Status from "
                                        "BILLING..tbCashAssessment where HospNum = 'S000001' order by AssessNum)")),
                  "AS000001 T, AS000002 T");
    }
};

TEST_F(TwoAssessments, TheCashRequestWindowTakesEachOverInTurn) { takeOverInTurn<frmCashTrans>(); }
TEST_F(TwoAssessments, TheOutPatientEntryTakesEachOverInTurn) { takeOverInTurn<frmOutPatient>(); }

// The later assessment requested by another doctor: the line saved names its doctor, and the
// database takes that assessment's line, so it may be taken over first; the earlier one stays
// pending, to be taken over in its turn.
TEST_F(TwoAssessments, OneRequestedByAnotherDoctorIsTakenOverFirst) {
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set DoctorID = 'D0214' where AssessNum = 'AS000002'"));
    PatientDetails patient = support::demo::patient("S000001", "CASH", "REYES", "ANA", "OPD");
    patient.doctorID = QStringLiteral("D0214");
    patient.doctorName = QStringLiteral("DR. ILUSTRE, MARISSA");
    frmCashTrans later;
    later.setPatient(patient);
    later.setCashLines(QStringLiteral("AS000002"), handedOver({{"WC001", "1200.00"}}));
    later.show();
    const QString slip = QStringLiteral("C%1W").arg(counter());
    dlg.answer(vb::vbOK, "Requests have been saved.");
    later.cmdSave->click();
    EXPECT_FALSE(later.isVisible());
    EXPECT_EQ(takenOver(), QStringLiteral("AS000002 %1").arg(slip));
    EXPECT_EQ(pending(QStringLiteral("AS000001")), QStringList{"WC001"});
    EXPECT_TRUE(pending(QStringLiteral("AS000002")).isEmpty());
}

// An assessment holding one examination twice (a repeat scan): each line of the save takes one of
// them, and only the number's own lines are read for it, before the lines and after them; with
// both taken, a further entry of it is refused.
TEST_F(TakeOver, EachLineTakesOneOfTheNumbersOwnLines) {
    s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, "
                          "Quantity, Amount, AssessDate, DoctorID) values "
                          "('A24-00999', 'W000125', 'CASH', 'WC', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1200, getdate(), 'D0214'), "
                          "('A24-00999', 'W000125', 'CASH', 'WC', 'WC004', 'FIRST TRIMESTER ULTRASOUND', 1, 1200, getdate(), 'D0214')"));
    PatientDetails walkIn = support::demo::patient("W000125", "CASH", "DELA PAZ", "LIGAYA", "OPD");
    walkIn.doctorID = QStringLiteral("D0214");
    walkIn.doctorName = QStringLiteral("DR. ILUSTRE, MARISSA");
    ASSERT_EQ(pending(QStringLiteral("A24-00999")), (QStringList{"WC004", "WC004"}));

    frmCashTrans both, again;
    both.setPatient(walkIn);
    both.setCashLines(QStringLiteral("A24-00999"), handedOver({{"WC004", "1200.00"}, {"WC004", "1200.00"}}));
    both.show();
    again.setPatient(walkIn);
    again.setCashLines(QStringLiteral("A24-00999"), handedOver({{"WC004", "1200.00"}}));
    again.show();
    s.clearSent();
    dlg.answer(vb::vbOK, "Requests have been saved.");
    both.cmdSave->click();
    EXPECT_FALSE(both.isVisible());
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashList")).empty()) << "not the section's whole list";
    // Read before the lines are sent, and again after them to see both taken.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spMRI_ListOutExams")),
              (std::vector<QString>{"RADIOLOGY..spMRI_ListOutExams 'A24-00999'", "RADIOLOGY..spMRI_ListOutExams 'A24-00999'"}));
    EXPECT_TRUE(pending(QStringLiteral("A24-00999")).isEmpty());

    dlg.answer(vb::vbOK, "(WC004) of A24-00999 was already taken over");
    again.cmdSave->click();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where HospNum = 'W000125' and ExamID = 'WC004'")),
              "2");
}

// The in-patient cash road (the out-patient entry holding a paid request): of two windows filled
// with the same O.R., the second save is refused and nothing of it is written.
TEST_F(TakeOver, TwoOutPatientEntriesTakeAnOROverOnce) {
    frmOutPatient first, second;
    for (frmOutPatient* w : {&first, &second}) {
        w->setPatient(santos());
        w->setCashLines(QString::fromLatin1(kOR), paidLines());
        w->show();
    }
    dlg.answer(vb::vbOK);
    first.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    dlg.answer(vb::vbOK);
    second.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().contains("(WC001) was already saved under O.R. OR0048245")) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(savedUnder(QString::fromLatin1(kOR)), "WC001 1200.0, WC003 1800.0");
    EXPECT_EQ(paymentMarks(), "WC001, WC003");
    EXPECT_TRUE(pending(QString::fromLatin1(kOR)).isEmpty());

    // A paid request cancelled takes its payment back: the examination is pending again.
    const QString wc001 = scalar(QStringLiteral("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = ? and ExamID = 'WC001'"),
                                 {QString::fromLatin1(kOR)});
    ASSERT_TRUE(cash::ChargeSlipRecords(s.conn()).CancelRequest(
        {wc001, QStringLiteral("OPD2410-0453"), QStringLiteral("WC001"), QStringLiteral("1200.00"), QString::fromLatin1(kOR)}));
    EXPECT_EQ(paymentMarks(), "WC003");
    EXPECT_EQ(pending(QString::fromLatin1(kOR)), QStringList{"WC001"});
}

// Two workstations, each a process of its own with the O.R. in its out-patient entry, press Save
// at one moment: one saves the two lines, the other is refused.
TEST_F(TakeOver, TwoWorkstationsSavingAnORAtOnceTakeItOverOnce) {
    if (safety::isChild()) GTEST_SKIP();
    const QString go = QDir(s.db.dataDir()).filePath(QStringLiteral("go"));
    const QMap<QString, QString> env{{"NESTOVIA_TAKEOVER_DIR", s.db.dataDir()}, {"NESTOVIA_TAKEOVER_GO", go}};
    auto a = safety::startChild(QStringLiteral("SavesTheOR"), env);
    auto b = safety::startChild(QStringLiteral("SavesTheOR"), env);
    QStringList outcomes = safety::runTogether({a.get(), b.get()}, go, "said ");
    ASSERT_EQ(outcomes.size(), 2) << outcomes.join('|').toStdString();
    outcomes.sort();
    EXPECT_EQ(outcomes[0], "Requests have been saved.");
    EXPECT_TRUE(outcomes[1].contains("was already saved under O.R. OR0048245")) << outcomes[1].toStdString();
    EXPECT_EQ(savedUnder(QString::fromLatin1(kOR)), "WC001 1200.0, WC003 1800.0");
    EXPECT_EQ(paymentMarks(), "WC001, WC003");
}

// One workstation of the test above: the program started on the shared store, the O.R. in the
// out-patient entry, Save pressed at the signal; prints what it was told.
TEST(Child, SavesTheOR) {
    if (!safety::isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(safety::openStore(safety::childArgument("NESTOVIA_TAKEOVER_DIR")),
                                                        QStringLiteral("MSANTOS"), QStringLiteral("E0001"),
                                                        QStringLiteral("MARIA SANTOS"), QStringLiteral("MS"));
    ASSERT_TRUE(shell::startSession(*::session().CurrentUser->SQLConnection()).isEmpty());
    support::ScriptedDialogs dlg;
    // One of the two is told it saved, the other that the O.R. was saved at the other.
    dlg.allow("Requests have been saved.").allow("was already saved under O.R.");
    {
        frmOutPatient w;
        w.setPatient(santos());
        w.setCashLines(QString::fromLatin1(kOR), paidLines());
        w.show();
        std::printf("ready\n");
        std::fflush(stdout);
        while (!QFile::exists(safety::childArgument("NESTOVIA_TAKEOVER_GO"))) QThread::msleep(1);
        w.cmdSave->click();
    }
    std::printf("said %s\n", qPrintable(dlg.lastMessage().replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    ::session().CurrentUser.reset();
}

// The patient's ledger shows a slip of four lines as four lines charged, each with its amount.
TEST_F(TakeOver, TheLedgerShowsEachLineCharged) {
    frmCashTrans w;
    w.setPatient(santos());
    w.show();
    w.lines().EnterCell();
    Typist t{w};
    for (const char* code : {"WC001", "WC003", "WC004", "WC006"}) t.typeLine(QStringLiteral("WC"), QString::fromLatin1(code), QStringLiteral("1"));
    const QString slip = QStringLiteral("C%1W").arg(counter());
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    ASSERT_EQ(savedUnder(slip), "WC001 1200.0, WC003 1800.0, WC004 1300.0, WC006 1200.0");

    frmLedger ledger;
    ledger.show();
    ledger.cmbPatientCode->setCurrentIndex(1);  // "Outpatient"
    dlg.onModal([](QWidget* outPatients) { pickRow(outPatients, QStringLiteral("OPD2410-0453")); });
    ledger.txtIDNum->setFocus();
    QTest::keyClicks(ledger.txtIDNum, QStringLiteral("santos"));
    QTest::keyClick(ledger.txtIDNum, Qt::Key_Return);
    report::setLastDocument(nullptr);
    dlg.onModal([](QWidget*) {});
    ledger.cmdView->click();
    ASSERT_NE(report::lastDocument(), nullptr);
    const QString text = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    for (const char* line : {"PELVIC ULTRASOUND (OBSTETRIC)", "BIOPHYSICAL PROFILE", "FIRST TRIMESTER ULTRASOUND",
                             "PELVIC ULTRASOUND (GYNECOLOG"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_EQ(text.count(slip), 4) << text.toStdString();
    for (const char* amount : {"1,200.00", "1,800.00", "1,300.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(amount))) << amount;
    EXPECT_TRUE(text.contains("Balance 5,500.00")) << text.toStdString();
}
