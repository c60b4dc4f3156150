#pragma once
// A backup's own connection to the store (StoreBackup.cpp): every file attached under one name, the
// read locks it takes of one file and of all of them, and what it reads under them.
#include "Error.h"
#include "StoreCopies.h"

#include <QString>
#include <utility>
#include <vector>

struct sqlite3;

namespace db::store {

// Throws the error of a backup that was not made: "No backup was made: <why>".
[[noreturn]] void noBackup(const QString& why, ErrorKind kind);

class AttachedStore {
public:
    // Attaches every file of the store in `dataDir` (the main file only when it is there: it holds
    // no records). Attaching reads a file's schema: a file held by a save is waited for, until
    // `busyTimeoutMs` has passed. Throws (noBackup) when a file cannot be attached.
    AttachedStore(const QString& dataDir, int busyTimeoutMs);
    ~AttachedStore();
    AttachedStore(const AttachedStore&) = delete;
    AttachedStore& operator=(const AttachedStore&) = delete;

    // The attached files: the name each is attached under, and its file name in the data folder.
    const std::vector<std::pair<QString, QString>>& files() const { return files_; }
    QString pathOf(int i) const;

    // The stamp of file `i`, taken under its own read lock (no save is writing it then), which is
    // given back at once; not known when a save holds the file past a moment.
    FileStamp stampUnderReadLock(int i);

    // Under the read locks of lockAll: the stamp of file `i` now, and its copy `to` brought up to
    // it in two steps (see differences, copyRanges). Each file is read through a descriptor opened
    // with the connection and closed after it: one opened and closed under the locks would give
    // them up.
    FileStamp stampUnderLocks(int i) const;
    QString differencesUnderLocks(int i, const QString& to, ByteRanges* differ) const;
    QString copyRangesUnderLocks(int i, const QString& to, const ByteRanges& ranges, bool sync) const;

    // One read lock on every file, taken in the order a save takes its write locks (no save can end
    // between two files), then every file read as the login reads it: a file that is empty or
    // cannot be read as a database is named. Throws (noBackup) when the files stay busy, or one
    // cannot be read.
    void lockAll();
    // Gives back the read locks and the connection.
    void close();

private:
    const QString dataDir_;
    const int busyTimeoutMs_;
    sqlite3* handle_ = nullptr;
    std::vector<std::pair<QString, QString>> files_;
    std::vector<int> reading_;  // a descriptor of each file, open for reading while the connection is
};

}  // namespace db::store
