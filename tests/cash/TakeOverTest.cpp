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
#include "support/LeftOut.h"
#include "support/OtherWorkstation.h"
#include "support/ReplacedProcedure.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>
#include <gtest/gtest.h>

using namespace charges;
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

// The statements each road reads a number's lines with: an out-patient's, and a walk-in's (the
// department index 0 while the department is not chosen).
db::Statement outPatientRoad(const QString& number) { return PendingCashLinesStatement(number); }
db::Statement walkInRoad(const QString& number) { return AssessmentLinesStatement(number, 0); }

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
    w.setCashLines(QString::fromLatin1(kOR), paidLines(), outPatientRoad(QString::fromLatin1(kOR)));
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
        w->setCashLines(QStringLiteral("A24-00320"), lines, walkInRoad(QStringLiteral("A24-00320")));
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

// A patient with two unpaid assessments of one examination (08:00 and 09:00), alike in doctor,
// quantity and amount. The save procedures are given the patient and the examination, not the
// assessment; the stand-in takes the line of the assessment whose lines the save read. Taken over
// in either order, the first at another workstation, through the cash request window and
// through the out-patient entry: each is taken once, by its own number, and the list lets both
// go; a further entry of one of them is refused.
class TwoAssessments : public TakeOver, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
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
    static PatientDetails patient() { return support::demo::patient("S000001", "CASH", "REYES", "ANA", "OPD"); }

    template <class Window>
    std::unique_ptr<Window> holding(const char* number) {
        auto w = std::make_unique<Window>();
        w->setPatient(patient());
        w->setCashLines(QString::fromLatin1(number), handedOver({{"WC001", "1200.00"}}), walkInRoad(QString::fromLatin1(number)));
        w->show();
        return w;
    }

    // The later one first or the earlier one first; the first saved at another workstation.
    template <class Window>
    void takeOverEach() {
        const bool laterFirst = std::get<1>(GetParam());
        const char* first = laterFirst ? "AS000002" : "AS000001";
        const char* second = laterFirst ? "AS000001" : "AS000002";
        auto firstWindow = holding<Window>(first), secondWindow = holding<Window>(second), again = holding<Window>(first);

        QHash<QString, QString> slipOf;
        slipOf[QString::fromLatin1(first)] = QStringLiteral("C%1W").arg(counter());
        support::OtherWorkstation other(s);
        other.run([&] {
            dlg.answer(vb::vbOK, "Requests have been saved.");
            firstWindow->cmdSave->click();
        });
        EXPECT_FALSE(firstWindow->isVisible());
        EXPECT_TRUE(pending(QString::fromLatin1(first)).isEmpty());
        EXPECT_EQ(pending(QString::fromLatin1(second)), QStringList{"WC001"});

        slipOf[QString::fromLatin1(second)] = QStringLiteral("C%1W").arg(counter());
        dlg.answer(vb::vbOK, "Requests have been saved.");
        secondWindow->cmdSave->click();
        EXPECT_FALSE(secondWindow->isVisible());
        EXPECT_TRUE(pending(QString::fromLatin1(second)).isEmpty());
        EXPECT_EQ(takenOver(), QStringLiteral("AS000001 %1, AS000002 %2").arg(slipOf["AS000001"], slipOf["AS000002"]));

        // Taken over, neither is taken again.
        dlg.answer(vb::vbOK, QStringLiteral("(WC001) of %1 was already taken over").arg(QString::fromLatin1(first)));
        again->cmdSave->click();
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(requestsOfPatient(), "2");
        EXPECT_EQ(scalar(QStringLiteral("select group_concat(AssessNum || ' ' || Status, ', ') from (select AssessNum, Status from "
                                        "BILLING..tbCashAssessment where HospNum = 'S000001' order by AssessNum)")),
                  "AS000001 T, AS000002 T");
    }
};

TEST_P(TwoAssessments, EachIsTakenOverOnceByItsOwnNumber) {
    if (std::get<0>(GetParam())) takeOverEach<frmOutPatient>();
    else takeOverEach<frmCashTrans>();
}

INSTANTIATE_TEST_SUITE_P(WindowAndOrder, TwoAssessments, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& c) {
                             return std::string(std::get<0>(c.param) ? "OutPatientEntry" : "CashRequestWindow") +
                                    (std::get<1>(c.param) ? "_LaterFirst" : "_EarlierFirst");
                         });

