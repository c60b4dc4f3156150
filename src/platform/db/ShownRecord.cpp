/*
 * Records the values a window showed from a stored record, optionally with the entry its save will
 * write per value, and compares them with a reread. A record is built with stored/add/read, then
 * enter() attaches entries by caption; changesTo and standingOf judge a reread against it;
 * WriteBack::found turns that into a result. writeBackAsShown runs the reread, the comparison and
 * the write in one transaction per retrySave attempt, so nothing is written over a record that
 * changed. rebasedOn prepares the record for a new attempt after the user is told.
 */
#include "db/ShownRecord.h"

#include "db/Connection.h"

namespace db {

ShownRecord ShownRecord::stored() {
    ShownRecord r;
    // Stored even with no values yet, unlike a default-constructed record.
    r.exists_ = true;
    return r;
}

ShownRecord& ShownRecord::add(const QString& label, const QString& text) {
    exists_ = true;
    values_.append({label, text});
    return *this;
}

ShownRecord& ShownRecord::addEdited(const QString& label, const QString& text, const QString& entered) {
    exists_ = true;
    values_.append({label, text, entered});
    return *this;
}

ShownRecord& ShownRecord::read(const Recordset& rs, const QString& label, const QString& field) {
    return add(label, rs.hasField(field) ? rs.text(field) : QString());
}

ShownRecord& ShownRecord::readAt(const Recordset& rs, const QString& label, int position) {
    // `position` is 1-based here; the Recordset index is 0-based.
    return add(label, position >= 1 && position <= rs.fieldCount() ? rs.text(position - 1) : QString());
}

QString ShownRecord::value(const QString& label) const {
    // With duplicate captions, the first wins.
    for (const ShownValue& v : values_)
        if (v.label == label) return v.text;
    return {};
}

qsizetype ShownRecord::counterpartAt(const ShownRecord& now, qsizetype position) const {
    const QString& label = values_[position].label;
    // Same place and caption is tried first so two values sharing a caption pair up in order; else
    // the first value under that caption.
    if (position < now.values_.size() && now.values_[position].label == label) return position;
    for (qsizetype i = 0; i < now.values_.size(); ++i)
        if (now.values_[i].label == label) return i;
    return -1;
}

std::optional<QString> ShownRecord::counterpart(const ShownRecord& now, qsizetype position) const {
    const qsizetype at = counterpartAt(now, position);
    return at < 0 ? std::nullopt : std::optional<QString>(now.values_[at].text);
}

namespace {

// The window left the value as it showed it.
bool leftAlone(const ShownValue& v) { return v.entered && *v.entered == v.text; }
// A value with no entry is neither left alone nor edited here.
bool editedHere(const ShownValue& v) { return v.entered && *v.entered != v.text; }

}  // namespace

ShownRecord& ShownRecord::enter(const ShownRecord& entry) {
    for (qsizetype i = 0; i < values_.size(); ++i)
        if (const std::optional<QString> entered = counterpart(entry, i)) values_[i].entered = *entered;
    return *this;
}

bool ShownRecord::keepsStored(qsizetype position) const {
    return position >= 0 && position < values_.size() && leftAlone(values_[position]);
}

bool ShownRecord::keepsStored(const QString& label) const {
    for (const ShownValue& v : values_)
        if (v.label == label) return leftAlone(v);
    return false;
}

bool ShownRecord::anyEditedHere() const {
    for (const ShownValue& v : values_)
        if (editedHere(v)) return true;
    return false;
}

ShownRecord ShownRecord::rebasedOn(const ShownRecord& now, bool keepEntry) const {
    ShownRecord r = now;
    // Entries held by `now` are dropped; only this record's entries carry over.
    for (qsizetype i = 0; i < r.values_.size(); ++i) r.values_[i].entered.reset();
    for (qsizetype i = 0; i < values_.size(); ++i) {
        const ShownValue& v = values_[i];
        const qsizetype at = v.entered ? counterpartAt(r, i) : -1;
        if (at < 0) continue;
        ShownValue& n = r.values_[at];
        // Shown "A", entered "B", now "C": both changed, so without keepEntry the entry becomes
        // "C"; if now were "A", the entry "B" stays. A value left alone takes now's text, so it
        // keeps the stored value.
        const bool bothChanged = editedHere(v) && n.text != v.text && n.text != *v.entered;
        n.entered = editedHere(v) && (keepEntry || !bothChanged) ? *v.entered : n.text;
    }
    return r;
}

QList<RecordChange> ShownRecord::changesTo(const ShownRecord& now) const {
    QList<RecordChange> changes;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        const ShownValue& v = values_[i];
        // The save writes what stands there, so a change by another workstation is nothing to
        // report.
        if (leftAlone(v)) continue;
        // A value missing from `now` compares as "", so an empty value that disappeared is no
        // change.
        const QString current = counterpart(now, i).value_or(QString());
        // A value now equal to this window's entry is agreement, not a change; with no entry only
        // the shown text counts.
        if (current != v.text && current != v.entered) changes.append({v.label, v.text, current, v.entered});
    }
    // A value read now that was not among those shown (a statement that gives more than before).
    for (const ShownValue& v : now.values_) {
        bool known = false;
        for (const ShownValue& mine : values_) known = known || mine.label == v.label;
        // New captions with empty text are not reported.
        if (!known && !v.text.isEmpty()) changes.append({v.label, QString(), v.text});
    }
    return changes;
}

