#pragma once
// What the store's own code (EmbeddedStore.cpp) and its backup (StoreBackup.cpp) share about the
// store's files: their names, private folders, syncing, the room on a disk, what a process that is
// gone left in the data folder, and reading each file as the login does. For those two only.
#include "StoreNames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

struct sqlite3;

namespace db::store {

// In the data folder, each followed by the id of the process that made it: a new store being
// built, the mark while a backup holds its read locks, and that backup's snapshot of the files.
// Each is held (see Hold) by its process for as long as it is there: the id only tells people
// whose it is, and a process that is gone is told by its hold being gone.
extern const QString kBuildingPrefix;
extern const QString kSnapshotPrefix;
extern const QString kSnapshotFolderPrefix;

// A path as the user sees it, and as the system takes it.
QString native(const QString& path);
QByteArray local(const QString& path);
// The names of the store's files: the hospital's databases, and those with the main file.
QStringList databaseFiles();
QStringList allFiles();
// A folder only its owner may read (true when it is there).
bool makePrivateFolder(const QString& path);
void syncToDisk(const QString& path);
bool processAlive(qint64 pid);

// A process's hold on a folder or file of its own (a lock on it, which the system gives back when
// the process ends, however it ends): while it is held, no other process takes it for left over.
class Hold {
public:
    Hold() = default;
    ~Hold() { release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Makes the private folder `path` empty and holds it (a folder of that name no one holds is
    // emptied first when it holds nothing but a store's files); false when it cannot be made,
    // another process holds it, or it holds anything else (it is then left as it is).
    bool newFolder(const QString& path);
    // Makes the file `path` and holds it, made first as `draft` (a name beside it no one else
    // looks at) and held before it has its name: no one ever sees it there and not held.
    bool newFile(const QString& path, const QString& draft);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// True when the folder holds nothing but files of a store (plain files, by the store's names): only
// such a folder is taken for one a process of this program left.
bool holdsOnlyStoreFiles(const QString& folder);
// Removes the folder (with all it holds) or file `path`, which process `pid` made, unless a live
// process holds it, or `mayGo` says it is not what it was taken for. On a disk that keeps no
// locks, whether process `pid` lives tells instead.
void removeLeftover(const QString& path, qint64 pid, const std::function<bool(const QString&)>& mayGo = {});
// True while a live process holds `path` (on a disk that keeps no locks: while process `pid` lives).
bool heldByLive(const QString& path, qint64 pid);
// The room left for this account on the disk of a path (see setRoomReader); -1 when unknown.
qint64 roomAt(const QString& path);
QString bytesText(qint64 bytes);
QString joinNames(const QStringList& paths);
void removeAbandoned(const QString& dataDir);
void checkReadable(sqlite3* handle, const QString& mainName, const std::vector<std::pair<QString, QString>>& files);
QString lastError(sqlite3* h);

}  // namespace db::store