// On a server whose procedures take the patient's older line of an examination whatever
// assessment the save read (the own-line extra left out), a patient has AS000001 (08:00) and
// AS000002 (09:00) of one examination, alike in doctor, quantity and amount. Taking the later over
// first, the database takes the earlier one's line: that line leaves its list in the save while
// the later one's stays, and is back once the save is undone, so the save is refused whole,
// naming the assessment to take first;
// taken in that order, each is taken once by its own number. Where the lists also keep taken lines
// nothing leaves, there is no such evidence, and each save goes through. Through the cash request
// window and the out-patient entry, in either order.
class OlderLineTaken : public TakeOver, public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {
protected:
    void SetUp() override {
        s.exec(QStringLiteral("insert into PATIENT_DATA..tbCashPatient (HospNum, IdNum, LastName, FirstName, MiddleName, Sex) values "
                              "('S000001', 'CASH', 'REYES', 'ANA', 'CRUZ', 'F')"));
        s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, "
                              "Quantity, Amount, AssessDate, DoctorID) values "
                              "('AS000001', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 08:00:00', 'D0210'), "
                              "('AS000002', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 09:00:00', 'D0210')"));
    }
    bool outPatientEntry() const { return std::get<0>(GetParam()); }
    bool laterFirst() const { return std::get<1>(GetParam()); }
    bool listsKeepTakenLines() const { return std::get<2>(GetParam()); }

    std::unique_ptr<OutPatientEntryWindow> holding(const char* number) {
        std::unique_ptr<OutPatientEntryWindow> w;
        if (outPatientEntry()) w = std::make_unique<frmOutPatient>();
        else w = std::make_unique<frmCashTrans>();
        w->setPatient(support::demo::patient("S000001", "CASH", "REYES", "ANA", "OPD"));
        w->setCashLines(QString::fromLatin1(number), handedOver({{"WC001", "1200.00"}}), walkInRoad(QString::fromLatin1(number)));
        w->show();
        return w;
    }
    // Saves the window; true when it was saved (and closed).
    bool saved(OutPatientEntryWindow& w, const QString& told) {
        dlg.answer(vb::vbOK, told);
        w.cmdSave->click();
        return !w.isVisible();
    }
    // Each assessment's take-overs: "AS000001 C1221W, ...".
    QString takenOver() {
        return scalar(QStringLiteral("select group_concat(AssessNum || ' ' || RefNum, ', ') from (select t.AssessNum, r.RefNum "
                                     "from BILLING..tbCashTakeOver t join RADIOLOGY..tbKRAVRequest r on r.RequestNum = t.RequestNum "
                                     "where r.HospNum = 'S000001' and r.Status <> 'C' order by t.AssessNum, r.RequestNum)"));
    }
    // The patient's request lines and what they charge her.
    QString charged() {
        return scalar(QStringLiteral("select count(*) || ' ' || coalesce(sum(Amount), 0) from RADIOLOGY..tbKRAVRequest "
                                     "where HospNum = 'S000001' and Status <> 'C'"));
    }
};

