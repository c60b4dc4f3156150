#include "Wellumar.h"

namespace Wellumar {

clsListDrugs::clsListDrugs() = default;
clsListDrugs::~clsListDrugs() = default;

}  // namespace Wellumar
