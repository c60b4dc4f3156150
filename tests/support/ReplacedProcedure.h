#pragma once
// A stored procedure of the stand-in replaced for one test: the guard puts back what was
// registered under the name before (or removes the name when nothing was), also when the test
// fails half-way, so the next test of the same program meets the hospital's own procedure.
//
//     support::ReplacedProcedure hmo("RADIOLOGY..Radiology_CheckIfHMO", 1, 1, [&](db::ProcCall&) { ... });
#include "db/Procedures.h"

#include <optional>

namespace support {

class ReplacedProcedure {
public:
    ReplacedProcedure(const QString& fullName, int minArgs, int maxArgs, db::ProcFn fn)
        : name_(fullName), previous_(db::registeredProcedure(fullName)) {
        db::registerProcedure(fullName, minArgs, maxArgs, std::move(fn));
    }
    ~ReplacedProcedure() {
        if (previous_) db::registerProcedure(previous_->fullName, previous_->minArgs, previous_->maxArgs, previous_->fn);
        else db::unregisterProcedure(name_);
    }
    ReplacedProcedure(const ReplacedProcedure&) = delete;
    ReplacedProcedure& operator=(const ReplacedProcedure&) = delete;

private:
    QString name_;
    std::optional<db::RegisteredProcedure> previous_;
};

}  // namespace support
