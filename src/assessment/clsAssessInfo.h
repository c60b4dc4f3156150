#pragma once
// The assessment patient lookup: a patient of a kind (1 walk-in, 3 confined, 4 out-patient)
// found by a search text, exactly (lookup mode 2) or as a list (mode 1), on the connection it is
// given. A window makes one for its lookup; nothing of it outlives the window's use.
#include "db/Recordset.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

class clsAssessInfo {
public:
    explicit clsAssessInfo(db::Connection& connection) : conn_(connection) {}

    QString CivilStatus, BirthDate, Sex, Barangay, HouseStreet, Address;  // never filled by the lookup
    QString ZipCode, MiddleName, FirstName, LastName, HospNumber, IdNumber;

    // True when the database gives at least one row; the properties then hold the first. False
    // leaves them as they were.
    bool PatientInformationFound(int patientKind, int lookupMode, const QString& searchText);
    // The rows of the list query, or nothing when there is none.
    std::optional<db::Recordset> PatientList(int patientKind, int lookupMode, const QString& searchText) const;

private:
    db::Recordset patients(int patientKind, int lookupMode, const QString& searchText) const;

    db::Connection& conn_;
};

// The walk-in marker of a list row's first column.
inline constexpr const char* CashIdMarker = "CASH";
