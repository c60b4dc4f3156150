#pragma once
// The mends a store made by an earlier release of the stand-in needs to keep its meaning under
// this one: records the earlier release never kept, rebuilt from what it did keep.
#include <QString>
#include <QtGlobal>
#include <vector>

struct sqlite3;

namespace db::sqlite { class KeptStatements; }

namespace hospital {

// Runs each mend the store has no record of, once: in a transaction of its own with its record,
// logged under "nestovia.standin" with what it changed. A store made new by this start needs
// none: it only records them. Throws db::Error when a mend fails (nothing of it stays).
void upgradeStore(sqlite3* handle, bool fresh);

// What this release is called in what it tells (the version, and the build's commit when known).
QString releaseName();

// Refuses (db::Error, naming the release it needs; nothing is written) a store that a later
// release has upgraded past what this one knows: any of its files records a later level of the
// store. Run before anything is written to the store: it only reads, and a file that keeps no
// records yet counts as of no level.
void refuseLaterStore(sqlite3* handle);

// Makes every file keep the record of the store's level (before upgradeStore).
void keepLevelRecords(sqlite3* handle);

// The same refusal for a save on a connection opened before a later release raised the store:
// run under the save's write locks, before anything is written. Cheap while no other connection
// wrote the files since its last look (SQLite's data version of each file); the level is read
// again only in a file another connection wrote.
class LaterStoreCheck {
public:
    // On the statements the connection keeps: the check's statements are kept with them.
    explicit LaterStoreCheck(db::sqlite::KeptStatements& statements);
    void operator()();

private:
    struct File {
        QString version;   // the statement giving its data version
        QString level;     // the statement giving the level it records, and the release
        qint64 seen = -1;  // the data version at the last look
    };

    db::sqlite::KeptStatements& statements_;
    std::vector<File> files_;
};

}  // namespace hospital
