// A real SQL Server through QtSql's ODBC driver (FreeTDS). Statements go as they are written:
// procedures as {call ...} with bound values, plain queries with ? placeholders.
#include "Connection.h"
#include "TSql.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

namespace db {
namespace {

// The native error numbers of a failure, in the server's order. SQL Server follows one failure
// with more (a lock time-out, a duplicate key or a constraint conflict with 3621, "The statement
// has been terminated."), and Qt's ODBC driver gives either the number of the last diagnostic
// record only or all of them joined by ';': every record is read from the statement's ODBC handle
// where there is one, and the error's own numbers are added.
QList<int> nativeErrors(const QSqlQuery& query) {
    QList<int> numbers;
    const QSqlResult* result = query.result();
    if (result && query.driver() && qstrcmp(query.driver()->metaObject()->className(), "QODBCDriver") == 0) {
        const QVariant handle = result->handle();
        if (handle.isValid() && handle.metaType().sizeOf() == sizeof(SQLHANDLE)
            && (qstrcmp(handle.typeName(), "SQLHANDLE") == 0 || qstrcmp(handle.typeName(), "void*") == 0)) {
            SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
            for (SQLSMALLINT record = 1; statement && record < 64; ++record) {
                SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
                SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
                SQLINTEGER native = 0;
                SQLSMALLINT length = 0;
                const SQLRETURN r = SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, state, &native, message, SQLSMALLINT(sizeof message), &length);
                if (!SQL_SUCCEEDED(r)) break;
                if (native != 0) numbers << int(native);
            }
        }
    }
    for (const QString& code : query.lastError().nativeErrorCode().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = code.trimmed().toInt(&ok);
        if (ok && !numbers.contains(number)) numbers << number;
    }
    return numbers;
}

// The kind of a failure the server reported: that of the first of its native error numbers that
// says more than "other".
ErrorKind kindOf(const QSqlQuery& query) {
    for (const int number : nativeErrors(query)) {
        const ErrorKind kind = kindOfServerError(number);
        if (kind != ErrorKind::Other) return kind;
    }
    return ErrorKind::Other;
}

// A value inside braces in an ODBC connection string; a closing brace is doubled.
QString braced(const QString& v) { return QLatin1Char('{') + QString(v).replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}'); }

class OdbcConnection final : public Connection {
public:
    explicit OdbcConnection(const OdbcOptions& o) {
        static QAtomicInt counter;
        name_ = QStringLiteral("nestovia-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
        const QString cs = odbcConnectionString(o);
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        qdb.setDatabaseName(cs);
        // The login time-out is always set, so an unreachable server answers within seconds.
        qdb.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(o.loginTimeoutSeconds));
        if (!qdb.open()) {
            const QString why = qdb.lastError().text();
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            // The driver's text may echo the connection string: what could carry the password is left out.
            const QString shown = withoutSecret(why, o.password);
            throw Error(shown.isEmpty() ? QStringLiteral("Cannot connect to the server %1.").arg(o.server)
                                        : QStringLiteral("Cannot connect to the server %1: %2").arg(o.server, shown),
                        ErrorKind::Unavailable);
        }
        newQuery().exec(QStringLiteral("SET TEXTSIZE 2147483647"));
        open_ = true;
    }
    ~OdbcConnection() override { close(); }

    bool isOpen() const override { return open_; }
    void close() override {
        if (!open_) return;
        open_ = false;
        { QSqlDatabase::database(name_, false).close(); }
        QSqlDatabase::removeDatabase(name_);
    }
    QString backendName() const override { return QStringLiteral("odbc"); }

protected:
    Result run(const Statement& st, bool wantRows) override {
        if (st.hasSlot()) throw Error(QStringLiteral("A pick list's query was sent before its criteria were filled."));
        QSqlQuery q = newQuery();
        QString text = st.text();
        if (st.isProcedure()) {
            QStringList marks;
            for (qsizetype i = 0; i < st.values().size(); ++i) marks << QStringLiteral("?");
            text = QStringLiteral("{call %1(%2)}").arg(st.text(), marks.join(QLatin1Char(',')));
        }
        if (!q.prepare(text)) throw Error(QStringLiteral("The statement failed: %1").arg(q.lastError().text()), kindOf(q));
        for (const QVariant& v : st.values()) q.addBindValue(v.isNull() ? QVariant(QMetaType::fromType<QString>()) : v);
        if (!q.exec()) {
            QString what = st.isProcedure() ? QStringLiteral("The stored procedure %1").arg(st.text()) : QStringLiteral("The statement");
            throw Error(QStringLiteral("%1 failed: %2").arg(what, q.lastError().databaseText()), kindOf(q));
        }
        Result out;
        out.affected = q.numRowsAffected();
        if (wantRows && q.isSelect()) {
            QSqlRecord rec = q.record();
            QStringList names;
            for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
            std::vector<QVariant> cells;
            while (q.next())
                for (int i = 0; i < rec.count(); ++i) cells.push_back(q.value(i));
            out.rows = Recordset(std::move(names), std::move(cells));
            if (!st.isProcedure()) out.updatableTable = singleTableOf(st.text());
        }
        return out;
    }

