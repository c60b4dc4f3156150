// Procedures of the patient registers: the patient record, registered out-patients, admitted
// in-patients and file numbers. Name searches are prefix searches on indexed columns, written as
// a range so that the typed text is taken literally (no wildcards) and the index serves it; lists
// stop at kListLimit rows in name order, enough to pick from while the user types on.
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::kListLimit;
// From this many patients of a hospital-number prefix on, the pick list by number walks the
// current registrations in number order rather than each patient's registrations.
constexpr int kManyRegisteredPatients = 1500;

// "mm/dd/yyyy" of a stored date, Null for Null.
#define MDY(col) "strftime('%m/%d/%Y', " col ")"
// Age in whole years on the server's date (?1 in the statements below).
#define AGE(col)                                                                                    \
    "(cast(strftime('%Y', ?1) as integer) - cast(strftime('%Y', " col ") as integer) - "            \
    "(strftime('%m-%d', ?1) < strftime('%m-%d', " col ")))"

QString today() { return db::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// RADIOLOGY..spRadio_PatientInfo 'hospnum': the patient record; a walk-in without a birth date
// has the age she gave at the counter.
const db::ProcedureRegistrar patientInfo("RADIOLOGY..spRadio_PatientInfo", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.CivilStatus, m.Sex, " MDY("m.BirthDate") " as BirthDate, "
                       "coalesce(" AGE("m.BirthDate") ", (select w.Age from PATIENT_DATA.tbCashPatient w where w.HospNum = m.HospNum)) as Age, "
                       "m.XRayNum, m.UltraNum, m.CTNum, m.TelNum, m.HouseStreet, m.Barangay, m.ZipCode, m.Town, m.Province "
                       "from PATIENT_DATA.tbMaster m where m.HospNum = ?2"),
                   {today(), c.trimmed(0)});
});

// Radiology.dbo.spRadio_GetHospitalNumber 'idnum': the hospital number of an admission or
// out-patient registration.
const db::ProcedureRegistrar hospitalNumber("RADIOLOGY..spRadio_GetHospitalNumber", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select HospNum from PATIENT_DATA.tbPatient2 where IdNum = ?1 "
                                  "union all select HospNum from PATIENT_DATA.tbOutPatient where IdNum = ?1"),
                   {c.trimmed(0)});
});

// The columns of a registered out-patient, the first five in the order the pick list shows them.
const char* const kOpdColumns =
    "o.IdNum as IDNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, "
    "case when o.AccountNum = o.HospNum then 'PERSONAL' else k.Company end as Company, k.CompanyClassID, "
    "o.DcrDate, o.BillingDate, o.OPDStatus, m.Sex, " MDY("m.BirthDate") " as BirthDate, " AGE("m.BirthDate") " as Age, "
    "m.HouseStreet, m.Barangay, m.Town, m.Province, m.CivilStatus ";
const char* const kOpdFrom =
    "from PATIENT_DATA.tbMaster m cross join PATIENT_DATA.tbOutPatient o "
    "left join PATIENT_DATA.tbCompany k on k.AccountNum = o.AccountNum ";
// By registration number: the registration first (its key), then its patient.
const char* const kOpdByNumberFrom =
    "from PATIENT_DATA.tbOutPatient o cross join PATIENT_DATA.tbMaster m "
    "left join PATIENT_DATA.tbCompany k on k.AccountNum = o.AccountNum ";
const char* const kOpdCurrent = " and o.DcrDate is null and ifnull(trim(o.OPDStatus), '') <> 'R'";

// RADIOLOGY..spGlobal_RegisteredOPD 'current','type','text': current "1" current registrations
// only (not discharged, not revoked), "0" all; type "0" last names beginning with the text,
// "1" the admission number itself.
const db::ProcedureRegistrar registeredOpd("RADIOLOGY..spGlobal_RegisteredOPD", 3, 3, [](db::ProcCall& c) {
    const bool current = c.trimmed(0) == QLatin1String("1");
    const bool byNumber = c.trimmed(1) == QLatin1String("1");
    QString sql = QStringLiteral("select ") + QLatin1String(kOpdColumns) + QLatin1String(byNumber ? kOpdByNumberFrom : kOpdFrom);
    if (byNumber) {
        sql += QStringLiteral("where o.IdNum = ?2 and m.HospNum = o.HospNum");
        if (current) sql += QLatin1String(kOpdCurrent);
        sql += QStringLiteral(" order by o.AdmDate desc");
    } else {
        sql += QStringLiteral("where m.LastName >= ?2 and m.LastName < ?2 || char(1114111) and o.HospNum = m.HospNum");
        if (current) sql += QLatin1String(kOpdCurrent);
        sql += QStringLiteral(" order by m.LastName, m.FirstName, m.MiddleName limit %1").arg(kListLimit);
    }
    return c.query(sql, {today(), c.trimmed(2)});
});

