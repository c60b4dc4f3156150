/*
 * Exact decimal and centavo arithmetic: a Decimal is a whole count of units with a scale (digits
 * after the point), and a Money is a whole count of centavos in a qint64. Text comes in through
 * fromText, which is lenient and reads the leading number, stopping at the first other character,
 * or through parse, which is strict and gives nullopt for anything else. Products and percentages
 * are worked in a 128-bit integer, rounded halves away from zero by divideRounded, and clamped
 * back to qint64 by narrow. ReadMoneyBox checks a typed amount against a range and gives a message
 * when it fails.
 */
#include "vb/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

using Wide = __int128;

// A whole part longer than this is read as twelve nines and loses its fraction.
constexpr int kMaxWholeDigits = 12;

Wide pow10(int n) {
    Wide p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// n / d rounded to the nearest whole number, halves away from zero (d > 0).
Wide divideRounded(Wide n, Wide d) {
    Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    // Rounds the magnitude, so -7/2 gives q=-3, r=-1, twice=2 >= 2, and the result is -4.
    if (twice >= d) q += n < 0 ? -1 : 1;
    return q;
}

qint64 narrow(Wide v) {
    constexpr Wide hi = std::numeric_limits<qint64>::max(), lo = std::numeric_limits<qint64>::min();
    // Clamps to the qint64 range instead of wrapping.
    return qint64(v > hi ? hi : v < lo ? lo : v);
}

// a x b x c, held at +-1e37 when it would go beyond what the wide integer holds (only absurd
// typed numbers come near; they end far beyond any limit a line is checked against).
Wide multiply(qint64 a, qint64 b, qint64 c = 1) {
    // Estimated in long double so that an overflow is seen before the exact multiplication is
    // tried.
    const long double estimate = std::fabs((long double)a) * std::fabs((long double)b) * std::fabs((long double)c);
    if (estimate > 1e37L) {
        const bool negative = ((a < 0) != (b < 0)) != (c < 0);
        // 1e18 times 1e19, that is 1e37, built from two factors that each fit a 64-bit literal.
        const Wide held = Wide(1'000'000'000'000'000'000LL) * Wide(10'000'000'000'000'000'000ULL);
        return negative ? -held : held;
    }
    return Wide(a) * b * c;
}

}  // namespace

// ---------------------------------------------------------------- Decimal

Decimal Decimal::fromText(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
    QString whole, fraction;
    bool point = false;
    // Blanks are skipped between the characters as well, so "1 2.5" reads as 12.5; text without
    // digits gives 0 at scale 0.
    for (skipBlanks(); i < n; ++i, skipBlanks()) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) (point ? fraction : whole) += c;
        else if (c == QLatin1Char('.') && !point) point = true;
        else break;
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.size() > kMaxWholeDigits) {
        whole = QString(kMaxWholeDigits, QLatin1Char('9'));
        fraction.clear();
    }
    Wide units = 0;
    for (QChar c : whole) units = units * 10 + (c.unicode() - '0');
    int scale = 0;
    for (; scale < int(fraction.size()) && scale < MaxScale; ++scale) units = units * 10 + (fraction[scale].unicode() - '0');
    // Only the first dropped digit decides; units is still a magnitude here, so the rounding goes
    // away from zero.
    if (fraction.size() > MaxScale && fraction[MaxScale].unicode() >= '5') ++units;  // half away from zero
    return Decimal(qint64(negative ? -units : units), scale);
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    // Only a sign, ASCII digits and one point pass, and at least one digit is needed, so "-" and
    // "." give nullopt; "1 2" passes fromText but fails here.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) ++digits;
        else if (t[i] == QLatin1Char('.') && !point) point = true;
        else return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    return fromText(t);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = qMax(a.scale_, b.scale_);
    // Both operands are brought to the larger scale: (15,1)+(25,2) gives 150+25 = (175,2), that is
    // 1.75.
    const Wide sum = Wide(a.units_) * pow10(scale - a.scale_) + Wide(b.units_) * pow10(scale - b.scale_);
    return Decimal(narrow(sum), scale);
}

