#pragma once
// What the embedded store holds and does beyond the platform's own work: given once, before the
// first embedded connection opens, by the layer that stands in for the hospital's databases
// (hospital::install). The platform knows no database by name.
#include <QStringList>
#include <functional>

struct sqlite3;

namespace db {

namespace sqlite { class KeptStatements; }

struct EmbeddedStoreSettings {
    // The hospital databases: one file each (store::fileNameOf), attached under these names.
    QStringList databases;
    // Those read through the page cache only, never through a memory map: the files every save
    // writes. A map is dropped whole whenever another connection wrote its file, and a save would
    // drop it and fault it in again under its locks each time (see the design notes).
    QStringList unmappedDatabases;
    // Run on every connection once its files are attached, before anything else; `fresh`: the
    // files were just made (a store being built). Makes the schema, and may refuse the store (by
    // throwing db::Error) before anything is written to it.
    std::function<void(sqlite3* handle, bool fresh)> prepare;
    // Made for every connection after `prepare` (not for a store being built), on the statements
    // the connection keeps: what runs at the start of each of its saves, under the save's write
    // locks and before anything is written. It throws db::Error to refuse the save, and nothing of
    // the save is written then.
    std::function<std::function<void()>(sqlite::KeptStatements& statements)> checkBeforeSave;
};

// Replaces the settings; embedded connections opened from then on follow them.
void setEmbeddedStore(EmbeddedStoreSettings settings);
const EmbeddedStoreSettings& embeddedStore();

// The hospital databases (embeddedStore().databases).
const QStringList& hospitalDatabases();

}  // namespace db
