// Procedures of the nursing-station family: the section's pending ward requests, their revoke
// and consultation form, the charge-slip counter settings, and the transactions whose request
// forms can be printed.
#include "db/Error.h"
#include "db/Procedures.h"

#include <QRegularExpression>

namespace {

QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Age in whole years on the server's date; Null without a birth date.
QString ageAt(const QString& birth) {
    return QStringLiteral("case when %1 is null then null else "
                          "cast(strftime('%Y', :today) as integer) - cast(strftime('%Y', %1) as integer) - "
                          "(strftime('%m-%d', :today) < strftime('%m-%d', %1)) end")
        .arg(birth);
}

// The pending requests of one section, one row per request, in the columns the pending list
// relies on by position: hospital number, admission or OPD number, last, first and middle name,
// examination code and description, quantity, request date, house and street, barangay, town
// (or province), sex, civil status, birth date, age, admission date, room, doctor's code and
// name, revenue code, remarks, patient type, request number, requesting nurse, nursing station.
// A request whose patient is not found in the registers is still listed, so every request the
// alarm counts can be taken over or revoked.
QString pendingRequests(const QString& condition) {
    return QStringLiteral(
               "select n.HospNum as HospNum, n.IdNum as IDNum, m.LastName as LastName, m.FirstName as FirstName, "
               "m.MiddleName as MiddleName, n.ItemID as ItemID, n.ItemDesc as ItemDesc, n.Quantity as Quantity, "
               "n.RequestDate as RequestDate, m.HouseStreet as HouseStreet, m.Barangay as Barangay, "
               "coalesce(nullif(m.Town, ''), m.Province) as Town, m.Sex as Sex, m.CivilStatus as CivilStatus, "
               "m.BirthDate as BirthDate, %1 as Age, "
               "strftime('%m/%d/%Y %H:%M:%S', coalesce(a.AdmDate, o.AdmDate)) as AdmDate, "
               "a.RoomID as RoomID, n.DoctorID as DoctorID, "
               "case when d.DoctorID is null then null else d.LastName || ', ' || d.FirstName end as DoctorName, "
               "n.RevenueID as RevenueID, n.Remarks as Remarks, n.PatientType as PatientType, "
               "n.RequestNum as RequestNum, n.NurseID as NurseID, n.StationID as StationID "
               "from STATION.tbNurseRequest n "
               "left join PATIENT_DATA.tbMaster m on m.HospNum = n.HospNum "
               "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IdNum "
               "left join PATIENT_DATA.tbOutPatient o on o.IdNum = n.IdNum "
               "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = n.DoctorID "
               "where %2 order by n.RequestDate, n.RequestNum")
        .arg(ageAt(QStringLiteral("m.BirthDate")), condition);
}

// RADIOLOGY..spOB_NurseRequest: the section's pending ward requests, oldest first. They are the
// requests the alarm's check (spRadio_CheckPending 'WC') counts.
const db::ProcedureRegistrar nurseRequest("RADIOLOGY..spOB_NurseRequest", 0, 0, [](db::ProcCall& c) {
    return c.query(pendingRequests(QStringLiteral("n.RevenueID = 'WC' and n.Status = 'P'")),
                   {stamp(db::serverNow())});
});

// RADIOLOGY..spRadio_RevokeNurseRequest 'request number','employee code': the request is revoked
// by that user. A request that is no longer pending (served or revoked meanwhile at another
// workstation) is left as it is and the call fails, so nobody is told it was revoked.
const db::ProcedureRegistrar revokeNurseRequest("RADIOLOGY..spRadio_RevokeNurseRequest", 2, 2, [](db::ProcCall& c) {
    const QString request = c.trimmed(0);
    const int changed = c.exec(QStringLiteral("update STATION.tbNurseRequest set Status = 'R', StatusBy = ?, StatusDate = ? "
                                              "where RequestNum = ? and Status = 'P'"),
                               {c.trimmed(1), stamp(db::serverNow()), request});
    if (changed == 0)
        throw db::Error(QStringLiteral("The request %1 is no longer pending: it was served or revoked meanwhile.")
                            .arg(request.isEmpty() ? QStringLiteral("(none)") : request),
                        db::ErrorKind::ChangedByAnother);
    return db::Recordset();
});

// RADIOLOGY..spOB_ConsultationForm 'request number': the ward request as its consultation form
// prints it, with the hospital's name and address and the requesting nurse's name.
const db::ProcedureRegistrar consultationForm("RADIOLOGY..spOB_ConsultationForm", 1, 1, [](db::ProcCall& c) {
    return c.query(
        QStringLiteral(
            "select h.Company as Hospital, h.Address1 as Address, n.RequestNum as RequestNum, n.RequestDate as RequestDate, "
            "n.StationID as StationID, n.HospNum as HospNum, n.IdNum as IDNum, "
            "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
            "case upper(coalesce(m.Sex, '')) when 'M' then 'MALE' when '' then '' else 'FEMALE' end as Sex, "
            "m.BirthDate as BirthDate, %1 as Age, a.RoomID as RoomID, "
            "case when n.PatientType = 'I' then 'IN-PATIENT' else 'OUT-PATIENT' end as PatientType, "
            "n.ItemID as ItemID, n.ItemDesc as ItemDesc, n.Quantity as Quantity, "
            "case when d.DoctorID is null then n.DoctorID else trim(d.FirstName || ' ' || coalesce(d.MiddleName || ' ', '') || "
            "  d.LastName || coalesce(', ' || d.Title, '')) end as DoctorName, "
            "n.Remarks as Remarks, n.NurseID as NurseID, "
            "trim(coalesce(e.FirstName, '') || ' ' || coalesce(e.LastName, '')) as NurseName, "
            "case n.Status when 'P' then 'PENDING' when 'S' then 'SERVED' when 'R' then 'REVOKED' else n.Status end as Status "
            "from STATION.tbNurseRequest n "
            "left join PATIENT_DATA.tbMaster m on m.HospNum = n.HospNum "
            "left join PATIENT_DATA.tbPatient2 a on a.IdNum = n.IdNum "
            "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = n.DoctorID "
            "left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = n.NurseID "
            "left join (select Company, Address1 from PATIENT_DATA.tbHospitalInfo limit 1) h "
            "where n.RequestNum = :request")
            .arg(ageAt(QStringLiteral("m.BirthDate"))),
        {stamp(db::serverNow()), c.trimmed(0)});
});

// The highest counter a charge-slip number may carry.
constexpr qlonglong kHighestCounter = 999999999;

// LABORATORY..Verifiy_Chargeslip 'charge-slip number': a row when the number was already issued
// (request lines saved under it).
const db::ProcedureRegistrar verifyChargeslip("LABORATORY..Verifiy_Chargeslip", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select RefNum from RADIOLOGY.tbKRAVRequest where RefNum = ? limit 1"), {c.trimmed(0)});
});

