#pragma once
// The small helpers of the classic runtime that the windows are written with.
#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace vb {

// Twips: 15 to a pixel at the classic 96 dpi.
constexpr int twips(int t) { return (t + 7) / 15; }
// Places a widget by the twips of its stored geometry.
void placeTwips(QWidget* w, int left, int top, int width, int height);
void sizeTwips(QWidget* w, int width, int height);

// A stored colour value: &H00BBGGRR& for a plain colour, &H800000xx& for a system colour.
QColor color(quint32 value);
// The stored form of a colour (always a plain colour).
quint32 colorValue(const QColor& c);
// Sets a widget's background (and keeps its text colour readable).
void setBackColor(QWidget* w, const QColor& c);
void setForeColor(QWidget* w, const QColor& c);

// Val(): the number a text begins with, 0 when it begins with none.
double Val(const QString& text);
// IsNumeric(): the whole text (blanks aside) reads as a number.
bool IsNumeric(const QString& text);
// Format(x, "0.00"), Format(x, "#,##0.00"), Format(date, "mm/dd/yyyy") and the other patterns
// the windows use; see Runtime.cpp for the list.
QString Format(double value, const QString& pattern);
QString Format(const QDateTime& value, const QString& pattern);
QString Format(const QDate& value, const QString& pattern);
// Format of a value as a recordset holds it: a number or date by the pattern, a text that reads as
// a number like that number, Null as "", any other text as it is.
QString Format(const QVariant& value, const QString& pattern);
// Round() as the runtime rounds: half to even.
double Round(double value, int decimals = 0);
// Two decimals, "0.00": how prices, amounts and totals are written.
QString money(double value);

// IsDate(): a text that reads as a date: mm/dd/yyyy and its short forms, yyyy-mm-dd, and the texts a
// server writes a date in ("Oct 18 2024", "Oct  1 2024"), each alone or followed by a time of day
// ("10/18/2024 1:00:00 PM", "Oct 18 2024  1:00PM", "Oct 18 2024  1:00:00:000PM",
// "2024-10-18T13:00:00.000", "2024-10-18 13:00:00.0000000"). CDate gives its day (the time is not
// kept); a text followed by anything but a time of day is no date.
bool IsDate(const QString& text);
QDate CDate(const QString& text);  // invalid when the text is no date

// GetSetting/SaveSetting: the per-user settings store.
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// Now and Date: the workstation's clock (the server's is db::serverNow). Tests fix it.
QDateTime Now();
QDate Date();
void setWorkstationClock(std::function<QDateTime()> clock);  // empty function = the real clock

// App.Path: the program's folder (the Report folder and the alarm sound sit there).
QString AppPath();
void setAppPath(const QString& path);  // tests point it at their own folder
// FileExists: a file (not a folder) at this path.
bool FileExists(const QString& path);

// The classic key codes of KeyPress/KeyDown, as far as the windows need them.
enum Key : int { vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32,
                 vbKeyDelete = 46, vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114 };

}  // namespace vb
