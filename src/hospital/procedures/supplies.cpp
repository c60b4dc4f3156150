// Procedures of the supply list and drug components: items kept at an inventory location, one
// item with its selling price, and the stock card.
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::kListLimit;

// BUILD_FILE..spInv_ListItems 'location','mode','text': items kept at a location; mode "N" names
// beginning with the text, "=" the item code itself.
const db::ProcedureRegistrar listItems("BUILD_FILE..spInv_ListItems", 3, 3, [](db::ProcCall& c) {
    const QString head = QStringLiteral(
        "select m.ItemName, m.ItemID, m.Unit, s.OnHand, s.SellingPriceIn "
        "from BUILD_FILE.tbInvMaster m join BUILD_FILE.tbInvStock s on s.ItemID = m.ItemID and s.LocationID = ?2 "
        "where ifnull(m.Status, 'A') = 'A' and ");
    if (c.trimmed(1) == QLatin1String("="))
        return c.query(head + QStringLiteral("m.ItemID = ?1"), {c.trimmed(2), c.trimmed(0)});
    return c.query(head + QStringLiteral("m.ItemName >= ?1 and m.ItemName < ?1 || char(1114111) order by m.ItemName limit %1")
                              .arg(kListLimit),
                   {c.trimmed(2), c.trimmed(0)});
});

// BUILD_FILE..spInv_SearchDrug 'item','location': one item kept at a location.
const db::ProcedureRegistrar searchDrug("BUILD_FILE..spInv_SearchDrug", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select m.ItemID, m.ItemName, m.Status, s.LocationID, s.SellingPriceIn, s.OnHand, "
                                  "ifnull(o.SellingPriceOut, s.SellingPriceIn) as SellingPriceOut "
                                  "from BUILD_FILE.tbInvMaster m join BUILD_FILE.tbInvStock s on s.ItemID = m.ItemID "
                                  "left join BUILD_FILE.tbInvStockPriceOut o on o.LocationID = s.LocationID and o.ItemID = s.ItemID "
                                  "where m.ItemID = ?1 and s.LocationID = ?2"),
                   {c.trimmed(0), c.trimmed(1)});
});

// BUILD_FILE..spInv_AppendStockCard with the 22 values of a movement (see Ostravin.h): records
// the movement and takes its quantity off the stock of the location (a negative quantity puts it
// back).
const db::ProcedureRegistrar appendStockCard("BUILD_FILE..spInv_AppendStockCard", 22, 22, [](db::ProcCall& c) {
    QVariantList v;
    for (int i = 0; i < 22; ++i) {
        if (i == 18 || i == 19 || i == 20) continue;  // not used
        v << c.value(i);
    }
    v << db::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The movement's date comes as "MM/dd/yyyy hh:mm"; it is kept in the stored form.
    const QDateTime when = QDateTime::fromString(c.trimmed(3), QStringLiteral("MM/dd/yyyy HH:mm"));
    if (when.isValid()) v[3] = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.exec(QStringLiteral("insert into BUILD_FILE.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                          "QtyReturned, Amount, UserID, Frequency, Dosage, LocationID, Remarks, RoomID, Discount, "
                          "StockLocation, IssuingLocation, RequestNum, MovementKind, PostedDate) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           v);
    c.exec(QStringLiteral("update BUILD_FILE.tbInvStock set OnHand = ifnull(OnHand, 0) - ? where ItemID = ? and LocationID = ?"),
           {c.number(5), c.trimmed(2), c.trimmed(11)});
    return db::Recordset();
});

}  // namespace
