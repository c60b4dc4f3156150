/*
 * Builds a logged-in test session: it resets the program state, fixes both clocks to now(), opens
 * the arranging connection and loads the fixtures on it, then logs the user in on a connection
 * taken from the database and runs the program's start-up. A start-up refusal or a database error
 * becomes a non-fatal failure, so the test still runs. Sends are then cleared, so sent() shows
 * only what the test caused.
 */
#include "Session.h"

#include "ProgramState.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Procedures.h"
#include "shell/StartUp.h"
#include "vb/Runtime.h"

namespace support {

Session::Session(const QStringList& fixtures, hospital::Data data, const User& user) : db(data) {
    // Reset first, so globals, seams or clocks left by an earlier session cannot leak into this
    // one.
    resetProgramState();
    db::setServerClock([] { return now(); });
    vb::setWorkstationClock([] { return now(); });
    arranging = db.openArranging();
    for (const QString& name : fixtures) fixture(name);
    ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), user.id, user.employeeCode, user.name, user.initials);
    try {
        const QString refusal = shell::startSession(conn());
        if (!refusal.isEmpty()) ADD_FAILURE() << "the session's start-up ended: " << refusal.toStdString();
    } catch (const db::Error& e) {
        ADD_FAILURE() << "the session's start-up failed: " << e.message().toStdString();
    }
    clearSent();
}

// Resets on the way out too, so the next test starts from the state before start-up.
Session::~Session() { resetProgramState(); }

db::Connection& Session::conn() { return *::session().CurrentUser->SQLConnection(); }

void Session::exec(const QString& text) {
    for (const QString& statement : splitStatements(text)) arranging->execute(db::sql(statement));
}

void Session::fixture(const QString& name) { exec(fixtureText(name)); }

db::Recordset Session::query(const QString& text, const QVariantList& values) { return arranging->open(db::sql(text, values)); }

// Gives the first column of the first row, or an empty string when the query returns no rows.
QString Session::scalar(const QString& text, const QVariantList& values) {
    db::Recordset rs = query(text, values);
    return rs.eof() ? QString() : rs.text(0);
}

std::vector<QString> Session::sentStarting(const QString& prefix) const {
    std::vector<QString> out;
    for (const QString& s : db.sent())
        if (s.startsWith(prefix, Qt::CaseInsensitive)) out.push_back(s);
    return out;
}

}  // namespace support
