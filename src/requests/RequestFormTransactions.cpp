/*
 * Builds and runs the two statements for printable request forms, on a connection held by
 * reference that must outlive the object. The statement builders are static and need no
 * connection.
 */
#include "requests/RequestFormTransactions.h"

#include "common/References.h"
#include "db/Connection.h"

db::Statement RequestFormTransactions::ListStatement(const QString& revenueId) {
    return db::proc(QStringLiteral("Radiology..spOB_RequestTransaction"), {revenueId});
}

db::Statement RequestFormTransactions::MarkPrintedStatement(const QString& hospNum, const QString& reference) {
    // references::IsORNumber decides the table: an OR number marks cash assessments, and any other
    // reference marks the charge slip's request lines.
    if (references::IsORNumber(reference))
        return db::sql(QStringLiteral("Update Billing..tbcashAssessment  set Printed = 'Y'  where HospNum = ? "
                                      "and Ornumber = ? and isnull(Printed,'') = '' "),
                       {hospNum, reference});
    // Only rows whose Printed is null or empty change, so marking the same transaction a second
    // time changes nothing.
    return db::sql(QStringLiteral("Update Radiology..tbKRAVRequest  set Printed = 'Y'  where HospNum = ? "
                                  "and Refnum = ? and isnull(Printed,'') = '' "),
                   {hospNum, reference});
}

db::Recordset RequestFormTransactions::List(const QString& revenueId) const { return connection_.open(ListStatement(revenueId)); }

void RequestFormTransactions::MarkPrinted(const QString& hospNum, const QString& reference) const {
    connection_.execute(MarkPrintedStatement(hospNum, reference));
}
