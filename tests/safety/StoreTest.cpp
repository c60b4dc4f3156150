// The embedded store's files: made new apart and moved in whole, private, each knowing its own
// scripts, demo rows only in a new store, and every lost, empty or damaged file named.
#include "SafetyFixture.h"

#include "cash/WalkInPatients.h"
#include "charges/ChargePosting.h"
#include "db/EmbeddedStoreSettings.h"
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

// A walk-in's registration writes her into PATIENT_DATA and her town from BUILD_FILE in one
// statement: with only PATIENT_DATA.db damaged (the pages of the walk-ins' register; its index
// stays whole, so her number is drawn as ever), the message names that file alone.
TEST(Store, ADamagedFileIsNamedAloneAmongTheFilesItsStatementWrites) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    QList<qlonglong> pages;
    qlonglong pageSize = 0;
    {
        auto c = support::openStandIn(f.path());
        for (db::Recordset rs = c->open(db::sql("select pageno from dbstat('PATIENT_DATA') where name = 'tbCashPatient'")); !rs.eof(); rs.moveNext())
            pages << rs.integer(QStringLiteral("pageno"));
        pageSize = c->open(db::sql("pragma PATIENT_DATA.page_size")).integer(QStringLiteral("page_size"));
    }
    ASSERT_FALSE(pages.isEmpty());
    QFile file(f.file("PATIENT_DATA.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    for (const qlonglong page : pages) {
        file.seek((page - 1) * pageSize);
        file.write(QByteArray(int(pageSize), '\xA5'));
    }
    file.close();

    auto c = openStore(f.path());
    cash::WalkInRecord someone;
    someone.LastName = QStringLiteral("DELA CRUZ");
    someone.FirstName = QStringLiteral("MARIA");
    someone.Age = QStringLiteral("30");
    someone.Sex = QStringLiteral("F");
    try {
        cash::WalkInPatients(*c).Register(someone);
        ADD_FAILURE() << "registered into a damaged file without a fault";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Damaged) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(f.file("PATIENT_DATA.db")))) << e.message().toStdString();
        for (const QString& name : kDatabaseFiles) {
            if (name == QLatin1String("PATIENT_DATA.db")) continue;
            EXPECT_FALSE(e.message().contains(name)) << e.message().toStdString();
        }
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

// What `nestovia --empty-store` asks for: the store made without the demo rows stays without them.
TEST(Store, AHospitalStartsItsOwnStoreWithoutDemoRows) {
    Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    openStore(f.path());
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

// The files the section's saves write are read through the page cache, never through a map:
// another workstation's save drops a file's map whole, and the next save would fault its pages in
// again under its locks. The patient files, which the pick lists typed into read and these saves
// leave alone, keep their map.
TEST(Store, TheFilesTheSavesWriteAreReadThroughThePageCacheThePatientFilesThroughAMap) {
    Folder f;
    hospital::install(hospital::Data::Demo);
    auto saver = openStore(f.path());
    auto other = openStore(f.path());
    // SQLite's data version of a file, as another connection sees it, changes when a save wrote it.
    const auto versions = [&] {
        QMap<QString, qlonglong> out;
        for (const QString& database : db::hospitalDatabases())
            out[database] = other->open(db::sql(QStringLiteral("pragma %1.data_version").arg(database))).integer(QStringLiteral("data_version"));
        return out;
    };
    const QMap<QString, qlonglong> before = versions();
    for (const bool cash : {false, true}) {
        charges::ChargeTarget t;
        t.patient = charges::ChargeTarget::Patient::Out;
        t.patientNumber = QStringLiteral("OPD2501-0099");
        t.hospitalNumber = QStringLiteral("H003");
        t.user = QStringLiteral("E1001");
        t.section = QStringLiteral("WC");
        t.room = QStringLiteral("OPD");
        if (cash) t.orNumber = QStringLiteral("OR0077");
        charges::ChargeItem line;
        line.department = QStringLiteral("WC");
        line.code = QStringLiteral("WC001");
        line.exam = QStringLiteral("PELVIC ULTRASOUND (OBSTETRIC)");
        line.quantity = Decimal::whole(1);
        line.amount = Money::fromCentavos(150000);
        line.films = QStringList(7, QString());
        charges::ChargePosting posting(*saver, t);
        cash ? posting.saveCashLines({line}) : posting.saveOutPatientLines({line});
    }
    const QMap<QString, qlonglong> after = versions();
    QStringList written;
    for (const QString& database : db::hospitalDatabases())
        if (after[database] != before[database]) written << database;
    EXPECT_FALSE(written.isEmpty());
    const auto mapOf = [&](const QString& database) {
        return saver->open(db::sql(QStringLiteral("pragma %1.mmap_size").arg(database))).integer(QStringLiteral("mmap_size"));
    };
    for (const QString& database : written) EXPECT_EQ(mapOf(database), 0) << database.toStdString() << " is written by a save";
    EXPECT_FALSE(written.contains(QStringLiteral("PATIENT_DATA")));
    EXPECT_GT(mapOf(QStringLiteral("PATIENT_DATA")), 0);
}
