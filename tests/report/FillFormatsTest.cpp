// The patterns a report's columns print by, read once (vb::NumberFormat, vb::DateFormat), against
// the way Format wrote every value before: the locale given the whole pattern for each value.
#include "vb/Format.h"
#include "vb/Runtime.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Decimals written as "#" are shown only when they are not zero ("#,##0.##": 1.5, 2).
QString withoutOptionalZeros(QString s, const QString& p, int dot) {
    // Counts the '#' places at the end of the decimals, stopping at the first other sign:
    // "#,##0.##" with its dot at 5 gives 2, "#,##0.00" gives 0, and a pattern without a dot (dot
    // is -1) gives 0, so the text is returned unchanged.
    int optional = 0;
    for (int i = int(p.size()) - 1; dot >= 0 && i > dot && p.at(i) == QLatin1Char('#'); --i) ++optional;
    if (optional == 0 || !s.contains(QLatin1Char('.'))) return s;
    // Chops no more zeros than there are optional places, so required zeros stay: "1.50" under
    // "#,##0.##" becomes "1.5", and "2.00" becomes "2." before the bare dot is dropped below.
    for (int n = 0; n < optional && s.endsWith(QLatin1Char('0')); ++n) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// Builds the expected text in three ways. A pattern with a comma goes through US English grouping.
// An empty or "General Number" pattern prints the unrounded value with up to 15 significant
// digits. Any other pattern gives plain fixed-point text, zero-padded on the left when the whole
// part is all zeros.
QString referenceNumber(double value, const QString& pattern) {
    const QString p = pattern.trimmed();
    int decimals = 0;
    const int dot = int(p.indexOf(QLatin1Char('.')));
    // Every sign after the dot counts as a decimal, '#' included: "#.##" and "0.00" both give 2.
    // The trim above keeps the spaces of " 0.0 " out of the count.
    if (dot >= 0) decimals = int(p.size() - dot - 1);
    const double scale = std::pow(10.0, decimals);
    // Rounds half away from zero on the magnitude, then restores the sign: -2.5 under "0" gives
    // -3. The 1e-9 lifts values held just under a half: 2.675 scales to about 267.49999999999997,
    // plus 1e-9 rounds to 268, giving 2.68.
    double rounded = std::round(std::fabs(value) * scale + 1e-9) / scale;
    if (value < 0) rounded = -rounded;
    if (p.contains(QLatin1Char(',')))
        return withoutOptionalZeros(QLocale(QLocale::English, QLocale::UnitedStates).toString(rounded, 'f', decimals), p, dot);
    if (p.isEmpty() || p.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) return QString::number(value, 'g', 15);
    QString s = QString::number(rounded, 'f', decimals);
    // A negative value that rounds to nothing prints unsigned: -0.4 under "0" gives "-0", and -0.0
    // under "0.00" gives "-0.00", which has three zeros in five signs; both lose the minus.
    if (s == QLatin1String("-0") || (s.startsWith(QLatin1String("-0.")) && s.count(QLatin1Char('0')) == s.size() - 2)) s.remove(0, 1);
    // whole is the number of pattern signs before the dot. Padding applies only to "00" and
    // "000.0" here: 7 under "00" gives "07", and 2.5 under "000.0" gives "002.5".
    const int whole = dot >= 0 ? dot : int(p.size());
    if (whole > 1 && p.left(whole).count(QLatin1Char('0')) == whole) {
        const int have = dot >= 0 ? int(s.indexOf(QLatin1Char('.'))) : int(s.size());
        if (have < whole) s.prepend(QString(whole - have, QLatin1Char('0')));
    }
    return withoutOptionalZeros(s, p, dot);
}

// An invalid date gives empty text. Any other date goes through vb::qtDatePattern's translation of
// the pattern and prints in US English.
QString referenceDate(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return {};
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, vb::qtDatePattern(pattern));
}

// The patterns mix grouping, plain, zero-padded, empty, named, all-optional and space-padded
// forms. The values include both zeros, halves on each side, values held just under a half and
// very large and tiny magnitudes.
const char* kNumberPatterns[] = {"#,##0.00", "#,##0", "0", "0.00", "00", "000.0", "", "General Number", "#.##", " 0.0 ", "#,##0.000", "#,##0.##"};
const double kNumbers[] = {0, -0.0, 0.005, -0.005, 0.5, 1.5, 2.5, -2.5, 1234.5, -1234.565, 2.675, 99999.995, -0.4, 0.125,
                           1e15, -1e15, 123456789.987654, 7, -7, 1e-12};

