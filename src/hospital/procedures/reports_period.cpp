// Procedures of the period reports: the monthly transactions, income, statistics, doctors'
// contribution, monthly films and the audit log. Every period is given by its first and last
// day, both included.
#include "reports_lines.h"

namespace {

using namespace hospital::reports;

// RADIOLOGY..spRadio_MonthlyTransactions 'revenue', first day, last day: every line of the period,
// by day (TransDay) and time.
const db::ProcedureRegistrar monthly("RADIOLOGY..spRadio_MonthlyTransactions", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select substr(l.TransDate, 1, 10) as TransDay, l.TransDate, l.RefNum, l.HospNum, "
                                  "l.PatientName, %1 as PatientKind, l.ExamID, l.Description, l.Quantity, l.Amount "
                                  "from (%2) l order by l.TransDate, l.RequestNum")
                       .arg(patientKind(QStringLiteral("l.PatientType")), linesOfPeriod()),
                   periodBinds(c));
});

// spRadio_IncomeSummary 'revenue', first day, last day, 'kind': the income of the period by
// patient kind (PatientKind) and item: Exams (quantity) and Amount. Kind 'I' or 'O' keeps one
// kind; anything else both. The out-patient clinics' database has the same procedure.
db::Recordset incomeSummary(db::ProcCall& c) {
    QVariantList binds = periodBinds(c);
    const QString kind = c.trimmed(3).toUpper();
    QString where;
    if (kind == QLatin1String("I") || kind == QLatin1String("O")) {
        where = QStringLiteral("where l.PatientType = ?4");
        binds << kind;
    }
    return c.query(QStringLiteral("select %1 as PatientKind, l.ExamID, l.Description, sum(l.Quantity) as Exams, "
                                  "sum(l.Amount) as Amount from (%2) l %3 "
                                  "group by l.PatientType, l.ExamID, l.Description order by PatientKind, l.Description")
                       .arg(patientKind(QStringLiteral("l.PatientType")), linesOfPeriod(), where),
                   binds);
}
const db::ProcedureRegistrar income("RADIOLOGY..spRadio_IncomeSummary", 4, 4, incomeSummary);
const db::ProcedureRegistrar clinicIncome("CLINICAL_AREA..spRadio_IncomeSummary", 4, 4, incomeSummary);

// RADIOLOGY..spRadio_StatisticalReport 'revenue', first day, last day: the examinations of the
// period by exam group (ReportGroupName, "UNGROUPED" when none) and examination, counted for
// in-patients, out-patients and both.
const db::ProcedureRegistrar statistics("RADIOLOGY..spRadio_StatisticalReport", 3, 3, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral("select coalesce(nullif(g.ReportGroupName, ''), 'UNGROUPED') as ReportGroupName, l.ExamID, l.Description, "
                       "sum(case when l.PatientType = 'I' then l.Quantity else 0 end) as InPatient, "
                       "sum(case when l.PatientType = 'I' then 0 else l.Quantity end) as OutPatient, "
                       "sum(l.Quantity) as Total, sum(l.Amount) as Amount "
                       "from (%1) l left join BUILD_FILE.tbCoOtherRevenue e on e.OtherRevenueID = l.ExamID "
                       "left join RADIOLOGY.tbRadioReportGroup g on g.RevenueID = ?1 and g.ReportGroup = e.ReportGroup "
                       "where l.ItemType = 'E' group by 1, l.ExamID, l.Description order by 1, l.Description")
            .arg(linesOfPeriod()),
        periodBinds(c));
});

// RADIOLOGY..spRadio_StatPirenna 'revenue', first day, last day: the examinations of out-patients
// registered under the Pirenna programme: Patients (distinct), Exams and Amount by examination.
const db::ProcedureRegistrar pirenna("RADIOLOGY..spRadio_StatPirenna", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select l.ExamID, l.Description, count(distinct l.HospNum) as Patients, "
                                  "sum(l.Quantity) as Exams, sum(l.Amount) as Amount from (%1) l "
                                  "join PATIENT_DATA.tbOutPatient o on o.IdNum = l.IDNum and o.Pirenna = 1 "
                                  "where l.ItemType = 'E' group by l.ExamID, l.Description order by l.Description")
                       .arg(linesOfPeriod()),
                   periodBinds(c));
});

