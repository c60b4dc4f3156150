#pragma once
// What the stand-in's procedures share: the most rows a list procedure gives, and a moment in the
// form the stand-in stores it ("yyyy-MM-dd HH:mm:ss").
#include "db/Procedures.h"

#include <QDateTime>
#include <QString>

namespace hospital::stored {

inline constexpr int kListLimit = 500;
inline QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// The server's now, stored.
inline QString now() { return stamp(db::serverNow()); }

}  // namespace hospital::stored