TEST_P(OlderLineTaken, EachSaveTakesItsOwnNumbersLineOrIsRefusedNamingWhatToTakeFirst) {
    const support::LeftOut less = listsKeepTakenLines()
                                      ? support::LeftOut{hospital::Extra::NumbersOwnLine, hospital::Extra::TakenLineUnlisted}
                                      : support::LeftOut{hospital::Extra::NumbersOwnLine};
    QHash<QString, QString> slipOf;
    if (laterFirst()) {
        auto later = holding("AS000002");
        const QString before = counter();
        if (!listsKeepTakenLines()) {
            // The earlier one's line would be taken: refused, and nothing of the save stays.
            EXPECT_FALSE(saved(*later, "Take AS000001 over first, then AS000002."));
            EXPECT_TRUE(dlg.lastMessage().contains("(WC001) of AS000002 cannot be taken over before AS000001")) << dlg.lastMessage().toStdString();
            EXPECT_TRUE(dlg.lastMessage().contains("Nothing was saved")) << dlg.lastMessage().toStdString();
            EXPECT_EQ(counter(), before);
            EXPECT_EQ(charged(), "0 0");
            EXPECT_EQ(pending(QStringLiteral("AS000001")), QStringList{"WC001"});
            EXPECT_EQ(pending(QStringLiteral("AS000002")), QStringList{"WC001"});
            // As told: the earlier one first, then the later one, in the window still open.
            auto earlier = holding("AS000001");
            slipOf["AS000001"] = QStringLiteral("C%1W").arg(counter());
            EXPECT_TRUE(saved(*earlier, "Requests have been saved."));
            EXPECT_TRUE(pending(QStringLiteral("AS000001")).isEmpty());
            EXPECT_EQ(pending(QStringLiteral("AS000002")), QStringList{"WC001"});
            slipOf["AS000002"] = QStringLiteral("C%1W").arg(counter());
            EXPECT_TRUE(saved(*later, "Requests have been saved."));
        } else {
            // Nothing leaves the lists: no evidence, the save goes through.
            slipOf["AS000002"] = QStringLiteral("C%1W").arg(counter());
            EXPECT_TRUE(saved(*later, "Requests have been saved."));
            auto earlier = holding("AS000001");
            slipOf["AS000001"] = QStringLiteral("C%1W").arg(counter());
            EXPECT_TRUE(saved(*earlier, "Requests have been saved."));
        }
    } else {
        for (const char* number : {"AS000001", "AS000002"}) {
            auto w = holding(number);
            slipOf[QString::fromLatin1(number)] = QStringLiteral("C%1W").arg(counter());
            EXPECT_TRUE(saved(*w, "Requests have been saved.")) << number;
        }
    }
    // Each number charged once, each under its own slip.
    EXPECT_EQ(charged(), "2 2400.0");
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct RefNum) from RADIOLOGY..tbKRAVRequest where HospNum = 'S000001'")), "2");
    if (!listsKeepTakenLines()) {
        EXPECT_EQ(takenOver(), QStringLiteral("AS000001 %1, AS000002 %2").arg(slipOf["AS000001"], slipOf["AS000002"]));
        EXPECT_TRUE(pending(QStringLiteral("AS000001")).isEmpty());
        EXPECT_TRUE(pending(QStringLiteral("AS000002")).isEmpty());
        // Neither is taken again.
        auto again = holding("AS000002");
        EXPECT_FALSE(saved(*again, "(WC001) of AS000002 was already taken over"));
        EXPECT_EQ(charged(), "2 2400.0");
    }
    EXPECT_TRUE(dlg.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WindowOrderAndLists, OlderLineTaken, ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool, bool>>& c) {
                             return std::string(std::get<0>(c.param) ? "OutPatientEntry" : "CashRequestWindow") +
                                    (std::get<1>(c.param) ? "_LaterFirst" : "_EarlierFirst") +
                                    (std::get<2>(c.param) ? "_ListsKeepTakenLines" : "_TakenLinesLeaveTheLists");
                         });

// Another workstation changes the patient's other assessment AS000001 (08:00) while AS000002 (09:00)
// of the same examination is taken over, on a server whose procedures take the patient's line by
// examination (the own-line extra left out): it takes AS000001 over (in the middle of this save),
// or revokes it (after this save looked at its lines, before its transaction). The lists either
// let taken lines go, or keep them, or the walk-in road's list keeps them while the cash list lets
// them go. AS000001 is the same patient's, or a namesake's (another walk-in, REYES, ANA CRUZ too).
// Each save goes through, taking AS000002's own line, through either window.
struct ChangeMeanwhile {
    const char* name;
    enum Lists { TakenLeave, TakenKept, RoadListKeeps } lists;
    enum Change { TakenOver, Revoked } change;
    bool namesake;
    bool outPatientEntry;
};

void PrintTo(const ChangeMeanwhile& c, std::ostream* os) { *os << c.name << (c.outPatientEntry ? " (out-patient entry)" : ""); }

