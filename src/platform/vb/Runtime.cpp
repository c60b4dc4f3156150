#include "Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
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

QString Format(double value, const QString& pattern) {
    const QString p = pattern.trimmed();
    int decimals = 0;
    const int dot = p.indexOf(QLatin1Char('.'));
    if (dot >= 0) decimals = int(p.size() - dot - 1);
    // Half away from zero, as Format rounds.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale + 1e-9) / scale;
    if (value < 0) rounded = -rounded;
    if (p.contains(QLatin1Char(','))) {
        QLocale en(QLocale::English, QLocale::UnitedStates);
        return en.toString(rounded, 'f', decimals);
    }
    if (p.isEmpty() || p.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return QString::number(value, 'g', 15);
    QString s = QString::number(rounded, 'f', decimals);
    if (s == QLatin1String("-0") || (s.startsWith(QLatin1String("-0.")) && s.count(QLatin1Char('0')) == s.size() - 2)) s.remove(0, 1);
    // A pattern of leading zeros pads the whole part ("00" gives 05).
    const int whole = dot >= 0 ? dot : int(p.size());
    if (whole > 1 && p.left(whole).count(QLatin1Char('0')) == whole) {
        const int have = dot >= 0 ? int(s.indexOf(QLatin1Char('.'))) : int(s.size());
        if (have < whole) s.prepend(QString(whole - have, QLatin1Char('0')));
    }
    return s;
}

namespace {
// Classic date patterns to Qt's: mm is the month, nn the minute; hh:mm reads as minutes.
QString qtDatePattern(QString p) {
    p.replace(QStringLiteral("dddd"), QStringLiteral("\x01"));
    p.replace(QStringLiteral("mmmm"), QStringLiteral("\x02"));
    p.replace(QStringLiteral("mmm"), QStringLiteral("\x03"));
    p.replace(QStringLiteral("hh:mm"), QStringLiteral("hh:\x04"));
    p.replace(QStringLiteral("h:mm"), QStringLiteral("h:\x04"));
    p.replace(QStringLiteral("nn"), QStringLiteral("\x04"));
    p.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    p.replace(QStringLiteral("\x01"), QStringLiteral("dddd"));
    p.replace(QStringLiteral("\x02"), QStringLiteral("MMMM"));
    p.replace(QStringLiteral("\x03"), QStringLiteral("MMM"));
    p.replace(QStringLiteral("\x04"), QStringLiteral("mm"));
    p.replace(QStringLiteral("AM/PM"), QStringLiteral("AP"));
    return p;
}
}  // namespace

QString Format(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return {};
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, qtDatePattern(pattern));
}

QString Format(const QDate& value, const QString& pattern) { return Format(QDateTime(value, QTime(0, 0)), pattern); }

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

QDate CDate(const QString& text) {
    const QString s = text.trimmed();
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
}  // namespace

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
