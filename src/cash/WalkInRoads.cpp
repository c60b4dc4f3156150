/*
 * Opens each walk-in window modally on the stack and returns when it closes; registration also
 * reports its NewEntry.
 */
#include "cash/WalkInRoads.h"

#include "cash/frmWalkIn.h"
#include "cash/frmWalkInUpdate.h"
#include "vb/Dialogs.h"

namespace cash {

bool ShowWalkInRegistration(QWidget* parent) {
    frmWalkIn w(parent);
    vb::showModal(&w);
    return w.NewEntry();
}

void ShowWalkInUpdate(QWidget* parent) {
    frmWalkInUpdate w(parent);
    vb::showModal(&w);
}

}  // namespace cash
