// Exact money: reading the texts of the grids, writing them back, and the sums and products of
// the charge lines.
#include "common/Money.h"
#include "vb/Runtime.h"

#include <gtest/gtest.h>

// Each text is read both to centavos and through the runtime's Val, so the two readers cannot
// drift apart. Reading stops at the first character that does not fit: "1,300.00" reads as 1.00,
// "12a" as 12.00 and "1.2.3" as 1.20. Spaces are skipped, so "1 300" reads as 1300.00. Thirds of a
// centavo round half away from zero: "0.005" gives 1, "-0.005" gives -1, and "2.675" gives 268.
TEST(Money, ReadsACellAsTheRuntimesValDoes) {
    struct Case { const char* text; qint64 centavos; };
    const Case cases[] = {
        {"1300.00", 130000}, {"70", 7000},    {" 35.5 ", 3550},  {"1 300", 130000}, {"12a", 1200},
        {"1,300.00", 100},   {"abc", 0},      {"", 0},           {"-5.25", -525},   {"+7", 700},
        {".5", 50},          {"1.2.3", 120},  {"0.005", 1},      {"0.004", 0},      {"-0.005", -1},
        {"2.675", 268},      {"1.005", 101},  {"0001.10", 110},  {"-", 0},          {"99999999", 9999999900},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::fromText(QString::fromLatin1(c.text)).centavos(), c.centavos) << c.text;
        // The amount read is the one the runtime's Val and money() give.
        EXPECT_EQ(Money::fromText(QString::fromLatin1(c.text)).toText(), vb::money(vb::Val(QString::fromLatin1(c.text))))
            << c.text;
    }
}

// Unlike fromText, parse accepts only a whole amount. Thousands groups must be exactly three
// digits and there may be no more than two decimals, so "1,30.00", "1.234", "1 300" and "1,300,"
// are all refused. A text too large to hold is refused rather than saturated.
TEST(Money, ParsesOnlyWholeAmountTexts) {
    struct Case { const char* text; std::optional<qint64> centavos; };
    const Case cases[] = {
        {"1,300.00", 130000}, {"1300.00", 130000}, {" 70.5 ", 7050}, {"-5", -500},  {"9,999,999.99", 999999999},
        {"0.00", 0},          {"1,30.00", {}},     {"1.234", {}},    {"12a", {}},   {"", {}},
        {"1 300", {}},        {"--5", {}},         {",300", {}},     {"1,300,", {}}, {"12345678901234567890", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = Money::parse(QString::fromLatin1(c.text));
        // An ASSERT is used here so that a mismatch never dereferences an empty optional on the
        // next line.
        ASSERT_EQ(parsed.has_value(), c.centavos.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->centavos(), *c.centavos) << c.text;
        }
    }
}

// toText is the grid form, with no separators, and format adds thousands groups. The format must
// equal the runtime's Format and must parse back to the same amount. The last case goes past the
// range of 32 bits.
TEST(Money, WritesTheGridTextAndTheFormattedText) {
    struct Case { qint64 centavos; const char* text; const char* formatted; };
    const Case cases[] = {
        {0, "0.00", "0.00"},          {5, "0.05", "0.05"},           {-5, "-0.05", "-0.05"},
        {130000, "1300.00", "1,300.00"}, {-130050, "-1300.50", "-1,300.50"}, {999999999, "9999999.99", "9,999,999.99"},
        {100000000000, "1000000000.00", "1,000,000,000.00"},
    };
    for (const Case& c : cases) {
        const Money m = Money::fromCentavos(c.centavos);
        EXPECT_EQ(m.toText(), QString::fromLatin1(c.text));
        EXPECT_EQ(m.format(), QString::fromLatin1(c.formatted));
        EXPECT_EQ(m.format(), vb::Format(m.toDouble(), QStringLiteral("#,##0.00")));
        EXPECT_EQ(Money::parse(m.format()), m) << c.formatted;
    }
}

TEST(Money, ProductsRoundOnceHalfAwayFromZero) {
    struct Case { const char* price; const char* quantity; const char* amount; };
    const Case cases[] = {
        {"35.00", "2", "70.00"},     {"72.25", "2", "144.50"},  {"35.005", "2", "70.01"},  // the price's digits all count
        {"0.125", "1", "0.13"},      {"0.125", "-1", "-0.13"},  {"1300", "0", "0.00"},
        {"19.99", "1.5", "29.99"},   {"0.1", "3", "0.30"},      {"1.15", "3", "3.45"},
        {"4500.00", "32767", "147451500.00"},
    };
    for (const Case& c : cases) {
        const Decimal price = Decimal::fromText(QString::fromLatin1(c.price));
        const Decimal quantity = Decimal::fromText(QString::fromLatin1(c.quantity));
        EXPECT_EQ(Money::product(price, quantity).toText(), QString::fromLatin1(c.amount)) << c.price << " x " << c.quantity;
    }
    // 0.05 × 0.5 = 0.025, which rounds away from zero to 0.03, and to -0.03 for the negative.
    EXPECT_EQ(Money::fromText(QStringLiteral("0.05")).times(Decimal::fromText(QStringLiteral("0.5"))).toText(), "0.03");
    EXPECT_EQ(Money::fromText(QStringLiteral("-0.05")).times(Decimal::fromText(QStringLiteral("0.5"))).toText(), "-0.03");
}