// RADIOLOGY..spRadio_StatByDoctor 'revenue', first day, last day: the examinations of the period
// by referring doctor (DoctorName) and examination, in-patients, out-patients, both and Amount.
const db::ProcedureRegistrar byDoctor("RADIOLOGY..spRadio_StatByDoctor", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select coalesce(nullif(l.DoctorName, ''), 'NO REFERRING DOCTOR') as DoctorName, l.ExamID, "
                                  "l.Description, sum(case when l.PatientType = 'I' then l.Quantity else 0 end) as InPatient, "
                                  "sum(case when l.PatientType = 'I' then 0 else l.Quantity end) as OutPatient, "
                                  "sum(l.Quantity) as Total, sum(l.Amount) as Amount from (%1) l where l.ItemType = 'E' "
                                  "group by 1, l.ExamID, l.Description order by 1, l.Description")
                       .arg(linesOfPeriod()),
                   periodBinds(c));
});

// RADIOLOGY..spRadio_DoctorsContribution 'revenue', first day, last day, type: what each
// referring doctor's requests brought in: Patients (distinct), Exams and Amount. Type 1 counts
// in-patients only, 2 out-patients only, anything else both.
const db::ProcedureRegistrar contribution("RADIOLOGY..spRadio_DoctorsContribution", 4, 4, [](db::ProcCall& c) {
    QVariantList binds = periodBinds(c);
    const int type = int(c.number(3));
    QString where = QStringLiteral("where l.ItemType = 'E'");
    if (type == 1 || type == 2) {
        where += QStringLiteral(" and l.PatientType = ?4");
        binds << (type == 1 ? QStringLiteral("I") : QStringLiteral("O"));
    }
    return c.query(QStringLiteral("select coalesce(l.DoctorID, '') as DoctorID, "
                                  "coalesce(nullif(l.DoctorName, ''), 'NO REFERRING DOCTOR') as DoctorName, "
                                  "count(distinct l.HospNum) as Patients, sum(l.Quantity) as Exams, sum(l.Amount) as Amount "
                                  "from (%1) l %2 group by 1, 2 order by 2")
                       .arg(linesOfPeriod(), where),
                   binds);
});

// RADIOLOGY..spRadio_FilmsMonthly 'revenue', first day, last day: the films of the period by
// examination: Exams, films used by size (Film1 to Film7), all used (Films) and wasted (Wasted).
const db::ProcedureRegistrar filmsMonthly("RADIOLOGY..spRadio_FilmsMonthly", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select l.ExamID, l.Description, sum(l.Quantity) as Exams, sum(l.Film1) as Film1, "
                                  "sum(l.Film2) as Film2, sum(l.Film3) as Film3, sum(l.Film4) as Film4, sum(l.Film5) as Film5, "
                                  "sum(l.Film6) as Film6, sum(l.Film7) as Film7, sum(%2) as Films, "
                                  "sum(coalesce(w.FilmWaste1 + w.FilmWaste2 + w.FilmWaste3 + w.FilmWaste4 + w.FilmWaste5 + "
                                  "w.FilmWaste6 + w.FilmWaste7, 0)) as Wasted "
                                  "from (%1) l left join RADIOLOGY.tbKRAVFilmWaste w on w.RequestNum = l.RequestNum "
                                  "where l.ItemType = 'E' group by l.ExamID, l.Description order by l.Description")
                       .arg(linesOfPeriod(), filmsUsed(QStringLiteral("l"))),
                   periodBinds(c));
});

// RADIOLOGY..spRadio_AuditReport first day, last day: the user log of the period (result saves,
// prints and verifications among it), oldest first, with the employee's name: from the employee
// master, else as the login knows the user (a user who is in no master, as the first user made at
// the login).
const db::ProcedureRegistrar audit("RADIOLOGY..spRadio_AuditReport", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select u.LogDate, u.EmployeeID, "
                                  "coalesce(nullif(trim(coalesce(e.LastName, '') || ', ' || coalesce(e.FirstName, ''), ', '), ''), "
                                  "(select a.EmployeeName from PASSWORD.tbUserAccount a where a.EmployeeCode = u.EmployeeID "
                                  "and trim(coalesce(a.EmployeeName, '')) <> '' limit 1), '') as EmployeeName, "
                                  "u.Activity from BUILD_FILE.tbLogUser u "
                                  "left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = u.EmployeeID "
                                  "where u.LogDate >= ? and u.LogDate < ? order by u.LogDate, u.LogID"),
                   {dayStart(dayOf(c, 0)), dayAfter(dayOf(c, 1))});
});

}  // namespace
