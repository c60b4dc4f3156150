/*
 * Puts the program back to its state before start-up: the session is released first, then each
 * login seam, both clocks and the program's folder are emptied.
 */
#include "ProgramState.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "shell/StartUp.h"
#include "vb/Runtime.h"

namespace support {

void resetProgramState() {
    shell::releaseSession();
    TALVOR_User::clsCurrentUser::setLoginScript({});
    TALVOR_User::clsCurrentUser::setEmbeddedDataDir({});
    TALVOR_User::clsCurrentUser::setRetryClock({});
    db::setServerClock({});
    vb::setWorkstationClock({});
    vb::setAppPath({});
}

}  // namespace support
