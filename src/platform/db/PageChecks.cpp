#include "PageChecks.h"

#include "EmbeddedStore.h"
#include "StoreFiles.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace db::store {
namespace {

// SQLite's check names a table by the number of its first page ("Tree 5 page 17 ...",
// or "Page 5: ..." when that page itself is damaged): the table (or index) is named as well.
QString withTableNames(sqlite3* h, QString line) {
    // Made here, not kept: the files' checks run at once, each on a thread of its own.
    const QRegularExpression tree(QStringLiteral("^(?:Tree|Page) (\\d+)\\b"));
    const QRegularExpressionMatch m = tree.match(line);
    if (!m.hasMatch()) return line;
    sqlite3_stmt* st = nullptr;
    QString name;
    if (sqlite3_prepare_v2(h, "select type || ' ' || name from sqlite_master where rootpage = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, m.captured(1).toLongLong());
        if (sqlite3_step(st) == SQLITE_ROW) name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (!name.isEmpty()) line.insert(m.capturedEnd(), QStringLiteral(" (the %1)").arg(name));
    return line;
}

// Opens a copy for its check, as a file no one writes: no lock is taken and no journal looked
// for. Gives the handle (also when it failed: SQLite's result code in `rc`).
sqlite3* openCopy(const QString& file, int* rc) {
    sqlite3* h = nullptr;
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded(QUrl::RemoveScheme) +
                           QByteArrayLiteral("?immutable=1");
    *rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    return h;
}

// damageIn on a copy openCopy opened (`rc` its result).
QString checkOpened(sqlite3* h, int rc) {
    sqlite3_stmt* st = nullptr;
    // The quick check reads every page and checks each b-tree, as the full check does, but does not
    // look up every row's index entries one by one: on a store of long histories with several
    // indexes a table that costs many times the copy (bench/log.md). What only that finds is an
    // index out of step with its table, or a damaged value in an indexed column.
    // Read through a map of the file (no system call and no copy for each page; no one changes it).
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, "pragma mmap_size = 1099511627776", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(h, "pragma quick_check", -1, &st, nullptr);
    QStringList faults;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        // A row may hold several lines, the first of them the name of the schema checked.
        const QString row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        for (const QString& line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line != QLatin1String("ok") && !line.startsWith(QLatin1String("*** in database"))) faults << line;
    }
    if (rc != SQLITE_DONE && faults.isEmpty()) faults << (h ? lastError(h) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_finalize(st);
    constexpr int kTold = 3;
    QStringList told;
    for (const QString& f : faults.mid(0, kTold)) told << withTableNames(h, f);
    if (faults.size() > kTold) told << QStringLiteral("and %1 more").arg(faults.size() - kTold);
    return told.join(QStringLiteral("; "));
}

}  // namespace

PageChecks::PageChecks(int files, int workers) : checks_(size_t(files)) {
    for (int i = 0; i < std::clamp(workers, 1, std::max(files, 1)); ++i) threads_.emplace_back([this] { work(); });
}

PageChecks::~PageChecks() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        closed_ = true;
        queue_.clear();  // checks not started are not needed any more
        for (Check& c : checks_)
            if (c.step == Step::Running) stopRunning(lock, c);
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void PageChecks::add(int index, const QString& path) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        Check& c = checks_[size_t(index)];
        if (c.step == Step::Running) stopRunning(lock, c);
        if (c.step != Step::Waiting) {
            queue_.push_back(index);
            ++pending_;
        }
        c.step = Step::Waiting;
        c.path = path;
        c.found.clear();
    }
    ready_.notify_one();
}

void PageChecks::withdraw(int index) {
    std::unique_lock<std::mutex> lock(mutex_);
    Check& c = checks_[size_t(index)];
    if (c.step == Step::Running) stopRunning(lock, c);
    if (c.step == Step::Waiting) {
        queue_.erase(std::find(queue_.begin(), queue_.end(), index));
        if (--pending_ == 0) done_.notify_all();
    }
    c.step = Step::None;
    c.found.clear();
}

bool PageChecks::rename(int index, const QString& from, const QString& to) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (::rename(local(from).constData(), local(to).constData()) != 0) return false;
    Check& c = checks_[size_t(index)];
    if (c.path == from) c.path = to;
    return true;
}

std::vector<std::optional<QString>> PageChecks::damage() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    std::vector<std::optional<QString>> out;
    for (const Check& c : checks_) out.push_back(c.step == Step::Done ? std::optional<QString>(c.found) : std::nullopt);
    return out;
}

// Asks the running check to stop until its thread says it has (SQLite forgets an interruption
// asked for before its statement runs: it is asked again until it is heard).
void PageChecks::stopRunning(std::unique_lock<std::mutex>& lock, Check& check) {
    check.stop = true;
    while (check.step == Step::Running) {
        if (check.handle) sqlite3_interrupt(check.handle);
        done_.wait_for(lock, std::chrono::milliseconds(1));
    }
}

void PageChecks::work() {
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        if (queue_.empty()) return;
        const int index = queue_.front();
        queue_.pop_front();
        Check& c = checks_[size_t(index)];
        c.step = Step::Running;
        c.stop = false;
        // Opened under the lock: a rename of the copy (PageChecks::rename) comes before or after,
        // and the check reads the file it opened whatever its name.
        int rc = SQLITE_OK;
        sqlite3* h = openCopy(c.path, &rc);
        c.handle = h;
        lock.unlock();
        QString found = checkOpened(h, rc);
        lock.lock();
        c.handle = nullptr;
        lock.unlock();
        sqlite3_close_v2(h);
        lock.lock();
        // A check stopped was withdrawn (or added again: then it waits once more, and is counted
        // as waiting).
        if (!c.stop) {
            c.step = Step::Done;
            c.found = std::move(found);
        } else {
            c.step = Step::None;
        }
        --pending_;
        done_.notify_all();  // for damage(), and for a withdrawal waiting for the check to stop
    }
}

QString damageIn(const QString& file) {
    int rc = SQLITE_OK;
    sqlite3* h = openCopy(file, &rc);
    QString found = checkOpened(h, rc);
    sqlite3_close_v2(h);
    return found;
}

}  // namespace db::store
