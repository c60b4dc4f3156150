#pragma once
// What the search components share: how a typed text is searched, and the exact-then-list rule.
#include "ListWindow.h"

#include "db/Connection.h"

#include <functional>
#include <vector>

namespace components {

// A text holding a digit is searched as a code or number, any other text as a name.
QString searchMode(const QString& text);

// Dates of the records as the callers read them: "MM/dd/yyyy", empty for Null.
QString dateText(const db::Recordset& rs, const QString& field);

// A column of a list window's table.
ListColumn column(const char* field, const char* heading, int twips, const char* format = "");
// A person's three name columns between the columns before and after them.
std::vector<ListColumn> withNames(std::vector<ListColumn> before, const std::vector<ListColumn>& after);

struct Listing {
    QString title;
    // The statement for a search mode ("=" the code itself, "#" codes beginning with the text,
    // "N" names beginning with it) and a text.
    std::function<db::Statement(const QString& mode, const QString& text)> statement;
    int codeField = 1;            // the returned column that holds the code
    std::vector<ListColumn> columns;  // what the list window shows of the returned columns
    std::function<void(const db::Recordset&)> fill;  // copies the first row into the record
};

// A text that names exactly one entry by its code settles it at once; otherwise (and for an empty
// text) the list window shows when `showList` is true. After a pick the entry is read again by its
// code. True when the record was filled; false leaves it as it was.
template <class Window>
bool runListing(db::Connection& connection, const Listing& listing, const QString& text, bool showList) {
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        const db::Recordset rs = connection.open(listing.statement(QStringLiteral("="), typed));
        if (rs.recordCount() == 1) {
            listing.fill(rs);
            return true;
        }
    }
    if (!showList) return false;
    Window window(connection, [statement = listing.statement](const QString& t) {
        return statement(searchMode(t.trimmed()), t.trimmed());
    });
    window.setTitle(listing.title);
    window.setSearchText(typed);
    window.setCodeColumn(listing.codeField);
    window.setColumns(listing.columns);
    QString code;
    if (!pick(window, code)) return false;
    const db::Recordset rs = connection.open(listing.statement(QStringLiteral("="), code));
    if (rs.isEmpty()) return false;
    listing.fill(rs);
    return true;
}

}  // namespace components
