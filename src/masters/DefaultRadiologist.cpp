/*
 * Keeps the default radiologist in a single stored row, read at start-up and changed by save. Save
 * hands writeBackAsShown a fresh Shown() of the stored row together with the `shown` record the
 * window held, plus a write step that fills the start-up table and, for a known department, that
 * department's table. The session's default code and name change only when that write takes place.
 */
#include "masters/DefaultRadiologist.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace masters {

namespace {
// Read by read() and Shown() and written on every save, whatever the department.
const QString kStartupTable = QStringLiteral("RADIOLOGY..tbMRIDefaultRadiologist");
}

db::Statement DefaultRadiologist::readStatement() { return db::sql(QStringLiteral("SELECT * FROM ") + kStartupTable); }

// The name must match exactly, so "ctscan" or "" gives "".
QString DefaultRadiologist::DepartmentTable(const QString& departmentName) {
    if (departmentName == QLatin1String("CTSCAN")) return QStringLiteral("RADIOLOGY..tbCTDefaultRadiologist");
    if (departmentName == QLatin1String("XRAY")) return QStringLiteral("RADIOLOGY..tbXRDefaultRadiologist");
    if (departmentName == QLatin1String("ULTRA")) return QStringLiteral("RADIOLOGY..tbULDefaultRadiologist");
    return {};
}

// Only the first row counts; an empty table gives a radiologist with every field empty.
Radiologist DefaultRadiologist::read() {
    Radiologist r;
    db::Recordset rs = connection_.open(readStatement());
    if (rs.eof()) return r;
    r.Code = rs.text("Code");
    r.LastName = rs.text("LastName");
    r.FirstName = rs.text("FirstName");
    r.MiddleName = rs.text("MiddleName");
    return r;
}

void DefaultRadiologist::write(const QString& table, const Radiologist& r) {
    db::Recordset rs = connection_.open(db::sql(QStringLiteral("select * from ") + table));
    // The row the recordset stands on, the first, is overwritten; a row is added only when the
    // table is empty.
    if (rs.eof()) rs.addNew();
    rs.setValue(QStringLiteral("Code"), r.Code);
    rs.setValue(QStringLiteral("LastName"), r.LastName);
    rs.setValue(QStringLiteral("FirstName"), r.FirstName);
    rs.setValue(QStringLiteral("MiddleName"), r.MiddleName);
    rs.update();
}

db::ShownRecord DefaultRadiologist::Shown() {
    const db::Recordset rs = connection_.open(readStatement());
    if (rs.eof()) return {};
    // Captions pair with fields, e.g. "Doctors Code" with Code; the default {} stands for no
    // stored row.
    db::ShownRecord shown = db::ShownRecord::stored();
    shown.read(rs, QStringLiteral("Doctors Code"), QStringLiteral("Code"))
        .read(rs, QStringLiteral("Last Name"), QStringLiteral("LastName"))
        .read(rs, QStringLiteral("First Name"), QStringLiteral("FirstName"))
        .read(rs, QStringLiteral("Middle Name"), QStringLiteral("MiddleName"));
    return shown;
}

db::WriteBack DefaultRadiologist::save(const Radiologist& r, const QString& departmentName, const db::ShownRecord& shown) {
    // The start-up table is written first, then the department's own table when DepartmentTable
    // names one.
    const db::WriteBack w = db::writeBackAsShown(connection_, shown, [&] { return Shown(); }, [&] {
        write(kStartupTable, r);
        const QString own = DepartmentTable(departmentName);
        if (!own.isEmpty()) write(own, r);
        return true;
    });
    if (!w.written()) return w;
    session().DefaultRadiologistCode = r.Code.trimmed();
    // Trimmed parts joined by one space: a first name " F " and a last name "L " give "F L".
    session().DefaultRadiologistName = r.FirstName.trimmed() + QLatin1Char(' ') + r.LastName.trimmed();
    return w;
}

QString DefaultRadiologist::Problem(const Radiologist& r) {
    // A code and a last name are enough; the first and middle names may be blank.
    if (r.Code.trimmed().isEmpty() || r.LastName.trimmed().isEmpty())
        return QStringLiteral("Please choose the radiologist from the list of doctors.");
    return {};
}

}  // namespace masters
