#pragma once
// The SQL Server that the fake ODBC driver (FakeOdbcDriver.cpp) speaks for, shared by the driver and
// the tests: the driver is loaded by the driver manager as any driver is, and a test reaches the
// same server through the driver's file (fakeodbc::serverIn). The server keeps what it was sent
// and a transaction as SQL Server does: what succeeded in it stands at its commit, a savepoint
// undoes what followed it (SAVE TRANSACTION, ROLLBACK TRANSACTION name), and a failure may leave it
// fit only to be rolled back (XACT_STATE() -1) or end it (its deadlock victim's).
#include <dlfcn.h>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fakeodbc {

// What the server answers one statement: rows (each cell a text), a count of rows changed, or a
// failure.
struct Answer {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    long affected = -1;
    // A failure's diagnostic records: SQL Server's native numbers in its order (the failure, then
    // "The statement has been terminated.", 3621, where it follows one). None: success.
    std::vector<int> errors;
    // What the failure does to the transaction: nothing (the statement alone failed), leaves it fit
    // only to be rolled back, or ends it.
    enum Transaction { StatementOnly, Dooms, EndsIt } transaction = StatementOnly;
};

// The answer told by the statement's text alone: a text holding "Fail_" followed by numbers joined
// by '_' fails with one record per number, in that order (a deadlock, 1205, ends the transaction);
// with "FailOnce_" it fails the first time only; every other statement succeeds, changing one row.
Answer byMarks(const std::string& text, std::set<std::string>& failedOnce);

struct Server {
    // Every statement as it ran (its values written in as literals), and the driver's own
    // transaction steps as "<begin>", "<commit>", "<rollback>".
    std::vector<std::string> sent;
    // The answer to a statement that is no transaction's step nor a setting; byMarks when empty.
    std::function<Answer(const std::string&)> answer;
    // The statements that changed something (answered without rows) and stand.
    std::vector<std::string> committed;
    int xactState = 0;  // XACT_STATE(): 0 no transaction, 1 open, -1 fit only to be rolled back
    std::vector<std::string> pending;                          // in the open transaction
    std::vector<std::pair<std::string, std::size_t>> savepoints;  // name, pending statements before it
    std::set<std::string> failedOnce;

    Answer take(const std::string& text);
    // As it was before anything was sent.
    void reset() { *this = Server(); }
};

}  // namespace fakeodbc

extern "C" fakeodbc::Server* nestoviaFakeOdbcServer();

namespace fakeodbc {

// The server of the driver in `driverFile`: the driver is loaded once for the process, by the
// driver manager or here, and stays loaded from then on.
inline Server& serverIn(const char* driverFile) {
    void* driver = dlopen(driverFile, RTLD_NOW | RTLD_NODELETE);
    if (!driver) throw std::runtime_error(std::string("the fake ODBC driver cannot be loaded: ") + dlerror());
    auto* server = reinterpret_cast<Server* (*)()>(dlsym(driver, "nestoviaFakeOdbcServer"));
    if (!server) throw std::runtime_error("the fake ODBC driver has no server");
    return *server();
}

}  // namespace fakeodbc
