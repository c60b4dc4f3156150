// The supply list and the drug component: listing, finding an item at a location, the stock card.
#include "ComponentFixture.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"

#include <QLabel>

namespace {

// Items are stocked at two locations, 233 and 101, each with an on-hand count and a selling price;
// 200399 is inactive.
class SuppliesTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        exec("insert into BUILD_FILE.tbInvMaster (ItemID, ItemName, Unit, Status) values "
             "('100231', 'ULTRASOUND TRANSMISSION GEL 250ML', 'BOT', 'A'), ('100232', 'PROBE COVER', 'PC', 'A'), "
             "('200310', 'LIDOCAINE 2% 5ML VIAL', 'VIAL', 'A'), ('200399', 'OLD ANTISEPTIC', 'BOT', 'I');\n"
             "insert into BUILD_FILE.tbInvStock (LocationID, ItemID, OnHand, SellingPriceIn) values "
             "('233', '100231', 48, 185.5), ('233', '100232', 300, 35), ('101', '200310', 60, 72.25), ('101', '200399', 5, 50)");
    }
};

TEST_F(SuppliesTest, TheComponentsConnectOnlyToAnOpenConnection) {
    Wellumar::clsListDrugs list;
    Ostravin::clsDrug drug;
    // A null connection is refused by both the list and the drug component.
    EXPECT_FALSE(list.InitConnection(nullptr));
    EXPECT_FALSE(drug.InitConnect(nullptr));
    EXPECT_TRUE(list.InitConnection(&db.conn()));
    EXPECT_TRUE(drug.InitConnect(&db.conn()));
    // A second connection closed before use is refused too: only an open connection connects.
    auto closed = db.openAnother();
    closed->close();
    EXPECT_FALSE(list.InitConnection(closed.get()));
    EXPECT_FALSE(drug.InitConnect(closed.get()));
}

TEST_F(SuppliesTest, ShowListListsTheItemsOfTheLocationAndGivesTheChosenCode) {
    Wellumar::clsListDrugs supplies;
    ASSERT_TRUE(supplies.InitConnection(&db.conn()));
    // The title shown on the list comes from setListTitle.
    supplies.setListTitle(QStringLiteral("Central Supply"));
    supplies.setDrugsORCSR(false);
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* l = list(w);
        EXPECT_EQ(w->objectName(), "WellumarList");
        EXPECT_EQ(l->lblTitle->text(), "Central Supply");
        // The list opens with the criterion PRO already typed, narrowed to PROBE COVER.
        EXPECT_EQ(l->txtSearch->text(), "PRO");
        EXPECT_EQ(l->rowCount(), 1);
        l->txtSearch->clear();
        // "u" leaves only the gel, whose code the selection returns.
        support::typeInto(l->txtSearch, QStringLiteral("u"));
        EXPECT_EQ(l->rowCount(), 1);
        l->cmdSelect->click();
    });
    // Only items of location 233 are offered.
    EXPECT_EQ(supplies.ShowList(QStringLiteral("PRO"), true, QStringLiteral("233")), "100231");
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 1);  // the inactive item is not offered
        list(w)->cmdClose->click();
    });
    // Closing the list returns an empty code; location 101 offers only the lidocaine.
    EXPECT_EQ(supplies.ShowList(QString(), true, QStringLiteral("101")), "");
}

TEST_F(SuppliesTest, WithoutTheFlagOneMatchingItemAnswersAtOnce) {
    Wellumar::clsListDrugs supplies;
    ASSERT_TRUE(supplies.InitConnection(&db.conn()));
    support::ScriptedDialogs dlg;
    // With the flag off and one item at 101 matching "lido", its code comes back without a list.
    EXPECT_EQ(supplies.ShowList(QStringLiteral("lido"), false, QStringLiteral("101")), "200310");
}

