// Procedures of the REPORTS family that the charge entry uses.
#include "db/Procedures.h"

namespace {

// Reports..sp_Check_CurrentCharges: admission or OPD number, revenue code, item code; the
// patient's charges of that item not cancelled, latest first (Amount, DateCharge). The patient's
// own lines are few: the search goes by the admission number (the unary + keeps the planner off
// the revenue index, which would walk the section's whole history to spare a sort).
const db::ProcedureRegistrar checkCurrentCharges("REPORTS..sp_Check_CurrentCharges", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select Amount, TransDate as DateCharge, RefNum from RADIOLOGY.tbKRAVRequest "
                                  "where IDNum = ? and +RevenueID = ? and +ExamID = ? and coalesce(Status, '') <> 'C' "
                                  "order by TransDate desc, RequestNum desc"),
                   {c.trimmed(0), c.trimmed(1), c.trimmed(2)});
});

}  // namespace
