#include "Ostravin.h"

namespace Ostravin {

clsDrug::clsDrug() = default;
clsDrug::~clsDrug() = default;

}  // namespace Ostravin
