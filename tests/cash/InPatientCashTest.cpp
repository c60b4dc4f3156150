// An admitted patient paying cash for her examination: picked from the in-patient list of the cash
// patient entry and saved in the request entry, her line goes in as an in-patient's under her
// admission, and the in-patient daily report, the statistical census and the monthly report count
// her as an in-patient.
#include "CashListPick.h"
#include "cash/CashRoads.h"
#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "charges/CashHandOver.h"
#include "report/Document.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "requests/EntryDriving.h"
#include "requests/OutPatientCharge.h"
#include "requests/frmOutPatient.h"
#include "support/Printing.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using requests_test::pickRow;

namespace {

class InPatientCash : public ::testing::Test {
protected:
    InPatientCash() { charges::setInPatientCashEntry(requests::RunInPatientCashRequest); }

    static void choose(QWidget* window, const QString& number) { cash_test::chooseCashItem(window, number); }

    // What the last print put on paper.
    static QString printed() {
        const auto doc = report::lastDocument();
        return doc ? doc->pageTexts().join(QLatin1Char('\n')) : QString();
    }
    void printPeriod(const char* code, const QString& day) {
        frmDateRange w;
        w.setReportCode(QString::fromLatin1(code));
        w.show();
        w.mskRange1->setText(day);
        w.mskRange2->setText(day);
        dlg.onModal([](QWidget*) {});
        w.cmdOk->click();
    }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(InPatientCash, HerLineIsAnInPatientsAndEveryReportCountsHerSo) {
    // The assessment was made for her under her hospital number (the database takes an unpaid
    // line off the list by patient and examination).
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set HospNum = '000104512' where AssessNum = 'A24-00320'"));
    dlg.onModal([](QWidget* list) { choose(list, QStringLiteral("A24-00320")); });
    dlg.onModal([](QWidget* window) {
        auto& sel = *static_cast<frmCashPatient*>(window);
        sel.cboSearchBy->setCurrentIndex(0);
        ASSERT_EQ(sel.cboSearchBy->currentText(), "In-Patient");
        sel.txtName->setText(QStringLiteral("DIMACULANGAN"));
        sel.cmdSearch->click();
    });
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });
    dlg.onModal([](QWidget* inPatients) { pickRow(inPatients, QStringLiteral("2410115")); });
    bool saved = false;
    dlg.onModal([&](QWidget* window) {
        auto& w = *static_cast<frmOutPatient*>(window);
        ASSERT_EQ(w.txtOPDNo->text(), "2410115");
        ASSERT_FALSE(w.txtDoctor->text().isEmpty());
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        saved = dlg.lastMessage() == QLatin1String("Requests have been saved.");
    });
    cash::RunCashPatientEntry();
    ASSERT_TRUE(saved) << dlg.lastMessage();
    EXPECT_TRUE(dlg.allAnswersUsed());
    // She paid here: her line is sent as the out-patient road's, never charged to her admission's bill.
    bool sentAsPaid = false;
    for (const QString& statement : s.sent()) {
        EXPECT_FALSE(statement.contains(QStringLiteral("spOB_SaveInCharge"), Qt::CaseInsensitive)) << statement.toStdString();
        sentAsPaid = sentAsPaid || statement.contains(QStringLiteral("spOB_SaveOutCharge"), Qt::CaseInsensitive);
    }
    EXPECT_TRUE(sentAsPaid);

    db::Recordset rows = s.query(QStringLiteral("select RefNum, ExamID, PatientType, RoomID, convert(varchar, TransDate, 101) as Day "
                                                "from RADIOLOGY..tbKRAVRequest where IDNum = '2410115' and ExamID = 'WC006'"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("PatientType"), "I");
    EXPECT_EQ(rows.text("RoomID"), "301-A");
    const QString day = rows.text("Day");
    ASSERT_FALSE(day.isEmpty());

    // The in-patient daily report of that day lists her.
    {
        frmDaily daily(QStringLiteral("IN"));
        daily.show();
        daily.mskRange1->setText(day);
        dlg.onModal([](QWidget*) {});
        daily.cmdOk->click();
        EXPECT_TRUE(printed().contains(QStringLiteral("DIMACULANGAN"))) << printed().toStdString();
        EXPECT_TRUE(printed().contains(QStringLiteral("WC006")) || printed().contains(QStringLiteral("PELVIC ULTRASOUND (GYNECOLOGIC)")))
            << printed().toStdString();
    }
    // The out-patient daily report of that day does not.
    {
        frmDaily daily(QStringLiteral("OUT"));
        daily.show();
        daily.mskRange1->setText(day);
        dlg.onModal([](QWidget*) {});
        daily.cmdOk->click();
        EXPECT_FALSE(printed().contains(QStringLiteral("DIMACULANGAN"))) << printed().toStdString();
    }
    // The census counts her examination in the in-patient column, beside the demo's own in-patient
    // line of that examination; none is an out-patient's.
    printPeriod("stat", day);
    EXPECT_TRUE(printed().contains(QStringLiteral("PELVIC ULTRASOUND (GYNECOLOGIC)\t2\t0\t2"))) << printed().toStdString();
    // The monthly report names her an in-patient.
    printPeriod("MONTH", day);
    EXPECT_TRUE(printed().contains(QStringLiteral("DIMACULANGAN, ROSALINDA PANGANIBAN\tIN-PATIENT"))) << printed().toStdString();
    EXPECT_TRUE(dlg.allAnswersUsed());
}
