#pragma once
// The file numbers the result windows issued: the last one and the list in four display modes.
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

namespace masters {

// Display modes, by their position in the window's list of modes.
enum class FileNumberDisplay { Recent = 0, ByFileNumber = 1, SearchFileNumber = 2, SearchPatient = 3 };

// The last file number of the section; "" when none was issued.
QString LastFileNumber(db::Connection& connection);
db::Statement LastFileNumberStatement();
db::Statement FileNumberList(FileNumberDisplay mode, const QString& text);

}  // namespace masters
