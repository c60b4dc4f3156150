// The cash request entry's lines and save: the OR rule, what is saved and what is refused, one
// transaction per save, the slip of a free entry, the pricing of an HMO patient, and the bounded
// retry of the examination lookup.
#include "cash/frmCashTrans.h"
#include "common/Globals.h"
#include "db/Error.h"
#include "db/Procedures.h"
#include "report/Document.h"
#include "requests/EntryDriving.h"
#include "support/ReplacedProcedure.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/DemoPatients.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace charges;
using requests_test::Typist;

namespace {

// A cash request entry for Jocelyn Malabanan (000104513, OPD2410-0451, an HMO account), Dr.
// Buencamino requesting, on the demo records.
class CashEntry : public ::testing::Test {
protected:
    CashEntry() {
        w.setPatient(support::demo::malabanan());
    }

    // A paid or assessed request handed over with its lines.
    void handOver(const QString& number, const QStringList& codes) {
        std::vector<ChargeItem> lines;
        for (const QString& code : codes) {
            ChargeItem l;
            l.department = QStringLiteral("WC");
            l.code = code;
            l.exam = code;
            l.price = l.amount = Money::fromCentavos(120000);
            l.quantity = Decimal::whole(1);
            lines.push_back(l);
        }
        w.setCashLines(number, lines, PendingCashLinesStatement(number));
    }

    // Types a line into the grid as the user does: department, then code (and quantity).
    void typeLine(const QString& department, const QString& code, const QString& quantityOrFee) {
        Typist{w}.typeLine(department, code, quantityOrFee);
    }

    QString counter() { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }
    QString saved(const QString& ref) {
        return s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {ref});
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
    frmCashTrans w;
};

}  // namespace

// The OR rule: exactly "OR" at the start of the box, as it stands. A paid request is saved under
// its number and marked paid; anything else draws a new charge-slip number. A paid line handed
// over under its O.R. in lower case is not the OR case: it is saved under a charge slip, and the
// line of the number the save read leaves the list.
TEST_F(CashEntry, OnlyAnORNumberSavesWithoutASlipNumber) {
    struct Case {
        const char* number;
        bool paid;
    };
    for (const Case& c : {Case{"OR0048230", true}, Case{"or0048230", false}, Case{"A24-00315", false}}) {
        SCOPED_TRACE(c.number);
        // Each case takes the payment of WC005 over afresh (a take-over is once only); the
        // assessment number is the cash list's while the assessment is not paid.
        const bool listedUnderOR = QString::fromLatin1(c.number).startsWith(QLatin1String("or"), Qt::CaseInsensitive);
        s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVRequest where HospNum = '000104523' and ExamID = 'WC005';"
                              "delete from BILLING..tbCashTakeOver;"));
        s.exec(QStringLiteral("update BILLING..tbCashAssessment set Status = 'P', Ornumber = %1 where AssessNum = 'A24-00315'")
                   .arg(listedUnderOR ? QStringLiteral("'OR0048230'") : QStringLiteral("null")));
        frmCashTrans window;
        PatientDetails p;
        p.hospitalNumber = QStringLiteral("000104523");
        p.patientNumber = QStringLiteral("OPD2410-0457");
        p.doctorID = QStringLiteral("D0210");
        p.doctorName = QStringLiteral("DR. BUENCAMINO, RAFAEL");
        window.setPatient(p);
        ChargeItem l{QStringLiteral("WC"), QStringLiteral("WC005"), QStringLiteral("TRANSVAGINAL ULTRASOUND"), Decimal::whole(1),
                     Money::fromCentavos(150000)};
        window.setCashLines(QString::fromLatin1(c.number), {l}, PendingCashLinesStatement(QString::fromLatin1(c.number)));
        window.show();
        const QString before = counter();
        s.clearSent();
        dlg.answer(vb::vbOK);
        window.cmdSave->click();
        const QString ref = c.paid ? QString::fromLatin1(c.number) : QStringLiteral("C%1W").arg(before);
        EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(saved(ref), "1");
        EXPECT_EQ(counter(), c.paid ? before : QString::number(before.toInt() + 1));
        EXPECT_EQ(s.scalar(QStringLiteral("select Status from BILLING..tbCashAssessment where AssessNum = 'A24-00315' and ItemID = 'WC005'")),
                  "T");
        EXPECT_EQ(s.sentStarting(QStringLiteral("RADIOLOGY..spRadio_CashUpdate")).size(), c.paid ? 1u : 0u);
        const std::vector<QString> sent = s.sentStarting(QStringLiteral("RADIOLOGY..spMRI_SaveCashRequest"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], QStringLiteral("RADIOLOGY..spMRI_SaveCashRequest 'OPD2410-0457','WC005','1','1500.00','000104523',"
                                          "'D0210','E0001','%1','','','','','','','','','','WC'")
                               .arg(ref));
    }
}

