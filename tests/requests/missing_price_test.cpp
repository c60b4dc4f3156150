// An examination that the master prices at nothing for the patient is named at its line when its
// code is looked up, in every charge-entry window, and a line saved at 0.00 for want of a price is
// never said to lack its quantity.
#include "EntryFixtures.h"

#include "cash/frmCashTrans.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace charges;
using requests_test::Typist;

namespace {

// The in-patient and out-patient windows of the shared fixture, and the cash request entry with
// the out-patient's details.
std::vector<requests_test::EntryKind> everyEntry() {
    std::vector<requests_test::EntryKind> kinds = requests_test::bothEntries();
    requests_test::EntryKind cash = kinds.back();
    cash.name = "Cash";
    cash.make = [] { return std::unique_ptr<ChargeEntryWindow>(std::make_unique<frmCashTrans>()); };
    kinds.push_back(cash);
    return kinds;
}

bool blamesTheQuantity(const std::vector<QString>& messages) {
    for (const QString& m : messages)
        if (m.contains(QStringLiteral("quantity"), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

class MissingPrice : public requests_test::BothEntries {};

// Doppler velocimetry (WC009) has no rate in the demo master.
TEST_P(MissingPrice, AFixedRateExamWithoutAPriceIsNamedAtItsLineAndNotCharged) {
    Typist t{*window};
    window->lines().EnterCell();
    t.enter();  // the department WC
    dlg.answer(vb::vbOK, "DOPPLER VELOCIMETRY (WC009) has no price");
    t.typeEnter(QStringLiteral("WC009"));
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_TRUE(dlg.lastMessage().startsWith(QStringLiteral("DOPPLER VELOCIMETRY (WC009) has no price for this patient's room class")))
        << dlg.lastMessage().toStdString();
    EXPECT_EQ(t.col(), colCode);  // the code waits for another
    EXPECT_EQ(t.cell(1, colCode), "");
    EXPECT_NE(t.cell(1, colPrice), "0.00");
    EXPECT_EQ(Money::fromEntry(window->txtTotal->text()), Money());
}

// An examination whose rate the clerk may type keeps its line at 0.00; saving it so names the
// missing price, not the quantity of 1, and saves nothing.
TEST_P(MissingPrice, ALineSavedWithoutItsPriceIsToldSoNotAsAMissingQuantity) {
    s.exec(QStringLiteral("update BUILD_FILE..tbCoOtherRevenue set Fixrate = 'N' where OtherRevenueID = 'WC009'"));
    Typist t{*window};
    window->lines().EnterCell();
    t.enter();
    t.typeEnter(QStringLiteral("WC009"));
    ASSERT_EQ(t.cell(1, colCode), "WC009");
    EXPECT_EQ(t.cell(1, colPrice), "0.00");
    t.enter();  // the quantity of 1
    EXPECT_EQ(t.cell(1, colQuantity), "1");
    const size_t before = dlg.messages().size();
    dlg.answer(vb::vbOK, "DOPPLER VELOCIMETRY (WC009) has no price");
    window->cmdSave->click();
    const std::vector<QString> all = dlg.messages();
    ASSERT_GT(all.size(), before);
    const std::vector<QString> told(all.begin() + long(before), all.end());
    EXPECT_TRUE(told.back().startsWith(QStringLiteral("DOPPLER VELOCIMETRY (WC009) has no price"))) << told.back().toStdString();
    EXPECT_FALSE(blamesTheQuantity(told)) << told.back().toStdString();
    EXPECT_EQ(s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where ExamID = 'WC009' and IDNum = ?"),
                       {GetParam().patientNumber}),
              "0");
}

INSTANTIATE_TEST_SUITE_P(Entries, MissingPrice, ::testing::ValuesIn(everyEntry()),
                         [](const ::testing::TestParamInfo<requests_test::EntryKind>& tested) { return std::string(tested.param.name); });
