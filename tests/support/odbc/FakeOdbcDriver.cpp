// An ODBC driver that stands in for SQL Server's, loaded by the driver manager (unixODBC) as any
// driver is, so that the program meets the server through Qt's own ODBC driver and the driver
// manager. What it sends is answered by the server of FakeServer.h: a transaction with its
// savepoints, a failure that dooms or ends it, rows, counts and diagnostic records as a test sets
// them (by the statement's text alone when none is set).
#include "FakeServer.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace fakeodbc {

// Default answer when no test has set Server::answer: one row affected, unless the text carries a
// mark. The digits after "FailOnce_" or "Fail_" become native errors, separated by '_'. For
// example, "Fail_2627_3621" gives errors {2627, 3621} and affected -1. A "FailOnce_" text fails
// only the first time that exact text arrives, because failedOnce.insert reports a repeat; the
// repeat gets the plain one-row answer. A mark with no digits after it still gives affected -1,
// with no error.
Answer byMarks(const std::string& text, std::set<std::string>& failedOnce) {
    Answer a;
    a.affected = 1;
    for (const char* mark : {"FailOnce_", "Fail_"}) {
        const size_t at = text.find(mark);
        if (at == std::string::npos) continue;
        if (std::strcmp(mark, "FailOnce_") == 0 && !failedOnce.insert(text).second) return a;
        size_t p = at + std::strlen(mark);
        // Each pass of the outer loop reads one number; the inner loop finds where its digits end.
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
            size_t end = p;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            const int native = std::stoi(text.substr(p, end - p));
            a.errors.push_back(native);
            if (native == 1205) a.transaction = Answer::EndsIt;  // the server ends its deadlock victim's transaction
            // Steps over one '_' so that the next number is read; any other character ends the
            // list.
            p = end < text.size() && text[end] == '_' ? end + 1 : end;
        }
        a.affected = -1;
        return a;
    }
    return a;
}

// Models the server's transaction state in xactState: 0 means none, 1 means open, and -1 means
// doomed. Writes made inside an open transaction collect in pending and move to committed at
// COMMIT; writes made outside one go straight to committed. Each savepoint remembers how many
// pending writes existed when it was made.
Answer Server::take(const std::string& text) {
    static const std::regex save("^SAVE TRANSACTION (\\w+)$");
    static const std::regex backTo("^ROLLBACK TRANSACTION (\\w+)$");
    const auto failure = [](int error) {
        Answer a;
        a.errors = {error};
        return a;
    };
    std::smatch m;
    // SET statements are answered empty and leave every state alone.
    if (text.rfind("SET ", 0) == 0) return {};
    // One unnamed column holding one row: the current xactState as text.
    if (text == "SELECT XACT_STATE()") return {{std::string()}, {{std::to_string(xactState)}}, -1, {}, Answer::StatementOnly};
    if (text == "BEGIN TRANSACTION") {
        if (xactState != 0) return failure(266);  // the program's saves never nest a BEGIN
        xactState = 1;
        pending.clear();
        savepoints.clear();
        return {};
    }
    // Commit fails with no transaction (3902) or a doomed one (3930); otherwise pending writes
    // join committed in their order.
    if (text == "COMMIT TRANSACTION") {
        if (xactState == 0) return failure(3902);
        if (xactState == -1) return failure(3930);
        committed.insert(committed.end(), pending.begin(), pending.end());
        pending.clear();
        xactState = 0;
        return {};
    }
    // Always succeeds and ends any state. The savepoints list is kept here and cleared by the next
    // BEGIN.
    if (text == "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION") {
        xactState = 0;
        pending.clear();
        return {};
    }
    // With two pending writes, "SAVE TRANSACTION A" stores (A, 2).
    if (std::regex_match(text, m, save)) {
        if (xactState == 0) return failure(628);
        if (xactState == -1) return failure(3931);
        savepoints.emplace_back(m[1].str(), pending.size());
        return {};
    }
    // For example, with savepoints [A@1, B@3], "ROLLBACK TRANSACTION A" cuts pending to one write
    // and leaves [A@1]. An unknown name answers 6401.
    if (std::regex_match(text, m, backTo)) {
        if (xactState == 0) return failure(3903);
        if (xactState == -1) return failure(3931);
        // Back to the latest savepoint of that name, which stays; those after it go.
        for (size_t i = savepoints.size(); i-- > 0;) {
            if (savepoints[i].first != m[1].str()) continue;
            pending.resize(savepoints[i].second);
            savepoints.resize(i + 1);
            return {};
        }
        return failure(6401);
    }
    // In a doomed transaction, every other statement fails with 3930 before a test's answer or the
    // marks are consulted.
    if (xactState == -1) return failure(3930);
    // A test's own answer function takes precedence over the marks in the text.
    const Answer a = answer ? answer(text) : byMarks(text, failedOnce);
    // Dooms only takes effect on an open transaction. EndsIt closes the transaction and drops
    // pending writes. A successful statement with no columns counts as a write; reads are never
    // recorded.
    if (!a.errors.empty()) {
        if (a.transaction == Answer::Dooms && xactState == 1) xactState = -1;
        if (a.transaction == Answer::EndsIt) {
            xactState = 0;
            pending.clear();
        }
    } else if (a.columns.empty()) {
        (xactState == 1 ? pending : committed).push_back(text);
    }
    return a;
}

}  // namespace fakeodbc

