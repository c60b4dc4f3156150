#pragma once
// The sheets there are: their descriptions by format code, and the window of each.
#include "SheetDescription.h"

#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace results {

class ResultSheet;

// The description of the sheet serving a format code; nullptr when none does.
const SheetDescription* sheetDescription(const QString& formType);
// The format codes served, in order.
QStringList formTypes();
// Every described sheet, those without a format code included.
const std::vector<SheetDescription>& describedSheets();
// A new window of the sheet serving a format code; nullptr when none does.
std::unique_ptr<ResultSheet> makeSheet(const QString& formType, QWidget* parent = nullptr);

}  // namespace results
