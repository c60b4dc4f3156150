#pragma once

// The embedded stand-in of the hospital databases: the schema and demo data of every database,
// created on first use, and the stored procedures, which register themselves.
#include <QStringList>

namespace hospital {

enum class Data { SchemaOnly, Demo };

// Makes every embedded connection opened from now on carry the hospital's databases and schema,
// and the demo data when asked: demo rows go only into a store created new, never into one that
// exists. Run once, before the first connection.
void install(Data data = Data::Demo);

// Tells the embedded backend how the hospital's own server answers (what a server-shaped
// connection gives the program); install() does it.
void describeServer();

// The program's backup command: `nestovia --backup FOLDER [--data DATA-FOLDER]` copies every file
// of the embedded store at one instant into the new FOLDER (the data folder defaults to the
// program's own). Gives the exit code: 0 when the copy is complete.
int backupCommand(const QStringList& arguments);

}  // namespace hospital