// Gives the one server all handles share under an unmangled name; the function-local static is
// created on the first call.
extern "C" fakeodbc::Server* nestoviaFakeOdbcServer() {
    static fakeodbc::Server server;
    return &server;
}

namespace {

using fakeodbc::Answer;

// One record for each native error of a failed statement, returned by SQLGetDiagRec and
// SQLGetDiagField.
struct Diagnostic {
    int native;
    std::string state;
    std::string message;
};

// A value bound to a placeholder, read when the statement runs.
struct Parameter {
    // The buffers belong to the caller and are only read at execution, so values written after
    // binding are the ones sent.
    SQLSMALLINT type = 0;
    SQLPOINTER value = nullptr;
    SQLLEN* indicator = nullptr;
};

// Environment, connection and statement handles all use this one struct. Only statement handles
// fill text, parameters, answer and diagnostics.
struct Handle {
    SQLSMALLINT type;
    Handle* parent = nullptr;
    std::vector<Diagnostic> diagnostics;
    // A statement's text (placeholders as prepared), its values, its answer, the row read
    // (-1 before the first) and the columns of that row already given whole.
    std::string text;
    std::vector<Parameter> parameters;
    Answer answer;
    long row = -1;
    std::vector<bool> given;
};

fakeodbc::Server& server() { return *nestoviaFakeOdbcServer(); }

// The message text of a diagnostic; numbers not listed get "Error N.".
std::string messageOf(int native) {
    switch (native) {
    case 1205: return "Transaction was deadlocked on lock resources with another process and has been chosen as the deadlock victim.";
    case 1222: return "Lock request time out period exceeded.";
    case 2627: return "Violation of PRIMARY KEY constraint. Cannot insert duplicate key.";
    case 547: return "The INSERT statement conflicted with the FOREIGN KEY constraint.";
    case 3621: return "The statement has been terminated.";
    case 3930: return "The current transaction cannot be committed and cannot support operations that write to the log file.";
    default: return "Error " + std::to_string(native) + ".";
    }
}

// The five-character SQLSTATE for each native number; 42000 when the number is not listed.
std::string stateOf(int native) {
    switch (native) {
    case 1205: return "40001";
    case 1222: return "HYT00";
    case 2627: return "23000";
    case 547: return "23000";
    case 3621: return "01000";
    default: return "42000";
    }
}

// A text handed in, up to its length or its first NUL (a length may count the terminating one).
std::string textOf(SQLCHAR* text, SQLINTEGER length) {
    // Gives an empty text for a null pointer.
    if (!text) return {};
    const auto* chars = reinterpret_cast<const char*>(text);
    // strnlen stops at the first NUL, so "abc" given with a length of 4 still yields "abc".
    return length == SQL_NTS ? std::string(chars) : std::string(chars, strnlen(chars, size_t(length)));
}

// Copies a text into an ODBC output buffer, cut to fit; tells its whole length.
SQLRETURN giveText(const std::string& text, SQLPOINTER out, SQLLEN capacity, SQLLEN* length) {
    // Always reports the whole length; the copy is cut to capacity-1 and NUL-terminated. A
    // 20-character text into a capacity of 10 copies 9 characters, reports 20 and returns
    // SQL_SUCCESS_WITH_INFO. The same result comes back when there is no buffer.
    if (length) *length = SQLLEN(text.size());
    if (out && capacity > 0) {
        const size_t n = std::min(text.size(), size_t(capacity - 1));
        std::memcpy(out, text.data(), n);
        static_cast<char*>(out)[n] = '\0';
    }
    return out && capacity > SQLLEN(text.size()) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

// The same into a buffer of two-byte characters (the texts here are plain ASCII).
SQLRETURN giveWideText(const std::string& text, SQLPOINTER out, SQLLEN capacity, SQLLEN* length) {
    // The reported length is in bytes, and room is in characters. For example, a capacity of 8
    // bytes gives a room of 4, so 3 characters and a terminating 0 are written.
    if (length) *length = SQLLEN(text.size() * sizeof(SQLWCHAR));
    const SQLLEN room = capacity / SQLLEN(sizeof(SQLWCHAR));
    if (out && room > 0) {
        const size_t n = std::min(text.size(), size_t(room - 1));
        auto* chars = static_cast<SQLWCHAR*>(out);
        for (size_t i = 0; i < n; ++i) chars[i] = SQLWCHAR(static_cast<unsigned char>(text[i]));
        chars[n] = 0;
    }
    return out && room > SQLLEN(text.size()) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

// Single quotes are doubled: O'Neil becomes 'O''Neil'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// A bound value as a literal of the statement's text.
std::string literalOf(const Parameter& p) {
    if (p.indicator && *p.indicator == SQL_NULL_DATA) return "NULL";
    // With no buffer bound, the placeholder stays a '?' in the recorded text.
    if (!p.value) return "?";
    switch (p.type) {
    case SQL_C_CHAR: {
        const auto* chars = static_cast<const char*>(p.value);
        // Uses a non-negative indicator as the byte count; otherwise (for example, a negative
        // marker) the text runs to its NUL.
        const size_t n = p.indicator && *p.indicator >= 0 ? size_t(*p.indicator) : std::strlen(chars);
        return quoted(std::string(chars, n));
    }
    case SQL_C_WCHAR: {
        const auto* chars = static_cast<const SQLWCHAR*>(p.value);
        size_t n = 0;
        // A non-negative indicator counts bytes, so it is halved into characters; characters
        // outside ASCII become '?' in the literal.
        if (p.indicator && *p.indicator >= 0) n = size_t(*p.indicator) / sizeof(SQLWCHAR);
        else
            while (chars[n]) ++n;
        std::string text;
        for (size_t i = 0; i < n; ++i) text += chars[i] < 0x80 ? char(chars[i]) : '?';
        return quoted(text);
    }
    case SQL_C_SLONG:
    case SQL_C_LONG: return std::to_string(*static_cast<const SQLINTEGER*>(p.value));
    case SQL_C_ULONG: return std::to_string(*static_cast<const SQLUINTEGER*>(p.value));
    case SQL_C_SSHORT:
    case SQL_C_SHORT: return std::to_string(*static_cast<const SQLSMALLINT*>(p.value));
    case SQL_C_SBIGINT: return std::to_string(*static_cast<const std::int64_t*>(p.value));
    case SQL_C_UBIGINT: return std::to_string(*static_cast<const std::uint64_t*>(p.value));
    // std::to_string prints six decimals, so 2.5 becomes "2.500000".
    case SQL_C_DOUBLE: return std::to_string(*static_cast<const double*>(p.value));
    case SQL_C_BIT:
    case SQL_C_UTINYINT:
    case SQL_C_TINYINT: return std::to_string(int(*static_cast<const unsigned char*>(p.value)));
    default: return "?";
    }
}

// The statement's text with each placeholder (outside a quoted text) replaced by its value.
std::string withValues(const Handle* st) {
    std::string out;
    size_t next = 0;
    bool inText = false;
    for (const char c : st->text) {
        if (c == '\'') inText = !inText;
        if (c == '?' && !inText && next < st->parameters.size()) out += literalOf(st->parameters[next++]);
        else out += c;
    }
    return out;
}

// The filled-in text goes into server().sent before take(), so failed statements are recorded too.
// On failure, each native error becomes a diagnostic, and the answer is reset so no columns or
// rows remain to fetch.
SQLRETURN execute(Handle* st) {
    st->diagnostics.clear();
    st->row = -1;
    const std::string text = withValues(st);
    server().sent.push_back(text);
    st->answer = server().take(text);
    if (st->answer.errors.empty()) return SQL_SUCCESS;
    for (const int native : st->answer.errors)
        st->diagnostics.push_back({native, stateOf(native), "[FreeTDS][SQL Server]" + messageOf(native)});
    st->answer = Answer();
    return SQL_ERROR;
}

// The cell of the current row, or null when there is none.
const std::string* cellOf(Handle* st, SQLUSMALLINT column) {
    if (st->row < 0 || size_t(st->row) >= st->answer.rows.size()) return nullptr;
    const std::vector<std::string>& row = st->answer.rows[size_t(st->row)];
    return column >= 1 && column <= row.size() ? &row[column - 1] : nullptr;
}

}  // namespace

extern "C" {

// Every kind of handle is the same struct; parent is the input handle, which is null for an
// environment.
SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output) {
    auto* h = new Handle{type};
    h->parent = static_cast<Handle*>(input);
    *output = h;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
    delete static_cast<Handle*>(handle);
    return SQL_SUCCESS;
}

// SQL_DROP frees the statement, and SQL_RESET_PARAMS forgets its bindings. Other options do
// nothing; the next execution resets the row.
SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
    if (option == SQL_DROP) delete static_cast<Handle*>(statement);
    else if (option == SQL_RESET_PARAMS) static_cast<Handle*>(statement)->parameters.clear();
    return SQL_SUCCESS;
}

// Nothing to close: execute() resets the row and replaces the answer.
SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT) { return SQL_SUCCESS; }

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
// The driver's own transactions (autocommit off, then SQLEndTran) are told as steps of their own:
// the program leaves them alone and uses the server's.
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
    // Only turning autocommit off is recorded; turning it back on leaves no trace.
    if (attribute == SQL_ATTR_AUTOCOMMIT && reinterpret_cast<SQLULEN>(value) == SQL_AUTOCOMMIT_OFF) server().sent.push_back("<begin>");
    return SQL_SUCCESS;
}