QString Decimal::toText() const {
    const qint64 magnitude = units_ < 0 ? -units_ : units_;
    QString digits = QString::number(magnitude);
    if (scale_ > 0) {
        // Pads so that a digit comes before the point: units 5 at scale 2 becomes "005", then
        // "0.05".
        if (digits.size() <= scale_) digits = QString(scale_ - int(digits.size()) + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return units_ < 0 ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::normalized() const {
    qint64 units = units_;
    int scale = scale_;
    // Drops trailing zeros: (1500,3) becomes (15,1); zero ends at scale 0.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

double Decimal::toDouble() const { return double(units_) / std::pow(10.0, scale_); }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int scale = qMax(a.scale_, b.scale_);
    // Compared at a common scale, so 1.50 and 1.5 are equal.
    const Wide x = Wide(a.units_) * pow10(scale - a.scale_), y = Wide(b.units_) * pow10(scale - b.scale_);
    return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// ---------------------------------------------------------------- Money

Money Money::fromText(const QString& text) {
    const Decimal d = Decimal::fromText(text);
    // "12.345" gives (12345,3), and 1234500/1000 = 1234.5 rounds to 1235 centavos.
    return Money(narrow(divideRounded(Wide(d.units()) * 100, pow10(d.scale()))));
}

std::optional<Money> Money::parse(const QString& text) {
    // Only a minus sign is allowed; commas must group every three digits ("1,23" fails), at most
    // two decimals are taken, and "12." passes while ".5" fails.
    static const QRegularExpression amount(QStringLiteral("^(-)?(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    // Sixteen digits times 100 still fit in a qint64.
    if (whole.size() > 16) return std::nullopt;  // beyond what centavos can hold
    // "5" becomes "50" and an absent fraction becomes "00".
    const QString cents = (m.captured(3) + QStringLiteral("00")).left(2);
    const qint64 value = whole.toLongLong() * 100 + cents.toLongLong();
    return Money(m.captured(1).isEmpty() ? value : -value);
}

Money Money::fromEntry(const QString& text) {
    const std::optional<Money> amount = parse(text);
    // An entry the strict form rejects, such as "12.345", is read leniently and rounded.
    return amount ? *amount : fromText(text);
}

Money Money::fromDouble(double value) {
    // As the runtime's Format rounds: halves away from zero, binary noise below a centavo's
    // ten-millionth snapped up.
    const double cents = std::round(std::fabs(value) * 100 + 1e-9);
    // Keeps the conversion inside the qint64 range.
    const qint64 c = cents >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(cents);
    return Money(value < 0 ? -c : c);
}

Money Money::product(const Decimal& price, const Decimal& quantity) {
    // 12.50 (1250,2) times 3 gives 1250*3*100/100 = 3750 centavos.
    const Wide n = multiply(price.units(), quantity.units(), 100);
    return Money(narrow(divideRounded(n, pow10(price.scale() + quantity.scale()))));
}

Money Money::product(const Decimal& price, const Decimal& quantity, const Decimal& percent) {
    // No factor 100 is needed here, because dividing by 100 for the percent cancels the 100
    // centavos per unit: 10.00 x 2 x 15 gives 30000/100 = 300 centavos.
    const Wide n = multiply(price.units(), quantity.units(), percent.units());
    return Money(narrow(divideRounded(n, pow10(price.scale() + quantity.scale() + percent.scale()))));
}

Money Money::times(const Decimal& quantity) const {
    return Money(narrow(divideRounded(multiply(centavos_, quantity.units()), pow10(quantity.scale()))));
}

Money Money::percentOf(const Decimal& percent) const {
    // 2000 centavos at 12.5 percent (125,1) gives 250000/1000 = 250 centavos.
    return Money(narrow(divideRounded(multiply(centavos_, percent.units()), pow10(percent.scale()) * 100)));
}

QString Money::toText() const {
    // Division truncates toward zero, so -5 centavos gives whole 0; the sign is therefore taken
    // from centavos_ itself.
    const qint64 whole = centavos_ / 100, cents = centavos_ % 100;
    const QString sign = centavos_ < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(qAbs(whole)) + QLatin1Char('.') + QStringLiteral("%1").arg(qAbs(cents), 2, 10, QLatin1Char('0'));
}

QString Money::format() const {
    const qint64 whole = centavos_ / 100, cents = centavos_ % 100;
    const QString sign = centavos_ < 0 ? QStringLiteral("-") : QString();
    return sign + QLocale(QLocale::English, QLocale::UnitedStates).toString(qAbs(whole)) + QLatin1Char('.') +
           QStringLiteral("%1").arg(qAbs(cents), 2, 10, QLatin1Char('0'));
}

BoxAmount ReadMoneyBox(const QString& caption, const QString& text, bool emptyIsZero, Money least, Money most) {
    // Limits are inclusive; a blank box counts as zero only when emptyIsZero is set, and zero is
    // then returned even if it lies outside the range.
    if (emptyIsZero && text.trimmed().isEmpty()) return {Money(), QString()};
    const std::optional<Money> amount = Money::parse(text);
    if (amount && *amount >= least && *amount <= most) return {amount, QString()};
    return {std::nullopt,
            QStringLiteral("%1: please enter an amount from %2 to %3.").arg(caption, least.format(), most.format())};
}
