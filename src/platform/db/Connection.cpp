#include "Connection.h"

#include <QRegularExpression>
#include <QThread>

namespace db {

namespace {

// The columns a one-table select picks its rows by: each "column = ?" of its where clause when
// the clause is nothing but such terms joined by "and"; none otherwise.
QStringList keyOf(const QString& select) {
    static const QRegularExpression whereClause(QStringLiteral("\\bwhere\\b(.*?)(?:\\border\\s+by\\b.*)?$"),
                                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression term(QStringLiteral("^\\s*[\\[\"]?(\\w+)[\\]\"]?\\s*=\\s*\\?\\s*$"));
    static const QRegularExpression conjunction(QStringLiteral("\\band\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whereClause.match(select);
    if (!m.hasMatch()) return {};
    QStringList key;
    for (const QString& part : m.captured(1).split(conjunction)) {
        const QRegularExpressionMatch t = term.match(part);
        if (!t.hasMatch()) return {};
        key << t.captured(1);
    }
    return key;
}

// A value that may be compared in a where clause as read: never a long text (a text column on
// the server cannot be compared at all), never a number with a fraction or a moment, whose text
// need not come back from the driver as it went in.
bool comparable(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QByteArray:
        return false;
    case QMetaType::QString:
        return v.toString().size() <= 255;
    default:
        return true;
    }
}

// A save is tried at most this many times (rows changed by another workstation each time).
constexpr int kSaveAttempts = 40;

SaveAttemptObserver& saveAttemptObserver() {
    static SaveAttemptObserver o;
    return o;
}

bool isConflict(const Error& e, bool changedToo) { return changedToo ? triedAgain(e) : e.kind() == ErrorKind::Busy; }

}  // namespace

bool triedAgain(const Error& failure) {
    return failure.kind() == ErrorKind::Busy || failure.kind() == ErrorKind::ChangedByAnother;
}

Connection::~Connection() = default;

int Connection::execute(const Statement& statement) {
    if (observer_) observer_(statement);
    if (!isOpen()) throw Error(QStringLiteral("The database connection is closed."), ErrorKind::Unavailable);
    return runStatement(statement, false).affected;
}

Recordset Connection::open(const Statement& statement) {
    if (observer_) observer_(statement);
    if (!isOpen()) throw Error(QStringLiteral("The database connection is closed."), ErrorKind::Unavailable);
    Result result = runStatement(statement, true);
    if (!result.updatableTable.isEmpty()) {
        auto target = std::make_shared<Recordset::UpdateTarget>();
        target->connection = this;
        target->table = result.updatableTable;
        target->key = keyOf(statement.text());
        result.rows.target_ = std::move(target);
    }
    return std::move(result.rows);
}

Connection::Result Connection::runStatement(const Statement& statement, bool wantRows) {
    refuseUnstorable(statement.values());
    if (depth_ == 0) return run(statement, wantRows);
    if (undone_) throw undoneError();
    try {
        return run(statement, wantRows);
    } catch (const Error& e) {
        // A caller may go on after a failure: where the database ended the transaction with it,
        // what follows must not be saved statement by statement, half of a save.
        lastFailure_ = e.kind();
        if (!transactionAlive()) loseTransaction();
        throw;
    }
}

void Connection::loseTransaction() {
    undone_ = true;
    undoneKind_ = lastFailure_ == ErrorKind::Busy ? ErrorKind::Busy : ErrorKind::Other;
    try { runStep({TransactionStep::Rollback}); } catch (...) {}
}

Error Connection::undoneError() const {
    return Error(QStringLiteral("A part of the save failed and the whole save was undone; nothing of it was saved."), undoneKind_);
}

void Connection::beginTransaction() {
    if (depth_ == 0) {
        runStep({TransactionStep::Begin});
        undone_ = false;
        lastFailure_ = ErrorKind::Other;
    } else if (undone_) {
        throw undoneError();
    } else {
        runStep({TransactionStep::Savepoint, depth_});
    }
    ++depth_;
}

void Connection::commitTransaction() {
    if (depth_ == 0) return;
    if (depth_ > 1) {
        if (!undone_) runStep({TransactionStep::Release, depth_ - 1});
        --depth_;
        return;
    }
    if (undone_) {
        // Rolled back already, when the database ended it: nothing is left to commit.
        depth_ = 0;
        undone_ = false;
        throw undoneError();
    }
    // A COMMIT that is refused (a database still busy after the wait, say) leaves the transaction
    // open, with its rows and its locks: it is rolled back at once, so that nothing half saved
    // stays, other workstations are not kept out, and the next save starts afresh.
    try {
        runStep({TransactionStep::Commit});
    } catch (...) {
        depth_ = 0;
        try { runStep({TransactionStep::Rollback}); } catch (...) {}
        throw;
    }
    depth_ = 0;
}

void Connection::rollbackTransaction() {
    if (depth_ == 0) return;
    --depth_;
    if (depth_ == 0) {
        const bool done = undone_;
        undone_ = false;
        if (!done) runStep({TransactionStep::Rollback});
        return;
    }
    if (undone_) return;  // rolled back whole already
    // A transaction the database ended, or can only roll back whole, has no savepoint to go back to.
    if (!transactionAlive()) {
        loseTransaction();
        return;
    }
    runStep({TransactionStep::RollbackTo, depth_});
    runStep({TransactionStep::Release, depth_});
}

void Connection::writeBack(Recordset::UpdateTarget& target, const QStringList& columns) {
    auto ident = [](const QString& c) -> QString { return QLatin1Char('"') + QString(c).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    QVariantList values;
    QString text;
    if (target.adding) {
        QStringList names, marks;
        for (int i = 0; i < columns.size(); ++i) {
            if (!target.changed[i]) continue;
            names << ident(columns[i]);
            marks << QStringLiteral("?");
            values << target.pending[i];
        }
        text = QStringLiteral("insert into %1 (%2) values (%3)").arg(target.table, names.join(','), marks.join(','));
    } else {
        QStringList sets, where;
        for (int i = 0; i < columns.size(); ++i) {
            if (!target.changed[i]) continue;
            sets << ident(columns[i]) + QStringLiteral(" = ?");
            values << target.pending[i];
        }
        if (sets.isEmpty()) return;
        // Optimistic locking, as the classic update does it: the row is found by its key and
        // must still hold the values read of the columns written (a counter is drawn once).
        // Without a key, the other columns whose values compare safely find the row.
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& v = target.original[i];
            const bool inKey = target.key.contains(columns[i], Qt::CaseInsensitive);
            const bool written = target.changed[i];
            if (!inKey && !written && !(target.key.isEmpty() && comparable(v))) continue;
            if (v.isNull()) where << ident(columns[i]) + QStringLiteral(" is null");
            else if (comparable(v) || inKey) { where << ident(columns[i]) + QStringLiteral(" = ?"); values << v; }
        }
        // Nothing that finds the row again: no write at all, rather than one on every row.
        if (where.isEmpty())
            throw Error(QStringLiteral("The record in %1 cannot be written back: nothing it was read by finds its row again; "
                                       "nothing was written.")
                            .arg(target.table));
        text = QStringLiteral("update %1 set %2 where %3").arg(target.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    }
    Statement st = sql(text, values);
    if (observer_) observer_(st);
    // One row is written, or none: a write that found several is undone with its transaction
    // (its savepoint inside a save).
    Transaction t(*this);
    const int affected = runStatement(st, false).affected;
    if (affected == 0) {
        throw Error(QStringLiteral("The record in %1 was changed by another workstation since it was read; nothing was written.").arg(target.table),
                    ErrorKind::ChangedByAnother);
    }
    if (affected != 1)
        throw Error(affected < 0 ? QStringLiteral("The record in %1 was not written back: the database did not tell how many rows "
                                                  "the write changed; nothing was written.")
                                       .arg(target.table)
                                 : QStringLiteral("The record in %1 was not written back: %2 rows answer to what it was read by, "
                                                  "not one; nothing was written.")
                                       .arg(target.table)
                                       .arg(affected));
    t.commit();
}

Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.beginTransaction(); }

Transaction::~Transaction() {
    if (!done_) {
        try { connection_.rollbackTransaction(); } catch (...) {}
    }
}

void Transaction::commit() {
    if (done_) return;
    connection_.commitTransaction();
    done_ = true;
}

SaveDeadline::SaveDeadline(Connection& connection, QDeadlineTimer deadline)
    : connection_(connection), before_(connection.saveDeadline_) {
    if (deadline < connection_.saveDeadline_) connection_.saveDeadline_ = deadline;
}

SaveDeadline::~SaveDeadline() { connection_.saveDeadline_ = before_; }

void setSaveAttemptObserver(SaveAttemptObserver observer) { saveAttemptObserver() = std::move(observer); }

void retryWithin(QDeadlineTimer deadline, const std::function<void()>& attempt, bool changedToo, int mostAttempts,
                 const std::function<void(int, const Error&, bool)>& told) {
    for (int n = 1;; ++n) {
        const ulong pause = 5UL + 5UL * ulong(qMin(n - 1, 10));
        try {
            attempt();
            return;
        } catch (const Error& e) {
            const bool again = isConflict(e, changedToo) && n < mostAttempts && deadline.remainingTime() > qint64(pause);
            if (told) told(n, e, again);
            if (!again) throw;
        }
        QThread::msleep(pause);
    }
}

namespace detail {

void retrySave(Connection& connection, const std::function<void()>& attempt) {
    // One attempt of the caller's save: the caller's rule decides.
    if (connection.transactionDepth() > 0) {
        attempt();
        return;
    }
    const SaveDeadline save(connection, QDeadlineTimer(qMax(connection.busyTimeoutMs(), 0)));
    retryWithin(save.deadline(), attempt, true, kSaveAttempts, saveAttemptObserver());
}

}  // namespace detail

}  // namespace db
