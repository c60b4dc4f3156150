#pragma once
// The examination master: the section's examinations, professional fees and other charges with
// their section, five rates, status, classification and exam group.
#include "db/Recordset.h"
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "db/Statement.h"

#include <QString>
#include <array>
#include <optional>
#include <span>

namespace db { class Connection; }

namespace masters {

struct ExamEntry {
    QString Code;  // "NEW" for a new examination; the database gives it its code
    QString Name;
    QString SectionID;
    std::array<QString, 5> Rates;  // A to E, as typed
    bool Active = true;
    QString Classification = QStringLiteral("A");  // A examination, B professional fee, C other charges
    QString ReportGroup;
};

class ExamMaster {
public:
    explicit ExamMaster(db::Connection& connection) : connection_(connection) {}

    db::Recordset list(bool inactive, const QString& text);
    // The values an edit shows and saves, under the captions the edit shows them by.
    static std::span<const db::ShownField<ExamEntry>> Fields();
    // The examination of a code as the exam lookup gives it, shaped as an edit's entry; none
    // when the lookup finds none.
    std::optional<ExamEntry> load(const QString& code);
    // What an edit shows of the examination of a code, as the exam lookup gives it (none when the
    // lookup finds none).
    db::ShownRecord Shown(const QString& code);
    // An edit's entry shaped as Shown() shapes a stored examination (asShown::save).
    static db::ShownRecord Shown(const ExamEntry& entry);
    // Saves a new examination ("NEW"), or a changed one while the lookup still gives it as `shown`
    // (Changed, nothing written, otherwise); a value `shown` says the edit left alone is saved as
    // it stands.
    db::WriteBack save(const ExamEntry& entry, const db::ShownRecord& shown = {});
    // The exam group's name; `found` false when the code is no group of the section.
    QString reportGroupName(const QString& code, bool* found = nullptr);

    // What keeps the entry from being saved, as the user is told ("" when nothing): an entry
    // chosen or new, a name, and rates that are amounts of money (an empty rate counts as 0).
    static QString Problem(const ExamEntry& entry);

    static db::Statement listStatement(bool inactive, const QString& text);
    static db::Statement saveStatement(const ExamEntry& entry);
    // The exam-group pick list's query; its slot takes the typed text.
    static db::Statement reportGroupQuery();
    static db::Statement reportGroupStatement(const QString& code);

private:
    db::Connection& connection_;
};

// A stored code (status, classification) against a code of the program, compared as the store
// compares codes: without regard to case or to blanks around it.
bool SameCode(const QString& stored, const QString& code);

}  // namespace masters
