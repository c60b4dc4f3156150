#include "Error.h"

namespace db {

ErrorKind kindOfServerError(int nativeError) {
    switch (nativeError) {
    case 1205:  // chosen as the deadlock victim
    case 1222:  // lock request time-out
        return ErrorKind::Busy;
    case 3960:  // snapshot isolation: the row was changed by another transaction
        return ErrorKind::ChangedByAnother;
    case 207:   // invalid column name
    case 208:   // invalid object name
    case 2812:  // stored procedure not found
        return ErrorKind::MissingObject;
    case 201:   // a parameter the procedure expects was not given
    case 8144:  // too many arguments
    case 241: case 242: case 245: case 8114:  // conversion failed
    case 515:   // null into a column that takes none
    case 547:   // constraint conflict
    case 8152:  // text too long for its column
        return ErrorKind::BadValue;
    case 2601: case 2627:  // duplicate key: what the statement would add is held already
        return ErrorKind::Refused;
    case 3906:  // the database is read-only
        return ErrorKind::ReadOnly;
    case 823: case 824:  // the server cannot read a page of the database
        return ErrorKind::Damaged;
    case 4060:   // the database cannot be opened
    case 18456:  // login failed
        return ErrorKind::Unavailable;
    default:
        return ErrorKind::Other;
    }
}

}  // namespace db
