#pragma once
// The section's cash (paying and walk-in) patients as the cash windows read them: the pending
// cash list, the walk-in list, and the priced lines of an assessment or O.R. payment.
#include "charges/ChargePosting.h"
#include "db/Recordset.h"
#include "db/Statement.h"

#include <vector>

namespace db { class Connection; }

namespace cash {

class CashRequests {
public:
    explicit CashRequests(db::Connection& connection) : connection_(connection) {}

    // "RADIOLOGY..spRadio_CashList '4',''": the pending cash items (O.R. or assessment number,
    // patient name, item code, description, amount).
    static db::Statement PendingStatement();
    // "RADIOLOGY..spRadio_CashPatient": the walk-ins whose name begins with the text.
    static db::Statement WalkInsStatement(const QString& name);
    // "RADIOLOGY..spMRI_ListOutExams": the lines of an assessment taken by an out-patient, with the
    // requesting doctor.
    static db::Statement OutPatientLinesStatement(const QString& number);
    // "RADIOLOGY..spRadio_ListOutExams": the lines of a walk-in's or an in-patient's assessment for
    // a department number.
    static db::Statement LinesStatement(const QString& number, int department);

    db::Recordset Pending() const;
    db::Recordset WalkIns(const QString& name) const;
    db::Recordset OutPatientLines(const QString& number) const;
    db::Recordset Lines(const QString& number, int department) const;

    // The lines of an assessment as an entry window takes them over: the section's department,
    // code, description, price and amount as money, quantity as a number, and no classification.
    // Reads the recordset from its current row to its end.
    std::vector<charges::ChargeItem> handOverLines(db::Recordset& rows) const;

private:
    db::Connection& connection_;
};

}  // namespace cash
