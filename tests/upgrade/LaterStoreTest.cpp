// A store that a later release upgraded past what this release knows is refused when it is
// opened, naming the release it needs, and nothing of it is written; a workstation that opened it
// before saves nothing into it.
#include "db/Connection.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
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

void rawExec(const QString& file, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close_v2(h);
}

TEST(LaterStore, IsRefusedNamingTheReleaseItNeedsAndNothingIsWritten) {
    struct Case {
        const char* name;
        QStringList upgraded;                       // the files the later release wrote its record into
        std::function<void(const QString&)> also;  // what else the folder is like
    };
    const QStringList every{"BILLING.db", "BUILD_FILE.db", "PATIENT_DATA.db", "RADIOLOGY.db"};
    const Case cases[] = {
        {"every file", every, {}},
        {"one file, the rest restored from before", {"RADIOLOGY.db"}, {}},
        {"the main file emptied", every, [](const QString& dir) { QFile(QDir(dir).filePath("nestovia.db")).resize(0); }},
        {"the main file lost", every, [](const QString& dir) { QFile::remove(QDir(dir).filePath("nestovia.db")); }},
        {"a file restored from before it kept any record", {"RADIOLOGY.db"},
         [](const QString& dir) { rawExec(QDir(dir).filePath("REPORTS.db"), "drop table nestovia_applied; drop table nestovia_level"); }},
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
        if (c.also) c.also(dir);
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

// A workstation logged in before a later release raised the store saves nothing into it, by any
// road a save takes: a transaction of several statements, a procedure called on its own, a lone
// statement. Another workstation's saves before (of this release) change nothing for it.
TEST(LaterStore, AWorkstationOpenedBeforeTheRaiseSavesNothingAndSaysWhichReleaseItNeeds) {
    struct Case {
        const char* name;
        std::function<void(db::Connection&)> save;
    };
    const Case cases[] = {
        {"a transaction",
         [](db::Connection& c) {
             db::Transaction t(c);
             c.execute(db::sql(QStringLiteral("update RADIOLOGY..tbKRAVOPD set CSlip = CSlip + 1")));
             c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum) values ('W1005', '1')")));
             t.commit();
         }},
        {"a procedure on its own",
         [](db::Connection& c) {
             c.execute(db::proc(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {QStringLiteral("W1005"), QString(), QStringLiteral("SAVE RESULT; HOSPNUM:1")}));
         }},
        {"a lone statement",
         [](db::Connection& c) { c.execute(db::sql(QStringLiteral("update RADIOLOGY..tbKRAVOPD set CSlip = CSlip + 1"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestDatabase db;
        auto workstation = db.openAnother();
        auto other = db.openAnother();
        // Saves of this release, here and at another workstation, go through.
        ASSERT_NO_THROW(c.save(*workstation));
        ASSERT_NO_THROW(c.save(*other));
        ASSERT_NO_THROW(c.save(*workstation));

        for (const QString& f : QDir(db.dataDir()).entryList({QStringLiteral("*.db")}, QDir::Files))
            if (f != QLatin1String("nestovia.db")) recordLaterRelease(QDir(db.dataDir()).filePath(f));
        const QMap<QString, QByteArray> before = bytesOf(db.dataDir());
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            try {
                c.save(*workstation);
                ADD_FAILURE() << "saved";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.message().contains(QLatin1String("was upgraded by a later release of the program (0.3 at 5e1a7c0) since "
                                                               "this workstation opened it")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QLatin1String("nothing was saved"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QLatin1String("with the release 0.3 at 5e1a7c0 or a later one"))) << e.message().toStdString();
                EXPECT_FALSE(db::triedAgain(e)) << "not a busy store: trying again cannot help";
            }
            EXPECT_EQ(bytesOf(db.dataDir()), before) << "nothing was written";
        }
        // A new login is refused as well.
        EXPECT_THROW(db.openAnother(), db::Error);
    }
}

}  // namespace

namespace {

// A store whose files record the level only among the records of nestovia_applied (as the release
// before nestovia_level left it) opens, and every file then keeps the level in its own table too.
TEST(StoreLevel, AStoreRecordingItsLevelOnlyAmongTheRecordsGetsItsOwnTable) {
    QTemporaryDir keep;
    const QString dir = keep.path();
    {
        support::TestDatabase db;
        for (const QString& f : QDir(db.dataDir()).entryList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(db.dataDir()).filePath(f), QDir(dir).filePath(f)));
    }
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files).filter(QRegularExpression(QStringLiteral("^(?!nestovia)")));
    ASSERT_EQ(files.size(), 9);
    for (const QString& f : files) rawExec(QDir(dir).filePath(f), "drop table nestovia_level");
    db::EmbeddedOptions o;
    o.dataDir = dir;
    ASSERT_NO_THROW(db::Connection::openEmbedded(o));
    for (const QString& f : files) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(QDir(dir).filePath(f)).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // The level the file's records hold (this release's, left as it made the store).
        ASSERT_EQ(sqlite3_prepare_v2(h, "select (select level from nestovia_level), "
                                        "(select hash from nestovia_applied where script = 'store/level')", -1, &st, nullptr),
                  SQLITE_OK)
            << f.toStdString();
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << f.toStdString();
        EXPECT_GE(sqlite3_column_int(st, 1), 1) << f.toStdString();
        EXPECT_EQ(sqlite3_column_type(st, 0), SQLITE_INTEGER) << f.toStdString();
        EXPECT_EQ(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)) << f.toStdString();
        sqlite3_finalize(st);
        sqlite3_close_v2(h);
    }
}

}  // namespace
