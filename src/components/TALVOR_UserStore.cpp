/*
 * Keeps and checks the login's users: passwords are stored as libsodium password hashes, verify
 * reads one user row and checks the typed password against it, and createFirst writes a first row
 * only while the table is still empty. Every hashing call starts libsodium first through
 * ensureSodium.
 */
#include "TALVOR_UserStore.h"

#include <QDateTime>
#include <sodium.h>

namespace TALVOR_User::UserStore {
namespace {

void ensureSodium() {
    // Evaluated once; a failed start is remembered, and every later call throws Unavailable.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw db::Error(QStringLiteral("The password library cannot be started."), db::ErrorKind::Unavailable);
}

// Checked when the user ID is unknown, so that case takes as long as a wrong password.
const QString& decoyHash() {
    // Hashed on first use only, so the first unknown user ID also pays for making this hash.
    static const QString h = hash(QStringLiteral("no user has this password"));
    return h;
}

}  // namespace

QString hash(const QString& password) {
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The output text carries the algorithm, its limits and a random salt, so matches needs
    // nothing else stored beside it.
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::Error(QStringLiteral("The password could not be protected: the computer is short of memory."));
    return QString::fromLatin1(out);
}

bool matches(const QString& storedHash, const QString& password) {
    ensureSodium();
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = password.toUtf8();
    // An empty or overlong stored text is never handed to the verify call, which reads a
    // fixed-size buffer; such a text simply fails to match.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

int count(db::Connection& conn) {
    db::Recordset rs = conn.open(db::sql(QStringLiteral("select count(*) as Users from PASSWORD..tbUserAccount")));
    return rs.isEmpty() ? 0 : int(rs.number("Users"));
}

std::optional<Account> verify(db::Connection& conn, const QString& userId, const QString& password) {
    db::Recordset rs = conn.open(db::sql(
        QStringLiteral("select UserID, PasswordHash, EmployeeCode, EmployeeName, Initial, Active "
                       "from PASSWORD..tbUserAccount where UserID = ?"),
        {userId.trimmed()}));
    // Unknown user ID: a check against the decoy hash is run and its result dropped, so this path
    // costs one hash check just as a wrong password does.
    if (rs.isEmpty()) {
        matches(decoyHash(), password);
        return std::nullopt;
    }
    const bool ok = matches(rs.text("PasswordHash"), password);
    // A null Active counts as active; the password is checked before the Active flag decides
    // anything.
    const bool active = rs.isNull("Active") || rs.boolean("Active");
    if (!ok || !active) return std::nullopt;
    return Account{rs.text("UserID"), rs.text("EmployeeCode"), rs.text("EmployeeName"), rs.text("Initial")};
}

void createFirst(db::Connection& conn, const Account& account, const QString& password) {
    if (account.userId.trimmed().isEmpty() || account.employeeCode.trimmed().isEmpty())
        throw db::Error(QStringLiteral("A user needs a user ID and an employee code."), db::ErrorKind::BadValue);
    // The slow hash is made before the transaction starts, so it does not run inside it.
    const QString protectedPassword = hash(password);
    db::Transaction t(conn);
    // Counted again inside the transaction, so a user another workstation created in the meantime
    // makes this call throw Refused instead of adding a second first user.
    if (count(conn) > 0)
        throw db::Error(QStringLiteral("A user has been set up on this database in the meantime; log in with that user."),
                        db::ErrorKind::Refused);
    conn.execute(db::sql(QStringLiteral("insert into PASSWORD..tbUserAccount "
                                        "(UserID, PasswordHash, EmployeeCode, EmployeeName, Initial, Active, CreatedDate) "
                                        "values (?, ?, ?, ?, ?, 1, getdate())"),
                         {account.userId, protectedPassword, account.employeeCode, account.employeeName, account.initial}));
    t.commit();
}

}  // namespace TALVOR_User::UserStore
