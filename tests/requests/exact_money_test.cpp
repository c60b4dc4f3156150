// Amounts a binary number or a text would get wrong, typed into either entry window and followed to
// the statements, the saved rows and the printed slip's total: they travel as exact money and
// quantities from the master's rate to the statement.
#include "EntryFixtures.h"

#include "common/Money.h"
#include "db/Connection.h"
#include "report/Document.h"
#include "report/Report.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QFrame>

using namespace charges;
using requests_test::BothEntries;

namespace {

struct ExactCase {
    const char* name;
    const char* examRate;    // WC004's rate A in the master
    const char* examQuantity;
    const char* supplyPrice;  // the probe cover's selling price
    const char* supplyQuantity;
    const char* markup;       // "" none; else the percent picked in the mark-up list
    const char* examAmount;   // as the statement sends it
    const char* supplyAmount;
    const char* total;        // txtTotal
    const char* slipTotal;    // the printed slip
};

const ExactCase kExactCases[] = {
    // 3 x 433.33 and 3 x 0.10: sums a binary number leaves at ...99999 or ...00004.
    {"ThirdsAndTenths", "433.33", "3", "0.1", "3", "", "1299.99", "0.30", "1300.29", "Total 1,300.29"},
    // 0.1 + 0.2 as two lines.
    {"TenthPlusTwoTenths", "0.1", "1", "0.2", "1", "", "0.10", "0.20", "0.30", "Total 0.30"},
    // The STAT mark-up of 30 % on 1,333.33 is 1,733.329: to the centavo, 1,733.33; the supply
    // (another department) is raised by 30 % as well: 3 x 0.35 x 1.3 = 1.365, half up to 1.37.
    {"MarkupToTheCentavo", "1333.33", "1", "0.35", "3", "30", "1733.33", "1.37", "1734.70", "Total 1,734.70"},
    // The largest a line takes, 9,999,999.99, beside a small one: no digit lost, no exponent.
    {"LargeTotal", "3333333.33", "3", "0.01", "1", "", "9999999.99", "0.01", "10000000.00", "Total 10,000,000.00"},
};

class ExactMoney : public BothEntries {
protected:
    void arrange(const ExactCase& c) {
        s.exec(QStringLiteral("update BUILD_FILE..tbCoOtherRevenue set RateA = %1 where OtherRevenueID = 'WC004'")
                   .arg(QString::fromLatin1(c.examRate)));
        s.exec(QStringLiteral("update BUILD_FILE..tbInvStock set SellingPriceIn = %1 where ItemID = '100232'")
                   .arg(QString::fromLatin1(c.supplyPrice)));
        s.exec(QStringLiteral("delete from BUILD_FILE..tbInvStockPriceOut where ItemID = '100232'"));
    }

    // The two lines typed key by key, as the keys arrive.
    void typeLines(const ExactCase& c) {
        window->lines().EnterCell();
        support::typeKeys(window.get(), QStringLiteral("\nWC004\n"));
        ASSERT_EQ(window->grdTable->Col(), colQuantity);
        support::typeKeys(window.get(), QString::fromLatin1(c.examQuantity) + QStringLiteral("\n"));
        ASSERT_EQ(window->grdTable->Row(), 2);
        support::typeKeys(window.get(), QStringLiteral("CS\n100232\n"));
        ASSERT_EQ(window->grdTable->Col(), colQuantity);
        support::typeKeys(window.get(), QString::fromLatin1(c.supplyQuantity) + QStringLiteral("\n"));
    }

    void pickMarkup(const QString& percent) {
        window->chkHoliday->click();
        ASSERT_TRUE(window->pctMarkup->isVisible());
        for (int r = 1; r < window->grdMarkup->Rows(); ++r)
            if (Decimal::fromText(window->grdMarkup->TextMatrix(r, 2)) == Decimal::fromText(percent)) {
                window->grdMarkup->setRow(r);
                window->grdMarkup_Click();
                return;
            }
        FAIL() << "no mark-up of " << percent.toStdString();
    }
};

}  // namespace

