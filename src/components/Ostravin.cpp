#include "Ostravin.h"

#include "db/Connection.h"

namespace Ostravin {

clsDrug::clsDrug() : drug_(*this) {}
clsDrug::~clsDrug() = default;

bool clsDrug::InitConnect(db::Connection* connection) {
    connection_ = connection;
    return connection_ != nullptr;
}

bool clsDrugItem::SearchDrug(const QString&, const QString&) { return false; }

void clsDrugItem::AppendStockCard(const QString&, const QString&, const QString&, const QString&, const QString&, double,
                                  int, double, const QString&, const QString&, const QString&, const QString&,
                                  const QString&, const QString&, int, const QString&, const QString&, const QString&,
                                  const QVariant&, const QVariant&, const QVariant&, const QString&) {}

}  // namespace Ostravin