// PATIENT_DATA..spSearch_Outpatients 'mode','text': the patient search component's list of current
// out-patient registrations; mode "N" last names beginning with the text, "#" registration or
// hospital numbers beginning with it, "=" the registration number itself.
const db::ProcedureRegistrar searchOutpatients("PATIENT_DATA..spSearch_Outpatients", 2, 2, [](db::ProcCall& c) {
    const QString mode = c.trimmed(0);
    QString sql = QStringLiteral("select ") + QLatin1String(kOpdColumns) + QLatin1String(kOpdFrom);
    if (mode == QLatin1String("=")) {
        sql = QStringLiteral("select ") + QLatin1String(kOpdColumns) + QLatin1String(kOpdByNumberFrom) +
              QStringLiteral("where o.IdNum = ?2 and m.HospNum = o.HospNum");
    } else if (mode == QLatin1String("#")) {
        // Registrations whose own number begins with the text, and registrations of patients whose
        // hospital number does, in registration-number order. Each half is read in that order and
        // stops at the limit (the list's first rows are among the first of one half or the other).
        // The registrations come in number order from the current ones' index
        // (ixOutPatientCurrentNumber), which holds the hospital number: when the prefix is a
        // hospital number of many patients, the current registrations are walked in order and
        // kept when their patient's number begins with the text, until the list is full. For a
        // prefix of few patients, their registrations are read through each patient and sorted
        // (bounded by the count).
        const bool manyPatients =
            c.query(QStringLiteral("select count(*) from (select 1 from PATIENT_DATA.tbMaster "
                                   "where HospNum >= ?1 and HospNum < ?1 || char(1114111) limit %1)")
                        .arg(kManyRegisteredPatients),
                    {c.trimmed(1)})
                .number(0) >= kManyRegisteredPatients;
        const QString byHospNum =
            manyPatients ? QStringLiteral("select ") + QLatin1String(kOpdColumns) +
                               QStringLiteral("from PATIENT_DATA.tbOutPatient o indexed by ixOutPatientCurrentNumber "
                                              "cross join PATIENT_DATA.tbMaster m "
                                              "left join PATIENT_DATA.tbCompany k on k.AccountNum = o.AccountNum "
                                              "where o.HospNum >= ?2 and o.HospNum < ?2 || char(1114111) and m.HospNum = o.HospNum")
                         : QStringLiteral("select ") + QLatin1String(kOpdColumns) + QLatin1String(kOpdFrom) +
                               QStringLiteral("where m.HospNum >= ?2 and m.HospNum < ?2 || char(1114111) and o.HospNum = m.HospNum");
        sql = QStringLiteral("select * from (select ") + QLatin1String(kOpdColumns) +
              QStringLiteral("from PATIENT_DATA.tbOutPatient o indexed by ixOutPatientCurrentNumber "
                             "cross join PATIENT_DATA.tbMaster m "
                             "left join PATIENT_DATA.tbCompany k on k.AccountNum = o.AccountNum "
                             "where o.IdNum >= ?2 and o.IdNum < ?2 || char(1114111) and m.HospNum = o.HospNum") +
              QLatin1String(kOpdCurrent) + QStringLiteral(" order by o.IdNum limit %1) union select * from (").arg(kListLimit) +
              byHospNum + QLatin1String(kOpdCurrent) +
              QStringLiteral(" order by o.IdNum limit %1) order by IDNum limit %1").arg(kListLimit);
    } else {
        sql += QStringLiteral("where m.LastName >= ?2 and m.LastName < ?2 || char(1114111) and o.HospNum = m.HospNum") +
               QLatin1String(kOpdCurrent) +
               QStringLiteral(" order by m.LastName, m.FirstName, m.MiddleName limit %1").arg(kListLimit);
    }
    return c.query(sql, {today(), c.trimmed(1)});
});

