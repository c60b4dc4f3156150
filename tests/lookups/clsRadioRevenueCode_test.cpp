// The department lookup of a request line and the shared lookup instances.
#include "LookupFixture.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmSearch.h"
#include "vb/FlexGrid.h"

namespace {

class RevenueCodeTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // WC is a plain department, CS carries every inventory flag, CT leaves those flags Null,
        // and XR has OBActive 'N'.
        exec("insert into BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, WithItems, AccountCode, GroupCode, SearchInventory, "
             "LocationID, CashCommunication, InvCode, OBActive) values "
             "('WC', 'WOMEN''S ULTRASOUND', 'Y', '4101-20', 'RAD', 0, NULL, 0, NULL, 'Y'), "
             "('CS', 'CENTRAL SUPPLY', 'Y', '4301-00', 'SUP', 1, '233', 1, 'CSR', 'Y'), "
             "('CT', 'CT SCAN', 'Y', '4101-30', 'RAD', NULL, NULL, NULL, NULL, 'Y'), "
             "('XR', 'X-RAY', 'Y', '4101-10', 'RAD', 0, NULL, 0, NULL, 'N')");
    }
};

TEST_F(RevenueCodeTest, AnExactCodeFillsTheMembersWithoutAList) {
    support::ScriptedDialogs dlg;  // any dialog would fail the test
    clsRadioRevenueCode lookup(*conn);
    // An exact code is settled by a single call whose second argument is '1'.
    ASSERT_TRUE(lookup.Validate(QStringLiteral("CS")));
    EXPECT_EQ(lookup.RevenueID(), "CS");
    EXPECT_EQ(lookup.Revenue(), "CENTRAL SUPPLY");
    EXPECT_EQ(lookup.WithItems(), "Y");
    EXPECT_EQ(lookup.AccountCode(), "4301-00");
    EXPECT_EQ(lookup.GroupCode(), "SUP");
    EXPECT_TRUE(lookup.SearchInventory());
    EXPECT_EQ(lookup.LocationID(), "233");
    EXPECT_TRUE(lookup.CashCommunication());
    EXPECT_EQ(lookup.InventoryCode(), "CSR");
    EXPECT_EQ(db.sent().back(), "radiology..spRadio_SearchRevenueCodes 'WC','1','CS'");
}

TEST_F(RevenueCodeTest, APartialCodeOpensRevenueCodesAndThePickIsLookedUpAgain) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearch*>(w);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->windowTitle(), "Revenue Codes");
        // Only the active departments that match "C" are listed: CS and CT.
        EXPECT_EQ(list->lblTotal->text(), "2");  // CENTRAL SUPPLY, CT SCAN
        // Row 0 is the header and row 1 is CENTRAL SUPPLY, so row 2 picks CT.
        list->grdDispWindow->setRow(2);
        list->cmdSelect->click();
    });
    clsRadioRevenueCode lookup(*conn);
    ASSERT_TRUE(lookup.Validate(QStringLiteral("C")));
    EXPECT_EQ(lookup.RevenueID(), "CT");
    // CT's Null LocationID reads as an empty string.
    EXPECT_FALSE(lookup.SearchInventory());  // Null reads false
    EXPECT_EQ(lookup.LocationID(), "");
    // Traced: '1' with "C" does not settle the code, so '2' and then '0' are sent with the same
    // text, and the picked CT is read again with '1'.
    EXPECT_EQ(db.sent(), (std::vector<QString>{"radiology..spRadio_SearchRevenueCodes 'WC','1','C'",
                                               "radiology..spRadio_SearchRevenueCodes 'WC','2','C'",
                                               "radiology..spRadio_SearchRevenueCodes 'WC','0','C'",
                                               "radiology..spRadio_SearchRevenueCodes 'WC','1','CT'"}));
}

TEST_F(RevenueCodeTest, NoMatchAtAllShowsItemDoesNotExistsAndKeepsThePreviousDepartment) {
    clsRadioRevenueCode lookup(*conn);
    // A successful lookup first, so the test can show that the later failures keep it.
    ASSERT_TRUE(lookup.Validate(QStringLiteral("WC")));
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    EXPECT_FALSE(lookup.Validate(QStringLiteral("ZZ")));
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].kind, support::ScriptedDialogs::Shown::Message);
    EXPECT_EQ(dlg.shown()[0].prompt, "Item does not exists.");
    // Masking with 0x70 keeps only the MsgBox icon bits, which must be the exclamation icon.
    EXPECT_EQ(dlg.shown()[0].style & 0x70, int(vb::vbExclamation));
    EXPECT_EQ(dlg.shown()[0].title, "NESTOVIA");  // no title of its own
    // The failed lookup leaves the members holding WC.
    EXPECT_EQ(lookup.RevenueID(), "WC");
    // A department the section may not use counts as not found.
    dlg.answer(vb::vbOK);
    // XR exists, but its OBActive is 'N', so it fails the same way as a code that is not there.
    EXPECT_FALSE(lookup.Validate(QStringLiteral("XR")));
    EXPECT_EQ(lookup.Revenue(), "WOMEN'S ULTRASOUND");
}

