#include "common/AsShown.h"

#include "richtext/Rtf.h"
#include "vb/Dialogs.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace asShown {

namespace {

// A value shown whole up to this length; a longer one is shown around where it differs.
constexpr qsizetype kWhole = 60;
// Of a longer value: the text kept before the first difference, and the most of it shown.
constexpr qsizetype kBefore = 20;
constexpr qsizetype kMost = 100;

// A value as the user reads it: a rich text by the text it holds, not its source.
QString readable(const QString& t) { return richtext::isRtf(t) ? richtext::toPlainText(t) : t; }

// A value that holds nothing typed: blank, or a rich text of blank text (an editor left empty).
bool blank(const QString& t) { return readable(t).trimmed().isEmpty(); }

QString quotedWhole(const QString& t) { return t.isEmpty() ? QStringLiteral("(empty)") : QLatin1Char('"') + t + QLatin1Char('"'); }

// The texts as the question quotes them, each whole when short. Long ones are quoted from a
// little before the first place where they differ to a little past the last, so that two long
// values that differ late (a sentence added) or in their middle are told apart, never cut to look
// alike; a long value told alone is quoted from its start.
QStringList quoted(const QStringList& texts) {
    QStringList t;
    for (const QString& text : texts) t << readable(text).simplified();
    qsizetype longest = 0, shortest = t.front().size();
    for (const QString& s : t) {
        longest = std::max(longest, s.size());
        shortest = std::min(shortest, s.size());
    }
    QStringList out;
    if (longest <= kWhole) {
        for (const QString& s : t) out << quotedWhole(s);
        return out;
    }
    // What all of them share at the start and at the end.
    const QString& first = t.front();
    const auto sameAt = [&](qsizetype fromStart, qsizetype fromEnd) {
        return std::all_of(t.begin(), t.end(), [&](const QString& s) {
            return fromEnd < 0 ? s[fromStart] == first[fromStart] : s[s.size() - 1 - fromEnd] == first[first.size() - 1 - fromEnd];
        });
    };
    qsizetype head = 0, tail = 0;
    if (t.size() > 1) {
        while (head < shortest && sameAt(head, -1)) ++head;
        while (tail < shortest - head && sameAt(0, tail)) ++tail;
    }
    const qsizetype from = head > kBefore ? head - kBefore : 0;
    for (const QString& s : t) {
        if (s.isEmpty()) {
            out << quotedWhole(s);
            continue;
        }
        const qsizetype to = std::min(s.size(), s.size() - tail + kBefore);
        QString part = s.mid(from, to - from);
        bool cut = to < s.size();
        if (part.size() > kMost) {
            part = part.left(kMost);
            cut = true;
        }
        out << QLatin1Char('"') + (from > 0 ? QStringLiteral("...") : QString()) + part + (cut ? QStringLiteral("...") : QString()) +
                   QLatin1Char('"');
    }
    return out;
}

// After the user kept the other workstation's record: the window shows it, and a later save
// compares with it.
void showStanding(db::ShownRecord& shown, const db::WriteBack& w, const ShowNow& showNow) {
    if (!showNow) return;
    shown = w.now;
    showNow(w.now);
}

// Whether the changes told are all values both workstations changed (the window said its entry
// of each): the rest of the entry merges, whatever the answer. A change to a value the window
// did not say its entry of is the whole record's question.
bool bothChanged(const db::WriteBack& w) {
    return w.kind == db::WriteBack::Changed && !w.changes.isEmpty() &&
           std::all_of(w.changes.begin(), w.changes.end(), [](const db::RecordChange& c) { return c.entered.has_value(); });
}

// The values a save wrote as they stood (the window left them, or kept the other workstation's
// there) that differ from what the window showed and from its entry: another workstation's, taken
// in by the merge.
QList<db::RecordChange> takenIn(const db::ShownRecord& shown, const db::ShownRecord& written, const db::ShownRecord& now,
                                const db::ShownRecord* entry) {
    QList<db::RecordChange> taken;
    if (!shown.exists()) return taken;
    const QList<db::ShownValue>& values = written.values();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!written.keepsStored(i)) continue;
        const QString& label = values[i].label;
        const auto at = [&](const db::ShownRecord& r) -> std::optional<QString> {
            const QList<db::ShownValue>& v = r.values();
            if (i < v.size() && v[i].label == label) return v[i].text;
            for (const db::ShownValue& x : v)
                if (x.label == label) return x.text;
            return std::nullopt;
        };
        const std::optional<QString> was = at(shown), stands = at(now);
        if (!was || !stands || *was == *stands || (blank(*was) && blank(*stands))) continue;
        // The window's entry held it already: nothing new to it.
        if (const std::optional<QString> mine = entry ? at(*entry) : std::nullopt; mine && *mine == *stands) continue;
        taken.append({label, *was, *stands});
    }
    return taken;
}

// The empty record a window opened when none was stored, shaped as `now` (the record another
// workstation saved since): a value the window's entry leaves blank is one it left alone, so the
// other's stands there unasked; a value the other left blank is one only this window filled; a
// value both filled is empty here, so that two different texts there are asked about. A value
// the entry does not give, filled elsewhere, is the whole record's question.
db::ShownRecord openedEmpty(const db::ShownRecord& now, const db::ShownRecord& entry) {
    db::ShownRecord r = db::ShownRecord::stored();
    const QList<db::ShownValue>& mine = entry.values();
    for (qsizetype i = 0; i < now.values().size(); ++i) {
        const db::ShownValue& v = now.values()[i];
        std::optional<QString> entered;
        if (i < mine.size() && mine[i].label == v.label) entered = mine[i].text;
        for (qsizetype j = 0; !entered && j < mine.size(); ++j)
            if (mine[j].label == v.label) entered = mine[j].text;
        r.add(v.label, entered && blank(*entered) ? *entered : blank(v.text) ? v.text : QString());
    }
    return r;
}

}  // namespace

