#include "Session.h"

#include "common/Globals.h"
#include "db/Procedures.h"

namespace requests_test {

Session::Session(hospital::Data data)
    : support::Session({}, data, {QStringLiteral("ANAC"), QStringLiteral("E1001"), QStringLiteral("CRUZ, ANA"), QStringLiteral("AC")}) {
    db::setServerClock({});
    // An empty store still takes the demo hospital's name.
    if (::session().HospitalName.isEmpty()) ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
}

}  // namespace requests_test
