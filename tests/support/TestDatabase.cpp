#include "TestDatabase.h"

#include "db/ServerShape.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace support {

// Comment lines are dropped before splitting, so a ';' inside a "--" line never cuts a statement.
// A ';' only separates when spaces and a line end, or the text's end, follow it. For example,
// "a;\n-- x;\nb;" becomes "a;\nb;", which splits into "a" and "b".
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
    // A missing file fails the test but still returns empty text, so exec() runs no statements and
    // the test goes on to report its own failures.
    QFile f(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/support/fixtures/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

bool serverShaped() { return db::shape::askedByEnvironment(); }

std::unique_ptr<db::Connection> openWorkstation(const QString& dir, int busyTimeoutMs, bool mustWrite) {
    db::EmbeddedOptions o;
    o.dataDir = dir;
    o.busyTimeoutMs = busyTimeoutMs;
    o.mustWrite = mustWrite;
    o.serverShaped = serverShaped();
    return db::Connection::openEmbedded(o);
}

// serverShaped is never set here, so it keeps EmbeddedOptions' default whatever the environment
// asks.
std::unique_ptr<db::Connection> openStandIn(const QString& dir, int busyTimeoutMs) {
    db::EmbeddedOptions o;
    o.dataDir = dir;
    o.busyTimeoutMs = busyTimeoutMs;
    return db::Connection::openEmbedded(o);
}

TestDatabase::TestDatabase(hospital::Data data) {
    hospital::install(data);
    conn_ = openAnother(5000);
    // The lambda captures the shared_ptr rather than this, so the observer never reaches into the
    // TestDatabase object and the list lives as long as either holds it.
    auto sent = sent_;
    conn_->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
}

// Delegates to the data constructor first, so the fixtures load through arranging() once conn_
// exists.
TestDatabase::TestDatabase(const QStringList& fixtures, hospital::Data data) : TestDatabase(data) {
    for (const QString& name : fixtures) fixture(name);
}

TestDatabase::TestDatabase(const StoreCopy& store) {
    const QDir from(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/support/fixtures/stores/") + store.name);
    const QStringList files = from.entryList(QDir::Files);
    if (files.isEmpty()) ADD_FAILURE() << "no kept store " << store.name.toStdString();
    // Markdown files in the kept folder are skipped; every other file is copied flat into the
    // temporary folder.
    for (const QString& f : files)
        if (!f.endsWith(QLatin1String(".md")) && !QFile::copy(from.filePath(f), QDir(dir_.path()).filePath(f)))
            ADD_FAILURE() << "the kept store's file " << f.toStdString() << " cannot be copied";
    // Runs before any connection opens, so whatever it changes is what the first open finds.
    if (store.beforeOpening) store.beforeOpening(dir_.path());
    hospital::install(hospital::Data::Demo);  // a store found in place gets no demo rows
    conn_ = openAnother(5000);
    auto sent = sent_;
    conn_->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::takeConnection() { return std::move(conn_); }

std::unique_ptr<db::Connection> TestDatabase::openAnother(int busyTimeoutMs) const { return openWorkstation(dir_.path(), busyTimeoutMs); }

std::unique_ptr<db::Connection> TestDatabase::openArranging() const { return openStandIn(dir_.path()); }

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
    // Gives an empty text when the query returns no row; otherwise the first column of the first
    // row.
    return rs.eof() ? QString() : rs.text(0);
}

}  // namespace support
