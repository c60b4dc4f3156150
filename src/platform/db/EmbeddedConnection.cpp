// The embedded stand-in of the hospital's server: one SQLite file per hospital database,
// attached under the database's name to a small main file.
#include "Connection.h"
#include "EmbeddedStore.h"
#include "EmbeddedStoreSettings.h"
#include "Procedures.h"
#include "ServerShape.h"
#include "Sqlite.h"
#include "TSql.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <iterator>
#include <sqlite3.h>

namespace db {

Recordset callProcedure(sqlite::KeptStatements& kept, const QString& fullName, const QVariantList& args);

namespace {

// How often the start of a save is tried, within one busy time-out, while the database stays
// busy (a file another process left a journal in is refused at once, without a wait).
constexpr int kBeginAttempts = 40;
// How long a save waits at most for its turn while other saves go on ending.
constexpr int kTurnPatienceMs = 30000;

// How a connection waits for a file another connection holds. The busy time-out is the time the
// store makes no progress: a wait in which other saves go on ending is a wait for a turn, and goes
// on (for at most kTurnPatienceMs); a wait for a save that does not end ends after the time-out,
// or once the deadline of the save it is part of has passed (see db::retrySave). It is stretched
// while a backup takes its snapshot of the store, to the longest a backup may rightly hold its read
// locks on a store of this size (store::longestSnapshotMs): a backup that holds them longer was
// stopped or is stuck, and the wait ends, told as held by a backup. There is no wait at all for a
// procedure that began as a reader (it is run again as a writer; see
// EmbeddedConnection::runProcedureAlone).
struct BusyWait {
    int timeoutMs = 5000;
    QString dataDir;
    bool giveWay = false;
    const Connection* connection = nullptr;
    QElapsedTimer waiting, sinceProgress;
    qint64 mark = 0;
    bool progressed = false;
    int snapshotPatienceMs = -1;  // read when a wait first meets a backup's snapshot
    bool metSnapshot = false;     // this wait met a backup's snapshot, and has not been given its end
    bool heldByBackup = false;    // the last wait ended while a backup held the store too long

    static int handler(void* self, int count) {
        auto* w = static_cast<BusyWait*>(self);
        if (w->giveWay) return 0;
        if (count == 0) {
            w->waiting.start();
            w->sinceProgress.start();
            // Whether a snapshot is under way is read before the mark each time: a snapshot that
            // ends between the two readings has moved the mark (its mark is gone from the folder).
            w->metSnapshot = store::snapshotUnderWay(w->dataDir);
            w->mark = store::changeMark(w->dataDir);
            w->progressed = false;
            w->snapshotPatienceMs = -1;
            w->heldByBackup = false;
        }
        const qint64 waited = w->waiting.elapsed();
        const bool pastDeadline = w->connection && w->connection->saveDeadline().hasExpired();
        if (w->sinceProgress.elapsed() >= w->timeoutMs || (pastDeadline && !w->progressed)) {
            const bool snapshotUnderWay = store::snapshotUnderWay(w->dataDir);
            const qint64 now = waited < kTurnPatienceMs ? store::changeMark(w->dataDir) : w->mark;
            if (now != w->mark) {
                w->mark = now;
                w->progressed = true;
                w->sinceProgress.restart();
            } else if (!snapshotUnderWay) {
                // A snapshot this wait met has ended since (and no save has yet): the saves it
                // held get a whole time-out anew.
                if (!w->metSnapshot) return 0;
                w->metSnapshot = false;
                w->progressed = true;
                w->sinceProgress.restart();
            } else {
                w->metSnapshot = true;
                // No save can end while the backup holds its read locks: a wait that saw none end
                // for longer than a backup of this store takes has met locks held too long.
                if (w->snapshotPatienceMs < 0) w->snapshotPatienceMs = qMax(w->timeoutMs, store::longestSnapshotMs(w->dataDir));
                if (w->sinceProgress.elapsed() >= w->snapshotPatienceMs) {
                    w->heldByBackup = true;
                    return 0;
                }
            }
        }
        // Short steps all along: a file is free only for the moment between two saves of another
        // workstation, and a longer step would miss it again and again.
        static constexpr int kSteps[] = {1, 1, 2, 2, 5};
        const int step = count < int(std::size(kSteps)) ? kSteps[count] : 5;
        QThread::msleep(ulong(step));
        return 1;
    }
};
// On a server-shaped connection, what a plain statement may name: a table or column the server
// does not have is refused as the server refuses an unknown name, unless the statement did not
// name the column (a "select *"), where the column is left out of the result as the server has none.
struct ServerNames {
    QString statement;
    QString refusal;        // the first refusal, in the server's words
    QSet<QString> omitted;  // columns read by "*" that the server does not have (small letters)

