/*
 * Builds the SQL pieces and bind lists the period reports share. A report nests linesOfPeriod() as
 * a sub-query, binds it with periodBinds(), and may append its own ?4. Days become half-open
 * ranges of stored datetime text.
 */
#include "reports_lines.h"

#include "db/Recordset.h"

namespace hospital::reports {

// A QDate value passes through as is. Any other value goes through Recordset::toDateTime, and an
// invalid result gives an invalid day.
QDate dayOf(const db::ProcCall& c, int i) {
    const QVariant v = c.value(i);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return db::Recordset::toDateTime(v).date();
}

QString dayStart(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00") : QString(); }
// For a last day of 2024-03-31 this gives "2024-04-01 00:00:00". With TransDate < ?3, every time
// on the 31st is still included.
QString dayAfter(const QDate& d) { return d.isValid() ? dayStart(d.addDays(1)) : QString(); }

QString linesOfPeriod() {
    // Bind order is fixed as revenue, start, end. Callers number their extra binds from ?4.
    return QStringLiteral(
        "select r.RequestNum, r.RefNum, r.HospNum, r.IDNum, r.ItemType, r.ExamID, r.Description, r.Quantity, r.Amount, "
        "r.DoctorID, coalesce(nullif(r.DoctorName, ''), r.DoctorID, '') as DoctorName, r.RoomID, r.TransDate, r.UserID, "
        "r.Film1, r.Film2, r.Film3, r.Film4, r.Film5, r.Film6, r.Film7, "
        "coalesce(nullif(r.PatientType, ''), case when p.IdNum is null then 'O' else 'I' end) as PatientType, "
        "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName "
        "from RADIOLOGY.tbKRAVRequest r "
        "left join PATIENT_DATA.tbPatient2 p on p.IdNum = r.IDNum "
        "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
        "where r.RevenueID = ?1 and coalesce(rtrim(r.Status), 'W') <> 'C' collate nocase "
        "and r.TransDate >= ?2 and r.TransDate < ?3");
}

QVariantList periodBinds(const QString& revenue, const QDate& first, const QDate& last) {
    return {revenue, dayStart(first), dayAfter(last)};
}

QVariantList periodBinds(const db::ProcCall& c) { return periodBinds(c.trimmed(0), dayOf(c, 1), dayOf(c, 2)); }

QString patientKind(const QString& typeColumn) {
    return QStringLiteral("case %1 when 'I' then 'IN-PATIENT' else 'OUT-PATIENT' end").arg(typeColumn);
}

QString filmsUsed(const QString& table) {
    // The columns are added with +, so a single Null film column makes the whole sum Null for that
    // line.
    return QStringLiteral("%1.Film1 + %1.Film2 + %1.Film3 + %1.Film4 + %1.Film5 + %1.Film6 + %1.Film7").arg(table);
}

}  // namespace hospital::reports
