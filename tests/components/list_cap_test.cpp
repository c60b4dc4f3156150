// A list the store cut at its row cap says so beside its total.
#include "components/ListWindow.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ListWindowCap, AListCutAtTheCapSaysSoAndAShorterOneShowsItsCount) {
    support::TestDatabase db(hospital::Data::Demo);
    struct Case { int rows; QString total; };
    // The store cuts a list at 500 rows: 499 shows its bare count, while 500 adds the note that
    // the list was cut.
    const Case cases[] = {{499, "499"}, {500, "500 (the list was cut: type more to narrow the search)"}};
    for (const Case& c : cases) {
        components::ListWindow list(db.conn(), [&](const QString&) {
            // The test relies on the join of four copies yielding at least 500 rows, so the limit
            // alone sets the count.
            return db::sql(QStringLiteral("select a.RevenueID from BUILD_FILE..tbCoRevenueCode a, BUILD_FILE..tbCoRevenueCode b, "
                                          "BUILD_FILE..tbCoRevenueCode c, BUILD_FILE..tbCoRevenueCode d limit %1").arg(c.rows));
        });
        // Showing the window runs the query and fills the total label.
        list.show();
        EXPECT_EQ(list.lblTotal->text(), c.total);
    }
}
