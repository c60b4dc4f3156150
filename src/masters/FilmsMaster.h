#pragma once
// The films master of a department: code, description and amount per film, one table per
// department. The section's own films are kept in RADIOLOGY..tbulfilm.
#include "db/Recordset.h"
#include "db/Statement.h"

#include <QString>
#include <utility>
#include <vector>

namespace db { class Connection; }

namespace masters {

struct Film {
    QString Code, Description, Amount;  // as typed
};

class FilmsMaster {
public:
    FilmsMaster(db::Connection& connection, const QString& departmentName)
        : connection_(connection), table_(Table(departmentName)) {}

    db::Recordset list();
    bool codeExists(const QString& code);
    // Adds the film (its code without the blanks around it); false (nothing written) when its
    // code is taken by now. The film must have passed Problem.
    bool add(const Film& film);

    // The table of the department: "CTSCAN" and "XRAY" have theirs; any other name (the
    // section's own, which leaves the name empty) the section's.
    static QString Table(const QString& departmentName);
    // What keeps the film from being saved ("" when nothing): a code, a description and an
    // amount of money.
    static QString Problem(const Film& film);

    db::Statement listStatement() const;
    db::Statement codeStatement(const QString& code) const;

private:
    db::Connection& connection_;
    QString table_;
};

// The films chosen in the film picker as one text: "(count)description" for each film counted,
// joined by ";"; empty when none is counted (count "0").
QString PickedFilms(const std::vector<std::pair<QString, QString>>& countAndDescription);

}  // namespace masters
