// Procedures of the section's charge entry: the lines of a charge slip become request lines of
// RADIOLOGY.tbKRAVRequest (examinations, doctor's fees, supplies), each with its own request
// number and the charge slip (or OR number) as RefNum; and the pending nursing-station lines of
// one patient.
#include "db/Error.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "Stored.h"

namespace {

using hospital::stored::now;

// A number the procedure was handed as text: empty is 0; anything else must read as a number
// that is not negative.
double amountArg(const db::ProcCall& c, int i, const char* what) {
    QString t = c.trimmed(i);
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0)
        throw db::Error(QStringLiteral("%1: the %2 \"%3\" is not a number of zero or more.")
                            .arg(c.name(), QString::fromLatin1(what), c.trimmed(i)),
                        db::ErrorKind::BadValue);
    return v;
}

void require(const db::ProcCall& c, int i, const char* what) {
    if (c.trimmed(i).isEmpty())
        throw db::Error(QStringLiteral("%1: the %2 is missing.").arg(c.name(), QString::fromLatin1(what)), db::ErrorKind::BadValue);
}

int filmArg(const db::ProcCall& c, int i) { return int(c.number(i)); }

QVariant priceOf(double amount, double quantity) { return quantity > 0 ? QVariant(amount / quantity) : QVariant(amount); }

QString hospNumOf(const db::ProcCall& c, const QString& idNum) {
    QVariant v = c.scalar(QStringLiteral("select HospNum from PATIENT_DATA.tbPatient2 where IdNum = ? "
                                         "union all select HospNum from PATIENT_DATA.tbOutPatient where IdNum = ? limit 1"),
                          {idNum, idNum});
    return v.isNull() ? QString() : v.toString();
}

struct ExamLine {
    QString patientType, idNum, code, description, hospNum, doctorId, doctorName, room, userId, refNum, requestValue,
        department;
    double quantity = 0, amount = 0, markup = 0;
    int films[7] = {};
};

// Where the values of an examination line stand among a save procedure's values (from 0; the
// seven film counts from `films` on); -1 where the procedure sends none.
struct ExamLinePlaces {
    int idNum, code, description, quantity, amount, hospNum, doctorId, room, userId, refNum, films, requestValue, doctorName,
        department, markup;
};

// The examination line the values give; the admission or OPD number, the code and the charge
// slip must be there.
ExamLine examLineOf(const db::ProcCall& c, const ExamLinePlaces& at, const char* idName, const char* refName) {
    require(c, at.idNum, idName);
    require(c, at.code, "examination code");
    require(c, at.refNum, refName);
    ExamLine l;
    l.idNum = c.trimmed(at.idNum);
    l.code = c.trimmed(at.code);
    if (at.description >= 0) l.description = c.arg(at.description);
    l.quantity = amountArg(c, at.quantity, "quantity");
    l.amount = amountArg(c, at.amount, "amount");
    l.hospNum = c.trimmed(at.hospNum);
    l.doctorId = c.trimmed(at.doctorId);
    l.room = c.trimmed(at.room);
    l.userId = c.trimmed(at.userId);
    l.refNum = c.trimmed(at.refNum);
    for (int k = 0; k < 7; ++k) l.films[k] = filmArg(c, at.films + k);
    l.requestValue = c.trimmed(at.requestValue);
    l.doctorName = c.arg(at.doctorName);
    l.department = c.trimmed(at.department);
    if (at.markup >= 0) l.markup = c.number(at.markup);
    return l;
}

