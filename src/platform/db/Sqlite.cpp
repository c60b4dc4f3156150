#include "Sqlite.h"

#include "EmbeddedStore.h"
#include "Error.h"
#include "Statement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>

namespace db::sqlite {
namespace {

enum class ColumnKind { Plain, DateTime, Boolean };

ColumnKind kindOf(const char* decl) {
    if (!decl) return ColumnKind::Plain;
    QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME")) return ColumnKind::DateTime;
    if (d == "BIT" || d == "BOOLEAN") return ColumnKind::Boolean;
    return ColumnKind::Plain;
}

void bind(sqlite3_stmt* st, int index, const QVariant& v) {
    if (v.isNull()) { sqlite3_bind_null(st, index); return; }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
        sqlite3_bind_int64(st, index, v.toLongLong()); return;
    case QMetaType::Bool: sqlite3_bind_int(st, index, v.toBool() ? 1 : 0); return;
    case QMetaType::Double: case QMetaType::Float: sqlite3_bind_double(st, index, v.toDouble()); return;
    case QMetaType::QDate: {
        QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8() + " 00:00:00";
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT); return;
    }
    case QMetaType::QDateTime: {
        QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT); return;
    }
    default: {
        QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT); return;
    }
    }
}

// A cell read into its column as it came: numbers as numbers, texts as their bytes (a date
// column's texts are turned into dates only when read).
void read(sqlite3_stmt* st, int col, ColumnKind kind, ResultColumn& into, ResultColumn::RecentTexts& recent) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: into.appendNull(); return;
    case SQLITE_INTEGER:
        if (kind == ColumnKind::Boolean) into.appendBool(sqlite3_column_int64(st, col) != 0);
        else into.appendLong(sqlite3_column_int64(st, col));
        return;
    case SQLITE_FLOAT: into.appendReal(sqlite3_column_double(st, col)); return;
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        into.appendText(p, sqlite3_column_bytes(st, col), kind == ColumnKind::DateTime, &recent);
        return;
    }
    }
}

// What an SQLite result code means for the caller.
ErrorKind errorKindOf(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_READONLY: return ErrorKind::ReadOnly;
    case SQLITE_CANTOPEN: return ErrorKind::Unavailable;
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_FORMAT: return ErrorKind::Damaged;
    case SQLITE_CONSTRAINT: case SQLITE_MISMATCH: case SQLITE_RANGE: case SQLITE_TOOBIG: return ErrorKind::BadValue;
    default: return ErrorKind::Other;
    }
}

// A file another process removed in the moment between SQLite's look for it and its open: two
// processes clearing after the same save cut short (each rolls back the files it reads from their
// journals, and the last one done removes the save's journal that names them all) meet it, and
// the next attempt finds the file cleared. A store whose main file is gone is not such a moment.
bool vanished(sqlite3* handle, int code) {
    if ((code & 0xff) != SQLITE_CANTOPEN || sqlite3_system_errno(handle) != ENOENT) return false;
    const char* mainFile = sqlite3_db_filename(handle, "main");
    return mainFile && *mainFile && QFileInfo::exists(QString::fromUtf8(mainFile));
}

ErrorKind failureKind(sqlite3* handle, int code) { return vanished(handle, code) ? ErrorKind::Busy : errorKindOf(code); }

// How often the first step of a statement (where it takes the files' locks, and rolls back what a
// save cut short left) is taken again after it met a vanished file.
constexpr int kVanishedAttempts = 20;

// The first step of a statement; one that met a vanished file is taken again from the start, as
// nothing of it has run (only while the transaction it runs in, or none, is still there).
int firstStep(sqlite3* handle, sqlite3_stmt* st) {
    const int autocommit = sqlite3_get_autocommit(handle);
    int rc = sqlite3_step(st);
    for (int attempt = 1; attempt < kVanishedAttempts && vanished(handle, rc) && sqlite3_get_autocommit(handle) == autocommit; ++attempt) {
        sqlite3_reset(st);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rc = sqlite3_step(st);
    }
    return rc;
}

StatementObserver& observer() {
    static StatementObserver o;
    return o;
}
thread_local bool observing = false;