    // A save's transaction holds what it reads until it ends (serializable), so that another
    // workstation cannot change a record between the save's reading it again and its writing:
    // that workstation waits, or one of two that read the same record first is chosen as the
    // deadlock victim (1205, told Busy, and its save runs again). A wait for another's locks ends
    // with the lock time-out (1222, Busy) by the save's deadline. Outside a save the connection
    // reads as the server's default does and waits as long as it must.
    // The transaction is the server's own (BEGIN TRANSACTION on a connection that commits each
    // statement otherwise), so that an inner one is a savepoint of it (SAVE TRANSACTION) whatever
    // the driver does about transactions of its own. The server keeps a savepoint until its
    // transaction ends; rolling back to a name goes back to the latest savepoint of that name.
    void runStep(const TransactionStep& step) override {
        switch (step.kind) {
        case TransactionStep::Begin: {
            const QDeadlineTimer deadline = saveDeadline();
            const qint64 wait = deadline.isForever() ? qint64(busyTimeoutMs()) : qMax<qint64>(deadline.remainingTime(), 1);
            sendControl(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE; SET LOCK_TIMEOUT %1").arg(qMax<qint64>(wait, 1)));
            try {
                sendControl(QStringLiteral("BEGIN TRANSACTION"));
            } catch (const Error&) {
                atDefault();
                throw;
            }
            return;
        }
        case TransactionStep::Commit:
            sendControl(QStringLiteral("COMMIT TRANSACTION"));
            atDefault();
            return;
        case TransactionStep::Rollback:
            // The server may have ended the transaction already (its deadlock victim's).
            try {
                sendControl(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
            } catch (const Error&) {
                atDefault();
                throw;
            }
            atDefault();
            return;
        case TransactionStep::Savepoint:
            sendControl(QStringLiteral("SAVE TRANSACTION ") + step.savepointName());
            return;
        case TransactionStep::RollbackTo:
            sendControl(QStringLiteral("ROLLBACK TRANSACTION ") + step.savepointName());
            return;
        case TransactionStep::Release:
            return;  // the server has no such step: its savepoint stays until the transaction ends
        }
    }

    // The server's word: 1 while the transaction can go on; 0 when it ended it (its deadlock
    // victim's), -1 when a failure left it fit only to be rolled back. Not told: taken as ended.
    bool transactionAlive() override {
        QSqlQuery q = newQuery();
        return q.exec(QStringLiteral("SELECT XACT_STATE()")) && q.next() && q.value(0).toInt() == 1;
    }

private:
    // A query on the connection that reads its rows once, forward: the driver then sends the text as
    // it stands, never inside a server cursor (where a setting or a transaction's step would not
    // hold for the session).
    QSqlQuery newQuery() const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.setForwardOnly(true);
        return q;
    }
    // A step of a transaction or a setting of the session, sent as it stands (no values).
    void sendControl(const QString& text) {
        QSqlQuery q = newQuery();
        if (!q.exec(text)) throw Error(QStringLiteral("The transaction failed: %1").arg(q.lastError().databaseText()), kindOf(q));
    }
    // Back to the server's default reading and waiting once a save's transaction has ended.
    void atDefault() {
        try {
            sendControl(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED; SET LOCK_TIMEOUT -1"));
        } catch (const Error&) {
            // The next save sets its own again; a plain read then merely waits and holds as a save's would.
        }
    }

    QString name_;
    bool open_ = false;
};

}  // namespace

QString odbcConnectionString(const OdbcOptions& o) {
    // Every part the user typed is braced, so no part can add attributes or name another driver.
    QString server = o.server.trimmed(), port;
    const qsizetype comma = server.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number < 1 || number > 65535 || port.size() > 5)
            throw Error(QStringLiteral("The server's port \"%1\" is not a port number (host,port as in SQLSERVER01,1433).").arg(port),
                        ErrorKind::BadValue);
        port = QString::number(number);
    }
    QString cs = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(braced(o.driver), braced(server));
    if (!port.isEmpty()) cs += QStringLiteral("PORT=%1;").arg(port);
    if (!o.database.isEmpty()) cs += QStringLiteral("DATABASE=%1;").arg(braced(o.database));
    cs += QStringLiteral("UID=%1;PWD=%2;TDS_Version=7.3;ClientCharset=UTF-8;").arg(braced(o.userId), braced(o.password));
    return cs;
}

QString withoutSecret(const QString& text, const QString& secret) {
    // A line that holds the password as a whole word (or the connection string's PWD part) is
    // left out; the other lines stay word for word, so nothing tells the password's letters.
    const QRegularExpression word(QStringLiteral("(^|[\\s'\"=:;,(\\[{])") + QRegularExpression::escape(secret) + QStringLiteral("($|[\\s'\";,.)\\]}])"));
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("PWD="), Qt::CaseInsensitive)) continue;
        if (!secret.isEmpty() && word.match(line).hasMatch()) continue;
        if (!line.trimmed().isEmpty()) kept << line.trimmed();
    }
    return kept.join(QLatin1Char(' '));
}

std::unique_ptr<Connection> Connection::openOdbc(const OdbcOptions& options) {
    return std::make_unique<OdbcConnection>(options);
}

}  // namespace db
