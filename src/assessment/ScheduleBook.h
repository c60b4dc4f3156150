#pragma once
// The section's examination schedules: the schedules of a day, adding or changing one, revoking
// one, and the schedule report of a period.
#include "db/Recordset.h"
#include "db/ShownRecord.h"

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
    // Adds a schedule (sequence "0" or "") or changes the one opened from the list, which must
    // still stand as `shown` (its row as the list gave it) on the day it was listed; otherwise
    // nothing is written and the outcome is Changed. A value `shown` says the window left alone is
    // saved as the day's list gives it then.
    db::WriteBack Save(const Schedule& schedule, const db::ShownRecord& shown = {}) const;
    // The current row of a day's list as the window shows it, by position (the columns of the list
    // it has), and the row of a schedule read again: none when the day no longer lists it.
    static db::ShownRecord Shown(const db::Recordset& dayRow);
    db::ShownRecord Shown(const QDate& day, const QString& sequence) const;
    // A schedule being saved, shaped as the list showed it (`shown`): the entry of asShown::save.
    static db::ShownRecord Shown(const Schedule& schedule, const db::ShownRecord& shown);
    // Positions of a day's rows that the window reads (1 is the first column; the time's column is
    // the database's own, read only where it holds a time).
    enum Position { DatePos = 1, TimePos = 2, HospNumPos = 3, IdNumPos = 4, ExamIdPos = 6, ExamPos = 7, SequencePos = 9 };
    // Another active schedule of the same patient and exam on the day (the schedule itself passed
    // over): at the same time where the day's list gives the times, else at any. `sequence` is
    // empty when there is none; `time` is the booked time where the list gives it.
    struct Booking {
        QString sequence;
        QTime time;
    };
    Booking SameBooking(const Schedule& schedule) const;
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
