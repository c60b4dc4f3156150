#include "results/roads/ResultWindows.h"

#include "results/formatted/ResultSheets.h"

namespace results {

bool OpenResultWindow(const QString& formType, const QString& requestNum, QWidget* parent) {
    // The codes are compared as exact texts.
    if (formType.isEmpty()) return false;  // the free-typed result window
    if (!hasResultSheet(formType)) return false;
    return showResultSheet(formType, requestNum, parent);
}

}  // namespace results
