#pragma once
// The formatted result sheets as the result roads open them: by the result format code
// ("2" to "9" and any code a later sheet adds).
#include <QString>

class QWidget;

namespace results {

// True when a result sheet serves this format code.
bool hasResultSheet(const QString& formType);

// Opens the sheet of this format code on the request, modally: the request number goes where the
// sheet takes it (its ResultRequestNum or its RequestNum), the sheet loads the request and any
// saved result, and the user works until the sheet closes.
// Returns true when the sheet saved a result during this showing (the road then writes the
// format code to the request); false when it saved none, or when no sheet serves the code.
bool showResultSheet(const QString& formType, const QString& requestNum, QWidget* parent = nullptr);

}  // namespace results
