/*
 * Holds the shell-supplied opener of the in-patient cash entry in a function-local static; opening
 * throws Unavailable until one is set.
 */
#include "charges/CashHandOver.h"

#include "db/Error.h"

namespace charges {

namespace {

std::function<void(QWidget*, const CashHandOver&)>& inPatientCashEntry() {
    static std::function<void(QWidget*, const CashHandOver&)> open;
    return open;
}

}  // namespace

void setInPatientCashEntry(std::function<void(QWidget*, const CashHandOver&)> open) { inPatientCashEntry() = std::move(open); }

void openInPatientCashEntry(QWidget* parent, const CashHandOver& handOver) {
    // An empty opener, never set or set empty, throws here.
    if (!inPatientCashEntry())
        throw db::Error(QStringLiteral("The in-patient request entry is not available in this version."), db::ErrorKind::Unavailable);
    inPatientCashEntry()(parent, handOver);
}

}  // namespace charges
