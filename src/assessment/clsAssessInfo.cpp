/*
 * Runs one stored-procedure query for patients and serves it two ways: PatientInformationFound
 * copies the first row's names and numbers into the public fields, while PatientList returns every
 * row. Both go through patients, which passes the kind, mode and search text.
 */
#include "clsAssessInfo.h"

#include "db/Connection.h"

db::Recordset clsAssessInfo::patients(int patientKind, int lookupMode, const QString& searchText) const {
    // The two numbers travel as decimal text, in the order kind, mode, search.
    return conn_.open(db::proc(QStringLiteral("Radiology..spMRI_CashAssessmentInfo"),
                               {QString::number(patientKind), QString::number(lookupMode), searchText}));
}

bool clsAssessInfo::PatientInformationFound(int patientKind, int lookupMode, const QString& searchText) {
    const db::Recordset rs = patients(patientKind, lookupMode, searchText);
    if (rs.eof()) return false;
    IdNumber = rs.text("IDNum");
    HospNumber = rs.text("HospNum");
    FirstName = rs.text("FirstName");
    LastName = rs.text("LastName");
    MiddleName = rs.text("MiddleName");
    ZipCode = rs.text("ZipCode");
    return true;
}

std::optional<db::Recordset> clsAssessInfo::PatientList(int patientKind, int lookupMode, const QString& searchText) const {
    db::Recordset rs = patients(patientKind, lookupMode, searchText);
    // An empty result becomes nullopt, so callers test for presence rather than calling eof.
    if (rs.eof()) return std::nullopt;
    return rs;
}