db::Recordset insertExamLine(db::ProcCall& c, const ExamLine& l) {
    c.exec(QStringLiteral(
               "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
               "Description, Quantity, Price, Amount, DoctorID, DoctorName, RoomID, RequestValue, TransDate, Status, "
               "UserID, Film1, Film2, Film3, Film4, Film5, Film6, Film7, PatientType, Markup, FormType) "
               "values (?, ?, ?, 'WC', ?, 'E', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
           {l.refNum, l.hospNum, l.idNum, l.department, l.code, l.description, l.quantity,
            priceOf(l.amount, l.quantity), l.amount, l.doctorId, l.doctorName, l.room, l.requestValue, now(), l.userId,
            l.films[0], l.films[1], l.films[2], l.films[3], l.films[4], l.films[5], l.films[6], l.patientType,
            l.markup});
    return c.query(QStringLiteral("select ? as RequestNum"), {c.lastInsertRowId()});
}

// RADIOLOGY..spOB_SaveInCharge: one examination line of an in-patient charge slip.
//  1 "4", 2 admission number, 3 code, 4 description, 5 quantity, 6 amount, 7 hospital number,
//  8 doctor code, 9 room, 10 employee code, 11 charge-slip number, 12-18 film counts,
// 19 request value, 20 doctor's name, 21-22 unused, 23 department, 24 mark-up percent.
const db::ProcedureRegistrar saveInCharge("RADIOLOGY..spOB_SaveInCharge", 24, 24, [](db::ProcCall& c) {
    ExamLine l = examLineOf(c,
                            {.idNum = 1, .code = 2, .description = 3, .quantity = 4, .amount = 5, .hospNum = 6, .doctorId = 7,
                             .room = 8, .userId = 9, .refNum = 10, .films = 11, .requestValue = 18, .doctorName = 19,
                             .department = 22, .markup = 23},
                            "admission number", "charge-slip number");
    l.patientType = QStringLiteral("I");
    return insertExamLine(c, l);
});

// RADIOLOGY..spOB_SaveOutCharge: one examination line of an out-patient charge slip or OR.
//  1 OPD number, 2 code, 3 quantity, 4 amount, 5 hospital number, 6 doctor code, 7 employee code,
//  8 reference, 9 room, 10-16 film counts, 17 request value, 18 doctor's name, 19 "0", 20 department.
const db::ProcedureRegistrar saveOutCharge("RADIOLOGY..spOB_SaveOutCharge", 20, 20, [](db::ProcCall& c) {
    ExamLine l = examLineOf(c,
                            {.idNum = 0, .code = 1, .description = -1, .quantity = 2, .amount = 3, .hospNum = 4, .doctorId = 5,
                             .room = 8, .userId = 6, .refNum = 7, .films = 9, .requestValue = 16, .doctorName = 17,
                             .department = 19, .markup = -1},
                            "OPD number", "reference number");
    // An admitted patient paying cash at the out-patient road is still an in-patient.
    l.patientType = c.scalar(QStringLiteral("select 1 from PATIENT_DATA.tbPatient2 where IdNum = ?"), {l.idNum}).isNull()
                        ? QStringLiteral("O") : QStringLiteral("I");
    const QVariant name = c.scalar(QStringLiteral("select OtherRevenue from BUILD_FILE.tbCoOtherRevenue where OtherRevenueID = ?"),
                                   {l.code});
    l.description = name.isNull() ? l.code : name.toString();
    db::Recordset saved = insertExamLine(c, l);
    // A paid or assessed examination charged here is no longer pending in the cash list.
    hospital::stored::takeCashItem(c, saved.value(0).toLongLong(), l.hospNum, l.code, l.refNum, {l.doctorId, l.quantity, l.amount});
    return saved;
});

// RADIOLOGY..spOB_DoctorCharge: a doctor's fee of a charge slip.
//  1 "I" in-patient / "O" out-patient, 2 reference, 3 admission or OPD number, 4 doctor code,
//  5 fee, 6 employee code.
const db::ProcedureRegistrar doctorCharge("RADIOLOGY..spOB_DoctorCharge", 6, 6, [](db::ProcCall& c) {
    require(c, 1, "reference number");
    require(c, 2, "admission or OPD number");
    require(c, 3, "doctor code");
    const double fee = amountArg(c, 4, "fee");
    const QString idNum = c.trimmed(2), doctor = c.trimmed(3);
    const db::Recordset dr = c.query(
        QStringLiteral("select LastName, FirstName from BUILD_FILE.tbCoDoctor where DoctorID = ?"), {doctor});
    const QString name = dr.eof() ? doctor
                                  : QStringLiteral("DR. ") + dr.text(QStringLiteral("LastName")) + QStringLiteral(", ") +
                                        dr.text(QStringLiteral("FirstName"));
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, "
                          "ExamID, Description, Quantity, Price, Amount, DoctorID, DoctorName, TransDate, Status, UserID, "
                          "PatientType) values (?, ?, ?, 'WC', 'MD', 'D', ?, ?, 1, ?, ?, ?, ?, ?, 'N', ?, ?)"),
           {c.trimmed(1), hospNumOf(c, idNum), idNum, doctor, QStringLiteral("PROF. FEE: ") + name, fee, fee, doctor,
            name, now(), c.trimmed(5), c.trimmed(0).toUpper() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("O")});
    return c.query(QStringLiteral("select ? as RequestNum"), {c.lastInsertRowId()});
});

