#pragma once
// Money held exactly: a whole number of centavos. Amounts, prices and totals are read from the
// texts the windows and grids show, computed on centavos, and written back in the same texts, so a
// sum of many lines never drifts the way binary fractions do.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// An exact decimal number as a cell holds it ("2", "1.5", "35.005"): the factor money is
// multiplied by (a quantity, a unit price read with all its digits, a percent).
class Decimal {
public:
    constexpr Decimal() = default;
    static constexpr int MaxScale = 6;

    // The number the text begins with, read as the classic Val reads it: blanks anywhere are
    // skipped, an optional sign, digits with at most one point, and reading stops at the first
    // character that cannot continue the number ("12a" is 12, "1,300" is 1, "abc" is 0). Digits
    // beyond the sixth decimal are rounded half away from zero; a number of more than twelve whole
    // digits reads as the largest one of twelve (no amount or quantity of the section comes near).
    static Decimal fromText(const QString& text);
    // A quantity as every quantity box and cell reads it: a number and nothing else. Blanks around
    // it, an optional sign, digits with at most one point ("2", "1.5", ".5", "-1"). A fraction
    // ("1/2"), a second point ("2..5"), a letter ("1O"), a thousands separator ("1,000") or an
    // exponent make the text no quantity: empty then, never the number the text begins with.
    static std::optional<Decimal> parse(const QString& text);
    static constexpr Decimal whole(qint64 n) { return Decimal(n, 0); }

    qint64 units() const { return units_; }  // the value times 10^scale
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    double toDouble() const;
    // The number with the decimals it was read with ("1.50", "2", "-0.5"): a quantity typed as a
    // plain number is written back as it was typed.
    QString toText() const;
    // The same number without trailing zero decimals ("20.00" is "20", "12.50" is "12.5").
    Decimal normalized() const;

    Decimal operator-() const { return Decimal(-units_, scale_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(qint64 units, int scale) : units_(units), scale_(scale) {}
    qint64 units_ = 0;
    int scale_ = 0;
};

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 centavos) { return Money(centavos); }
    // A cell's amount or price: its leading number (Decimal::fromText), to the nearest centavo,
    // halves away from zero. Any text reads as some amount; a text with no number reads 0.00.
    static Money fromText(const QString& text);
    // A text that is an amount and nothing else: blanks around it, an optional minus, thousands
    // separators as "#,##0.00" writes them, at most two decimals ("1,300.00", "-5", "70.5").
    // Empty when the text is anything else.
    static std::optional<Money> parse(const QString& text);
    // An amount as the user types it, read the same way in every box and cell: an amount with
    // thousands separators ("1,500" is fifteen hundred) as parse reads it, any other text as
    // fromText reads it.
    static Money fromEntry(const QString& text);
    // A price a component keeps as a binary number, to the nearest centavo, halves away from zero.
    static Money fromDouble(double value);
    // price x quantity, computed exactly and rounded once to the centavo, halves away from zero.
    static Money product(const Decimal& price, const Decimal& quantity);
    // price x quantity x percent / 100, computed exactly and rounded once (a marked-up amount:
    // percent 120 for a mark-up of 20 %).
    static Money product(const Decimal& price, const Decimal& quantity, const Decimal& percent);

    qint64 centavos() const { return centavos_; }
    bool isZero() const { return centavos_ == 0; }
    bool isNegative() const { return centavos_ < 0; }
    double toDouble() const { return double(centavos_) / 100.0; }

    // "0.00": the text of an amount in the grids and in the saved values ("1300.00", "-5.50").
    QString toText() const;
    // "#,##0.00": the text of an amount in messages and printed slips ("1,300.00").
    QString format() const;

    // This amount times a quantity, rounded to the centavo, halves away from zero.
    Money times(const Decimal& quantity) const;
    // `percent` percent of this amount, rounded to the centavo, halves away from zero.
    Money percentOf(const Decimal& percent) const;

    Money operator+(Money other) const { return Money(centavos_ + other.centavos_); }
    Money operator-(Money other) const { return Money(centavos_ - other.centavos_); }
    Money& operator+=(Money other) { centavos_ += other.centavos_; return *this; }
    Money& operator-=(Money other) { centavos_ -= other.centavos_; return *this; }
    friend constexpr auto operator<=>(const Money&, const Money&) = default;

private:
    constexpr explicit Money(qint64 centavos) : centavos_(centavos) {}
    qint64 centavos_ = 0;
};

// What a money or rate box holds, read the one way every such box is read: an amount as
// Money::parse reads it (no letters, no exponent, no "inf" or "nan", at most two decimals) from
// `least` to `most`. When it is none, `problem` says so and names the box by its caption.
struct BoxAmount {
    std::optional<Money> amount;
    QString problem;  // "" when there is an amount
    explicit operator bool() const { return amount.has_value(); }
};

// The largest amount a box takes: 9,999,999.99, as the charge lines.
inline constexpr Money kLargestBoxAmount = Money::fromCentavos(999'999'999);

// `caption` names the box in the message ("Rate A"); an empty box reads as 0.00 when
// `emptyIsZero`, and is refused otherwise.
BoxAmount ReadMoneyBox(const QString& caption, const QString& text, bool emptyIsZero = false, Money least = Money(),
                       Money most = kLargestBoxAmount);
