/*
 * Reads the hospital record and one revenue department's options through the held connection. An
 * empty result set gives default values: empty texts for the hospital, and no doctor's fee.
 */
#include "SectionRecords.h"

#include "db/Connection.h"

namespace shell {

HospitalRecord SectionRecords::hospital() const {
    db::Recordset info = conn_.open(db::sql(QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo")));
    if (info.isEmpty()) return {};
    return {info.text("Company"), info.text("Address1"), info.text("Title"), info.text("ClientName")};
}

SectionOptions SectionRecords::options(const QString& revenueId) const {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = ?"), {revenueId}));
    return {!rs.isEmpty() && rs.boolean("IncludeDoctorFee")};
}

}  // namespace shell
