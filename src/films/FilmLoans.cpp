/*
 * Lends a request's films and takes them back in the RADIOLOGY store: openLoan reads the open loan
 * through one stored procedure, the save procedure records a lending or a return, and writeBack
 * writes either through db::writeBackAsShown against the loan the user was shown. Both procedures
 * are keyed by the session's department revenue ID, and every save carries the employee code of
 * the logged-in user. ChangedMeanwhile and LoanProblem give the texts the caller shows.
 */
#include "films/FilmLoans.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/ShownRecord.h"

namespace films {

db::Statement FilmLoans::openLoanStatement(const QString& requestNum) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_LoadBorrowedFilm"), {session().DeptRevenueID, requestNum.trimmed()});
}

db::Statement FilmLoans::saveStatement(bool returned, const QString& requestNum, const QString& person, const QString& location) {
    // Flag 1 is a return, which sends an empty location; with no current user the employee code is
    // sent empty.
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveBorrowedFilm"),
                    {session().DeptRevenueID, returned ? QStringLiteral("1") : QStringLiteral("0"), requestNum, Typed(person),
                     returned ? QString() : Typed(location), session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString()});
}

OpenLoan FilmLoans::openLoan(const QString& requestNum) {
    OpenLoan loan;
    db::Recordset rs = connection_.open(openLoanStatement(requestNum));
    // No row means no open loan, so the default OpenLoan with Open false is returned.
    if (rs.eof()) return loan;
    loan.Open = true;
    loan.BorrowedBy = rs.text("BorrowedBy");
    loan.Location = rs.text("Location");
    if (!rs.isNull("BorrowedDate")) loan.BorrowedDate = rs.dateTime("BorrowedDate");
    // LoanID is read only when the procedure's result has that column; otherwise it keeps its
    // default.
    if (rs.hasField(QStringLiteral("LoanID"))) loan.LoanID = rs.value(QStringLiteral("LoanID")).toLongLong();
    return loan;
}

db::ShownRecord FilmLoans::Shown(const OpenLoan& loan) {
    if (!loan.Open) return {};
    db::ShownRecord r = db::ShownRecord::stored();
    // When a loan number is known, the shown record is that number alone; otherwise it is the
    // borrower, the location and the ISO date.
    if (loan.LoanID) return r.add(QStringLiteral("Loan No."), QString::number(loan.LoanID));
    return r.add(QStringLiteral("Borrowed By"), loan.BorrowedBy)
        .add(QStringLiteral("Location"), loan.Location)
        .add(QStringLiteral("Date Borrowed"), loan.BorrowedDate.toString(Qt::ISODate));
}

// The loan is read again and the event written as one write-back (the store's write lock held
// from the reading on), so no other workstation's lending or return comes in between.
LoanOutcome FilmLoans::writeBack(const QString& requestNum, const OpenLoan& shown, const db::Statement& event, bool refused) {
    // The shown loan and a fresh openLoan are both reduced through Shown, so the same set of
    // fields stands on each side; refused and the fresh read are handed over as steps, and the
    // event is executed only by the last one.
    const db::WriteBack done = db::writeBackAsShown(connection_, Shown(shown),
                                                    {[&] { return refused; }, [&] { return Shown(openLoan(requestNum)); },
                                                     [&] {
                                                         connection_.execute(event);
                                                         return true;
                                                     },
                                                     db::AfterWrite::KeepRead});
    // Any result that did not write is reported as ChangedMeanwhile.
    return done.written() ? LoanOutcome::Saved : LoanOutcome::ChangedMeanwhile;
}

LoanOutcome FilmLoans::lend(const QString& requestNum, const QString& borrower, const QString& location) {
    // Lending is written against an empty shown loan and is never refused up front.
    return writeBack(requestNum, OpenLoan{}, saveStatement(false, requestNum, borrower, location), false);
}

LoanOutcome FilmLoans::takeBack(const QString& requestNum, const OpenLoan& shown, const QString& returnedBy) {
    // Only a loan that was shown open is closed.
    return writeBack(requestNum, shown, saveStatement(true, requestNum, returnedBy, QString()), !shown.Open);
}

QString FilmLoans::ChangedMeanwhile(const QString& requestNum, const OpenLoan& shown, const OpenLoan& now) {
    const QString request = requestNum.trimmed();
    // Shown not open: the films were lent elsewhere, named from now.BorrowedBy; shown open: that
    // loan was closed, and the new borrower is added when another loan is open now.
    if (!shown.Open)
        return QStringLiteral("The films of request %1 were lent to %2 at another workstation meanwhile. Nothing was saved.")
            .arg(request, now.BorrowedBy);
    QString text = QStringLiteral("The loan of the films of request %1 to %2 was closed at another workstation meanwhile.")
                       .arg(request, shown.BorrowedBy);
    if (now.Open) text += QStringLiteral(" The films are now lent to %1.").arg(now.BorrowedBy);
    return text + QStringLiteral(" Nothing was saved.");
}

QString FilmLoans::LoanProblem(const QString& borrower, const QString& location) {
    // The borrower is checked before the location; the empty text means both are filled in.
    if (borrower.trimmed().isEmpty()) return QStringLiteral("Please enter the name of the borrower.");
    if (location.trimmed().isEmpty()) return QStringLiteral("Please enter the location of the borrowed films.");
    return {};
}

QString FilmLoans::Typed(const QString& text) {
    QString t = text;
    // Every single quote becomes a backtick, so it's becomes it`s, for the borrower and the
    // location sent to the save procedure.
    return t.replace(QLatin1Char('\''), QLatin1Char('`'));
}

}  // namespace films