// Tells the observer of a statement that ran (not of those the observer runs itself).
void tell(sqlite3* handle, sqlite3_stmt* st, const QVariantList& values) {
    if (!observer() || observing) return;
    observing = true;
    try {
        observer()(handle, QString::fromUtf8(sqlite3_sql(st)), values);
    } catch (...) {
        observing = false;
        throw;
    }
    observing = false;
}

}  // namespace

// A kept statement is reset after each run, so it holds no lock between runs, and one that is
// running (a statement run again while its own run is not done) is prepared apart. SQLite prepares
// a kept statement again by itself when the schema changed, and when a check is put in place
// (setting an authorizer expires every prepared statement): a statement kept under a check is
// prepared again under it at each run, and one kept without stays as it was prepared.
struct KeptStatements::Store {
    static constexpr int kKept = 256;

    struct Key {
        QString text;
        Check::Decide check;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<QString>()(k.text) ^ std::hash<const void*>()(reinterpret_cast<const void*>(k.check));
        }
    };

    struct Entry {
        sqlite3_stmt* st;
        quint64 lastUse;
        bool running;
    };

    ~Store() {
        for (auto& [key, entry] : entries) sqlite3_finalize(entry.st);
    }
    // The kept statement of `key`, or null (not kept yet, or running).
    Entry* take(const Key& key) {
        const auto it = entries.find(key);
        if (it == entries.end() || it->second.running) return nullptr;
        it->second.running = true;
        it->second.lastUse = ++clock;
        return &it->second;
    }
    // Keeps `st` (prepared for `key`, running now); null when it is not kept (the caller finalizes it).
    Entry* keep(const Key& key, sqlite3_stmt* st) {
        if (entries.contains(key)) return nullptr;
        if (int(entries.size()) >= kKept) dropOldest();
        return &entries.emplace(key, Entry{st, ++clock, true}).first->second;
    }
    static void release(Entry& entry) {
        sqlite3_reset(entry.st);
        sqlite3_clear_bindings(entry.st);
        entry.running = false;
    }
    void dropOldest() {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (!it->second.running && (oldest == entries.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
        if (oldest == entries.end()) return;
        sqlite3_finalize(oldest->second.st);
        entries.erase(oldest);
    }

    std::unordered_map<Key, Entry, KeyHash> entries;
    quint64 clock = 0;
};

KeptStatements::KeptStatements(sqlite3* handle) : handle_(handle), store_(std::make_unique<Store>()) {}

KeptStatements::~KeptStatements() = default;

namespace {

// One statement of a text run: kept in its connection's statements, or finalized, when it is done.
// The text is turned into UTF-8 (into `text`, from `at` on) only when a statement must be prepared.
class Prepared {
public:
    Prepared(sqlite3* handle, KeptStatements::Store* kept, Check::Decide check, const QString& sql, QByteArray& text, qsizetype at) {
        if (kept) {
            if ((entry_ = kept->take(KeptStatements::Store::Key{sql, check}))) {
                st_ = entry_->st;
                tail_ = text.size();
                return;
            }
        }
        if (text.isEmpty()) text = sql.toUtf8();
        const char* const start = text.constData() + at;
        const char* const end = text.constData() + text.size();
        const char* tail = end;
        const int rc = sqlite3_prepare_v3(handle, start, int(end - start), kept ? SQLITE_PREPARE_PERSISTENT : 0, &st_, &tail);
        if (rc != SQLITE_OK) throw failure(handle, rc, QStringLiteral("The statement"), sql);
        tail_ = tail ? tail - text.constData() : text.size();
        // Only a text that is one statement (blanks and a ';' after it at most) is kept.
        if (kept && st_ && onlyBlanks(tail ? tail : end, end)) entry_ = kept->keep(KeptStatements::Store::Key{sql, check}, st_);
    }
    ~Prepared() {
        if (entry_) KeptStatements::Store::release(*entry_);
        else sqlite3_finalize(st_);
    }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* statement() const { return st_; }
    // Where the text's next statement starts (its end when there is none).
    qsizetype tail() const { return tail_; }

private:
    static bool onlyBlanks(const char* p, const char* end) {
        for (; p < end; ++p)
            if (*p != ';' && !QChar::isSpace(uchar(*p))) return false;
        return true;
    }
    KeptStatements::Store::Entry* entry_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    qsizetype tail_ = 0;
};

// While it lives, `check` is in place on the handle (when there is one).
class CheckInPlace {
public:
    CheckInPlace(sqlite3* handle, Check check) : handle_(check.decide ? handle : nullptr) {
        if (handle_) sqlite3_set_authorizer(handle_, check.decide, check.self);
    }
    ~CheckInPlace() {
        if (handle_) sqlite3_set_authorizer(handle_, nullptr, nullptr);
    }
    CheckInPlace(const CheckInPlace&) = delete;
    CheckInPlace& operator=(const CheckInPlace&) = delete;

private:
    sqlite3* handle_;
};

using Files = std::vector<std::pair<QByteArray, QString>>;  // schema name, file

// The attached files a statement names ("RADIOLOGY.tbX" names RADIOLOGY's file), and all of them.
void attachedFiles(sqlite3* handle, const QString& sql, Files& named, Files& all) {
    for (int i = 0;; ++i) {
        const char* name = sqlite3_db_name(handle, i);
        if (!name) break;
        const char* file = sqlite3_db_filename(handle, name);
        if (!file || !*file) continue;
        all.emplace_back(QByteArray(name), QString::fromUtf8(file));
        const QRegularExpression mention(QStringLiteral("\\b%1\\s*\\.").arg(QRegularExpression::escape(QString::fromUtf8(name))),
                                         QRegularExpression::CaseInsensitiveOption);
        if (mention.match(sql).hasMatch()) named.push_back(all.back());
    }
}

// The attached files a statement names; all attached files when it names none (BEGIN, COMMIT).
Files filesOf(sqlite3* handle, const QString& sql) {
    Files named, all;
    attachedFiles(handle, sql, named, all);
    return named.empty() ? all : named;
}

// Whether SQLite's quick check finds the attached file damaged: it reads every page of the file
// once (a damaged page fails the check itself, or is told in its answer).
bool quickCheckFails(sqlite3* handle, const QByteArray& schema) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "pragma \"" + QByteArray(schema).replace('"', "\"\"") + "\".quick_check(1)";
    bool damaged = true;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        damaged = !answer || qstrcmp(answer, "ok") != 0;
    }
    sqlite3_finalize(st);
    return damaged;
}

