/*
 * Turns a start value into a QDateTime and gives the seconds from it up to a moment as text in one
 * of four modes; the two-argument overload measures up to vb::Now(). A QDateTime is used as is, a
 * QDate counts from midnight, and a string is tried against four fixed patterns before vb::CDate.
 * Any value that cannot be turned into a valid moment makes every mode return "".
 */
#include "ElapseTimer.h"

#include "vb/Runtime.h"

namespace {

QDateTime asDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // The patterns are tried in this order and the first one that parses wins; a string none
        // of them reads still gets a date-only chance through vb::CDate.
        for (const char* f : {"MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy hh:mm", "M/d/yyyy h:mm:ss AP", "yyyy-MM-dd HH:mm:ss"}) {
            QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
            if (dt.isValid()) return dt;
        }
        const QDate d = vb::CDate(s);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    default: return {};
    }
}

QString twoDigits(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

QString ElapseTimer::Elapsed(const QVariant& tmrStartTime, int timeDisPlay) const {
    return Elapsed(tmrStartTime, timeDisPlay, vb::Now());
}

QString ElapseTimer::Elapsed(const QVariant& tmrStartTime, int timeDisPlay, const QDateTime& now) {
    const QDateTime start = asDateTime(tmrStartTime);
    if (!start.isValid()) return {};
    // secsTo is negative when the start lies after `now`. Example: 3909 seconds gives minutes 65,
    // hours 1 and secondsInMinute 9, so mode 4 gives "1 hr 5 min 09".
    const qint64 seconds = start.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 secondsInMinute = seconds - minutes * 60;
    switch (timeDisPlay) {
    case 1: return twoDigits(secondsInMinute);
    case 2: return minutes == 60 ? QStringLiteral("00") : QString::number(minutes);
    case 3: return QString::number(hours);
    case 4:
        if (seconds < 60) return twoDigits(seconds);
        return (minutes >= 60 ? QString::number(hours) + QStringLiteral(" hr ") + QString::number(minutes % 60) : QString::number(minutes)) +
               QStringLiteral(" min ") + twoDigits(secondsInMinute);
    default: return {};
    }
}
