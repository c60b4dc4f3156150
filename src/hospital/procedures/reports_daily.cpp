// Procedures of the daily reports: the day's in-patient and out-patient lines, the 24-hour film
// report, the preparations of the daily film reports and the in-patient census.
#include "reports_lines.h"

namespace {

using namespace hospital::reports;

// RADIOLOGY..spRadio_DailyCensus 'revenue', day, 'kind': the lines of in-patients (kind 'I') or
// out-patients (any other kind) of one day, by time.
const db::ProcedureRegistrar dailyCensus("RADIOLOGY..spRadio_DailyCensus", 3, 3, [](db::ProcCall& c) {
    const QDate day = dayOf(c, 1);
    QVariantList binds = periodBinds(c.trimmed(0), day, day);
    binds << (c.trimmed(2).toUpper() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("O"));
    return c.query(QStringLiteral("select l.TransDate, l.RefNum, l.HospNum, l.IDNum, l.PatientName, l.RoomID, l.ExamID, "
                                  "l.Description, l.DoctorName, l.Quantity, l.Amount from (%1) l where l.PatientType = ?4 "
                                  "order by l.TransDate, l.RequestNum")
                       .arg(linesOfPeriod()),
                   binds);
});

// RADIOLOGY..spRadio_Films24Hours 'revenue', first day, last day: the examinations of the period
// with the films used on each, by size (Film1 to Film7) and together (Films).
const db::ProcedureRegistrar films24("RADIOLOGY..spRadio_Films24Hours", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select l.TransDate, l.RefNum, l.PatientName, %1 as PatientKind, "
                                  "l.Description, l.Film1, l.Film2, l.Film3, l.Film4, l.Film5, l.Film6, l.Film7, %2 as Films "
                                  "from (%3) l where l.ItemType = 'E' order by l.TransDate, l.RequestNum")
                       .arg(patientKind(QStringLiteral("l.PatientType")), filmsUsed(QStringLiteral("l")), linesOfPeriod()),
                   periodBinds(c));
});

// The preparations leave the rows of one user's print of one day in RADIOLOGY.tbRadioDailyRep,
// after clearing that user's earlier rows. They are called with no revenue code: the server
// prepares the section's own lines ("WC").
enum class Prepared { Used, Waste, InPatients };

db::Recordset prepare(db::ProcCall& c, Prepared what) {
    const QDate day = dayOf(c, 0);
    const QString user = c.trimmed(1);
    const QString kind = what == Prepared::Used ? QStringLiteral("USED") : what == Prepared::Waste ? QStringLiteral("WASTE") : QStringLiteral("IN");
    c.exec(QStringLiteral("delete from RADIOLOGY.tbRadioDailyRep where UserID = ?"), {user});
    const QString columns = QStringLiteral(
        "insert into RADIOLOGY.tbRadioDailyRep (UserID, ReportDate, Kind, RequestNum, RefNum, HospNum, PatientName, PatientType, "
        "Description, Film1, Film2, Film3, Film4, Film5, Film6, Film7, Films) ");
    const QString patient = patientKind(QStringLiteral("l.PatientType"));
    if (what == Prepared::Waste) {
        // The films wasted are counted on the day they were recorded, whatever the request's day:
        // the day's rows of each request, or the totals of a request that has none by day, on the
        // day they were recorded.
        c.exec(columns + QStringLiteral(
                   "select ?4, ?5, ?6, l.RequestNum, l.RefNum, l.HospNum, l.PatientName, %1, l.Description, "
                   "w.FilmWaste1, w.FilmWaste2, w.FilmWaste3, w.FilmWaste4, w.FilmWaste5, w.FilmWaste6, w.FilmWaste7, "
                   "w.FilmWaste1 + w.FilmWaste2 + w.FilmWaste3 + w.FilmWaste4 + w.FilmWaste5 + w.FilmWaste6 + w.FilmWaste7 "
                   "from (select d.RequestNum, d.FilmWaste1, d.FilmWaste2, d.FilmWaste3, d.FilmWaste4, d.FilmWaste5, d.FilmWaste6, "
                   "d.FilmWaste7 from RADIOLOGY.tbKRAVFilmWasteDay d where d.WasteDate >= ?7 and d.WasteDate < ?8 "
                   "union all select t.RequestNum, t.FilmWaste1, t.FilmWaste2, t.FilmWaste3, t.FilmWaste4, t.FilmWaste5, "
                   "t.FilmWaste6, t.FilmWaste7 from RADIOLOGY.tbKRAVFilmWaste t where t.UpdatedDate >= ?7 and t.UpdatedDate < ?8 "
                   "and not exists (select 1 from RADIOLOGY.tbKRAVFilmWasteDay d where d.RequestNum = t.RequestNum)) w "
                   "join (%2) l on l.RequestNum = w.RequestNum")
                   .arg(patient, linesOfPeriod()),
               {QStringLiteral("WC"), QStringLiteral("0000-01-01 00:00:00"), QStringLiteral("9999-12-31 00:00:00"), user,
                dayStart(day), kind, dayStart(day), dayAfter(day)});
        return {};
    }
    const QString where = what == Prepared::InPatients ? QStringLiteral("where l.ItemType = 'E' and l.PatientType = 'I'")
                                                       : QStringLiteral("where l.ItemType = 'E' and %1 > 0").arg(filmsUsed(QStringLiteral("l")));
    QVariantList binds = periodBinds(QStringLiteral("WC"), day, day);
    binds << user << dayStart(day) << kind;
    c.exec(columns + QStringLiteral("select ?4, ?5, ?6, l.RequestNum, l.RefNum, l.HospNum, l.PatientName, %1, l.Description, "
                                    "l.Film1, l.Film2, l.Film3, l.Film4, l.Film5, l.Film6, l.Film7, %2 from (%3) l %4")
                         .arg(patient, filmsUsed(QStringLiteral("l")), linesOfPeriod(), where),
           binds);
    return {};
}

