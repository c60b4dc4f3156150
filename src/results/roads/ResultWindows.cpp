#include "results/roads/ResultWindows.h"

#include "results/formatted/ResultSheets.h"
#include "results/free/frmRetrieve.h"
#include "vb/Dialogs.h"

namespace results {

bool OpenResultWindow(const QString& formType, const QString& requestNum, QWidget* parent, ResultWindows windows) {
    // The codes are compared as exact texts.
    if (formType.isEmpty() && windows == ResultWindows::SheetsAndFreeTyped) {  // the free-typed result window
        frmRetrieve retrieve(parent);
        retrieve.setRequestNum(requestNum);
        vb::showModal(&retrieve);
        return retrieve.Saved();
    }
    if (!hasResultSheet(formType)) return false;
    return showResultSheet(formType, requestNum, parent);
}

}  // namespace results
