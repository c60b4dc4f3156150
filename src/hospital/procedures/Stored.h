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
// otherwise the patient's pending unpaid line of it that agrees most with the saved line (its
// doctor, quantity and amount), the oldest of those. The procedures are not given the assessment
// number: of two assessments alike in all of these the oldest is taken, whichever was saved (the
// program's save sees its own line still pending and refuses). Nothing when there is none.
void takeCashItem(const db::ProcCall& c, qlonglong requestNum, const QString& hospNum, const QString& code,
                  const QString& reference, const CashItemHint& hint);
// A cancelled request line gives back the cash item it took: pending in the cash list again.
// False when it had taken none.
bool giveBackCashItem(const db::ProcCall& c, const QVariant& requestNum);

}  // namespace hospital::stored
