/*
 * Runs a step so that a db::Error ends it with one exclamation message, and holds the wait pointer
 * for an object's lifetime.
 */
#include "results/roads/Failures.h"

#include "db/Error.h"
#include "vb/Dialogs.h"

#include <QApplication>

namespace results {

void reportingFailures(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbExclamation);
    }
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace results
