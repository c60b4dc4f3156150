#include "Format.h"

#include "Runtime.h"

#include <QLocale>
#include <cmath>

namespace vb {

namespace {

const QLocale& english() {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en;
}

// The names the English locale gives months, week days and the halves of the day, read once.
struct Names {
    QString monthShort[13], monthLong[13], dayShort[8], dayLong[8], amUpper, pmUpper, amLower, pmLower;
    Names() {
        const QLocale& en = english();
        for (int m = 1; m <= 12; ++m) {
            monthShort[m] = en.monthName(m, QLocale::ShortFormat);
            monthLong[m] = en.monthName(m, QLocale::LongFormat);
        }
        for (int d = 1; d <= 7; ++d) {
            dayShort[d] = en.dayName(d, QLocale::ShortFormat);
            dayLong[d] = en.dayName(d, QLocale::LongFormat);
        }
        amUpper = en.amText().toUpper();
        pmUpper = en.pmText().toUpper();
        amLower = en.amText().toLower();
        pmLower = en.pmText().toLower();
    }
};

const Names& names() {
    static const Names all;
    return all;
}

// A number of 0 to 9999 in plain digits, padded with zeros to `width`.
void number(QString& out, int value, int width) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i) out += QLatin1Char('0');
    while (n > 0) out += QLatin1Char(digits[--n]);
}

}  // namespace

// --- numbers ---

NumberFormat::NumberFormat(const QString& pattern) {
    const QString p = pattern.trimmed();
    const int dot = int(p.indexOf(QLatin1Char('.')));
    if (dot >= 0) decimals_ = int(p.size() - dot - 1);
    // Decimals written as "#" are shown only when they are not zero: 1.5 is "1.5", 2 is "2".
    for (int i = int(p.size()) - 1; dot >= 0 && i > dot && p.at(i) == QLatin1Char('#'); --i) ++optional_;
    scale_ = std::pow(10.0, decimals_);
    grouped_ = p.contains(QLatin1Char(','));
    general_ = p.isEmpty() || p.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
    // A pattern of leading zeros pads the whole part ("00" gives 05).
    const int whole = dot >= 0 ? dot : int(p.size());
    if (whole > 1 && p.left(whole).count(QLatin1Char('0')) == whole) wholeZeros_ = whole;
    if (dot < 0 && wholeZeros_ > 0) wholeZeros_ = -wholeZeros_;  // no decimal point in the pattern
}

QString NumberFormat::operator()(double value) const {
    // Half away from zero, as Format rounds.
    double rounded = std::round(std::fabs(value) * scale_ + 1e-9) / scale_;
    if (value < 0) rounded = -rounded;
    if (grouped_) return trimmed(english().toString(rounded, 'f', decimals_));
    if (general_) return QString::number(value, 'g', 15);
    QString s = QString::number(rounded, 'f', decimals_);
    if (s == QLatin1String("-0") || (s.startsWith(QLatin1String("-0.")) && s.count(QLatin1Char('0')) == s.size() - 2)) s.remove(0, 1);
    if (wholeZeros_ != 0) {
        const int whole = std::abs(wholeZeros_);
        const int have = wholeZeros_ > 0 ? int(s.indexOf(QLatin1Char('.'))) : int(s.size());
        if (have < whole) s.prepend(QString(whole - have, QLatin1Char('0')));
    }
    return trimmed(s);
}

