#include "StoredProcs.h"

#include "Globals.h"
#include "db/Connection.h"

QString GetServerDateText() { return GetServerDateText(SQLConnection()); }

QString GetServerDateText(db::Connection& connection) {
    db::Recordset rs = connection.open(db::sql(QStringLiteral("Select convert(varchar(10),getdate(),101) as DateToday")));
    return rs.text("DateToday");
}

void LoadDefaultRadiologist() {
    db::Recordset rs = SQLConnection().open(db::sql(QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist")));
    // No default radiologist set up yet: the result forms start with an empty radiologist.
    if (rs.isEmpty()) {
        DefaultRadiologistCode.clear();
        DefaultRadiologistName.clear();
        return;
    }
    DefaultRadiologistCode = rs.text("Code");
    // A missing middle name leaves both blanks around it.
    DefaultRadiologistName = rs.text("FirstName") + QLatin1Char(' ') + rs.text("MiddleName") + QLatin1Char(' ') + rs.text("LastName");
}

db::Statement PendingRequestsQuery() {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")});
}
