#pragma once
// The save road of a window that writes back a stored record it showed (db/ShownRecord.h).
//
//     db::ShownRecord shown_ = store.Shown(key);                 // when the window loads the record
//     const db::WriteBack done = asShown::save(QStringLiteral("The schedule of ..."), shown_,
//         [&](const db::ShownRecord& expected) { return store.Save(entry, expected); });
//     if (!done.written()) return;                               // told already, or Refused: say why
//
// When another workstation changed the record after the window showed it, the user is told what
// changed and asked whether this entry replaces it; only Yes saves (expecting the record as it now
// stands). The store's save runs the write-back inside its transaction (db::writeBackAsShown).
#include "db/ShownRecord.h"

#include <QString>
#include <functional>

namespace asShown {

using Save = std::function<db::WriteBack(const db::ShownRecord& expected)>;

// Runs `save` expecting `shown`. Changed: asks "... Replace it with this entry?" (a record removed
// meanwhile: "Save this entry anyway?"); No saves nothing, Yes runs `save` again expecting the
// record as it now stands, and a second change meanwhile is told and saves nothing. Written:
// `shown` becomes the record as saved. Refused is handed back untold.
db::WriteBack save(const QString& record, db::ShownRecord& shown, const Save& save);

// The lines that say what changed: `Label: "was" is now "now"` (long values shortened), or what a
// record saved meanwhile holds.
QString changesText(const db::WriteBack& w);
// "<record> was changed at another workstation after this window showed it:" and the changes
// (saved, removed, as the case is), without a question.
QString changedText(const QString& record, const db::WriteBack& w);

}  // namespace asShown
