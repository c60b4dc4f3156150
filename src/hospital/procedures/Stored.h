#pragma once
// What the stand-in's procedures share: the most rows a list procedure gives, and a moment in the
// form the stand-in stores it ("yyyy-MM-dd HH:mm:ss").
#include "db/Procedures.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

// The stand-in's own messages ("nestovia.standin"): what it mends in a store made by an earlier
// release, and the records it leaves alone rather than write over another's.
Q_DECLARE_LOGGING_CATEGORY(logStandIn)

namespace hospital::stored {

inline constexpr int kListLimit = 500;
inline QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// The server's now, stored.
inline QString now() { return stamp(db::serverNow()); }
// A patient's names as one text, "LAST, FIRST MIDDLE", of a row with LastName, FirstName and
// MiddleName: for telling whether two records name the same patient.
inline constexpr const char* kFullName =
    "trim(ifnull(trim(LastName), '') || ', ' || ifnull(trim(FirstName), '') || ' ' || ifnull(trim(MiddleName), ''))";

// What the saved line says of the cash item it was assessed for, beyond patient and examination.
struct CashItemHint {
    QString doctorId;
    double quantity = 0, amount = 0;
};
// A section's examination saved as a request line takes the cash item it was paid or assessed
// for off the cash list: under an OR reference the OR's pending line of that examination,
// otherwise the patient's pending unpaid line of it of the assessment whose lines the save listed
// in its transaction (the procedures are not given the assessment number; the program reads the
// number's lines in its save before it sends them), then the one that agrees most with the saved
// line (its doctor, quantity and amount), the oldest of those. Without the own-line extra (see
// hospital::Extra) the listed number is not looked at, as on a server that takes by patient and
// examination. Nothing when there is none.
void takeCashItem(const db::ProcCall& c, qlonglong requestNum, const QString& hospNum, const QString& code,
                  const QString& reference, const CashItemHint& hint);
// The numbers whose lines a list procedure gave in the save (a transaction holding the write
// locks) now open on the call's connection: "\x1fA24-00320\x1f...", upper case; empty when none.
// Kept by rememberListed, forgotten when the transaction commits or rolls back (the hooks
// keepListedPerTransaction sets on each of the stand-in's connections).
void rememberListed(const db::ProcCall& c, const QString& number);
QString listedInTransaction(const db::ProcCall& c);
void keepListedPerTransaction(sqlite3* handle);
// A cancelled request line gives back the cash item it took: pending in the cash list again.
// False when it had taken none.
bool giveBackCashItem(const db::ProcCall& c, const QVariant& requestNum);

}  // namespace hospital::stored
