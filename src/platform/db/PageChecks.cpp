#include "PageChecks.h"

#include "EmbeddedStore.h"
#include "StoreFiles.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db::store {
namespace {

// Opens a copy for its check, as a file no one writes: no lock is taken and no journal looked
// for. Gives the handle (also when it failed: SQLite's result code in `rc`).
sqlite3* openCopy(const QString& file, int* rc) {
    sqlite3* h = nullptr;
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded(QUrl::RemoveScheme) +
                           QByteArrayLiteral("?immutable=1");
    *rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Read through a map of the file (no system call and no copy for each page; no one changes it).
    if (*rc == SQLITE_OK) *rc = sqlite3_exec(h, "pragma mmap_size = 1099511627776", nullptr, nullptr, nullptr);
    return h;
}

// Begins SQLite's quick check of the copy opened as `h` (`rc` its opening's result): of the whole
// file, or (with `table`) of that table and its indexes alone. The check runs in a read
// transaction begun here, in which the file's first page and its schema are read before the
// statement is made: what the check reads after is its tables' pages alone (a check of one table
// reads on while other bytes of its copy are written; see PageChecks::writing). The quick check
// reads every page and checks each b-tree, as the full check does, but does not look up every
// row's index entries one by one: on a store of long histories with several indexes that costs
// many times the copy (bench/log.md). What only that finds is an index out of step with its
// table, or a damaged value in an indexed column.
int beginCheck(sqlite3* h, int rc, const QString& table, sqlite3_stmt** st) {
    *st = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, "begin; select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    QString pragma = QStringLiteral("pragma quick_check");
    if (!table.isEmpty()) pragma += QStringLiteral("(\"%1\")").arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")));
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(h, pragma.toUtf8().constData(), -1, st, nullptr);
    return rc;
}

// Runs the check begun (`rc` how its beginning went): its faults, the first of them, and how many.
QStringList quickCheck(sqlite3* h, int rc, sqlite3_stmt* st, int* count) {
    QStringList faults;
    *count = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        // A row may hold several lines, the first of them the name of the schema checked.
        const QString row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        for (const QString& line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == QLatin1String("ok") || line.startsWith(QLatin1String("*** in database"))) continue;
            if (faults.size() < 10) faults << line;
            ++*count;
        }
    }
    if (rc != SQLITE_DONE && faults.isEmpty()) {
        faults << (h ? lastError(h) : QString::fromUtf8(sqlite3_errstr(rc)));
        *count = 1;
    }
    sqlite3_finalize(st);
    return faults;
}

// SQLite's check names a tree by the number of its first page ("Tree 5 page 17 ...", or "Page 5:
// ..." when that page itself is damaged), or names the page ("On tree page 17 cell 0: ..."): the
// table (or index) is named as well, the tree of a page by the account of the copy's pages, where
// there is one.
QString withTableName(const std::map<QString, QString>& names, const PageAccount* pages, const std::vector<Tree>* trees, QString line) {
    static const QRegularExpression tree(QStringLiteral("^(?:Tree|Page|On tree page) (\\d+)\\b"));
    const QRegularExpressionMatch m = tree.match(line);
    if (!m.hasMatch()) return line;
    auto it = names.find(m.captured(1));
    const qint64 page = m.captured(1).toLongLong();
    if (it == names.end() && pages && trees && page > 0 && page < qint64(pages->owner.size()) && pages->owner[size_t(page)] >= 0)
        it = names.find(QString::number((*trees)[size_t(pages->owner[size_t(page)])].root));
    if (it != names.end()) line.insert(m.capturedEnd(), QStringLiteral(" (the %1)").arg(it->second));
    return line;
}

// The first faults, each tree named, and how many more there are.
QString told(const std::map<QString, QString>& names, const QStringList& faults, int count, const PageAccount* pages = nullptr,
             const std::vector<Tree>* trees = nullptr) {
    constexpr int kTold = 3;
    QStringList out;
    for (const QString& f : faults.mid(0, kTold)) out << withTableName(names, pages, trees, f);
    if (count > int(out.size())) out << QStringLiteral("and %1 more").arg(count - int(out.size()));
    return out.join(QStringLiteral("; "));
}

// The trees and tables of the copy opened as `h`; false (SQLite's words in `why`) when its schema
// cannot be read.
bool readSchema(sqlite3* h, int rc, std::vector<SchemaLine>* lines, QString* why) {
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(h, "select type, name, tbl_name, coalesce(rootpage, 0), coalesce(sql, '') from sqlite_master order by name", -1, &st,
                                nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        lines->push_back({text(0), text(1), text(2), text(4), sqlite3_column_int64(st, 3)});
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    *why = h ? lastError(h) : QString::fromUtf8(sqlite3_errstr(rc));
    return false;
}

}  // namespace

PageChecks::PageChecks(int files, int workers) {
    for (int i = 0; i < files; ++i) files_.push_back(std::make_unique<File>());
    for (int i = 0; i < std::max(workers, 1); ++i) threads_.emplace_back([this] { work(); });
}

