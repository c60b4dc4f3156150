#pragma once
// The checks of a backup's copies (StoreBackup.cpp): SQLite's quick check of every page of each
// copy, run at once on the machine's cores, each started as soon as its copy is final.
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace db::store {

class PageChecks {
public:
    // Checks of the copies of `files` files (by their index), on at most `workers` threads.
    PageChecks(int files, int workers);
    // Checks not started are dropped, running ones stopped.
    ~PageChecks();
    PageChecks(const PageChecks&) = delete;
    PageChecks& operator=(const PageChecks&) = delete;

    // The copy of the file at `index` is final at `path`: its check starts when a thread is free.
    // What an earlier check of that index found is forgotten.
    void add(int index, const QString& path);
    // The copy of the file at `index` is about to change: its check stops (or never starts) and
    // what it found is forgotten. Returns once nothing of the check reads the copy any more.
    void withdraw(int index);
    // Renames the copy of the file at `index` from `from` to `to`, where a check waiting for it
    // then finds it (one running reads it through a file it has open); false, errno set, when it
    // cannot be renamed.
    bool rename(int index, const QString& from, const QString& to);

    // Waits for every check added; gives, by index, what each found wrong ("" when the copy is
    // whole), and nothing for a file whose copy was never added (or withdrawn and not added again).
    std::vector<std::optional<QString>> damage();

private:
    enum class Step { None, Waiting, Running, Done };
    struct Check {
        Step step = Step::None;
        QString path;
        QString found;
        bool stop = false;
        sqlite3* handle = nullptr;  // while it runs
    };
    void work();
    void stopRunning(std::unique_lock<std::mutex>& lock, Check& check);

    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<int> queue_;
    int pending_ = 0;  // waiting or running
    bool closed_ = false;
    std::vector<Check> checks_;
    std::vector<std::thread> threads_;
};

}  // namespace db::store
