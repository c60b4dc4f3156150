#include "db/ShownRecord.h"

#include "db/Connection.h"

namespace db {

ShownRecord ShownRecord::stored() {
    ShownRecord r;
    r.exists_ = true;
    return r;
}

ShownRecord& ShownRecord::add(const QString& label, const QString& text) {
    exists_ = true;
    values_.append({label, text});
    return *this;
}

ShownRecord& ShownRecord::read(const Recordset& rs, const QString& label, const QString& field) {
    return add(label, rs.hasField(field) ? rs.text(field) : QString());
}

ShownRecord& ShownRecord::readAt(const Recordset& rs, const QString& label, int position) {
    return add(label, position >= 1 && position <= rs.fieldCount() ? rs.text(position - 1) : QString());
}

QString ShownRecord::value(const QString& label) const {
    for (const ShownValue& v : values_)
        if (v.label == label) return v.text;
    return {};
}

QList<RecordChange> ShownRecord::changesTo(const ShownRecord& now) const {
    if (exists_ != now.exists_) return {{QString(), QString(), QString()}};
    QList<RecordChange> changes;
    for (const ShownValue& v : values_) {
        const QString current = now.value(v.label);
        if (current != v.text) changes.append({v.label, v.text, current});
    }
    // A value read now that was not among those shown (a statement that gives more than before).
    for (const ShownValue& v : now.values_) {
        bool known = false;
        for (const ShownValue& mine : values_) known = known || mine.label == v.label;
        if (!known && !v.text.isEmpty()) changes.append({v.label, QString(), v.text});
    }
    return changes;
}

WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const std::function<ShownRecord()>& reread,
                           const std::function<bool()>& write) {
    // Under the one rule of saves: a database busy with another workstation (or this save chosen
    // to give way to it) tries the whole write-back again, reading the record again first.
    return retrySave(conn, [&] {
        Transaction t(conn);
        WriteBack out;
        out.now = reread();
        out.changes = expected.changesTo(out.now);
        if (!out.changes.isEmpty()) {
            out.kind = WriteBack::Changed;
            t.commit();  // only read: nothing to undo
            return out;
        }
        if (!write()) {
            out.kind = WriteBack::Refused;
            return out;
        }
        out.now = reread();
        t.commit();
        return out;
    });
}

}  // namespace db
