// RADIOLOGY..spOB_LoadRequest 'request': one request of the section with its patient, its
// admission, its requesting doctor, the patient's file number under the request's revenue code
// and the films used on it. At most one row.
#include "db/Procedures.h"

namespace {

const db::ProcedureRegistrar loadRequest("RADIOLOGY..spOB_LoadRequest", 1, 1, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral(
            "select r.ExamID as Code, m.LastName, m.FirstName, m.MiddleName, r.HospNum, r.IDNum, "
            "coalesce(a.AdmDate, o.AdmDate) as AdmDate, r.RoomID, r.RequestNum, r.TransDate, f.FileNum, m.CivilStatus, m.Sex, "
            "m.BirthDate, case when m.BirthDate is null then null else cast((julianday(?2) - julianday(m.BirthDate)) / 365.25 as integer) end as Age, "
            "r.Description, r.DoctorID, r.DoctorName, d.FirstName as DrFirstName, d.MiddleName as DrMiddleName, "
            "d.LastName as DrLastName, f.ControlNum, m.HouseStreet, m.Barangay, m.Town, m.Province, m.TelNum, r.SectionID, "
            "r.Film1, r.Film2, r.Film3, r.Film4, r.Film5, r.Film6, r.Film7, r.RefNum, r.Amount, "
            "coalesce(a.BillingDate, o.BillingDate) as BillingDate "
            "from RADIOLOGY.tbKRAVRequest r "
            "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
            "left join PATIENT_DATA.tbPatient2 a on a.IdNum = r.IDNum "
            "left join PATIENT_DATA.tbOutPatient o on o.IdNum = r.IDNum "
            "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.DoctorID "
            "left join RADIOLOGY.tbRadioFileNum f on f.FileNum = (select FileNum from RADIOLOGY.tbRadioFileNum x "
            "    where x.HospNum = r.HospNum and x.RevenueID = r.RevenueID order by x.DateCreated desc limit 1) "
            "    and f.RevenueID = r.RevenueID "
            "where r.RequestNum = ?1"),
        {c.trimmed(0), db::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
});

}  // namespace
