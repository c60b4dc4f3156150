// Procedures of the formatted results: one request with its patient as the result sheets load it,
// the two result stores (obstetric "O", gynaecologic "T"), the file-number register, the
// mammogram and section checks, the sonologist search, a patient's previous results and the
// users' activity log.
#include "db/Error.h"
#include "answered.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QDateTime>
#include <QStringList>

namespace {

constexpr int kFixedValues = 19;  // values before the first result box
constexpr int kMaxBoxes = 48;     // result boxes a store row holds

using hospital::stored::now;

// The file number kept for a patient under a revenue code: the one given last.
const QString kPatientFileNum = QStringLiteral(
    "select FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum from RADIOLOGY.tbRadioFileNum "
    "where HospNum = ?1 and RevenueID = ?2 order by DateCreated desc, FileNum desc limit 1");

// ---------------------------------------------------------------------------------------------
// RADIOLOGY..spOB_LoadRequest 'request': the request line with its patient, admission,
// requesting physician and file number: the number its result is filed under, else the patient's
// newest; with the last control number used under it, or for a request whose result is filed
// under that number the one before the result's own, so that the window, which shows the next
// number, shows the result's. A request whose result an earlier release saved with numbers that
// were not kept (RADIOLOGY.tbOBResultUnnumbered) gives no file number and a control number that
// is not a number (the empty text, not Null), so that the window shows neither. And the request's
// result format code.
const db::ProcedureRegistrar loadRequest("RADIOLOGY..spOB_LoadRequest", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select r.ExamID as Code, m.LastName, m.FirstName, m.MiddleName, r.HospNum, r.IDNum, "
                       "coalesce(a.AdmDate, o.AdmDate) as AdmDate, coalesce(nullif(r.RoomID, ''), a.RoomID) as RoomID, "
                       "r.RequestNum, r.TransDate, case when u.RequestNum is null then f.FileNum end as FileNum, m.CivilStatus, m.Sex, m.BirthDate, "
                       "case when m.BirthDate is null then null else "
                       "  cast((julianday(coalesce(r.TransDate, 'now')) - julianday(m.BirthDate)) / 365.25 as integer) end as Age, "
                       "r.Description, r.DoctorID, d.FirstName as DrFirstName, d.MiddleName as DrMiddleName, "
                       "d.LastName as DrLastName, r.DoctorName, "
                       "case when u.RequestNum is not null then '' else "
                       "coalesce((select g.ControlNum - 1 from RADIOLOGY.tbOBResultFiling g "
                       "  where g.RequestNum = cast(r.RequestNum as text) and g.FileRevenue = f.RevenueID "
                       "  and g.FileNum = f.FileNum and g.ControlNum is not null limit 1), "
                       "  (select cast(k.ControlNum as integer) - 1 from RADIOLOGY.tbKRAVResult k "
                       "  where k.RequestNum = cast(r.RequestNum as text) and k.FileNum = f.FileNum "
                       "  and cast(k.ControlNum as integer) > 0 limit 1), f.ControlNum) end as ControlNum, "
                       "m.HouseStreet, m.Barangay, m.Town, m.Province, "
                       "m.TelNum, r.SectionID, r.Film1, r.Film2, r.Film3, r.Film4, r.Film5, r.Film6, r.Film7, "
                       "r.RefNum, r.Amount, coalesce(a.BillingDate, o.BillingDate) as BillingDate, r.FormType "
                       "from RADIOLOGY.tbKRAVRequest r "
                       "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                       "left join PATIENT_DATA.tbPatient2 a on a.IdNum = r.IDNum "
                       "left join PATIENT_DATA.tbOutPatient o on o.IdNum = r.IDNum "
                       "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.DoctorID "
                       "left join (select distinct RequestNum from RADIOLOGY.tbOBResultUnnumbered) u "
                       "  on u.RequestNum = cast(r.RequestNum as text) "
                       "left join RADIOLOGY.tbRadioFileNum f on f.rowid = coalesce(("
                       "  select x.rowid from RADIOLOGY.tbOBResultFiling g join RADIOLOGY.tbRadioFileNum x "
                       "  on x.RevenueID = g.FileRevenue and x.FileNum = g.FileNum "
                       "  where g.RequestNum = cast(r.RequestNum as text) and g.ControlNum is not null "
                       "  order by g.StoreKind limit 1), ("
                       "  select x.rowid from RADIOLOGY.tbKRAVResult k join RADIOLOGY.tbRadioFileNum x "
                       "  on x.RevenueID = coalesce(nullif(r.RevenueID, ''), 'WC') and x.FileNum = k.FileNum "
                       "  where k.RequestNum = cast(r.RequestNum as text) and ifnull(k.FileNum, '') <> '' limit 1), ("
                       "  select x.rowid from RADIOLOGY.tbRadioFileNum x where x.HospNum = r.HospNum "
                       "  and x.RevenueID = coalesce(nullif(r.RevenueID, ''), 'WC') order by x.DateCreated desc, x.FileNum desc limit 1)) "
                       "where r.RequestNum = ?1 limit 1"),
                   {c.trimmed(0)});
});

