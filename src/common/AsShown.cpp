#include "common/AsShown.h"

#include "vb/Dialogs.h"

#include <QStringList>

namespace asShown {

namespace {

QString quoted(const QString& text) {
    QString t = text.simplified();
    if (t.isEmpty()) return QStringLiteral("(empty)");
    if (t.size() > 60) t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool removed(const db::WriteBack& w) { return !w.now.exists(); }
bool savedMeanwhile(const db::WriteBack& w) {
    return w.now.exists() && w.changes.size() == 1 && w.changes.front().label.isEmpty();
}

}  // namespace

QString changesText(const db::WriteBack& w) {
    QStringList lines;
    if (removed(w)) return {};
    if (savedMeanwhile(w)) {
        for (const db::ShownValue& v : w.now.values())
            if (!v.text.trimmed().isEmpty()) lines << v.label + QStringLiteral(": ") + quoted(v.text);
    } else {
        for (const db::RecordChange& c : w.changes)
            lines << c.label + QStringLiteral(": ") + quoted(c.shown) + QStringLiteral(" is now ") + quoted(c.now);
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
    if (removed(w)) return record + QStringLiteral(" was removed at another workstation after this window showed it.");
    const QString head = savedMeanwhile(w) ? record + QStringLiteral(" was saved at another workstation after this window opened it:")
                                           : record + QStringLiteral(" was changed at another workstation after this window showed it:");
    return head + QStringLiteral("\n\n") + changesText(w);
}

db::WriteBack save(const QString& record, db::ShownRecord& shown, const Save& save) {
    db::WriteBack w = save(shown);
    if (w.kind == db::WriteBack::Changed) {
        const QString question = removed(w) ? QStringLiteral("Save this entry anyway?") : QStringLiteral("Replace it with this entry?");
        if (vb::MsgBox(changedText(record, w) + QStringLiteral("\n\n") + question, vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
            return w;
        w = save(w.now);
        if (w.kind == db::WriteBack::Changed) {
            vb::MsgBox(record + QStringLiteral(" was changed again at another workstation. Nothing was saved."), vb::vbExclamation);
            return w;
        }
    }
    if (w.written()) shown = w.now;
    return w;
}

}  // namespace asShown
