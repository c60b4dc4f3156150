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

db::WriteBack ScheduleBook::Save(const Schedule& s, const db::ShownRecord& shown) const {
    const db::Statement save = db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveSchedule"),
                                        {s.sequence, DateText(s.date), TimeText(s.time), s.hospNum, s.idNum, s.refNum, s.examId,
                                         session().CurrentUser->EmployeeCode(), session().DeptRevenueID});
    if (isNew(s.sequence) || !shown.exists()) {
        conn_.execute(save);
        return {};
    }
    // The schedule is read again on the day the list showed it.
    const QDate listed = QDate::fromString(shown.value(QStringLiteral("Date")).trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
    const QDate day = listed.isValid() ? listed : s.date;
    return db::writeBackAsShown(conn_, shown, [&] { return Shown(day, s.sequence); }, [&] {
        conn_.execute(save);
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
