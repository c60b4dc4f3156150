#pragma once
// How a backup copies the store's files (StoreBackup.cpp): a whole first copy while saves go on,
// what tells whether a save changed a file since, and bringing a copy up to its file.
#include "PageWalk.h"

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

namespace db::store {

// The device of the nearest folder of `path` that exists; 0 when none can be told.
dev_t deviceOf(const QString& path);

// Copies a file whole into a new private file; gives why it failed, or "". With `sync`, the copy
// is on the disk when it returns. With `keepFree` >= 0, the copy stops before the room left on its
// disk would fall below that many bytes (what other writers of that disk still need).
QString copyFile(const QString& from, const QString& to, bool sync, qint64 keepFree = -1);

// Makes the copy `to` equal to the file `from`, writing only the 512-byte blocks that differ (the
// least page a database file has); gives why it failed, or "". A file of the store is read under a
// lock only through a descriptor opened before the lock was taken (differences, copyRanges):
// closing any descriptor of a file gives up every lock the process holds on it (POSIX record
// locks), and a save could then write it while it is read.
QString catchUp(const QString& from, const QString& to, bool sync);
// catchUp in two steps: the ranges of bytes where the copy `to` differs from the file open as
// `from` (found as catchUp finds them; the copy is not written), then those ranges copied into it
// and its end made the file's.
QString differences(int from, const QString& to, ByteRanges* differ);
QString copyRanges(int from, const QString& to, const ByteRanges& ranges, bool sync);

// What tells whether a database file was written: SQLite's file change counter (the 4-byte
// big-endian number at offset 24 of the header, which every write transaction of a store in
// rollback-journal mode raises), with the file's size, identity and times of change (which a
// hot journal's rollback, or any other writer, moves). Two stamps of the same file taken while
// no save was writing it are equal only when nothing wrote the file in between.
struct FileStamp {
    bool known = false;
    quint32 changeCounter = 0;
    qint64 size = 0;
    quint64 inode = 0;
    qint64 changedNs = 0;
    qint64 statusChangedNs = 0;

    bool operator==(const FileStamp&) const = default;
};
// The stamp of a file open for reading (see catchUp); not `known` when it cannot be read (or holds
// no whole header).
FileStamp stampOf(int fd);
// True when both are known and equal: the file is as it was when `before` was taken.
inline bool unchangedSince(const FileStamp& before, const FileStamp& now) { return before.known && now.known && before == now; }

}  // namespace db::store
