#include "masters/ExamMaster.h"

#include "common/Globals.h"
#include "common/Money.h"
#include "db/Connection.h"
#include "lookups/clsLoadExam.h"

namespace masters {

db::Statement ExamMaster::listStatement(bool inactive, const QString& text) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_ViewExams"),
                    {session().DeptRevenueID, inactive ? QStringLiteral("I") : QStringLiteral("A"), text});
}

db::Statement ExamMaster::saveStatement(const ExamEntry& e) {
    QVariantList values{session().DeptRevenueID, e.Code, e.Name, e.SectionID};
    // A rate goes out as the amount it reads as ("1,250" as "1250.00"); an empty one as typed.
    for (const QString& rate : e.Rates) {
        const std::optional<Money> amount = rate.trimmed().isEmpty() ? std::nullopt : Money::parse(rate);
        values << (amount ? amount->toText() : rate);
    }
    values << (e.Active ? QStringLiteral("A") : QStringLiteral("I")) << e.Classification << e.ReportGroup.trimmed();
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveExamBuild"), values);
}

db::Statement ExamMaster::reportGroupQuery() {
    return db::proc(QStringLiteral("radiology..spRadio_SearchReportGroup"), {session().DeptRevenueID, db::slot()});
}

db::Statement ExamMaster::reportGroupStatement(const QString& code) {
    return db::proc(QStringLiteral("radiology..spRadio_SearchReportGroup"), {session().DeptRevenueID, code});
}

db::Recordset ExamMaster::list(bool inactive, const QString& text) { return connection_.open(listStatement(inactive, text)); }

namespace {

QString rateCaption(int i) { return QStringLiteral("Rate %1").arg(QChar(QLatin1Char(char('A' + i)))); }

// The values an edit shows and saves, in the order shown: name, section, rates A to E, status,
// classification, report group.
db::ShownRecord shownValues(const QString& name, const QString& section, const std::array<QString, 5>& rates, const QString& status,
                            const QString& classification, const QString& reportGroup) {
    db::ShownRecord r = db::ShownRecord::stored();
    r.add(QStringLiteral("Exam Name"), name).add(QStringLiteral("Section"), section);
    for (int i = 0; i < 5; ++i) r.add(rateCaption(i), rates[size_t(i)]);
    r.add(QStringLiteral("Exam Status"), status).add(QStringLiteral("Classification"), classification).add(QStringLiteral("Exam Group"), reportGroup);
    return r;
}

QString statusOf(const ExamEntry& e) { return e.Active ? QStringLiteral("A") : QStringLiteral("I"); }

}  // namespace

db::ShownRecord ExamMaster::Shown(const QString& code) {
    clsLoadExam exam(connection_);
    exam.setRevenueID(session().DeptRevenueID);
    exam.LoadExam(code);
    if (!exam.Found()) return {};
    const double rates[5] = {exam.RateA(), exam.RateB(), exam.RateC(), exam.RateD(), exam.RateE()};
    std::array<QString, 5> texts;
    for (int i = 0; i < 5; ++i) texts[size_t(i)] = db::Recordset::toText(rates[i]);
    return shownValues(exam.Exam(), exam.SectionID(), texts, exam.Status(), exam.Classification(), exam.ReportGroup());
}

db::ShownRecord ExamMaster::Shown(const ExamEntry& e) {
    return shownValues(e.Name, e.SectionID, e.Rates, statusOf(e), e.Classification, e.ReportGroup);
}

db::WriteBack ExamMaster::save(const ExamEntry& entry, const db::ShownRecord& shown) {
    if (entry.Code == QLatin1String("NEW") || !shown.exists()) {
        connection_.execute(saveStatement(entry));
        return {};
    }
    db::ShownRecord now;
    return db::writeBackAsShown(
        connection_, shown,
        [&] {
            now = Shown(entry.Code);
            return now;
        },
        [&] {
            // A value the edit left alone is saved as it stands: another workstation's change there stays.
            ExamEntry e = entry;
            e.Name = shown.toWrite(0, e.Name, now);
            e.SectionID = shown.toWrite(1, e.SectionID, now);
            for (int i = 0; i < 5; ++i) e.Rates[size_t(i)] = shown.toWrite(2 + i, e.Rates[size_t(i)], now);
            e.Active = SameCode(shown.toWrite(7, statusOf(entry), now), QStringLiteral("A"));
            e.Classification = shown.toWrite(8, e.Classification, now);
            e.ReportGroup = shown.toWrite(9, e.ReportGroup, now);
            connection_.execute(saveStatement(e));
            return true;
        });
}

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
        const BoxAmount rate = ReadMoneyBox(QStringLiteral("Rate %1").arg(QLatin1Char(letters[i])), e.Rates[i], true);
        if (!rate) return rate.problem;
    }
    return {};
}

bool SameCode(const QString& stored, const QString& code) {
    return stored.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace masters
