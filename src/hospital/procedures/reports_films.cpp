// The procedure of the borrowed-films and returned-films reports.
#include "db/Procedures.h"

namespace {

// The order of each sort letter: A patient name, B examination, C result date, D borrower,
// E date borrowed, F location, G encoder of the loan, H returned by, I date returned, J encoder
// of the return. Any other letter sorts by patient name.
QString orderOf(const QString& letter) {
    static const char* orders[] = {"PatientName", "Examination", "ResultDate", "BorrowedBy", "BorrowedDate",
                                   "Location",    "LentByName",  "ReturnedBy", "ReturnedDate", "ReceivedByName"};
    const int i = letter.isEmpty() ? 0 : letter.at(0).toUpper().unicode() - 'A';
    const QString first = QString::fromLatin1(orders[i >= 0 && i < 10 ? i : 0]);
    return first + QStringLiteral(", PatientName, BorrowedDate");
}

db::Recordset loans(db::ProcCall& c, bool returned) {
    return c.query(
        QStringLiteral(
            "select * from (select b.LoanID, b.RequestNum, r.HospNum, "
            "trim(coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '')) as PatientName, "
            "coalesce(r.Description, '') as Examination, "
            "coalesce((select max(o.ResultDate) from RADIOLOGY.tbOBResult o where o.RequestNum = b.RequestNum), "
            "(select f.ResultDate from RADIOLOGY.tbKRAVResult f where f.RequestNum = b.RequestNum)) as ResultDate, "
            "b.BorrowedBy, b.BorrowedDate, b.Location, b.LentBy, "
            "trim(coalesce(le.LastName, '') || ', ' || coalesce(le.FirstName, ''), ', ') as LentByName, "
            "b.ReturnedBy, b.ReturnedDate, b.ReceivedBy, "
            "trim(coalesce(re.LastName, '') || ', ' || coalesce(re.FirstName, ''), ', ') as ReceivedByName "
            "from RADIOLOGY.tbRadioBorrowedFilm b "
            "left join RADIOLOGY.tbKRAVRequest r on r.RequestNum = b.RequestNum "
            "left join PATIENT_DATA.tbMaster m on m.HospNum = r.HospNum "
            "left join BUILD_FILE.tbCoEmployee le on le.EmployeeID = b.LentBy "
            "left join BUILD_FILE.tbCoEmployee re on re.EmployeeID = b.ReceivedBy "
            "where b.RevenueID = ? and b.ReturnedDate is %1) order by %2")
            .arg(returned ? QStringLiteral("not null") : QStringLiteral("null"), orderOf(c.trimmed(1))),
        {c.trimmed(0)});
}

// RADIOLOGY..spRadio_BorrowedFilmsReport 'revenue', 'sort letter': the loans not yet returned.
const db::ProcedureRegistrar borrowed("RADIOLOGY..spRadio_BorrowedFilmsReport", 2, 2, [](db::ProcCall& c) { return loans(c, false); });
// RADIOLOGY..spRadio_ReturnedFilmsReport 'revenue', 'sort letter': the loans that have come back.
const db::ProcedureRegistrar returnedLoans("RADIOLOGY..spRadio_ReturnedFilmsReport", 2, 2, [](db::ProcCall& c) { return loans(c, true); });

}  // namespace
