// Prices and amounts of the request lines, without a grid.
#include "charges/ChargePricing.h"

#include <gtest/gtest.h>

using namespace charges::pricing;

namespace {

// An examination of the section (with its two prices), a doctor's fee, a supply of another
// department, and an empty line, as the grid holds them.
std::vector<PricedLine> fourLines() {
    return {
        {"WC", "1300.00", "1", "1300.00", "1300.00", "1400.00"},
        {"MD", "", "1", "500.00", "", ""},
        {"CS", "35.00", "2", "70.00", "", ""},
        {"", "", "", "", "", ""},
    };
}

QStringList amounts(const std::vector<PricedLine>& lines) {
    QStringList out;
    for (const PricedLine& l : lines) out << l.amount;
    return out;
}

}  // namespace

TEST(Pricing, TheHolidayMarkupRaisesTheSectionByItsPercentOthersByThirtyAndLeavesFees) {
    struct Case { const char* percent; QStringList amounts; };
    const Case cases[] = {
        {"20", {"1560.00", "500.00", "91.00", "0.00"}},
        {"10", {"1430.00", "500.00", "91.00", "0.00"}},
        {"0", {"1300.00", "500.00", "91.00", "0.00"}},
        {"12.5", {"1462.50", "500.00", "91.00", "0.00"}},
    };
    for (const Case& c : cases) {
        std::vector<PricedLine> lines = fourLines();
        markUp(lines, QStringLiteral("WC"), Decimal::fromText(QString::fromLatin1(c.percent)));
        EXPECT_EQ(amounts(lines), c.amounts) << c.percent;
    }
    // A second mark-up replaces the first; removing it brings price x quantity back.
    std::vector<PricedLine> lines = fourLines();
    markUp(lines, QStringLiteral("WC"), Decimal::whole(20));
    markUp(lines, QStringLiteral("WC"), Decimal::whole(10));
    EXPECT_EQ(lines[0].amount, "1430.00");
    lines[1].amount = QStringLiteral("650.00");  // a fee typed over meanwhile
    removeMarkup(lines);
    EXPECT_EQ(amounts(lines), (QStringList{"1300.00", "650.00", "70.00", "0.00"}));
    EXPECT_EQ(total(lines).toText(), "2020.00");
}

TEST(Pricing, AMarkedUpAmountIsRoundedOnceFromTheExactProduct) {
    // 0.125 x 1 x 120 % is 0.15 exactly; rounding the product first would give 0.16.
    std::vector<PricedLine> lines = {{"WC", "0.125", "1", "", "", ""}, {"CS", "19.99", "3", "", "", ""}};
    markUp(lines, QStringLiteral("WC"), Decimal::whole(20));
    EXPECT_EQ(lines[0].amount, "0.15");
    EXPECT_EQ(lines[1].amount, "77.96");  // 59.97 + 30 % = 77.961
}

TEST(Pricing, ThePortableSwitchChangesOnlyLinesWithTwoPrices) {
    std::vector<PricedLine> lines = fourLines();
    lines[0].quantity = QStringLiteral("2");
    choosePortable(lines, true);
    EXPECT_EQ(lines[0].price, "1400.00");
    EXPECT_EQ(lines[0].amount, "2800.00");
    EXPECT_EQ(lines[2].price, "35.00");
    EXPECT_EQ(lines[3].amount, "");  // no prices: untouched
    EXPECT_EQ(total(lines).toText(), "3370.00");
    choosePortable(lines, false);
    EXPECT_EQ(lines[0].price, "1300.00");
    EXPECT_EQ(lines[0].amount, "2600.00");
}

// The master's binary rate is read to the centavo as the component gives it.
TEST(Pricing, AnExaminationsPortablePriceIsItsRatePlusAHundred) {
    struct Case { double rate; const char* regular; const char* portable; };
    const Case cases[] = {{1300, "1300.00", "1400.00"}, {0, "0.00", "100.00"}, {1450.005, "1450.01", "1550.01"}, {0.1 + 0.2, "0.30", "100.30"}};
    for (const Case& c : cases) {
        const ExamPrices p = examPrices(Money::fromDouble(c.rate));
        EXPECT_EQ(p.regular, QString::fromLatin1(c.regular)) << c.rate;
        EXPECT_EQ(p.portable, QString::fromLatin1(c.portable)) << c.rate;
    }
}

TEST(Pricing, TheTotalOfManySmallLinesIsExact) {
    std::vector<PricedLine> lines(3000, PricedLine{"CS", "0.10", "1", "0.10", "", ""});
    lines.push_back({"CS", "", "", "abc", "", ""});  // text that holds no amount counts nothing
    EXPECT_EQ(total(lines).toText(), "300.00");
    EXPECT_EQ(lineAmount(QStringLiteral("72.25"), QStringLiteral("2")).toText(), "144.50");
    EXPECT_EQ(lineAmount(QStringLiteral(""), QStringLiteral("3")).toText(), "0.00");
}
