#pragma once
// The users of the login, kept in PASSWORD..tbUserAccount with salted, slow password hashes.
#include "db/Connection.h"

#include <QString>
#include <optional>

namespace TALVOR_User::UserStore {

struct Account {
    QString userId, employeeCode, employeeName, initial;
};

// How many users the database holds.
int count(db::Connection& conn);

// The account when the user ID and password match an active user; nothing otherwise. A user ID
// that does not exist costs the same time as a wrong password, so the answer tells nothing apart.
std::optional<Account> verify(db::Connection& conn, const QString& userId, const QString& password);

// Creates the first user of an empty store; throws db::Error when the user ID or the employee code
// is empty, a user exists already (another workstation was quicker) or the row cannot be written.
void createFirst(db::Connection& conn, const Account& account, const QString& password);

// A salted, slow hash of the password in the text form that carries its own parameters.
QString hash(const QString& password);
bool matches(const QString& storedHash, const QString& password);

}  // namespace TALVOR_User::UserStore
