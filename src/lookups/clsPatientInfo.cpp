/*
 * Reads a patient's hospital number from an admission and the patient record from a hospital
 * number, each with one stored procedure and no pick list.
 */
#include "clsPatientInfo.h"

#include "db/Connection.h"

QString clsPatientInfo::GetHospnum(const QString& admissionNumber) {
    const db::Recordset rs =
        connection_.open(db::proc(QStringLiteral("Radiology.dbo.spRadio_GetHospitalNumber"), {admissionNumber}));
    // An admission that is not found gives "CASH" instead of an empty number.
    if (rs.isEmpty()) return QStringLiteral("CASH");
    return rs.text("HospNum");
}

bool clsPatientInfo::Search(const QString& hospitalNumber) {
    const db::Recordset rs = connection_.open(db::proc(QStringLiteral("RADIOLOGY..spRadio_PatientInfo"), {hospitalNumber}));
    // Nothing found returns false before any member is written, so the previous patient stays.
    if (rs.isEmpty()) return false;
    HospNum_ = rs.text("HospNum");
    LastName_ = rs.text("LastName");
    FirstName_ = rs.text("FirstName");
    MiddleName_ = rs.text("MiddleName");
    CivilStatus_ = rs.text("CivilStatus");
    Sex_ = rs.text("Sex");
    BirthDate_ = rs.text("BirthDate");
    Age_ = rs.text("Age");
    XRayNum_ = rs.text("XRayNum");
    UltraNum_ = rs.text("UltraNum");
    CTNum_ = rs.text("CTNum");
    TelNum_ = rs.text("TelNum");
    HouseStreet_ = rs.text("HouseStreet");
    Barangay_ = rs.text("Barangay");
    ZipCode_ = rs.text("ZipCode");
    Town_ = rs.text("Town");
    Province_ = rs.text("Province");
    return true;
}
