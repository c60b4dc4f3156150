#pragma once
// The save road of a window that writes back a stored record it showed (db/ShownRecord.h).
//
//     db::ShownRecord shown_ = store.Shown(key);                 // when the window loads the record
//     const db::WriteBack done = asShown::save(QStringLiteral("The schedule of ..."), shown_,
//         [&](const db::ShownRecord& expected) { return store.Save(entry, expected); },
//         [&](const db::ShownRecord&) { LoadSchedule(); });       // shows the record as it stands
//     if (!done.written()) return;                               // told already, or Refused: say why
//
// When another workstation changed the record after the window showed it, the user is told what
// changed, by the captions the window shows, and asked whether this entry replaces it; only Yes
// saves (expecting the record as it now stands). No keeps the other workstation's record, and the
// window shows it. The store's save runs the write-back inside its transaction
// (db::writeBackAsShown).
#include "db/ShownRecord.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace asShown {

// Puts the record as it now stands into the window's boxes (the window's own loading, mostly).
using ShowNow = std::function<void(const db::ShownRecord& now)>;

// The write-back of a store's outcome: the outcome itself, or its `write`.
inline const db::WriteBack& writeBackOf(const db::WriteBack& w) { return w; }
template <class Outcome>
    requires requires(const Outcome& o) { o.write; }
const db::WriteBack& writeBackOf(const Outcome& o) {
    return o.write;
}

// The road itself, over the write-back alone (see save()).
db::WriteBack ask(const QString& record, db::ShownRecord& shown, const std::function<db::WriteBack(const db::ShownRecord&)>& save,
                  const ShowNow& showNow);

// Runs `save` expecting `shown` and gives what its last run gave (a db::WriteBack, or a store's
// outcome holding one as `write`). Changed elsewhere: asks "... Replace it with this entry?" (a
// record removed meanwhile: "Save this entry anyway?"); No saves nothing, and the window shows
// the record as it stands (`showNow`, which `shown` then is); Yes runs `save` again expecting the
// record as it now stands, and a second change meanwhile is told, saves nothing and is shown.
// Written: `shown` becomes the record as saved. Refused is handed back untold.
template <class Save>
auto save(const QString& record, db::ShownRecord& shown, Save&& save, const ShowNow& showNow = {})
    -> std::decay_t<std::invoke_result_t<Save&, const db::ShownRecord&>> {
    using Outcome = std::decay_t<std::invoke_result_t<Save&, const db::ShownRecord&>>;
    std::optional<Outcome> last;
    ask(
        record, shown,
        [&](const db::ShownRecord& expected) {
            last.reset();
            last.emplace(save(expected));
            return writeBackOf(*last);
        },
        showNow);
    return std::move(*last);
}

// The lines that say what changed: `Label: "was" is now "now"` (long values shortened), or what a
// record saved meanwhile holds; past twelve lines, "... and N more".
QString changesText(const db::WriteBack& w);
// "<record> was changed at another workstation after this window showed it:" and the changes
// (saved, removed, as the case is), without a question.
QString changedText(const QString& record, const db::WriteBack& w);

}  // namespace asShown
