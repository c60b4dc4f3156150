#pragma once
// A stored record as a window showed it, and the write-back that finds it so before it writes.
//
// A window that loads a stored record and saves it back keeps what its read statement gave
// (ShownRecord). The save reads the record again, inside its own transaction and through the same
// statement, and writes only when it stands as shown; otherwise it writes nothing and says how it
// stands now (removed, saved meanwhile, changed), so that the user is told and chooses
// (common/AsShown.h). Values are compared as the statement gives them, as text, by the names the
// window shows them under.
#include "db/Recordset.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {

class Connection;

// One value of the record, under the caption the window shows it by ("FHB", "Charge Slip").
struct ShownValue {
    QString label;
    QString text;
    // The value this window's save writes, where it edits it: another workstation that stored
    // the very same value made no change to tell (both agree).
    std::optional<QString> entered = std::nullopt;
};

// One difference between the record as shown and as it stands now.
struct RecordChange {
    QString label;
    QString shown;
    QString now;
    // What this window's entry holds there, where the window said (both changed the value).
    std::optional<QString> entered = std::nullopt;
};

class ShownRecord {
public:
    // No stored record: a save expecting none finds one that another workstation saved meanwhile.
    ShownRecord() = default;
    // A stored record whose values are added with add()/read().
    static ShownRecord stored();

    // Adds a value (and makes the record a stored one).
    ShownRecord& add(const QString& label, const QString& text);
    // Adds a value this window edits: shown as `text`, saved as `entered`.
    ShownRecord& addEdited(const QString& label, const QString& text, const QString& entered);
    // Adds the current row's value of `field` (by name; "" when the row has no such column).
    ShownRecord& read(const Recordset& rs, const QString& label, const QString& field);
    // Adds the current row's value at `position` (1 is the first column; "" beyond the last).
    ShownRecord& readAt(const Recordset& rs, const QString& label, int position);

    // Gives each value the entry this window saves (`entry`: the entry shaped as this record is,
    // value for value, by the same captions). A value whose entry is what was shown is one the
    // window left alone: the save writes it as it stands then, and another workstation's change
    // there is no difference to tell.
    ShownRecord& enter(const ShownRecord& entry);
    // Whether the save writes the stored value at `position` (0 is the first value), or under
    // `label`: the window left it as it showed it.
    bool keepsStored(qsizetype position) const;
    bool keepsStored(const QString& label) const;
    // Whether the window changed any value it said the entry of.
    bool anyEditedHere() const;
    // The record for a save again once the record stands as `now`: each value shown as it stands
    // now; a value the window changed keeps its entry, but where another workstation changed it
    // too, only when `keepEntry` (else the other's value stands there); any other value is
    // written as it then stands. Values without an entry are simply shown as they stand now.
    ShownRecord rebasedOn(const ShownRecord& now, bool keepEntry) const;

    bool exists() const { return exists_; }
    const QList<ShownValue>& values() const { return values_; }
    QString value(const QString& label) const;

    // The values that differ from this record (as shown) to `now` (as read again), in the order
    // shown, then any value read now that was not shown; a value now at what this window enters
    // is no difference, nor one the window left alone (enter()). Only values: whether a record
    // stands at all is standingOf().
    QList<RecordChange> changesTo(const ShownRecord& now) const;

    // How the record stands now against this record as shown.
    enum class Standing {
        AsShown,         // nothing differs
        Removed,         // shown stored, none stands now
        SavedMeanwhile,  // shown none, one stands now
        Changed,         // both stored, values differ (changesTo)
    };
    Standing standingOf(const ShownRecord& now) const;

private:
    // The value of `now` that stands for this record's value at `position`: in the same place
    // under the same caption (two values may share one), else the first under its caption.
    std::optional<QString> counterpart(const ShownRecord& now, qsizetype position) const;
    // Its place in `now`; -1 when `now` has no value under its caption.
    qsizetype counterpartAt(const ShownRecord& now, qsizetype position) const;
    bool exists_ = false;
    QList<ShownValue> values_;
};

// What a save that writes back a shown record did.
struct WriteBack {
    enum Kind {
        Written,         // written; `now` is the record as stored by this save
        Removed,         // removed at another workstation since it was shown: nothing written
        SavedMeanwhile,  // none was shown, another workstation saved one since: nothing written
        Changed,         // changed at another workstation since it was shown: nothing written; `changes`
        Refused,         // the save refused for a reason of its own (its caller knows which): nothing written
    } kind = Written;
    ShownRecord now;              // the record as it stands (Written: as this save stored it)
    QList<RecordChange> changes;  // Changed: what differs from the record as shown (after asShown's
                                  // merged save, Written: the values it took in, common/AsShown.h)
    bool written() const { return kind == Written; }
    // Removed, saved meanwhile or changed: another workstation came first; the user is told.
    bool elsewhere() const { return kind == Removed || kind == SavedMeanwhile || kind == Changed; }

    // What a write-back of `shown` finds when the record now stands as `now`: Written when it
    // stands as shown (nothing written yet), else how it changed.
    static WriteBack found(const ShownRecord& shown, const ShownRecord& now);
};

// How a write-back ends once the record was written.
enum class AfterWrite {
    ReadAgain,  // `now` is the record read again as this save stored it
    KeepRead,   // `now` is the record as read before the write (nothing is read after it)
};

// The steps of a write-back (see writeBackAsShown).
struct WriteBackSteps {
    // Runs first, when set: true refuses the save before anything is read (Refused), for a reason
    // that outranks a change (a result verified meanwhile).
    std::function<bool()> refusedFirst;
    // Reads the record through the window's own statement.
    std::function<ShownRecord()> reread;
    // Writes it; false: it refused, and everything it did is rolled back (Refused).
    std::function<bool()> write;
    AfterWrite after = AfterWrite::ReadAgain;
};

// The write-back, as one save under the one retry rule (db::retrySave): in one transaction,
// `reread` reads the record through the window's own statement; when it does not stand as
// `expected` nothing is written (Removed, SavedMeanwhile, Changed). Otherwise `write` runs (false:
// it refused, everything is rolled back, Refused), and the transaction commits. A busy database
// or a row changed under the write is tried again from the reading on, as every save is. Inside a
// caller's transaction it is one attempt of the caller's save; there a write that refused is rolled
// back to its savepoint, and the caller's save goes on. Throws db::Error as the statements do.
WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const WriteBackSteps& steps);
WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const std::function<ShownRecord()>& reread,
                           const std::function<bool()>& write, AfterWrite after = AfterWrite::ReadAgain);

}  // namespace db
