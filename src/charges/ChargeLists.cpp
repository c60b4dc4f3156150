#include "charges/ChargeLists.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace requests::ChargeLists {

QStringList departmentLegend() {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where OBActive = 'Y'")));
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) out << rs.text(QStringLiteral("RevenueID")) + QStringLiteral("-") + rs.text(QStringLiteral("ItemName"));
    return out;
}

db::Recordset markups() { return SQLConnection().open(db::sql(QStringLiteral("Select * from Build_file..tbcoMarkup"))); }

db::Recordset nursingRequestLines(const QString& idNum) {
    return SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequestByIdNum"), {idNum}));
}

}  // namespace requests::ChargeLists
