// Procedures of the radiology family shared by the whole section.
#include "db/Procedures.h"

namespace {

// RADIOLOGY..spRadio_CheckPending 'WC': how many nursing-station requests wait for the section.
const db::ProcedureRegistrar checkPending("RADIOLOGY..spRadio_CheckPending", 1, 1, [](db::ProcCall& call) {
    return call.query(QStringLiteral("select count(*) as TotalPending from STATION.tbNurseRequest "
                                     "where RevenueID = ? and Status = 'P'"),
                      {call.trimmed(0)});
});

}  // namespace
