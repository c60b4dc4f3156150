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
    // The description is the list's second column: the record's own column for it is named as
    // the database likes, so it is never read from the record.
    if (const std::optional<QString> listed = listedDescription(code)) {
        s.hasDescription = true;
        s.Description = *listed;
    }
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

std::optional<QString> InterpretationMaster::listedDescription(const QString& code) {
    const QString wanted = code.trimmed();
    // The list searched by the code gives its row; where the database searches by something else,
    // the whole list (the search box empty) does.
    for (const QString& text : {wanted, QString()}) {
        for (db::Recordset rs = list(text); !rs.eof(); rs.moveNext())
            if (rs.fieldCount() >= 2 && rs.text(0).trimmed() == wanted) return rs.text(1);
        if (wanted.isEmpty()) break;
    }
    return std::nullopt;
}

namespace {

constexpr db::ShownField<StoredInterpretation> kFields[] = {
    {"Description", [](const StoredInterpretation& s) { return s.Description; },
     [](StoredInterpretation& s, const QString& t) { s.Description = t; }, [](const StoredInterpretation& s) { return s.hasDescription; }},
    {"Section", [](const StoredInterpretation& s) { return s.SectionID; }, [](StoredInterpretation& s, const QString& t) { s.SectionID = t; },
     [](const StoredInterpretation& s) { return s.hasSection; }},
    db::field<&StoredInterpretation::Interpretation>("Interpretation"),
};

// An entry as the store holds it: every value given, the text without apostrophes.
StoredInterpretation storedOf(const InterpretationEntry& e) {
    return {true, e.Description, e.SectionID, InterpretationMaster::StoredText(e.Interpretation), true, true};
}

}  // namespace

std::span<const db::ShownField<StoredInterpretation>> InterpretationMaster::Fields() { return kFields; }

db::ShownRecord InterpretationMaster::Shown(const StoredInterpretation& stored) {
    return stored.Found ? db::shownOf(kFields, stored) : db::ShownRecord();
}

db::ShownRecord InterpretationMaster::Shown(const InterpretationEntry& entry) { return Shown(storedOf(entry)); }

db::WriteBack InterpretationMaster::save(const InterpretationEntry& entry, const db::ShownRecord& shown) {
    if (entry.Code == QLatin1String("NEW") || !shown.exists()) {
        connection_.execute(saveStatement(entry));
        return {};
    }
    StoredInterpretation now;
    return db::writeBackAsShown(
        connection_, shown,
        [&] {
            now = read(entry.Code);
            return Shown(now);
        },
        [&] {
            // A value the edit left alone is saved as it stands: another workstation's change there stays.
            const StoredInterpretation merged = db::mergedOf(kFields, shown, storedOf(entry), now);
            InterpretationEntry e = entry;
            e.Description = merged.Description;
            e.SectionID = merged.SectionID;
            e.Interpretation = merged.Interpretation;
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
