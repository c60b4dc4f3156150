#include "films/FilmLoans.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"

namespace films {

db::Statement FilmLoans::openLoanStatement(const QString& requestNum) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_LoadBorrowedFilm"), {session().DeptRevenueID, requestNum.trimmed()});
}

db::Statement FilmLoans::saveStatement(bool returned, const QString& requestNum, const QString& person, const QString& location) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveBorrowedFilm"),
                    {session().DeptRevenueID, returned ? QStringLiteral("1") : QStringLiteral("0"), requestNum, Typed(person),
                     returned ? QString() : Typed(location), session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString()});
}

OpenLoan FilmLoans::openLoan(const QString& requestNum) {
    OpenLoan loan;
    db::Recordset rs = connection_.open(openLoanStatement(requestNum));
    if (rs.eof()) return loan;
    loan.Open = true;
    loan.BorrowedBy = rs.text("BorrowedBy");
    loan.Location = rs.text("Location");
    if (!rs.isNull("BorrowedDate")) loan.BorrowedDate = rs.dateTime("BorrowedDate");
    if (rs.hasField(QStringLiteral("LoanID"))) loan.LoanID = rs.value(QStringLiteral("LoanID")).toLongLong();
    return loan;
}

bool OpenLoan::isSameLoan(const OpenLoan& other) const {
    if (Open != other.Open) return false;
    if (!Open) return true;
    if (LoanID && other.LoanID) return LoanID == other.LoanID;
    return BorrowedBy == other.BorrowedBy && Location == other.Location && BorrowedDate == other.BorrowedDate;
}

// The loan is read again and the event written in one transaction (the store's write lock held
// from the reading on), so no other workstation's lending or return comes in between.
LoanOutcome FilmLoans::lend(const QString& requestNum, const QString& borrower, const QString& location) {
    db::Transaction t(connection_);
    if (openLoan(requestNum).Open) return LoanOutcome::ChangedMeanwhile;
    connection_.execute(saveStatement(false, requestNum, borrower, location));
    t.commit();
    return LoanOutcome::Saved;
}

LoanOutcome FilmLoans::takeBack(const QString& requestNum, const OpenLoan& shown, const QString& returnedBy) {
    db::Transaction t(connection_);
    if (!shown.Open || !openLoan(requestNum).isSameLoan(shown)) return LoanOutcome::ChangedMeanwhile;
    connection_.execute(saveStatement(true, requestNum, returnedBy, QString()));
    t.commit();
    return LoanOutcome::Saved;
}

QString FilmLoans::ChangedMeanwhile(const QString& requestNum, const OpenLoan& shown, const OpenLoan& now) {
    const QString request = requestNum.trimmed();
    if (!shown.Open)
        return QStringLiteral("The films of request %1 were lent to %2 at another workstation meanwhile. Nothing was saved.")
            .arg(request, now.BorrowedBy);
    QString text = QStringLiteral("The loan of the films of request %1 to %2 was closed at another workstation meanwhile.")
                       .arg(request, shown.BorrowedBy);
    if (now.Open) text += QStringLiteral(" The films are now lent to %1.").arg(now.BorrowedBy);
    return text + QStringLiteral(" Nothing was saved.");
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