// ---------------------------------------------------------------------------------------------
// The result stores.

// The two stores share one table, told apart by their kind.
const QString kObstetric = QStringLiteral("O");
const QString kGynecologic = QStringLiteral("T");

QString boxColumns() {
    QStringList cols;
    for (int i = 0; i < kMaxBoxes; ++i) cols << QStringLiteral("Result%1").arg(i);
    return cols.join(QStringLiteral(", "));
}

// A date of the store call: month first ("03/15/2024", with or without a time); the embedded
// database keeps it as datetime text. An empty value stays Null; anything else is refused.
QVariant storeDate(const db::ProcCall& c, int i, const char* what) {
    const QString text = c.trimmed(i);
    if (text.isEmpty()) return QVariant();
    static const char* const formats[] = {"MM/dd/yyyy", "M/d/yyyy", "MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP",
                                          "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy hh:mm AP", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    for (const char* f : formats) {
        const QDateTime d = QDateTime::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    throw db::Error(QStringLiteral("The stored procedure %1 was given no date for the %2.").arg(c.name(), QString::fromLatin1(what)));
}

// The file number the file-number statement of the save in progress recorded for a patient, kept
// on the connection for the store call that follows it.
void makeHandOff(const db::ProcCall& c) {
    c.exec(QStringLiteral("create temp table if not exists tbFiledNumber (HospNum text collate nocase primary key, "
                          "FileRevenue text collate nocase, FileNum text collate nocase)"));
}
void handOffFileNum(const db::ProcCall& c, const QString& hospNum, const QString& revenue, const QString& fileNum) {
    makeHandOff(c);
    if (fileNum.isEmpty()) c.exec(QStringLiteral("delete from temp.tbFiledNumber where HospNum = ?"), {hospNum});
    else
        c.exec(QStringLiteral("insert or replace into temp.tbFiledNumber (HospNum, FileRevenue, FileNum) values (?, ?, ?)"),
               {hospNum, revenue, fileNum});
}

// Files a saved result: under the file number handed over for its patient, with the next control
// number of that file number at its first save there; a later save under the same number keeps
// the number the result has. Without a file number the result keeps its filing. Every save counts.
void fileResult(const db::ProcCall& c, const QString& store, const QString& request, const QString& hospNum) {
    makeHandOff(c);
    const db::Recordset handed = c.query(
        QStringLiteral("select FileRevenue, FileNum from temp.tbFiledNumber where HospNum = ?"), {hospNum});
    c.exec(QStringLiteral("insert or ignore into RADIOLOGY.tbOBResultFiling (StoreKind, RequestNum, Saves) values (?, ?, 0)"),
           {store, request});
    c.exec(QStringLiteral("update RADIOLOGY.tbOBResultFiling set Saves = Saves + 1 where StoreKind = ? and RequestNum = ?"),
           {store, request});
    if (handed.isEmpty()) return;
    const QString revenue = handed.text(0), fileNum = handed.text(1);
    c.exec(QStringLiteral("delete from temp.tbFiledNumber where HospNum = ?"), {hospNum});
    const bool filedThere = !c.query(QStringLiteral("select 1 from RADIOLOGY.tbOBResultFiling where StoreKind = ? and "
                                                    "RequestNum = ? and FileRevenue = ? and FileNum = ? and ControlNum is not null"),
                                     {store, request, revenue, fileNum})
                                 .isEmpty();
    if (filedThere) return;
    c.exec(QStringLiteral("update RADIOLOGY.tbRadioFileNum set ControlNum = max(ifnull(ControlNum, 0), "
                          "ifnull((select max(cast(k.ControlNum as integer)) from RADIOLOGY.tbKRAVResult k where k.FileNum = ?2), 0)) + 1 "
                          "where RevenueID = ?1 and FileNum = ?2"),
           {revenue, fileNum});
    c.exec(QStringLiteral("update RADIOLOGY.tbOBResultFiling set FileRevenue = ?3, FileNum = ?4, ControlNum = "
                          "(select ControlNum from RADIOLOGY.tbRadioFileNum where RevenueID = ?3 and FileNum = ?4) "
                          "where StoreKind = ?1 and RequestNum = ?2"),
           {store, request, revenue, fileNum});
    c.exec(QStringLiteral("delete from RADIOLOGY.tbOBResultUnnumbered where StoreKind = ? and RequestNum = ?"), {store, request});
}

// 'department','hospital no.','admission no.','request','exam code','physician','sonologist',
// 'co-sonologist','sonologist name','co-sonologist name','exam date','today','today',
// 'result date','','employee','','remarks','interpretation', then box 0, 1, ... (at most 48).
// The result of a request is replaced whole (the date it was first entered stays); the request
// line is marked as resulted and the result filed (fileResult).
db::Recordset saveResult(db::ProcCall& c, const QString& store) {
    const QString request = c.trimmed(3);
    if (request.isEmpty()) throw db::Error(QStringLiteral("The stored procedure %1 was given no request number.").arg(c.name()));
    const int boxes = c.argCount() - kFixedValues;
    const QVariant entered = c.scalar(
        QStringLiteral("select DateEntered from RADIOLOGY.tbOBResult where StoreKind = ? and RequestNum = ?"), {store, request});
    QVariantList values{store, request, c.arg(0), c.arg(1), c.arg(2), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9),
                        storeDate(c, 10, "examination"), entered.isNull() ? storeDate(c, 11, "entry") : entered,
                        storeDate(c, 12, "update"),
                        storeDate(c, 13, "result"), c.arg(14), c.arg(15), c.arg(16), c.arg(17), c.arg(18), boxes};
    for (int i = 0; i < kMaxBoxes; ++i) values << (i < boxes ? QVariant(c.arg(kFixedValues + i)) : QVariant());
    values << now();
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    c.exec(QStringLiteral("insert or replace into RADIOLOGY.tbOBResult (StoreKind, RequestNum, DepartmentID, HospNum, IDNum, ExamCode, DoctorID, "
                          "SonologistID, CoSonologistID, Sonologist, CoSonologist, ExamDate, DateEntered, DateUpdated, "
                          "ResultDate, Reserved1, UserID, Reserved2, Remarks, Interpretation, BoxCount, %1, SavedAt) values (%2)")
               .arg(boxColumns(), marks.join(QStringLiteral(", "))),
           values);
    c.exec(QLatin1String(hospital::answered::kMark), {request});
    fileResult(c, store, request, c.trimmed(1));
    return {};
}

// 'request': position 0 the request number, positions 1 to 48 the result boxes 0 to 47, then by
// name the interpretation, the sonologist, the remarks, what a print names, and how the result is
// filed (file and control number) and how many saves it has had.
db::Recordset getResult(db::ProcCall& c, const QString& store) {
    return c.query(QStringLiteral("select s.RequestNum, %1, s.Interpretation, s.SonologistID as SONOLOGISTID, "
                                  "s.Sonologist as SONOLOGIST, s.Remarks, s.CoSonologistID, s.CoSonologist, s.HospNum, "
                                  "s.IDNum, s.ExamCode, s.DoctorID, s.ExamDate, s.ResultDate, s.UserID, "
                                  "trim(coalesce(e.FirstName, '') || ' ' || coalesce(e.LastName, '')) as Verifier, s.BoxCount, "
                                  "g.FileNum as FiledFileNum, g.ControlNum as FiledControlNum, ifnull(g.Saves, 0) as Saves, "
                                  "s.SavedAt, case when u.RequestNum is null then 0 else 1 end as NumbersUnknown "
                                  "from RADIOLOGY.tbOBResult s left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = s.UserID "
                                  "left join RADIOLOGY.tbOBResultFiling g on g.StoreKind = s.StoreKind and g.RequestNum = s.RequestNum "
                                  "left join RADIOLOGY.tbOBResultUnnumbered u on u.StoreKind = s.StoreKind and u.RequestNum = s.RequestNum "
                                  "where s.StoreKind = ? and s.RequestNum = ?")
                       .arg(boxColumns()),
                   {store, c.trimmed(0)});
}

const db::ProcedureRegistrar saveOB("RADIOLOGY..spOB_SaveResultWomens_OB", kFixedValues, kFixedValues + kMaxBoxes,
                                    [](db::ProcCall& c) { return saveResult(c, kObstetric); });
const db::ProcedureRegistrar saveGyn("RADIOLOGY..spOB_SaveResultWomens", kFixedValues, kFixedValues + kMaxBoxes,
                                     [](db::ProcCall& c) { return saveResult(c, kGynecologic); });
const db::ProcedureRegistrar getOB("RADIOLOGY..spOB_GetResultWomen_OB", 1, 1,
                                   [](db::ProcCall& c) { return getResult(c, kObstetric); });
const db::ProcedureRegistrar getGyn("RADIOLOGY..spOB_GetResultWomen", 1, 1,
                                    [](db::ProcCall& c) { return getResult(c, kGynecologic); });

// 'request','kind': a row when the request has a result in the store of that kind ("O"
// obstetric, "T" gynaecologic).
db::Recordset checkIfWithResult(db::ProcCall& c) {
    return c.query(QStringLiteral("select RequestNum from RADIOLOGY.tbOBResult where StoreKind = ? and RequestNum = ?"),
                   {c.trimmed(1).toUpper(), c.trimmed(0)});
}
const db::ProcedureRegistrar checkResult("RADIOLOGY..spOB_CheckIfWithResult", 2, 2, checkIfWithResult);
// The fetal anomalies form asks under this name.
const db::ProcedureRegistrar checkResultO("RADIOLOGY..spOBo_CheckIfWithResult", 2, 2, checkIfWithResult);

// Radiology..spOB_GetPreviousResult 'hospital no.': the patient's results, formatted and
// free-typed (format code ""), latest first: result date, request number, examination code and
// name, format code.
const db::ProcedureRegistrar previous("Radiology..spOB_GetPreviousResult", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select * from (select s.ResultDate as ResultDate, s.RequestNum as RequestNum, s.ExamCode as ExamCode, "
                                  "r.Description as Examination, r.FormType as FormType from RADIOLOGY.tbOBResult s "
                                  "left join RADIOLOGY.tbKRAVRequest r on r.RequestNum = s.RequestNum "
                                  "where s.HospNum = ?1 "
                                  "union all select k.ResultDate, k.RequestNum, k.ExamCode, k.Examination, '' "
                                  "from RADIOLOGY.tbKRAVResult k where k.HospNum = ?1 and not exists "
                                  "(select 1 from RADIOLOGY.tbOBResult s where s.HospNum = ?1 and s.RequestNum = k.RequestNum)) "
                                  "order by ResultDate desc, RequestNum desc"),
                   {c.trimmed(0)});
});

