#include "StoredProcs.h"

#include "Globals.h"
#include "db/Connection.h"

QString StoredProcs::GetServerDateText() const {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("Select convert(varchar(10),getdate(),101) as DateToday")));
    return rs.text("DateToday");
}

void StoredProcs::LoadDefaultRadiologist() const {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist")));
    // No default radiologist set up yet: the result forms start with an empty radiologist.
    if (rs.isEmpty()) {
        session().DefaultRadiologistCode.clear();
        session().DefaultRadiologistName.clear();
        return;
    }
    session().DefaultRadiologistCode = rs.text("Code");
    // A missing middle name leaves both blanks around it.
    session().DefaultRadiologistName = rs.text("FirstName") + QLatin1Char(' ') + rs.text("MiddleName") + QLatin1Char(' ') + rs.text("LastName");
}

db::Statement StoredProcs::PendingRequestsQuery() {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")});
}