TEST_F(SuppliesTest, SearchDrugFindsTheItemAtItsLocationOnly) {
    Ostravin::clsDrug drug;
    ASSERT_TRUE(drug.InitConnect(&db.conn()));
    // SearchDrug needs both the item code and the location that holds it.
    ASSERT_TRUE(drug.Drug().SearchDrug(QStringLiteral("100231"), QStringLiteral("233")));
    EXPECT_EQ(drug.Drug().DrugName(), "ULTRASOUND TRANSMISSION GEL 250ML");
    // A price of 185.5 is 18550 centavos.
    EXPECT_EQ(drug.Drug().Invent().SellingPriceIn, Money::fromCentavos(18550));
    // The gel is not stocked at 101, so the search fails.
    EXPECT_FALSE(drug.Drug().SearchDrug(QStringLiteral("100231"), QStringLiteral("101")));
    EXPECT_FALSE(drug.Drug().SearchDrug(QStringLiteral("999999"), QStringLiteral("233")));
    // Failed searches leave the last found item's name and price in place.
    EXPECT_EQ(drug.Drug().DrugName(), "ULTRASOUND TRANSMISSION GEL 250ML");
    EXPECT_EQ(drug.Drug().Invent().SellingPriceIn, Money::fromCentavos(18550));
}

TEST_F(SuppliesTest, AStockCardMovementKeepsItsValuesInOrderAndTakesTheStock) {
    Ostravin::clsDrug drug;
    ASSERT_TRUE(drug.InitConnect(&db.conn()));
    // Each value passed lands in its own stock card column, as the checks below read them back one
    // by one.
    drug.Drug().AppendStockCard("000104513", "OPD-451", "100231", "10/16/2024 14:05", "C1022W", Decimal::whole(2), 0, Money::fromCentavos(37100), "E1021", "PRN", "",
                                "233", "", "OPD", 0, "CS", "CS", "", {}, {}, {}, "O");
    const db::Recordset card = query("select * from BUILD_FILE.tbInvStockCard");
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("HospNum"), "000104513");
    EXPECT_EQ(card.text("IdNum"), "OPD-451");
    EXPECT_EQ(card.text("ItemID"), "100231");
    // The MM/DD/YYYY HH:MM text is stored as a date and time.
    EXPECT_EQ(card.dateTime("TransDate"), QDateTime(QDate(2024, 10, 16), QTime(14, 5)));
    EXPECT_EQ(card.text("RefNum"), "C1022W");
    EXPECT_DOUBLE_EQ(card.number("Quantity"), 2);
    EXPECT_DOUBLE_EQ(card.number("QtyReturned"), 0);
    // 37100 centavos is posted as 371.
    EXPECT_DOUBLE_EQ(card.number("Amount"), 371);
    EXPECT_EQ(card.text("UserID"), "E1021");
    EXPECT_EQ(card.text("Frequency"), "PRN");
    EXPECT_EQ(card.text("LocationID"), "233");
    EXPECT_EQ(card.text("RoomID"), "OPD");
    EXPECT_EQ(card.text("StockLocation"), "CS");
    EXPECT_EQ(card.text("IssuingLocation"), "CS");
    EXPECT_EQ(card.text("MovementKind"), "O");
    // Issuing 2 takes the on-hand count at 233 from 48 down to 46.
    EXPECT_EQ(query("select OnHand from BUILD_FILE.tbInvStock where LocationID = '233' and ItemID = '100231'").text(0), "46");
    // A cancellation posts the quantity back.
    drug.Drug().AppendStockCard("000104513", "OPD-451", "100231", "10/16/2024 15:00", "C1022W", -Decimal::whole(2), 0, Money::fromCentavos(-37100), "E1021", "PRN", "",
                                "233", "", "", 0, "CS", "CS", "", {}, {}, {}, "O");
    // The cancellation brings the count back to 48 and is kept as a second card row, not as a
    // deletion.
    EXPECT_EQ(query("select OnHand from BUILD_FILE.tbInvStock where LocationID = '233' and ItemID = '100231'").text(0), "48");
    EXPECT_EQ(query("select count(*) from BUILD_FILE.tbInvStockCard").text(0), "2");
}

TEST_F(SuppliesTest, AStockCardWithoutAConnectionIsAnError) {
    Ostravin::clsDrug drug;
    // Without a connection, the append throws db::Error.
    EXPECT_THROW(drug.Drug().AppendStockCard("H", "I", "100231", "", "C1W", Decimal::whole(1), 0, Money::fromCentavos(100), "E", "PRN", "", "233", "", "", 0, "PH", "PH",
                                             "", {}, {}, {}, "O"),
                 db::Error);
    // The failed append writes no card row.
    EXPECT_EQ(query("select count(*) from BUILD_FILE.tbInvStockCard").text(0), "0");
}

}  // namespace
