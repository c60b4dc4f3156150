// Procedures of the result inquiry: the patients of a section that have results, and one
// patient's results. A request line has a result once it is answered (answered.h).
#include "answered.h"
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::kListLimit;

// The request lines of `r` that carry a result: answered examinations.
QString hasResult() { return QStringLiteral(" ifnull(r.ItemType, 'E') = 'E' and") + QLatin1String(hospital::answered::kCondition); }

const char* const kPatientColumns =
    "select m.HospNum as \"Code\", m.LastName as \"Last Name\", m.FirstName as \"First Name\", "
    "m.MiddleName as \"Middle Name\", "
    "(select min(f.FileNum) from RADIOLOGY.tbRadioFileNum f where f.HospNum = m.HospNum and f.RevenueID = ?2) "
    "as \"File Num\" ";

// RADIOLOGY..spOB_ResultMaster 'mode','revenue','text': the patients with results of the section;
// mode "0" those with an admission (or out-patient) number beginning with the text, "1" those
// whose last name begins with it. Columns: hospital number, last, first and middle name, the
// section's file number.
const db::ProcedureRegistrar resultMaster("RADIOLOGY..spOB_ResultMaster", 3, 3, [](db::ProcCall& c) {
    // By last name: walk the patients in name order (the name index) and look for a result through
    // the hospital-number index, so the first rows come at once however large the registers grow.
    const QString which =
        c.trimmed(0) == QLatin1String("0")
            ? QStringLiteral("m.HospNum in (select r.HospNum from RADIOLOGY.tbKRAVRequest r "
                             "where r.IDNum >= ?1 and r.IDNum < ?1 || char(1114111) and r.RevenueID = ?2 and")
            : QStringLiteral("m.LastName >= ?1 and m.LastName < ?1 || char(1114111) and exists (select 1 from "
                             "RADIOLOGY.tbKRAVRequest r where r.HospNum = m.HospNum and r.RevenueID = ?2 and");
    return c.query(QLatin1String(kPatientColumns) + QStringLiteral("from PATIENT_DATA.tbMaster m where ") + which +
                       hasResult() +
                       QStringLiteral(") order by m.LastName, m.FirstName, m.MiddleName limit %1").arg(kListLimit),
                   {c.trimmed(2), c.trimmed(1)});
});

// RADIOLOGY..spOB_ResultFile 'hospnum','revenue': one patient's results, newest first. Columns:
// request number, examination date, admission number, examination, charge slip, requesting
// doctor, room, format name, format code.
const db::ProcedureRegistrar resultFile("RADIOLOGY..spOB_ResultFile", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select r.RequestNum, r.TransDate as \"Exam Date\", r.IDNum as \"Adm #\", "
                                  "ifnull(o.OtherRevenue, r.Description) as \"Examination\", r.RefNum as \"Slip #\", "
                                  "r.DoctorName as \"Requested By\", r.RoomID as \"Room\", "
                                  "case when ifnull(r.FormType, '') = '' then 'FREE TYPED RESULT' else f.FormatName end "
                                  "as \"Format\", r.FormType "
                                  "from RADIOLOGY.tbKRAVRequest r "
                                  "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = r.ExamID "
                                  "left join RADIOLOGY.tbRadioResultFormat f on f.\"Format\" = r.FormType "
                                  "where r.HospNum = ?1 and r.RevenueID = ?2 and") +
                       hasResult() + QStringLiteral("order by r.TransDate desc, r.RequestNum desc"),
                   {c.trimmed(0), c.trimmed(1)});
});

}  // namespace
