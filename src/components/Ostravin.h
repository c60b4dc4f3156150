#pragma once
// The outside component Ostravin.clsDrug: the drug component (DrugInfo). Its Drug object finds a
// supply item at an inventory location, gives its name and selling price, and posts stock-card
// movements.
#include "vb/Money.h"

#include <QString>
#include <QVariant>

namespace db { class Connection; }

namespace Ostravin {

// The inventory side of the item found last.
struct clsInvent {
    QString ItemID, LocationID;
    Money SellingPriceIn;       // price charged to a patient (an in-patient), to the centavo
    Money SellingPriceOut;      // price charged to an out-patient
    double OnHand = 0;          // stock at the location
};

class clsDrug;

// The drug object of the component.
class clsDrugItem {
public:
    // True when the item exists at the location; DrugName and Invent then describe it. False
    // leaves them as they were.
    bool SearchDrug(const QString& itemCode, const QString& locationID);

    QString DrugName() const { return drugName_; }
    QString DrugCode() const { return invent_.ItemID; }
    bool Status() const { return inactive_; }  // true for an inactive item
    const clsInvent& Invent() const { return invent_; }

    // Posts one stock-card movement. The values in the order the program passes them:
    //  1 hospital number, 2 admission number, 3 item code, 4 date and time "MM/dd/yyyy hh:mm",
    //  5 charge-slip number, 6 quantity, 7 quantity returned (0), 8 amount, 9 employee code,
    // 10 dosage frequency ("PRN"), 11 dosage, 12 location ID, 13 remarks, 14 room number,
    // 15 discount (0), 16 stock location ("CS" or "PH"), 17 issuing stock location,
    // 18 request number, 19 to 21 not used (pass {}), 22 movement kind ("O" out-patient issue).
    // Posted on the component's connection (see the free AppendStockCard below). A movement that
    // cannot be stored throws db::Error.
    void AppendStockCard(const QString& hospNum, const QString& idNum, const QString& itemId,
                         const QString& transDate, const QString& refNum, const Decimal& quantity, int quantityReturned,
                         Money amount, const QString& userId, const QString& frequency, const QString& dosage,
                         const QString& locationId, const QString& remarks, const QString& roomId, int discount,
                         const QString& stockLocation, const QString& issuingLocation, const QString& requestNum,
                         const QVariant& unused19, const QVariant& unused20, const QVariant& unused21,
                         const QString& movementKind);

private:
    friend class clsDrug;
    explicit clsDrugItem(clsDrug& owner) : owner_(owner) {}
    clsDrug& owner_;
    QString drugName_;
    bool inactive_ = false;
    clsInvent invent_;
};

// The same movement posted on `connection`: a save's own, so that the card is part of the save
// (its transaction, its locks) and not of the login's connection. The quantity and the amount go
// as text, as the program sends every value.
void AppendStockCard(db::Connection& connection, const QString& hospNum, const QString& idNum, const QString& itemId,
                     const QString& transDate, const QString& refNum, const Decimal& quantity, int quantityReturned,
                     Money amount, const QString& userId, const QString& frequency, const QString& dosage,
                     const QString& locationId, const QString& remarks, const QString& roomId, int discount,
                     const QString& stockLocation, const QString& issuingLocation, const QString& requestNum,
                     const QVariant& unused19, const QVariant& unused20, const QVariant& unused21,
                     const QString& movementKind);

class clsDrug {
public:
    clsDrug();
    ~clsDrug();
    clsDrug(const clsDrug&) = delete;
    clsDrug& operator=(const clsDrug&) = delete;

    // Takes the connection (the login's; not owned) and checks that the inventory can be read on
    // it; false when it cannot.
    bool InitConnect(db::Connection* connection);

    clsDrugItem& Drug() { return drug_; }
    const clsDrugItem& Drug() const { return drug_; }

    db::Connection* connection() const { return connection_; }

private:
    db::Connection* connection_ = nullptr;
    clsDrugItem drug_;
};

}  // namespace Ostravin
