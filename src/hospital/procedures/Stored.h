#pragma once
// What the stand-in's procedures share: the most rows a list procedure gives, and a moment in the
// form the stand-in stores it ("yyyy-MM-dd HH:mm:ss").
#include "db/Procedures.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

// The stand-in's own messages ("nestovia.standin"): what it mends in a store made by an earlier
// release, and the records it leaves alone rather than write over another's.
Q_DECLARE_LOGGING_CATEGORY(logStandIn)

namespace hospital::stored {

inline constexpr int kListLimit = 500;
inline QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// The server's now, stored.
inline QString now() { return stamp(db::serverNow()); }
// A patient's names as one text, "LAST, FIRST MIDDLE", of a row with LastName, FirstName and
// MiddleName: for telling whether two records name the same patient.
inline constexpr const char* kFullName =
    "trim(ifnull(trim(LastName), '') || ', ' || ifnull(trim(FirstName), '') || ' ' || ifnull(trim(MiddleName), ''))";

}  // namespace hospital::stored
