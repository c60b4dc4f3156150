#pragma once
// The main window's road of one out-patient charge ("Charge Patient Entry"): the out-patient is
// picked from the patient search's list and checked (closed bill, personal account, revoked
// registration); an accepted one is charged in the out-patient request entry.
#include <QString>
#include <functional>

class QWidget;
namespace charges { struct CashHandOver; }

namespace requests {

// The cash patient entry that the personal-account refusal sends the user to; set by the shell.
void setCashPatientEntry(std::function<void(QWidget* parent)> open);
// An in-patient's cash request: the out-patient request entry, filled from the hand-over
// (caption, patient, O.R. or assessment number and lines), shown modally.
void RunInPatientCashRequest(QWidget* parent, const charges::CashHandOver& handOver);

// Runs the road; `parent` is the main window.
void RunOutPatientChargeCheck(QWidget* parent = nullptr);
// Opens the in-patient request entry, empty.
void RunInPatientEntry(QWidget* parent = nullptr);

}  // namespace requests
