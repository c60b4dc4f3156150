#pragma once
#include "Failure.h"

namespace db {

using platform::ErrorKind;

// A failed statement. The message names what failed (the procedure, the table, the database file)
// and never carries the statement's values; the kind says what went wrong.
class Error : public platform::Failure {
public:
    explicit Error(const QString& message, ErrorKind kind = ErrorKind::Other) : Failure(message, kind) {}
};

// The kind of a failure the server reports by its native error number (SQL Server's numbers).
ErrorKind kindOfServerError(int nativeError);

}  // namespace db
