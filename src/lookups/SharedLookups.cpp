#include "SharedLookups.h"

#include "clsLoadExam.h"
#include "clsRadioRevenueCode.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/WaitCursor.h"

#include <memory>

namespace {
// A shared lookup runs on the login's connection. Unlocking the computer replaces the login and its
// connection, so the first use after it makes the lookup again on the new connection; until then
// the same instance serves every caller.
template <class Lookup>
class SharedLookup {
public:
    Lookup& get() {
        db::Connection& conn = SQLConnection();
        if (!lookup_ || madeOn_ != &conn) {
            lookup_ = std::make_unique<Lookup>(conn);
            madeOn_ = &conn;
        }
        return *lookup_;
    }

private:
    std::unique_ptr<Lookup> lookup_;
    const db::Connection* madeOn_ = nullptr;
};
}  // namespace

clsRadioRevenueCode& RevenueCodeLookup() {
    static SharedLookup<clsRadioRevenueCode> shared;
    return shared.get();
}

clsLoadExam& ExamLookup() {
    static SharedLookup<clsLoadExam> shared;
    return shared.get();
}

db::Recordset openWaiting(const db::Statement& statement) {
    const vb::WaitCursor wait;
    return SQLConnection().open(statement);
}
