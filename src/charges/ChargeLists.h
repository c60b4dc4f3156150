#pragma once
// The lists the request-entry windows read besides the lines: the departments a line may use
// (the legend), the holiday mark-ups, and the lines of a nursing-station request.
#include "db/Recordset.h"

#include <QStringList>

namespace db { class Connection; }

namespace charges {

class ChargeLists {
public:
    explicit ChargeLists(db::Connection& connection) : conn_(connection) {}

    // "RevenueID-ItemName" of the departments active for the section, in the table's order.
    QStringList departmentLegend() const;
    // The mark-up table, as the mark-up list binds it.
    db::Recordset markups() const;
    // The lines of the nursing-station request of an admission or OPD number, as the grid binds them.
    db::Recordset nursingRequestLines(const QString& idNum) const;

private:
    db::Connection& conn_;
};

}  // namespace charges
