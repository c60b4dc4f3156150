#include "SectionRecords.h"

#include "db/Connection.h"

namespace shell {

HospitalRecord HospitalRecord::read(db::Connection& conn) {
    db::Recordset info = conn.open(db::sql(QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo")));
    if (info.isEmpty()) return {};
    return {info.text("Company"), info.text("Address1"), info.text("Title"), info.text("ClientName")};
}

SectionOptions SectionOptions::read(db::Connection& conn, const QString& revenueId) {
    db::Recordset options = conn.open(db::sql(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = ?"), {revenueId}));
    return {!options.isEmpty() && options.boolean("IncludeDoctorFee")};
}

}  // namespace shell
