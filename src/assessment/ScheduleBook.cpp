#include "ScheduleBook.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

namespace assessment {

db::Recordset ScheduleBook::Day(const QDate& day) const {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"), {session().DeptRevenueID, DateText(day)}));
}

namespace {

// The headings of the list's columns by position, as the values of a shown schedule are named.
const char* const kPositionLabels[] = {"Date", "Time", "Hospital No.", "Admission No.", "Patient Name", "Exam Code", "Examination",
                                       "Doctor", "Seq. No.", "Address", "Age/Sex", "Last Name", "First Name", "Middle Name"};

bool isNew(const QString& sequence) { return sequence.trimmed().isEmpty() || sequence.trimmed() == QLatin1String("0"); }

}  // namespace

db::ShownRecord ScheduleBook::Shown(const db::Recordset& row) {
    db::ShownRecord r = db::ShownRecord::stored();
    const int known = int(sizeof kPositionLabels / sizeof *kPositionLabels);
    for (int position = 1; position <= row.fieldCount(); ++position)
        r.readAt(row, position <= known ? QString::fromLatin1(kPositionLabels[position - 1]) : QStringLiteral("Column %1").arg(position),
                 position);
    return r;
}

db::ShownRecord ScheduleBook::Shown(const QDate& day, const QString& sequence) const {
    for (db::Recordset rows = Day(day); !rows.eof(); rows.moveNext())
        if (rows.fieldCount() >= SequencePos && rows.text(SequencePos - 1).trimmed() == sequence.trimmed()) return Shown(rows);
    return {};
}

namespace {

QDate listedDate(const QString& text) { return QDate::fromString(text.trimmed().left(10), QStringLiteral("MM/dd/yyyy")); }

}  // namespace

db::ShownRecord ScheduleBook::Shown(const Schedule& s, const db::ShownRecord& shown) {
    // The values the save writes, as the list would show them; where the entry holds what the
    // list showed, the list's own text. The rest of the row is the list's, which the save leaves.
    db::ShownRecord entry = db::ShownRecord::stored();
    for (qsizetype i = 0; i < shown.values().size(); ++i) {
        const QString& was = shown.values()[i].text;
        QString text = was;
        switch (int(i) + 1) {
        case DatePos: text = listedDate(was) == s.date ? was : DateText(s.date); break;
        case TimePos: text = TimeOf(was) == s.time ? was : TimeText(s.time); break;
        case HospNumPos: text = was.trimmed() == s.hospNum.trimmed() ? was : s.hospNum; break;
        case IdNumPos: text = was.trimmed() == s.idNum.trimmed() ? was : s.idNum; break;
        case ExamIdPos: text = was.trimmed() == s.examId.trimmed() ? was : s.examId; break;
        default: break;
        }
        entry.add(shown.values()[i].label, text);
    }
    return entry;
}

db::WriteBack ScheduleBook::Save(const Schedule& s, const db::ShownRecord& shown) const {
    const auto statement = [](const Schedule& w) {
        return db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveSchedule"),
                        {w.sequence, DateText(w.date), TimeText(w.time), w.hospNum, w.idNum, w.refNum, w.examId,
                         session().CurrentUser->EmployeeCode(), session().DeptRevenueID});
    };
    if (isNew(s.sequence) || !shown.exists()) {
        conn_.execute(statement(s));
        return {};
    }
    // The schedule is read again on the day the list showed it.
    const QDate listed = listedDate(shown.value(QStringLiteral("Date")));
    const QDate day = listed.isValid() ? listed : s.date;
    db::ShownRecord now;
    return db::writeBackAsShown(
        conn_, shown,
        [&] {
            now = Shown(day, s.sequence);
            return now;
        },
        [&] {
            // A value the entry left as listed is saved as it stands now: another workstation's
            // change there stays.
            Schedule w = s;
            const auto stood = [&](Position p) { return shown.keepsStored(p - 1) && p <= now.values().size(); };
            const auto nowText = [&](Position p) { return now.values()[p - 1].text; };
            if (stood(DatePos) && listedDate(nowText(DatePos)).isValid()) w.date = listedDate(nowText(DatePos));
            if (stood(TimePos) && TimeOf(nowText(TimePos)).isValid()) w.time = TimeOf(nowText(TimePos));
            if (stood(HospNumPos)) w.hospNum = nowText(HospNumPos);
            if (stood(IdNumPos)) w.idNum = nowText(IdNumPos);
            if (stood(ExamIdPos)) w.examId = nowText(ExamIdPos);
            conn_.execute(statement(w));
            return true;
        });
}

QTime ScheduleBook::TimeOf(const QString& text) {
    const QString t = text.trimmed().toUpper();
    for (const char* f : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid()) return time;
    }
    return {};
}

ScheduleBook::Booking ScheduleBook::SameBooking(const Schedule& s) const {
    const QString own = s.sequence.trimmed();
    // The day's rows are read by position, as the list reads them: the patient, the exam and the
    // sequence. The second column is the database's own; it narrows the check to the same time
    // only where it holds one.
    for (db::Recordset rows = Day(s.date); !rows.eof(); rows.moveNext()) {
        if (rows.fieldCount() < SequencePos) break;
        const QString sequence = rows.text(SequencePos - 1).trimmed();
        if (!own.isEmpty() && own != QLatin1String("0") && sequence == own) continue;
        if (rows.text(HospNumPos - 1).trimmed() != s.hospNum.trimmed() ||
            rows.text(ExamIdPos - 1).trimmed().compare(s.examId.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        const QTime booked = TimeOf(rows.text(TimePos - 1));
        if (!booked.isValid()) return {sequence, {}};
        if (booked.hour() == s.time.hour() && booked.minute() == s.time.minute()) return {sequence, booked};
    }
    return {};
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
