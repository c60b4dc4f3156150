// Procedures of the walk-in register: registering a walk-in patient, and the list, record and
// update of the walk-in master file.
#include "db/Error.h"
#include "db/Procedures.h"

#include <QDate>

namespace {

constexpr int kListLimit = 500;

// A birth date as stored: "mm/dd/yyyy" (or its short forms) becomes a date; anything else, and an
// empty text, is stored as no date.
QVariant storedBirthDate(const QString& text) {
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    }
    return QVariant();
}

// RADIOLOGY..spRadio_AddCashPatient 'hospnum','last','first','middle','house','barangay','zip',
// 'birth','civil','age','sex': a new walk-in record. A number already on file is refused.
const db::ProcedureRegistrar addCashPatient("RADIOLOGY..spRadio_AddCashPatient", 11, 11, [](db::ProcCall& c) {
    if (c.trimmed(0).isEmpty()) throw db::Error(QStringLiteral("A walk-in patient needs a walk-in number."));
    if (c.scalar(QStringLiteral("select count(*) from PATIENT_DATA.tbCashPatient where HospNum = ?"), {c.trimmed(0)}).toInt() > 0)
        throw db::Error(QStringLiteral("The walk-in number %1 is already on file: nothing was registered.").arg(c.trimmed(0)));
    c.exec(QStringLiteral("insert into PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, "
                          "Address2, ZipCode, BirthDate, CivilStatusId, Age, Sex) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {c.trimmed(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5), c.trimmed(6), storedBirthDate(c.arg(7)),
            c.trimmed(8), c.trimmed(9), c.trimmed(10)});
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
    return c.query(QStringLiteral("select w.HospNum, w.LastName, w.FirstName, w.MiddleName, "
                                  "strftime('%m/%d/%Y', w.BirthDate) as BirthDate, w.Age, w.Sex, w.CivilStatusId, "
                                  "w.Address1, w.Address2, case when a.ZipCode is null then null "
                                  "else ifnull(a.Town, '') || ', ' || ifnull(a.Province, '') end as Address3, w.ZipCode "
                                  "from PATIENT_DATA.tbCashPatient w left join BUILD_FILE.tbCoAddress a on a.ZipCode = w.ZipCode "
                                  "where w.HospNum = ?"),
                   {c.trimmed(0)});
});

// PATIENT_DATA..spGlobal_UpdateWalkIn 'hospnum','last','first','middle','birth','age','sex',
// 'civil','house','barangay','zip': rewrites a walk-in record; an unknown number is refused.
const db::ProcedureRegistrar updateWalkIn("PATIENT_DATA..spGlobal_UpdateWalkIn", 11, 11, [](db::ProcCall& c) {
    if (c.exec(QStringLiteral("update PATIENT_DATA.tbCashPatient set LastName = ?, FirstName = ?, MiddleName = ?, "
                              "BirthDate = ?, Age = ?, Sex = ?, CivilStatusId = ?, Address1 = ?, Address2 = ?, ZipCode = ? "
                              "where HospNum = ?"),
               {c.arg(1), c.arg(2), c.arg(3), storedBirthDate(c.arg(4)), c.trimmed(5), c.trimmed(6), c.trimmed(7), c.arg(8),
                c.arg(9), c.trimmed(10), c.trimmed(0)}) == 0)
        throw db::Error(QStringLiteral("There is no walk-in patient with the hospital number \"%1\": nothing was updated.")
                            .arg(c.trimmed(0)));
    return db::Recordset();
});

}  // namespace
