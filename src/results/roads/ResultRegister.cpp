#include "results/roads/ResultRegister.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace results {

db::Recordset ResultFormats() {
    return SQLConnection().open(db::sql(QStringLiteral("select * from Radiology..tbRadioResultFormat order by [Format]")));
}

db::Recordset ResultPatients(PatientSearchMode mode, const QString& text) {
    return SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_ResultMaster"),
                                         {QString::number(int(mode)), DeptRevenueID, text}));
}

db::Recordset PatientResults(const QString& hospNum) {
    return SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_ResultFile"), {hospNum, DeptRevenueID}));
}

bool RecordFormType(const QString& requestNum, const QString& formType) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("Select * from Radiology..tbKRAVRequest where requestNum = ? "), {requestNum}));
    if (rs.eof()) return false;
    rs.setValue(QStringLiteral("FormType"), formType);
    rs.update();
    return true;
}

}  // namespace results
