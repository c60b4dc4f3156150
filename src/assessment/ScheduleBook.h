#pragma once
// The section's examination schedules: the schedules of a day, adding or changing one, revoking
// one, and the schedule report of a period.
#include "db/Recordset.h"
#include "db/ShownFields.h"
#include "db/ShownRecord.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <span>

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
    // A change elsewhere that the save would leave as it stands (a column the nine values do
    // not reach) is no question: the save takes it in. Changed lists only what the save would
    // write over.
    db::WriteBack Save(const Schedule& schedule, const db::ShownRecord& shown = {}) const;
    // Of the changes made elsewhere (`w`, Changed, against `expected`), those a save of the entry
    // as Yes makes it would write over: learnt by making that save in a transaction rolled back
    // and reading the schedule back; every change when it cannot be learnt.
    QList<db::RecordChange> Replaced(const Schedule& schedule, const db::ShownRecord& expected, const db::WriteBack& w) const;
    // The current row of a day's list as the window reads it, by position (the columns the window
    // relies on, the date by its day alone), then every other column as the text it holds (and the
    // first whole), under the list's headings; and the row of a schedule read again: none when the
    // day no longer lists it.
    static db::ShownRecord Shown(const db::Recordset& dayRow);
    db::ShownRecord Shown(const QDate& day, const QString& sequence) const;
    // The values a save writes that the list shows, under the list's headings (the time and the
    // reference number are not among them: the list gives neither).
    static std::span<const db::ShownField<Schedule>> Fields();
    // A schedule being saved, shaped as the list showed it (`shown`): the entry of asShown::save.
    // Only the columns the window reads have an entry; a change elsewhere in any other is the
    // whole schedule's question.
    static db::ShownRecord Shown(const Schedule& schedule, const db::ShownRecord& shown);
    // Positions of a day's rows that the window reads (1 is the first column). The others (the
    // second, fifth and eighth) are the database's own: shown, never read.
    enum Position { DatePos = 1, HospNumPos = 3, IdNumPos = 4, ExamIdPos = 6, ExamPos = 7, SequencePos = 9, AddressPos,
                    AgeGenderPos, LastNamePos, FirstNamePos, MiddleNamePos };
    void Revoke(const QString& sequence) const;
    // The schedule report of a period, shown in the report viewer; false when its template is missing.
    bool PrintReport(const QDate& start, const QDate& end) const;

    // Dates go to the database as "mm/dd/yyyy", whatever the workstation's own format.
    static QString DateText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
    static QString TimeText(const QTime& t) { return t.toString(QStringLiteral("h:mm:ss AP")); }
    // The day of a schedule as the list gives it: a date, or a date with a time, in any of the texts
    // a server writes one in ("10/18/2024", "10/18/2024 1:00:00 PM", "Oct 18 2024  1:00PM",
    // "2024-10-18T13:00:00.000"); invalid when it is none.
    static QDate DateOf(const QString& text);

private:
    db::Connection& conn_;
};

}  // namespace assessment
