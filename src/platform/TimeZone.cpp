/*
 * Leaves a TZ already set untouched; without /etc/localtime, TZ stays unset.
 */
#include "TimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace platform {

void settleLocalTimeZone() {
    if (qEnvironmentVariableIsSet("TZ")) return;
    if (QFileInfo::exists(QStringLiteral("/etc/localtime"))) qputenv("TZ", ":/etc/localtime");
}

}  // namespace platform
