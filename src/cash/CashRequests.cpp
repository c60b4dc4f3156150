/*
 * Builds the stored-procedure statements behind the cash windows' lists, opens them on the shared
 * connection, and turns an assessment's rows into charge items. Each list has a static builder, so
 * a caller can take the statement without an instance, and a member that opens it through
 * connection_. Walk-ins call spRadio_CashPatient directly; the other statements come from charges.
 */
#include "cash/CashRequests.h"

#include "charges/ChargePosting.h"

#include "common/Globals.h"
#include "common/Money.h"
#include "db/Connection.h"

namespace cash {

db::Statement CashRequests::PendingStatement() { return charges::PendingCashStatement(); }

db::Statement CashRequests::WalkInsStatement(const QString& name) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_CashPatient"), {name});
}

db::Statement CashRequests::OutPatientLinesStatement(const QString& number) { return charges::PendingCashLinesStatement(number); }

db::Statement CashRequests::LinesStatement(const QString& number, int department) {
    return charges::AssessmentLinesStatement(number, department);
}

db::Recordset CashRequests::Pending() const { return connection_.open(PendingStatement()); }
db::Recordset CashRequests::WalkIns(const QString& name) const { return connection_.open(WalkInsStatement(name)); }
db::Recordset CashRequests::OutPatientLines(const QString& number) const {
    return connection_.open(OutPatientLinesStatement(number));
}
db::Recordset CashRequests::Lines(const QString& number, int department) const {
    return connection_.open(LinesStatement(number, department));
}

std::vector<charges::ChargeItem> CashRequests::handOverLines(db::Recordset& rows) const {
    // Reading starts at the recordset's current row, not its first, and leaves it at eof, so a
    // second call on the same recordset returns an empty vector.
    std::vector<charges::ChargeItem> out;
    // A line taken over has no classification: the examination lookup of the hand-over gives none.
    for (; !rows.eof(); rows.moveNext()) {
        charges::ChargeItem l;
        // Every line takes the session's revenue department as it stands at the time of the call.
        l.department = session().DeptRevenueID;
        l.code = rows.text(QStringLiteral("Code"));
        l.exam = rows.text(QStringLiteral("Description"));
        l.price = Money::fromText(rows.text(QStringLiteral("Price")));
        l.quantity = Decimal::fromText(rows.text(QStringLiteral("Quantity")));
        l.amount = Money::fromText(rows.text(QStringLiteral("Amount")));
        out.push_back(l);
    }
    return out;
}

}  // namespace cash
