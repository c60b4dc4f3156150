#pragma once
// The result window of each result format code: the formatted result sheets for "2" to "9", the
// free-typed result window for the empty code, none for any other code.
#include <QString>

class QWidget;

namespace results {

// Which windows a road opens: the format chooser opens only the formatted sheets; the result
// inquiry also the free-typed result window, for the empty code.
enum class ResultWindows { SheetsOnly, SheetsAndFreeTyped };

// Opens the window of `formType` modally on the request and waits until it closes. True only when
// that window saved a result; false when it saved none or when the code has no window.
bool OpenResultWindow(const QString& formType, const QString& requestNum, QWidget* parent, ResultWindows windows);

}  // namespace results
