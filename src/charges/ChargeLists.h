#pragma once
// The lists the request-entry windows read besides the lines: the departments a line may use
// (the legend), the holiday mark-ups, and the lines of a nursing-station request.
#include "db/Recordset.h"

#include <QStringList>

namespace requests::ChargeLists {

// "RevenueID-ItemName" of the departments active for the section, in the table's order.
QStringList departmentLegend();
// The mark-up table, as the mark-up list binds it.
db::Recordset markups();
// The lines of the nursing-station request of an admission or OPD number, as the grid binds them.
db::Recordset nursingRequestLines(const QString& idNum);

}  // namespace requests::ChargeLists