// percentOf takes the percent over a hundred and rounds once: 33.33 × 12.5% = 4.16625 gives 4.17.
// On 10.00, 0.05% is 0.005 and rounds up to 0.01, while 0.04% gives 0.004, which rounds to 0.00.
TEST(Money, PercentsRoundHalfAwayFromZero) {
    struct Case { const char* amount; const char* percent; const char* part; };
    const Case cases[] = {
        {"1300.00", "20", "260.00"}, {"70.00", "30", "21.00"}, {"0.05", "50", "0.03"}, {"-0.05", "50", "-0.03"},
        {"33.33", "12.5", "4.17"},   {"100.00", "0", "0.00"},  {"10.00", "0.05", "0.01"}, {"10.00", "0.04", "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromText(QString::fromLatin1(c.amount)).percentOf(Decimal::fromText(QString::fromLatin1(c.percent))).toText(),
                  QString::fromLatin1(c.part))
            << c.amount << " x " << c.percent << "%";
}

// Money adds whole centavos, while the double adds binary 0.10 each time and ends away from 1000.
TEST(Money, SumsDoNotDriftWhereBinaryFractionsDo) {
    // Ten thousand lines of 0.10 and a thousand of 1.15: exactly 1,000.00 and 1,150.00.
    Money tenths, ones;
    double drift = 0;
    for (int i = 0; i < 10000; ++i) {
        tenths += Money::fromText(QStringLiteral("0.10"));
        drift += 0.10;
    }
    for (int i = 0; i < 1000; ++i) ones += Money::fromText(QStringLiteral("1.15"));
    EXPECT_EQ(tenths.toText(), "1000.00");
    EXPECT_EQ(ones.format(), "1,150.00");
    EXPECT_NE(drift, 1000.0);  // what a running double would hold
    EXPECT_EQ(tenths - Money::fromText(QStringLiteral("1000")), Money());
    EXPECT_LT(Money::fromText(QStringLiteral("-0.01")), Money());
    // fromDouble rounds to the centavo, so 0.1 + 0.2 reads 0.30. The two cases below compare with
    // the runtime's money of the same double, so both read its binary value alike.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toText(), "0.30");
    EXPECT_EQ(Money::fromDouble(1.005).toText(), vb::money(1.005));
    EXPECT_EQ(Money::fromDouble(-2.675).toText(), vb::money(-2.675));
}

// The sixth decimal is the last one kept: 0.0000005 rounds up to 0.000001 and 0.0000001 to zero. A
// text too large saturates rather than wraps.
TEST(Money, DecimalsCompareByValueWhateverTheirDigits) {
    EXPECT_EQ(Decimal::fromText(QStringLiteral("1.50")), Decimal::fromText(QStringLiteral("1.5")));
    EXPECT_LT(Decimal::fromText(QStringLiteral("32767")), Decimal::fromText(QStringLiteral("32767.0001")));
    EXPECT_GT(Decimal::fromText(QStringLiteral("0")), Decimal::fromText(QStringLiteral("-0.000001")));
    EXPECT_TRUE(Decimal::fromText(QStringLiteral("0.0000001")).isZero());        // beyond the sixth decimal, rounded
    EXPECT_EQ(Decimal::fromText(QStringLiteral("0.0000005")), Decimal::fromText(QStringLiteral("0.000001")));
    EXPECT_EQ(Decimal::fromText(QStringLiteral("99999999999999999999")).units(), 999999999999LL);  // saturates
    EXPECT_DOUBLE_EQ(Decimal::fromText(QStringLiteral("2.5")).toDouble(), 2.5);
}

// A quantity goes into a statement with the decimals it was typed with; a mark-up percent without
// the zeros a list may show after its point.
TEST(Money, DecimalsAreWrittenAsTypedOrWithoutTrailingZeros) {
    struct Case { const char* typed; const char* asTyped; const char* normalized; };
    const Case cases[] = {
        {"2", "2", "2"},         {"1.50", "1.50", "1.5"}, {"0.5", "0.5", "0.5"},  {"-0.25", "-0.25", "-0.25"},
        {"007", "7", "7"},       {"2.", "2", "2"},        {"20.00", "20.00", "20"}, {"0.000", "0.000", "0"},
        {"", "0", "0"},          {"32767", "32767", "32767"}, {"12.5000005", "12.500001", "12.500001"},
    };
    for (const Case& c : cases) {
        // toText keeps the decimals as typed, but it drops leading zeros and a bare point, and an
        // empty text reads 0.
        const Decimal d = Decimal::fromText(QString::fromLatin1(c.typed));
        EXPECT_EQ(d.toText(), QString::fromLatin1(c.asTyped)) << c.typed;
        EXPECT_EQ(d.normalized().toText(), QString::fromLatin1(c.normalized)) << c.typed;
        // Normalizing drops trailing zeros only in the text; the value stays equal.
        EXPECT_EQ(d.normalized(), d) << c.typed;
        // Negating flips the sign in the text, but zero takes no sign, so "0.000" negated is still
        // "0.000" and never "-0.000".
        EXPECT_EQ((-d).toText(), d.isZero() ? d.toText() : (d.isNegative() ? d.toText().mid(1) : QLatin1Char('-') + d.toText()))
            << c.typed;
    }
}
