// No result sheet is built yet: every code opens nothing.
#include "results/roads/PendingSheets.h"

namespace results {

bool hasResultSheet(const QString&) { return false; }
bool showResultSheet(const QString&, const QString&, QWidget*) { return false; }

}  // namespace results
