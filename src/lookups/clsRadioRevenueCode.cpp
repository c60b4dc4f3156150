/*
 * Looks up a request line's department through one stored procedure whose second argument picks
 * the use: "1" fetches a code's rows, "2" returns a RecCount, and "0" with a slot feeds the
 * frmSearch pick list. A code without exactly one row opens that list, and the picked code is
 * fetched again; copyDepartment fills the shared members.
 */
#include "clsRadioRevenueCode.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "frmSearch.h"
#include "vb/Dialogs.h"

namespace {
db::Statement revenueCodes(const QString& mode, const QVariant& text) {
    // The session's department revenue ID is always the first argument, so every lookup stays
    // within that department.
    return db::proc(QStringLiteral("radiology..spRadio_SearchRevenueCodes"), {session().DeptRevenueID, mode, text});
}
}  // namespace

db::Statement clsRadioRevenueCode::SearchCount() { return revenueCodes(QStringLiteral("2"), SearchCriteria()); }
// The empty slot is where frmSearch binds the text typed in its box.
db::Statement clsRadioRevenueCode::SearchQuery() { return revenueCodes(QStringLiteral("0"), db::slot()); }

bool clsRadioRevenueCode::Validate(const QString& typedCode) {
    db::Recordset rs = connection_.open(revenueCodes(QStringLiteral("1"), typedCode));
    if (rs.recordCount() != 1) {
        const db::Recordset count = connection_.open(revenueCodes(QStringLiteral("2"), typedCode));
        // A count with no row or a RecCount of zero or less ends with the message and false,
        // without opening the list.
        if (count.isEmpty() || count.number("RecCount") <= 0) {
            vb::MsgBox(QStringLiteral("Item does not exists."), vb::vbExclamation);
            return false;
        }
        frmSearch list;
        list.setSearchCaption(SearchCaption());
        list.setCriteria(typedCode);
        list.setQuery(SearchQuery());
        vb::showModal(&list);
        if (!list.Valid()) return false;
        // The picked code is fetched again, and an empty result still returns false.
        rs = connection_.open(revenueCodes(QStringLiteral("1"), list.ResultCode()));
        if (rs.isEmpty()) return false;
    }
    rs.moveFirst();
    copyDepartment(rs);
    // Only this path takes the inventory code.
    InventoryCode_ = rs.text("InvCode");
    return true;
}

void clsRadioRevenueCode::FillUpProperty(const QString& itemCode) {
    const db::Recordset rs = connection_.open(
        db::proc(QStringLiteral("radiology..spCash_SearchRevenueCodes"), {session().DeptRevenueID, QStringLiteral("1"), itemCode}));
    if (rs.isEmpty()) return;  // nothing to copy
    copyDepartment(rs);
}

void clsRadioRevenueCode::copyDepartment(const db::Recordset& rs) {
    RevenueID_ = rs.text("RevenueID");
    Revenue_ = rs.text("Revenue");
    WithItems_ = rs.text("WithItems");
    AccountCode_ = rs.text("AccountCode");
    GroupCode_ = rs.text("GroupCode");
    SearchInventory_ = rs.boolean("SearchInventory");
    LocationID_ = rs.text("LocationID");
    CashCommunication_ = rs.boolean("CashCommunication");
}
