// Procedures of the section's schedules, the assessment patient lookup and the nursing log book
// that the departmental requests (central supply, laboratory) are written to, with the
// laboratory's specimens, the departments' clearances and the patient's transplant and dialysis
// status.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QDateTime>

namespace {

using hospital::stored::stamp;

// A date as the workstation writes it (month first, with or without leading zeros), or as
// stored; an empty text for anything else.
QString storedDay(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"M/d/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "M/d/yy"}) {
        QDate d = QDate::fromString(t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' '))),
                                    QString::fromLatin1(f));
        if (d.isValid()) {
            if (d.year() < 100) d = d.addYears(2000);
            return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        }
    }
    return {};
}

// "mm/dd/yyyy hh:mm:ss AM" as the request windows write the server's time, in the stored form.
QString storedMoment(const QString& text) {
    const QDateTime t = QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return t.isValid() ? stamp(t) : stamp(db::serverNow());
}

// ---- schedules ----

// The minute of the day of a schedule's time as the workstation wrote it ("2:30:00 PM", "2:30 PM",
// "14:30:00"), so the day's schedules run by the clock and not by the text.
const char* const kScheduleMinute =
    "((case when upper(trim(s.SchedTime)) like '%M' then (cast(trim(s.SchedTime) as integer) % 12) + "
    "(case when upper(trim(s.SchedTime)) like '%PM' then 12 else 0 end) else cast(trim(s.SchedTime) as integer) end) * 60 + "
    "cast(substr(trim(s.SchedTime), instr(trim(s.SchedTime), ':') + 1, 2) as integer))";

// The columns the scheduling window relies on by position: schedule date, time, hospital number,
// admission number, patient name, exam code, exam name, requesting doctor, sequence number,
// address, age and gender, last, first and middle name. Two more, for the server's shape: the day
// with the schedule's time ("10/18/2024 1:00:00 PM") and the time the schedule was last entered.
const char* const kScheduleRows =
    "select strftime('%m/%d/%Y', s.SchedDate) as SchedDate, s.SchedTime as SchedTime, s.HospNum as HospNum, "
    "s.IdNum as IDNum, trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) "
    "as PatientName, s.ExamID as ExamID, e.OtherRevenue as Exam, s.DoctorID as DoctorID, s.SequenceNum as SequenceNum, "
    "trim(ifnull(m.HouseStreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '')) as Address, "
    "ifnull(cast(cast(strftime('%Y', s.SchedDate) as integer) - cast(strftime('%Y', m.BirthDate) as integer) - "
    "(strftime('%m-%d', s.SchedDate) < strftime('%m-%d', m.BirthDate)) as text), '') || '/' || ifnull(m.Sex, '') as AgeGender, "
    "m.LastName as LastName, m.FirstName as FirstName, m.MiddleName as MiddleName, "
    "strftime('%m/%d/%Y', s.SchedDate) || ' ' || trim(s.SchedTime) as SchedDay, "
    "((cast(strftime('%H', s.DateEntered) as integer) + 11) % 12 + 1) || strftime(':%M:%S ', s.DateEntered) || "
    "(case when cast(strftime('%H', s.DateEntered) as integer) < 12 then 'AM' else 'PM' end) as EnteredAt "
    "from RADIOLOGY.tbRadioSchedule s left join PATIENT_DATA.tbMaster m on m.HospNum = s.HospNum "
    "left join BUILD_FILE.tbCoOtherRevenue e on e.OtherRevenueID = s.ExamID ";

// RADIOLOGY..spMRI_GetSchedule 'revenue','date': the active schedules of one day, by time.
const db::ProcedureRegistrar getSchedule("RADIOLOGY..spMRI_GetSchedule", 2, 2, [](db::ProcCall& c) {
    return c.query(QLatin1String(kScheduleRows) +
                       QStringLiteral("where s.RevenueID = ?1 and s.SchedDate = ?2 and s.Status = 'A' order by ") +
                       QLatin1String(kScheduleMinute) + QStringLiteral(", s.SequenceNum"),
                   {c.trimmed(0), storedDay(c.arg(1))});
});

// RADIOLOGY..spMRI_ScheduleReport 'revenue','start','end': the active schedules of a period.
const db::ProcedureRegistrar scheduleReport("RADIOLOGY..spMRI_ScheduleReport", 3, 3, [](db::ProcCall& c) {
    return c.query(QLatin1String(kScheduleRows) +
                       QStringLiteral("where s.RevenueID = ?1 and s.SchedDate between ?2 and ?3 and s.Status = 'A' "
                                      "order by s.SchedDate, ") +
                       QLatin1String(kScheduleMinute) + QStringLiteral(", s.SequenceNum"),
                   {c.trimmed(0), storedDay(c.arg(1)), storedDay(c.arg(2))});
});

