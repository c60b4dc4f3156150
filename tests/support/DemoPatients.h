#pragma once
// The demo store's patients as the charge windows and the posting are handed them: one description
// of each, for every test that charges one of them. Each comes with the requesting doctor most
// tests use (Dr. Buencamino, D0210); a test that needs another name or doctor changes the copy.
//
//     w.setPatient(support::demo::malabanan());
//     ChargePosting posting(conn, support::demo::target(support::demo::dimaculangan()));
#include "charges/ChargeEntryWindow.h"
#include "charges/ChargePosting.h"

namespace support::demo {

// The name the doctor's record gives (BUILD_FILE..tbCoDoctor), as the charge windows show it.
inline const QString kDoctorID = QStringLiteral("D0210");
inline const QString kDoctorName = QStringLiteral("DR. BUENCAMINO, RAFAEL");

inline charges::PatientDetails patient(const char* hospitalNumber, const char* patientNumber, const char* lastName,
                                        const char* firstName, const char* room) {
    charges::PatientDetails p;
    p.hospitalNumber = QString::fromLatin1(hospitalNumber);
    p.patientNumber = QString::fromLatin1(patientNumber);
    p.lastName = QString::fromLatin1(lastName);
    p.firstName = QString::fromLatin1(firstName);
    p.room = QString::fromLatin1(room);
    p.doctorID = kDoctorID;
    p.doctorName = kDoctorName;
    return p;
}

// Dimaculangan (000104512), in-patient admitted as 2410115 in room 301-A.
inline charges::PatientDetails dimaculangan() { return patient("000104512", "2410115", "DIMACULANGAN", "", "301-A"); }
// Jocelyn Malabanan (000104513), out-patient OPD2410-0451.
inline charges::PatientDetails malabanan() { return patient("000104513", "OPD2410-0451", "MALABANAN", "", "OPD"); }
// Beatriz Santos (000104516), out-patient OPD2410-0453.
inline charges::PatientDetails santos() { return patient("000104516", "OPD2410-0453", "SANTOS", "BEATRIZ", "OPD"); }

// Where the posting of a patient's lines goes: in-patient unless her room is "OPD".
inline charges::ChargeTarget target(const charges::PatientDetails& p) {
    charges::ChargeTarget t;
    t.patient = p.room == QLatin1String("OPD") ? charges::ChargeTarget::Patient::Out : charges::ChargeTarget::Patient::In;
    t.patientNumber = p.patientNumber;
    t.hospitalNumber = p.hospitalNumber;
    t.doctorID = p.doctorID;
    t.doctorName = p.doctorName;
    t.room = p.room;
    return t;
}

}  // namespace support::demo