PageChecks::~PageChecks() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        closed_ = true;
        queue_.clear();  // parts not started are not needed any more
        for (auto& f : files_) stop(lock, *f, [](const Part&) { return true; });
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
}

PageChecks::Part& PageChecks::newPart(File& f, Part::Kind kind) {
    Part& p = f.parts.emplace_back();
    p.kind = kind;
    return p;
}

void PageChecks::enqueue(File& f, Part& p) {
    p.step = Step::Waiting;
    queue_.push_back({&f, &p});
    ++pending_;
    ready_.notify_one();
}

// The parts of the file waiting for a thread are taken off the queue (and wait no more).
void PageChecks::unqueue(File& f) {
    const auto mine = [&](const Queued& q) { return q.file == &f; };
    for (const Queued& q : queue_)
        if (mine(q)) q.part->step = Step::None;
    const auto before = queue_.size();
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), mine), queue_.end());
    pending_ -= int(before - queue_.size());
    if (pending_ == 0) done_.notify_all();
}

// Stops the parts of the file that run and `which` names, until each has said it stopped (SQLite
// forgets an interruption asked for before its statement runs: it is asked again until it is heard).
void PageChecks::stop(std::unique_lock<std::mutex>& lock, File& f, const std::function<bool(const Part&)>& which) {
    const auto runningOfThese = [&] {
        bool any = false;
        for (Part& p : f.parts)
            if (p.step == Step::Running && which(p)) {
                p.stop = true;
                if (p.handle) sqlite3_interrupt(p.handle);
                any = true;
            }
        return any;
    };
    while (runningOfThese()) done_.wait_for(lock, std::chrono::milliseconds(1));
}

void PageChecks::add(int index, const QString& path, const ByteRanges* written) {
    std::unique_lock<std::mutex> lock(mutex_);
    File& f = *files_[size_t(index)];
    if (!written) {
        unqueue(f);
        stop(lock, f, [](const Part&) { return true; });
        f.plan.clear();
        f.keep = false;
        f.written.clear();
    } else {
        f.keep = true;
        f.written.insert(f.written.end(), written->begin(), written->end());
    }
    f.added = true;
    f.path = path;
    f.account = &newPart(f, Part::Kind::Account);
    enqueue(f, *f.account);
}

void PageChecks::writing(int index, const ByteRanges& bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    File& f = *files_[size_t(index)];
    unqueue(f);
    // The tables with a page among these bytes, by the account of the copy as it is: where there is
    // none yet, any part may read them.
    const bool accounted = f.account && f.account->step == Step::Done && f.pages.walked;
    const QStringList touched = accounted ? f.pages.tablesWithin(bytes, f.trees) : QStringList();
    stop(lock, f, [&](const Part& p) { return !accounted || p.kind != Part::Kind::Table || touched.contains(p.table); });
}

bool PageChecks::rename(int index, const QString& from, const QString& to) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (::rename(local(from).constData(), local(to).constData()) != 0) return false;
    File& f = *files_[size_t(index)];
    if (f.path == from) f.path = to;
    return true;
}

std::vector<std::optional<QString>> PageChecks::damage() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    std::vector<std::optional<QString>> out;
    for (const auto& f : files_) {
        // The tables' faults first, as SQLite's check of the whole file tells them before the pages
        // it found of no tree.
        bool whole = f->added && f->account && f->account->step == Step::Done && !f->plan.empty();
        QStringList faults;
        int count = 0;
        for (const Part* p : f->plan) {
            whole = whole && p->step == Step::Done;
            faults << p->found;
            count += p->foundCount;
        }
        if (whole) {
            faults << f->account->found;
            count += f->account->foundCount;
        }
        out.push_back(whole ? std::optional<QString>(told(f->names, faults, count, &f->pages, &f->trees)) : std::nullopt);
    }
    return out;
}

