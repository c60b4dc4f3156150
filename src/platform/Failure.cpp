/*
 * Gives each ErrorKind its enumerator's name as text.
 */
#include "Failure.h"

namespace platform {

const char* kindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Other: return "Other";
    case ErrorKind::Busy: return "Busy";
    case ErrorKind::ChangedByAnother: return "ChangedByAnother";
    case ErrorKind::Refused: return "Refused";
    case ErrorKind::MissingObject: return "MissingObject";
    case ErrorKind::BadValue: return "BadValue";
    case ErrorKind::ReadOnly: return "ReadOnly";
    case ErrorKind::Damaged: return "Damaged";
    case ErrorKind::Unavailable: return "Unavailable";
    case ErrorKind::NoCurrentRecord: return "NoCurrentRecord";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, and reported as
    // "Other".
    return "Other";
}

}  // namespace platform
