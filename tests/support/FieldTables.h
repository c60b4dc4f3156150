#pragma once
// The check of a store's save against the record as the store keeps it, on two workstations.
// What must be compared comes from the stored row, never from the store's own table of a
// record's fields (db/ShownFields.h): each column of the row is placed by the test, as written
// from a value the window shows (under its caption), written but not read back, or written from
// no entry (keys, the request's particulars, stamps). A column the test has not placed fails the
// check, so a column the save comes to write is placed before it passes.
//
// For each column C written from a shown value (and G, the next such column):
// - another workstation changes C in the stored row; this one, having loaded the record before,
//   changes G's value and saves: nothing is asked (written), C keeps the other's value and G's
//   column is written;
// - another workstation changes C; this one changes C's value too: nothing is written, and the
//   save names C's caption alone, with this entry's value.
// A store whose table leaves such a value out writes this entry's over the other's in the first,
// or sees no difference in the second: either fails for that store.
//
// The store's table is used only to type this entry's value by its caption (db::ShownField::set):
// G is the next column whose caption the table has, and the check holds that G's column then holds
// the value typed. A caption the table lacks fails by what the save did to its column (the other
// workstation's value lost), then because its value cannot be typed.
#include "db/Connection.h"
#include "db/ShownFields.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <utility>
#include <vector>

