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

// What the stand-in's procedures do beyond what the hospital's server is documented to do: each
// is a guarantee the program leans on where the server gives it, and the server may not. The
// stand-in leaves out those named in NESTOVIA_STANDIN_WITHOUT (a comma list of the names below),
// or by setLeftOut, to run the program as it meets a server that does less (with
// NESTOVIA_STANDIN_PROFILE=server too).
enum class Extra : unsigned {
    // "taken-unlisted": a line taken over into requests leaves the lines of its O.R. or assessment
    // number (spMRI_ListOutExams, spRadio_ListOutExams) and the cash list (spRadio_CashList).
    TakenLineUnlisted = 1u << 0,
    // "own-line": an unpaid take-over marks the line of the assessment whose lines the save read in
    // its transaction, not another pending line of the patient and examination.
    NumbersOwnLine = 1u << 1,
    // "give-back": a cancelled line puts its cash item back on the cash list and its ward request
    // back to pending.
    CancellationGivesBack = 1u << 2,
    // "served-unlisted": a served ward request leaves the patient's requests
    // (spOB_NurseRequestByIdNum).
    ServedRequestUnlisted = 1u << 3,
};
bool does(Extra extra);
// Leaves out the extras of the mask (Extra values or'ed; 0: none) from now on, whatever the
// environment says; gives the mask left out before.
unsigned setLeftOut(unsigned extras);
// The mask of the environment's NESTOVIA_STANDIN_WITHOUT (the names the stand-in knows).
unsigned leftOutByEnvironment();
// What is wrong with NESTOVIA_STANDIN_WITHOUT, as a sentence (a name the stand-in does not know),
// or empty: the program and its backup command say it and end before they open anything.
QString environmentProblem();

// The data a new store starts with, as the program's command line asks: `--empty-store` (a
// hospital's own store) starts it without the demo rows.
Data dataAskedBy(const QStringList& arguments);

// The program's backup command: `nestovia --backup FOLDER [--data DATA-FOLDER]` copies every file
// of the embedded store at one instant into the new FOLDER (the data folder defaults to the
// program's own). Gives the exit code: 0 when the copy is complete.
int backupCommand(const QStringList& arguments);

}  // namespace hospital
