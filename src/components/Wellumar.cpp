/*
 * Serves the supply list: InitConnection keeps the login's connection once a count of the supply
 * master can be read on it, and ShowList either answers at once with a single matching item or
 * opens the WellumarList window, whose searches run the same stored procedure as the direct
 * lookup.
 */
#include "Wellumar.h"

#include "ComponentConnection.h"
#include "ListingSupport.h"
#include "WellumarList.h"

#include "db/Connection.h"

namespace Wellumar {

using components::column;

namespace {
// Every lookup goes through this procedure with mode N, the location and the typed text.
db::Statement itemsAt(const QString& location, const QString& mode, const QString& text) {
    return db::proc(QStringLiteral("BUILD_FILE..spInv_ListItems"), {location, mode, text});
}
}  // namespace

clsListDrugs::clsListDrugs() = default;
clsListDrugs::~clsListDrugs() = default;

bool clsListDrugs::InitConnection(db::Connection* connection) {
    const db::Statement probe = db::sql(QStringLiteral("select count(*) as Items from BUILD_FILE..tbInvMaster"));
    connection_ = components::readableConnection(connection, probe);
    return connection_ != nullptr;
}

QString clsListDrugs::ShowList(const QString& searchText, bool flag, const QString& locationID) {
    db::Connection& connection = components::openConnection(connection_, QStringLiteral("The supply list"));
    const QString location = locationID.trimmed();
    const QString typed = searchText.trimmed();
    // A direct answer needs flag false and a non-empty search; several matches or none fall
    // through to the window.
    if (!flag && !typed.isEmpty()) {
        const db::Recordset rs = connection.open(itemsAt(location, QStringLiteral("N"), typed));
        if (rs.recordCount() == 1) return rs.text("ItemID");
    }
    // The location is captured by value, so each search the user types in the window stays at the
    // same location.
    WellumarList window(connection, [location](const QString& t) { return itemsAt(location, QStringLiteral("N"), t.trimmed()); });
    window.setTitle(listTitle_.isEmpty() ? QStringLiteral("Supplies") : listTitle_);
    window.setSearchText(typed);
    window.setCodeColumn(1);
    window.setColumns({column("ItemName", "Item", 4000), column("ItemID", "Code", 1200),
                       column("Unit", "Unit", 800), column("OnHand", "On Hand", 900),
                       column("SellingPriceIn", "Price", 1100, "#,##0.00")});
    QString code;
    // Leaving the list gives the empty text.
    if (!components::pick(window, code)) return {};
    return code;
}

}  // namespace Wellumar
