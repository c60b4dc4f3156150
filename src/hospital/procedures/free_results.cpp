// Procedures of the free-typed results: saving and correcting a result, its print data, its
// verification, reading it back, the list of results waiting for verification, and the names of
// the users who typed and verified it.
#include "answered.h"
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QDate>

namespace {

using hospital::stored::kListLimit;

using hospital::stored::stamp;

// A verified result is not written over: its text is what its verifier read.
void refuseVerified(const db::ProcCall& c, const QString& request) {
    if (c.scalar(QStringLiteral("select 1 from RADIOLOGY.tbKRAVResult where RequestNum = ? and ifnull(VerifyByID, '') <> ''"),
                 {request})
            .isNull())
        return;
    throw db::Error(QStringLiteral("The result of Request No. %1 is verified; a verified result is not written over.").arg(request),
                    db::ErrorKind::Refused);
}

// A date the windows send as "mm/dd/yyyy"; Null when the text is no date.
QVariant storedDate(const QString& text) {
    for (const char* pattern : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(pattern));
        if (d.isValid()) return d.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return QVariant(QMetaType(QMetaType::QString));
}

// RADIOLOGY..spOB_SaveResult: hospital number, admission number, request number, examination
// code, transaction date, result date, referring physician, radiologist, interpretation, room,
// encoder, five unused values, file number, control number, referring physician again, test
// taken, co-radiologist, remarks. Writes the request's result and marks the request line as
// having its result. A save without a request number writes nothing; a verified result is not
// written over (refused).
const db::ProcedureRegistrar saveResult("RADIOLOGY..spOB_SaveResult", 22, 22, [](db::ProcCall& c) {
    const QString request = c.trimmed(2);
    if (request.isEmpty()) return db::Recordset();
    refuseVerified(c, request);
    c.exec(QStringLiteral(
               "insert into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, ResultDate, DoctorID, "
               "RadCode, Interpretation, RoomID, EncoderID, EncodedDate, FileNum, ControlNum, Examination, CoRadCode, Remarks) "
               "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17) "
               "on conflict (RequestNum) do update set HospNum = excluded.HospNum, IDNum = excluded.IDNum, "
               "ExamCode = excluded.ExamCode, TransDate = excluded.TransDate, ResultDate = excluded.ResultDate, "
               "DoctorID = excluded.DoctorID, RadCode = excluded.RadCode, Interpretation = excluded.Interpretation, "
               "RoomID = excluded.RoomID, EncoderID = excluded.EncoderID, EncodedDate = excluded.EncodedDate, "
               "FileNum = excluded.FileNum, ControlNum = excluded.ControlNum, Examination = excluded.Examination, "
               "CoRadCode = excluded.CoRadCode, Remarks = excluded.Remarks"),
           {request, c.arg(0), c.arg(1), c.arg(3), storedDate(c.arg(4)), storedDate(c.arg(5)), c.arg(6), c.arg(7), c.arg(8),
            c.arg(9), c.arg(10), stamp(db::serverNow()), c.arg(16), c.arg(17), c.arg(19), c.arg(20), c.arg(21)});
    c.exec(QLatin1String(hospital::answered::kMark), {request});
    return db::Recordset();
});

// RADIOLOGY..spRadio_SaveComm_AutoPrint: request, admission and hospital number, room,
// examination code, revenue code, user, flag. The automatic printing of the communication slip
// is not part of this hospital's set-up: nothing to do.
const db::ProcedureRegistrar saveCommAutoPrint("RADIOLOGY..spRadio_SaveComm_AutoPrint", 8, 8,
                                               [](db::ProcCall&) { return db::Recordset(); });

// The print data of a free-typed result, 20 values: patient name, hospital number, referring
// physician, test taken, civil status, age, sex, admission number, request number, room, result
// date, interpretation, radiologist, address, telephone, file number, control number, user,
// co-radiologist, remarks. They replace what that user printed before; OBResult.rpt reads them
// by the user.
db::Recordset writePrintData(db::ProcCall& c) {
    const QString user = c.trimmed(17);
    c.exec(QStringLiteral("delete from RADIOLOGY.tbKRAVResultPrint where UserID = ?"), {user});
    QVariantList values{user};
    for (int i = 0; i < 20; ++i)
        if (i != 17) values << c.arg(i);
    values << c.arg(8).trimmed();
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVResultPrint (UserID, PatientName, HospNum, Doctor, Examination, "
                          "CivilStatus, Age, Sex, IDNum, RequestNum, RoomID, ResultDate, Interpretation, Radiologist, Address, "
                          "TelNum, FileNum, ControlNum, CoRadiologist, Remarks, Verified) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "(select count(*) > 0 from RADIOLOGY.tbKRAVResult where RequestNum = ? and ifnull(VerifyByID, '') <> ''))"),
           values);
    return db::Recordset();
}
// After a save (RADIOLOGY..spOB_ResultPrint) and for a reprint or a verification
// (RADIOLOGY..spMRI_ResultPrint): the same print data.
const db::ProcedureRegistrar resultPrint("RADIOLOGY..spOB_ResultPrint", 20, 20, writePrintData);
const db::ProcedureRegistrar mriResultPrint("RADIOLOGY..spMRI_ResultPrint", 20, 20, writePrintData);