namespace support {

// The row a store keeps a record in, in a table of the stand-in, as the test knows it.
struct StoredRow {
    QString table;  // "RADIOLOGY..tbOBInterpretation"
    QString key;    // the condition that finds the row: "Code = '0002'"
    // The columns the save writes from a value the window shows, each with its caption.
    std::vector<std::pair<QString, QString>> shown;
    // Columns the save writes that the store's read does not give back (another workstation's
    // change there cannot be seen; the window says so): not compared, also where `shown` names
    // them; and columns written from no entry.
    QStringList notReadable, notFromEntry;
    // The n-th value a column may hold, as a save stores it (values repeat where a column takes few).
    std::function<QString(const QString& column, int n)> value;
    // A value typed under a column's caption as the column holds it once saved (a date in the
    // stored form, the code of a name typed with it); none: as typed.
    std::function<QString(const QString& column, const QString& typed)> typedAsStored = {};
    // Columns compared through another of their caption (a doctor's name through his code): a
    // change to one of them alone is no change to ask about; it stands beside this entry's.
    QStringList comparedThroughAnother = {};
};

template <class Record>
struct StoreOfFields {
    // The store's table of a record's fields: only to type an entry's value under its caption.
    std::span<const db::ShownField<Record>> fields;
    // The record as it stands, read on a connection.
    std::function<Record(db::Connection&)> load;
    // The store's own shaping of a record (what a window shows, and an entry).
    std::function<db::ShownRecord(const Record&)> shown;
    // The store's own save of `entry`, expecting `expected` (the record as shown, given the entry).
    std::function<db::WriteBack(db::Connection&, const Record& entry, const db::ShownRecord& expected)> save;
    // The n-th value a caption's box may take, as typed (values repeat where a field takes few).
    std::function<QString(const QString& label, int n)> value;
    StoredRow row;
};

namespace detail {

template <class Record>
db::WriteBack saveAsShown(const StoreOfFields<Record>& store, db::Connection& conn, const Record& loaded, const Record& entry) {
    db::ShownRecord expected = store.shown(loaded);
    expected.enter(store.shown(entry));
    return store.save(conn, entry, expected);
}

// A value none of `taken` is; "" when there is no other.
inline QString fresh(const std::function<QString(int)>& value, const QStringList& taken, int& n) {
    for (int tries = 0; tries < 12; ++tries) {
        const QString v = value(n++);
        if (!taken.contains(v)) return v;
    }
    return {};
}

// The stored row's columns and their values, read on the stand-in's own connection.
inline std::vector<std::pair<QString, QString>> storedColumns(db::Connection& standIn, const StoredRow& row) {
    db::Recordset rs = standIn.open(db::sql(QStringLiteral("select * from %1 where %2").arg(row.table, row.key)));
    std::vector<std::pair<QString, QString>> columns;
    if (rs.eof()) return columns;
    for (int i = 0; i < rs.fieldCount(); ++i) columns.emplace_back(rs.fieldName(i), rs.text(i));
    return columns;
}

inline QString storedValue(db::Connection& standIn, const StoredRow& row, const QString& column) {
    db::Recordset rs = standIn.open(db::sql(QStringLiteral("select %1 from %2 where %3").arg(column, row.table, row.key)));
    return rs.eof() ? QStringLiteral("(no row)") : rs.text(0);
}

// Another workstation's save, as it leaves the stored row.
inline void storeElsewhere(db::Connection& standIn, const StoredRow& row, const QString& column, const QString& value) {
    standIn.execute(db::sql(QStringLiteral("update %1 set %2 = ? where %3").arg(row.table, column, row.key), {value}));
}

}  // namespace detail

// `standIn`: a connection of the stand-in's own (support::TestDatabase::openArranging), which
// reads and changes the stored row as it is on either profile.
template <class Record>
void checkEveryField(const StoreOfFields<Record>& store, db::Connection& mine, db::Connection& standIn) {
    const StoredRow& row = store.row;
    ASSERT_GE(row.shown.size(), 2u);
    const auto fieldOf = [&](const QString& caption) -> const db::ShownField<Record>* {
        for (const db::ShownField<Record>& f : store.fields)
            if (caption == QLatin1String(f.label)) return &f;
        return nullptr;
    };

    // Every column of the row is placed.
    const std::vector<std::pair<QString, QString>> columns = detail::storedColumns(standIn, row);
    ASSERT_FALSE(columns.empty()) << "no row in " << row.table.toStdString() << " where " << row.key.toStdString();
    for (const auto& [column, text] : columns) {
        const bool placed = row.notReadable.contains(column, Qt::CaseInsensitive) || row.notFromEntry.contains(column, Qt::CaseInsensitive) ||
                            std::any_of(row.shown.begin(), row.shown.end(),
                                        [&](const auto& c) { return c.first.compare(column, Qt::CaseInsensitive) == 0; });
        EXPECT_TRUE(placed) << "the stored column " << column.toStdString() << " is not placed by the test";
    }

    int n = 0;
    for (size_t i = 0; i < row.shown.size(); ++i) {
        const auto& [column, caption] = row.shown[i];
        if (row.notReadable.contains(column)) continue;
        // The next column shown under another caption, one this entry can type.
        size_t next = (i + 1) % row.shown.size();
        while (next != i && (row.shown[next].second == caption || row.notReadable.contains(row.shown[next].first) ||
                             !fieldOf(row.shown[next].second)))
            next = (next + 1) % row.shown.size();
        ASSERT_NE(next, i) << "no other column is shown under a caption of the store's table";
        const auto& [otherColumn, otherCaption] = row.shown[next];
        SCOPED_TRACE(column.toStdString() + " (" + caption.toStdString() + ")");
        const db::ShownField<Record>* f = fieldOf(caption);
        const db::ShownField<Record>* g = fieldOf(otherCaption);
        const auto storedAt = [&](const QString& c) { return detail::storedValue(standIn, row, c); };
        const auto theirs = [&](const QStringList& taken) {
            return detail::fresh([&](int k) { return row.value(column, k); }, taken, n);
        };
        const auto typed = [&](const QString& label, const QStringList& taken) {
            return detail::fresh([&](int k) { return store.value(label, k); }, taken, n);
        };

        // Another workstation changed this column, this one another value: both stand, unasked.
        {
            const Record loaded = store.load(mine);
            ASSERT_FALSE(theirs({storedAt(column)}).isEmpty());
            detail::storeElsewhere(standIn, row, column, theirs({storedAt(column)}));
            const QString their = storedAt(column);  // as the column holds it
            Record entry = loaded;
            const QString myValue = typed(otherCaption, {g->text(loaded)});
            ASSERT_FALSE(myValue.isEmpty());
            g->set(entry, myValue);
            const db::WriteBack w = detail::saveAsShown(store, mine, loaded, entry);
            EXPECT_TRUE(w.written()) << "asked where " << column.toStdString() << " changed elsewhere and " << otherCaption.toStdString()
                                     << " here";
            EXPECT_EQ(storedAt(column), their) << "the other workstation's " << column.toStdString() << " was not kept";
            EXPECT_EQ(storedAt(otherColumn), row.typedAsStored ? row.typedAsStored(otherColumn, myValue) : myValue)
                << "this entry's " << otherCaption.toStdString() << " was not written";
        }

        // Both changed it: asked, naming it alone; nothing written.
        if (!f) {
            ADD_FAILURE() << "the store's table has no field " << caption.toStdString() << ": its value cannot be typed";
            continue;
        }
        if (row.comparedThroughAnother.contains(column)) continue;
        {
            const Record loaded = store.load(mine);
            const QString value = theirs({storedAt(column)});
            ASSERT_FALSE(value.isEmpty());
            detail::storeElsewhere(standIn, row, column, value);
            const QString their = storedAt(column);
            // A value this entry types that is neither the one shown nor the other's (read back
            // only to tell them apart); none where the field takes two: both changing it agree.
            const QString myValue = typed(caption, {f->text(loaded), f->text(store.load(mine))});
            if (myValue.isEmpty()) continue;
            Record entry = loaded;
            f->set(entry, myValue);
            const db::WriteBack w = detail::saveAsShown(store, mine, loaded, entry);
            ASSERT_EQ(w.kind, db::WriteBack::Changed) << column.toStdString() << " changed on both sides was not found";
            ASSERT_EQ(w.changes.size(), 1);
            EXPECT_EQ(w.changes.front().label, caption);
            EXPECT_EQ(w.changes.front().entered.value_or(QString()), myValue);
            EXPECT_EQ(storedAt(column), their) << "nothing is written while the question is open";
        }
    }
}

}  // namespace support
