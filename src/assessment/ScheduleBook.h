#pragma once
// The section's examination schedules: the schedules of a day, adding or changing one, revoking
// one, and the schedule report of a period.
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace db { class Connection; }

namespace assessment {

struct Schedule {
    QString sequence;  // "0" or "" for a new schedule, else the schedule opened from the list
    QDate date;
    QTime time;
    QString hospNum, idNum, refNum, examId;
};

// The schedules on the connection it is given.
class ScheduleBook {
public:
    explicit ScheduleBook(db::Connection& connection) : conn_(connection) {}

    // The section's schedules of one day, in the columns the list shows.
    db::Recordset Day(const QDate& day) const;
    void Save(const Schedule& schedule) const;
    // The sequence number of another active schedule of the same patient, exam, day and time
    // (the schedule itself passed over); empty when there is none.
    QString SameBooking(const Schedule& schedule) const;
    void Revoke(const QString& sequence) const;
    // The schedule report of a period, shown in the report viewer; false when its template is missing.
    bool PrintReport(const QDate& start, const QDate& end) const;

    // Dates go to the database as "mm/dd/yyyy", whatever the workstation's own format.
    static QString DateText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
    static QString TimeText(const QTime& t) { return t.toString(QStringLiteral("h:mm:ss AP")); }
    // A schedule's time as the list shows it ("2:30:00 PM", "2:30 PM", "14:30"); invalid when it
    // is none.
    static QTime TimeOf(const QString& text);

private:
    db::Connection& conn_;
};

}  // namespace assessment
