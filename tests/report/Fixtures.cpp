#include "db/Procedures.h"

namespace {

// The result store that TestResult.rpt reads through its procedure.
const db::ProcedureRegistrar testResult("RADIOLOGY..spTest_ReportResult", 2, 2, [](db::ProcCall& c) {
    return c.query("select RequestNum, LastName, FirstName, Findings, Sonologist, ? as Revenue "
                   "from RADIOLOGY.tbTestResult where RequestNum = ?",
                   {c.arg(1), c.trimmed(0)});
});

}  // namespace
