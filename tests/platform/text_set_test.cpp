// The set of texts a procedure's statements test rows against (ProcCall::textSet): found as
// SQLite's NOCASE compares, ASCII letters only, whatever the set's size.
#include "db/Procedures.h"

#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace {

struct TextSetStore {
    sqlite3* handle = nullptr;
    TextSetStore() { sqlite3_open(":memory:", &handle); }
    ~TextSetStore() { sqlite3_close(handle); }
    // is_listed(value) as a statement sees it; nullopt for Null.
    std::optional<int> listed(const char* value) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "select is_listed(?1)", -1, &st, nullptr);
        if (value) sqlite3_bind_text(st, 1, value, -1, SQLITE_TRANSIENT);
        std::optional<int> out;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) out = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return out;
    }
};

struct TextSetCase {
    const char* value;
    std::optional<int> expected;
};

}  // namespace

TEST(TextSet, FindsTextsAsNocaseComparesThemInALargeSet) {
    TextSetStore store;
    db::ProcCall::TextSet set(store.handle, "is_listed");
    for (int i = 0; i < 5000; ++i) set.insert("H" + std::to_string(100000 + i));  // grown many times over
    set.insert("dela Cruz");
    set.insert("Peña");
    set.insert("H100007");  // again: held once
    set.insert("");
    EXPECT_EQ(set.size(), 5003u);
    const TextSetCase cases[] = {
        {"H100000", 1},    {"h104999", 1},   {"H105000", 0},   {"H10000", 0},     {"H1000000", 0}, {"DELA CRUZ", 1},
        {"dela cruz ", 0}, {"PEñA", 1},      {"PEÑA", 0},      {"", 1},           {nullptr, std::nullopt},
    };
    for (const TextSetCase& c : cases) EXPECT_EQ(store.listed(c.value), c.expected) << (c.value ? c.value : "Null");
}

TEST(TextSet, AnEmptySetHoldsNothingAndTheFunctionGoesWithTheSet) {
    TextSetStore store;
    {
        db::ProcCall::TextSet set(store.handle, "is_listed");
        EXPECT_EQ(store.listed("H1"), 0);
        EXPECT_EQ(store.listed(""), 0);
    }
    sqlite3_stmt* st = nullptr;
    EXPECT_NE(sqlite3_prepare_v2(store.handle, "select is_listed('H1')", -1, &st, nullptr), SQLITE_OK);
    sqlite3_finalize(st);
}
