/*
 * Implements the date and time text boxes. ReadTypedDate and ReadTypedTime turn text into a QDate
 * or QTime, and every read of a box goes through them, so the text is the box's value. DateBox
 * adds a calendar popup that is built on first use, and keys that step a part of the date or
 * insert slashes for the user. Both of these write through selectAll and insert, so they pass the
 * validator just as typing does. On a real loss of focus, each box rewrites a readable value in
 * full. Then, if a callback is set, it checks the value with a message and hands a good one on.
 */
#include "vb/DateBox.h"

#include "vb/Dialogs.h"
#include "vb/ShowFocus.h"
#include "vb/Runtime.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vb {

namespace {

// The focus leaves the box for good (not for a popup or another window shown over it).
bool leaving(const QFocusEvent* e) {
    // Focus taken by the box's own calendar popup, or by another window, comes back later, so
    // neither case rewrites or checks the text.
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

// "Invalid date 02/30/2026." and, where the box says more, what it takes.
void refuse(QLineEdit* box, const char* what, const QString& takes = {}) {
    // Builds text such as "Invalid date 12/31/2025: the date must be on or after 01/01/2026." from
    // the trimmed text. Afterwards the whole text is selected, so the next key replaces it.
    MsgBox(QStringLiteral("Invalid %1 ").arg(QLatin1String(what)) + box->text().trimmed() +
               (takes.isEmpty() ? QString() : QStringLiteral(": ") + takes) + QStringLiteral("."),
           vbCritical);
    showAndFocus(box);
    box->selectAll();
}

}  // namespace

QDate ReadTypedDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return {};
    // The groups are month, day and year. QDate refuses impossible days, so "2/30/2026" gives an
    // invalid date rather than March 2.
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

QTime ReadTypedTime(const QString& text) {
    // "9:30", "09:30 AM", and the same without the colon ("0930", "930 PM"): the last two digits
    // are the minutes.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2}):?(\\d{2}) ?([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString half = m.captured(3).toUpper();
    // With AM or PM, the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, and 9 PM becomes
    // 21. Without either, the hour is read as 24-hour, and QTime refuses "25:00".
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return {};
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    return QTime(hour, minute);
}

DateBox::DateBox(QWidget* parent) : DateBox(Date(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QLineEdit(parent) {
    // Only what a date is made of: digits and "/" in its shape.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?")), this));
    setDate(date);
    QAction* button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("calendarButton"));
    button->setToolTip(QStringLiteral("Calendar (Alt+Down)"));
    connect(button, &QAction::triggered, this, &DateBox::showCalendar);
}

// Null while the popup is unbuilt or hidden.
QCalendarWidget* DateBox::calendar() const { return popup_ && popup_->isVisible() ? calendar_ : nullptr; }

void DateBox::showCalendar() {
    if (isReadOnly() || !isEnabled()) return;
    // Built once and then reused. The filters on both the frame and the calendar let eventFilter
    // see Escape from either.
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("calendarPopup"));
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setObjectName(QStringLiteral("calendar"));
        calendar_->setGridVisible(true);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(calendar_);
        // A click on a day, or Return on it, chooses it.
        connect(calendar_, &QCalendarWidget::clicked, this, &DateBox::choose);
        connect(calendar_, &QCalendarWidget::activated, this, &DateBox::choose);
        popup_->installEventFilter(this);
        calendar_->installEventFilter(this);
    }
    // Only the box's own days can be chosen.
    calendar_->setDateRange(earliest_.isNull() ? QDate(1753, 1, 1) : earliest_, latest_.isNull() ? QDate(9999, 12, 31) : latest_);
    QDate shown = typedDate();
    if (!shown.isValid()) shown = Date();
    // Clamped to the nearest end: with earliest 03/01/2026 and text 01/15/2026, the calendar opens
    // on 03/01/2026.
    if (!earliest_.isNull() && shown < earliest_) shown = earliest_;
    if (!latest_.isNull() && shown > latest_) shown = latest_;
    calendar_->setSelectedDate(shown);
    popup_->adjustSize();
    // Under the box, kept on its screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Example: screen right edge 1919, popup 300 wide, box at x 1800. Since 2100 > 1919, x
        // becomes 1619. With no room below, the popup goes above the box, but never past the
        // screen top.
        if (at.x() + popup_->width() > area.right()) at.setX(qMax(area.left(), area.right() - popup_->width()));
        if (at.y() + popup_->height() > area.bottom()) at.setY(qMax(area.top(), mapToGlobal(QPoint(0, 0)).y() - popup_->height()));
    }
    popup_->move(at);
    popup_->show();
    // PopupFocusReason is ignored by leaving(), so this move of focus neither rewrites nor checks
    // the box.
    calendar_->setFocus(Qt::PopupFocusReason);
}

