#pragma once
// A stored record as a window showed it, and the write-back that finds it so before it writes.
//
// A window that loads a stored record and saves it back keeps what its read statement gave
// (ShownRecord). The save reads the record again, inside its own transaction and through the same
// statement, and writes only when nothing differs; otherwise it writes nothing and says what
// changed (WriteBack::Changed), so that the user is told and chooses (common/AsShown.h). Values
// are compared as the statement gives them, as text, by the names (or positions) the window reads.
#include "db/Recordset.h"

#include <QList>
#include <QString>
#include <functional>

namespace db {

class Connection;

// One value of the record, under the words the user knows it by ("Interpretation").
struct ShownValue {
    QString label;
    QString text;
};

// One difference between the record as shown and as it stands now.
struct RecordChange {
    QString label;
    QString shown;
    QString now;
};

class ShownRecord {
public:
    // No stored record: a save expecting none finds one that another workstation saved meanwhile.
    ShownRecord() = default;
    // A stored record whose values are added with add()/read().
    static ShownRecord stored();

    // Adds a value (and makes the record a stored one).
    ShownRecord& add(const QString& label, const QString& text);
    // Adds the current row's value of `field` (by name; "" when the row has no such column).
    ShownRecord& read(const Recordset& rs, const QString& label, const QString& field);
    // Adds the current row's value at `position` (1 is the first column; "" beyond the last).
    ShownRecord& readAt(const Recordset& rs, const QString& label, int position);

    bool exists() const { return exists_; }
    const QList<ShownValue>& values() const { return values_; }
    QString value(const QString& label) const;

    // What differs from this record (as shown) to `now` (as read again); empty when nothing.
    // A record stored on one side and not on the other is one change with an empty label.
    QList<RecordChange> changesTo(const ShownRecord& now) const;

private:
    bool exists_ = false;
    QList<ShownValue> values_;
};

// What a save that writes back a shown record did.
struct WriteBack {
    enum Kind {
        Written,  // written; `now` is the record as stored by this save
        Changed,  // the record changed since it was shown: nothing written; `now` is it as it stands
        Refused,  // the save refused for a reason of its own (its caller knows which): nothing written
    } kind = Written;
    ShownRecord now;
    QList<RecordChange> changes;  // Changed: what differs from the record as shown
    bool written() const { return kind == Written; }
};

// The write-back, as one transaction on `conn`: `reread` reads the record through the window's
// own statement; when it differs from `expected` nothing is written (Changed). Otherwise `write`
// runs (false: it refused, everything is rolled back, Refused), the record is read again as it
// is now stored, and the transaction commits. Run as one save under db::retrySave: a database
// busy with another workstation tries it all again (inside a caller's transaction, the caller's
// save decides). A refusal after writing undoes the write, where the backend has no savepoints
// with the caller's whole transaction. Throws db::Error as the statements do.
WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const std::function<ShownRecord()>& reread,
                           const std::function<bool()>& write);

}  // namespace db
