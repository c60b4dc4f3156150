// A store that a later release upgraded past what this release knows is refused when it is
// opened, naming the release it needs, and nothing of it is written.
#include "db/Connection.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every file of the store, by name, with a hash of its bytes.
QMap<QString, QByteArray> bytesOf(const QString& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        QFile f(QDir(dir).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        out.insert(name, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

// What a later release records in a file it upgraded: its level of the store and its name.
void recordLaterRelease(const QString& file) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "insert or replace into nestovia_applied (script, hash) values ('store/level', '2');"
                           "insert or replace into nestovia_applied (script, hash) values ('store/release', '0.3 at 5e1a7c0');"
                           "insert or replace into nestovia_applied (script, hash) values ('upgrade/a-later-mend', 'done');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close_v2(h);
}

TEST(LaterStore, IsRefusedNamingTheReleaseItNeedsAndNothingIsWritten) {
    struct Case {
        const char* name;
        QStringList upgraded;  // the files the later release wrote its record into
    };
    const Case cases[] = {
        {"every file", {"BILLING.db", "BUILD_FILE.db", "PATIENT_DATA.db", "RADIOLOGY.db"}},
        {"one file, the rest restored from before", {"RADIOLOGY.db"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made and opened by this release first: its own level opens as it is.
        QTemporaryDir keep;
        const QString dir = keep.path();
        {
            support::TestDatabase db;
            EXPECT_NO_THROW(db.openAnother());
            for (const QString& f : QDir(db.dataDir()).entryList({QStringLiteral("*.db")}, QDir::Files))
                ASSERT_TRUE(QFile::copy(QDir(db.dataDir()).filePath(f), QDir(dir).filePath(f)));
        }
        for (const QString& f : c.upgraded) recordLaterRelease(QDir(dir).filePath(f));
        const QMap<QString, QByteArray> before = bytesOf(dir);

        db::EmbeddedOptions o;
        o.dataDir = dir;
        try {
            db::Connection::openEmbedded(o);
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("was upgraded by a later release of the program (0.3 at 5e1a7c0)")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("Open it with the release 0.3 at 5e1a7c0 or a later one.")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(dir))) << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(dir), before) << "nothing was written";
    }
}

}  // namespace