// Any completion other than SQL_COMMIT is recorded as "<rollback>". The server's xactState and
// pending writes are not touched.
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT completion) {
    server().sent.push_back(completion == SQL_COMMIT ? "<commit>" : "<rollback>");
    return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }

// Only answers whether the cursor scrolls (it never does); every other attribute fails.
SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*) {
    if (attribute == SQL_ATTR_CURSOR_SCROLLABLE && value) {
        *static_cast<SQLULEN*>(value) = SQL_NONSCROLLABLE;
        return SQL_SUCCESS;
    }
    return SQL_ERROR;
}

// Echoes the connection string back as the completed one without checking any of it.
SQLRETURN SQL_API SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out, SQLSMALLINT outCapacity,
                                   SQLSMALLINT* outLength, SQLUSMALLINT) {
    const std::string text = textOf(in, inLength);
    SQLLEN length = 0;
    giveText(text, out, outCapacity, &length);
    if (outLength) *outLength = SQLSMALLINT(length);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

// Gives fixed texts for the listed items and 0 for the numeric ones; any other item fails.
SQLRETURN SQL_API SQLGetInfo(SQLHDBC, SQLUSMALLINT info, SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length) {
    SQLLEN n = 0;
    SQLRETURN r = SQL_SUCCESS;
    switch (info) {
    case SQL_DBMS_NAME: r = giveText("Microsoft SQL Server", value, capacity, &n); break;
    case SQL_DBMS_VER: r = giveText("10.50.6000", value, capacity, &n); break;
    case SQL_DRIVER_ODBC_VER: r = giveText("03.50", value, capacity, &n); break;
    case SQL_MULT_RESULT_SETS: r = giveText("N", value, capacity, &n); break;
    case SQL_IDENTIFIER_QUOTE_CHAR: r = giveText("\"", value, capacity, &n); break;
    case SQL_CONVERT_CHAR:
    case SQL_CONVERT_VARCHAR:
    case SQL_CONVERT_LONGVARCHAR:
    case SQL_SCHEMA_USAGE:
    case SQL_GETDATA_EXTENSIONS:
        if (value) *static_cast<SQLUINTEGER*>(value) = 0;
        n = sizeof(SQLUINTEGER);
        break;
    default:
        return SQL_ERROR;
    }
    if (length) *length = SQLSMALLINT(n);
    return r;
}

// Bindings are cleared here, so SQLBindParameter must come after SQLPrepare.
SQLRETURN SQL_API SQLPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    auto* st = static_cast<Handle*>(statement);
    st->text = textOf(text, length);
    st->parameters.clear();
    return SQL_SUCCESS;
}