// Lines of other departments are named before anything is saved; with none of the section's,
// nothing is saved and no number is spent.
TEST_F(CashEntry, LinesThatAreNotSavedAreNamedFirst) {
    w.show();
    w.lines().EnterCell();
    typeLine(QStringLiteral("MD"), QStringLiteral("D0214"), QStringLiteral("350"));
    const QString before = counter();
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().startsWith("None of the lines can be saved:")) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(dlg.lastMessage().contains("PROF. FEE: DR. ILUSTRE, MARISSA"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(counter(), before);

    // With an examination too, the user chooses; No saves nothing.
    w.lines().EnterCell();  // the save closed the editor
    typeLine(QStringLiteral("WC"), QStringLiteral("WC004"), QStringLiteral("1"));
    dlg.answer(vb::vbNo, "These lines will not be saved:");
    w.cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().startsWith("These lines will not be saved:")) << dlg.lastMessage().toStdString();
    EXPECT_EQ(counter(), before);
    dlg.answer(vb::vbYes, "These lines will not be saved:").answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    const QString ref = QStringLiteral("C%1W").arg(before);
    EXPECT_EQ(saved(ref), "1");
    EXPECT_EQ(s.scalar(QStringLiteral("select ExamID from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {ref}), "WC004");
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// A save that fails on its second line leaves nothing behind: no line, no payment mark, no number.
TEST_F(CashEntry, AFailedSaveWritesNothingAndSpendsNoNumber) {
    s.exec(QStringLiteral("create trigger RADIOLOGY.trRefuseWC003 before insert on tbKRAVRequest when new.ExamID = 'WC003' "
                          "begin select raise(abort, 'the examination is closed'); end"));
    for (const char* number : {"OR0048245", "A24-00318"}) {
        SCOPED_TRACE(number);
        handOver(QString::fromLatin1(number), {QStringLiteral("WC001"), QStringLiteral("WC003")});
        w.show();
        const QString before = counter();
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        EXPECT_TRUE(dlg.lastMessage().contains("Nothing was saved")) << dlg.lastMessage().toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.grdTable->TextMatrix(2, colCode), "WC003");  // the entries are kept
        EXPECT_EQ(counter(), before);
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where ExamID = 'WC001' "
                                          "and RefNum in ('OR0048245', ?)"),
                           {QStringLiteral("C%1W").arg(before)}),
                  "0");
        EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCashPayment")), "0");
        w.hide();
    }
}

// A free entry is printed after its save: the slip of the new number, with the patient's lines.
TEST_F(CashEntry, SavePrintPrintsTheSlipOfAFreeEntry) {
    ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    w.show();
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    w.lines().EnterCell();
    typeLine(QStringLiteral("WC"), QStringLiteral("WC004"), QStringLiteral("2"));
    const QString ref = QStringLiteral("C%1W").arg(counter());
    report::setLastDocument(nullptr);
    QString caption;
    dlg.answer(vb::vbOK, "Requests have been saved.");
    dlg.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
    w.cmdPrint->click();
    EXPECT_EQ(caption, "CHARGESLIP");
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(report::lastDocument(), nullptr);
    const QString text = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
    for (const QString& expected : {ref, QStringLiteral("OPD2410-0451"), QStringLiteral("FIRST TRIMESTER ULTRASOUND"),
                                    QStringLiteral("Total 2,900.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// An HMO patient's examination takes the second rate; the department cell always starts as the
// section's, and without doctor's fees the cursor passes it by.
TEST_F(CashEntry, AnHMOPatientIsPricedAtTheSecondRate) {
    w.show();
    w.lines().EnterCell();
    typeLine(QStringLiteral("WC"), QStringLiteral("WC006"), QStringLiteral("1"));
    Typist t{w};
    EXPECT_EQ(t.cell(1, colPrice), "1350.00");   // RateB
    EXPECT_EQ(t.cell(1, colPortablePrice), "1450.00");
    EXPECT_EQ(t.cell(1, colAmount), "1350.00");
    EXPECT_EQ(w.txtTotal->text(), "1350.00");

    ::session().IncludeDoctorFee = false;
    ASSERT_EQ(t.row(), 2);
    w.lines().goToCell(2, colDepartment);
    EXPECT_EQ(t.cell(2, colDepartment), "WC");
    EXPECT_EQ(t.col(), colCode);
}

// An examination lookup that keeps meeting an empty list gives up after a few tries and says why.
TEST_F(CashEntry, TheLookupRetriesAnEmptyListAFewTimesOnly) {
    int calls = 0;
    const support::ReplacedProcedure emptyList(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), 1, 1,
                                               [&](db::ProcCall&) -> db::Recordset {
                                                   ++calls;
                                                   throw db::Error(QStringLiteral("There is no current record (the list is "
                                                                                  "empty or at its end)."),
                                                                   db::ErrorKind::NoCurrentRecord);
                                               });
    w.show();
    w.lines().EnterCell();
    Typist t{w};
    t.typeEnter(QStringLiteral("WC"));
    dlg.answer(vb::vbOK, "There is no current record");
    t.typeEnter(QStringLiteral("WC006"));
    EXPECT_EQ(calls, frmCashTrans::kLookupTries);
    EXPECT_EQ(dlg.lastMessage(), "There is no current record (the list is empty or at its end).");
    EXPECT_EQ(dlg.shown().back().style, vb::vbOKOnly | vb::vbCritical);
    EXPECT_EQ(t.cell(1, colPrice), "");
    EXPECT_EQ(t.col(), colCode);  // the editor stays on the code
}

// Typed key by key as the keys arrive, nothing selected first: the digit typed into a fresh
// Quantity is the quantity saved, with its amount.
TEST_F(CashEntry, AQuantityTypedIntoAFreshCellIsTheQuantitySaved) {
    w.show();
    w.lines().EnterCell();
    support::typeKeys(&w, QStringLiteral("WC\nWC006\n"));
    ASSERT_EQ(w.grdTable->Col(), colQuantity);
    support::typeKeys(&w, QStringLiteral("3\n"));
    EXPECT_EQ(w.grdTable->TextMatrix(1, colQuantity), "3");
    EXPECT_EQ(w.txtTotal->text(), "4050.00");  // RateB, 1,350.00 each
    const QString ref = QStringLiteral("C%1W").arg(counter());
    dlg.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    EXPECT_EQ(s.scalar(QStringLiteral("select Quantity from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {ref}).toDouble(), 3);
    EXPECT_EQ(s.scalar(QStringLiteral("select Amount from RADIOLOGY..tbKRAVRequest where RefNum = ?"), {ref}).toDouble(), 4050);
}