// RADIOLOGY..spRadio_InOutDailyRep day, 'employee': the films used on the day's examinations.
const db::ProcedureRegistrar filmsUsed("RADIOLOGY..spRadio_InOutDailyRep", 2, 2, [](db::ProcCall& c) { return prepare(c, Prepared::Used); });
// RADIOLOGY..spRadio_InOutDailyRep_Waste day, 'employee': the films recorded as wasted that day.
const db::ProcedureRegistrar filmsWasted("RADIOLOGY..spRadio_InOutDailyRep_Waste", 2, 2,
                                         [](db::ProcCall& c) { return prepare(c, Prepared::Waste); });
// RADIOLOGY..spMRI_DailyIn day, 'employee': the day's in-patient examinations.
const db::ProcedureRegistrar dailyIn("RADIOLOGY..spMRI_DailyIn", 2, 2, [](db::ProcCall& c) { return prepare(c, Prepared::InPatients); });

// RADIOLOGY..spRadio_InpatientCensus: the patients admitted now (no discharge date), with room,
// station, admission date, attending doctor and account, by name.
const db::ProcedureRegistrar census("RADIOLOGY..spRadio_InpatientCensus", 0, 0, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
        "select p.IdNum, p.HospNum, "
        "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
        "m.Sex, p.AdmDate, p.RoomID, coalesce(nullif(r.StationID, ''), 'NO STATION') as StationID, "
        "trim(coalesce(d.LastName, '') || ', ' || coalesce(d.FirstName, ''), ', ') as Doctor, coalesce(a.Company, '') as Account "
        "from PATIENT_DATA.tbPatient2 p left join PATIENT_DATA.tbMaster m on m.HospNum = p.HospNum "
        "left join BUILD_FILE.tbCoRoom r on r.RoomID = p.RoomID "
        "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = p.AttendingDrID "
        "left join PATIENT_DATA.tbCompany a on a.AccountNum = p.AccountNum "
        "where p.DcrDate is null order by PatientName, p.IdNum"));
});

// RADIOLOGY..spRadio_HospitalHeading: the hospital's name (Company) and address (Address1), for
// the prints that are given neither.
const db::ProcedureRegistrar heading("RADIOLOGY..spRadio_HospitalHeading", 0, 0, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select Company, Address1 from PATIENT_DATA.tbHospitalInfo limit 1"));
});

}  // namespace