// Numbers start at 1. Binding number 3 alone grows the list to three, and the two unbound entries
// give '?'.
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT, SQLSMALLINT type, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                                   SQLPOINTER value, SQLLEN, SQLLEN* indicator) {
    auto* st = static_cast<Handle*>(statement);
    if (number < 1) return SQL_ERROR;
    if (st->parameters.size() < number) st->parameters.resize(number);
    st->parameters[number - 1u] = {type, value, indicator};
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT statement) { return execute(static_cast<Handle*>(statement)); }

// Clears the bindings, so text sent this way goes out with any '?' left as it is.
SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    auto* st = static_cast<Handle*>(statement);
    st->text = textOf(text, length);
    st->parameters.clear();
    return execute(st);
}

// After a failed execution the answer has been reset, so this reports no columns.
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count) {
    *count = SQLSMALLINT(static_cast<Handle*>(statement)->answer.columns.size());
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* count) {
    *count = SQLLEN(static_cast<Handle*>(statement)->answer.affected);
    return SQL_SUCCESS;
}

// Every column is a text of up to 255 characters.
SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* nameLength,
                                 SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable) {
    // An out-of-range column gets an empty name; every column reports the same type, size and
    // nullability.
    const std::vector<std::string>& columns = static_cast<Handle*>(statement)->answer.columns;
    SQLLEN n = 0;
    giveText(column >= 1 && column <= columns.size() ? columns[column - 1u] : std::string(), name, capacity, &n);
    if (nameLength) *nameLength = SQLSMALLINT(n);
    if (type) *type = SQL_VARCHAR;
    if (size) *size = 255;
    if (digits) *digits = 0;
    if (nullable) *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

// Every attribute asked for is an empty text and a number of 0.
SQLRETURN SQL_API SQLColAttribute(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER text, SQLSMALLINT capacity, SQLSMALLINT* length,
                                  SQLLEN* number) {
    SQLLEN n = 0;
    giveText("", text, capacity, &n);
    if (length) *length = SQLSMALLINT(n);
    if (number) *number = 0;
    return SQL_SUCCESS;
}

// With two rows, fetches give row 0, then row 1, then SQL_NO_DATA with row at 2, where cellOf
// finds nothing. Each new row clears the given flags for all its columns.
SQLRETURN SQL_API SQLFetch(SQLHSTMT statement) {
    auto* st = static_cast<Handle*>(statement);
    if (st->row + 1 >= long(st->answer.rows.size())) {
        st->row = long(st->answer.rows.size());
        return SQL_NO_DATA;
    }
    ++st->row;
    st->given.assign(st->answer.columns.size(), false);
    return SQL_SUCCESS;
}

// Each statement has a single result set.
SQLRETURN SQL_API SQLMoreResults(SQLHSTMT) { return SQL_NO_DATA; }

// A cell is given whole at the first call; a second call for it has no more data.
SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value, SQLLEN capacity, SQLLEN* length) {
    auto* st = static_cast<Handle*>(statement);
    const std::string* cell = cellOf(st, column);
    if (!cell) return SQL_ERROR;
    // A text cut by a small buffer is still marked given, so its rest is never handed out.
    if (st->given[column - 1u]) return SQL_NO_DATA;
    st->given[column - 1u] = true;
    switch (type) {
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
        *static_cast<SQLSMALLINT*>(value) = SQLSMALLINT(std::stoi(*cell));
        if (length) *length = sizeof(SQLSMALLINT);
        return SQL_SUCCESS;
    case SQL_C_LONG:
    case SQL_C_SLONG:
        *static_cast<SQLINTEGER*>(value) = SQLINTEGER(std::stol(*cell));
        if (length) *length = sizeof(SQLINTEGER);
        return SQL_SUCCESS;
    case SQL_C_CHAR:
        return giveText(*cell, value, capacity, length);
    case SQL_C_WCHAR:
        return giveWideText(*cell, value, capacity, length);
    default:
        return SQL_ERROR;
    }
}

