// An ODBC driver that stands in for SQL Server's, loaded by the driver manager (unixODBC) as any
// driver is, so that the program meets a failure through Qt's own ODBC driver and the driver
// manager. It answers by the statement's text alone:
// - a text holding "Fail_" followed by numbers joined by '_' fails with one diagnostic record per
//   number, in that order, as SQL Server reports a failure and the "statement has been
//   terminated" (3621) that follows it; with "FailOnce_" it fails the first time only;
// - "SELECT XACT_STATE()" gives one row: 1 inside a transaction begun by BEGIN TRANSACTION and not
//   yet ended, 0 otherwise;
// - every other statement succeeds, changing one row.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Diagnostic {
    int native;
    std::string state;
    std::string message;
};

struct Handle {
    SQLSMALLINT type;
    Handle* parent = nullptr;
    std::vector<Diagnostic> diagnostics;
    // A connection's transaction; a statement's text, its row and whether the row was fetched.
    bool inTransaction = false;
    std::string text;
    bool hasRow = false;
    int row = 0;
    bool fetched = false;
};

std::mutex failedOnceMutex;
std::set<std::string>& failedOnce() {
    static std::set<std::string> texts;
    return texts;
}

std::string messageOf(int native) {
    switch (native) {
    case 1205: return "Transaction was deadlocked on lock resources with another process and has been chosen as the deadlock victim.";
    case 1222: return "Lock request time out period exceeded.";
    case 2627: return "Violation of PRIMARY KEY constraint. Cannot insert duplicate key.";
    case 547: return "The INSERT statement conflicted with the FOREIGN KEY constraint.";
    case 3621: return "The statement has been terminated.";
    default: return "Error " + std::to_string(native) + ".";
    }
}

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
    if (!text) return {};
    const auto* chars = reinterpret_cast<const char*>(text);
    return length == SQL_NTS ? std::string(chars) : std::string(chars, strnlen(chars, size_t(length)));
}

// Copies a text into an ODBC output buffer, cut to fit; tells its whole length.
SQLRETURN giveText(const std::string& text, SQLPOINTER out, SQLLEN capacity, SQLLEN* length) {
    if (length) *length = SQLLEN(text.size());
    if (out && capacity > 0) {
        const size_t n = std::min(text.size(), size_t(capacity - 1));
        std::memcpy(out, text.data(), n);
        static_cast<char*>(out)[n] = '\0';
    }
    return out && capacity > SQLLEN(text.size()) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

SQLRETURN execute(Handle* st) {
    st->diagnostics.clear();
    st->hasRow = false;
    st->fetched = false;
    const std::string& text = st->text;
    Handle* dbc = st->parent;
    for (const char* mark : {"FailOnce_", "Fail_"}) {
        const size_t at = text.find(mark);
        if (at == std::string::npos) continue;
        if (std::strcmp(mark, "FailOnce_") == 0) {
            const std::lock_guard<std::mutex> lock(failedOnceMutex);
            if (!failedOnce().insert(text).second) return SQL_SUCCESS;
        }
        size_t p = at + std::strlen(mark);
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
            size_t end = p;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            const int native = std::stoi(text.substr(p, end - p));
            st->diagnostics.push_back({native, stateOf(native), "[FreeTDS][SQL Server]" + messageOf(native)});
            if (native == 1205) dbc->inTransaction = false;  // the server ends its deadlock victim's transaction
            p = end < text.size() && text[end] == '_' ? end + 1 : end;
        }
        return SQL_ERROR;
    }
    if (text == "SELECT XACT_STATE()") {
        st->hasRow = true;
        st->row = dbc->inTransaction ? 1 : 0;
    } else if (text == "BEGIN TRANSACTION") {
        dbc->inTransaction = true;
    } else if (text == "COMMIT TRANSACTION" || text == "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION") {
        dbc->inTransaction = false;
    }
    return SQL_SUCCESS;
}

}  // namespace

extern "C" {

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

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
    if (option == SQL_DROP) delete static_cast<Handle*>(statement);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT) { return SQL_SUCCESS; }

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }

SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*) {
    if (attribute == SQL_ATTR_CURSOR_SCROLLABLE && value) {
        *static_cast<SQLULEN*>(value) = SQL_NONSCROLLABLE;
        return SQL_SUCCESS;
    }
    return SQL_ERROR;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out, SQLSMALLINT outCapacity,
                                   SQLSMALLINT* outLength, SQLUSMALLINT) {
    const std::string text = textOf(in, inLength);
    SQLLEN length = 0;
    giveText(text, out, outCapacity, &length);
    if (outLength) *outLength = SQLSMALLINT(length);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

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

SQLRETURN SQL_API SQLPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    static_cast<Handle*>(statement)->text = textOf(text, length);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                   SQLLEN*) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT statement) { return execute(static_cast<Handle*>(statement)); }

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    auto* st = static_cast<Handle*>(statement);
    st->text = textOf(text, length);
    return execute(st);
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count) {
    *count = static_cast<Handle*>(statement)->hasRow ? 1 : 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* count) {
    *count = static_cast<Handle*>(statement)->hasRow ? -1 : 1;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT, SQLUSMALLINT, SQLCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* nameLength, SQLSMALLINT* type,
                                 SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable) {
    SQLLEN n = 0;
    giveText("", name, capacity, &n);
    if (nameLength) *nameLength = SQLSMALLINT(n);
    if (type) *type = SQL_SMALLINT;
    if (size) *size = 5;
    if (digits) *digits = 0;
    if (nullable) *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER text, SQLSMALLINT capacity, SQLSMALLINT* length,
                                  SQLLEN* number) {
    SQLLEN n = 0;
    giveText("", text, capacity, &n);
    if (length) *length = SQLSMALLINT(n);
    if (number) *number = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT statement) {
    auto* st = static_cast<Handle*>(statement);
    if (!st->hasRow || st->fetched) return SQL_NO_DATA;
    st->fetched = true;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT) { return SQL_NO_DATA; }

SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT, SQLSMALLINT type, SQLPOINTER value, SQLLEN capacity, SQLLEN* length) {
    const int row = static_cast<Handle*>(statement)->row;
    switch (type) {
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
        *static_cast<SQLSMALLINT*>(value) = SQLSMALLINT(row);
        if (length) *length = sizeof(SQLSMALLINT);
        return SQL_SUCCESS;
    case SQL_C_LONG:
    case SQL_C_SLONG:
        *static_cast<SQLINTEGER*>(value) = row;
        if (length) *length = sizeof(SQLINTEGER);
        return SQL_SUCCESS;
    case SQL_C_CHAR:
        return giveText(std::to_string(row), value, capacity, length);
    default:
        return SQL_ERROR;
    }
}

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
SQLRETURN SQL_API SQLColumns(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
    return SQL_ERROR;
}

}  // extern "C"
