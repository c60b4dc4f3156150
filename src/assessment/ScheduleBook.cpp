#include "ScheduleBook.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ShownFields.h"
#include "db/Statement.h"
#include "vb/ListForm.h"
#include "vb/Runtime.h"

#include <QStringList>
#include <algorithm>

namespace assessment {

db::Recordset ScheduleBook::Day(const QDate& day) const {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"), {session().DeptRevenueID, DateText(day)}));
}

namespace {

// The columns the window reads, by position, under the headings the list shows them by.
struct ReadColumn {
    int position;
    const char* label;
};
constexpr ReadColumn kReadColumns[] = {
    {ScheduleBook::DatePos, "Date"},          {ScheduleBook::HospNumPos, "Hospital No."},
    {ScheduleBook::IdNumPos, "Admission No."}, {ScheduleBook::ExamIdPos, "Exam Code"},
    {ScheduleBook::ExamPos, "Examination"},   {ScheduleBook::SequencePos, "Seq. No."},
    {ScheduleBook::AddressPos, "Address"},    {ScheduleBook::AgeGenderPos, "Age/Sex"},
    {ScheduleBook::LastNamePos, "Last Name"}, {ScheduleBook::FirstNamePos, "First Name"},
    {ScheduleBook::MiddleNamePos, "Middle Name"},
};

bool isRead(const QString& label) {
    for (const ReadColumn& c : kReadColumns)
        if (label == QLatin1String(c.label)) return true;
    return false;
}

bool isNew(const QString& sequence) { return sequence.trimmed().isEmpty() || sequence.trimmed() == QLatin1String("0"); }

// The current row's text at a position (1 is the first column; "" beyond the last).
QString cellAt(const db::Recordset& row, int position) { return position <= row.fieldCount() ? row.text(position - 1) : QString(); }

}  // namespace

QDate ScheduleBook::DateOf(const QString& text) { return vb::CDate(text); }

db::ShownRecord ScheduleBook::Shown(const db::Recordset& row) {
    db::ShownRecord r = db::ShownRecord::stored();
    QStringList labels;
    for (const ReadColumn& c : kReadColumns) {
        const QString text = cellAt(row, c.position);
        // The schedule's day counts, not a time the database keeps with it.
        const QDate day = c.position == DatePos ? DateOf(text) : QDate();
        r.add(QString::fromLatin1(c.label), day.isValid() ? DateText(day) : text);
        labels << QString::fromLatin1(c.label);
    }
    // Every other column the row gives, and the first whole, as the texts they are: the window
    // never reads what they mean (the time the save writes may be among them), so a change there
    // is one it cannot merge and asks about. Each goes under the heading the list gives it.
    for (int position = 1; position <= row.fieldCount(); ++position) {
        const bool read = std::any_of(std::begin(kReadColumns), std::end(kReadColumns),
                                      [&](const ReadColumn& c) { return c.position == position; });
        if (read && position != DatePos) continue;
        QString label = position == DatePos ? QStringLiteral("Date as listed") : ListForm::readableHeading(row.fieldName(position - 1));
        if (label.trimmed().isEmpty()) label = QStringLiteral("Column %1").arg(position);
        if (labels.contains(label)) label += QStringLiteral(" (column %1)").arg(position);
        labels << label;
        r.add(label, row.text(position - 1));
    }
    return r;
}

db::ShownRecord ScheduleBook::Shown(const QDate& day, const QString& sequence) const {
    for (db::Recordset rows = Day(day); !rows.eof(); rows.moveNext())
        if (cellAt(rows, SequencePos).trimmed() == sequence.trimmed()) return Shown(rows);
    return {};
}

namespace {

// The values of a schedule the save writes that the list shows, under the headings the list
// shows them by. The date is the schedule's day, as the list's date column reads.
const db::ShownField<Schedule> kWritten[] = {
    {"Date", [](const Schedule& s) { return s.date.isValid() ? ScheduleBook::DateText(s.date) : QString(); },
     [](Schedule& s, const QString& t) {
         if (const QDate d = ScheduleBook::DateOf(t); d.isValid()) s.date = d;
     }},
    db::field<&Schedule::hospNum>("Hospital No."),
    db::field<&Schedule::idNum>("Admission No."),
    db::field<&Schedule::examId>("Exam Code"),
};

// The written values of a list's row, as a schedule.
Schedule listed(const db::ShownRecord& row) {
    Schedule s;
    for (const db::ShownField<Schedule>& f : kWritten) f.set(s, row.value(QString::fromLatin1(f.label)));
    return s;
}

}  // namespace

std::span<const db::ShownField<Schedule>> ScheduleBook::Fields() { return kWritten; }

db::ShownRecord ScheduleBook::Shown(const Schedule& s, const db::ShownRecord& shown) {
    // The values the save writes, as the list would show them; where the entry holds what the
    // list showed, the list's own text. The rest of the columns the window reads are the list's,
    // which the save leaves. The columns it does not read have no entry: the time the save writes
    // may be among them, so a change there elsewhere is asked about, never merged.
    const Schedule was = listed(shown);
    db::ShownRecord entry = db::ShownRecord::stored();
    for (const db::ShownValue& v : shown.values()) {
        if (!isRead(v.label)) continue;
        QString text = v.text;
        for (const db::ShownField<Schedule>& f : kWritten)
            if (v.label == QLatin1String(f.label) && f.text(was).trimmed() != f.text(s).trimmed()) text = f.text(s);
        entry.add(v.label, text);
    }
    return entry;
}

namespace {

db::Statement saveStatement(const Schedule& w) {
    return db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveSchedule"),
                    {w.sequence, ScheduleBook::DateText(w.date), ScheduleBook::TimeText(w.time), w.hospNum, w.idNum, w.refNum,
                     w.examId, session().CurrentUser->EmployeeCode(), session().DeptRevenueID});
}

bool hasLabel(const db::ShownRecord& r, const QString& label) {
    return std::any_of(r.values().begin(), r.values().end(), [&](const db::ShownValue& v) { return v.label == label; });
}

}  // namespace

