#pragma once
// The login component: owns the one database connection of a run.
#include "db/Connection.h"

#include <QString>
#include <memory>

class QWidget;

namespace TALVOR_User {

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    // Runs the login and returns when it is over; Connected() tells how it ended.
    void showmain();
    bool Connected() const;

    // The connection of the logged-in user (null before a login succeeds).
    db::Connection* SQLConnection() const { return connection_.get(); }

    QString PasswordDeptcode() const { return passwordDeptcode_; }
    void setPasswordDeptcode(const QString& v) { passwordDeptcode_ = v; }
    QWidget* hwndParentForm() const { return parentForm_; }
    void sethwndParentForm(QWidget* w) { parentForm_ = w; }

    QString Initial() const { return initial_; }
    QString EmployeeCode() const { return employeeCode_; }
    QString employeename() const { return employeeName_; }
    QString UserID() const { return userId_; }
    QString ServerName() const { return serverName_; }
    // The server log-on secret the reports use; never logged or shown.
    QString serverpassword() const { return serverPassword_; }
    QString station() const { return station_; }

    // For tests and for the program's own wiring: a component already logged in on a connection.
    static std::unique_ptr<clsCurrentUser> loggedIn(std::unique_ptr<db::Connection> connection, const QString& userId,
                                                    const QString& employeeCode, const QString& employeeName,
                                                    const QString& initial);

private:
    friend class LoginDialog;
    std::unique_ptr<db::Connection> connection_;
    QString passwordDeptcode_;
    QWidget* parentForm_ = nullptr;
    QString initial_, employeeCode_, employeeName_, userId_, serverName_, serverPassword_, station_;
};

}  // namespace TALVOR_User