class OtherNumberChangedMeanwhile : public TakeOver, public ::testing::WithParamInterface<ChangeMeanwhile> {
protected:
    void SetUp() override {
        const ChangeMeanwhile& c = GetParam();
        s.exec(QStringLiteral("insert into PATIENT_DATA..tbCashPatient (HospNum, IdNum, LastName, FirstName, MiddleName, Sex) values "
                              "('S000001', 'CASH', 'REYES', 'ANA', 'CRUZ', 'F'), ('S000002', 'CASH', 'REYES', 'ANA', 'CRUZ', 'F')"));
        s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, "
                              "Quantity, Amount, AssessDate, DoctorID) values "
                              "('AS000001', '%1', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 08:00:00', 'D0210'), "
                              "('AS000002', 'S000001', 'CASH', 'WC', 'WC001', 'PELVIC ULTRASOUND', 1, 1200, '2024-10-16 09:00:00', 'D0210')")
                   .arg(c.namesake ? QStringLiteral("S000002") : QStringLiteral("S000001")));
    }
};

TEST_P(OtherNumberChangedMeanwhile, TheSaveTakesItsOwnLineAndIsNotRefused) {
    const ChangeMeanwhile& c = GetParam();
    const support::LeftOut less = c.lists == ChangeMeanwhile::TakenKept
                                      ? support::LeftOut{hospital::Extra::NumbersOwnLine, hospital::Extra::TakenLineUnlisted}
                                      : support::LeftOut{hospital::Extra::NumbersOwnLine};
    // The walk-in road's list as a server that lists a number's lines taken or not.
    const db::ProcFn roadList = db::registeredProcedure(QStringLiteral("RADIOLOGY..spRadio_ListOutExams"))->fn;
    int otherNumberRead = 0, changes = 0;
    const QString other = QStringLiteral("AS000001");
    const auto change = [&](db::ProcCall& call) {
        ++changes;
        call.exec(c.change == ChangeMeanwhile::TakenOver
                      ? QStringLiteral("update BILLING.tbCashAssessment set Status = 'T' where AssessNum = 'AS000001'")
                      : QStringLiteral("update BILLING.tbCashAssessment set Status = 'C' where AssessNum = 'AS000001'"));
    };
    support::ReplacedProcedure list(QStringLiteral("RADIOLOGY..spRadio_ListOutExams"), 2, 2, [&](db::ProcCall& call) {
        db::Recordset rows;
        if (c.lists == ChangeMeanwhile::RoadListKeeps) {
            const unsigned before = hospital::setLeftOut(0);
            hospital::setLeftOut(before | unsigned(hospital::Extra::TakenLineUnlisted));
            rows = roadList(call);
            hospital::setLeftOut(before);
        } else {
            rows = roadList(call);
        }
        // Revoked once this save has looked at the other number's lines, before its transaction.
        if (c.change == ChangeMeanwhile::Revoked && call.trimmed(0) == other && SQLConnection().transactionDepth() == 0 &&
            ++otherNumberRead == 1)
            change(call);
        return rows;
    });
    // The whole cash list is read once, before the save's transaction, never inside it.
    const db::ProcFn cashList = db::registeredProcedure(QStringLiteral("RADIOLOGY..spRadio_CashList"))->fn;
    int cashListReads = 0, cashListReadsInSave = 0;
    support::ReplacedProcedure listing(QStringLiteral("RADIOLOGY..spRadio_CashList"), 2, 2, [&](db::ProcCall& call) {
        ++cashListReads;
        if (SQLConnection().transactionDepth() > 0) ++cashListReadsInSave;
        return cashList(call);
    });
    // Taken over at another workstation as this save sends its line.
    const char* saveName = c.outPatientEntry ? "RADIOLOGY..spOB_SaveOutCharge" : "RADIOLOGY..spMRI_SaveCashRequest";
    const std::optional<db::RegisteredProcedure> save = db::registeredProcedure(QString::fromLatin1(saveName));
    ASSERT_TRUE(save);
    support::ReplacedProcedure sending(save->fullName, save->minArgs, save->maxArgs, [&](db::ProcCall& call) {
        if (c.change == ChangeMeanwhile::TakenOver && changes == 0) change(call);
        return save->fn(call);
    });

    std::unique_ptr<OutPatientEntryWindow> w;
    if (c.outPatientEntry) w = std::make_unique<frmOutPatient>();
    else w = std::make_unique<frmCashTrans>();
    w->setPatient(support::demo::patient("S000001", "CASH", "REYES", "ANA", "OPD"));
    w->setCashLines(QStringLiteral("AS000002"), handedOver({{"WC001", "1200.00"}}), walkInRoad(QStringLiteral("AS000002")));
    w->show();
    const QString slip = QStringLiteral("C%1W").arg(counter());
    dlg.answer(vb::vbOK, "Requests have been saved.");
    w->cmdSave->click();
    EXPECT_FALSE(w->isVisible()) << dlg.lastMessage().toStdString();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cashListReads, 1);
    EXPECT_EQ(cashListReadsInSave, 0);
    // Charged once, under the slip, by AS000002's own line; AS000001 as the other workstation left it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || ' ' || sum(Amount) || ' ' || group_concat(RefNum) from RADIOLOGY..tbKRAVRequest "
                                    "where HospNum = 'S000001' and Status <> 'C'")),
              QStringLiteral("1 1200.0 %1").arg(slip));
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(AssessNum) from BILLING..tbCashTakeOver")), "AS000002");
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(AssessNum || ' ' || Status, ', ') from (select AssessNum, Status from "
                                    "BILLING..tbCashAssessment where AssessNum like 'AS%' order by AssessNum)")),
              c.change == ChangeMeanwhile::TakenOver ? "AS000001 T, AS000002 T" : "AS000001 C, AS000002 T");
    EXPECT_TRUE(dlg.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(
    ListsAndChange, OtherNumberChangedMeanwhile,
    ::testing::Values(ChangeMeanwhile{"RoadListKeeps_TakenOver", ChangeMeanwhile::RoadListKeeps, ChangeMeanwhile::TakenOver, false, false},
                      ChangeMeanwhile{"RoadListKeeps_TakenOver_Namesake", ChangeMeanwhile::RoadListKeeps, ChangeMeanwhile::TakenOver, true, true},
                      ChangeMeanwhile{"TakenLeave_TakenOver", ChangeMeanwhile::TakenLeave, ChangeMeanwhile::TakenOver, false, true},
                      ChangeMeanwhile{"TakenLeave_TakenOver_Namesake", ChangeMeanwhile::TakenLeave, ChangeMeanwhile::TakenOver, true, false},
                      ChangeMeanwhile{"TakenKept_Revoked", ChangeMeanwhile::TakenKept, ChangeMeanwhile::Revoked, false, false},
                      ChangeMeanwhile{"TakenKept_Revoked_Namesake", ChangeMeanwhile::TakenKept, ChangeMeanwhile::Revoked, true, true},
                      ChangeMeanwhile{"RoadListKeeps_Revoked", ChangeMeanwhile::RoadListKeeps, ChangeMeanwhile::Revoked, false, true},
                      ChangeMeanwhile{"TakenLeave_Revoked_Namesake", ChangeMeanwhile::TakenLeave, ChangeMeanwhile::Revoked, true, false}),
    [](const ::testing::TestParamInfo<ChangeMeanwhile>& i) {
        return std::string(i.param.name) + (i.param.outPatientEntry ? "_OutPatientEntry" : "_CashRequestWindow");
    });

// On a server whose lists keep a line after it was taken over (spMRI_ListOutExams gives every line
// of the number not cancelled, the cash list too), a take-over still saves, through the cash
// request window and through the out-patient entry, of an unpaid assessment and of a paid O.R.:
// the save reads the number's lines once, before it sends them, and never refuses what it sent.
// A paid line is still refused a second time once it stands under its O.R.
TEST_F(TakeOver, ATakeOverSavesWhereTheListsKeepTakenLines) {
    const support::LeftOut less{hospital::Extra::TakenLineUnlisted};
    PatientDetails walkIn = support::demo::patient("W000125", "CASH", "DELA PAZ", "LIGAYA", "OPD");
    walkIn.doctorID = QStringLiteral("D0214");
    walkIn.doctorName = QStringLiteral("DR. ILUSTRE, MARISSA");
    struct Case {
        bool outPatientEntry;
        const char* number;
        PatientDetails patient;
        std::vector<ChargeItem> lines;
        const char* saved;  // the lines standing under the reference
    };
    const Case cases[] = {
        {false, "A24-00320", walkIn, handedOver({{"WC006", "1200.00"}}), "WC006 1200.0"},
        {true, "A24-00320", walkIn, handedOver({{"WC006", "1200.00"}}), "WC006 1200.0"},
        {false, kOR, santos(), paidLines(), "WC001 1200.0, WC003 1800.0"},
        {true, kOR, santos(), paidLines(), "WC001 1200.0, WC003 1800.0"},
    };
    const QString lastLine = scalar(QStringLiteral("select coalesce(max(RequestNum), 0) from RADIOLOGY..tbKRAVRequest"));
    for (const Case& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        SCOPED_TRACE(number.toStdString() + (c.outPatientEntry ? " through the out-patient entry" : " through the cash request window"));
        // Each case on the store as the demo made it.
        s.exec(QStringLiteral("delete from BILLING..tbCashTakeOver where RequestNum > %1;\n"
                              "delete from RADIOLOGY..tbKRAVRequest where RequestNum > %1;\n"
                              "delete from RADIOLOGY..tbKRAVCashPayment where ORNumber = 'OR0048245';\n"
                              "update BILLING..tbCashAssessment set Status = 'P' where AssessNum in ('A24-00318', 'A24-00320')")
                   .arg(lastLine));
        const QStringList listed = pending(number);
        ASSERT_FALSE(listed.isEmpty());
        auto open = [&]() -> std::unique_ptr<OutPatientEntryWindow> {
            std::unique_ptr<OutPatientEntryWindow> w;
            if (c.outPatientEntry) w = std::make_unique<frmOutPatient>();
            else w = std::make_unique<frmCashTrans>();
            w->setPatient(c.patient);
            w->setCashLines(number, c.lines, c.patient.patientNumber == QLatin1String("CASH") ? walkInRoad(number) : outPatientRoad(number));
            w->show();
            return w;
        };
        auto w = open();
        const QString reference = number.startsWith(QLatin1String("OR")) ? number : QStringLiteral("C%1W").arg(counter());
        dlg.answer(vb::vbOK, "Requests have been saved.");
        w->cmdSave->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(savedUnder(reference), c.saved);
        EXPECT_EQ(pending(number), listed) << "the server's list still shows the lines taken";

        if (!number.startsWith(QLatin1String("OR"))) continue;
        auto again = open();
        dlg.answer(vb::vbOK, "was already saved under O.R. OR0048245");
        again->cmdSave->click();
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(savedUnder(reference), c.saved);
    }
}

// An assessment holding one examination twice (a repeat scan): each line of the save takes one of
// them, and only the number's own lines are read for it, once, before the lines are sent; with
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
    both.setCashLines(QStringLiteral("A24-00999"), handedOver({{"WC004", "1200.00"}, {"WC004", "1200.00"}}),
                      walkInRoad(QStringLiteral("A24-00999")));
    both.show();
    again.setPatient(walkIn);
    again.setCashLines(QStringLiteral("A24-00999"), handedOver({{"WC004", "1200.00"}}), walkInRoad(QStringLiteral("A24-00999")));
    again.show();
    s.clearSent();
    dlg.answer(vb::vbOK, "Requests have been saved.");
    both.cmdSave->click();
    EXPECT_FALSE(both.isVisible());
    // The section's whole list is read once, before the save's transaction (the charge-slip
    // number drawn first thing inside it), never under it; the patient has no other number of
    // the examination, so nothing more is read.
    const std::vector<QString>& sent = s.sent();
    const auto firstAt = [&](const char* start) {
        return std::find_if(sent.begin(), sent.end(), [&](const QString& t) { return t.startsWith(QLatin1String(start)); }) - sent.begin();
    };
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashList")).size(), 1u);
    ASSERT_LT(firstAt("SELECT CSlip FROM RADIOLOGY..tbKRAVOPD"), std::ptrdiff_t(sent.size()));
    EXPECT_LT(firstAt("RADIOLOGY..spRadio_CashList"), firstAt("SELECT CSlip FROM RADIOLOGY..tbKRAVOPD"));
    // The number's lines read once, before the lines are sent, through the walk-in road's list.
    EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_ListOutExams")),
              (std::vector<QString>{"RADIOLOGY..spRadio_ListOutExams 'A24-00999','0'"}));
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spMRI_ListOutExams")).empty());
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
        w->setCashLines(QString::fromLatin1(kOR), paidLines(), outPatientRoad(QString::fromLatin1(kOR)));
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
        w.setCashLines(QString::fromLatin1(kOR), paidLines(), outPatientRoad(QString::fromLatin1(kOR)));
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
