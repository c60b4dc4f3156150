#include "TALVOR_User.h"

namespace TALVOR_User {

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

bool clsCurrentUser::Connected() const { return connection_ && connection_->isOpen(); }

void clsCurrentUser::showmain() {}

std::unique_ptr<clsCurrentUser> clsCurrentUser::loggedIn(std::unique_ptr<db::Connection> connection, const QString& userId,
                                                         const QString& employeeCode, const QString& employeeName,
                                                         const QString& initial) {
    auto user = std::make_unique<clsCurrentUser>();
    user->connection_ = std::move(connection);
    user->userId_ = userId;
    user->employeeCode_ = employeeCode;
    user->employeeName_ = employeeName;
    user->initial_ = initial;
    return user;
}

}  // namespace TALVOR_User