// The files a statement that met a damaged page names, narrowed to those found damaged: SQLite
// does not say in which file it met the page, so each file the statement names is checked, on this
// path only. Where none is found damaged (a fault the quick check does not see), or the statement
// names one file or none of its own, the files it names (all attached ones for none).
QStringList damagedFiles(sqlite3* handle, int code, const QString& sql) {
    Files named, all;
    attachedFiles(handle, sql, named, all);
    QStringList files, found;
    for (const auto& [schema, file] : named.empty() ? all : named) files << file;
    if (named.size() < 2 || (code & 0xff) != SQLITE_CORRUPT) return files;
    for (const auto& [schema, file] : named)
        if (quickCheckFails(handle, schema)) found << file;
    return found.isEmpty() ? files : found;
}

QString listed(const QStringList& files) {
    QStringList shown;
    for (const QString& f : files) shown << QDir::toNativeSeparators(f);
    return shown.join(QStringLiteral(", "));
}

}  // namespace

Error failure(sqlite3* handle, int code, const QString& what, const QString& sql, bool reading) {
    const ErrorKind kind = failureKind(handle, code);
    const QString detail = QString::fromUtf8(sqlite3_errmsg(handle));
    // A write the disk would not take (a full disk, a journal that could not be made or removed in
    // a read-only folder) is told by its folder or disk and what to do, not in SQLite's words.
    const int primary = code & 0xff;
    if (!reading && kind != ErrorKind::Busy && (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || code == SQLITE_READONLY_DIRECTORY)) {
        const char* mainFile = sqlite3_db_filename(handle, "main");
        if (mainFile && *mainFile) {
            if (std::optional<Error> trouble = store::writeTrouble(QFileInfo(QString::fromUtf8(mainFile)).absolutePath(), primary == SQLITE_FULL))
                return *trouble;
        }
    }
    switch (kind) {
    case ErrorKind::Busy:
        if (reading)
            return Error(QStringLiteral("The database is busy: another workstation is saving, so the records could not be read just now. "
                                        "Please try again in a moment."),
                         kind);
        return Error(QStringLiteral("The database is busy: another workstation is saving. Nothing was written; please try again in a moment."), kind);
    case ErrorKind::ReadOnly: {
        if (code == SQLITE_READONLY_DIRECTORY) {
            const QString folder = QFileInfo(QString::fromUtf8(sqlite3_db_filename(handle, "main"))).absolutePath();
            return Error(QStringLiteral("The data folder %1 is read-only: nothing was saved. Give this account the right to write in "
                                        "it, then save again.")
                             .arg(QDir::toNativeSeparators(folder)),
                         kind);
        }
        QStringList files;
        for (const auto& [name, file] : filesOf(handle, sql))
            if (sqlite3_db_readonly(handle, name.constData()) == 1 || !QFileInfo(file).isWritable()) files << file;
        if (files.isEmpty()) return Error(QStringLiteral("The database is read-only (%1). Nothing was written.").arg(detail), kind);
        return Error(QStringLiteral("The database file %1 is read-only (%2): nothing was saved. Give this account the right to "
                                    "write it, then save again.")
                         .arg(listed(files), detail),
                     kind);
    }
    case ErrorKind::Damaged: {
        return Error(QStringLiteral("%1 failed: the database file %2 is damaged (%3). ").arg(what, listed(damagedFiles(handle, code, sql)), detail) +
                         store::restoreAdvice(),
                     kind);
    }
    case ErrorKind::Unavailable: return Error(QStringLiteral("The database file cannot be opened (%1).").arg(detail), kind);
    default: break;
    }
    static const QRegularExpression noTable(QStringLiteral("no such table: (\\S+)"));
    QRegularExpressionMatch m = noTable.match(detail);
    if (m.hasMatch())
        return Error(QStringLiteral("%1 failed: the table %2 does not exist.").arg(what, m.captured(1)), ErrorKind::MissingObject);
    return Error(QStringLiteral("%1 failed: %2").arg(what, detail), kind);
}

