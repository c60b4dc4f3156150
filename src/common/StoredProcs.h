#pragma once
// Shared statements of the module StoredProcs.
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

// The database server's date as "mm/dd/yyyy" (by the program's connection, or the one given).
QString GetServerDateText();
QString GetServerDateText(db::Connection& connection);
// Fills DefaultRadiologistCode and DefaultRadiologistName.
void LoadDefaultRadiologist();
// "RADIOLOGY..spRadio_CheckPending 'WC'".
db::Statement PendingRequestsQuery();