// ---------------------------------------------------------------------------------------------
// File numbers.

// An empty revenue code is the section's own series.
QString revenueOf(const db::ProcCall& c, int i) {
    const QString revenue = c.trimmed(i);
    return revenue.isEmpty() ? QStringLiteral("WC") : revenue;
}

// RADIOLOGY..spRadio_FileNumUpdate 'revenue','file no.','hospital no.','last','first','middle':
// the result being saved is filed under the file number. A new number is recorded as the
// patient's; a number of her own takes her names as given; a number that belongs to another
// patient stays hers (the window asked before using it). The result store call that follows
// draws the control number (fileResult). An empty file number records nothing.
const db::ProcedureRegistrar fileNumUpdate("RADIOLOGY..spRadio_FileNumUpdate", 6, 6, [](db::ProcCall& c) {
    const QString fileNum = c.trimmed(1);
    const QString revenue = revenueOf(c, 0);
    handOffFileNum(c, c.trimmed(2), revenue, fileNum);
    if (fileNum.isEmpty()) return db::Recordset();
    const int changed = c.exec(QStringLiteral("update RADIOLOGY.tbRadioFileNum set HospNum = ?3, LastName = ?4, FirstName = ?5, "
                                              "MiddleName = ?6 where RevenueID = ?1 and FileNum = ?2 "
                                              "and (ifnull(HospNum, '') = '' or HospNum = ?3)"),
                               {revenue, fileNum, c.trimmed(2), c.trimmed(3), c.trimmed(4), c.trimmed(5)});
    if (changed == 0) {
        c.exec(QStringLiteral("insert or ignore into RADIOLOGY.tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, FirstName, "
                              "MiddleName, ControlNum, DateCreated) values (?, ?, ?, ?, ?, ?, 0, ?)"),
               {revenue, fileNum, c.trimmed(2), c.trimmed(3), c.trimmed(4), c.trimmed(5), now()});
    }
    return db::Recordset();
});

