#include "Session.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "shell/StartUp.h"
#include "support/ProgramState.h"

namespace requests_test {

Session::Session(hospital::Data data) : db(data) {
    support::resetProgramState();
    CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("ANAC"), QStringLiteral("E1001"),
                                                        QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"));
    checker = db.openAnother();
    // The program's own start-up; an empty store still takes the demo hospital's name.
    shell::startSession(*CurrentUser->SQLConnection());
    if (HospitalName.isEmpty()) HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
}

Session::~Session() { support::resetProgramState(); }

void Session::exec(const QString& text) {
    for (const QString& statement : support::splitStatements(text)) checker->execute(db::sql(statement));
}

db::Recordset Session::query(const QString& text, const QVariantList& values) { return checker->open(db::sql(text, values)); }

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

}  // namespace requests_test
