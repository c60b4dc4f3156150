#include "masters/InterpretationMaster.h"

#include "common/Globals.h"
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
    s.SectionID = rs.text("SectionID");
    if (!s.SectionID.isEmpty()) {
        db::Recordset section = connection_.open(
            db::sql(QStringLiteral("select SectionName from BUILD_FILE..tbCoSection where SectionID = ?"), {s.SectionID}));
        if (!section.eof()) s.SectionName = section.text("SectionName");
    }
    return s;
}

void InterpretationMaster::save(const InterpretationEntry& entry) { connection_.execute(saveStatement(entry)); }

QString InterpretationMaster::Problem(const InterpretationEntry& e) {
    if (e.Code.isEmpty()) return QStringLiteral("Please select an interpretation first.");
    if (e.Description.trimmed().isEmpty()) return QStringLiteral("Please enter the description.");
    return {};
}

}  // namespace masters
