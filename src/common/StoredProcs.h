#pragma once
// Shared statements of the module StoredProcs.
#include "db/Statement.h"

#include <QString>

// The database server's date as "mm/dd/yyyy".
QString GetServerDateText();
// Fills DefaultRadiologistCode and DefaultRadiologistName.
void LoadDefaultRadiologist();
// "RADIOLOGY..spRadio_CheckPending 'WC'".
db::Statement PendingRequestsQuery();
