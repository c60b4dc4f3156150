#pragma once
// The login component: runs the login, owns the one database connection of a run and knows the
// logged-in user.
//
// Users live in the PASSWORD database (PASSWORD..tbUserAccount) with salted, slow password hashes.
// The login dialog offers the embedded database of this computer (the default) or a SQL Server
// reached through ODBC; on a database that has no user yet it offers to create the first one.
#include "db/Connection.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace TALVOR_User {

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // Runs the login modally and returns when the user has logged in or given up;
    // Connected() tells how it ended.
    void showmain();
    // True after a successful login while the connection is usable.
    bool Connected() const;

    // The connection of the logged-in user (null before a login succeeds).
    db::Connection* SQLConnection() const { return connection_.get(); }

    // The department password code; the empty code (the only one this section uses) is accepted.
    QString PasswordDeptcode() const { return passwordDeptcode_; }
    void setPasswordDeptcode(const QString& v) { passwordDeptcode_ = v; }
    // The window the login dialog is centred on.
    QWidget* hwndParentForm() const { return parentForm_; }
    void sethwndParentForm(QWidget* w) { parentForm_ = w; }

    QString Initial() const { return initial_; }
    QString EmployeeCode() const { return employeeCode_; }
    QString employeename() const { return employeeName_; }
    // The database user the reports log on with: the SQL Server login, or on the embedded
    // database the user's own ID.
    QString UserID() const { return userId_; }
    // The server the reports log on to: the SQL Server's name, or "(local)" for the embedded one.
    QString ServerName() const { return serverName_; }
    // The server log-on secret the reports use; never logged or shown.
    QString serverpassword() const { return serverPassword_; }
    // The workstation's name.
    QString station() const { return station_; }

    // A component already logged in on a connection (tests, and a scripted login).
    static std::unique_ptr<clsCurrentUser> loggedIn(std::unique_ptr<db::Connection> connection, const QString& userId,
                                                    const QString& employeeCode, const QString& employeeName,
                                                    const QString& initial);

    // Test seam: while a script is set, showmain() asks it instead of showing the login dialog.
    // The script gets the asking component (its PasswordDeptcode and parent window are set) and
    // gives a logged-in component (see loggedIn) or nullptr for a login the user gave up.
    using LoginScript = std::function<std::unique_ptr<clsCurrentUser>(const clsCurrentUser& asking)>;
    static void setLoginScript(LoginScript script);

    // The folder of the embedded database (default: the per-user application data folder).
    static QString embeddedDataDir();
    static void setEmbeddedDataDir(const QString& dir);  // empty restores the default

    // Seconds the login waits before it takes another try after this many failed ones in a row.
    static int retryDelaySeconds(int failuresInARow);
    // The clock that wait is measured by, in milliseconds (a steady clock: setting the
    // workstation's date does not end it). Tests give their own and move it on.
    static qint64 retryClockMs();
    static void setRetryClock(std::function<qint64()> clock);  // empty function = the steady clock

private:
    friend class LoginDialog;
    void adopt(clsCurrentUser&& other);

    std::unique_ptr<db::Connection> connection_;
    QString passwordDeptcode_;
    QWidget* parentForm_ = nullptr;
    QString initial_, employeeCode_, employeeName_, userId_, serverName_, serverPassword_, station_;
};

}  // namespace TALVOR_User
