#include "Connection.h"

#include <QThread>

namespace db {

namespace {

// A save is tried at most this many times (rows changed by another workstation each time).
constexpr int kSaveAttempts = 40;

SaveAttemptObserver& saveAttemptObserver() {
    static SaveAttemptObserver o;
    return o;
}

bool isConflict(const Error& e, bool changedToo) {
    return e.kind() == ErrorKind::Busy || (changedToo && e.kind() == ErrorKind::ChangedByAnother);
}

}  // namespace

Connection::~Connection() = default;

int Connection::execute(const Statement& statement) {
    if (observer_) observer_(statement);
    if (!isOpen()) throw Error(QStringLiteral("The database connection is closed."), ErrorKind::Unavailable);
    return run(statement, false).affected;
}

Recordset Connection::open(const Statement& statement) {
    if (observer_) observer_(statement);
    if (!isOpen()) throw Error(QStringLiteral("The database connection is closed."), ErrorKind::Unavailable);
    Result result = run(statement, true);
    if (!result.updatableTable.isEmpty()) {
        auto target = std::make_shared<Recordset::UpdateTarget>();
        target->connection = this;
        target->table = result.updatableTable;
        result.rows.target_ = std::move(target);
    }
    return std::move(result.rows);
}

void Connection::beginTransaction() {
    if (depth_ == 0) runControl(QStringLiteral("BEGIN"));
    else if (supportsSavepoints()) runControl(QStringLiteral("SAVEPOINT nestovia_%1").arg(depth_));
    ++depth_;
}

void Connection::commitTransaction() {
    if (depth_ == 0) return;
    if (depth_ > 1) {
        if (supportsSavepoints()) runControl(QStringLiteral("RELEASE nestovia_%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    // A COMMIT that is refused (a database still busy after the wait, say) leaves the transaction
    // open, with its rows and its locks: it is rolled back at once, so that nothing half saved
    // stays, other workstations are not kept out, and the next save starts afresh.
    try {
        runControl(QStringLiteral("COMMIT"));
    } catch (...) {
        depth_ = 0;
        try { runControl(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
    depth_ = 0;
}

void Connection::rollbackTransaction() {
    if (depth_ == 0) return;
    --depth_;
    if (depth_ == 0) runControl(QStringLiteral("ROLLBACK"));
    else if (supportsSavepoints()) {
        runControl(QStringLiteral("ROLLBACK TO nestovia_%1").arg(depth_));
        runControl(QStringLiteral("RELEASE nestovia_%1").arg(depth_));
    }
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
        // Optimistic locking: the row must still hold every value that was read.
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& v = target.original[i];
            if (v.isNull()) where << ident(columns[i]) + QStringLiteral(" is null");
            else { where << ident(columns[i]) + QStringLiteral(" = ?"); values << v; }
        }
        text = QStringLiteral("update %1 set %2 where %3").arg(target.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    }
    Statement st = sql(text, values);
    if (observer_) observer_(st);
    int affected = run(st, false).affected;
    if (affected == 0)
        throw Error(QStringLiteral("The record in %1 was changed by another workstation since it was read; nothing was written.").arg(target.table),
                    ErrorKind::ChangedByAnother);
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
