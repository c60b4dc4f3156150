#pragma once
// The program's state that outlives a window: the session (the login, the outside components, the
// section's values), the test seams of the login, the server's clock and the program's folder.

namespace support {

// Everything back to how the program is before its start-up. The login and the components go
// first, while the database layer they hold connections of is still there.
void resetProgramState();

}  // namespace support