const char* kDatePatterns[] = {"mm/dd/yyyy", "mmmm d, yyyy", "hh:nn AM/PM", "mm/dd/yyyy hh:nn AM/PM", "mmmm", "mmmm dd, yyyy",
                               "mm/dd/yyyy hh:mmAM/PM", "dddd, dd mmmm yyyy", "MM/dd/yyyy", "yy-m-d h:n:s", "h:mm AM/PM",
                               "hh:nn", "H:mm:ss", "yyyy", "yyy", "yyyyy", "y", "mmm d", "ddd d", "d", "hhh:nn:sss",
                               "am/pm hh", "Date: mm/dd", "'quoted' yyyy", "hh:nn:ss.zzz", "hh:nn t", "ap", "AP h", "Ap h",
                               "Ñ mm/dd ü", ""};

// Gives one time for every hour of the day with spread minutes and seconds, and the 28th of every
// month. It adds edge years, a leap day, the last and first millisecond of a day, one UTC time and
// one invalid value.
std::vector<QDateTime> sampleDates() {
    std::vector<QDateTime> dates;
    for (int h = 0; h < 24; ++h) dates.emplace_back(QDate(2024, 10, 1 + h), QTime(h, (h * 7) % 60, (h * 13) % 60));
    for (int m = 1; m <= 12; ++m) dates.emplace_back(QDate(2023, m, 28), QTime(12, 0));
    for (const QDate d : {QDate(2024, 2, 29), QDate(1, 1, 1), QDate(99, 12, 31), QDate(1999, 7, 4), QDate(9999, 12, 31),
                          QDate(1900, 1, 1), QDate(1970, 1, 1)})
        dates.emplace_back(d, QTime(0, 0));
    dates.emplace_back(QDate(2024, 3, 1), QTime(23, 59, 59, 999));
    dates.emplace_back(QDate(2024, 3, 1), QTime(0, 0, 0, 5));
    dates.emplace_back(QDate(2024, 3, 1), QTime(9, 5, 7), Qt::UTC);
    dates.emplace_back();  // not valid
    return dates;
}

}  // namespace

// Each pattern is checked twice against the same reference text: once through a NumberFormat built
// once and called for every value, and once through vb::Format given the pattern on every call.
TEST(FillFormats, ANumberPatternReadOnceWritesWhatFormatWrote) {
    for (const char* pattern : kNumberPatterns) {
        const vb::NumberFormat format{QString::fromUtf8(pattern)};
        for (const double value : kNumbers) {
            const QString expected = referenceNumber(value, QString::fromUtf8(pattern));
            EXPECT_EQ(format(value), expected) << pattern << " " << value;
            EXPECT_EQ(vb::Format(value, QString::fromUtf8(pattern)), expected) << pattern << " " << value;
        }
    }
}

TEST(FillFormats, ADatePatternReadOnceWritesWhatFormatWrote) {
    const std::vector<QDateTime> dates = sampleDates();
    for (const char* pattern : kDatePatterns) {
        const QString p = QString::fromUtf8(pattern);
        const vb::DateFormat format(p);
        for (const QDateTime& value : dates) {
            const QString expected = referenceDate(value, p);
            EXPECT_EQ(format(value), expected) << pattern << " " << value.toString(Qt::ISODateWithMs).toStdString();
            EXPECT_EQ(vb::Format(value, p), expected) << pattern << " " << value.toString(Qt::ISODateWithMs).toStdString();
            // The date-and-time overload is compared only for valid local times and for patterns
            // without 't'; the UTC sample and the invalid one are skipped here.
            if (value.isValid() && value.timeSpec() == Qt::LocalTime && !p.contains(QLatin1Char('t'))) {
                EXPECT_EQ(format(value.date(), value.time()), expected) << pattern << " " << value.toString(Qt::ISODate).toStdString();
            }
        }
    }
    // An invalid date with a valid time must give empty text.
    EXPECT_EQ(vb::DateFormat(QStringLiteral("mm/dd/yyyy"))(QDate(), QTime(1, 0)), QString());
}

// Patterns of every column of a report are used one after the other: each value still gets its
// own column's pattern.
TEST(FillFormats, FormatTakesEachValuesOwnPattern) {
    // Three columns' patterns alternate three times, so a result that leaned on the pattern of the
    // call before would differ by the second pass.
    const QDateTime when(QDate(2024, 10, 5), QTime(14, 30));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vb::Format(when, QStringLiteral("mm/dd/yyyy")), "10/05/2024");
        EXPECT_EQ(vb::Format(when, QStringLiteral("hh:nn AM/PM")), "02:30 PM");
        EXPECT_EQ(vb::Format(when.date(), QStringLiteral("mmmm d, yyyy")), "October 5, 2024");
    }
}
