#pragma once
// The coded interpretations: standard interpretation texts of the section under a code, with a
// description and the section they belong to.
#include "db/Recordset.h"
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "db/Statement.h"

#include <QString>
#include <optional>
#include <span>

namespace db { class Connection; }

namespace masters {

struct InterpretationEntry {
    QString Code;  // "NEW" for a new interpretation; the database gives it its code
    QString Description;
    QString SectionID;
    QString Interpretation;
    // An edit of a stored interpretation whose section could not be read: the update would put
    // the section box's in its place, so an empty one is refused.
    bool SectionUnknown = false;
};

// A stored interpretation as an edit shows it, or an edit's entry shaped so. The description is
// known (`hasDescription`) where the list (its second column, by place) gives the code's row. The section is known
// (`hasSection`) where the row read gives a SectionID column, or else where the coded-
// interpretation listing gives it for the code; otherwise it cannot be shown, and the edit asks
// for it rather than send an empty one. The text is as stored (no apostrophe).
struct StoredInterpretation {
    bool Found = false;
    QString Description;
    QString SectionID;
    QString Interpretation;
    bool hasDescription = false;
    bool hasSection = false;
};

class InterpretationMaster {
public:
    explicit InterpretationMaster(db::Connection& connection) : connection_(connection) {}

    db::Recordset list(const QString& text);
    // The stored interpretation of a code: its text from the record, its description from the list.
    StoredInterpretation read(const QString& code);
    // The description the list gives the code (its second column), none where it lists no such code.
    std::optional<QString> listedDescription(const QString& code);
    // The values an edit shows and an update writes, under the captions the edit shows them by
    // (the description, the section, the text), that the stored record gives.
    static std::span<const db::ShownField<StoredInterpretation>> Fields();
    // What an edit shows of the stored interpretation of a code (none when there is none).
    static db::ShownRecord Shown(const StoredInterpretation& stored);
    // An edit's entry shaped as a stored interpretation is (asShown::save).
    static db::ShownRecord Shown(const InterpretationEntry& entry);
    // Inserts a new entry ("NEW") or updates the one of its code; an update only while the stored
    // interpretation is still the one shown (`shown`, read again by the read statement), Changed
    // (nothing written) otherwise.
    db::WriteBack save(const InterpretationEntry& entry, const db::ShownRecord& shown = {});

    // What keeps the entry from being saved ("" when nothing): an entry chosen or new, a
    // description, and a section where the stored one could not be read.
    static QString Problem(const InterpretationEntry& entry);
    // The stored text holds no apostrophe: each becomes a grave accent.
    static QString StoredText(const QString& text);

    static db::Statement listStatement(const QString& text);
    static db::Statement readStatement(const QString& code);
    static db::Statement saveStatement(const InterpretationEntry& entry);

private:
    db::Connection& connection_;
};

}  // namespace masters