QString changesText(const db::WriteBack& w) {
    QStringList lines;
    switch (w.kind) {
    case db::WriteBack::SavedMeanwhile:
        for (const db::ShownValue& v : w.now.values())
            if (!blank(v.text)) lines << v.label + QStringLiteral(": ") + quoted({v.text}).front();
        break;
    case db::WriteBack::Changed:
        for (const db::RecordChange& c : w.changes) {
            const QStringList q = c.entered ? quoted({c.shown, c.now, *c.entered}) : quoted({c.shown, c.now});
            QString line = c.label + QStringLiteral(": ") + q[0] + QStringLiteral(" is now ") + q[1];
            if (c.entered) line += QStringLiteral("; this entry: ") + q[2];
            lines << line;
        }
        break;
    default:
        return {};
    }
    // A long record (a result's many boxes) is named by its first changes.
    constexpr int kMostLines = 12;
    if (lines.size() > kMostLines) {
        const qsizetype more = lines.size() - (kMostLines - 1);
        lines = lines.mid(0, kMostLines - 1);
        lines << QStringLiteral("... and %1 more").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

QString changedText(const QString& record, const db::WriteBack& w) {
    switch (w.kind) {
    case db::WriteBack::Removed: return record + QStringLiteral(" was removed at another workstation after this window showed it.");
    case db::WriteBack::SavedMeanwhile:
        return record + QStringLiteral(" was saved at another workstation after this window opened it:\n\n") + changesText(w);
    case db::WriteBack::Changed:
        return record + QStringLiteral(" was changed at another workstation after this window showed it:\n\n") + changesText(w);
    default: return {};
    }
}

QString changedAgainText(const QString& record, const db::WriteBack& w) {
    switch (w.kind) {
    case db::WriteBack::Removed: return record + QStringLiteral(" was removed at another workstation while the question was open.");
    case db::WriteBack::SavedMeanwhile:
    case db::WriteBack::Changed:
        return record + QStringLiteral(" was changed again at another workstation while the question was open:\n\n") + changesText(w);
    default: return {};
    }
}

QString takenInText(const QString& record, const db::WriteBack& w) {
    if (!w.written() || w.changes.isEmpty()) return {};
    QStringList lines;
    for (const db::RecordChange& c : w.changes) lines << c.label + QStringLiteral(": ") + quoted({c.now}).front();
    return record + QStringLiteral(" was saved with these values from another workstation, which this window now shows:\n\n") +
           lines.join(QLatin1Char('\n'));
}

db::WriteBack ask(const QString& record, db::ShownRecord& shown, const db::ShownRecord* entry,
                  const std::function<db::WriteBack(const db::ShownRecord&)>& save, const ShowNow& showNow) {
    // What the window began from: the record it showed, or, where it showed none and another
    // workstation saved one since, the empty record it opened (savedMeanwhileAsChanged).
    db::ShownRecord opened = shown;
    db::ShownRecord expected = shown;
    if (entry) expected.enter(*entry);
    db::WriteBack w = save(expected);
    // A record changed again while the question was open is asked about again, on the record as
    // it then stands: nothing this window holds is dropped because another save came first.
    for (bool again = false; w.elsewhere(); again = true) {
        if (entry && !opened.exists() && w.kind == db::WriteBack::SavedMeanwhile) {
            // Saved elsewhere since this window opened it empty: a record changed from the empty
            // one, merged as any changed record is; only values both filled differently are asked.
            opened = openedEmpty(w.now, *entry);
            expected = opened;
            expected.enter(*entry);
            w = save(expected);
            again = false;
            if (!w.elsewhere()) break;
        }
        const bool merging = bothChanged(w);
        const QString question = w.kind == db::WriteBack::Removed ? QStringLiteral("Save this entry anyway?")
                                 : merging ? QStringLiteral("Replace these with this entry? No keeps the other workstation's values "
                                                            "there; every other change, here or there, is kept either way.")
                                           : QStringLiteral("Replace it with this entry?");
        // A record this window opened empty was saved, not changed, elsewhere: the first question
        // says so.
        const QString told = again ? changedAgainText(record, w)
                             : !shown.exists() && w.kind == db::WriteBack::Changed
                                 ? record + QStringLiteral(" was saved at another workstation after this window opened it:\n\n") + changesText(w)
                                 : changedText(record, w);
        // Replacing what another workstation saved is never the answer Enter, Escape or the
        // close box gives.
        const bool replace = vb::MsgBox(told + QStringLiteral("\n\n") + question, vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2) == vb::vbYes;
        const db::ShownRecord next = w.kind == db::WriteBack::Changed ? expected.rebasedOn(w.now, replace) : w.now;
        if (!replace && !(merging && next.anyEditedHere())) {
            showStanding(shown, w, showNow);
            return w;
        }
        expected = next;
        w = save(expected);
    }
    if (w.written()) {
        w.changes = takenIn(opened, expected, w.now, entry);
        shown = w.now;
    }
    return w;
}

}  // namespace asShown
