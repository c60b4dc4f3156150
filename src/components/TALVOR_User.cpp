/*
 * Runs the login and holds its result: showmain either asks a scripted login set by setLoginScript
 * or shows the modal login dialog, and a scripted outcome is moved into this component through
 * adopt. The settings tests may swap (the login script, the embedded data folder and the retry
 * clock) live in function-local statics, each built on its first call, so one setting holds for
 * every component of the run. retryDelaySeconds and retryClockMs give the wait the login imposes
 * after failed tries.
 */
#include "TALVOR_User.h"

#include "TALVOR_LoginDialog.h"
#include "vb/Dialogs.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QSysInfo>

namespace TALVOR_User {
namespace {

clsCurrentUser::LoginScript& loginScript() {
    static clsCurrentUser::LoginScript s;
    return s;
}

QString& embeddedDirOverride() {
    static QString d;
    return d;
}

}  // namespace

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

bool clsCurrentUser::Connected() const { return connection_ && connection_->isOpen(); }

void clsCurrentUser::showmain() {
    if (loginScript()) {
        // A null outcome means the user gave up, so this component stays exactly as it was;
        // otherwise the scripted login is moved in.
        if (std::unique_ptr<clsCurrentUser> outcome = loginScript()(*this)) adopt(std::move(*outcome));
        return;
    }
    LoginDialog dialog(*this, parentForm_);
    vb::showModal(&dialog);
}

// Takes the connection and the user fields of the other component; passwordDeptcode_ and
// parentForm_ stay this component's own, and station_ is read anew from the host name.
void clsCurrentUser::adopt(clsCurrentUser&& other) {
    connection_ = std::move(other.connection_);
    initial_ = other.initial_;
    employeeCode_ = other.employeeCode_;
    employeeName_ = other.employeeName_;
    userId_ = other.userId_;
    serverName_ = other.serverName_;
    serverPassword_ = other.serverPassword_;
    station_ = QSysInfo::machineHostName();
}

std::unique_ptr<clsCurrentUser> clsCurrentUser::loggedIn(std::unique_ptr<db::Connection> connection, const QString& userId,
                                                         const QString& employeeCode, const QString& employeeName,
                                                         const QString& initial) {
    auto user = std::make_unique<clsCurrentUser>();
    user->connection_ = std::move(connection);
    user->userId_ = userId;
    user->employeeCode_ = employeeCode;
    user->employeeName_ = employeeName;
    user->initial_ = initial;
    // A component made here always reports the embedded server and has an empty server password.
    user->serverName_ = QStringLiteral("(local)");
    user->station_ = QSysInfo::machineHostName();
    return user;
}

void clsCurrentUser::setLoginScript(LoginScript script) { loginScript() = std::move(script); }

QString clsCurrentUser::embeddedDataDir() {
    // An empty override counts as none, which is why setEmbeddedDataDir with empty text restores
    // the default folder.
    if (!embeddedDirOverride().isEmpty()) return embeddedDirOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void clsCurrentUser::setEmbeddedDataDir(const QString& dir) { embeddedDirOverride() = dir; }

namespace {
std::function<qint64()>& retryClock() {
    static std::function<qint64()> clock;
    return clock;
}
}  // namespace

qint64 clsCurrentUser::retryClockMs() {
    const auto& c = retryClock();
    // Without a test clock, the milliseconds of Qt's monotonic deadline clock are used.
    return c ? c() : QDeadlineTimer::current().deadline();
}

void clsCurrentUser::setRetryClock(std::function<qint64()> clock) { retryClock() = std::move(clock); }

int clsCurrentUser::retryDelaySeconds(int failuresInARow) {
    // A mistyped password costs nothing; after that the wait doubles, up to half a minute.
    if (failuresInARow <= 1) return 0;
    // From 7 failures on, the cap is returned directly, which also keeps the shift below from
    // growing with large counts.
    if (failuresInARow >= 7) return 30;
    // Example: 2 failures wait 1 second, 3 wait 2, 4 wait 4, 5 wait 8 and 6 wait 16.
    return std::min(30, 1 << (failuresInARow - 2));
}

}  // namespace TALVOR_User
