#include "clsAssessInfo.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace {
db::Recordset patients(int patientKind, int lookupMode, const QString& searchText) {
    return SQLConnection().open(db::proc(QStringLiteral("Radiology..spMRI_CashAssessmentInfo"),
                                         {QString::number(patientKind), QString::number(lookupMode), searchText}));
}
}  // namespace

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

std::optional<db::Recordset> clsAssessInfo::PatientList(int patientKind, int lookupMode, const QString& searchText) {
    db::Recordset rs = patients(patientKind, lookupMode, searchText);
    if (rs.eof()) return std::nullopt;
    return rs;
}

clsAssessInfo& AssessLookup() {
    static clsAssessInfo lookup;
    return lookup;
}
