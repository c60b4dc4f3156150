/*
 * Builds and runs the statements that list a revenue code's transactions and mark one
 * transaction's rows printed. It works on a connection held by reference, which must outlive the
 * object.
 */
#include "requests/RequestForms.h"

#include "db/Connection.h"

// This is a case-sensitive prefix test: "OR123" counts, while "or123" and "C1221W" do not.
bool RequestForms::IsOrNumber(const QString& reference) { return reference.startsWith(QLatin1String("OR"), Qt::CaseSensitive); }

db::Statement RequestForms::ListStatement(const QString& revenueId) {
    return db::proc(QStringLiteral("Radiology..spOB_RequestTransaction"), {revenueId});
}

db::Statement RequestForms::MarkPrintedStatement(const QString& hospNum, const QString& reference) {
    // An OR number updates Billing..tbcashAssessment by Ornumber, and anything else updates
    // Radiology..tbKRAVRequest by Refnum; in both cases only rows not yet marked are changed.
    if (IsOrNumber(reference))
        return db::sql(QStringLiteral("Update Billing..tbcashAssessment  set Printed = 'Y'  where HospNum = ? "
                                      "and Ornumber = ? and isnull(Printed,'') = '' "),
                       {hospNum, reference});
    return db::sql(QStringLiteral("Update Radiology..tbKRAVRequest  set Printed = 'Y'  where HospNum = ? "
                                  "and Refnum = ? and isnull(Printed,'') = '' "),
                   {hospNum, reference});
}

db::Recordset RequestForms::List(const QString& revenueId) const { return connection_.open(ListStatement(revenueId)); }

void RequestForms::MarkPrinted(const QString& hospNum, const QString& reference) const {
    connection_.execute(MarkPrintedStatement(hospNum, reference));
}
