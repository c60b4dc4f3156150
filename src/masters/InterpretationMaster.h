#pragma once
// The coded interpretations: standard interpretation texts of the section under a code, with a
// description and the section they belong to.
#include "db/Recordset.h"
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

namespace masters {

struct InterpretationEntry {
    QString Code;  // "NEW" for a new interpretation; the database gives it its code
    QString Description;
    QString SectionID;
    QString Interpretation;
};

// A stored interpretation as an edit shows it.
struct StoredInterpretation {
    bool Found = false;
    QString Interpretation, SectionID, SectionName;
};

class InterpretationMaster {
public:
    explicit InterpretationMaster(db::Connection& connection) : connection_(connection) {}

    db::Recordset list(const QString& text);
    StoredInterpretation read(const QString& code);
    // Inserts a new entry ("NEW") or updates the one of its code.
    void save(const InterpretationEntry& entry);

    // What keeps the entry from being saved ("" when nothing): an entry chosen or new, and a
    // description.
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
