/*
 * Gives access to inventory drug items. clsDrug keeps the connection pointer, which InitConnect
 * sets only after a probe query. The single clsDrugItem it owns holds a reference back to it and
 * asks it for the connection at every call. SearchDrug runs one procedure and copies the first row
 * into the name, the inventory fields and the inactive flag. The member AppendStockCard forwards
 * to the free function on the owner's connection. The free function runs the stock-card procedure
 * inside a transaction on whatever connection it is given. Until InitConnect succeeds the owner's
 * connection stays null.
 */
#include "Ostravin.h"

#include "ComponentConnection.h"

#include "db/Connection.h"

namespace Ostravin {

// drug_ only stores the reference to *this. clsDrug can be neither copied nor moved, since copying
// is deleted and no move is declared, so that reference stays tied to this object.
clsDrug::clsDrug() : drug_(*this) {}
clsDrug::~clsDrug() = default;

// connection_ takes whatever readableConnection returns, so a failed probe also drops a connection
// stored by an earlier call.
bool clsDrug::InitConnect(db::Connection* connection) {
    const db::Statement probe = db::sql(QStringLiteral("select count(*) as Items from BUILD_FILE..tbInvStock"));
    connection_ = components::readableConnection(connection, probe);
    return connection_ != nullptr;
}

namespace {
// clsDrugItem has no connection of its own, only its owner, so both of its methods reach the
// database through this helper.
db::Connection& connectionOf(const clsDrug& owner) {
    return components::openConnection(owner.connection(), QStringLiteral("The drug information"));
}
}  // namespace

bool clsDrugItem::SearchDrug(const QString& itemCode, const QString& locationID) {
    // Both codes are trimmed before they are sent, so " A01 " and "A01" look up the same item.
    const db::Recordset rs = connectionOf(owner_).open(
        db::proc(QStringLiteral("BUILD_FILE..spInv_SearchDrug"), {itemCode.trimmed(), locationID.trimmed()}));
    // With no row, the method returns before any member is written, so the item found before stays
    // described.
    if (rs.isEmpty()) return false;
    drugName_ = rs.text("ItemName");
    invent_.ItemID = rs.text("ItemID");
    invent_.LocationID = rs.text("LocationID");
    invent_.SellingPriceIn = Money::fromDouble(rs.number("SellingPriceIn"));
    invent_.SellingPriceOut = Money::fromDouble(rs.number("SellingPriceOut"));
    // Only a Status of "I", after trimming and in either case, marks the item inactive. For
    // example " i " is inactive, while "A" or an empty status is active.
    inactive_ = rs.text("Status").trimmed().compare(QStringLiteral("I"), Qt::CaseInsensitive) == 0;
    // Read as a plain double, not rounded to the centavo like the prices.
    invent_.OnHand = rs.number("OnHand");
    return true;
}

// Posts on the owner's connection, so the card is not part of any save running on another
// connection.
void clsDrugItem::AppendStockCard(const QString& hospNum, const QString& idNum, const QString& itemId,
                                  const QString& transDate, const QString& refNum, const Decimal& quantity, int quantityReturned,
                                  Money amount, const QString& userId, const QString& frequency, const QString& dosage,
                                  const QString& locationId, const QString& remarks, const QString& roomId, int discount,
                                  const QString& stockLocation, const QString& issuingLocation, const QString& requestNum,
                                  const QVariant& unused19, const QVariant& unused20, const QVariant& unused21,
                                  const QString& movementKind) {
    Ostravin::AppendStockCard(connectionOf(owner_), hospNum, idNum, itemId, transDate, refNum, quantity, quantityReturned, amount,
                              userId, frequency, dosage, locationId, remarks, roomId, discount, stockLocation, issuingLocation,
                              requestNum, unused19, unused20, unused21, movementKind);
}

void AppendStockCard(db::Connection& c, const QString& hospNum, const QString& idNum, const QString& itemId,
                     const QString& transDate, const QString& refNum, const Decimal& quantity, int quantityReturned,
                     Money amount, const QString& userId, const QString& frequency, const QString& dosage,
                     const QString& locationId, const QString& remarks, const QString& roomId, int discount,
                     const QString& stockLocation, const QString& issuingLocation, const QString& requestNum,
                     const QVariant& unused19, const QVariant& unused20, const QVariant& unused21,
                     const QString& movementKind) {
    // The movement and the stock it changes go together or not at all (inside a save: with it).
    db::Transaction t(c);
    // Every value goes as text or as the QVariant passed in. Quantity and amount are sent through
    // toText, and the integer quantity returned and discount through QString::number.
    c.execute(db::proc(QStringLiteral("BUILD_FILE..spInv_AppendStockCard"),
                       {hospNum, idNum, itemId, transDate, refNum, quantity.toText(), QString::number(quantityReturned),
                        amount.toText(), userId, frequency, dosage, locationId, remarks, roomId, QString::number(discount),
                        stockLocation, issuingLocation, requestNum, unused19, unused20, unused21, movementKind}));
    // Reached only when execute did not throw. An exception skips the commit and leaves the open
    // transaction to t's destructor.
    t.commit();
}

}  // namespace Ostravin