// Radiology..spOB_SearchFileNum 'revenue','mode','text': mode "2" the file number of a hospital
// number, any other mode the record of a file number.
const db::ProcedureRegistrar searchFileNum("Radiology..spOB_SearchFileNum", 3, 3, [](db::ProcCall& c) {
    if (c.trimmed(1) == QLatin1String("2")) return c.query(kPatientFileNum, {c.trimmed(2), revenueOf(c, 0)});
    return c.query(QStringLiteral("select FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum "
                                  "from RADIOLOGY.tbRadioFileNum where RevenueID = ?1 and FileNum = ?2"),
                   {revenueOf(c, 0), c.trimmed(2)});
});

// Radiology..spRadio_GetMammoGram 'hospital no.': the patient's number in the mammography files.
const db::ProcedureRegistrar mammogram("Radiology..spRadio_GetMammoGram", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select FileNum as MammoNum from RADIOLOGY.tbRadioFileNum "
                                  "where HospNum = ?1 and RevenueID = 'XM' order by DateCreated desc limit 1"),
                   {c.trimmed(0)});
});

// RADIOLOGY..spRadio_CheckIfFileNum 'file no.','revenue': a row when the number exists.
const db::ProcedureRegistrar checkIfFileNum("RADIOLOGY..spRadio_CheckIfFileNum", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select FileNum from RADIOLOGY.tbRadioFileNum where RevenueID = ?2 and FileNum = ?1"),
                   {c.trimmed(0), revenueOf(c, 1)});
});

