#pragma once
// The save road of a window that writes back a stored record it showed (db/ShownRecord.h).
//
//     db::ShownRecord shown_ = store.Shown(key);                 // when the window loads the record
//     const db::WriteBack done = asShown::save(QStringLiteral("The schedule of ..."), shown_,
//         store.Shown(entry),                                    // the entry, shaped as shown_ is
//         [&](const db::ShownRecord& expected) { return store.Save(entry, expected); },
//         [&](const db::ShownRecord&) { LoadSchedule(); });       // shows the record as it stands
//     if (!done.written()) return;                               // told already, or Refused: say why
//
// Given the entry, the record merges with another workstation's changes: a value this window left
// as it showed it is written as it stands at the save (the store's write takes the stored value
// where `expected.keepsStored(...)`), so that a change made elsewhere in another field stands
// beside this one. Only values both changed are told, with the three texts, and asked about;
// No (the default, and what Escape or the close box gives) keeps the other workstation's values
// there and still saves this window's other changes. A record the window opened when none was
// stored and another workstation saved since is merged so too, as changed from the empty record
// the window opened: a value only one of them filled stands unasked, values both filled
// differently are asked about. Without an entry the whole record is
// compared: any change elsewhere is told and asked about ("Replace it with this entry?", No the
// default), No saves nothing and the window shows the record as it stands. The store's save runs
// the write-back inside its transaction (db::writeBackAsShown).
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
inline db::WriteBack& writeBackOf(db::WriteBack& w) { return w; }
template <class Outcome>
    requires requires(Outcome& o) { o.write; }
db::WriteBack& writeBackOf(Outcome& o) {
    return o.write;
}

// The road itself, over the write-back alone (see save()); `entry` as save() takes it, or none.
db::WriteBack ask(const QString& record, db::ShownRecord& shown, const db::ShownRecord* entry,
                  const std::function<db::WriteBack(const db::ShownRecord&)>& save, const ShowNow& showNow);

namespace detail {
template <class Save>
auto run(const QString& record, db::ShownRecord& shown, const db::ShownRecord* entry, Save&& save, const ShowNow& showNow)
    -> std::decay_t<std::invoke_result_t<Save&, const db::ShownRecord&>> {
    using Outcome = std::decay_t<std::invoke_result_t<Save&, const db::ShownRecord&>>;
    std::optional<Outcome> last;
    db::WriteBack done = ask(
        record, shown, entry,
        [&](const db::ShownRecord& expected) {
            last.reset();
            last.emplace(save(expected));
            return writeBackOf(*last);
        },
        showNow);
    // The outcome as the road ends it (what a merged save took in).
    writeBackOf(*last) = std::move(done);
    return std::move(*last);
}
}  // namespace detail

// Runs `save` expecting `shown` and gives what its last run gave (a db::WriteBack, or a store's
// outcome holding one as `write`). Changed elsewhere: asks "... Replace it with this entry?" (a
// record removed meanwhile: "Save this entry anyway?"; No is the default); No saves nothing, and
// the window shows the record as it stands (`showNow`, which `shown` then is); Yes runs `save`
// again expecting the record as it now stands. Changed again while the question was open, the
// record is asked about again as it then stands, as often as it happens: the window's entry is
// never dropped for it. Written: `shown` becomes the record as saved, and the write-back's
// `changes` are the values it took in from another workstation (takenInText). Refused is handed
// back untold.
template <class Save>
    requires std::is_invocable_v<Save&, const db::ShownRecord&>
auto save(const QString& record, db::ShownRecord& shown, Save&& save, const ShowNow& showNow = {}) {
    return detail::run(record, shown, nullptr, std::forward<Save>(save), showNow);
}

// The same, merging with another workstation's changes: `entry` is what this window saves, shaped
// as `shown` is (the store's own shaping of a record, given the entry). `save` is given `shown`
// with the entry (db::ShownRecord::enter) and writes the stored value where the window left one
// alone. Values both changed are asked about: "... Replace these with this entry?" Yes saves
// this entry there, No (the default) keeps the other workstation's; either way the rest of this
// entry is saved, merged. After a No that leaves nothing of this entry to save, nothing is
// saved and the window shows the record as it stands. A change elsewhere to a value the entry
// does not give is the whole record's question, as without an entry. Where `shown` is none and
// another workstation saved the record since, `save` is given the empty record shaped as the one
// saved (`exists()`), with the entry: the store's save then merges as with any changed record.
template <class Save>
auto save(const QString& record, db::ShownRecord& shown, const db::ShownRecord& entry, Save&& save, const ShowNow& showNow = {}) {
    return detail::run(record, shown, &entry, std::forward<Save>(save), showNow);
}

// The lines that say what changed: `Label: "was" is now "now"`, with `; this entry: "mine"` where
// both changed it (long values are shown where they differ; a rich text by the text it holds,
// an empty one as empty), or what a record saved meanwhile holds; past twelve lines, "... and N
// more".
QString changesText(const db::WriteBack& w);
// "<record> was changed at another workstation after this window showed it:" and the changes
// (saved, removed, as the case is), without a question.
QString changedText(const QString& record, const db::WriteBack& w);
// The same, of a record changed (or removed) again while the question about it was open.
QString changedAgainText(const QString& record, const db::WriteBack& w);
// After a merged save (Written): "<record> was saved with these values from another workstation,
// which this window now shows:" and each value taken in by its caption; empty when it took in
// none. A window that prints what it saved tells this first, showing those values.
QString takenInText(const QString& record, const db::WriteBack& w);

}  // namespace asShown