// RADIOLOGY..spOB_ChargeslipProfile 'counter': the next charge slip is numbered from this
// counter ("C" + counter + "W"). Anything but a whole number from 1 up is refused and changes
// nothing.
const db::ProcedureRegistrar chargeslipProfile("RADIOLOGY..spOB_ChargeslipProfile", 1, 1, [](db::ProcCall& c) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString text = c.trimmed(0);
    const qlonglong counter = digits.match(text).hasMatch() ? text.toLongLong() : 0;
    if (counter < 1 || counter > kHighestCounter)
        throw db::Error(QStringLiteral("%1: the charge-slip counter \"%2\" is not a whole number from 1 to %3.")
                            .arg(c.name(), text)
                            .arg(kHighestCounter),
                        db::ErrorKind::BadValue);
    if (c.exec(QStringLiteral("update RADIOLOGY.tbKRAVOPD set CSlip = ?"), {counter}) == 0)
        c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVOPD (CSlip, Switch) values (?, '0')"), {counter});
    return db::Recordset();
});

// Radiology..spOB_RequestTransaction 'revenue code': the section's transactions of the last
// seven days (the server's today and the six days before), newest first, one row per hospital
// number and reference: charge slips from the request lines (cancelled lines left out), paid
// assessments from the cash assessments by their OR number. Columns by position: revenue code,
// hospital number, admission or OPD number, patient's name, room, examinations, user, date
// (mm/dd/yyyy), reference, printed ('Y' when every line of the transaction has its request form printed).
// A reference is an OR number when its first two letters are the capitals "OR".
//
// The request lines of the week are found through the index on (RevenueID, Status, TransDate):
// the section's statuses are walked one by one (each a single index seek), and each status other
// than cancelled gives its range of dates, so the list stays quick however long the history grows.
// The paid assessments are read through their index on (RevenueID, payment date), named outright:
// left to itself the planner walks the whole history in OR-number order to spare the grouping a sort.
const db::ProcedureRegistrar requestTransaction("RADIOLOGY..spOB_RequestTransaction", 1, 1, [](db::ProcCall& c) {
    const QString since = stamp(QDateTime(db::serverNow().date().addDays(-6), QTime(0, 0)));
    const QString name = QStringLiteral(
        "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, ''))");
    return c.query(
        QStringLiteral(
            "with recursive statuses(s) as ("
            "  select min(Status) from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue"
            "  union all"
            "  select (select min(Status) from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and Status > statuses.s)"
            "  from statuses where statuses.s is not null"
            "), recent(id) as materialized ("
            "  select rowid from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and TransDate >= :since"
            "   and Status in (select s from statuses where s is not null and upper(s) <> 'C')"
            "  union all"
            "  select rowid from RADIOLOGY.tbKRAVRequest where RevenueID = :revenue and TransDate >= :since and Status is null"
            ") "
            "select RevenueID, HospNum, IDNum, PatientName, RoomID, Examination, UserID, "
            " strftime('%m/%d/%Y', TransTime) as TransDate, Reference, Printed from ("
            " select r.RevenueID as RevenueID, r.HospNum as HospNum, max(r.IDNum) as IDNum, %1 as PatientName, "
            "  max(r.RoomID) as RoomID, "
            "  group_concat(case when coalesce(r.ItemType, 'E') = 'E' then r.Description end, ', ') as Examination, "
            "  max(r.UserID) as UserID, min(r.TransDate) as TransTime, r.RefNum as Reference, "
            "  case when sum(coalesce(r.Printed, '') = '') = 0 then 'Y' else '' end as Printed "
            " from recent join RADIOLOGY.tbKRAVRequest r on r.rowid = recent.id "
            " left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
            " where coalesce(r.RefNum, '') <> '' and substr(r.RefNum, 1, 2) collate binary <> 'OR' "
            " group by r.HospNum, r.RefNum "
            " union all "
            " select a.RevenueID, a.HospNum, max(a.IdNum), %1, null, group_concat(a.Description, ', '), max(a.UserID), "
            "  min(coalesce(a.ORDate, a.AssessDate)), a.Ornumber, "
            "  case when sum(coalesce(a.Printed, '') = '') = 0 then 'Y' else '' end "
            " from BILLING.tbCashAssessment a indexed by ixCashAssessmentPaid "
            " left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
            " where a.RevenueID = :revenue and coalesce(a.ORDate, a.AssessDate) >= :since "
            "  and substr(a.Ornumber, 1, 2) collate binary = 'OR' "
            " group by a.HospNum, a.Ornumber"
            ") order by TransTime desc, Reference desc")
            .arg(name),
        {c.trimmed(0), since});
});