void setStatementObserver(StatementObserver o) { observer() = std::move(o); }

namespace {

Outcome runIn(sqlite3* handle, KeptStatements::Store* kept, Check check, const QString& sql, const QVariantList& binds, bool wantRows,
              bool readingOnly) {
    refuseUnstorable(binds);
    const CheckInPlace checking(handle, check);
    // A text may hold several statements, as a batch on the server does: they run in order, the
    // values are handed out to their placeholders in order, and the first result with columns is
    // the one given back.
    QByteArray text;
    qsizetype at = 0;
    int nextValue = 0;
    Outcome out;
    bool haveRows = false;
    int totalChanges = 0;
    for (bool first = true; first || at < text.size(); first = false) {
        const Prepared prepared(handle, first ? kept : nullptr, check.decide, sql, text, at);
        sqlite3_stmt* const st = prepared.statement();
        at = prepared.tail();
        if (!st) continue;  // blanks or a lone ';'
        // SQLite knows from the prepared statement whether it would write.
        if (readingOnly && (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0))
            throw Error(QStringLiteral("The statement would change the database, but it may only read: it was not run."), ErrorKind::BadValue);
        const int expected = sqlite3_bind_parameter_count(st);
        if (nextValue + expected > binds.size())
            throw Error(QStringLiteral("The statement takes %1 values but was given %2.").arg(nextValue + expected).arg(binds.size()),
                        ErrorKind::BadValue);
        for (int i = 0; i < expected; ++i) bind(st, i + 1, binds[nextValue + i]);
        nextValue += expected;

        int rc = firstStep(handle, st);
        // The columns are read once the statement has run: SQLite prepares it again in its first
        // step when another connection changed the tables since (a "select *" then reads the
        // columns the table has now, in their order now).
        const int cols = sqlite3_column_count(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw failure(handle, rc, QStringLiteral("The statement"), sql, sqlite3_stmt_readonly(st) && cols > 0);
        const bool keep = wantRows && cols > 0 && !haveRows;
        QStringList names;
        std::vector<ColumnKind> kinds;
        if (keep) {
            names.reserve(cols);
            for (int c = 0; c < cols; ++c) {
                names << QString::fromUtf8(sqlite3_column_name(st, c));
                kinds.push_back(kindOf(sqlite3_column_decltype(st, c)));
            }
        }
        std::vector<ResultColumn> columns(keep ? size_t(cols) : 0);
        std::vector<ResultColumn::RecentTexts> recent(columns.size());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            if (!keep) continue;
            for (int c = 0; c < cols; ++c) read(st, c, kinds[size_t(c)], columns[size_t(c)], recent[size_t(c)]);
        }
        if (rc != SQLITE_DONE) throw failure(handle, rc, QStringLiteral("The statement"), sql, sqlite3_stmt_readonly(st) && cols > 0);
        if (!sqlite3_stmt_readonly(st)) totalChanges += sqlite3_changes(handle);
        if (keep) {
            out.rows = Recordset::fromColumns(std::move(names), std::move(columns));
            haveRows = true;
        }
        if (observer()) tell(handle, st, binds.mid(nextValue - expected, expected));
    }
    if (nextValue != binds.size())
        throw Error(QStringLiteral("The statement takes %1 values but was given %2.").arg(nextValue).arg(binds.size()),
                    ErrorKind::BadValue);
    out.affected = totalChanges;
    return out;
}

}  // namespace