// RADIOLOGY..spOB_SaveRequestOnly: a supply line of a charge slip (its stock card is posted apart).
//  1 section's revenue code, 2 hospital number, 3 admission or OPD number, 4 item code,
//  5 doctor code, 6 quantity, 7 amount, 8 room, 9 reference, 10 the line's department,
// 11 employee code.
const db::ProcedureRegistrar saveRequestOnly("RADIOLOGY..spOB_SaveRequestOnly", 11, 11, [](db::ProcCall& c) {
    require(c, 2, "admission or OPD number");
    require(c, 3, "item code");
    require(c, 8, "reference number");
    const double quantity = amountArg(c, 5, "quantity");
    const double amount = amountArg(c, 6, "amount");
    const QString item = c.trimmed(3);
    const QVariant name = c.scalar(QStringLiteral("select ItemName from BUILD_FILE.tbInvMaster where ItemID = ?"), {item});
    const QString idNum = c.trimmed(2);
    const bool inPatient = !c.scalar(QStringLiteral("select 1 from PATIENT_DATA.tbPatient2 where IdNum = ?"), {idNum}).isNull();
    c.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, "
                          "ExamID, Description, Quantity, Price, Amount, DoctorID, RoomID, TransDate, Status, UserID, "
                          "PatientType) values (?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?)"),
           {c.trimmed(8), c.trimmed(1), idNum, c.trimmed(0), c.trimmed(9), item, name.isNull() ? item : name.toString(),
            quantity, priceOf(amount, quantity), amount, c.trimmed(4), c.trimmed(7), now(), c.trimmed(10),
            inPatient ? QStringLiteral("I") : QStringLiteral("O")});
    return c.query(QStringLiteral("select ? as RequestNum"), {c.lastInsertRowId()});
});

// RADIOLOGY..spOB_NurseRequestByIdNum: the pending nursing-station lines of one admission or OPD
// number, in the columns the entry windows read: department, code, description, quantity,
// amount (priced by the in-patient's room class, RateA otherwise) and the request value (the
// nursing request's number); oldest first, as the nursing report serves them.
// Without the served-unlisted extra, as a server that keeps a served request listed: those too.
const db::ProcedureRegistrar nurseRequestByIdNum("RADIOLOGY..spOB_NurseRequestByIdNum", 1, 1, [](db::ProcCall& c) {
    const bool servedToo = !hospital::does(hospital::Extra::ServedRequestUnlisted);
    return c.query(QStringLiteral(
                       "select n.RevenueID as Department, n.ItemID as Code, n.ItemDesc as Exam, n.Quantity as Quantity, "
                       "printf('%.2f', n.Quantity * coalesce(case upper(coalesce(r.RoomClassID, '')) "
                       "  when 'A' then o.RateA when 'B' then o.RateB when 'C' then o.RateC when 'D' then o.RateD "
                       "  when 'E' then o.RateE when 'F' then o.RateF when 'G' then o.Rateg when 'H' then o.RateH "
                       "  else o.RateA end, 0)) as Amount, "
                       "n.RequestNum as RequestValue "
                       "from STATION.tbNurseRequest n "
                       "left join BUILD_FILE.tbCoOtherRevenue o on o.OtherRevenueID = n.ItemID "
                       "left join PATIENT_DATA.tbPatient2 p on p.IdNum = n.IdNum "
                       "left join BUILD_FILE.tbCoRoom r on r.RoomID = p.RoomID "
                       "where n.IdNum = ? and n.Status in ('P', ?) and n.RevenueID = 'WC' order by n.RequestDate, n.RequestNum"),
                   {c.trimmed(0), servedToo ? QStringLiteral("S") : QStringLiteral("P")});
});

// RADIOLOGY..spOB_ChargeSlip: the lines of one charge slip (or OR) of one patient as the
// charge slip prints them: department, code, description, quantity, price, amount; with the
// patient (from the patient master, or the walk-ins for a walk-in), the requesting doctor, the
// user who saved them and the date on every row.
const db::ProcedureRegistrar chargeSlip("RADIOLOGY..spOB_ChargeSlip", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select r.RefNum as RefNum, r.IDNum as IDNum, r.HospNum as HospNum, "
                       "trim(coalesce(m.LastName, w.LastName, '') || ', ' || coalesce(m.FirstName, w.FirstName, '') || ' ' || "
                       "coalesce(m.MiddleName, w.MiddleName, '')) as PatientName, "
                       "r.RoomID as RoomID, r.Department as Department, r.ExamID as Code, r.Description as Description, "
                       "r.Quantity as Quantity, r.Price as Price, r.Amount as Amount, "
                       "(select coalesce(nullif(trim(x.DoctorName), ''), d.LastName || ', ' || d.FirstName, x.DoctorID) "
                       "   from RADIOLOGY.tbKRAVRequest x left join BUILD_FILE.tbCoDoctor d on d.DoctorID = x.DoctorID "
                       "  where x.RefNum = r.RefNum and x.IDNum = r.IDNum and x.ItemType <> 'D' "
                       "    and coalesce(x.DoctorID, '') <> '' order by x.RequestNum limit 1) as DoctorName, "
                       "coalesce(e.LastName || ', ' || e.FirstName, r.UserID) as UserName, r.TransDate as TransDate "
                       "from RADIOLOGY.tbKRAVRequest r "
                       "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
                       "left join PATIENT_DATA.tbCashPatient w on w.HospNum = r.HospNum "
                       "left join BUILD_FILE.tbCoEmployee e on e.EmployeeID = r.UserID "
                       "where r.RefNum = ? and r.IDNum = ? and coalesce(r.Status, '') <> 'C' order by r.RequestNum"),
                   {c.trimmed(0), c.trimmed(1)});
});

}  // namespace
