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

// After the user kept the other workstation's record, or it changed again: the window shows it,
// and a later save compares with it.
void showStanding(db::ShownRecord& shown, const db::WriteBack& w, const ShowNow& showNow) {
    if (!showNow) return;
    shown = w.now;
    showNow(w.now);
}

}  // namespace

QString changesText(const db::WriteBack& w) {
    QStringList lines;
    switch (w.kind) {
    case db::WriteBack::SavedMeanwhile:
        for (const db::ShownValue& v : w.now.values())
            if (!v.text.trimmed().isEmpty()) lines << v.label + QStringLiteral(": ") + quoted(v.text);
        break;
    case db::WriteBack::Changed:
        for (const db::RecordChange& c : w.changes)
            lines << c.label + QStringLiteral(": ") + quoted(c.shown) + QStringLiteral(" is now ") + quoted(c.now);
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

db::WriteBack ask(const QString& record, db::ShownRecord& shown, const std::function<db::WriteBack(const db::ShownRecord&)>& save,
                  const ShowNow& showNow) {
    db::WriteBack w = save(shown);
    if (w.elsewhere()) {
        const QString question =
            w.kind == db::WriteBack::Removed ? QStringLiteral("Save this entry anyway?") : QStringLiteral("Replace it with this entry?");
        if (vb::MsgBox(changedText(record, w) + QStringLiteral("\n\n") + question, vb::vbQuestion | vb::vbYesNo) != vb::vbYes) {
            showStanding(shown, w, showNow);
            return w;
        }
        w = save(w.now);
        if (w.elsewhere()) {
            vb::MsgBox(record + QStringLiteral(" was changed again at another workstation. Nothing was saved."), vb::vbExclamation);
            showStanding(shown, w, showNow);
            return w;
        }
    }
    if (w.written()) shown = w.now;
    return w;
}

}  // namespace asShown
