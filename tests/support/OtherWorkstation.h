#pragma once
// Another workstation: a user logged in on a connection of its own to the session's store. `run`
// does its work there (the windows' saves use the logged-in user's connection), then the session's
// own user is back.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "support/Session.h"

#include <functional>
#include <memory>
#include <utility>

namespace support {

class OtherWorkstation {
public:
    explicit OtherWorkstation(Session& s)
        : user_(TALVOR_User::clsCurrentUser::loggedIn(s.db.openAnother(10000), QStringLiteral("JREYES"), QStringLiteral("E1023"),
                                                      QStringLiteral("JUAN REYES"), QStringLiteral("JR"))) {}
    void run(const std::function<void()>& work) {
        std::swap(::session().CurrentUser, user_);
        work();
        std::swap(::session().CurrentUser, user_);
    }

private:
    std::unique_ptr<TALVOR_User::clsCurrentUser> user_;
};

}  // namespace support
