#pragma once
// The section's default radiologist: the doctor the result windows propose. The start-up reads
// it from RADIOLOGY..tbMRIDefaultRadiologist; a change is written there (and to the department's
// own table when a department is chosen), so it lasts beyond the run.
#include "db/ShownRecord.h"
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

namespace masters {

struct Radiologist {
    QString Code, LastName, FirstName, MiddleName;
};

class DefaultRadiologist {
public:
    explicit DefaultRadiologist(db::Connection& connection) : connection_(connection) {}

    // The radiologist the start-up reads (all empty when there is none).
    Radiologist read();
    // Writes the radiologist as given (one row per table, added when the table has none), then
    // sets DefaultRadiologistCode and DefaultRadiologistName for the rest of the run.
    // Only while the stored radiologist is still the one the window showed (`shown`; none stored:
    // none); otherwise nothing is written and the globals stay (Changed).
    db::WriteBack save(const Radiologist& r, const QString& departmentName, const db::ShownRecord& shown);
    // The stored radiologist as the window shows it (none when the table has no row).
    db::ShownRecord Shown();

    // What keeps the choice from being saved ("" when nothing): a doctor with a code and a name.
    static QString Problem(const Radiologist& r);
    // The department's own table: CTSCAN, XRAY and ULTRA have theirs; "" for any other name.
    static QString DepartmentTable(const QString& departmentName);
    static db::Statement readStatement();

private:
    void write(const QString& table, const Radiologist& r);
    db::Connection& connection_;
};

}  // namespace masters
