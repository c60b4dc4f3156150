// How the program is started: `nestovia --empty-store` on a new data folder, and a misspelt
// NESTOVIA_STANDIN_WITHOUT, which ends the start with a sentence, not a core dump.
#include "SafetyFixture.h"

#include <QFileInfo>
#include <QProcessEnvironment>

using namespace safety;

namespace {

// The program, on its own platform for no screen, its user data under `home` (where the store's
// folder is `home`/Nestovia/Nestovia).
struct Program {
    QTemporaryDir home;
    QProcess process;
    QString dataFolder() const { return home.path() + QStringLiteral("/Nestovia/Nestovia"); }

    void start(const QStringList& arguments, const QString& without = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("NESTOVIA_STANDIN_WITHOUT"));
        if (!without.isEmpty()) env.insert(QStringLiteral("NESTOVIA_STANDIN_WITHOUT"), without);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(NESTOVIA_PROGRAM_FILE), arguments);
        ASSERT_TRUE(process.waitForStarted(30000)) << process.errorString().toStdString();
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
};

}  // namespace

// A hospital starts its own store empty: the first start with --empty-store makes the store without
// the demo rows (the demo's nursing-station requests, its co-doctors); without the option, the
// same first start gives the demo data. (The store is made at the login, which needs a user's
// typing; the program's command line is read as main() reads it.)
TEST(StartOptions, EmptyStoreStartsTheStoreWithoutDemoRows) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "--empty-store" : "no option");
        Folder f;
        const QStringList arguments = empty ? QStringList{QStringLiteral("nestovia"), QStringLiteral("--empty-store")}
                                            : QStringList{QStringLiteral("nestovia")};
        hospital::install(hospital::dataAskedBy(arguments));
        auto c = openStore(f.path());
        if (empty) {
            EXPECT_EQ(count(*c, "STATION..tbNurseRequest"), 0);
            EXPECT_EQ(count(*c, "BUILD_FILE..tbCoDoctor"), 0);
        } else {
            EXPECT_GT(count(*c, "STATION..tbNurseRequest"), 0);
            EXPECT_GT(count(*c, "BUILD_FILE..tbCoDoctor"), 0);
        }
        EXPECT_EQ(count(*c, "RADIOLOGY..tbKRAVOPD"), 1) << "the schema's own rows are there";
        // A later start without the option gives the store it found no demo rows.
        c.reset();
        hospital::install(hospital::Data::Demo);
        if (empty) {
            EXPECT_EQ(count(*openStore(f.path()), "STATION..tbNurseRequest"), 0);
        }
    }
}

// A name the stand-in does not know among what it is told to leave out: the program says so and
// which names it knows, and ends with an exit code (no signal, no core), before it makes a store.
TEST(StartOptions, AMisspeltStandInSettingEndsTheStartWithASentence) {
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--empty-store")},
                                         QStringList{QStringLiteral("--backup"), QStringLiteral("/nonexistent/target")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        Program program;
        program.start(arguments, QStringLiteral("own-line, taken-unlistd"));
        ASSERT_TRUE(program.process.waitForFinished(60000));
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(program.process.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String("\"taken-unlistd\""))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String("taken-unlisted, own-line, give-back, served-unlisted"))) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(program.dataFolder())) << "no store is made";
    }
}
