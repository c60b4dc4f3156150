#pragma once
// A logged-in run of the program on a fresh embedded database (the demo data unless told otherwise),
// started as the program starts, logged in as ANAC, on the workstation's own clock. What it offers
// (arranging and checking rows, the statements sent) is support::Session's.
#include "support/Session.h"

namespace requests_test {

class Session : public support::Session {
public:
    explicit Session(hospital::Data data = hospital::Data::Demo);
};

}  // namespace requests_test
