#pragma once
// What the database, report and component layers raise: a message fit to show the user, and a
// kind that says what went wrong, so a caller decides (retry, give up, tell the user) by the kind
// and never by the words of the message.
#include <QString>
#include <stdexcept>

namespace platform {

enum class ErrorKind {
    Other,             // anything not named below
    Busy,              // the database is locked by another workstation (or a deadlock victim): try again
    ChangedByAnother,  // the row read was changed by another workstation before it was written back: try again
    Refused,           // refused for good: what the save would take was taken, cancelled or settled (at another
                       // workstation, or earlier), and trying again would be refused again; never retried
    MissingObject,     // a procedure, table, field, file or template that does not exist
    BadValue,          // a value the statement, procedure or report cannot take
    ReadOnly,          // the database or file cannot be written
    Damaged,           // a database file or template that cannot be read as what it should be
    Unavailable,       // no connection: the server, the data folder or the component is not there
    NoCurrentRecord,   // a field read from a list that is empty or at its end
};

// The base of db::Error and report::Error.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message, ErrorKind kind = ErrorKind::Other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& message() const { return message_; }
    ErrorKind kind() const { return kind_; }

private:
    QString message_;
    ErrorKind kind_;
};

// The kind as a word, for logs and test output.
const char* kindName(ErrorKind kind);

}  // namespace platform
