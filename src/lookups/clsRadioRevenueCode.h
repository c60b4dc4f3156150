#pragma once
// The department (revenue code) lookup of a request line, with the pick list "Revenue Codes".
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; class Recordset; }

class clsRadioRevenueCode {
public:
    explicit clsRadioRevenueCode(db::Connection& connection) : connection_(connection) {}

    // True when the code names exactly one department or the user picked one; false after
    // "Item does not exists." or a cancelled list, the members keeping the previous department.
    bool Validate(const QString& typedCode);
    // Loads a department by code through the cash department search (nothing in the program uses it).
    void FillUpProperty(const QString& itemCode);

    QString RevenueID() const { return RevenueID_; }
    QString Revenue() const { return Revenue_; }
    QString WithItems() const { return WithItems_; }
    QString AccountCode() const { return AccountCode_; }
    QString GroupCode() const { return GroupCode_; }
    // The pick list's count and list statements, its caption and its first search text: the same
    // for every instance, so they need no connection.
    static db::Statement SearchCount();
    static db::Statement SearchQuery();
    static QString SearchCaption() { return QStringLiteral("Revenue Codes"); }
    static QString SearchCriteria() { return {}; }
    bool SearchInventory() const { return SearchInventory_; }
    QString LocationID() const { return LocationID_; }
    bool CashCommunication() const { return CashCommunication_; }
    QString InventoryCode() const { return InventoryCode_; }

private:
    // The department's columns; only Validate takes the inventory code as well, FillUpProperty
    // leaves it as it was.
    void copyDepartment(const db::Recordset& rs);

    db::Connection& connection_;
    QString RevenueID_, Revenue_, WithItems_, AccountCode_, GroupCode_, LocationID_, InventoryCode_;
    bool SearchInventory_ = false, CashCommunication_ = false;
};
