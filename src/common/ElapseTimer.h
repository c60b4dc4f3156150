#pragma once
// Formats the time elapsed since a moment, in one of four display modes.
#include <QDateTime>
#include <QString>
#include <QVariant>

class ElapseTimer {
public:
    // tmrStartTime: a date and time (anything else gives ""); timeDisPlay:
    //  1 the seconds within the minute ("05"), 2 the whole minutes (exactly 60 gives "00"),
    //  3 the whole hours, 4 "1 hr 5 min 09" / "2 min 05" / "05"; any other mode gives "".
    QString Elapsed(const QVariant& tmrStartTime, int timeDisPlay) const;
    // The same, measured up to `now` instead of the workstation's clock.
    static QString Elapsed(const QVariant& tmrStartTime, int timeDisPlay, const QDateTime& now);
};
