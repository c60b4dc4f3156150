#include "masters/ExamMaster.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

namespace masters {

db::Statement ExamMaster::listStatement(bool inactive, const QString& text) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_ViewExams"),
                    {DeptRevenueID, inactive ? QStringLiteral("I") : QStringLiteral("A"), text});
}

db::Statement ExamMaster::saveStatement(const ExamEntry& e) {
    QVariantList values{DeptRevenueID, e.Code, e.Name, e.SectionID};
    for (const QString& rate : e.Rates) values << rate;
    values << (e.Active ? QStringLiteral("A") : QStringLiteral("I")) << e.Classification << e.ReportGroup.trimmed();
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveExamBuild"), values);
}

db::Statement ExamMaster::reportGroupQuery() {
    return db::proc(QStringLiteral("radiology..spRadio_SearchReportGroup"), {DeptRevenueID, db::slot()});
}

db::Statement ExamMaster::reportGroupStatement(const QString& code) {
    return db::proc(QStringLiteral("radiology..spRadio_SearchReportGroup"), {DeptRevenueID, code});
}

db::Recordset ExamMaster::list(bool inactive, const QString& text) { return connection_.open(listStatement(inactive, text)); }

void ExamMaster::save(const ExamEntry& entry) { connection_.execute(saveStatement(entry)); }

QString ExamMaster::reportGroupName(const QString& code, bool* found) {
    db::Recordset rs = connection_.open(reportGroupStatement(code));
    if (found) *found = !rs.eof();
    return rs.eof() ? QString() : rs.text("ReportGroupName");
}

QString ExamMaster::Problem(const ExamEntry& e) {
    if (e.Code.isEmpty()) return QStringLiteral("Please select an exam first.");
    if (e.Name.trimmed().isEmpty()) return QStringLiteral("Please enter the exam name.");
    static const char* const letters = "ABCDE";
    for (size_t i = 0; i < e.Rates.size(); ++i) {
        const QString rate = e.Rates[i].trimmed();
        bool number = rate.isEmpty();
        if (!number) rate.toDouble(&number);
        if (!number) return QStringLiteral("Rate %1 must be a number.").arg(QLatin1Char(letters[i]));
    }
    return {};
}

}  // namespace masters
