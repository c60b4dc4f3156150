#include "masters/InterpretationMaster.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "db/Connection.h"

namespace masters {

db::Statement InterpretationMaster::listStatement(const QString& text) {
    return db::proc(QStringLiteral("RADIOLOGY..spOB_ViewInterpretation"), {session().DeptRevenueID, text});
}

db::Statement InterpretationMaster::readStatement(const QString& code) {
    return db::sql(QStringLiteral("select * from Radiology..tbOBInterpretation where Code = ?"), {code.trimmed()});
}

db::Statement InterpretationMaster::saveStatement(const InterpretationEntry& e) {
    const bool adding = e.Code == QLatin1String("NEW");
    return db::proc(adding ? QStringLiteral("RADIOLOGY..spOB_InsertInterpret") : QStringLiteral("RADIOLOGY..spOB_UpdateInterpret"),
                    {session().DeptRevenueID, adding ? QStringLiteral("NEW") : e.Code, e.Description, e.SectionID,
                     StoredText(e.Interpretation)});
}

QString InterpretationMaster::StoredText(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('\''), QChar(96));
}

db::Recordset InterpretationMaster::list(const QString& text) { return connection_.open(listStatement(text)); }

StoredInterpretation InterpretationMaster::read(const QString& code) {
    StoredInterpretation s;
    db::Recordset rs = connection_.open(readStatement(code));
    if (rs.eof()) return s;
    s.Found = true;
    s.Interpretation = rs.text("Interpretation");
    // The section column is read where the row has one; else the coded-interpretation listing
    // of the patient search is asked for the code's, where the database has it.
    s.hasSection = rs.hasField(QStringLiteral("SectionID"));
    if (s.hasSection) {
        s.SectionID = rs.text("SectionID");
        return s;
    }
    try {
        const db::Recordset listed =
            connection_.open(Ferrago::interpretations(session().DeptRevenueID, QString(), QStringLiteral("="), code.trimmed()));
        if (!listed.eof() && listed.hasField(QStringLiteral("SectionID"))) {
            s.hasSection = true;
            s.SectionID = listed.text("SectionID");
        }
    } catch (const db::Error& e) {
        if (e.kind() != db::ErrorKind::MissingObject) throw;
    }
    return s;
}

db::ShownRecord InterpretationMaster::Shown(const StoredInterpretation& stored) {
    if (!stored.Found) return {};
    db::ShownRecord r = db::ShownRecord::stored();
    r.add(QStringLiteral("Interpretation"), stored.Interpretation);
    if (stored.hasSection) r.add(QStringLiteral("Section"), stored.SectionID);
    return r;
}

db::ShownRecord InterpretationMaster::Shown(const InterpretationEntry& entry) {
    return Shown(StoredInterpretation{true, StoredText(entry.Interpretation), true, entry.SectionID});
}

db::WriteBack InterpretationMaster::save(const InterpretationEntry& entry, const db::ShownRecord& shown) {
    if (entry.Code == QLatin1String("NEW") || !shown.exists()) {
        connection_.execute(saveStatement(entry));
        return {};
    }
    db::ShownRecord now;
    return db::writeBackAsShown(
        connection_, shown,
        [&] {
            now = Shown(read(entry.Code));
            return now;
        },
        [&] {
            // A value the edit left alone is saved as it stands: another workstation's change there stays.
            InterpretationEntry e = entry;
            e.Interpretation = shown.toWrite(0, StoredText(e.Interpretation), now);
            if (shown.values().size() > 1) e.SectionID = shown.toWrite(1, e.SectionID, now);
            connection_.execute(saveStatement(e));
            return true;
        });
}

QString InterpretationMaster::Problem(const InterpretationEntry& e) {
    if (e.Code.isEmpty()) return QStringLiteral("Please select an interpretation first.");
    if (e.Description.trimmed().isEmpty()) return QStringLiteral("Please enter the description.");
    if (e.SectionUnknown && e.Code != QLatin1String("NEW") && e.SectionID.trimmed().isEmpty())
        return QStringLiteral("The section of this interpretation cannot be read from the database. "
                              "Please choose its section before saving.");
    return {};
}

}  // namespace masters
