#pragma once
// The pending ward requests of the nursing stations: the list, the room class an in-patient's
// request is priced by, and the revoke.
#include "db/Recordset.h"
#include "db/Statement.h"

namespace db { class Connection; }

// One pending ward request as the list shows it (the list's columns by position).
struct WardRequest {
    QString HospNum;       // 1
    QString IDNum;         // 2: admission number of an in-patient, or OPD number
    QString LastName;      // 3
    QString FirstName;     // 4
    QString MiddleName;    // 5
    QString ItemID;        // 6
    QString ItemDesc;      // 7
    QString HouseStreet;   // 10
    QString Barangay;      // 11
    QString Town;          // 12: town or province
    QString Sex;           // 13: "M" male, anything else female
    QString CivilStatus;   // 14: "0" to "5"
    QString BirthDate;     // 15
    QString Age;           // 16
    QString AdmDate;       // 17
    QString RoomID;        // 18
    QString DoctorID;      // 19
    QString DoctorName;    // 20
    QString Remarks;       // 22
    QString PatientType;   // 23: "I" in-patient, anything else out-patient
    QString RequestNum;    // 24
    QString NurseID;       // 25

    bool inPatient() const { return PatientType == QLatin1String("I"); }
};

class NursingRequests {
public:
    explicit NursingRequests(db::Connection& connection) : connection_(connection) {}

    // "RADIOLOGY..spOB_NurseRequest": the section's pending requests.
    static db::Statement ListStatement();
    // The room class of a room (blanks around the room trimmed).
    static db::Statement RoomClassStatement(const QString& roomID);
    // "RADIOLOGY..spRadio_RevokeNurseRequest": the request (as listed, untrimmed) revoked by a user.
    static db::Statement RevokeStatement(const QString& requestNum, const QString& employeeCode);

    // The request number's field in the pending list (list column 24).
    static constexpr int kRequestNumField = 23;

    db::Recordset Pending() const;
    // The room class of an in-patient's room; empty when the room is not found.
    QString RoomClassOf(const QString& roomID) const;
    void Revoke(const QString& requestNum, const QString& employeeCode) const;

private:
    db::Connection& connection_;
};
