#include "TestDatabase.h"

#include "db/ServerShape.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace support {

QStringList splitStatements(const QString& script) {
    QStringList lines;
    for (const QString& line : script.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--"))) lines << line;
    QStringList out;
    for (const QString& part : lines.join(QLatin1Char('\n')).split(QRegularExpression(QStringLiteral(";\\s*(\\n|$)")), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) out << part;
    return out;
}

QString fixtureText(const QString& name) {
    QFile f(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/support/fixtures/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

bool serverShaped() { return db::shape::askedByEnvironment(); }

TestDatabase::TestDatabase(hospital::Data data) {
    hospital::install(data);
    conn_ = openAnother(5000);
    auto sent = sent_;
    conn_->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
}

TestDatabase::TestDatabase(const QStringList& fixtures, hospital::Data data) : TestDatabase(data) {
    for (const QString& name : fixtures) fixture(name);
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::takeConnection() { return std::move(conn_); }

std::unique_ptr<db::Connection> TestDatabase::openAnother(int busyTimeoutMs) const {
    db::EmbeddedOptions o;
    o.dataDir = dir_.path();
    o.busyTimeoutMs = busyTimeoutMs;
    o.serverShaped = serverShaped();
    return db::Connection::openEmbedded(o);
}

std::unique_ptr<db::Connection> TestDatabase::openArranging() const { return db::Connection::openEmbedded({dir_.path(), 5000}); }

db::Connection& TestDatabase::arranging() {
    if (!serverShaped()) return *conn_;
    if (!arranging_) arranging_ = openArranging();
    return *arranging_;
}

void TestDatabase::exec(const QString& sqliteText) {
    for (const QString& statement : splitStatements(sqliteText)) arranging().execute(db::sql(statement));
}

void TestDatabase::fixture(const QString& name) { exec(fixtureText(name)); }

db::Recordset TestDatabase::query(const QString& text, const QVariantList& values) {
    return arranging().open(db::sql(text, values));
}

QString TestDatabase::scalar(const QString& text, const QVariantList& values) {
    db::Recordset rs = query(text, values);
    return rs.eof() ? QString() : rs.text(0);
}

}  // namespace support
