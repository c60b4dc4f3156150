#pragma once
// The check of a store's table of a record's fields (db/ShownFields.h), field by field, through
// the store's own load and save on two workstations (two connections): every field of the table
// is compared and merged, so that a field added to a table is checked with no other edit.
//
// For each field F of the table (and G, the field after it):
// - another workstation changes F and saves; this one, having loaded the record before, changes
//   G and saves: nothing is asked (written), and both changes stand;
// - both change F to different values: this save writes nothing and names F alone, with this
//   entry's value.
#include "db/Connection.h"
#include "db/ShownFields.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <span>

namespace support {

template <class Record>
struct StoreOfFields {
    std::span<const db::ShownField<Record>> fields;
    // The record as it stands, read on a connection.
    std::function<Record(db::Connection&)> load;
    // The store's own shaping of a record (what a window shows, and an entry).
    std::function<db::ShownRecord(const Record&)> shown;
    // The store's own save of `entry`, expecting `expected` (the record as shown, given the entry).
    std::function<db::WriteBack(db::Connection&, const Record& entry, const db::ShownRecord& expected)> save;
    // The n-th value a field may take that the store accepts (values repeat where a field takes few).
    std::function<QString(const QString& label, int n)> value;
};

namespace detail {

template <class Record>
db::WriteBack saveAsShown(const StoreOfFields<Record>& store, db::Connection& conn, const Record& loaded, const Record& entry) {
    db::ShownRecord expected = store.shown(loaded);
    expected.enter(store.shown(entry));
    return store.save(conn, entry, expected);
}

// A value of the field that none of `taken` is; "" when the field takes no other.
template <class Record>
QString freshValue(const StoreOfFields<Record>& store, const QString& label, const QStringList& taken, int& n) {
    for (int tries = 0; tries < 12; ++tries) {
        const QString v = store.value(label, n++);
        if (!taken.contains(v)) return v;
    }
    return {};
}

}  // namespace detail

template <class Record>
void checkEveryField(const StoreOfFields<Record>& store, db::Connection& mine, db::Connection& theirs) {
    ASSERT_GE(store.fields.size(), 2u);
    int n = 0;
    for (size_t i = 0; i < store.fields.size(); ++i) {
        const db::ShownField<Record>& f = store.fields[i];
        SCOPED_TRACE(f.label);
        Record shownHere = store.load(mine);
        // A value the database does not give back is neither shown nor compared (the store says so).
        const auto given = [&](const db::ShownField<Record>& field) { return !field.given || field.given(shownHere); };
        if (!given(f)) continue;
        size_t next = (i + 1) % store.fields.size();
        while (next != i && !given(store.fields[next])) next = (next + 1) % store.fields.size();
        ASSERT_NE(next, i) << "one value alone is given";
        const db::ShownField<Record>& g = store.fields[next];
        const QString fLabel = QString::fromLatin1(f.label), gLabel = QString::fromLatin1(g.label);

        // Different fields: both stand, unasked.
        const db::ShownRecord shownValues = store.shown(shownHere);
        EXPECT_TRUE(std::any_of(shownValues.values().begin(), shownValues.values().end(),
                                [&](const db::ShownValue& v) { return v.label == fLabel; }))
            << "the record shown does not give " << f.label;
        {
            const Record there = store.load(theirs);
            Record changed = there;
            const QString theirValue = detail::freshValue(store, fLabel, {f.text(there)}, n);
            ASSERT_FALSE(theirValue.isEmpty());
            f.set(changed, theirValue);
            ASSERT_TRUE(detail::saveAsShown(store, theirs, there, changed).written());
            Record entry = shownHere;
            const QString myValue = detail::freshValue(store, gLabel, {g.text(shownHere), f.text(changed)}, n);
            ASSERT_FALSE(myValue.isEmpty());
            g.set(entry, myValue);
            const db::WriteBack w = detail::saveAsShown(store, mine, shownHere, entry);
            EXPECT_TRUE(w.written()) << "asked where " << f.label << " changed elsewhere and " << g.label << " here";
            const Record now = store.load(mine);
            EXPECT_EQ(f.text(now), theirValue) << "the other workstation's " << f.label << " was not kept";
            EXPECT_EQ(g.text(now), myValue) << "this entry's " << g.label << " was not saved";
        }

        // The same field: asked, naming it alone.
        shownHere = store.load(mine);
        const Record there = store.load(theirs);
        const QString theirValue = detail::freshValue(store, fLabel, {f.text(there)}, n);
        const QString myValue = detail::freshValue(store, fLabel, {f.text(there), theirValue}, n);
        if (myValue.isEmpty()) continue;  // a field of two values: both changing it agree
        Record changed = there;
        f.set(changed, theirValue);
        ASSERT_TRUE(detail::saveAsShown(store, theirs, there, changed).written());
        Record entry = shownHere;
        f.set(entry, myValue);
        const db::WriteBack w = detail::saveAsShown(store, mine, shownHere, entry);
        ASSERT_EQ(w.kind, db::WriteBack::Changed) << f.label << " changed on both sides was not found";
        ASSERT_EQ(w.changes.size(), 1) << f.label;
        EXPECT_EQ(w.changes.front().label, fLabel);
        EXPECT_EQ(w.changes.front().now, theirValue);
        EXPECT_EQ(w.changes.front().entered.value_or(QString()), myValue);
        EXPECT_EQ(f.text(store.load(mine)), theirValue) << "nothing is written while the question is open";
    }
}

}  // namespace support
