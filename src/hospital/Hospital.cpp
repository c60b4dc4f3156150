#include "Hospital.h"

#include "db/Error.h"
#include "db/Procedures.h"
#include "db/Sqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace hospital {
namespace {

// Each script runs once per content: a schema file that changes runs again (its statements are
// "if not exists"), a demo file runs once (its rows are inserted "or ignore").
void applyScripts(sqlite3* h, const QString& folder) {
    QDir dir(QStringLiteral(":/hospital/") + folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("The script %1 cannot be read.").arg(name));
        const QByteArray body = f.readAll();
        const QString key = folder + QLatin1Char('/') + name;
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex());
        auto seen = db::sqlite::run(h, QStringLiteral("select hash from main.nestovia_applied where script = ?"), {key}, true).rows;
        if (!seen.isEmpty() && seen.text(0) == hash) continue;
        if (folder == QLatin1String("demo") && !seen.isEmpty()) continue;
        db::sqlite::runScript(h, QStringLiteral("begin; ") + QString::fromUtf8(body) + QStringLiteral("\n; commit;"), QStringLiteral("The script ") + key);
        db::sqlite::run(h, QStringLiteral("insert or replace into main.nestovia_applied (script, hash) values (?, ?)"), {key, hash}, false);
    }
}

}  // namespace

void install(Data data) {
    db::setEmbeddedInitializer([data](sqlite3* h, bool fresh) {
        db::sqlite::run(h, QStringLiteral("create table if not exists main.nestovia_applied (script text primary key, hash text)"), {}, false);
        applyScripts(h, QStringLiteral("schema"));
        // Demo files added by a later version reach an existing database too.
        if (data == Data::Demo) applyScripts(h, QStringLiteral("demo"));
        (void)fresh;
    });
}

}  // namespace hospital
