#include "Morvane.h"

namespace Morvane {

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

}  // namespace Morvane
