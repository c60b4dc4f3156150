#pragma once
// Which tree of a database file each page belongs to, read from the file itself (a backup's copy,
// which no one writes): every page of each tree the schema names (interior, leaf and overflow
// pages) from its root, the pages of the free list, and what is wrong with that account: a page of
// no tree nor of the free list, a page reached twice, a number beyond the file, a free list of
// another length than the header says. SQLite's check of one table (`pragma quick_check(T)`) checks
// that table's trees and leaves this account out; the checks of every table and this account are
// together what its check of the whole file reads and finds (PageChecks.cpp).
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <utility>
#include <vector>

namespace db::store {

// One tree of the file: a table or an index, by the table it belongs to, and its first page.
struct Tree {
    QString table;
    QString name;
    qint64 root = 0;
};

// Byte ranges [first, second) of a file.
using ByteRanges = std::vector<std::pair<qint64, qint64>>;

struct PageAccount {
    // The file could not be walked (it is not a database file as the header tells, or it keeps
    // pages of its own beside the trees, as a file in auto-vacuum mode does): only SQLite's check
    // of the whole file can tell what it holds.
    bool walked = false;
    QStringList faults;          // the first of them
    int faultCount = 0;          // all of them
    qint64 pageSize = 0;
    // By page number (1 to the file's page count; [0] unused): the index in the trees walked, or
    // one of the marks below.
    std::vector<int> owner;
    static constexpr int kNone = -1;      // of no tree and not free: never used
    static constexpr int kFree = -2;      // on the free list
    static constexpr int kLockByte = -3;  // the page SQLite never uses (holds the lock bytes' offset)

    // The tables (by name) with a page of theirs in `changed`, a range of bytes of the file.
    QStringList tablesWithin(const ByteRanges& changed, const std::vector<Tree>& trees) const;
};

// Walks the trees of the file open for reading as `fd`, each from its root, and its free list.
// Returns early (the account not to be used) once `stop` is set.
PageAccount walkPages(int fd, const std::vector<Tree>& trees, const std::atomic<bool>& stop);

}  // namespace db::store
