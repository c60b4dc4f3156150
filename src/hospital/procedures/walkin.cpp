// Procedures of the walk-in register: registering a walk-in patient, and the list, record and
// update of the walk-in master file.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <QDate>

namespace {

using hospital::stored::kListLimit;

// A birth date as stored: "mm/dd/yyyy" (or its short forms) becomes a date; an empty text is no
// date; any other text, which the clerk confirmed as it is, is kept as typed (the date readers make
// no date of it).
QVariant storedBirthDate(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return QVariant();
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(typed, QString::fromLatin1(format));
        if (d.isValid() && d.year() > 0) return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    }
    return typed;
}

// The town and province of an address code as shown ("TOWN, PROVINCE"), none for an unknown code.
const char* const kAddress3 = "(select ifnull(Town, '') || ', ' || ifnull(Province, '') from BUILD_FILE.tbCoAddress where ZipCode = ?%1)";

// A walk-in is a patient of the hospital like any other: her record goes into the patient master
// too (town and province from the address list), where the patient lookup, the request lists and
// the result sheets find her. The walk-ins' register keeps which numbers are walk-ins' and the age
// given at the counter.
//
// The master is the hospital's: its row under her number is hers when it bears the names she was
// registered under before this save (the walk-in roads wrote it), and is rewritten; a row there
// under her number for another patient is never written over: the clash is named in the log and
// the master keeps its patient. `before` are her names before this save, "LAST, FIRST MIDDLE".
void writeToPatientMaster(db::ProcCall& c, const QString& number, const QString& before) {
    const QVariant held = c.scalar(QStringLiteral("select %1 from PATIENT_DATA.tbMaster where HospNum = ?")
                                       .arg(QLatin1String(hospital::stored::kFullName)),
                                   {number});
    if (!held.isNull() && held.toString().compare(before, Qt::CaseInsensitive) != 0) {
        qCWarning(logStandIn).noquote()
            << QStringLiteral("%1: the walk-in %2 was not written into the patient master, which holds %2 for another "
                              "patient; the master keeps its patient.")
                   .arg(c.name(), number);
        return;
    }
    c.exec(QStringLiteral("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                          "CivilStatus, HouseStreet, Barangay, ZipCode, Town, Province) "
                          "select w.HospNum, w.LastName, w.FirstName, w.MiddleName, w.Sex, "
                          "case when julianday(w.BirthDate) is null then null else w.BirthDate end, w.CivilStatusId, w.Address1, "
                          "w.Address2, w.ZipCode, a.Town, a.Province from PATIENT_DATA.tbCashPatient w "
                          "left join BUILD_FILE.tbCoAddress a on a.ZipCode = w.ZipCode where w.HospNum = ? "
                          "on conflict (HospNum) do update set LastName = excluded.LastName, FirstName = excluded.FirstName, "
                          "MiddleName = excluded.MiddleName, Sex = excluded.Sex, BirthDate = excluded.BirthDate, "
                          "CivilStatus = excluded.CivilStatus, HouseStreet = excluded.HouseStreet, Barangay = excluded.Barangay, "
                          "ZipCode = excluded.ZipCode, Town = excluded.Town, Province = excluded.Province"),
           {number});
}

// A walk-in's names as the register holds them, "LAST, FIRST MIDDLE"; empty when she is not there.
QString registeredName(const db::ProcCall& c, const QString& number) {
    return c.scalar(QStringLiteral("select %1 from PATIENT_DATA.tbCashPatient where HospNum = ?")
                        .arg(QLatin1String(hospital::stored::kFullName)),
                    {number})
        .toString();
}

