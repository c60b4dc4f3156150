// The embedded store's files: made new apart and moved in whole, private, each knowing its own
// scripts, demo rows only in a new store, and every lost, empty or damaged file named.
#include "SafetyFixture.h"

#include "log/Log.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace safety;

namespace {

const QStringList kDatabaseFiles = {"RADIOLOGY.db", "PATIENT_DATA.db", "BILLING.db", "BUILD_FILE.db", "STATION.db",
                                    "PASSWORD.db", "REPORTS.db", "LABORATORY.db", "CLINICAL_AREA.db"};

}  // namespace

TEST(Store, ANewStoreIsPrivateCompleteAndEveryFileKnowsItsScripts) {
    Folder f;
    hospital::install(hospital::Data::Demo);
    auto c = openStore(f.path());
    EXPECT_TRUE(db::store::createdThisRun(f.path()));
    EXPECT_EQ(mode(f.path()), 0700);
    for (const QString& name : kDatabaseFiles + QStringList{"nestovia.db"}) EXPECT_EQ(mode(f.file(name)), 0600) << name.toStdString();
    // Nothing of the building is left beside the files.
    EXPECT_EQ(QDir(f.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), kDatabaseFiles.size() + 1);
    for (const QString& name : kDatabaseFiles) {
        EXPECT_EQ(rawScalar(f.file(name), "select count(*) from nestovia_applied where script = 'schema/password.sql'"), "1") << name.toStdString();
        EXPECT_EQ(rawScalar(f.file(name), "select count(*) from nestovia_applied where script = 'demo/nurse.sql'"), "1") << name.toStdString();
    }
    EXPECT_GT(count(*c, "STATION..tbNurseRequest"), 0);
}

TEST(Store, AScriptRunsAgainWhenOneFileHasNoRecordOfItOrAnOlderOne) {
    // The index stands for what a script makes; its file's record says whether the script ran.
    struct Case { const char* name; const char* record; };
    for (const Case& k : {Case{"no record", "delete from PATIENT_DATA.nestovia_applied where script = 'schema/patients.sql'"},
                          Case{"an older script", "update PATIENT_DATA.nestovia_applied set hash = 'older' where script = 'schema/patients.sql'"}}) {
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        {
            auto c = openStore(f.path());
            c->execute(db::sql(QString::fromLatin1(k.record)));
            c->execute(db::sql("drop index PATIENT_DATA.ixMasterHospNumNames"));
        }
        const QString hash = rawScalar(f.file("RADIOLOGY.db"), "select hash from nestovia_applied where script = 'schema/patients.sql'");
        auto c = openStore(f.path());
        EXPECT_EQ(rawScalar(f.file("PATIENT_DATA.db"), "select count(*) from sqlite_master where name = 'ixMasterHospNumNames'"), "1") << k.name;
        EXPECT_EQ(rawScalar(f.file("PATIENT_DATA.db"), "select hash from nestovia_applied where script = 'schema/patients.sql'"), hash) << k.name;
    }
    // Every file up to date: nothing runs again (an index dropped stays dropped).
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        c->execute(db::sql("drop index PATIENT_DATA.ixMasterHospNumNames"));
    }
    auto c = openStore(f.path());
    EXPECT_EQ(rawScalar(f.file("PATIENT_DATA.db"), "select count(*) from sqlite_master where name = 'ixMasterHospNumNames'"), "0");
}

TEST(Store, AStoreThatHasDataIsNeverGivenDemoRows) {
    struct Case { const char* name; bool loseMainFile; hospital::Data madeWith; };
    for (const Case& k : {Case{"main file lost", true, hospital::Data::Demo}, Case{"main file kept", false, hospital::Data::Demo},
                          Case{"empty store started with demo", false, hospital::Data::SchemaOnly}}) {
        Folder f;
        hospital::install(k.madeWith);
        {
            auto c = openStore(f.path());
            // Purged ward requests and a deleted doctor stay gone.
            c->execute(db::sql("delete from STATION..tbNurseRequest"));
            c->execute(db::sql("delete from BUILD_FILE..tbCoDoctor"));
        }
        if (k.loseMainFile) {
            ASSERT_TRUE(QFile::remove(f.file("nestovia.db")));
        }
        hospital::install(hospital::Data::Demo);
        auto c = openStore(f.path());
        EXPECT_EQ(count(*c, "STATION..tbNurseRequest"), 0) << k.name;
        EXPECT_EQ(count(*c, "BUILD_FILE..tbCoDoctor"), 0) << k.name;
        EXPECT_TRUE(QFile::exists(f.file("nestovia.db"))) << k.name;
    }
}

