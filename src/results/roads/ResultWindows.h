#pragma once
// The result window of each result format code: the formatted result sheets for "2" to "9", the
// free-typed result window for the empty code, none for any other code.
#include <QString>

class QWidget;

namespace results {

// Opens the window of `formType` modally on the request and waits until it closes. True only when
// that window saved a result; false when it saved none or when the code has no window.
bool OpenResultWindow(const QString& formType, const QString& requestNum, QWidget* parent);

}  // namespace results
