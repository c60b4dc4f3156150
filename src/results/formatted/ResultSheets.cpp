#include "ResultSheets.h"

namespace results {

bool hasResultSheet(const QString&) { return false; }

bool showResultSheet(const QString&, const QString&, QWidget*) { return false; }

}  // namespace results