// After the account of a copy's pages: the check of each table is planned, the largest first. One
// checked (or being checked) on this copy before bytes of it were written stands when the table's
// schema is the same and none of its pages, as the copy is now, was written.
void PageChecks::plan(File& f, const std::vector<SchemaLine>& schema, PageAccount account) {
    std::vector<Part*> earlier = f.keep ? f.plan : std::vector<Part*>();
    const QStringList touched = account.walked ? account.tablesWithin(f.written, f.trees) : QStringList();
    std::vector<Part*> plan;
    if (!account.walked) {
        // Not a file whose pages can be accounted: SQLite's check of the whole file tells.
        plan.push_back(&newPart(f, Part::Kind::Whole));
    } else {
        std::map<QString, qint64> pages;
        for (size_t p = 1; p < account.owner.size(); ++p)
            if (account.owner[p] >= 0) ++pages[f.trees[size_t(account.owner[p])].table];
        std::vector<std::pair<QString, QString>> tables{{QStringLiteral("sqlite_master"), QString()}};
        for (const SchemaLine& l : schema) {
            if (l.type != QLatin1String("table") || l.root <= 0) continue;
            QString lines;
            for (const SchemaLine& m : schema)
                if (m.table == l.name)
                    lines += m.type + QLatin1Char('|') + m.name + QLatin1Char('|') + QString::number(m.root) + QLatin1Char('|') + m.sql + QLatin1Char('\n');
            tables.emplace_back(l.name, lines);
        }
        for (const auto& [table, lines] : tables) {
            const auto same = std::find_if(earlier.begin(), earlier.end(), [&](const Part* e) {
                return e->kind == Part::Kind::Table && e->table == table && e->schema == lines && table != QLatin1String("sqlite_master");
            });
            Part* p = nullptr;
            if (same != earlier.end() && !touched.contains(table) && ((*same)->step == Step::Done || (*same)->step == Step::Running)) {
                p = *same;
            } else {
                p = &newPart(f, Part::Kind::Table);
                p->table = table;
                p->schema = lines;
            }
            p->pages = pages[table];
            plan.push_back(p);
        }
    }
    // What was planned before and is not now ends: its result is not wanted.
    for (Part* e : earlier)
        if (std::find(plan.begin(), plan.end(), e) == plan.end() && e->step == Step::Running) {
            e->stop = true;
            if (e->handle) sqlite3_interrupt(e->handle);
        }
    std::stable_sort(plan.begin(), plan.end(), [](const Part* a, const Part* b) { return a->pages > b->pages; });
    f.plan = std::move(plan);
    f.pages = std::move(account);
    f.keep = false;
    f.written.clear();
    for (Part* p : f.plan)
        if (p->step == Step::None) enqueue(f, *p);
}

void PageChecks::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        if (queue_.empty()) return;
        const Queued q = queue_.front();
        queue_.pop_front();
        run(lock, *q.file, *q.part);
        if (--pending_ == 0) done_.notify_all();
        done_.notify_all();  // for a stop waiting for the part to end
    }
}

// Runs one part, the lock held on entry and on return (not while it reads).
void PageChecks::run(std::unique_lock<std::mutex>& lock, File& f, Part& part) {
    part.step = Step::Running;
    part.stop = false;
    // Opened under the lock: a rename of the copy (PageChecks::rename) comes before or after, and
    // the part reads the file it opened whatever its name.
    // A check's first page and schema are read here too, before any bytes of the copy can be
    // written (PageChecks::writing waits for the lock).
    int rc = SQLITE_OK;
    sqlite3* h = openCopy(f.path, &rc);
    const bool account = part.kind == Part::Kind::Account;
    const int fd = account ? ::open(local(f.path).constData(), O_RDONLY | O_CLOEXEC) : -1;
    part.handle = account ? nullptr : h;
    sqlite3_stmt* check = nullptr;
    if (!account) rc = beginCheck(h, rc, part.kind == Part::Kind::Table ? part.table : QString(), &check);
    lock.unlock();

    int count = 0;
    QStringList found;
    std::vector<SchemaLine> schema;
    std::vector<Tree> trees;
    PageAccount pages;
    if (!account) {
        found = quickCheck(h, rc, check, &count);
    } else {
        QString why;
        if (readSchema(h, rc, &schema, &why)) {
            trees.push_back({QStringLiteral("sqlite_master"), QStringLiteral("sqlite_master"), 1});
            for (const SchemaLine& l : schema)
                if (l.root > 0) trees.push_back({l.table, l.name, l.root});
            pages = walkPages(fd, trees, part.stop);
        }
        // A schema that cannot be read leaves the account unmade: the whole file's check tells why.
    }
    if (fd >= 0) ::close(fd);

    lock.lock();
    part.handle = nullptr;
    lock.unlock();
    sqlite3_close_v2(h);
    lock.lock();
    if (part.stop) {
        part.step = Step::None;
        return;
    }
    part.step = Step::Done;
    part.found = account ? pages.faults : found;
    part.foundCount = account ? pages.faultCount : count;
    if (!account) return;
    f.trees = std::move(trees);
    f.names.clear();
    for (const SchemaLine& l : schema)
        if (l.root > 0) f.names[QString::number(l.root)] = l.type + QLatin1Char(' ') + l.name;
    plan(f, schema, std::move(pages));
}

QString damageIn(const QString& file) {
    int rc = SQLITE_OK;
    sqlite3* h = openCopy(file, &rc);
    int count = 0;
    sqlite3_stmt* check = nullptr;
    rc = beginCheck(h, rc, QString(), &check);
    const QStringList faults = quickCheck(h, rc, check, &count);
    std::vector<SchemaLine> schema;
    QString why;
    std::map<QString, QString> names;
    if (readSchema(h, SQLITE_OK, &schema, &why))
        for (const SchemaLine& l : schema)
            if (l.root > 0) names[QString::number(l.root)] = l.type + QLatin1Char(' ') + l.name;
    sqlite3_close_v2(h);
    return told(names, faults, count);
}

}  // namespace db::store
