#include "vb/DateBox.h"

#include "vb/Dialogs.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vb {

namespace {

// The focus leaves the box for good (not for a popup or another window shown over it).
bool leaving(const QFocusEvent* e) {
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

// "Invalid date 02/30/2026." and, where the box says more, what it takes.
void refuse(QLineEdit* box, const char* what, const QString& takes = {}) {
    MsgBox(QStringLiteral("Invalid %1 ").arg(QLatin1String(what)) + box->text().trimmed() +
               (takes.isEmpty() ? QString() : QStringLiteral(": ") + takes) + QStringLiteral("."),
           vbCritical);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

}  // namespace

QDate ReadTypedDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

QTime ReadTypedTime(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2}):(\\d{2}) ?([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString half = m.captured(3).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return {};
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    return QTime(hour, minute);
}

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QLineEdit(parent) {
    // Only what a date is made of: digits and "/" in its shape.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?")), this));
    setDate(date);
}

QDate DateBox::date() const {
    const QDate d = typedDate();
    return inRange(d) ? d : QDate();
}

void DateBox::setDate(const QDate& date) { setText(date.isValid() ? date.toString(displayFormat()) : QString()); }

void DateBox::setDateRange(const QDate& earliest, const QDate& latest) {
    earliest_ = earliest;
    latest_ = latest;
}

bool DateBox::inRange(const QDate& date) const {
    return date.isValid() && (earliest_.isNull() || date >= earliest_) && (latest_.isNull() || date <= latest_);
}

QDate DateBox::checkedDate() {
    const QDate typed = typedDate();
    if (!typed.isValid()) {
        refuse(this, "date");
        return {};
    }
    if (inRange(typed)) return typed;
    const QString from = earliest_.toString(displayFormat()), to = latest_.toString(displayFormat());
    if (latest_.isNull()) refuse(this, "date", QStringLiteral("the date must be on or after ") + from);
    else if (earliest_.isNull()) refuse(this, "date", QStringLiteral("the date must be on or before ") + to);
    else refuse(this, "date", QStringLiteral("the date must be from %1 to %2").arg(from, to));
    return {};
}

void DateBox::takeOnLeaving(std::function<void(const QDate&)> taken) { taken_ = std::move(taken); }

void DateBox::focusOutEvent(QFocusEvent* event) {
    const bool left = leaving(event);
    if (left && typedDate().isValid()) setDate(typedDate());
    QLineEdit::focusOutEvent(event);
    if (left && taken_ && isVisible()) {
        const QDate d = checkedDate();
        if (d.isValid()) taken_(d);
    }
}

DateTimeBox::DateTimeBox(QWidget* parent) : DateBox(parent), time_(QTime::currentTime()) {}

QDateTime DateTimeBox::dateTime() const { return date().isValid() ? QDateTime(date(), time_) : QDateTime(); }

void DateTimeBox::setDateTime(const QDateTime& value) {
    time_ = value.time();
    setDate(value.date());
}

TimeBox::TimeBox(QWidget* parent) : TimeBox(QTime(8, 0), parent) {}

TimeBox::TimeBox(const QTime& time, QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}(:\\d{0,2}( ?([AaPp][Mm]?)?)?)?")), this));
    setTime(time);
}

QTime TimeBox::time() const { return ReadTypedTime(text()); }

void TimeBox::setTime(const QTime& time) {
    setText(time.isValid() ? QLocale::c().toString(time, displayFormat()) : QString());
}

QTime TimeBox::checkedTime() {
    const QTime t = time();
    if (!t.isValid()) refuse(this, "time");
    return t;
}

void TimeBox::takeOnLeaving(std::function<void(const QTime&)> taken) { taken_ = std::move(taken); }

void TimeBox::focusOutEvent(QFocusEvent* event) {
    const bool left = leaving(event);
    if (left && holdsTime()) setTime(time());
    QLineEdit::focusOutEvent(event);
    if (left && taken_ && isVisible()) {
        const QTime t = checkedTime();
        if (t.isValid()) taken_(t);
    }
}

}  // namespace vb
