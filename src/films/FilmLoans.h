#pragma once
// The loans of a request's films: the open loan, lending and taking back.
#include "db/Statement.h"

#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace films {

struct OpenLoan {
    bool Open = false;  // false: the films are in the section
    QString BorrowedBy, Location;
    QDateTime BorrowedDate;  // invalid when the database holds none
};

class FilmLoans {
public:
    explicit FilmLoans(db::Connection& connection) : connection_(connection) {}

    // The open loan of the request (its number trimmed).
    OpenLoan openLoan(const QString& requestNum);
    // The films go out to `borrower`, kept at `location`; the user lends them.
    void lend(const QString& requestNum, const QString& borrower, const QString& location);
    // The films of the open loan come back, brought by `returnedBy`.
    void takeBack(const QString& requestNum, const QString& returnedBy);

    // What keeps a loan from being recorded ("" when nothing): a loan needs a borrower and a
    // location.
    static QString LoanProblem(const QString& borrower, const QString& location);
    // A typed name or location as it is stored: apostrophes become backticks.
    static QString Typed(const QString& text);

    static db::Statement openLoanStatement(const QString& requestNum);
    static db::Statement saveStatement(bool returned, const QString& requestNum, const QString& person, const QString& location);

private:
    db::Connection& connection_;
};

}  // namespace films
