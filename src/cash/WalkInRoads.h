#pragma once
// The roads into the walk-in windows, for the shell and the windows of other folders.
class QWidget;

namespace cash {

// Shows "Walk-In Patient Entry" modally; true when a walk-in was registered (its NewEntry).
bool ShowWalkInRegistration(QWidget* parent);
// Shows "Update Walk-In File" modally.
void ShowWalkInUpdate(QWidget* parent);

}  // namespace cash