const char* const kInpatientColumns =
    "a.IdNum as IDNum, m.LastName, m.FirstName, m.MiddleName, a.RoomID, a.AdmDate, a.HospNum, a.AccountNum, "
    "case when a.AccountNum = a.HospNum then 'PERSONAL' else k.Company end as Company, a.BillingDate, "
    "r.RoomClassID, a.AttendingDrID, trim(ifnull(d.FirstName || ' ', '') || ifnull(d.MiddleName || ' ', '') || "
    "ifnull(d.LastName, '')) as AttendingDr, m.Sex, " MDY("m.BirthDate") " as BirthDate, " AGE("m.BirthDate") " as Age, "
    "m.HouseStreet, m.Barangay, m.Town, m.Province, m.CivilStatus ";
#define INPATIENT_JOINS                                                                          \
    "left join PATIENT_DATA.tbCompany k on k.AccountNum = a.AccountNum "                         \
    "left join BUILD_FILE.tbCoRoom r on r.RoomID = a.RoomID "                                    \
    "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = a.AttendingDrID "
const char* const kInpatientFrom = "from PATIENT_DATA.tbMaster m cross join PATIENT_DATA.tbPatient2 a " INPATIENT_JOINS;
// By admission number: the admission first (its key), then its patient.
const char* const kInpatientByNumberFrom = "from PATIENT_DATA.tbPatient2 a cross join PATIENT_DATA.tbMaster m " INPATIENT_JOINS;

// PATIENT_DATA..spSearch_Inpatients 'mode','text': admitted in-patients (no discharge date), modes
// as spSearch_Outpatients.
const db::ProcedureRegistrar searchInpatients("PATIENT_DATA..spSearch_Inpatients", 2, 2, [](db::ProcCall& c) {
    const QString mode = c.trimmed(0);
    const QString head = QStringLiteral("select ") + QLatin1String(kInpatientColumns) + QLatin1String(kInpatientFrom);
    const QString byNumber = QStringLiteral("select ") + QLatin1String(kInpatientColumns) + QLatin1String(kInpatientByNumberFrom);
    QString sql;
    if (mode == QLatin1String("=")) {
        sql = byNumber + QStringLiteral("where a.IdNum = ?2 and m.HospNum = a.HospNum and a.DcrDate is null");
    } else if (mode == QLatin1String("#")) {
        sql = QStringLiteral("select * from (") + byNumber +
              QStringLiteral("where a.IdNum >= ?2 and a.IdNum < ?2 || char(1114111) and m.HospNum = a.HospNum "
                             "and a.DcrDate is null union ") +
              head +
              QStringLiteral("where m.HospNum >= ?2 and m.HospNum < ?2 || char(1114111) and a.HospNum = m.HospNum "
                             "and a.DcrDate is null) order by IDNum limit %1")
                  .arg(kListLimit);
    } else {
        sql = head + QStringLiteral("where m.LastName >= ?2 and m.LastName < ?2 || char(1114111) and a.HospNum = m.HospNum "
                                    "and a.DcrDate is null order by m.LastName, m.FirstName, m.MiddleName limit %1")
                         .arg(kListLimit);
    }
    return c.query(sql, {today(), c.trimmed(1)});
});

// RADIOLOGY..spSearch_FileNums 'revenue','mode','text': file numbers kept under a revenue code;
// mode "#" numbers beginning with the text, "N" owners' last names beginning with it, "=" the
// number itself.
const db::ProcedureRegistrar searchFileNums("RADIOLOGY..spSearch_FileNums", 3, 3, [](db::ProcCall& c) {
    const QString mode = c.trimmed(1);
    const QString head = QStringLiteral("select FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum "
                                        "from RADIOLOGY.tbRadioFileNum where RevenueID = ?1 and ");
    if (mode == QLatin1String("="))
        return c.query(head + QStringLiteral("FileNum = ?2"), {c.trimmed(0), c.trimmed(2)});
    if (mode == QLatin1String("N"))
        return c.query(head + QStringLiteral("LastName >= ?2 and LastName < ?2 || char(1114111) "
                                             "order by LastName, FirstName limit %1").arg(kListLimit),
                       {c.trimmed(0), c.trimmed(2)});
    return c.query(head + QStringLiteral("FileNum >= ?2 and FileNum < ?2 || char(1114111) order by FileNum limit %1")
                              .arg(kListLimit),
                   {c.trimmed(0), c.trimmed(2)});
});

}  // namespace
