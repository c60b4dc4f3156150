#pragma once
// Until the result sheets are part of the build: their entry points as the sheets will offer them.
#include <QString>

class QWidget;

namespace results {

bool hasResultSheet(const QString& formType);
bool showResultSheet(const QString& formType, const QString& requestNum, QWidget* parent);

}  // namespace results
