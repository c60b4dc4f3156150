#include "Wellumar.h"

#include "ListingSupport.h"
#include "WellumarList.h"

#include "db/Connection.h"

namespace Wellumar {

namespace {
db::Statement itemsAt(const QString& location, const QString& mode, const QString& text) {
    return db::proc(QStringLiteral("BUILD_FILE..spInv_ListItems"), {location, mode, text});
}
}  // namespace

clsListDrugs::clsListDrugs() = default;
clsListDrugs::~clsListDrugs() = default;

bool clsListDrugs::InitConnection(db::Connection* connection) {
    connection_ = nullptr;
    if (!connection || !connection->isOpen()) return false;
    try {
        connection->open(db::sql(QStringLiteral("select count(*) as Items from BUILD_FILE..tbInvMaster")));
    } catch (const db::Error&) {
        return false;
    }
    connection_ = connection;
    return true;
}

QString clsListDrugs::ShowList(const QString& searchText, bool flag, const QString& locationID) {
    if (!connection_ || !connection_->isOpen())
        throw db::Error(QStringLiteral("The supply list has no open connection to the hospital databases."));
    const QString location = locationID.trimmed();
    const QString typed = searchText.trimmed();
    if (!flag && !typed.isEmpty()) {
        const db::Recordset rs = connection_->open(itemsAt(location, QStringLiteral("N"), typed));
        if (rs.recordCount() == 1) return rs.text("ItemID");
    }
    WellumarList window(*connection_, [location](const QString& t) { return itemsAt(location, QStringLiteral("N"), t.trimmed()); });
    window.setTitle(listTitle_.isEmpty() ? QStringLiteral("Supplies") : listTitle_);
    window.setSearchText(typed);
    window.setCodeColumn(1);
    window.setColumnWidths({4000, 1200, 800, 900, 1100});
    QString code;
    if (!components::pick(window, code)) return {};
    return code;
}

}  // namespace Wellumar
