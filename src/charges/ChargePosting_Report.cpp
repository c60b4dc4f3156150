#include "charges/ChargePosting.h"

#include "db/Connection.h"

// A save that charges nothing: the lines are only reported to the nursing station.
namespace charges {

void ChargePosting::reportWithoutCharge(const std::vector<ChargeItem>& lines, bool claimWardRequests) {
    db::retrySave(conn_, [&] {
        // What the reports claim is read afresh under each attempt's transaction.
        pendingWard_.reset();
        for (const ChargeItem& l : lines) {
            // A ward request is answered by one workstation only: the one whose claim goes first.
            if (claimWardRequests) claimWardRequest(l);
            reportToNurses(l);
        }
    });
}

}  // namespace charges
