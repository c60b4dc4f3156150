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

void ScheduleBook::Save(const Schedule& s) const {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveSchedule"),
                           {s.sequence, DateText(s.date), TimeText(s.time), s.hospNum, s.idNum, s.refNum, s.examId,
                            session().CurrentUser->EmployeeCode(), session().DeptRevenueID}));
}

QTime ScheduleBook::TimeOf(const QString& text) {
    const QString t = text.trimmed().toUpper();
    for (const char* f : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid()) return time;
    }
    return {};
}

QString ScheduleBook::SameBooking(const Schedule& s) const {
    const QString own = s.sequence.trimmed();
    for (db::Recordset rows = Day(s.date); !rows.eof(); rows.moveNext()) {
        const QString sequence = rows.text(QStringLiteral("SequenceNum")).trimmed();
        if (!own.isEmpty() && own != QLatin1String("0") && sequence == own) continue;
        if (rows.text(QStringLiteral("HospNum")).trimmed() != s.hospNum.trimmed() ||
            rows.text(QStringLiteral("ExamID")).trimmed().compare(s.examId.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        const QTime booked = TimeOf(rows.text(QStringLiteral("SchedTime")));
        if (booked.isValid() && booked.hour() == s.time.hour() && booked.minute() == s.time.minute()) return sequence;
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