QString NumberFormat::trimmed(QString s) const {
    if (optional_ == 0 || !s.contains(QLatin1Char('.'))) return s;
    for (int n = 0; n < optional_ && s.endsWith(QLatin1Char('0')); ++n) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

QString Format(double value, const QString& pattern) { return NumberFormat(pattern)(value); }

// --- dates ---

// Classic date patterns to Qt's: mm is the month, nn the minute; hh:mm reads as minutes.
QString qtDatePattern(QString p) {
    // In this order: the long forms are set aside first, then mm that follows an hour is the minute.
    static const std::pair<const char*, const char*> steps[] = {
        {"dddd", "\x01"}, {"mmmm", "\x02"}, {"mmm", "\x03"}, {"hh:mm", "hh:\x04"}, {"h:mm", "h:\x04"}, {"nn", "\x04"},
        {"mm", "MM"}, {"\x01", "dddd"}, {"\x02", "MMMM"}, {"\x03", "MMM"}, {"\x04", "mm"}, {"AM/PM", "AP"}};
    for (const auto& [from, to] : steps) p.replace(QLatin1String(from), QLatin1String(to));
    return p;
}

// The Qt pattern read as the locale reads it: letters in runs (yyyy, yy, M to MMMM, d to dddd,
// h, hh, H, HH, m, mm, s, ss, AP, ap), anything else as itself. Quoted text, milliseconds, the
// zone and a lone a or A are left to the locale.
DateFormat::DateFormat(const QString& pattern) : qtPattern_(qtDatePattern(pattern)) {
    const QString& p = qtPattern_;
    const bool twelveHours = p.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    auto add = [this](Field f, const QString& text = QString()) {
        if (f == Field::Text && !pieces_.empty() && pieces_.back().field == Field::Text) pieces_.back().text += text;
        else pieces_.push_back({f, text});
    };
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i);
        qsizetype repeat = 1;
        while (i + repeat < p.size() && p.at(i + repeat) == c) ++repeat;
        switch (c.unicode()) {
        case '\'': case 'z': case 't':
            general_ = true;
            return;
        case 'y':
            if (repeat >= 4) { add(Field::Year4); repeat = 4; }
            else if (repeat >= 2) { add(Field::Year2); repeat = 2; }
            else add(Field::Text, QString(c));
            break;
        case 'M': case 'd': {
            repeat = std::min<qsizetype>(repeat, 4);
            static const Field month[] = {Field::Month, Field::Month2, Field::MonthShort, Field::MonthLong};
            static const Field day[] = {Field::Day, Field::Day2, Field::DayShort, Field::DayLong};
            add((c.unicode() == 'M' ? month : day)[repeat - 1]);
            break;
        }
        case 'h':
            repeat = std::min<qsizetype>(repeat, 2);
            add(twelveHours ? (repeat == 1 ? Field::Hour12 : Field::Hour12Two) : (repeat == 1 ? Field::Hour : Field::HourTwo));
            break;
        case 'H':
            repeat = std::min<qsizetype>(repeat, 2);
            add(repeat == 1 ? Field::Hour : Field::HourTwo);
            break;
        case 'm':
            repeat = std::min<qsizetype>(repeat, 2);
            add(repeat == 1 ? Field::Minute : Field::Minute2);
            break;
        case 's':
            repeat = std::min<qsizetype>(repeat, 2);
            add(repeat == 1 ? Field::Second : Field::Second2);
            break;
        case 'A': case 'a':
            if (i + 1 >= p.size() || p.at(i + 1) != QChar(c.unicode() == 'A' ? 'P' : 'p')) {
                general_ = true;
                return;
            }
            add(c.unicode() == 'A' ? Field::AmPmUpper : Field::AmPmLower);
            repeat = 2;
            break;
        default:
            add(Field::Text, QString(repeat, c));
            break;
        }
        i += repeat;
    }
}

QString DateFormat::operator()(const QDateTime& value) const {
    if (!value.isValid()) return {};
    if (general_) return english().toString(value, qtPattern_);
    return (*this)(value.date(), value.time());
}

QString DateFormat::operator()(QDate date, QTime time) const {
    if (!date.isValid()) return {};
    const int year = date.year();
    if (general_ || year < 1 || year > 9999 || !time.isValid()) return english().toString(QDateTime(date, time), qtPattern_);
    const Names& en = names();
    QString out;
    out.reserve(qtPattern_.size() + 16);
    const int hour = time.hour();
    for (const Piece& piece : pieces_) {
        switch (piece.field) {
        case Field::Text: out += piece.text; break;
        case Field::Year4: number(out, year, 4); break;
        case Field::Year2: number(out, year % 100, 2); break;
        case Field::Month: number(out, date.month(), 1); break;
        case Field::Month2: number(out, date.month(), 2); break;
        case Field::MonthShort: out += en.monthShort[date.month()]; break;
        case Field::MonthLong: out += en.monthLong[date.month()]; break;
        case Field::Day: number(out, date.day(), 1); break;
        case Field::Day2: number(out, date.day(), 2); break;
        case Field::DayShort: out += en.dayShort[date.dayOfWeek()]; break;
        case Field::DayLong: out += en.dayLong[date.dayOfWeek()]; break;
        case Field::Hour12: number(out, hour > 12 ? hour - 12 : hour == 0 ? 12 : hour, 1); break;
        case Field::Hour12Two: number(out, hour > 12 ? hour - 12 : hour == 0 ? 12 : hour, 2); break;
        case Field::Hour: number(out, hour, 1); break;
        case Field::HourTwo: number(out, hour, 2); break;
        case Field::Minute: number(out, time.minute(), 1); break;
        case Field::Minute2: number(out, time.minute(), 2); break;
        case Field::Second: number(out, time.second(), 1); break;
        case Field::Second2: number(out, time.second(), 2); break;
        case Field::AmPmUpper: out += hour < 12 ? en.amUpper : en.pmUpper; break;
        case Field::AmPmLower: out += hour < 12 ? en.amLower : en.pmLower; break;
        }
    }
    return out;
}

QString Format(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return {};
    // A column prints many values by one pattern: it is read once for them.
    thread_local QString lastPattern;
    thread_local DateFormat last{QString()};
    if (pattern != lastPattern) {
        last = DateFormat(pattern);
        lastPattern = pattern;
    }
    return last(value);
}

QString Format(const QDate& value, const QString& pattern) { return Format(QDateTime(value, QTime(0, 0)), pattern); }

}  // namespace vb
