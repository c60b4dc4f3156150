// The one rule every window and save uses to tell a paid reference (an official receipt) from a
// charge-slip or assessment number.
#include "common/References.h"

#include <gtest/gtest.h>

namespace {

TEST(References, AReceiptBeginsWithTheCapitalsORWhateverBlanksSurroundIt) {
    const struct Case {
        const char* reference;
        bool paid;
    } cases[] = {
        {"OR0048211", true},  {"OR", true},         {"  OR1235", true},  {"OR1236  ", true}, {"\tOR1", true},
        {"or0048300", false}, {"Or0048211", false}, {"oR1", false},      {"O R1", false},    {"O", false},
        {"", false},          {"   ", false},       {"C1021W", false},   {"A24-00320", false}, {"XOR1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(references::IsORNumber(QString::fromLatin1(c.reference)), c.paid) << '"' << c.reference << '"';
}

}  // namespace
