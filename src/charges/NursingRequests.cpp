/*
 * Builds the statements for the nursing stations' pending list, a room's class lookup and a
 * request revoke, and runs them on the held connection. The builders are static and need no
 * connection.
 */
#include "charges/NursingRequests.h"

#include "db/Connection.h"

db::Statement NursingRequests::ListStatement() { return db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequest")); }

db::Statement NursingRequests::RoomClassStatement(const QString& roomID) {
    return db::sql(QStringLiteral("Select RoomClassID from build_file..tbCoRoom Where RoomID = ? "), {roomID.trimmed()});
}

db::Statement NursingRequests::RevokeStatement(const QString& requestNum, const QString& employeeCode) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_RevokeNurseRequest"), {requestNum, employeeCode});
}

db::Recordset NursingRequests::Pending() const { return connection_.open(ListStatement()); }

QString NursingRequests::RoomClassOf(const QString& roomID) const {
    const db::Recordset rs = connection_.open(RoomClassStatement(roomID));
    // Only the first row is read; an unknown room gives an empty class.
    return rs.eof() ? QString() : rs.text(QStringLiteral("RoomClassID"));
}

void NursingRequests::Revoke(const QString& requestNum, const QString& employeeCode) const {
    connection_.execute(RevokeStatement(requestNum, employeeCode));
}
