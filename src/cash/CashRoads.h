#pragma once
// The main window's road to a cash request ("Cash Patient Entry"): the pending cash list, then
// the choice of the item's patient, which opens the cash request entry.
class QWidget;

namespace cash {

// Shows the cash list; a chosen item goes on to the patient selection. `parent` is the main window.
void RunCashPatientEntry(QWidget* parent = nullptr);

}  // namespace cash
