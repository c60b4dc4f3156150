#pragma once
// The outside component Ferrago.clsFerrago.
namespace Ferrago {

class clsFerrago {
public:
    clsFerrago();
    ~clsFerrago();
};

}  // namespace Ferrago
