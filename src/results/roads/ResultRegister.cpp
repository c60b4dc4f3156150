/*
 * The queries of the result roads, all run over one borrowed connection: three return recordsets
 * for the lists, and RecordFormType writes a format code onto a request row.
 */
#include "results/roads/ResultRegister.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace results {

db::Recordset ResultRegister::ResultFormats() const {
    return connection_.open(db::sql(QStringLiteral("select * from Radiology..tbRadioResultFormat order by [Format]")));
}

db::Recordset ResultRegister::ResultPatients(PatientSearchMode mode, const QString& text) const {
    // The mode goes as its enum number in text, e.g. LastName as "1", followed by the section's
    // revenue ID from the session.
    return connection_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_ResultMaster"),
                                     {QString::number(int(mode)), session().DeptRevenueID, text}));
}

db::Recordset ResultRegister::PatientResults(const QString& hospNum) const {
    return connection_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_ResultFile"), {hospNum, session().DeptRevenueID}));
}

bool ResultRegister::RecordFormType(const QString& requestNum, const QString& formType) const {
    db::Recordset rs = connection_.open(
        db::sql(QStringLiteral("Select * from Radiology..tbKRAVRequest where requestNum = ? "), {requestNum}));
    if (rs.eof()) return false;
    // The write goes through the opened recordset's current row, the first one the query matched.
    rs.setValue(QStringLiteral("FormType"), formType);
    rs.update();
    return true;
}

}  // namespace results
