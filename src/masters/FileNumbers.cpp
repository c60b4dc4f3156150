/*
 * Builds the calls for the section's last file number and for its file-number list.
 */
#include "masters/FileNumbers.h"

#include "common/Globals.h"
#include "db/Connection.h"

namespace masters {

db::Statement LastFileNumberStatement() { return db::proc(QStringLiteral("RADIOLOGY..spRadio_LastFileNum"), {session().DeptRevenueID}); }

QString LastFileNumber(db::Connection& connection) {
    db::Recordset rs = connection.open(LastFileNumberStatement());
    // No row gives "".
    return rs.eof() ? QString() : rs.text("FileNum");
}

db::Statement FileNumberList(FileNumberDisplay mode, const QString& text) {
    // Takes the department number, and the mode as its position, e.g. SearchPatient as "3".
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_ListFileNum"), {session().DepartmentNumber, QString::number(int(mode)), text});
}

}  // namespace masters
