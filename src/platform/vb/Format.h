#pragma once
// Format's patterns read once: a number pattern ("#,##0.00", "0", "00") or a date pattern
// ("mm/dd/yyyy", "mmmm d, yyyy", "hh:nn AM/PM") kept in a ready form, then any number of values
// written by it. Format(value, pattern) (Runtime.h) gives the same text; a report or a list that
// prints a column of thousands of values reads its pattern once.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <vector>

namespace vb {

class NumberFormat {
public:
    explicit NumberFormat(const QString& pattern);
    QString operator()(double value) const;

private:
    int decimals_ = 0;
    double scale_ = 1;
    bool grouped_ = false;  // "#,##0": digits grouped in thousands
    bool general_ = false;  // no pattern, or "General Number"
    int wholeZeros_ = 0;    // "00": the whole part padded to this many digits
    int optional_ = 0;      // "0.##": the last decimals written only when they are not zero
    QString trimmed(QString s) const;
};

class DateFormat {
public:
    explicit DateFormat(const QString& pattern);
    // Empty for a date-time that is not valid.
    QString operator()(const QDateTime& value) const;
    // The text of a date and a time of day as they read (their offset from UTC plays no part);
    // empty when the date is not valid.
    QString operator()(QDate date, QTime time) const;

private:
    enum class Field : quint8 { Text, Year4, Year2, Month, Month2, MonthShort, MonthLong, Day, Day2, DayShort, DayLong,
                                Hour12, Hour12Two, Hour, HourTwo, Minute, Minute2, Second, Second2, AmPmUpper, AmPmLower };
    struct Piece {
        Field field;
        QString text;
    };
    QString qtPattern_;
    bool general_ = false;  // a pattern this form does not hold: written by the locale each time
    std::vector<Piece> pieces_;
};

// The classic date pattern in Qt's letters (mm is the month, nn the minute, AM/PM is AP).
QString qtDatePattern(QString pattern);

}  // namespace vb