db::WriteBack ScheduleBook::Save(const Schedule& s, const db::ShownRecord& shown) const {
    if (isNew(s.sequence) || !shown.exists()) {
        conn_.execute(saveStatement(s));
        return {};
    }
    // The schedule is read again on the day the list showed it.
    const QDate listedDay = DateOf(shown.value(QStringLiteral("Date")));
    const QDate day = listedDay.isValid() ? listedDay : s.date;
    db::ShownRecord expected = shown;
    // A change elsewhere that this save would not write over (a column the nine values do not
    // reach: the doctor) stands beside this entry unasked; the save goes on from the schedule as
    // it then stands. Each round follows another workstation's save, so a few are plenty.
    for (int round = 0;; ++round) {
        db::ShownRecord now;
        db::WriteBack w = db::writeBackAsShown(
            conn_, expected,
            [&] {
                now = Shown(day, s.sequence);
                return now;
            },
            [&] {
                // A value the entry left as listed is saved as it stands now: another workstation's
                // change there stays.
                conn_.execute(saveStatement(now.exists() ? db::mergedOf(kWritten, expected, s, listed(now)) : s));
                return true;
            });
        if (w.kind != db::WriteBack::Changed || round == 3) return w;
        const QList<db::RecordChange> replaced = Replaced(s, expected, w);
        if (!replaced.isEmpty()) {
            w.changes = replaced;
            return w;
        }
        expected = expected.rebasedOn(w.now, true);
    }
}

QList<db::RecordChange> ScheduleBook::Replaced(const Schedule& s, const db::ShownRecord& expected, const db::WriteBack& w) const {
    // The list shows columns whose meaning the window cannot read (the time it writes may be
    // among them, or a doctor it never sends): what the save would do to them is learnt by making
    // it, as Yes would make it, and reading the schedule back, in a transaction that is rolled
    // back, so nothing of it stays.
    const db::ShownRecord yes = expected.rebasedOn(w.now, true);
    const Schedule written = db::mergedOf(kWritten, yes, s, listed(w.now));
    db::ShownRecord after;
    try {
        const db::Transaction probe(conn_);
        conn_.execute(saveStatement(written));
        after = Shown(written.date, s.sequence);
    } catch (const db::Error&) {
        // Not learnt (a busy database, the schedule revoked meanwhile): every change is asked
        // about, as one the save may write over.
        return w.changes;
    }
    QList<db::RecordChange> replaced;
    for (const db::RecordChange& c : w.changes)
        if (!after.exists() || !hasLabel(after, c.label) || after.value(c.label) != c.now) replaced << c;
    return replaced;
}

void ScheduleBook::Revoke(const QString& sequence) const {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_DeleteSchedule"), {sequence.trimmed(), session().DeptRevenueID}));
}

bool ScheduleBook::PrintReport(const QDate& start, const QDate& end) const {
    const QString path = ReportTemplatePath(QStringLiteral("Report_Schedule.rpt"));
    if (!FileExists(path)) return false;
    ModFunc(conn_).PrintReport({.ReportFile = path,
                                .WindowCaption = QStringLiteral("SCHEDULE"),
                                .Parameters = {{QStringLiteral("RevenueID"), session().DeptRevenueID},
                                               {QStringLiteral("StartDate"), DateText(start)},
                                               {QStringLiteral("EndDate"), DateText(end)},
                                               {QStringLiteral("HospitalName"), session().HospitalName},
                                               {QStringLiteral("HospitalAddress"), session().HospitalAddress}},
                                .HospitalProperties = true,
                                .AskPrinter = true});
    return true;
}

}  // namespace assessment
