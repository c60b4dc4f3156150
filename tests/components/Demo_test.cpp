// The demo data the program starts with serves every listing.
#include "ComponentFixture.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"

namespace {

class DemoTest : public ComponentTest {
protected:
    // Starts from the demo data instead of the bare schema.
    DemoTest() : ComponentTest(hospital::Data::Demo) {}
};

TEST_F(DemoTest, EveryListingHasDemoRows) {
    Ferrago::clsFerrago patients;
    patients.setInitConnection(&db.conn());
    patients.setRevenueID(QStringLiteral("WC"));
    support::ScriptedDialogs dlg;
    for (int code : {204, 205, 206}) {
        // The scripted handler runs when the listing opens its modal list. It checks that rows are
        // present and presses Select, so the listing returns true for codes 204 to 206 here and
        // 201 to 203 below.
        dlg.onModal([code](QWidget* w) { EXPECT_GT(list(w)->rowCount(), 0) << code; list(w)->cmdSelect->click(); });
        EXPECT_TRUE(patients.PatientListing(QString(), code, true)) << code;
    }
    for (int code : {201, 202, 203}) {
        dlg.onModal([code](QWidget* w) { EXPECT_GT(list(w)->rowCount(), 0) << code; list(w)->cmdSelect->click(); });
        EXPECT_TRUE(patients.SearchListing(QString(), code, true)) << code;
    }
    Morvane::clsCodeSearch codes;
    codes.setConnection(&db.conn());
    codes.setSearchMode(true);
    codes.setOtherSectionID(QStringLiteral("WC"));
    for (int code : {0, 1, 16, 18, 21}) {
        dlg.onModal([code](QWidget* w) { EXPECT_GT(list(w)->rowCount(), 0) << code; list(w)->cmdSelect->click(); });
        EXPECT_TRUE(codes.SearchListing(QString(), code)) << code;
    }
    Wellumar::clsListDrugs supplies;
    ASSERT_TRUE(supplies.InitConnection(&db.conn()));
    // The supply picked from the list is then looked up as a drug, and its selling price must be
    // above a default Money.
    dlg.onModal([](QWidget* w) { list(w)->cmdSelect->click(); });
    const QString item = supplies.ShowList(QString(), true, QStringLiteral("233"));
    Ostravin::clsDrug drug;
    ASSERT_TRUE(drug.InitConnect(&db.conn()));
    EXPECT_TRUE(drug.Drug().SearchDrug(item, QStringLiteral("233")));
    EXPECT_GT(drug.Drug().Invent().SellingPriceIn, Money());
}

}  // namespace
