/*
 * Builds the registered out-patients procedure call with the current-only flag, the search kind's
 * number and the searched text.
 */
#include "RegisteredOutpatients.h"

namespace RegisteredOutpatients {

db::Statement List(Registrations registrations, SearchBy by, const QString& text) {
    const QString current = registrations == Registrations::CurrentOnly ? QStringLiteral("1") : QStringLiteral("0");
    return db::proc(QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD"), {current, QString::number(int(by)), text});
}

}  // namespace RegisteredOutpatients
