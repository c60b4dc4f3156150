#pragma once
// The outside component Ostravin.clsDrug.
namespace Ostravin {

class clsDrug {
public:
    clsDrug();
    ~clsDrug();
};

}  // namespace Ostravin
