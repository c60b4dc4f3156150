#pragma once
// The small routines the request and charge entry shares: the charge-slip work table, the
// account text, the already-charged warning. The charge-slip number is ChargeSlipCounter's; a
// save of lines and their stock cards are ChargePosting's.
#include <QString>

namespace db { class Connection; }

namespace charges {

class ChargeRoutines {
public:
    explicit ChargeRoutines(db::Connection& connection) : conn_(connection) {}

    // Empties the current user's rows of the charge-slip work table REPORTS..tbChargeSlip.
    void ClearChargeSlipWork();
    // AccountNum + " - " + Company of the first account the key finds; empty when none.
    QString GetAccountText(const QString& key);
    // Warns ("WARNING!") when the patient already has a charge of this item; changes nothing.
    void WarnIfAlreadyCharged(const QString& idNum, const QString& revenueID, const QString& itemCode,
                              const QString& itemName);

private:
    db::Connection& conn_;
};

}  // namespace charges
