/*
 * Holds the one Session of the run in a file-local object that is reached only through session();
 * SQLConnection hands out the logged-in user's connection.
 */
#include "Globals.h"

#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Error.h"

// Defaulted here, where the component classes are complete, as the unique_ptr members need them to
// destroy.
Session::Session() = default;
Session::~Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

namespace {
Session theSession;
}  // namespace

Session& session() { return theSession; }

db::Connection& SQLConnection() {
    // Before a login, or when the user has no connection, it throws a db::Error of kind
    // Unavailable instead of handing out a null reference.
    if (!theSession.CurrentUser || !theSession.CurrentUser->SQLConnection()) throw db::Error(QStringLiteral("Nobody is logged in: there is no database connection."), db::ErrorKind::Unavailable);
    return *theSession.CurrentUser->SQLConnection();
}

