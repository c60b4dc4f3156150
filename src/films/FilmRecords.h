#pragma once
// The film records of one request: the seven film counts by size, used and wasted, read with the
// request's header and posted back. Sizes, whole-number counts and their written form.
#include "common/FilmCountGrid.h"  // the film sizes
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "db/Statement.h"

#include <QString>
#include <array>
#include <optional>
#include <span>

namespace db { class Connection; }

namespace films {

using FilmCounts = std::array<short, 7>;

// A count as typed: an empty cell is 0; otherwise digits only (blanks around them aside), at most
// 32767. Anything else (letters, signs, a decimal part) is no count.
std::optional<short> ReadFilmCount(const QString& typed);
// A count as the update procedures receive it: the signed number-to-text form, a blank before a
// count that is not negative (" 0", " 12").
QString FilmCountValue(short count);

enum class FilmRecord { Used, Wasted };

// The request as the film dialogs show it. Counts are texts: a Null count reads "0".
struct RequestFilms {
    bool Found = false;
    QString HospNum, RequestNum, IDNum, LastName, FirstName, MiddleName, Code, Description;
    std::array<QString, 7> Counts;
};

// The counts as a dialog loaded them, each read by ReadFilmCount (empty: a stored value that is
// no count).
using LoadedCounts = std::array<std::optional<short>, 7>;
LoadedCounts ReadFilmCounts(const std::array<QString, 7>& texts);

class FilmRecords {
public:
    explicit FilmRecords(db::Connection& connection) : connection_(connection) {}

    RequestFilms load(FilmRecord kind, const QString& requestNum);
    // Posts the counts; the database refuses a request it does not know.
    void post(FilmRecord kind, const QString& requestNum, const FilmCounts& counts);
    // The counts a dialog shows and posts, one a size, under the sizes' names ("10x12").
    static std::span<const db::ShownField<LoadedCounts>> Fields();
    // The counts as the dialog loaded them, each given the entry `saved` holds: what an edit
    // expects to find when it is posted.
    static db::ShownRecord Shown(const LoadedCounts& loaded, const FilmCounts& saved);
    // Posts an edit: `saved` as the dialog ended, made on the counts it `loaded`. Only the sizes
    // the edit changed are replaced; every other size keeps what the store holds now, so a
    // change another workstation saved meanwhile stands (db::mergedOf over Fields()). When a size
    // the edit changed no longer holds what `expected` says (another workstation changed it to
    // another count), nothing is written (Changed, the sizes' counts as they stand now in `now`).
    // The counts are read again and posted in one transaction (db::writeBackAsShown).
    db::WriteBack post(FilmRecord kind, const QString& requestNum, const LoadedCounts& loaded, const FilmCounts& saved,
                       const db::ShownRecord& expected);

    static db::Statement loadStatement(FilmRecord kind, const QString& requestNum);
    static db::Statement postStatement(FilmRecord kind, const QString& requestNum, const FilmCounts& counts);

private:
    db::Connection& connection_;
};

// The statements of the request pick lists: the patients (mode 0 by admission number, 1 by last
// name) and one patient's requests.
db::Statement RequestMasterQuery(int mode, const QString& text);
db::Statement RequestFileQuery(const QString& hospNum);

}  // namespace films
