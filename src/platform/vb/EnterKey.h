#pragma once
// Enter on a button: the section's staff press Enter (Return or the keypad's Enter) on the command
// or picture button that has the focus, as they press Space, and the button is clicked. One rule
// for the whole program, kept by the application; check boxes and option buttons are left alone
// (Enter moves on from them as from any other field).
namespace vb {

// Installs the rule once for the application; further calls do nothing.
void installEnterClicksButtons();

}  // namespace vb
