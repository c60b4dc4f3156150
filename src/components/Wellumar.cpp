#include "Wellumar.h"

#include "db/Connection.h"

namespace Wellumar {

clsListDrugs::clsListDrugs() = default;
clsListDrugs::~clsListDrugs() = default;

bool clsListDrugs::InitConnection(db::Connection* connection) {
    connection_ = connection;
    return connection_ != nullptr;
}
QString clsListDrugs::ShowList(const QString&, bool, const QString&) { return {}; }

}  // namespace Wellumar