// RADIOLOGY..spOB_RequestForm 'revenue code','hospital number','reference': the lines of one
// transaction as its request form prints them: the request lines saved under the reference, or,
// for a paid assessment not yet taken over into requests, the assessment's lines.
const db::ProcedureRegistrar requestForm("RADIOLOGY..spOB_RequestForm", 3, 3, [](db::ProcCall& c) {
    const QString patient = QStringLiteral(
        "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
        "case upper(coalesce(m.Sex, '')) when 'M' then 'MALE' when '' then '' else 'FEMALE' end as Sex, "
        "m.BirthDate as BirthDate, %1 as Age, ")
                                .arg(ageAt(QStringLiteral("m.BirthDate")));
    const QVariantList values{stamp(db::serverNow()), c.trimmed(0), c.trimmed(1), c.trimmed(2)};
    db::Recordset lines = c.query(
        QStringLiteral("select r.RefNum as Reference, r.HospNum as HospNum, r.IDNum as IDNum, ") + patient +
            QStringLiteral(
                "r.RoomID as RoomID, r.ExamID as Code, r.Description as Description, r.Quantity as Quantity, "
                "coalesce(r.DoctorName, d.LastName || ', ' || d.FirstName) as DoctorName, r.TransDate as TransDate "
                "from RADIOLOGY.tbKRAVRequest r left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = r.DoctorID "
                "where r.RevenueID = :revenue and r.HospNum = :hosp and r.RefNum = :ref and coalesce(r.Status, '') <> 'C' "
                "and coalesce(r.ItemType, 'E') = 'E' "  // the form lists examinations, not fees or supplies
                "order by r.RequestNum"),
        values);
    // Named placeholders bind by first appearance: :today, :revenue, :hosp, :ref.
    if (!lines.isEmpty()) return lines;
    return c.query(
        QStringLiteral("select a.Ornumber as Reference, a.HospNum as HospNum, a.IdNum as IDNum, ") + patient +
            QStringLiteral(
                "null as RoomID, a.ItemID as Code, a.Description as Description, a.Quantity as Quantity, "
                "d.LastName || ', ' || d.FirstName as DoctorName, coalesce(a.ORDate, a.AssessDate) as TransDate "
                "from BILLING.tbCashAssessment a left join PATIENT_DATA.tbMaster m on m.HospNum = a.HospNum "
                "left join BUILD_FILE.tbCoDoctor d on d.DoctorID = a.DoctorID "
                "where a.RevenueID = :revenue and a.HospNum = :hosp and a.Ornumber = :ref order by a.rowid"),
        values);
});

}  // namespace
