#pragma once
// The loans of a request's films: the open loan, lending and taking back.
#include "db/Statement.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class ShownRecord;
}  // namespace db

namespace films {

struct OpenLoan {
    bool Open = false;  // false: the films are in the section
    QString BorrowedBy, Location;
    QDateTime BorrowedDate;  // invalid when the database holds none
    qlonglong LoanID = 0;    // the loan's own number, when the database gives one (0: none given)
};

// What became of a lending or a return: written, or refused because another workstation lent
// or took back the films since this one read their loan (nothing written).
enum class LoanOutcome { Saved, ChangedMeanwhile };

class FilmLoans {
public:
    explicit FilmLoans(db::Connection& connection) : connection_(connection) {}

    // The open loan of the request (its number trimmed).
    OpenLoan openLoan(const QString& requestNum);
    // The films go out to `borrower`, kept at `location`; the user lends them. Refused when the
    // films were lent meanwhile.
    LoanOutcome lend(const QString& requestNum, const QString& borrower, const QString& location);
    // The films of `shown` (the open loan the user was shown) come back, brought by `returnedBy`.
    // The return statement closes whatever loan is open, so it is sent only while `shown` is
    // still that loan; refused when it was closed meanwhile (and maybe the films lent again).
    LoanOutcome takeBack(const QString& requestNum, const OpenLoan& shown, const QString& returnedBy);
    // What the user is told when a save was refused: how the films stand now.
    static QString ChangedMeanwhile(const QString& requestNum, const OpenLoan& shown, const OpenLoan& now);

    // What keeps a loan from being recorded ("" when nothing): a loan needs a borrower and a
    // location.
    static QString LoanProblem(const QString& borrower, const QString& location);
    // A typed name or location as it is stored: apostrophes become backticks.
    static QString Typed(const QString& text);

    // An open loan as a write-back compares it: by its number where the database gives one, else
    // by borrower, location and date; none when the films are in the section.
    static db::ShownRecord Shown(const OpenLoan& loan);

    static db::Statement openLoanStatement(const QString& requestNum);
    static db::Statement saveStatement(bool returned, const QString& requestNum, const QString& person, const QString& location);

private:
    // Sends `event` while the open loan still stands as `shown` (refused first when `refused`).
    LoanOutcome writeBack(const QString& requestNum, const OpenLoan& shown, const db::Statement& event, bool refused);

    db::Connection& connection_;
};

}  // namespace films
