#include "Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QSettings>
#include <QWidget>
#include <cmath>

namespace vb {

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void sizeTwips(QWidget* w, int width, int height) { w->resize(twips(width), twips(height)); }

QColor color(quint32 value) {
    if (value & 0x80000000u) {
        // System colours: the index in the low byte, as the classic runtime numbered them.
        const QPalette p = QApplication::palette();
        switch (value & 0xff) {
        case 0x05: return p.color(QPalette::Base);             // window background
        case 0x08: return p.color(QPalette::Text);             // window text
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);           // button face
        case 0x10: return p.color(QPalette::Dark);             // button shadow
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x14: return p.color(QPalette::Light);
        case 0x18: return p.color(QPalette::ToolTipBase);
        case 0x00: return p.color(QPalette::Dark);             // scroll bars
        case 0x01: return p.color(QPalette::Window);           // desktop
        case 0x02: return p.color(QPalette::Highlight);        // active title bar
        case 0x04: return p.color(QPalette::Window);           // menu bar
        case 0x0C: return p.color(QPalette::Window);           // application workspace
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

quint32 colorValue(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void setBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

double Val(const QString& text) {
    // Val skips blanks anywhere and stops at the first character that cannot continue a number.
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) s += c;
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) num += s[i++];
    bool dot = false;
    while (i < s.size()) {
        if (s[i].isDigit()) num += s[i];
        else if (s[i] == QLatin1Char('.') && !dot) { dot = true; num += s[i]; }
        else break;
        ++i;
    }
    bool ok = false;
    double d = num.toDouble(&ok);
    return ok ? d : 0;
}

bool IsNumeric(const QString& text) {
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty()) return false;
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double x = value * scale;
    // Snap away the binary noise before deciding a half.
    x = std::round(x * 1e6) / 1e6;
    double r = std::nearbyint(x);  // the default rounding mode: half to even
    return r / scale;
}

QString money(double value) { return Format(value, QStringLiteral("0.00")); }

QString Format(const QVariant& value, const QString& pattern) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: return Format(value.toDateTime(), pattern);
    case QMetaType::QDate: return Format(value.toDate(), pattern);
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
        return Format(value.toDouble(), pattern);
    default: break;
    }
    const QString text = value.toString();
    return IsNumeric(text) ? Format(Val(text), pattern) : text;
}

namespace {

// A date without a time: month/day/year as the section writes it (or with a two-digit year), or
// year-month-day as a store writes it.
QDate dayAlone(const QString& s) {
    // Digits and one kind of separator only: QDate would read a sign before a year ("1/1/-2024",
    // "-2024-10-18") as a year before Christ.
    static const QRegularExpression shape(QStringLiteral("^\\d{1,4}([/-])\\d{1,2}\\1\\d{1,4}$"));
    if (!shape.match(s).hasMatch()) return {};
    static const char* formats[] = {"MM/dd/yyyy", "M/d/yyyy", "MM/dd/yy", "M/d/yy", "yyyy-MM-dd", "MM-dd-yyyy"};
    for (const char* f : formats) {
        QDate d = QDate::fromString(s, QString::fromLatin1(f));
        if (d.isValid()) {
            if (QByteArray(f).endsWith("yy") && !QByteArray(f).endsWith("yyyy") && d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The month of an English month name, short or long ("Oct", "october"); 0 for none.
int monthNamed(const QString& word) {
    for (int m = 1; m <= 12; ++m)
        if (word.compare(QLocale::c().monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0 ||
            word.compare(QLocale::c().monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

// A time of day as it follows a date: "1:00:00 PM", "1:00PM", "1:00:00:000PM" (milliseconds after
// a colon), "13:00:00", "13:00:00.000", "13:00:00.0000000".
bool isTimeOfDay(const QString& s) {
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.:]\\d{1,7})?)?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = shape.match(s);
    if (!m.hasMatch()) return false;
    const int hour = m.captured(1).toInt(), minute = m.captured(2).toInt(), second = m.captured(3).toInt();
    const bool half = !m.captured(4).isEmpty();
    return (half ? hour >= 1 && hour <= 12 : hour <= 23) && minute <= 59 && second <= 59;
}

}  // namespace

QDate CDate(const QString& text) {
    // The date and the time after it, as words: the store's "2024-10-18T13:00:00" parts at the T.
    QString s = text.trimmed();
    if (const QDate plain = dayAlone(s); plain.isValid()) return plain;
    static const QRegularExpression storeT(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T"));
    s.replace(storeT, QStringLiteral("\\1 "));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = s.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    QDate day;
    if (const int month = words.front().front().isLetter() ? monthNamed(words.front()) : 0; month > 0) {
        // The server's "Oct 18 2024" (its day padded with a blank: "Oct  1 2024"), or "Oct 18, 2024".
        if (words.size() < 3) return {};
        static const QRegularExpression dayShape(QStringLiteral("^\\d{1,2},?$")), yearShape(QStringLiteral("^\\d{4}$"));
        if (!dayShape.match(words[1]).hasMatch() || !yearShape.match(words[2]).hasMatch()) return {};
        day = QDate(words[2].toInt(), month, words[1].remove(QLatin1Char(',')).toInt());
        words.remove(0, 3);
    } else {
        day = dayAlone(words.front());
        words.remove(0, 1);
    }
    // Whatever follows the date must be a time of day.
    if (!day.isValid() || (!words.isEmpty() && !isTimeOfDay(words.join(QLatin1Char(' '))))) return {};
    return day;
}

bool IsDate(const QString& text) { return CDate(text).isValid(); }

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(QStringLiteral("Nestovia"), app);
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    QSettings s(QStringLiteral("Nestovia"), app);
    s.setValue(section + QLatin1Char('/') + key, value);
}

namespace {
QString& appPathOverride() {
    static QString p;
    return p;
}
std::function<QDateTime()>& workstationClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

QDateTime Now() {
    const auto& c = workstationClock();
    return c ? c() : QDateTime::currentDateTime();
}

QDate Date() { return Now().date(); }

void setWorkstationClock(std::function<QDateTime()> clock) { workstationClock() = std::move(clock); }

QString AppPath() {
    if (!appPathOverride().isEmpty()) return appPathOverride();
    return QCoreApplication::applicationDirPath();
}

void setAppPath(const QString& path) { appPathOverride() = path; }

bool FileExists(const QString& path) {
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

}  // namespace vb
