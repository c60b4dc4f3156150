#include "ScheduleBook.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

namespace assessment {

db::Recordset ScheduleBook::Day(const QDate& day) {
    return SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spMRI_GetSchedule"), {DeptRevenueID, DateText(day)}));
}

void ScheduleBook::Save(const Schedule& s) {
    SQLConnection().execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveSchedule"),
                                     {s.sequence, DateText(s.date), TimeText(s.time), s.hospNum, s.idNum, s.refNum,
                                      s.examId, CurrentUser->EmployeeCode(), DeptRevenueID, s.doctorId}));
}

void ScheduleBook::Revoke(const QString& sequence) {
    SQLConnection().execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_DeleteSchedule"), {sequence.trimmed(), DeptRevenueID}));
}

bool ScheduleBook::PrintReport(const QDate& start, const QDate& end) {
    const QString path = vb::AppPath() + QStringLiteral("/Report/Report_Schedule.rpt");
    if (!FileExists(path)) return false;
    ShowReport(QStringLiteral("RADIOLOGY"), path, QStringLiteral("SCHEDULE"), false,
               {DeptRevenueID, DateText(start), DateText(end), HospitalName, HospitalAddress});
    return true;
}

}  // namespace assessment