// 'request','employee code','date': records who verified the result, and when by the server's
// clock (the workstation's date that comes with the call is not trusted). A request number that
// holds no saved result verifies nothing; the first verification of a result stands.
db::Recordset verify(db::ProcCall& c) {
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVResult set VerifyByID = ?2, VerifyDate = ?3 "
                          "where RequestNum = ?1 and ?1 <> '' and ?2 <> '' and ifnull(VerifyByID, '') = ''"),
           {c.trimmed(0), c.trimmed(1), stamp(db::serverNow())});
    return db::Recordset();
}
// The entry and retrieval windows verify through RADIOLOGY..spMRI_VerifyResult, the
// verification list through RADIOLOGY..spOB_VerifyResult.
const db::ProcedureRegistrar mriVerify("RADIOLOGY..spMRI_VerifyResult", 3, 3, verify);
const db::ProcedureRegistrar obVerify("RADIOLOGY..spOB_VerifyResult", 3, 3, verify);

// RADIOLOGY..spKRAV_InquiryInterpret 'request': the interpretation and remarks of the result.
const db::ProcedureRegistrar inquiryInterpret("RADIOLOGY..spKRAV_InquiryInterpret", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select Interpretation, Remarks from RADIOLOGY.tbKRAVResult where RequestNum = ?"),
                   {c.trimmed(0)});
});

// RADIOLOGY..spOB_InquiryResult 'request': the stored result with the doctors' names.
const db::ProcedureRegistrar inquiryResult("RADIOLOGY..spOB_InquiryResult", 1, 1, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral(
            "select r.ControlNum, r.Examination, r.ResultDate, r.DoctorID, "
            "trim(ifnull(d.FirstName, '') || ' ' || ifnull(d.LastName, '')) as Doctor, r.RadCode as RadiologistID, "
            "trim(ifnull(a.FirstName, '') || ' ' || ifnull(a.MiddleName, '') || ' ' || ifnull(a.LastName, '')) as Radiologist, "
            "r.FileNum, r.RoomID, r.TransDate, r.EncoderID as TranscribedByID, r.VerifyByID, r.Remarks, "
            "r.CoRadCode as CoRadiologistID, r.HospNum, r.VerifyDate "
            "from RADIOLOGY.tbKRAVResult r "
            "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.DoctorID "
            "left join BUILD_FILE.tbCoDoctor a on a.DoctorID = r.RadCode "
            "where r.RequestNum = ?"),
        {c.trimmed(0)});
});

// RADIOLOGY..spMRI_SaveRetrieve2 'request','radiologist','referring physician','interpretation',
// 'remarks','co-radiologist','result date': the corrections of the retrieval window. A request
// without a stored result gets one, with the request's own particulars.
const db::ProcedureRegistrar saveRetrieve("RADIOLOGY..spMRI_SaveRetrieve2", 7, 7, [](db::ProcCall& c) {
    const QString request = c.trimmed(0);
    if (request.isEmpty()) return db::Recordset();
    refuseVerified(c, request);
    c.exec(QStringLiteral("insert or ignore into RADIOLOGY.tbKRAVResult (RequestNum, HospNum, IDNum, ExamCode, TransDate, RoomID, Examination) "
                          "select RequestNum, HospNum, IDNum, ExamID, TransDate, RoomID, Description "
                          "from RADIOLOGY.tbKRAVRequest where RequestNum = ?"),
           {request});
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVResult set RadCode = ?2, DoctorID = ?3, Interpretation = ?4, Remarks = ?5, "
                          "CoRadCode = ?6, ResultDate = ?7 where RequestNum = ?1"),
           {request, c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5), storedDate(c.arg(6))});
    c.exec(QLatin1String(hospital::answered::kMark), {request});
    return db::Recordset();
});

