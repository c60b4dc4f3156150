#include "SharedLookups.h"

#include "clsLoadExam.h"
#include "clsRadioRevenueCode.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/WaitCursor.h"

#include <memory>

clsRadioRevenueCode& RevenueCodeLookup() {
    static const std::unique_ptr<clsRadioRevenueCode> instance = std::make_unique<clsRadioRevenueCode>();
    return *instance;
}

clsLoadExam& ExamLookup() {
    // Follows the login's current connection, so it serves on after a lock and unlock.
    static const std::unique_ptr<clsLoadExam> instance = std::make_unique<clsLoadExam>();
    return *instance;
}

db::Recordset openWaiting(const db::Statement& statement) {
    const vb::WaitCursor wait;
    return SQLConnection().open(statement);
}