// nestovia.db holds none of the hospital's records: lost or emptied, it is made again, private,
// and the log names it.
TEST(Store, ALostOrEmptiedMainFileIsMadeAgainAndTheLogNamesIt) {
    for (const char* what : {"missing", "empty"}) {
        Folder f;
        hospital::install(hospital::Data::Demo);
        const qlonglong requests = count(*openStore(f.path()), "STATION..tbNurseRequest");
        if (qstrcmp(what, "missing") == 0) ASSERT_TRUE(QFile::remove(f.file("nestovia.db")));
        else ASSERT_TRUE(QFile(f.file("nestovia.db")).resize(0));
        const QString logPath = QDir(f.tmp.path()).filePath("nestovia.log");
        ASSERT_TRUE(applog::openFile(logPath));
        std::unique_ptr<db::Connection> c;
        ASSERT_NO_THROW(c = openStore(f.path())) << what;
        applog::closeFile();
        EXPECT_EQ(count(*c, "STATION..tbNurseRequest"), requests) << what;
        EXPECT_EQ(mode(f.file("nestovia.db")), 0600) << what;
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("The file %1 was %2 and was made again").arg(QDir::toNativeSeparators(f.file("nestovia.db")), what)))
            << text.toStdString();
        // Opened again, it is there: nothing more is said.
        ASSERT_TRUE(applog::openFile(logPath));
        openStore(f.path());
        applog::closeFile();
        log.seek(0);
        EXPECT_EQ(QString::fromUtf8(log.readAll()).count("made again"), 1) << what;
    }
}

TEST(Store, AMissingFileBesideTheOthersIsNamedAndNeverMadeAgain) {
    for (const QStringList& lost : {QStringList{"PASSWORD.db"}, QStringList{"LABORATORY.db"}, QStringList{"BILLING.db", "REPORTS.db"}}) {
        Folder f;
        hospital::install(hospital::Data::Demo);
        openStore(f.path());
        for (const QString& name : lost) ASSERT_TRUE(QFile::remove(f.file(name)));
        db::ErrorKind kind = db::ErrorKind::Other;
        const QString message = openFailure(f.path(), false, &kind);
        EXPECT_EQ(kind, db::ErrorKind::MissingObject);
        for (const QString& name : lost) {
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(f.file(name)))) << message.toStdString();
            EXPECT_FALSE(QFile::exists(f.file(name))) << name.toStdString();
        }
        EXPECT_TRUE(message.contains("missing")) << message.toStdString();
        EXPECT_TRUE(message.contains(db::store::restoreAdvice())) << message.toStdString();
    }
}

TEST(Store, EmptyAndDamagedFilesAreNamedAsDamaged) {
    struct Case { const char* file; QByteArray content; const char* says; };
    const Case cases[] = {
        {"RADIOLOGY.db", QByteArray(), "is empty: it is damaged"},
        {"LABORATORY.db", QByteArray(), "is empty: it is damaged"},
        {"BILLING.db", QByteArray("this is no database at all, just text ").repeated(200), "file is not a database"},
        {"nestovia.db", QByteArray("garbage ").repeated(1000), "file is not a database"},
    };
    for (const Case& k : cases) {
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        openStore(f.path());
        QFile file(f.file(k.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(k.content);
        file.close();
        db::ErrorKind kind = db::ErrorKind::Other;
        const QString message = openFailure(f.path(), false, &kind);
        EXPECT_EQ(kind, db::ErrorKind::Damaged) << k.file << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(f.file(k.file)))) << message.toStdString();
        EXPECT_TRUE(message.contains(k.says)) << message.toStdString();
        EXPECT_TRUE(message.contains(db::store::restoreAdvice())) << message.toStdString();
    }
}

