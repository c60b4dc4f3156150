#pragma once
// The hourglass while a step runs: set when made, taken back when it goes out of scope, also when
// the step throws. Guards nest (the application keeps a stack of override cursors).
#include <QApplication>

namespace vb {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vb
