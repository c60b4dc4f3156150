#pragma once
// The charge-slip number and the small routines the request and charge entry shares: drawing the
// next number, the charge-slip work table, the account text, the already-charged warning, the
// main window's next-number label and the stock-card posting of a supply line.
#include <QString>
#include <functional>

namespace db { class Connection; class Error; }

// "C" + counter + "W" from RADIOLOGY..tbKRAVOPD; the table is left holding the next counter.
// Drawn inside a transaction, so two workstations never get the same number: a draw that meets
// another workstation's draw starts over with the new counter. Inside a caller's transaction it
// makes one attempt and leaves a conflict to the caller (see SaveUnderOneReference). Throws
// db::Error when the counter has no row or stays contended.
QString NextChargeSlipNumber();
QString NextChargeSlipNumber(db::Connection& connection);
// The number a counter value gives: 1221 -> "C1221W".
QString ChargeSlipNumberFor(qlonglong counter);
// Empties the current user's rows of the charge-slip work table REPORTS..tbChargeSlip.
void ClearChargeSlipWork();
// AccountNum + " - " + Company of the first account the key finds; empty when none.
QString GetAccountText(const QString& key);
// Warns ("WARNING!") when the patient already has a charge of this item; changes nothing.
void WarnIfAlreadyCharged(const QString& idNum, const QString& revenueID, const QString& itemCode,
                          const QString& itemName);
// Writes the counter of the next charge slip into the main window's label lblChargeslip.
void RefreshNextSlipLabel();
// Posts the stock card of one supply line through the drug component. stockLocation receives
// "CS" (location "233") or "PH".
void PostStockCard(QString& stockLocation, const QString& hospNum, const QString& idNum, const QString& itemCode,
                   const QString& refNum, double quantity, double amount, const QString& dosage,
                   const QString& locationID, const QString& roomID);

// True for the failures of a counter draw that another workstation caused (a busy database, or
// a counter changed since it was read): trying again is the cure.
bool IsCounterConflict(const db::Error& error);

// One save of charges, all or nothing: in one transaction, draws the next charge-slip number
// (unless `givenReference` is not empty, as an OR number is) and hands it to sendLines, which
// sends every line. A failing line rolls everything back, the counter included, and the error
// goes on to the caller. A draw that meets another workstation's starts the save over.
// Gives the reference the lines were saved under.
QString SaveUnderOneReference(db::Connection& connection, const QString& givenReference,
                              const std::function<void(const QString& reference)>& sendLines);
