#pragma once
// The outside component Wellumar.clsListDrugs.
namespace Wellumar {

class clsListDrugs {
public:
    clsListDrugs();
    ~clsListDrugs();
};

}  // namespace Wellumar
