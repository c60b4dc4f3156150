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
};

// RADIOLOGY..tbRadioOptions of one revenue department. No row: no doctor's fee.
struct SectionOptions {
    bool includeDoctorFee = false;
};

// Both read on the connection it is given.
class SectionRecords {
public:
    explicit SectionRecords(db::Connection& connection) : conn_(connection) {}

    HospitalRecord hospital() const;
    SectionOptions options(const QString& revenueId) const;

private:
    db::Connection& conn_;
};

}  // namespace shell