ShownRecord::Standing ShownRecord::standingOf(const ShownRecord& now) const {
    if (exists_ && !now.exists_) return Standing::Removed;
    if (!exists_ && now.exists_) return Standing::SavedMeanwhile;
    // Neither stored: nothing to compare.
    if (!exists_) return Standing::AsShown;
    return changesTo(now).isEmpty() ? Standing::AsShown : Standing::Changed;
}

// Only classifies; Written here means the write may go ahead.
WriteBack WriteBack::found(const ShownRecord& shown, const ShownRecord& now) {
    WriteBack w;
    w.now = now;
    switch (shown.standingOf(now)) {
    case ShownRecord::Standing::AsShown: w.kind = Written; break;
    case ShownRecord::Standing::Removed: w.kind = Removed; break;
    case ShownRecord::Standing::SavedMeanwhile: w.kind = SavedMeanwhile; break;
    case ShownRecord::Standing::Changed:
        w.kind = Changed;
        w.changes = shown.changesTo(now);
        break;
    }
    return w;
}

WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const WriteBackSteps& steps) {
    WriteBack out;
    // The one rule's attempts, each in a transaction of its own: an attempt that wrote nothing
    // (changed elsewhere, refused before writing) ends the save, untried again; a write that
    // refused is rolled back whole.
    detail::retrySave(conn, [&] {
        Transaction t(conn);
        // Reset so a retried attempt carries nothing over from the one before.
        out = WriteBack{};
        // An attempt that only read ends by committing its reads: there is nothing to undo.
        if (steps.refusedFirst && steps.refusedFirst()) {
            out.kind = WriteBack::Refused;
            t.commit();
            return;
        }
        out = WriteBack::found(expected, steps.reread());
        // Changed elsewhere: the reads are committed and nothing is written.
        if (!out.written()) {
            t.commit();
            return;
        }
        if (!steps.write()) {
            out.kind = WriteBack::Refused;
            // Returns without committing, so the write's work is not kept.
            return;
        }
        // With KeepRead, `now` stays the record as read before the write.
        if (steps.after == AfterWrite::ReadAgain) out.now = steps.reread();
        t.commit();
    });
    return out;
}

WriteBack writeBackAsShown(Connection& conn, const ShownRecord& expected, const std::function<ShownRecord()>& reread,
                           const std::function<bool()>& write, AfterWrite after) {
    // No refusedFirst step: the first check is the reread itself.
    return writeBackAsShown(conn, expected, WriteBackSteps{{}, reread, write, after});
}

}  // namespace db