// RADIOLOGY..spMRI_SaveSchedule 'sequence','date','time','hospnum','idnum','refnum','exam',
// 'user','revenue'[,'doctor']: a sequence of "0" or "" adds a schedule, any other changes that
// schedule, which must still be active. A change keeps what its values do not carry: the doctor
// when none is given, the reference (charge-slip) number when it is given empty (the scheduling
// window never holds one).
const db::ProcedureRegistrar saveSchedule("RADIOLOGY..spMRI_SaveSchedule", 9, 10, [](db::ProcCall& c) {
    const QString sequence = c.trimmed(0);
    const QString day = storedDay(c.arg(1));
    if (day.isEmpty()) throw db::Error(QStringLiteral("The schedule date is not a date."));
    const bool doctorGiven = c.argCount() > 9;
    const QVariantList values{day, c.trimmed(2), c.trimmed(3), c.trimmed(4), c.trimmed(5), c.trimmed(6), c.trimmed(7),
                              c.trimmed(8), stamp(db::serverNow())};
    if (sequence.isEmpty() || sequence == QLatin1String("0")) {
        QVariantList v = values;
        v << c.trimmed(9);
        c.exec(QStringLiteral("insert into RADIOLOGY.tbRadioSchedule (SchedDate, SchedTime, HospNum, IdNum, RefNum, ExamID, "
                              "UserID, RevenueID, DateEntered, DoctorID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               v);
        return db::Recordset();
    }
    QVariantList v = values;
    v << (doctorGiven ? 1 : 0) << c.trimmed(9) << sequence;
    if (c.exec(QStringLiteral("update RADIOLOGY.tbRadioSchedule set SchedDate = ?1, SchedTime = ?2, HospNum = ?3, IdNum = ?4, "
                              "RefNum = case when ?5 = '' then RefNum else ?5 end, ExamID = ?6, UserID = ?7, RevenueID = ?8, "
                              "DateEntered = ?9, DoctorID = case when ?10 then ?11 else DoctorID end "
                              "where SequenceNum = ?12 and Status = 'A'"),
               v) == 0)
        throw db::Error(QStringLiteral("The schedule %1 is no longer active: it was revoked meanwhile.").arg(sequence));
    return db::Recordset();
});

// RADIOLOGY..spRadio_DeleteSchedule 'sequence','revenue': revokes an active schedule.
const db::ProcedureRegistrar deleteSchedule("RADIOLOGY..spRadio_DeleteSchedule", 2, 2, [](db::ProcCall& c) {
    if (c.exec(QStringLiteral("update RADIOLOGY.tbRadioSchedule set Status = 'R', RevokedDate = ? "
                              "where SequenceNum = ? and RevenueID = ? and Status = 'A'"),
               {stamp(db::serverNow()), c.trimmed(0), c.trimmed(1)}) == 0)
        throw db::Error(QStringLiteral("The schedule %1 is no longer active: it was revoked meanwhile.")
                            .arg(c.trimmed(0).isEmpty() ? QStringLiteral("(none)") : c.trimmed(0)));
    return db::Recordset();
});

// Radiology..spMRI_CashAssessmentInfo 'kind','mode','text': patients of a kind (1 walk-ins of
// the cashier's register, 3 confined, 4 out-patients). Mode 2 finds one by admission number (a
// walk-in's walk-in number) or last name; mode 1 lists those whose last or first name begins with the
// text. Columns: admission number, hospital number, last, first and middle name, zip code,
// admission date.
const db::ProcedureRegistrar cashAssessmentInfo("RADIOLOGY..spMRI_CashAssessmentInfo", 3, 3, [](db::ProcCall& c) {
    const QString kind = c.trimmed(0);
    QString from;
    if (kind == QLatin1String("3"))
        from = QStringLiteral("from PATIENT_DATA.tbPatient2 a join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                              "where a.DcrDate is null ");
    else if (kind == QLatin1String("4"))
        from = QStringLiteral("from PATIENT_DATA.tbOutPatient a join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                              "where a.DcrDate is null and ifnull(trim(a.OPDStatus), '') <> 'R' ");
    else if (kind != QLatin1String("1"))
        return db::Recordset(QStringList{QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("LastName"),
                                         QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("ZipCode"),
                                         QStringLiteral("AdmDate")},
                             {});
    QString select = QStringLiteral("select a.IdNum as IDNum, a.HospNum as HospNum, m.LastName as LastName, "
                                    "m.FirstName as FirstName, m.MiddleName as MiddleName, m.ZipCode as ZipCode, "
                                    "strftime('%m/%d/%Y', a.AdmDate) as AdmDate ");
    QString key = QStringLiteral("a.IdNum");
    if (kind == QLatin1String("1")) {
        // Walk-ins: the cashier's register of walk-in patients, listed under the marker CASH and
        // found by their walk-in number.
        select = QStringLiteral("select 'CASH' as IDNum, m.HospNum as HospNum, m.LastName as LastName, m.FirstName as FirstName, "
                                "m.MiddleName as MiddleName, m.ZipCode as ZipCode, null as AdmDate ");
        from = QStringLiteral("from PATIENT_DATA.tbCashPatient m where 1 = 1 ");
        key = QStringLiteral("m.HospNum");
    }
    if (c.trimmed(1) == QLatin1String("2"))
        return c.query(select + from + QStringLiteral("and (%1 = ?1 or m.LastName = ?1) order by m.LastName, m.FirstName").arg(key),
                       {c.trimmed(2)});
    return c.query(select + from +
                       QStringLiteral("and (substr(m.LastName, 1, length(?1)) = ?1 or substr(m.FirstName, 1, length(?1)) = ?1) "
                                      "order by m.LastName, m.FirstName limit 500"),
                   {c.trimmed(2)});
});

// ---- the nursing log book ----

// STATION..Nurse_CheckExamStatus 'idnum','item','department': the item's pending requests.
const db::ProcedureRegistrar checkExamStatus("STATION..Nurse_CheckExamStatus", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select strftime('%m/%d/%Y %H:%M:%S', RequestDate) as RequestDate, LogID "
                                  "from STATION.tbNurseLogBook where IdNum = ? and ItemID = ? and RevenueID = ? and Status = 'P' "
                                  "order by RequestDate desc"),
                   {c.trimmed(0), c.trimmed(1), c.trimmed(2)});
});

// STATION..Nurse_CheckExam_Posted 'idnum','item','department': the item's requests processed
// on the server's today.
const db::ProcedureRegistrar checkExamPosted("STATION..Nurse_CheckExam_Posted", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select strftime('%m/%d/%Y %H:%M:%S', ProcessDate) as processdate, LogID "
                                  "from STATION.tbNurseLogBook where IdNum = ? and ItemID = ? and RevenueID = ? and Status = 'D' "
                                  "and date(ProcessDate) = date(?) order by ProcessDate desc"),
                   {c.trimmed(0), c.trimmed(1), c.trimmed(2), stamp(db::serverNow())});
});

