#pragma once
// The local time zone, settled once at start. Without TZ in the environment the C library looks at
// /etc/localtime again (a file system call) for every local time it works out, which is every
// date read from the store and printed: lists and reports of thousands of rows paid for it. Naming
// the same file in TZ once keeps the zone the system's and lets the library read it once.
namespace platform {

// Sets TZ to the system's zone file when TZ is not set; call before the first local time.
void settleLocalTimeZone();

}  // namespace platform
