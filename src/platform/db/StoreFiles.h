#pragma once
// What the store's own code (EmbeddedStore.cpp) and its backup (StoreBackup.cpp) share about the
// store's files: their names, private folders, syncing, the room on a disk, what a process that is
// gone left in the data folder, and reading each file as the login does. For those two only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct sqlite3;

namespace db::store {

// In the data folder, each followed by the id of the process that made it: a new store being
// built, the mark while a backup holds its read locks, and that backup's snapshot of the files.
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
// The room left for this account on the disk of a path (see setRoomReader); -1 when unknown.
qint64 roomAt(const QString& path);
QString bytesText(qint64 bytes);
QString joinNames(const QStringList& paths);
void removeAbandoned(const QString& dataDir);
void checkReadable(sqlite3* handle, const QString& mainName, const std::vector<std::pair<QString, QString>>& files);
QString lastError(sqlite3* h);

}  // namespace db::store
