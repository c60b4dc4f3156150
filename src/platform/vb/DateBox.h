#pragma once
// The date and time boxes of every window: one rule for all of them. A date is typed and shown as
// "mm/dd/yyyy", a time as "hh:mm AM". The box takes what is typed key by key as a text, the way the
// section writes it ("12/16/2026", "1/5/2026", "10:30 AM"): no part of it is chosen for the user,
// no key jumps to another part, and Tab leaves the box for the next control as in any other box.
// Only the characters of a date (of a time) can be typed. A text the box cannot read
// ("02/30/2026") stays on show as typed and reads as no date, never as another one: checkedDate()
// refuses it with a message and puts the focus back. Leaving a box that holds a date writes it
// in full ("1/5/2026" becomes "01/05/2026").
// A box may be given the dates it takes (setDateRange): a date outside them reads as no date too,
// and checkedDate() says which dates the box takes. A window that takes the value as the user
// leaves the box (takeOnLeaving) has it checked there: Tab or a click elsewhere with a value the
// box refuses brings the message and the focus back; a good value is handed to the window.
// Every date box also offers a calendar: the button at its right end, Alt+Down or F4 open it on
// the box's date (the workstation's today when the box holds none), showing only the box's
// range. A day chosen there (a click, or Return on it) is written into the box as if typed, and
// the box keeps the focus, so leaving it checks and takes the day as it would a typed one;
// Escape closes the calendar with nothing changed. Up and Down step the part of the date the
// cursor stands in (month, day or year) by one, within the range.
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTime>
#include <functional>

class QCalendarWidget;
class QFocusEvent;
class QKeyEvent;

namespace vb {

// The section's date and time formats as the boxes show them, in Qt's terms.
inline constexpr char kDateBoxFormat[] = "MM/dd/yyyy";
inline constexpr char kTimeBoxFormat[] = "hh:mm AP";

// A date as the section types it: month/day/year, the month and day of one or two digits, the
// year of four ("12/16/2026", "1/5/2026"); invalid for anything else.
QDate ReadTypedDate(const QString& text);
// A time as typed: "10:30 AM", "9:05 pm", "10:30AM", "14:30"; invalid for anything else.
QTime ReadTypedTime(const QString& text);

class DateBox : public QLineEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

    // The date on show; invalid while the text is no date or a date outside the box's range.
    QDate date() const;
    // The date the text reads as, in the range or not; invalid while the text is no date.
    QDate typedDate() const { return ReadTypedDate(text()); }
    void setDate(const QDate& date);
    bool holdsDate() const { return date().isValid(); }
    // The date on show; when the text is no date, "Invalid date <text>." (critical icon), the
    // focus back in the box, and an invalid date. A date outside the range is refused the same
    // way, saying the range: "Invalid date <text>: the date must be from <earliest> to <latest>."
    QDate checkedDate();
    QString displayFormat() const { return QString::fromLatin1(kDateBoxFormat); }

    // The dates the box takes, both days included; a null end leaves that side open. The text on
    // show is left as it is.
    void setDateRange(const QDate& earliest, const QDate& latest);
    QDate earliestDate() const { return earliest_; }
    QDate latestDate() const { return latest_; }
    bool inRange(const QDate& date) const;

    // Leaving the box for another control (Tab, Shift+Tab, a click; not a window closing or shown
    // over it) checks the date as checkedDate() does; a date the box takes is handed to `taken`.
    void takeOnLeaving(std::function<void(const QDate&)> taken);

    // Opens the calendar under the box (as its button, Alt+Down and F4 do).
    void showCalendar();
    // The calendar while it is open, else null.
    QCalendarWidget* calendar() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QDate& day);
    void step(int by);

    QDate earliest_, latest_;
    std::function<void(const QDate&)> taken_;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

// A date box that keeps a time of day beside the date it shows (the result windows' dates).
class DateTimeBox : public DateBox {
    Q_OBJECT

public:
    explicit DateTimeBox(QWidget* parent = nullptr);
    QDateTime dateTime() const;
    void setDateTime(const QDateTime& value);

private:
    QTime time_;
};

class TimeBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TimeBox(QWidget* parent = nullptr);
    TimeBox(const QTime& time, QWidget* parent = nullptr);

    QTime time() const;
    void setTime(const QTime& time);
    bool holdsTime() const { return time().isValid(); }
    // As DateBox::checkedDate, for a time: "Invalid time <text>.".
    QTime checkedTime();
    QString displayFormat() const { return QString::fromLatin1(kTimeBoxFormat); }
    // As DateBox::takeOnLeaving, for a time.
    void takeOnLeaving(std::function<void(const QTime&)> taken);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(const QTime&)> taken_;
};

}  // namespace vb
