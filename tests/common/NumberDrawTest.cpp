// The draw the walk-in, assessment and charge-slip counters share: the first number not on file,
// passing over at most a bounded run of numbers on file, then told by the counter's own message.
#include "common/NumberDraw.h"
#include "db/Error.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(NumberDraw, GivesTheFirstNumberNotOnFileAndGivesUpAfterTheLongestRun) {
    constexpr qlonglong kFirst = 7;
    constexpr qlonglong kMost = NumberDraw::kMostPassedOver;
    struct Case {
        const char* name;
        std::function<bool(qlonglong)> onFile;
        qlonglong given;  // -1: refused
    };
    const QSet<qlonglong> scattered{7, 8, 10};
    const Case cases[] = {
        {"the first is free", [](qlonglong) { return false; }, kFirst},
        {"numbers on file are passed over", [&](qlonglong n) { return scattered.contains(n); }, 9},
        {"the longest run passed over", [](qlonglong n) { return n < kFirst + kMost; }, kFirst + kMost},
        {"one more on file: refused", [](qlonglong n) { return n <= kFirst + kMost; }, -1},
    };
    for (const Case& c : cases) {
        try {
            const qlonglong given = NumberDraw::firstFree(kFirst, c.onFile, [](qlonglong first) {
                return QStringLiteral("The numbers from %1 on are all on file.").arg(first);
            });
            EXPECT_EQ(given, c.given) << c.name;
        } catch (const db::Error& e) {
            EXPECT_EQ(c.given, -1) << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(e.message(), "The numbers from 7 on are all on file.") << c.name;
        }
    }
}

}  // namespace
