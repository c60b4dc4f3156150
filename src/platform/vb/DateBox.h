#pragma once
// The date and time boxes of every window: one rule for all of them. A date is typed and shown as
// "mm/dd/yyyy", a time as "hh:mm AM". The box takes what is typed key by key as a text, the way the
// section writes it ("12/16/2026", "1/5/2026", "10:30 AM"): no part of it is chosen for the user,
// no key jumps to another part, and Tab leaves the box for the next control as in any other box.
// Only the characters of a date (of a time) can be typed. A text the box cannot read
// ("02/30/2026") stays on show as typed and reads as no date, never as another one: checkedDate()
// refuses it with a message and puts the focus back. Leaving a box that holds a date writes it
// in full ("1/5/2026" becomes "01/05/2026").
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTime>

class QFocusEvent;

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
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

    // The date on show; invalid while the text is no date.
    QDate date() const;
    void setDate(const QDate& date);
    bool holdsDate() const { return date().isValid(); }
    // The date on show; when the text is no date, "Invalid date <text>." (critical icon), the
    // focus back in the box, and an invalid date.
    QDate checkedDate();
    QString displayFormat() const { return QString::fromLatin1(kDateBoxFormat); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A date box that keeps a time of day beside the date it shows (the result windows' dates).
class DateTimeBox : public DateBox {
public:
    explicit DateTimeBox(QWidget* parent = nullptr);
    QDateTime dateTime() const;
    void setDateTime(const QDateTime& value);

private:
    QTime time_;
};

class TimeBox : public QLineEdit {
public:
    explicit TimeBox(QWidget* parent = nullptr);
    TimeBox(const QTime& time, QWidget* parent = nullptr);

    QTime time() const;
    void setTime(const QTime& time);
    bool holdsTime() const { return time().isValid(); }
    // As DateBox::checkedDate, for a time: "Invalid time <text>.".
    QTime checkedTime();
    QString displayFormat() const { return QString::fromLatin1(kTimeBoxFormat); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace vb