// Records are numbered from 1. The state copy takes six bytes: the five-character SQLSTATE and its
// NUL.
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state, SQLINTEGER* native, SQLCHAR* message,
                                SQLSMALLINT capacity, SQLSMALLINT* length) {
    const auto* h = static_cast<const Handle*>(handle);
    if (!h || record < 1 || size_t(record) > h->diagnostics.size()) return SQL_NO_DATA;
    const Diagnostic& d = h->diagnostics[size_t(record - 1)];
    if (state) std::memcpy(state, d.state.c_str(), 6);
    if (native) *native = d.native;
    SQLLEN n = 0;
    const SQLRETURN r = giveText(d.message, message, capacity, &n);
    if (length) *length = SQLSMALLINT(n);
    return r;
}

// Record 0 with SQL_DIAG_NUMBER gives the count of records; a numbered record gives only its
// native error; every other field fails.
SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field, SQLPOINTER value, SQLSMALLINT,
                                  SQLSMALLINT*) {
    const auto* h = static_cast<const Handle*>(handle);
    if (record == 0 && field == SQL_DIAG_NUMBER && value) {
        *static_cast<SQLINTEGER*>(value) = SQLINTEGER(h ? h->diagnostics.size() : 0);
        return SQL_SUCCESS;
    }
    if (!h || record < 1 || size_t(record) > h->diagnostics.size()) return SQL_NO_DATA;
    if (field == SQL_DIAG_NATIVE && value) {
        *static_cast<SQLINTEGER*>(value) = h->diagnostics[size_t(record - 1)].native;
        return SQL_SUCCESS;
    }
    return SQL_ERROR;
}

// Asked by the driver manager's checks only; nothing is listed.
SQLRETURN SQL_API SQLTables(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
    return SQL_ERROR;
}
// Fails the same way as SQLTables; no columns are ever listed.
SQLRETURN SQL_API SQLColumns(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
    return SQL_ERROR;
}

}  // extern "C"
