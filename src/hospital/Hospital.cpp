#include "Hospital.h"
#include "StoreUpgrade.h"
#include "procedures/Stored.h"

#include "db/EmbeddedStore.h"
#include "db/EmbeddedStoreSettings.h"
#include "db/Error.h"
#include "db/Sqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QStandardPaths>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <cstdio>

namespace hospital {
namespace {

// Every database file keeps the record of the scripts that ran on the store, so a file knows what
// it holds whichever other file is lost or restored.
void keepRecords(sqlite3* h) {
    for (const QString& db : db::hospitalDatabases())
        db::sqlite::run(h, QStringLiteral("create table if not exists %1.nestovia_applied (script text primary key, hash text)").arg(db), {},
                        false);
}

// The scripts every database file has a record of, with the hash of what ran: a script counts
// only when every file holds the same hash for it.
QHash<QString, QString> appliedEverywhere(sqlite3* h) {
    QHash<QString, QString> applied;
    bool first = true;
    for (const QString& db : db::hospitalDatabases()) {
        const db::Recordset rows = db::sqlite::run(h, QStringLiteral("select script, hash from %1.nestovia_applied").arg(db), {}, true).rows;
        QHash<QString, QString> here;
        for (int r = 0; r < rows.recordCount(); ++r) here.insert(rows.cellText(r, 0), rows.cellText(r, 1));
        if (first) applied = std::move(here);
        else
            for (auto it = applied.begin(); it != applied.end();)
                it = here.value(it.key()) == it.value() ? std::next(it) : applied.erase(it);
        first = false;
    }
    return applied;
}

// Each script runs once per content: a schema file that changes runs again (its statements are
// "if not exists"). The script and its record are one transaction.
void applyScripts(sqlite3* h, const QString& folder) {
    QDir dir(QStringLiteral(":/hospital/") + folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const QHash<QString, QString> applied = appliedEverywhere(h);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("The script %1 cannot be read.").arg(name));
        const QByteArray body = f.readAll();
        const QString key = folder + QLatin1Char('/') + name;
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex());
        if (applied.value(key) == hash) continue;
        try {
            db::sqlite::runScript(h, QStringLiteral("begin; ") + QString::fromUtf8(body) + QStringLiteral("\n;"), QStringLiteral("The script ") + key);
            for (const QString& db : db::hospitalDatabases())
                db::sqlite::run(h, QStringLiteral("insert or replace into %1.nestovia_applied (script, hash) values (?, ?)").arg(db), {key, hash}, false);
            db::sqlite::run(h, QStringLiteral("commit"), {}, false);
        } catch (...) {
            try { db::sqlite::runScript(h, QStringLiteral("rollback"), key); } catch (const db::Error&) {}  // none was open
            throw;
        }
    }
}

}  // namespace

// ---- What the stand-in does beyond the server's documented procedures (see Extra)

namespace {

struct Named {
    const char* name;
    Extra extra;
};
constexpr Named kNames[] = {{"taken-unlisted", Extra::TakenLineUnlisted},
                            {"own-line", Extra::NumbersOwnLine},
                            {"give-back", Extra::CancellationGivesBack},
                            {"served-unlisted", Extra::ServedRequestUnlisted}};

std::atomic<unsigned>& leftOut() {
    static std::atomic<unsigned> mask{leftOutByEnvironment()};
    return mask;
}

}  // namespace

namespace {

// The names of NESTOVIA_STANDIN_WITHOUT, each with the extra it names (none for a name the stand-in
// does not know).
QList<std::pair<QString, std::optional<Extra>>> namesByEnvironment() {
    QList<std::pair<QString, std::optional<Extra>>> out;
    const QStringList names = qEnvironmentVariable("NESTOVIA_STANDIN_WITHOUT").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& given : names) {
        const QString name = given.trimmed();
        std::optional<Extra> extra;
        for (const Named& n : kNames)
            if (name == QLatin1String(n.name)) extra = n.extra;
        out.append({name, extra});
    }
    return out;
}

}  // namespace

unsigned leftOutByEnvironment() {
    unsigned mask = 0;
    for (const auto& [name, extra] : namesByEnvironment())
        if (extra) mask |= unsigned(*extra);
    return mask;
}

QString environmentProblem() {
    for (const auto& [name, extra] : namesByEnvironment()) {
        if (extra) continue;
        QStringList known;
        for (const Named& n : kNames) known << QString::fromLatin1(n.name);
        return QStringLiteral("NESTOVIA_STANDIN_WITHOUT names \"%1\", which the stand-in does not know: it knows %2.")
            .arg(name, known.join(QLatin1String(", ")));
    }
    return {};
}

bool does(Extra extra) { return (leftOut().load() & unsigned(extra)) == 0; }

unsigned setLeftOut(unsigned extras) { return leftOut().exchange(extras); }

void install(Data data) {
    describeServer();
    db::EmbeddedStoreSettings store;
    store.databases = {QStringLiteral("RADIOLOGY"), QStringLiteral("PATIENT_DATA"), QStringLiteral("BILLING"),
                       QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"),      QStringLiteral("PASSWORD"),
                       QStringLiteral("REPORTS"),   QStringLiteral("LABORATORY"),   QStringLiteral("CLINICAL_AREA")};
    // The files every save writes (requests and results, charges, the nursing stations' log).
    store.unmappedDatabases = {QStringLiteral("RADIOLOGY"), QStringLiteral("BILLING"), QStringLiteral("STATION")};
    store.prepare = [data](sqlite3* h, bool fresh) {
        // A store a later release upgraded is left as it is, byte for byte: this release would
        // write it wrongly. Nothing is written before.
        if (!fresh) refuseLaterStore(h);
        keepRecords(h);
        keepLevelRecords(h);
        applyScripts(h, QStringLiteral("schema"));
        // A store made by an earlier release gets what this one keeps that the earlier did not.
        upgradeStore(h, fresh);
        // Demo rows go only into a store made new by this start: never over a hospital's records.
        if (data == Data::Demo && fresh) applyScripts(h, QStringLiteral("demo"));
        // The record once kept only in the main file.
        db::sqlite::run(h, QStringLiteral("drop table if exists main.nestovia_applied"), {}, false);
        // What a save's procedures keep of its transaction (the numbers it listed).
        stored::keepListedPerTransaction(h);
    };
    // A workstation that opened the store before a later release raised it saves nothing into it.
    store.checkBeforeSave = [](db::sqlite::KeptStatements& statements) -> std::function<void()> {
        return [check = std::make_shared<LaterStoreCheck>(statements)] { (*check)(); };
    };
    db::setEmbeddedStore(std::move(store));
}

Data dataAskedBy(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--empty-store")) ? Data::SchemaOnly : Data::Demo;
}

int backupCommand(const QStringList& arguments) {
    QString target, dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--data") && i + 1 < arguments.size()) dataDir = arguments[++i];
        else if (target.isEmpty() && !arguments[i].startsWith(QLatin1String("--"))) target = arguments[i];
    }
    if (target.isEmpty()) {
        std::fprintf(stderr, "usage: nestovia --backup FOLDER [--data DATA-FOLDER]\n");
        return 2;
    }
    install(Data::SchemaOnly);  // the store's files: the hospital's databases
    try {
        db::store::backup(dataDir, target);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("The store in %s was copied to %s.\n", QDir::toNativeSeparators(dataDir).toLocal8Bit().constData(),
                QDir::toNativeSeparators(target).toLocal8Bit().constData());
    return 0;
}

}  // namespace hospital
