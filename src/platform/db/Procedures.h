#pragma once
#include "Recordset.h"
#include "Sqlite.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace db {

// What a stored procedure of the embedded stand-in is handed: its values in the documented
// order, and the database to work on (plain SQLite SQL, tables named DATABASE.table).
class ProcCall {
public:
    // Its statements run on the connection's handle and are kept with the connection's others.
    ProcCall(sqlite::KeptStatements& kept, QString name, QVariantList args);

    const QString& name() const { return name_; }
    const QVariantList& args() const { return args_; }
    int argCount() const { return int(args_.size()); }
    QVariant value(int i) const { return i < args_.size() ? args_[i] : QVariant(); }
    QString arg(int i) const;          // the value as text, "" for Null or a missing value
    QString trimmed(int i) const { return arg(i).trimmed(); }
    double number(int i) const;        // the number the text begins with, 0 otherwise
    // The value as a server converts it into a numeric column: an empty value is 0, thousands
    // separators are dropped, and any other text that is not wholly a number of zero or more
    // ("1..5", "3x") is refused with a BadValue error naming `what`.
    double quantity(int i, const char* what) const;

    Recordset query(const QString& sqliteSql, const QVariantList& binds = {}) const;
    int exec(const QString& sqliteSql, const QVariantList& binds = {}) const;
    qlonglong lastInsertRowId() const;
    // A statement walked row by row by the procedure itself (see sqlite::Rows).
    sqlite::Rows rows(const QString& sqliteSql) const { return sqlite::Rows(handle_, sqliteSql); }
    // A scalar: the first column of the first row (Null when there is none).
    QVariant scalar(const QString& sqliteSql, const QVariantList& binds = {}) const;

    // The texts of the first column of sqliteSql's rows, kept in the program while the returned
    // value lives; meanwhile the call's statements may ask `function(value)`: 1 when the value is
    // one of them, compared as SQLite's NOCASE does (ASCII letters without case), else 0 (Null
    // for Null). A hash lookup in place of a probe into a temporary index, for a statement that
    // tests many rows against many texts.
    class TextSet;
    std::unique_ptr<TextSet> textSet(const char* function, const QString& sqliteSql, const QVariantList& binds = {}) const;

    // The connection the call runs on: what a procedure keeps of the caller's open transaction is
    // kept by it.
    sqlite3* handle() const { return handle_; }

private:
    sqlite::KeptStatements& kept_;
    sqlite3* handle_;
    QString name_;
    QVariantList args_;
};

class ProcCall::TextSet {
public:
    TextSet(sqlite3* handle, const char* function);
    ~TextSet();
    TextSet(const TextSet&) = delete;
    TextSet& operator=(const TextSet&) = delete;
    // The texts folded as NOCASE folds (ASCII capitals to small letters), held end to end in one
    // string and found through an open table of their hashes: no allocation per text, and a
    // look-up is a hash, a probe or two and one comparison.
    void insert(std::string_view text);
    bool contains(std::string_view text) const;  // text as it stands: folded here
    std::size_t size() const { return spans_.size(); }

private:
    struct Span {
        std::uint64_t hash;
        std::uint32_t from, length;
    };
    std::string_view at(const Span& span) const { return std::string_view(chars_).substr(span.from, span.length); }
    void grow();
    sqlite3* handle_;
    const char* function_;
    std::string chars_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> slots_;  // 1 + the span's index; 0 free; a power of two long
};

using ProcFn = std::function<Recordset(ProcCall&)>;

// Registers a procedure under its full name ("RADIOLOGY..spOB_SaveOutCharge"); names match
// case-insensitively and ".." and ".dbo." alike. A call with fewer than minArgs or more than
// maxArgs values fails with a message naming the procedure.
void registerProcedure(const QString& fullName, int minArgs, int maxArgs, ProcFn fn);
bool hasProcedure(const QString& fullName);

// A procedure as registered: what a caller that replaces it for a while needs to put it back.
struct RegisteredProcedure {
    QString fullName;
    int minArgs = 0;
    int maxArgs = 0;
    ProcFn fn;
};
std::optional<RegisteredProcedure> registeredProcedure(const QString& fullName);
void unregisterProcedure(const QString& fullName);

// For file-scope registration in the stand-in's procedure files. While the program starts a
// registrar only links itself into a list; the names are read, and the procedures' code first
// touched, at the first lookup (a hundred and more registrars would otherwise cost the start-up a
// page fault each on their files' code). Of two registrations of one name the later stands, and
// registerProcedure, called once the program runs, replaces a registrar's procedure.
struct ProcedureRegistrar {
    using Fn = Recordset (*)(ProcCall&);
    ProcedureRegistrar(const char* fullName, int minArgs, int maxArgs, Fn fn) noexcept;
    ProcedureRegistrar(const ProcedureRegistrar&) = delete;
    ProcedureRegistrar& operator=(const ProcedureRegistrar&) = delete;

    const char* fullName;
    int minArgs;
    int maxArgs;
    Fn fn;
    const ProcedureRegistrar* next;
};

// The embedded database's clock (getdate() and the server date). Tests may fix it.
QDateTime serverNow();
void setServerClock(std::function<QDateTime()> clock);  // empty function = the real clock

}  // namespace db
