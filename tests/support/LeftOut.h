#pragma once
// The stand-in made to do less, as a hospital's server may: the extras named (see hospital::Extra)
// are left out of its procedures while the guard lives, also when the test fails half-way.
//
//     support::LeftOut less{hospital::Extra::TakenLineUnlisted};
#include "hospital/Hospital.h"

#include <initializer_list>

namespace support {

class LeftOut {
public:
    LeftOut(std::initializer_list<hospital::Extra> extras) {
        unsigned mask = 0;
        for (hospital::Extra e : extras) mask |= unsigned(e);
        before_ = hospital::setLeftOut(mask);
    }
    ~LeftOut() { hospital::setLeftOut(before_); }
    LeftOut(const LeftOut&) = delete;
    LeftOut& operator=(const LeftOut&) = delete;

private:
    unsigned before_ = 0;
};

}  // namespace support
