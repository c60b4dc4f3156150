#pragma once
// The login dialog of the login component and the dialog that sets up the first user.
#include "TALVOR_User.h"
#include "TALVOR_UserStore.h"

#include "vb/Form.h"
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QLabel;

namespace TALVOR_User {

class LoginDialog : public vb::Form {
    Q_OBJECT
public:
    // On a successful login the dialog fills `user` (its connection and user members) and closes
    // with Accepted; Cancel closes it with Rejected and leaves `user` as it was.
    explicit LoginDialog(clsCurrentUser& user, QWidget* parent = nullptr);
    ~LoginDialog() override;

private:
    void cmdOK_Click();
    void optDatabase_Click();
    // The connection of the chosen database, opened on first need and kept while the choice stays.
    db::Connection* openDatabase();
    // Offers to set up the first user; gives that user once set up.
    std::optional<UserStore::Account> offerFirstUser(db::Connection& conn);
    void finishLogin(const UserStore::Account& account);
    void waitBeforeNextTry();
    // Shows the seconds left of the wait, and gives OK back when it is over.
    void tickWait();
    void showEvent(QShowEvent* e) override;

    clsCurrentUser& user_;
    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
    QRadioButton* optEmbedded;
    QRadioButton* optServer;
    QLineEdit* txtServer;
    QLineEdit* txtServerUser;
    QLineEdit* txtServerPassword;
    QLabel* lblDataFolder;
    QLabel* lblWait;  // the seconds left before the next try; hidden when none
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QTimer* waitTimer_;

    std::unique_ptr<db::Connection> conn_;
    QString connKey_;  // which database conn_ was opened on
};

// Sets up the first user of a database that has none.
class NewUserDialog : public vb::Form {
    Q_OBJECT
public:
    NewUserDialog(db::Connection& conn, const QString& userId, QWidget* parent = nullptr);
    QString UserID() const;
    QString Password() const;

private:
    void cmdOK_Click();

    db::Connection& conn_;
    QLineEdit* txtUserID;
    QLineEdit* txtEmployeeName;
    QLineEdit* txtInitial;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace TALVOR_User
