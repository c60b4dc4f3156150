#include "films/FilmLoans.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"

namespace films {

db::Statement FilmLoans::openLoanStatement(const QString& requestNum) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_LoadBorrowedFilm"), {DeptRevenueID, requestNum.trimmed()});
}

db::Statement FilmLoans::saveStatement(bool returned, const QString& requestNum, const QString& person, const QString& location) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveBorrowedFilm"),
                    {DeptRevenueID, returned ? QStringLiteral("1") : QStringLiteral("0"), requestNum, Typed(person),
                     returned ? QString() : Typed(location), CurrentUser ? CurrentUser->EmployeeCode() : QString()});
}

OpenLoan FilmLoans::openLoan(const QString& requestNum) {
    OpenLoan loan;
    db::Recordset rs = connection_.open(openLoanStatement(requestNum));
    if (rs.eof()) return loan;
    loan.Open = true;
    loan.BorrowedBy = rs.text("BorrowedBy");
    loan.Location = rs.text("Location");
    if (!rs.isNull("BorrowedDate")) loan.BorrowedDate = rs.dateTime("BorrowedDate");
    return loan;
}

void FilmLoans::lend(const QString& requestNum, const QString& borrower, const QString& location) {
    connection_.execute(saveStatement(false, requestNum, borrower, location));
}

void FilmLoans::takeBack(const QString& requestNum, const QString& returnedBy) {
    connection_.execute(saveStatement(true, requestNum, returnedBy, QString()));
}

QString FilmLoans::LoanProblem(const QString& borrower, const QString& location) {
    if (borrower.trimmed().isEmpty()) return QStringLiteral("Please enter the name of the borrower.");
    if (location.trimmed().isEmpty()) return QStringLiteral("Please enter the location of the borrowed films.");
    return {};
}

QString FilmLoans::Typed(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('\''), QLatin1Char('`'));
}

}  // namespace films
