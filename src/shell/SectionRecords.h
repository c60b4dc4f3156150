#pragma once
// The section's own records that the start-up reads: the hospital record and the section's options.
#include <QString>

namespace db { class Connection; }

namespace shell {

// PATIENT_DATA..tbHospitalInfo. A store without the record gives empty texts, which the rest of
// the program takes in its stride.
struct HospitalRecord {
    QString company;
    QString address;
    QString title;
    QString clientName;

    static HospitalRecord read(db::Connection& conn);
};

// RADIOLOGY..tbRadioOptions of one revenue department. No row: no doctor's fee.
struct SectionOptions {
    bool includeDoctorFee = false;

    static SectionOptions read(db::Connection& conn, const QString& revenueId);
};

}  // namespace shell