// Radiology..spRadio_CheckSectionID 'exam code': the section of an examination ("H" mammography).
const db::ProcedureRegistrar checkSection("Radiology..spRadio_CheckSectionID", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select SectionID from BUILD_FILE.tbCoOtherRevenue where OtherRevenueID = ?"),
                   {c.trimmed(0)});
});

// ---------------------------------------------------------------------------------------------
// radiology..spRadio_SearchSonologists 'mode','criteria': the section's sonologists (active
// doctors marked as sonologists). Mode "1" by code (every sonologist for an empty criteria),
// "2" how many match the criteria as code or beginning of the last name (RecCount), "0" the pick
// list: name, then code, by last name.
const db::ProcedureRegistrar sonologists("radiology..spRadio_SearchSonologists", 2, 2, [](db::ProcCall& c) {
    const QString mode = c.trimmed(0);
    const QString criteria = c.trimmed(1);
    const QString active = QStringLiteral("from BUILD_FILE.tbCoDoctor where IsSonologist = 1 and ifnull(Status, 'A') = 'A' ");
    const QString matching = QStringLiteral(" and (?1 = '' or DoctorID = ?1 or (LastName >= ?1 and LastName < ?1 || char(1114111)))");
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("select DoctorID, LastName, FirstName, MiddleName ") + active +
                           QStringLiteral(" and (?1 = '' or DoctorID = ?1) order by LastName, FirstName"),
                       {criteria});
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("select count(*) as RecCount ") + active + matching, {criteria});
    return c.query(QStringLiteral("select trim(LastName || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '')) as Name, "
                                  "DoctorID as Code ") + active + matching + QStringLiteral(" order by LastName, FirstName limit 500"),
                   {criteria});
});

// BUILD_FILE..spBuild_LogUserUpdate 'employee','department','activity': one line of the log.
const db::ProcedureRegistrar logUser("BUILD_FILE..spBuild_LogUserUpdate", 3, 3, [](db::ProcCall& c) {
    c.exec(QStringLiteral("insert into BUILD_FILE.tbLogUser (EmployeeID, Department, Activity, LogDate) values (?, ?, ?, ?)"),
           {c.arg(0), c.arg(1), c.arg(2), now()});
    return db::Recordset();
});

}  // namespace