TEST_F(RevenueCodeTest, ACancelledListAndAVanishedPickBothFailAndChangeNothing) {
    clsRadioRevenueCode lookup(*conn);
    ASSERT_TRUE(lookup.Validate(QStringLiteral("WC")));
    {
        support::ScriptedDialogs dlg;
        // Cancel in the list makes Validate fail without re-reading anything.
        dlg.onModal([](QWidget* w) { qobject_cast<frmSearch*>(w)->cmdCancel->click(); });
        EXPECT_FALSE(lookup.Validate(QStringLiteral("C")));
    }
    {
        // The picked department is removed by another workstation before it is read again.
        support::ScriptedDialogs dlg;
        dlg.onModal([this](QWidget* w) {
            // The row is deleted while the list is still showing it, so the re-read with '1' of
            // the picked code finds nothing.
            exec("delete from BUILD_FILE.tbCoRevenueCode where RevenueID = 'CS'");
            // With no row moved, the pick is row 1, CS, which the delete above has just removed.
            qobject_cast<frmSearch*>(w)->cmdSelect->click();
        });
        EXPECT_FALSE(lookup.Validate(QStringLiteral("C")));
    }
    // Neither failure touched the members filled by the WC lookup.
    EXPECT_EQ(lookup.RevenueID(), "WC");
    EXPECT_EQ(lookup.Revenue(), "WOMEN'S ULTRASOUND");
}

TEST_F(RevenueCodeTest, TheCodeIsSentAsAValueWhateverItHolds) {
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    clsRadioRevenueCode lookup(*conn);
    EXPECT_FALSE(lookup.Validate(QStringLiteral("' or ''='")));
    // Traced: each quote in the typed text is doubled and the result is wrapped in quotes, so the
    // text reaches the procedure as one literal argument.
    EXPECT_EQ(db.sent().front(), "radiology..spRadio_SearchRevenueCodes 'WC','1',''' or ''''='''");
    // The literal text matches no department, so the ordinary not-found message follows.
    EXPECT_EQ(dlg.lastMessage(), "Item does not exists.");
}

TEST_F(RevenueCodeTest, TheLookupRunsOnTheConnectionItWasMadeOn) {
    auto workstation = db.openAnother();
    ::session().CurrentUser.reset();  // nobody logged in: the login's connection cannot be reached
    support::ScriptedDialogs dlg;
    // The lookup gets its connection from the constructor, so it works with no one logged in.
    clsRadioRevenueCode lookup(*workstation);
    ASSERT_TRUE(lookup.Validate(QStringLiteral("CS")));
    EXPECT_EQ(lookup.Revenue(), "CENTRAL SUPPLY");
}

TEST_F(RevenueCodeTest, TheSharedInstancesLiveForTheWholeRun) {
    // The same address on every call means one instance per accessor.
    EXPECT_EQ(&RevenueCodeLookup(), &RevenueCodeLookup());
    EXPECT_EQ(&ExamLookup(), &ExamLookup());
    // The shared lookup works against the fixture's database like any other instance.
    ASSERT_TRUE(RevenueCodeLookup().Validate(QStringLiteral("WC")));
    EXPECT_EQ(RevenueCodeLookup().Revenue(), "WOMEN'S ULTRASOUND");
}

TEST_F(RevenueCodeTest, TheExamLookupFollowsTheLoginAcrossALockAndUnlock) {
    // WC007's Fixrate is 'N', so the first answer is false.
    exec("insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, Fixrate) values ('WC007', 'HSSG', 'WC', 'N')");
    EXPECT_FALSE(ExamLookup().ISExamFixRate(QStringLiteral("WC"), QStringLiteral("WC007")));
    // Unlocking replaces the login component and its connection.
    auto again = db.openAnother();
    std::vector<QString> seen;
    again->setObserver([&](const db::Statement& s) { seen.push_back(s.render()); });
    ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(again), "NORMA", "E1021", "PADILLA, NORMA", "NEP");
    EXPECT_FALSE(ExamLookup().ISExamFixRate(QStringLiteral("WC"), QStringLiteral("WC007")));
    // The shared exam lookup sent its one query through the new login's connection, not the one it
    // used first.
    ASSERT_EQ(seen.size(), 1u);  // on the new login's connection
}

TEST_F(RevenueCodeTest, TheRevenueCodeLookupFollowsTheLoginAcrossALockAndUnlock) {
    ASSERT_TRUE(RevenueCodeLookup().Validate(QStringLiteral("WC")));
    auto again = db.openAnother();
    std::vector<QString> seen;
    again->setObserver([&](const db::Statement& s) { seen.push_back(s.render()); });
    ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(again), "NORMA", "E1021", "PADILLA, NORMA", "NEP");
    // The shared revenue code lookup was used before the swap, and here it must reach the new
    // connection.
    ASSERT_TRUE(RevenueCodeLookup().Validate(QStringLiteral("CS")));
    EXPECT_EQ(RevenueCodeLookup().Revenue(), "CENTRAL SUPPLY");
    // The new connection saw exactly the one exact lookup, so nothing from before the swap was
    // sent on it again.
    EXPECT_EQ(seen, std::vector<QString>{"radiology..spRadio_SearchRevenueCodes 'WC','1','CS'"});
}

}  // namespace
