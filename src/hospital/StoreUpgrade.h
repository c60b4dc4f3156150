#pragma once
// The mends a store made by an earlier release of the stand-in needs to keep its meaning under
// this one: records the earlier release never kept, rebuilt from what it did keep.
#include <QString>

struct sqlite3;

namespace hospital {

// Runs each mend the store has no record of, once: in a transaction of its own with its record,
// logged under "nestovia.standin" with what it changed. A store made new by this start needs
// none: it only records them. Throws db::Error when a mend fails (nothing of it stays).
void upgradeStore(sqlite3* handle, bool fresh);

// What this release is called in what it tells (the version, and the build's commit when known).
QString releaseName();

// Refuses (db::Error, naming the release it needs; nothing is written) a store that a later
// release has upgraded past what this one knows: any of its files records a later level of the
// store. Run before anything is written to the store.
void refuseLaterStore(sqlite3* handle);

}  // namespace hospital
