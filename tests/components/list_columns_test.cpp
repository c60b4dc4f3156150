// The component list windows show the columns a clerk picks by, under readable headings, wide
// enough for what they hold.
#include "ComponentFixture.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Wellumar.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace {

// Runs on the demo data, so every list has rows to measure.
class ListColumnsTest : public ComponentTest {
protected:
    ListColumnsTest() : ComponentTest(hospital::Data::Demo) {}

    struct Seen {
        QStringList headings;  // of the shown columns, in order
        QStringList cut;       // shown cells (or headings) wider than their column
        // True only when the grid still scrolls sideways although the window could have widened
        // further.
        bool scrollsSideways = false;
        int rows = 0;
    };

    // Looks at the next list window and closes it.
    void inspectNextList(support::ScriptedDialogs& dlg, Seen& seen) {
        dlg.onModal([&seen](QWidget* w) {
            components::ListWindow* l = list(w);
            vb::FlexGrid* g = l->grdList;
            seen.rows = l->rowCount();
            const QFontMetrics fm(g->font());
            const QFontMetrics hm(g->horizontalHeader()->font());
            // Grid column 0 is skipped; TextMatrix column c is view column c - 1 for the hidden
            // and width checks.
            for (int c = 1; c < g->Cols(); ++c) {
                if (g->isColumnHidden(c - 1)) continue;
                const QString heading = g->TextMatrix(0, c);
                seen.headings << heading;
                const int room = g->columnWidth(c - 1);
                // Headings are measured in the header's font, and cells in the grid's font.
                if (hm.horizontalAdvance(heading) > room) seen.cut << heading;
                for (int r = 1; r < g->Rows(); ++r)
                    if (fm.horizontalAdvance(g->TextMatrix(r, c)) > room) seen.cut << g->TextMatrix(r, c);
            }
            // The window widens until the columns fit side by side, as far as its screen allows
            // (its frame kept on the screen).
            seen.scrollsSideways =
                g->horizontalScrollBar()->maximum() > 0 && w->frameGeometry().width() < w->screen()->availableGeometry().width();
            // Closing ends the modal, so the listing call returns.
            l->cmdClose->click();
        });
    }
};

TEST_F(ListColumnsTest, EachListShowsItsPickingColumnsUnderReadableHeadingsUncut) {
    Ferrago::clsFerrago patients;
    patients.Initialize_Classes();
    patients.setInitConnection(&db.conn());
    patients.setRevenueID(QStringLiteral("WC"));
    Morvane::clsCodeSearch codes;
    codes.setSearchMode(true);
    codes.Initialize_Classes();
    codes.setConnection(&db.conn());
    Wellumar::clsListDrugs supplies;
    ASSERT_TRUE(supplies.InitConnection(&db.conn()));

    struct Case {
        const char* list;
        std::function<void()> open;
        QStringList headings;
    };
    // Each case opens one list and names the headings expected, in order.
    const std::vector<Case> cases = {
        {"out-patients", [&] { patients.PatientListing(QString(), Ferrago::ListOutpatients, true); },
         {"Registration No.", "Last Name", "First Name", "Middle Name", "Hospital No.", "Account", "Birth Date"}},
        {"in-patients", [&] { patients.PatientListing(QString(), Ferrago::ListInpatients, true); },
         {"Admission No.", "Last Name", "First Name", "Middle Name", "Room", "Hospital No.", "Attending Doctor", "Birth Date"}},
        {"doctors", [&] { codes.SearchListing(QString(), Morvane::ListDoctors); },
         {"Last Name", "First Name", "Middle Name", "Code", "Specialty"}},
        {"supplies", [&] { supplies.ShowList(QString(), true, QStringLiteral("233")); },
         {"Item", "Code", "Unit", "On Hand", "Price"}},
    };
    for (const Case& c : cases) {
        support::ScriptedDialogs dlg;
        Seen seen;
        inspectNextList(dlg, seen);
        c.open();
        // A list with no rows would prove nothing about widths.
        ASSERT_GT(seen.rows, 0) << c.list << ": the demo data lists nothing";
        EXPECT_EQ(seen.headings, c.headings) << c.list << ": " << seen.headings.join(QStringLiteral(", ")).toStdString();
        // Any cell or heading wider than its column is named in the failure message.
        EXPECT_TRUE(seen.cut.isEmpty()) << c.list << ": cut " << seen.cut.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(seen.scrollsSideways) << c.list;
    }
}

TEST_F(ListColumnsTest, AListWithoutAColumnTableShowsEveryReturnedColumn) {
    // The query source is a function of the search text; this one ignores the text.
    components::ListWindow l(db.conn(), [](const QString&) {
        return db::sql(QStringLiteral("select 'A' as One, 'B' as Two, 'C' as Three"));
    });
    l.show();
    // Three returned columns plus grid column 0 make four.
    ASSERT_EQ(l.grdList->Cols(), 4);
    // With no column table, none of the returned columns is hidden.
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(l.grdList->isColumnHidden(c - 1)) << c;
    // Headings are the returned column names as they stand.
    EXPECT_EQ(l.grdList->TextMatrix(0, 2), "Two");
}

}  // namespace
