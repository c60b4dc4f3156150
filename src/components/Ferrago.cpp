#include "Ferrago.h"

#include "db/Connection.h"

namespace Ferrago {

clsFerrago::clsFerrago() = default;
clsFerrago::~clsFerrago() = default;

void clsFerrago::Initialize_Classes() {}
bool clsFerrago::PatientListing(const QString& searchText, int listingCode, bool flag) { return listing(searchText, listingCode, flag); }
bool clsFerrago::SearchListing(const QString& searchText, int listingCode, bool flag) { return listing(searchText, listingCode, flag); }
bool clsFerrago::FileNumFound(const QString&) { return false; }
bool clsFerrago::listing(const QString&, int, bool) { return false; }

}  // namespace Ferrago
