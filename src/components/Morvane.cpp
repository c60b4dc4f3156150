#include "Morvane.h"

#include "db/Connection.h"

namespace Morvane {

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

void clsCodeSearch::Initialize_Classes() {}
bool clsCodeSearch::SearchListing(const QString&, int) { return false; }

}  // namespace Morvane