TEST_P(ExactMoney, AmountsReachTheStatementsTheRowsAndTheSlipTotalExactly) {
    for (const ExactCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVRequest where IDNum = '%1'").arg(GetParam().patientNumber));
        arrange(c);
        window = GetParam().make();
        window->setPatient(GetParam().patient);
        window->show();
        typeLines(c);
        if (*c.markup) pickMarkup(QString::fromLatin1(c.markup));
        EXPECT_EQ(window->grdTable->TextMatrix(1, colAmount), QString::fromLatin1(c.examAmount));
        EXPECT_EQ(window->grdTable->TextMatrix(2, colAmount), QString::fromLatin1(c.supplyAmount));
        EXPECT_EQ(window->txtTotal->text(), QString::fromLatin1(c.total));

        s.clearSent();
        report::setLastDocument(nullptr);
        dlg.answer(vb::vbOK);
        QString viewer;
        dlg.onModal([&](QWidget* shown) { viewer = shown->windowTitle(); });
        window->cmdPrint->click();
        EXPECT_EQ(viewer, "CHARGESLIP");
        ASSERT_FALSE(window->isVisible()) << dlg.lastMessage().toStdString();

        // The statements carry the amounts as money and the quantities as typed.
        const bool in = GetParam().patientNumber == QLatin1String("2410115");
        const auto exam = s.sentStarting(in ? QStringLiteral("RADIOLOGY..spOB_SaveInCharge") : QStringLiteral("RADIOLOGY..spOB_SaveOutCharge"));
        ASSERT_EQ(exam.size(), 1u);
        const QString quantityAndAmount =
            QStringLiteral("'%1','%2'").arg(QString::fromLatin1(c.examQuantity), QString::fromLatin1(c.examAmount));
        EXPECT_TRUE(exam[0].contains(quantityAndAmount)) << exam[0].toStdString();
        if (in) {
            const QString markup = *c.markup ? QString::fromLatin1(c.markup) : QStringLiteral("0");
            EXPECT_TRUE(exam[0].endsWith(QStringLiteral("'WC','%1'").arg(markup))) << exam[0].toStdString();
        }
        const auto supply = s.sentStarting(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly"));
        ASSERT_EQ(supply.size(), 1u);
        EXPECT_TRUE(supply[0].contains(QStringLiteral("'%1','%2'").arg(QString::fromLatin1(c.supplyQuantity),
                                                                       QString::fromLatin1(c.supplyAmount))))
            << supply[0].toStdString();

        // The rows hold the same amounts, and add up to the total to the centavo.
        db::Recordset rows = s.query(
            QStringLiteral("select ExamID, Amount from RADIOLOGY..tbKRAVRequest where IDNum = ? order by RequestNum"),
            {GetParam().patientNumber});
        ASSERT_EQ(rows.recordCount(), 2);
        Money sum;
        for (const char* expected : {c.examAmount, c.supplyAmount}) {
            EXPECT_EQ(Money::fromText(rows.text(QStringLiteral("Amount"))), Money::fromText(QString::fromLatin1(expected)))
                << rows.text(QStringLiteral("ExamID")).toStdString();
            sum += Money::fromText(rows.text(QStringLiteral("Amount")));
            rows.moveNext();
        }
        EXPECT_EQ(sum.toText(), QString::fromLatin1(c.total));

        ASSERT_NE(report::lastDocument(), nullptr);
        const QString slip = report::lastDocument()->pageTexts().join(QStringLiteral("\n"));
        EXPECT_TRUE(slip.contains(QString::fromLatin1(c.slipTotal))) << slip.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ExactMoney, ::testing::ValuesIn(requests_test::bothEntries()),
                         [](const ::testing::TestParamInfo<requests_test::EntryKind>& tested) { return std::string(tested.param.name); });

// A quantity typed as "1..5" is not a number: the save names the line and stores nothing, rather
// than charging the 1 the text begins with.
TEST_P(ExactMoney, AQuantityThatIsNotANumberIsRefusedAtSave) {
    s.exec(QStringLiteral("delete from RADIOLOGY..tbKRAVRequest where IDNum = '%1'").arg(GetParam().patientNumber));
    window = GetParam().make();
    window->setPatient(GetParam().patient);
    window->show();
    window->lines().EnterCell();
    support::typeKeys(window.get(), QStringLiteral("\nWC004\n"));
    ASSERT_EQ(window->grdTable->Col(), colQuantity);
    // Refused where it is typed, and again by the save, left as it stands.
    dlg.answer(vb::vbOK, QStringLiteral("\"1..5\" is not a quantity. Please type a number, such as 2 or 1.5."));
    support::typeKeys(window.get(), QStringLiteral("1..5\n"));
    EXPECT_EQ(window->grdTable->Col(), colQuantity);
    s.clearSent();
    dlg.answer(vb::vbOK);
    window->cmdSave->click();
    EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("quantity"), Qt::CaseInsensitive)) << dlg.lastMessage().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(s.sentStarting(QStringLiteral("RADIOLOGY..spOB_Save")).empty());
    db::Recordset rows =
        s.query(QStringLiteral("select count(*) as n from RADIOLOGY..tbKRAVRequest where IDNum = ?"), {GetParam().patientNumber});
    EXPECT_EQ(rows.integer(QStringLiteral("n")), 0);
}
