#pragma once
// The checks of a backup's copies (StoreBackup.cpp): SQLite's quick check of every page of each
// copy, run at once on the machine's cores, each started as soon as its copy is final.
//
// A copy is checked in parts: the account of its pages (PageWalk.h: every page is of one tree or of
// the free list), then SQLite's check of each table with its indexes, the largest first, each on
// whatever thread is free; together they read and find what SQLite's check of the whole file does.
// A copy brought up to its file after its check began (its first copy, taken while saves went on)
// is told which bytes will be written before they are: the checks of tables with a page among them
// stop; the others read on, since none of their pages changes. The account is then made again on
// the copy as it is now, and a table with a page written, or another schema, is checked again.
#include "PageWalk.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace db::store {

// A line of a database file's schema, as its check reads it.
struct SchemaLine {
    QString type, name, table, sql;
    qint64 root = 0;
};

class PageChecks {
public:
    // Checks of the copies of `files` files (by their index), on at most `workers` threads.
    PageChecks(int files, int workers);
    // Checks not started are dropped, running ones stopped.
    ~PageChecks();
    PageChecks(const PageChecks&) = delete;
    PageChecks& operator=(const PageChecks&) = delete;

    // The copy of the file at `index` is final at `path`: its check starts when a thread is free.
    // After `writing`, with the bytes written since: what was checked of the tables none of them
    // touched stands. Otherwise what earlier checks of that index found is forgotten.
    void add(int index, const QString& path, const ByteRanges* written = nullptr);
    // These bytes of the copy of the file at `index` are about to be written: the parts of its
    // check that read them stop (all of them where the copy's pages are not accounted yet), and
    // none starts before the copy is added again. Returns once no part that stops reads the copy.
    void writing(int index, const ByteRanges& bytes);
    // Renames the copy of the file at `index` from `from` to `to`, where a check waiting for it
    // then finds it (one running reads it through a file it has open); false, errno set, when it
    // cannot be renamed.
    bool rename(int index, const QString& from, const QString& to);

    // Waits for every check added; gives, by index, what each found wrong ("" when the copy is
    // whole), and nothing for a file whose copy was never added.
    std::vector<std::optional<QString>> damage();

private:
    enum class Step { None, Waiting, Running, Done };
    // One part of a file's check: the account of its pages, the check of one table (with its
    // indexes), or SQLite's check of the whole file where its pages cannot be accounted.
    struct Part {
        enum class Kind { Account, Table, Whole } kind = Kind::Table;
        QString table;
        QString schema;  // the table's and its indexes' lines of the file's schema
        qint64 pages = 0;
        Step step = Step::None;
        QStringList found;
        int foundCount = 0;
        std::atomic<bool> stop{false};  // its result is not wanted: it ends as soon as it can
        sqlite3* handle = nullptr;      // while it runs
    };
    struct File {
        bool added = false;
        QString path;
        Part* account = nullptr;
        std::vector<Part*> plan;  // the tables' parts (or the whole file's), the largest first
        PageAccount pages;        // the last account made
        std::vector<Tree> trees;
        std::map<QString, QString> names;  // "type name" by first page, to name the faults' trees
        ByteRanges written;                // since the parts done were checked
        bool keep = false;                 // what was checked of tables not written stands
        std::deque<Part> parts;            // every part made for the file (addresses stay)
    };
    struct Queued {
        File* file;
        Part* part;
    };
    void work();
    void run(std::unique_lock<std::mutex>& lock, File& f, Part& p);
    void stop(std::unique_lock<std::mutex>& lock, File& f, const std::function<bool(const Part&)>& which);
    void unqueue(File& f);
    void enqueue(File& f, Part& p);
    void plan(File& f, const std::vector<SchemaLine>& schema, PageAccount account);
    Part& newPart(File& f, Part::Kind kind);

    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<Queued> queue_;
    int pending_ = 0;  // parts waiting or running
    bool closed_ = false;
    std::vector<std::unique_ptr<File>> files_;
    std::vector<std::thread> threads_;
};

}  // namespace db::store