    bool names(const QString& column) const {
        return statement.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column)),
                                                     QRegularExpression::CaseInsensitiveOption));
    }
    int refuse(QString message) {
        if (refusal.isEmpty()) refusal = std::move(message);
        return SQLITE_DENY;
    }
    // The columns an insert names must all be the server's.
    int checkInsert(const QString& db, const QString& table) {
        if (shape::wholeTable(db, table)) return SQLITE_OK;
        static const QRegularExpression list(QStringLiteral("^\\s*insert\\s+(?:into\\s+)?\\S+\\s*\\(([^)]*)\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = list.match(statement);
        if (!m.hasMatch()) return refuse(QStringLiteral("Column name or number of supplied values does not match table definition."));
        for (QString column : m.captured(1).split(QLatin1Char(','))) {
            column = column.trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
            if (!shape::known(db, table, column)) return refuse(QStringLiteral("Invalid column name '%1'.").arg(column));
        }
        return SQLITE_OK;
    }
    static int check(void* self, int action, const char* a, const char* b, const char* database, const char* trigger) {
        auto* n = static_cast<ServerNames*>(self);
        if (trigger || !database || !a) return SQLITE_OK;  // the stand-in's own triggers do what they do
        const QString db = QString::fromUtf8(database), table = QString::fromUtf8(a);
        if (db == QLatin1String("main") || db == QLatin1String("temp")) return SQLITE_OK;
        if ((action == SQLITE_READ || action == SQLITE_UPDATE || action == SQLITE_INSERT || action == SQLITE_DELETE) &&
            !shape::known(db, table))
            return n->refuse(QStringLiteral("Invalid object name '%1..%2'.").arg(db, table));
        switch (action) {
        case SQLITE_READ:
        case SQLITE_UPDATE: {
            const QString column = QString::fromUtf8(b ? b : "");
            if (column.isEmpty() || shape::known(db, table, column)) return SQLITE_OK;
            if (action == SQLITE_UPDATE || n->names(column)) return n->refuse(QStringLiteral("Invalid column name '%1'.").arg(column));
            n->omitted.insert(column.toLower());
            return SQLITE_IGNORE;
        }
        case SQLITE_INSERT:
            return n->checkInsert(db, table);
        default:
            return SQLITE_OK;
        }
    }
};

// Each attached file's page cache and memory map (sized by measurement: see the design notes).
constexpr int kCacheKiB = 16384;
constexpr qint64 kMapBytes = qint64(256) << 20;

EmbeddedStoreSettings& settings() {
    static EmbeddedStoreSettings given;
    return given;
}

// The files every save writes are read through the page cache, not the map (see
// EmbeddedStoreSettings::unmappedDatabases).
qint64 mapBytesOf(const QString& database) {
    return settings().unmappedDatabases.contains(database, Qt::CaseInsensitive) ? 0 : kMapBytes;
}

// A step of a transaction in SQLite's words.
QString sqliteStep(const TransactionStep& step) {
    switch (step.kind) {
    case TransactionStep::Begin: return QStringLiteral("BEGIN");
    case TransactionStep::Savepoint: return QStringLiteral("SAVEPOINT ") + step.savepointName();
    case TransactionStep::Release: return QStringLiteral("RELEASE ") + step.savepointName();
    case TransactionStep::RollbackTo: return QStringLiteral("ROLLBACK TO ") + step.savepointName();
    case TransactionStep::Commit: return QStringLiteral("COMMIT");
    case TransactionStep::Rollback: return QStringLiteral("ROLLBACK");
    }
    return {};
}

// A plain statement that only reads: one that begins with "select".
bool onlyReads(const QString& text) {
    static const QRegularExpression select(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    return select.match(text).hasMatch();
}

QString text(sqlite3_value* v) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void result(sqlite3_context* ctx, const QString& s) {
    QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QDateTime asDateTime(sqlite3_value* v) { return Recordset::toDateTime(text(v)); }

// getdate(): the server's clock, stored as 'yyyy-mm-dd hh:mm:ss'.
void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    result(ctx, serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// convert(varchar, x, style): 101 mm/dd/yyyy, 108 hh:mm:ss, 112 yyyymmdd; other values as text.
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int style = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    QDateTime dt = style ? asDateTime(argv[0]) : QDateTime();
    if (dt.isValid()) {
        switch (style) {
        case 101: result(ctx, dt.toString(QStringLiteral("MM/dd/yyyy"))); return;
        case 103: result(ctx, dt.toString(QStringLiteral("dd/MM/yyyy"))); return;
        case 108: result(ctx, dt.toString(QStringLiteral("HH:mm:ss"))); return;
        case 112: result(ctx, dt.toString(QStringLiteral("yyyyMMdd"))); return;
        default: break;
        }
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        result(ctx, Recordset::toText(sqlite3_value_double(argv[0])));
        return;
    }
    result(ctx, text(argv[0]));
}

// convert(datetime, 'mm/dd/yyyy'): the stored form of a date.
void fnDateTime(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime dt = asDateTime(argv[0]);
    if (!dt.isValid()) { sqlite3_result_null(ctx); return; }
    result(ctx, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// len(x): length without trailing blanks, as the server counts it.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    QString s = text(argv[0]);
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    sqlite3_result_int(ctx, int(s.size()));
}

void registerFunctions(sqlite3* h) {
    const int flags = SQLITE_UTF8;
    sqlite3_create_function(h, "getdate", 0, flags, nullptr, fnGetDate, nullptr, nullptr);
    sqlite3_create_function(h, "nestovia_convert", 1, flags | SQLITE_DETERMINISTIC, nullptr, fnConvert, nullptr, nullptr);
    sqlite3_create_function(h, "nestovia_convert", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnConvert, nullptr, nullptr);
    sqlite3_create_function(h, "nestovia_datetime", 1, flags | SQLITE_DETERMINISTIC, nullptr, fnDateTime, nullptr, nullptr);
    sqlite3_create_function(h, "nestovia_datetime", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnDateTime, nullptr, nullptr);
    sqlite3_create_function(h, "len", 1, flags | SQLITE_DETERMINISTIC, nullptr, fnLen, nullptr, nullptr);
}

class EmbeddedConnection final : public Connection {
public:
    explicit EmbeddedConnection(const EmbeddedOptions& options) {
        // A new store is built apart with its schema (and demo data when installed) and moved in
        // when complete; an existing one is opened as it is, whatever its files lack.
        const QString mainFile = QDir(options.dataDir).filePath(store::mainFileName());
        const bool mainThere = QFileInfo::exists(mainFile);
        if (store::inspect(options.dataDir) == store::State::New)
            store::createNew(options.dataDir, [&](const QString& folder) { EmbeddedConnection building(folder, options, true); });
        // Files that another workstation holds while it saves (or while a save cut short is rolled
        // back) are waited for, as the start of a save is.
        try {
            retryWithin(QDeadlineTimer(qMax(options.busyTimeoutMs, 0)), [&] { open(options.dataDir, options, false); }, false, kBeginAttempts);
        } catch (...) {
            // A store refused at opening is left as it was: a main file made again for it goes.
            if (!mainThere && QFileInfo(mainFile).size() == 0) QFile::remove(mainFile);
            throw;
        }
    }

    EmbeddedConnection(const QString& folder, const EmbeddedOptions& options, bool fresh) { open(folder, options, fresh); }

    ~EmbeddedConnection() override { close(); }

    bool isOpen() const override { return handle_ != nullptr; }

    void close() override {
        if (!handle_) return;
        saveCheck_ = nullptr;
        kept_.reset();
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }

    QString backendName() const override { return QStringLiteral("embedded"); }

    int busyTimeoutMs() const override { return busy_.timeoutMs; }

protected:
    Result run(const Statement& statement, bool wantRows) override {
        const bool outsideSave = sqlite3_get_autocommit(handle_);
        return toldAsHeldByBackup(outsideSave ? &statement : nullptr, [&] { return runHere(statement, wantRows); });
    }

    void runStep(const TransactionStep& step) override {
        toldAsHeldByBackup(nullptr, [&] { runStepHere(step); });
    }

private:
    // A wait that ended while a backup held the store longer than a backup of it takes (see BusyWait)
    // is told as such, with what to do: as a read when it was a plain select sent outside a save
    // (`outsideSave`), as a save otherwise.
    template <class Step>
    auto toldAsHeldByBackup(const Statement* outsideSave, Step&& step) -> decltype(step()) {
        busy_.heldByBackup = false;
        try {
            return step();
        } catch (const Error& e) {
            if (e.kind() != ErrorKind::Busy || !busy_.heldByBackup) throw;
            const bool reading = outsideSave && !outsideSave->isProcedure() && onlyReads(outsideSave->text());
            const QString held = QStringLiteral("The database is held by a backup for longer than a backup of it takes (the backup may have "
                                                "been stopped): ");
            if (reading)
                throw Error(held + QStringLiteral("the records could not be read just now. Try again once the backup goes on or ends."),
                            ErrorKind::Busy);
            throw Error(held + QStringLiteral("nothing was saved. Save again once the backup goes on or ends."), ErrorKind::Busy);
        }
    }

    Result runHere(const Statement& statement, bool wantRows) {
        Result out;
        if (statement.hasSlot()) throw Error(QStringLiteral("A pick list's query was sent before its criteria were filled."));
        refuseInLostSave();
        if (statement.isProcedure()) {
            // A procedure is all or nothing, as the server keeps one statement whole.
            // On a server-shaped connection a procedure the server does not have is refused before
            // anything is run, and what the program reads is only what the server gives.
            if (serverShaped_) shape::checkKnown(statement.text());
            out.rows = sqlite3_get_autocommit(handle_) ? runProcedureAlone(statement) : runProcedureInSave(statement);
            if (serverShaped_) out.rows = shape::answer(statement.text(), statement.values(), std::move(out.rows));
            out.affected = -1;
            return out;
        }
        const QString text = rewriteTSql(statement.text());
        const auto runIt = [&] {
            return serverShaped_ ? runAsOnTheServer(text, statement, wantRows)
                                 : sqlite::run(*kept_, text, statement.values(), wantRows, statement.isReadingOnly());
        };
        sqlite::Outcome o;
        if (saveCheck_ && sqlite3_get_autocommit(handle_) && !statement.isReadingOnly() && !onlyReads(text)) {
            // A statement that may write, sent outside a save, is a save of its own: checked first.
            runStep({TransactionStep::Begin});
            try {
                o = runIt();
            } catch (...) {
                rollBackQuietly();
                throw;
            }
            commitOrRollBack();
        } else {
            o = runIt();
        }
        out.rows = std::move(o.rows);
        out.affected = o.affected;
        if (wantRows) out.updatableTable = singleTableOf(text);
        return out;
    }

    void runStepHere(const TransactionStep& step) {
        if (step.kind == TransactionStep::Begin) {
            // Nothing is done yet when a save begins: a database found busy is tried again, within
            // one busy time-out in all (and within the deadline of the save, when it has one).
            const SaveDeadline begin(*this, QDeadlineTimer(qMax(busy_.timeoutMs, 0)));
            retryWithin(begin.deadline(), [&] { sqlite::run(*kept_, QStringLiteral("BEGIN IMMEDIATE"), {}, false); }, false, kBeginAttempts);
            checkSave();
            return;
        }
        if (sqlite3_get_autocommit(handle_)) {
            // A save SQLite already rolled back: going on with it is refused, going back is done.
            if (step.kind == TransactionStep::Commit || step.kind == TransactionStep::Savepoint) refuseInLostSave();
            else return;
        }
        sqlite::run(*kept_, sqliteStep(step), {}, false);
    }

    // A save that SQLite rolled back whole after a failure (a full disk, say) is over: a caller
    // that goes on with it must not have its next statements saved one by one, half of a save.
    void refuseInLostSave() {
        if (transactionDepth() > 0 && sqlite3_get_autocommit(handle_))
            throw Error(QStringLiteral("The save was cut short by an earlier failure and rolled back: nothing of it was written. "
                                       "Please save again."));
    }

    // A plain statement on a server-shaped connection (see ServerNames).
    sqlite::Outcome runAsOnTheServer(const QString& text, const Statement& statement, bool wantRows) {
        ServerNames names{text, {}, {}};
        sqlite::Outcome o;
        try {
            o = sqlite::run(*kept_, text, statement.values(), wantRows, statement.isReadingOnly(), {&ServerNames::check, &names});
        } catch (const Error&) {
            if (!names.refusal.isEmpty()) throw Error(names.refusal, ErrorKind::MissingObject);
            throw;
        }
        if (!names.omitted.isEmpty() && o.rows.fieldCount() > 0) {
            std::vector<int> kept;
            QStringList keptNames;
            for (int i = 0; i < o.rows.fieldCount(); ++i) {
                if (names.omitted.contains(o.rows.fieldName(i).toLower())) continue;
                kept.push_back(i);
                keptNames << o.rows.fieldName(i);
            }
            o.rows = o.rows.columnsAt(kept, keptNames);
        }
        return o;
    }

    // Inside a save (which holds the write locks from its start): a savepoint keeps the procedure
    // whole.
    Recordset runProcedureInSave(const Statement& statement) {
        sqlite::run(*kept_, QStringLiteral("savepoint nestovia_procedure"), {}, false);
        Recordset rows;
        try {
            rows = callProcedure(*kept_, statement.text(), statement.values());
        } catch (...) {
            // The failure told is the procedure's own. After some failures (a full disk, an
            // interrupt) SQLite has rolled the whole save back already, and the savepoint went
            // with it; where going back to it fails, the whole save is rolled back too.
            if (!sqlite3_get_autocommit(handle_) &&
                sqlite3_exec(handle_, "rollback to nestovia_procedure; release nestovia_procedure", nullptr, nullptr, nullptr) != SQLITE_OK)
                rollBackQuietly();
            throw;
        }
        sqlite::run(*kept_, QStringLiteral("release nestovia_procedure"), {}, false);
        return rows;
    }

    // A procedure called on its own is a transaction of its own. It begins as a reader, since most
    // procedures only read and readers never wait for one another. One that goes on to write
    // while another workstation saves cannot wait for the write lock while holding its read lock
    // (the two would wait for each other, so SQLite refuses at once): it gives way at the first
    // sign of a busy file, everything it did is rolled back, and it runs again whole as a writer,
    // which waits for the write locks before it reads anything.
    Recordset runProcedureAlone(const Statement& statement) {
        {
            GiveWay asReader(busy_);
            sqlite::run(*kept_, QStringLiteral("begin"), {}, false);
            Recordset rows;
            bool ran = false;
            try {
                rows = callProcedure(*kept_, statement.text(), statement.values());
                ran = true;
            } catch (const Error& e) {
                rollBackQuietly();
                if (e.kind() != ErrorKind::Busy) throw;
            } catch (...) {
                rollBackQuietly();
                throw;
            }
            if (ran) {
                // One that wrote is a save: checked before it commits. Its COMMIT waits as any
                // save's does (and is not run again when refused).
                asReader.end();
                if (sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE) checkSave();
                commitOrRollBack();
                return rows;
            }
        }
        runStep({TransactionStep::Begin});
        Recordset rows;
        try {
            rows = callProcedure(*kept_, statement.text(), statement.values());
        } catch (...) {
            rollBackQuietly();
            throw;
        }
        commitOrRollBack();
        return rows;
    }

    // A COMMIT that is refused leaves the transaction open with its locks: it is rolled back.
    void commitOrRollBack() {
        try {
            sqlite::run(*kept_, QStringLiteral("commit"), {}, false);
        } catch (...) {
            rollBackQuietly();
            throw;
        }
    }

    void rollBackQuietly() {
        if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "rollback", nullptr, nullptr, nullptr);
    }

    // A save the store refuses (see EmbeddedStoreSettings::checkBeforeSave) is rolled back before it wrote.
    void checkSave() {
        if (!saveCheck_) return;
        try {
            saveCheck_();
        } catch (...) {
            rollBackQuietly();
            throw;
        }
    }

    // While it lives, a busy file is not waited for.
    class GiveWay {
    public:
        explicit GiveWay(BusyWait& w) : w_(w) { w_.giveWay = true; }
        ~GiveWay() { end(); }
        GiveWay(const GiveWay&) = delete;
        GiveWay& operator=(const GiveWay&) = delete;
        void end() { w_.giveWay = false; }

    private:
        BusyWait& w_;
    };

    void open(const QString& folder, const EmbeddedOptions& options, bool fresh) {
        const QDir dir(folder);
        const QString mainFile = dir.filePath(store::mainFileName());
        // The files are opened straight, not through Qt's SQL plugin: nothing to load at start,
        // and closing needs nothing that may already be gone when a program ends. A connection
        // is used by one thread at a time, so SQLite need not lock it around every call (reading
        // a cell would otherwise take and give back a lock three times).
        const int rc = sqlite3_open_v2(QFile::encodeName(mainFile).constData(), &handle_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString why = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(rc));
            close();
            throw Error(QStringLiteral("The database %1 cannot be opened: %2").arg(QDir::toNativeSeparators(mainFile), why),
                        ErrorKind::Unavailable);
        }
        try {
            sqlite3_extended_result_codes(handle_, 1);
            kept_ = std::make_unique<sqlite::KeptStatements>(handle_);
            busy_.timeoutMs = options.busyTimeoutMs;
            serverShaped_ = options.serverShaped;
            busy_.dataDir = folder;
            busy_.connection = this;
            sqlite3_busy_handler(handle_, &BusyWait::handler, &busy_);
            registerFunctions(handle_);
            auto damaged = [&](const QString& file) {
                return Error(QStringLiteral("The database file %1 is damaged (%2). ")
                                     .arg(QDir::toNativeSeparators(file), QString::fromUtf8(sqlite3_errmsg(handle_))) +
                                 store::restoreAdvice(),
                             ErrorKind::Damaged);
            };
            try {
                sqlite::run(handle_, QStringLiteral("select count(*) from main.sqlite_master"), {}, false);
            } catch (const Error& e) {
                if (e.kind() == ErrorKind::Damaged) throw damaged(mainFile);
                throw;
            }
            for (const QString& db : hospitalDatabases()) {
                const QString file = dir.filePath(store::fileNameOf(db));
                try {
                    sqlite::run(handle_, QStringLiteral("attach database ? as ") + db, {file}, false);
                } catch (const Error& e) {
                    if (e.kind() == ErrorKind::Damaged) throw damaged(file);
                    throw;
                }
                // Worklists and pick lists read the same pages again and again: keep more of them,
                // and read the files through a memory map (a page read is then no system call;
                // see the design notes for how the sizes were chosen).
                sqlite::run(handle_, QStringLiteral("pragma %1.cache_size = %2").arg(db).arg(-kCacheKiB), {}, false);
                sqlite::run(handle_, QStringLiteral("pragma %1.mmap_size = %2").arg(db).arg(mapBytesOf(db)), {}, false);
                // A store being built is not in place yet: a crash loses nothing, so nothing is synced
                // until it is complete.
                if (fresh) sqlite::run(handle_, QStringLiteral("pragma %1.synchronous = off").arg(db), {}, false);
            }
            if (!fresh) store::checkFiles(handle_, folder, options.mustWrite);
            // A save that spans several files stays whole only with a rollback journal.
            sqlite::run(handle_, QStringLiteral("pragma journal_mode = delete"), {}, false);
            // The settings' preparation may refuse the store before anything is written to it.
            if (settings().prepare) settings().prepare(handle_, fresh);
            // The main file is written once, so that one emptied later is told from one in use.
            if (QFileInfo(mainFile).size() == 0) sqlite::run(handle_, QStringLiteral("pragma main.user_version = 1"), {}, false);
            if (!fresh && settings().checkBeforeSave) saveCheck_ = settings().checkBeforeSave(*kept_);
        } catch (...) {
            close();
            throw;
        }
    }

    sqlite3* handle_ = nullptr;
    std::unique_ptr<sqlite::KeptStatements> kept_;
    std::function<void()> saveCheck_;
    BusyWait busy_;
    bool serverShaped_ = false;
};

}  // namespace

void setEmbeddedStore(EmbeddedStoreSettings given) { settings() = std::move(given); }

const EmbeddedStoreSettings& embeddedStore() { return settings(); }

const QStringList& hospitalDatabases() { return settings().databases; }

std::unique_ptr<Connection> Connection::openEmbedded(const EmbeddedOptions& options) {
    return std::make_unique<EmbeddedConnection>(options);
}

}  // namespace db
