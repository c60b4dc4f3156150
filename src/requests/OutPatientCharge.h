#pragma once
// The main window's road of one out-patient charge ("Charge Patient Entry"): the out-patient is
// picked from the patient search's list and checked (closed bill, personal account, revoked
// registration); an accepted one is charged in the out-patient request entry.
#include <QString>

class QWidget;

namespace requests {

// True when the registration exists and is not revoked (OPDStatus "R").
bool IsRegistrationActive(const QString& opdNumber);
// Runs the road; `parent` is the main window.
void RunOutPatientChargeCheck(QWidget* parent = nullptr);
// Opens the in-patient request entry, empty.
void RunInPatientEntry(QWidget* parent = nullptr);

}  // namespace requests
