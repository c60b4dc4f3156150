#include "Ferrago.h"

namespace Ferrago {

clsFerrago::clsFerrago() = default;
clsFerrago::~clsFerrago() = default;

}  // namespace Ferrago
