/*
 * Reads three lists over the one borrowed connection: the active departments' codes joined to
 * their names, the whole mark-up table, and a nursing request's lines, which a stored procedure
 * returns for one admission or OPD number.
 */
#include "charges/ChargeLists.h"

#include "db/Connection.h"

namespace charges {

QStringList ChargeLists::departmentLegend() const {
    db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where OBActive = 'Y'")));
    QStringList out;
    // An empty result gives an empty list, not an error.
    for (; !rs.eof(); rs.moveNext()) out << rs.text(QStringLiteral("RevenueID")) + QStringLiteral("-") + rs.text(QStringLiteral("ItemName"));
    return out;
}

db::Recordset ChargeLists::markups() const { return conn_.open(db::sql(QStringLiteral("Select * from Build_file..tbcoMarkup"))); }

db::Recordset ChargeLists::nursingRequestLines(const QString& idNum) const {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), {idNum}));
}

}  // namespace charges