// Radiology..spRadio_UpdateFileNumber 'hospital number','file number','request': the file number
// of the request's result.
const db::ProcedureRegistrar updateFileNumber("Radiology..spRadio_UpdateFileNumber", 3, 3, [](db::ProcCall& c) {
    c.exec(QStringLiteral("update RADIOLOGY.tbKRAVResult set FileNum = ? where RequestNum = ? and HospNum = ?"),
           {c.trimmed(1), c.trimmed(2), c.trimmed(0)});
    return db::Recordset();
});

// RADIOLOGY..spMRI_VerificationList 'last name': the free-typed results not yet verified, of the
// patients whose last name begins with the text. Twenty columns by position.
const db::ProcedureRegistrar verificationList("RADIOLOGY..spMRI_VerificationList", 1, 1, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral(
            "select r.HospNum, r.RequestNum, m.LastName as Lastname, m.FirstName as Firstname, m.MiddleName as Middlename, "
            "q.ExamID as Code, q.Description, r.IDNum, q.TransDate, "
            "ifnull(q.Film1, 0) + ifnull(q.Film2, 0) + ifnull(q.Film3, 0) + ifnull(q.Film4, 0) + ifnull(q.Film5, 0) "
            "  + ifnull(q.Film6, 0) + ifnull(q.Film7, 0) as Films, "
            "q.RoomID, q.DoctorName as Doctor, m.Sex, m.BirthDate, m.CivilStatus, "
            "case when m.BirthDate is null then null else cast((julianday('now') - julianday(m.BirthDate)) / 365.25 as integer) end as Age, "
            "a.AdmDate, r.Interpretation, r.ResultDate, "
            "trim(ifnull(d.FirstName, '') || ' ' || ifnull(d.MiddleName, '') || ' ' || ifnull(d.LastName, '')) as Radiologist "
            "from PATIENT_DATA.tbMaster m "
            "join RADIOLOGY.tbKRAVResult r on r.HospNum = m.HospNum "
            "left join RADIOLOGY.tbKRAVRequest q on q.RequestNum = r.RequestNum "
            "left join PATIENT_DATA.tbPatient2 a on a.IdNum = r.IDNum "
            "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.RadCode "
            "where m.LastName >= ?1 and m.LastName < ?1 || char(1114111) and ifnull(r.VerifyByID, '') = '' "
            "order by m.LastName, m.FirstName, m.MiddleName, r.RequestNum limit %1")
            .arg(kListLimit),
        {c.arg(0)});
});

// PASSWORD..spPass_GetUserName 'user': the name and initials of a user, by employee code or user
// name.
const db::ProcedureRegistrar userName("PASSWORD..spPass_GetUserName", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select e.LastName, e.FirstName, e.MiddleName, "
                       "coalesce(nullif(u.Initial, ''), substr(ifnull(e.FirstName, ''), 1, 1) || substr(ifnull(e.MiddleName, ''), 1, 1) "
                       "  || substr(ifnull(e.LastName, ''), 1, 1)) as Initial "
                       "from BUILD_FILE.tbCoEmployee e left join PASSWORD.tbUserAccount u on u.EmployeeCode = e.EmployeeID "
                       "where e.EmployeeID = ?1 "
                       "union all "
                       "select u.EmployeeName, null, null, u.Initial from PASSWORD.tbUserAccount u "
                       "where (u.EmployeeCode = ?1 or u.UserID = ?1) "
                       "and not exists (select 1 from BUILD_FILE.tbCoEmployee e where e.EmployeeID = ?1) limit 1"),
                   {c.trimmed(0)});
});

}  // namespace