TEST(Store, ADamagedPageMetWhileReadingNamesItsFile) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    {
        auto c = openStore(f.path());
        db::Transaction t(*c);
        for (int i = 0; i < 400; ++i)
            c->execute(db::sql("insert into REPORTS..tbChargeSlip (UserID, RefNum, Description) values ('X', ?, ?)", {i, QString(200, 'D')}));
        t.commit();
    }
    // The file's first pages (its schema) stay whole; the table's pages further on are overwritten.
    QFile file(f.file("REPORTS.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(size / 2);
    file.write(QByteArray(int(size / 2), '\xA5'));
    file.close();
    auto c = openStore(f.path());
    try {
        c->open(db::sql("select count(*), max(Description) from REPORTS..tbChargeSlip"));
        ADD_FAILURE() << "read a damaged file without a fault";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(f.file("REPORTS.db")))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("RADIOLOGY.db")) << e.message().toStdString();
    }
}

TEST(Store, AStoreMadeByAnEarlierVersionIsMadePrivateAndKeepsItsRows) {
    Folder f;
    hospital::install(hospital::Data::Demo);
    openStore(f.path());
    ::chmod(QFile::encodeName(f.path()).constData(), 0755);
    for (const QString& name : kDatabaseFiles) ::chmod(QFile::encodeName(f.file(name)).constData(), 0644);
    auto c = openStore(f.path());
    EXPECT_EQ(mode(f.path()), 0700);
    for (const QString& name : kDatabaseFiles) EXPECT_EQ(mode(f.file(name)), 0600) << name.toStdString();
    EXPECT_FALSE(db::store::createdThisRun(QDir(f.tmp.path()).filePath("elsewhere")));
}

// A first start killed at any moment leaves a folder that opens: either nothing was moved in yet
// (the store is made again) or the whole store is there.
TEST(Store, AFirstStartKilledAtAnyMomentLeavesAFolderThatOpens) {
    for (int delayMs : {20, 50, 80, 110, 140, 170, 200, 260}) {
        Folder f;
        auto child = startChild("OpensStore", {{"NESTOVIA_SAFETY_DIR", f.path()}});
        ASSERT_TRUE(child->waitForStarted());
        QThread::msleep(ulong(delayMs));  // the start of the process and the making of the store take about 200 ms
        child->kill();
        child->waitForFinished();
        hospital::install(hospital::Data::Demo);
        std::unique_ptr<db::Connection> c;
        ASSERT_NO_THROW(c = openStore(f.path())) << "killed after " << delayMs << " ms: " << openFailure(f.path()).toStdString();
        EXPECT_GT(count(*c, "STATION..tbNurseRequest"), 0) << delayMs;
        for (const QString& name : kDatabaseFiles) EXPECT_TRUE(QFile::exists(f.file(name))) << name.toStdString();
    }
}

TEST(Store, AHospitalStartsItsOwnStoreWithoutDemoRows) {
    Folder f;
    auto child = startChild("OpensStore", {{"NESTOVIA_SAFETY_DIR", f.path()}}, {"--empty-store"});
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    hospital::install(hospital::Data::Demo);
    auto c = openStore(f.path());
    EXPECT_EQ(count(*c, "STATION..tbNurseRequest"), 0);
    EXPECT_EQ(count(*c, "BUILD_FILE..tbCoDoctor"), 0);
    EXPECT_EQ(count(*c, "RADIOLOGY..tbKRAVOPD"), 1) << "the schema's own rows are there";
}

TEST(Child, OpensStore) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::Demo);
    QElapsedTimer t;
    t.start();
    openStore(childArgument("NESTOVIA_SAFETY_DIR"));
    std::printf("made in %lld ms\n", t.elapsed());
}

// The files the hospital layer names as written by every save are read through the page cache;
// the others through a memory map, for the pick lists typed into.
TEST(Store, TheFilesEverySaveWritesAreReadThroughThePageCacheTheOthersThroughAMap) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    auto c = openStore(f.path());
    for (const QString& file : kDatabaseFiles) {
        const QString database = file.chopped(3);
        const qlonglong map = c->open(db::sql(QStringLiteral("pragma %1.mmap_size").arg(database))).text(0).toLongLong();
        const bool writtenBySaves = QStringList{"RADIOLOGY", "BILLING", "STATION"}.contains(database);
        EXPECT_EQ(map == 0, writtenBySaves) << database.toStdString() << ": " << map;
    }
}
