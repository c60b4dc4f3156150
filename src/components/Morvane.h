#pragma once
// The outside component Morvane.clsCodeSearch.
namespace Morvane {

class clsCodeSearch {
public:
    clsCodeSearch();
    ~clsCodeSearch();
};

}  // namespace Morvane