// RADIOLOGY..spRadio_AddCashPatient 'hospnum','last','first','middle','house','barangay','zip',
// 'birth','civil','age','sex': a new walk-in in the walk-ins' register and the patient master. A
// number any patient already holds is refused.
const db::ProcedureRegistrar addCashPatient("RADIOLOGY..spRadio_AddCashPatient", 11, 11, [](db::ProcCall& c) {
    const QString number = c.trimmed(0);
    if (number.isEmpty()) throw db::Error(QStringLiteral("A walk-in patient needs a walk-in number."));
    if (c.scalar(QStringLiteral("select (select count(*) from PATIENT_DATA.tbCashPatient where HospNum = ?1) + "
                                "(select count(*) from PATIENT_DATA.tbMaster where HospNum = ?1)"),
                 {number})
            .toInt() > 0)
        throw db::Error(QStringLiteral("The hospital number %1 is already on file: nothing was registered.").arg(number),
                        db::ErrorKind::Refused);
    c.exec(QStringLiteral("insert into PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, Address2, "
                          "ZipCode, Address3, BirthDate, CivilStatusId, Age, Sex) values (?1, ?2, ?3, ?4, ?5, ?6, nullif(?7, ''), "
                          "%1, ?8, ?9, ?10, ?11)")
               .arg(QString::fromLatin1(kAddress3).arg(7)),
           {number, c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5), c.trimmed(6), storedBirthDate(c.arg(7)), c.trimmed(8),
            c.trimmed(9), c.trimmed(10)});
    writeToPatientMaster(c, number, registeredName(c, number));
    return db::Recordset();
});

// PATIENT_DATA..spGlobal_ListWalkIn 'by','text': the walk-ins whose last name begins with the text
// (by 0, the only search offered), in name order.
const db::ProcedureRegistrar listWalkIn("PATIENT_DATA..spGlobal_ListWalkIn", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select HospNum, LastName, FirstName, MiddleName from PATIENT_DATA.tbCashPatient "
                                  "where LastName >= ?1 and LastName < ?1 || char(1114111) "
                                  "order by LastName, FirstName, MiddleName, HospNum limit %1")
                       .arg(kListLimit),
                   {c.trimmed(1)});
});

// PATIENT_DATA..spGlobal_LoadWalkIn 'hospnum': the walk-in record, with its town and province.
const db::ProcedureRegistrar loadWalkIn("PATIENT_DATA..spGlobal_LoadWalkIn", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select HospNum, LastName, FirstName, MiddleName, strftime('%m/%d/%Y', BirthDate) as BirthDate, "
                                  "Age, Sex, CivilStatusId, Address1, Address2, Address3, ZipCode "
                                  "from PATIENT_DATA.tbCashPatient where HospNum = ?"),
                   {c.trimmed(0)});
});

// PATIENT_DATA..spGlobal_UpdateWalkIn 'hospnum','last','first','middle','birth','age','sex',
// 'civil','house','barangay','zip': rewrites a walk-in's record, in the register and in the patient
// master unless the master holds her number for another patient (writeToPatientMaster); a number
// that is no walk-in's is refused.
const db::ProcedureRegistrar updateWalkIn("PATIENT_DATA..spGlobal_UpdateWalkIn", 11, 11, [](db::ProcCall& c) {
    const QString number = c.trimmed(0);
    const QString before = registeredName(c, number);
    if (c.exec(QStringLiteral("update PATIENT_DATA.tbCashPatient set LastName = ?1, FirstName = ?2, MiddleName = ?3, "
                              "BirthDate = ?4, Age = ?5, Sex = ?6, CivilStatusId = ?7, Address1 = ?8, Address2 = ?9, "
                              "ZipCode = nullif(?10, ''), Address3 = %1 where HospNum = ?11")
                   .arg(QString::fromLatin1(kAddress3).arg(10)),
               {c.arg(1), c.arg(2), c.arg(3), storedBirthDate(c.arg(4)), c.trimmed(5), c.trimmed(6), c.trimmed(7), c.arg(8),
                c.arg(9), c.trimmed(10), number}) == 0)
        throw db::Error(QStringLiteral("There is no walk-in patient with the hospital number \"%1\": nothing was updated.")
                            .arg(number));
    writeToPatientMaster(c, number, before);
    return db::Recordset();
});

}  // namespace