// STATION..Nurse_AppendNurseLogBook with 22 values (central supply) or 24 (laboratory): one
// requested item, pending.
const db::ProcedureRegistrar appendLogBook("STATION..Nurse_AppendNurseLogBook", 22, 24, [](db::ProcCall& c) {
    if (c.trimmed(3).isEmpty()) throw db::Error(QStringLiteral("A log-book request needs an item code."));
    QVariantList v;
    for (int i = 0; i < 24; ++i) v << (i == 8 ? QVariant(storedMoment(c.arg(8))) : QVariant(c.arg(i)));
    c.exec(QStringLiteral("insert into STATION.tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, "
                          "Frequency, SectionID, RequestDate, RevenueID, DoctorID, Reserved12, UserID, Remarks, Description, "
                          "RequestedBy, StatFlag, ItemMark, SpecimenID, TransplantID, DialysisID, Reserved22, DoctorName, "
                          "Reserved24) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           v);
    return db::Recordset();
});

// STATION..sp_Nurse_Check_ClearedDepartment 'idnum','department': the clearance, if any.
const db::ProcedureRegistrar clearedDepartment("STATION..sp_Nurse_Check_ClearedDepartment", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select IdNum, RevenueID, strftime('%m/%d/%Y', ClearDate) as ClearDate "
                                  "from STATION.tbNurseClearedDepartment where IdNum = ? and RevenueID = ?"),
                   {c.trimmed(0), c.trimmed(1)});
});

// STATION..sp_Nurse_GetLabExam_Specimen 'exam': the specimens an exam may be taken from.
const db::ProcedureRegistrar labExamSpecimen("STATION..sp_Nurse_GetLabExam_Specimen", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select s.SpecimenID as Code, s.Description as Description "
                                  "from BUILD_FILE.tbCoLabExamSpecimen x join BUILD_FILE.tbCoLabSpecimen s on s.SpecimenID = x.SpecimenID "
                                  "where x.LabexamID = ? order by s.Description"),
                   {c.trimmed(0)});
});

// STATION..sp_Nurse_Update_OtherInfo 'idnum','transplant','dialysis','kind': the patient's
// transplant and dialysis status (kind "I": an admission).
const db::ProcedureRegistrar updateOtherInfo("STATION..sp_Nurse_Update_OtherInfo", 4, 4, [](db::ProcCall& c) {
    c.exec(QStringLiteral("update PATIENT_DATA.tbPatient2 set TransplantID = ?, DialysisID = ? where IdNum = ?"),
           {c.trimmed(1), c.trimmed(2), c.trimmed(0)});
    return db::Recordset();
});

}  // namespace
