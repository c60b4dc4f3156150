#pragma once
// Shared statements of the module StoredProcs, on the connection they are given.
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

class StoredProcs {
public:
    explicit StoredProcs(db::Connection& connection) : conn_(connection) {}

    // The database server's date as "mm/dd/yyyy".
    QString GetServerDateText() const;
    // Fills DefaultRadiologistCode and DefaultRadiologistName.
    void LoadDefaultRadiologist() const;
    // "RADIOLOGY..spRadio_CheckPending 'WC'".
    static db::Statement PendingRequestsQuery();

private:
    db::Connection& conn_;
};
