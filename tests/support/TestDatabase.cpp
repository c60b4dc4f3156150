#include "TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace support {

TestDatabase::TestDatabase(hospital::Data data) {
    hospital::install(data);
    conn_ = db::Connection::openEmbedded({dir_.path(), 5000});
    auto sent = sent_;
    conn_->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::takeConnection() { return std::move(conn_); }

std::unique_ptr<db::Connection> TestDatabase::openAnother(int busyTimeoutMs) const {
    return db::Connection::openEmbedded({dir_.path(), busyTimeoutMs});
}

void TestDatabase::exec(const QString& sqliteText) {
    // Split on ';' at line ends, so a fixture may hold several statements.
    const QStringList parts = sqliteText.split(QRegularExpression(QStringLiteral(";\\s*(\\n|$)")), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty() && !p.trimmed().startsWith(QLatin1String("--"))) conn_->execute(db::sql(p));
}

void TestDatabase::fixture(const QString& name) {
    QFile f(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/support/fixtures/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name.toStdString();
        return;
    }
    exec(QString::fromUtf8(f.readAll()));
}

db::Recordset TestDatabase::query(const QString& text, const QVariantList& values) {
    return conn_->open(db::sql(text, values));
}

QString TestDatabase::scalar(const QString& text, const QVariantList& values) {
    db::Recordset rs = query(text, values);
    return rs.eof() ? QString() : rs.text(0);
}

}  // namespace support
