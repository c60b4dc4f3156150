/*
 * Turns examinations into the stored-procedure calls that list, save and look up exam groups, and
 * into ExamEntry values loaded through clsLoadExam. kExamFields names each value an edit shows,
 * how it is read from an entry and how it is written back. An edit keeps Shown(entry) from load
 * time; save reloads the examination, compares it with that record and merges before writing.
 */
#include "masters/ExamMaster.h"

#include "common/Globals.h"
#include "common/Money.h"
#include "db/Connection.h"
#include "db/ShownFields.h"
#include "lookups/clsLoadExam.h"

namespace masters {

// The status argument is "I" to list inactive examinations and "A" for active ones.
db::Statement ExamMaster::listStatement(bool inactive, const QString& text) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_ViewExams"),
                    {session().DeptRevenueID, inactive ? QStringLiteral("I") : QStringLiteral("A"), text});
}

// Arguments in order: revenue ID, code, name, section, rates A to E, status, classification,
// trimmed exam group. A rate Money::parse cannot read goes out as typed.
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
    // The same procedure as reportGroupQuery, with the code in place of the slot.
    return db::proc(QStringLiteral("radiology..spRadio_SearchReportGroup"), {session().DeptRevenueID, code});
}

db::Recordset ExamMaster::list(bool inactive, const QString& text) { return connection_.open(listStatement(inactive, text)); }

namespace {

QString statusOf(const ExamEntry& e) { return e.Active ? QStringLiteral("A") : QStringLiteral("I"); }

// The rate index is fixed at compile time, so each of the five fields reads and writes its own
// Rates element.
template <size_t I>
constexpr db::ShownField<ExamEntry> rate(const char* label) {
    return {label, [](const ExamEntry& e) { return e.Rates[I]; }, [](ExamEntry& e, const QString& t) { e.Rates[I] = t; }};
}

// The values an edit shows and saves, in the order shown.
constexpr db::ShownField<ExamEntry> kExamFields[] = {
    db::field<&ExamEntry::Name>("Exam Name"),
    db::field<&ExamEntry::SectionID>("Section"),
    rate<0>("Rate A"),
    rate<1>("Rate B"),
    rate<2>("Rate C"),
    rate<3>("Rate D"),
    rate<4>("Rate E"),
    {"Exam Status", statusOf, [](ExamEntry& e, const QString& t) { e.Active = SameCode(t, QStringLiteral("A")); }},
    db::field<&ExamEntry::Classification>("Classification"),
    db::field<&ExamEntry::ReportGroup>("Exam Group"),
};

}  // namespace

std::span<const db::ShownField<ExamEntry>> ExamMaster::Fields() { return kExamFields; }

// The lookup is made for the session's revenue ID; rates come back as doubles and are turned into
// text with Recordset::toText, and a status such as " a" counts as active.
std::optional<ExamEntry> ExamMaster::load(const QString& code) {
    clsLoadExam exam(connection_);
    exam.setRevenueID(session().DeptRevenueID);
    exam.LoadExam(code);
    if (!exam.Found()) return std::nullopt;
    ExamEntry e;
    e.Code = exam.ExamID();
    e.Name = exam.Exam();
    e.SectionID = exam.SectionID();
    const double rates[5] = {exam.RateA(), exam.RateB(), exam.RateC(), exam.RateD(), exam.RateE()};
    for (size_t i = 0; i < e.Rates.size(); ++i) e.Rates[i] = db::Recordset::toText(rates[i]);
    e.Active = SameCode(exam.Status(), QStringLiteral("A"));
    e.Classification = exam.Classification();
    e.ReportGroup = exam.ReportGroup();
    return e;
}

db::ShownRecord ExamMaster::Shown(const QString& code) {
    const std::optional<ExamEntry> stored = load(code);
    return stored ? Shown(*stored) : db::ShownRecord();
}

db::ShownRecord ExamMaster::Shown(const ExamEntry& e) { return db::shownOf(kExamFields, e); }

db::WriteBack ExamMaster::save(const ExamEntry& entry, const db::ShownRecord& shown) {
    // A new entry, or one with no stored record shown, is executed at once without comparison, and
    // the default WriteBack is returned.
    if (entry.Code == QLatin1String("NEW") || !shown.exists()) {
        connection_.execute(saveStatement(entry));
        return {};
    }
    // Filled by the reload step and used by the write step; when the reload finds nothing, the
    // entry is saved as it stands.
    std::optional<ExamEntry> now;
    return db::writeBackAsShown(
        connection_, shown,
        [&] {
            now = load(entry.Code);
            return now ? Shown(*now) : db::ShownRecord();
        },
        [&] {
            // A value the edit left alone is saved as it stands: another workstation's change there stays.
            connection_.execute(saveStatement(now ? db::mergedOf(kExamFields, shown, entry, *now) : entry));
            return true;
        });
}

// `found` may be null; with no row the name is "".
QString ExamMaster::reportGroupName(const QString& code, bool* found) {
    db::Recordset rs = connection_.open(reportGroupStatement(code));
    if (found) *found = !rs.eof();
    return rs.eof() ? QString() : rs.text("ReportGroupName");
}

QString ExamMaster::Problem(const ExamEntry& e) {
    // An empty code means nothing was chosen; "NEW" passes.
    if (e.Code.isEmpty()) return QStringLiteral("Please select an exam first.");
    if (e.Name.trimmed().isEmpty()) return QStringLiteral("Please enter the exam name.");
    static const char* const letters = "ABCDE";
    for (size_t i = 0; i < e.Rates.size(); ++i) {
        // Captions run "Rate A" to "Rate E"; the first rate that fails gives the message, and the
        // rates after it are not checked.
        const BoxAmount rate = ReadMoneyBox(QStringLiteral("Rate %1").arg(QLatin1Char(letters[i])), e.Rates[i], true);
        if (!rate) return rate.problem;
    }
    return {};
}

bool SameCode(const QString& stored, const QString& code) {
    // " a" against "A" is true.
    return stored.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace masters
