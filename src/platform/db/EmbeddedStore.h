#pragma once
// The embedded store as a set of files: the data folder, nestovia.db (the file the others are
// attached to; it holds none of the hospital's records) and one SQLite file per hospital database.
//
// The store is kept private (folder 0700, files 0600). A new store is built in a folder of its own
// inside the data folder and moved into place only when complete, so an interrupted first start
// leaves nothing half made. Once a store exists, a missing, empty or damaged database file is
// reported by name and never recreated; only nestovia.db, which holds no records, is made again
// when lost or empty, and the log names it.
#include "Error.h"
#include "StoreNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;

namespace db::store {

// What the folder holds before it is opened.
enum class State { New, Existing };

// Looks at the folder before it is opened: finishes a new store that an interrupted start left
// ready to move, makes the folder and its files private, and tells whether a store is there.
// Throws db::Error naming the files when a store is there but some of its files are missing or
// empty.
State inspect(const QString& dataDir);

// Builds a new store: `build` gets a private folder holding empty private files and fills them;
// the files are then moved into the data folder. When another process was quicker, its store
// stays and this one is dropped.
void createNew(const QString& dataDir, const std::function<void(const QString& folder)>& build);

// True when this process created the store of this folder (the first user may be set up only
// on such a store).
bool createdThisRun(const QString& dataDir);

// Checks every attached file of an open store: one that cannot be read as a database is named.
// With `mustWrite`, a folder or file that cannot be written is named too.
void checkFiles(sqlite3* handle, const QString& dataDir, bool mustWrite);

// What keeps a save from being written to the store in `dataDir`, told with the folder or its disk
// and what to do: the folder is read-only, or its disk is full (the disk has little room left when
// the database said it was full, `diskFull`, next to none otherwise). None when it is neither.
std::optional<Error> writeTrouble(const QString& dataDir, bool diskFull);

// Copies every file of the store at one instant into a new folder `target`, which must not exist
// yet or be empty. The instant is a snapshot: under one read lock of all the files, each is copied
// beside the store on its own disk; the lock is then given back and the snapshot goes to `target`
// (however slow its disk) while saves go on. A save that meets the lock waits for it, past its busy
// time-out (see snapshotUnderWay). The store's disk must have room for one more copy and for the
// saves meanwhile (checked before anything is written, and watched while the copy grows): a backup
// gives way, a save never does. What a stopped backup left (a snapshot and mark beside the store, a
// `<target>.partial-<pid>` folder beside its target) is removed first: each is held by its backup
// while it is there (a lock that ends with the process), and one no one holds is left over,
// whatever process has its number now.
// A store the login would refuse (a file missing, empty or damaged) is not backed up: the file is
// named. Nor is one with any damaged page: every page of the copy is read by SQLite's own check
// (damageIn) before the copy is named, the files at once, each as soon as its copy is final: a
// file no save changed since its first copy is checked while the others are copied, one a save
// changed as soon as its copy is caught up under the snapshot's lock.
// Throws db::Error when it cannot be made. (StoreBackup.cpp)
void backup(const QString& dataDir, const QString& target, int busyTimeoutMs = 10000);

// For tests: told by a backup of two of its steps: after the first copy of each file of the store
// (FirstCopy, given by its file name), before the snapshot's read locks are taken; and once while
// they are held, after the copies were caught up (UnderLock, no file name). An empty function puts
// none in place.
enum class BackupStep { FirstCopy, UnderLock };
using BackupWatcher = std::function<void(BackupStep step, const QString& file)>;
void setBackupWatcher(BackupWatcher watcher);

// What SQLite's quick check finds wrong when it reads every page of a database file no one writes
// (a backup's copy): its first faults, each table named where the fault tells its pages; "" when
// the file is whole.
QString damageIn(const QString& file);

// True while a live backup holds the read locks of all the files of this store (its snapshot; its
// mark is there and held): a busy database is then waited for longer than the busy time-out, and
// longer than the deadline of a save, for at most longestSnapshotMs. Not while the backup copies
// the files before or after.
bool snapshotUnderWay(const QString& dataDir);

// The longest a backup may rightly hold the read locks of this store, by the size of its files: 4 s
// for each GB (10^9 bytes), 5 s at least. A backup that holds them longer was stopped (a debugger, a
// terminal's Ctrl+Z) or is stuck: a save that waited that long is told the store is held by a
// backup, and nothing of it is written.
int longestSnapshotMs(const QString& dataDir);

// A number that changes whenever a save to this store ends (the times its folder and files changed):
// a wait that sees it change is waiting for its turn among other saves, not for one that is stuck.
qint64 changeMark(const QString& dataDir);

}  // namespace db::store