Outcome run(sqlite3* handle, const QString& sql, const QVariantList& binds, bool wantRows, bool readingOnly) {
    return runIn(handle, nullptr, {}, sql, binds, wantRows, readingOnly);
}

Outcome run(KeptStatements& kept, const QString& sql, const QVariantList& binds, bool wantRows, bool readingOnly, Check check) {
    return runIn(kept.handle(), &kept.store(), check, sql, binds, wantRows, readingOnly);
}

qint64 integerOf(KeptStatements& kept, const QString& sql) {
    QByteArray text;
    const Prepared prepared(kept.handle(), &kept.store(), nullptr, sql, text, 0);
    sqlite3_stmt* const st = prepared.statement();
    if (!st) return 0;
    const int rc = firstStep(kept.handle(), st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw failure(kept.handle(), rc, QStringLiteral("The statement"), sql, true);
    const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    if (observer()) tell(kept.handle(), st, {});
    return value;
}

Rows::Rows(sqlite3* handle, const QString& sql) : handle_(handle), sql_(sql) {
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st_, nullptr);
    if (rc != SQLITE_OK) throw failure(handle, rc, QStringLiteral("The statement"), sql);
}

Rows::~Rows() { sqlite3_finalize(st_); }

void Rows::start(const QVariantList& values) {
    refuseUnstorable(values);
    sqlite3_reset(st_);
    started_ = false;
    const int expected = sqlite3_bind_parameter_count(st_);
    if (expected != values.size())
        throw Error(QStringLiteral("The statement takes %1 values but was given %2.").arg(expected).arg(values.size()),
                    ErrorKind::BadValue);
    for (int i = 0; i < expected; ++i) bind(st_, i + 1, values[i]);
    values_ = values;
}

bool Rows::next() {
    const int rc = started_ ? sqlite3_step(st_) : firstStep(handle_, st_);
    started_ = true;
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw failure(handle_, rc, QStringLiteral("The statement"), sql_, sqlite3_stmt_readonly(st_) != 0);
    if (!told_) {
        told_ = true;
        tell(handle_, st_, values_);
    }
    return false;
}

int Rows::type(int col) const { return sqlite3_column_type(st_, col); }

bool Rows::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

std::string_view Rows::text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, col))) : std::string_view();
}

double Rows::real(int col) const { return sqlite3_column_double(st_, col); }

qint64 Rows::integer(int col) const { return sqlite3_column_int64(st_, col); }

void runScript(sqlite3* handle, const QString& script, const QString& what) {
    char* err = nullptr;
    int rc = sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw Error(QStringLiteral("%1 failed: %2").arg(what, msg), failureKind(handle, rc));
    }
}

}  // namespace db::sqlite