// Focus returns to the box first, so a later Tab checks the chosen day like a typed one. An
// invalid or out-of-range day only closes the calendar.
void DateBox::choose(const QDate& day) {
    if (popup_) popup_->hide();
    setFocus(Qt::PopupFocusReason);
    if (!day.isValid() || !inRange(day)) return;
    // Written as the user types: the whole text replaced, through the box's own checks.
    selectAll();
    insert(day.toString(displayFormat()));
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // Escape is consumed here and the text stays as it was.
    if ((watched == popup_ || watched == calendar_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Closed with nothing changed.
        popup_->hide();
        setFocus(Qt::PopupFocusReason);
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if ((event->key() == Qt::Key_Down && alt) || (event->key() == Qt::Key_F4 && !alt)) {
        showCalendar();
        return;
    }
    // Only plain Up or Down (the keypad flag is allowed); combinations with Shift, Ctrl or Alt go
    // to QLineEdit.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !(event->modifiers() & ~Qt::KeypadModifier) && !isReadOnly()) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    // A digit typed after a month or day of two digits begins the next part: "10022024" is
    // typed as "10/02/2024", as the report dialogs' masked boxes took it.
    static const QRegularExpression fullPart(QStringLiteral("^(\\d{2}|\\d{1,2}/\\d{2})$"));
    // Applies only when typing at the end with no selection. "10" plus "0" becomes "10/0", and
    // "10/02" plus "2" becomes "10/02/2". "1" plus "0" stays "10", since one digit does not fill a
    // part.
    if (event->text().size() == 1 && event->text()[0].isDigit() && !hasSelectedText() && cursorPosition() == text().size() &&
        !isReadOnly() && fullPart.match(text()).hasMatch()) {
        insert(QLatin1Char('/') + event->text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::step(int by) {
    const QDate from = typedDate();
    if (!from.isValid()) return;
    // The part the cursor stands in: before the first "/" the month, before the second the day.
    const QString t = text();
    const int cursor = cursorPosition();
    const int first = t.indexOf(QLatin1Char('/')), second = t.indexOf(QLatin1Char('/'), first + 1);
    // A cursor on or before a slash counts as the part to its left. In "01/05/2026", positions 0-2
    // step the month, 3-5 the day and 6-10 the year.
    const int part = cursor <= first ? 0 : cursor <= second ? 1 : 2;
    // QDate keeps the day valid: 01/31/2026 stepped up a month gives 02/28/2026. A result outside
    // the range leaves the text untouched.
    QDate to = part == 0 ? from.addMonths(by) : part == 1 ? from.addDays(by) : from.addYears(by);
    if (!inRange(to)) return;
    selectAll();
    insert(to.toString(displayFormat()));
    // The cursor stays in its part.
    const int start = part == 0 ? 0 : part == 1 ? 3 : 6;
    setCursorPosition(start + (part == 2 ? 4 : 2));
}

QDate DateBox::date() const {
    const QDate d = typedDate();
    return inRange(d) ? d : QDate();
}

// An invalid date clears the text.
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
    // Reached only when the date is out of range, so at least one end is set, and an empty
    // formatted end is never shown.
    if (latest_.isNull()) refuse(this, "date", QStringLiteral("the date must be on or after ") + from);
    else if (earliest_.isNull()) refuse(this, "date", QStringLiteral("the date must be on or before ") + to);
    else refuse(this, "date", QStringLiteral("the date must be from %1 to %2").arg(from, to));
    return {};
}

void DateBox::takeOnLeaving(std::function<void(const QDate&)> taken) { taken_ = std::move(taken); }

void DateBox::focusOutEvent(QFocusEvent* event) {
    const bool left = leaving(event);
    // Rewritten before the check, even when out of range, so the refusal message shows
    // "01/05/2026" rather than "1/5/2026".
    if (left && typedDate().isValid()) setDate(typedDate());
    QLineEdit::focusOutEvent(event);
    // Checked only with a callback set and the box still visible, so a box hidden along with its
    // window raises no message.
    if (left && taken_ && isVisible()) {
        const QDate d = checkedDate();
        if (d.isValid()) taken_(d);
    }
}

// The time part starts as the moment of construction and changes only through setDateTime; editing
// the text never touches it.
DateTimeBox::DateTimeBox(QWidget* parent) : DateBox(parent), time_(Now().time()) {}

QDateTime DateTimeBox::dateTime() const { return date().isValid() ? QDateTime(date(), time_) : QDateTime(); }

void DateTimeBox::setDateTime(const QDateTime& value) {
    // A value with an invalid date clears the text but still stores its time.
    time_ = value.time();
    setDate(value.date());
}

TimeBox::TimeBox(QWidget* parent) : TimeBox(QTime(8, 0), parent) {}

// Accepts partial text such as "0930", "9:30", "09:30 A" and "930 pm"; at most four digits without
// a colon.
TimeBox::TimeBox(const QTime& time, QWidget* parent) : QLineEdit(parent) {
    // Only what a time is made of, with or without its colon ("09:30 AM", "0930"): a digit the
    // box would drop unseen is never lost.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(\\d{0,4}|\\d{1,2}:\\d{0,2})( ?([AaPp][Mm]?)?)?")), this));
    setTime(time);
}

QTime TimeBox::time() const { return ReadTypedTime(text()); }

void TimeBox::setTime(const QTime& time) {
    // QLocale::c() keeps the AM and PM markers in English whatever the system locale: 14:05 shows
    // as "02:05 PM".
    setText(time.isValid() ? QLocale::c().toString(time, displayFormat()) : QString());
}

QTime TimeBox::checkedTime() {
    const QTime t = time();
    // The same message without range wording, since a TimeBox has no range.
    if (!t.isValid()) refuse(this, "time");
    return t;
}

void TimeBox::takeOnLeaving(std::function<void(const QTime&)> taken) { taken_ = std::move(taken); }

void TimeBox::focusOutEvent(QFocusEvent* event) {
    const bool left = leaving(event);
    // "930 pm" becomes "09:30 PM" on leaving; unreadable text stays as typed.
    if (left && holdsTime()) setTime(time());
    QLineEdit::focusOutEvent(event);
    if (left && taken_ && isVisible()) {
        const QTime t = checkedTime();
        if (t.isValid()) taken_(t);
    }
}

}  // namespace vb
