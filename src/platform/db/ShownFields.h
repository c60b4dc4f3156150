#pragma once
// A store's table of a record's fields: each value a window shows and a save writes, under the
// caption the window shows it by. From the one table come both the record a window compares
// (db::ShownRecord, shownOf) and the entry the save writes, merged with the record as it stands
// (mergedOf): a field added to the table is compared, told and merged with nothing else to edit.
//
//     constexpr db::ShownField<WalkInRecord> kFields[] = {
//         db::field<&WalkInRecord::LastName>("Last Name"), ...};
//     db::ShownRecord shown = db::shownOf(kFields, loaded);                    // what the window shows
//     WalkInRecord written = db::mergedOf(kFields, expected, entry, stored);   // what the save writes
#include "db/ShownRecord.h"

#include <QString>
#include <type_traits>
#include <utility>

namespace db {

template <class R>
struct ShownField {
    using Record = R;
    const char* label;                             // the caption the window shows it by
    QString (*text)(const Record&);         // the value as shown and compared
    void (*set)(Record&, const QString&);   // puts a value, as text() gives it, into a record
    // Whether a record read gives the value at all (none: always); one it does not give is
    // neither shown nor compared, and the save writes the entry's.
    bool (*given)(const Record&) = nullptr;
};

namespace detail {
template <class M>
struct MemberOf;
template <class R>
struct MemberOf<QString R::*> {
    using Record = R;
};
}  // namespace detail

// A field that is one text member of the record.
template <auto Member>
constexpr ShownField<typename detail::MemberOf<decltype(Member)>::Record> field(const char* label) {
    using R = typename detail::MemberOf<decltype(Member)>::Record;
    return {label, [](const R& r) { return r.*Member; }, [](R& r, const QString& t) { r.*Member = t; }};
}

// The record as a window shows it: each field the record gives, in the table's order.
template <class Fields, class Record>
ShownRecord shownOf(const Fields& fields, const Record& record) {
    ShownRecord shown = ShownRecord::stored();
    for (const auto& f : fields)
        if (!f.given || f.given(record)) shown.add(QString::fromLatin1(f.label), f.text(record));
    return shown;
}

// What a save writes: the entry, where the window left a field as it showed it (`expected`,
// given the entry by ShownRecord::enter), the value as it stands now (`stored`), so that another
// workstation's change there stays beside this one. A field the record read now does not give
// is written as entered.
// Where the window shows a field under a caption of its own, `captionOf` gives it for the
// table's label (a result sheet's captions).
template <class Fields, class Record, class CaptionOf>
Record mergedOf(const Fields& fields, const ShownRecord& expected, Record entry, const std::type_identity_t<Record>& stored,
                const CaptionOf& captionOf) {
    for (const auto& f : fields)
        if (expected.keepsStored(captionOf(QString::fromLatin1(f.label))) && (!f.given || f.given(stored))) f.set(entry, f.text(stored));
    return entry;
}
template <class Fields, class Record>
Record mergedOf(const Fields& fields, const ShownRecord& expected, Record entry, const std::type_identity_t<Record>& stored) {
    return mergedOf(fields, expected, std::move(entry), stored, [](const QString& label) { return label; });
}

}  // namespace db
