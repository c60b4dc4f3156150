#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed statement. The message names what failed (the procedure, the table, the database file)
// and never carries the statement's values.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace db
