#include "NursingLogBook.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/Dialogs.h"

QDateTime ServerDate;

namespace assessment {
namespace {

db::Recordset check(const char* procedure, const QString& idNum, const QString& itemCode, const QString& department) {
    return SQLConnection().open(db::proc(QString::fromLatin1(procedure),
                                         {idNum.trimmed(), itemCode.trimmed(), department.trimmed()}));
}

}  // namespace

bool CheckExamRequested(const QString& idNum, const QString& itemCode, const QString& department) {
    const db::Recordset rs = check("STATION..Nurse_CheckExamStatus", idNum, itemCode, department);
    if (rs.eof()) return false;
    const int answer = vb::MsgBox(QStringLiteral(" The Item is already requested at ") + rs.text("RequestDate").trimmed() +
                                      QStringLiteral(". Do you want to proceed? "),
                                  vb::vbOKCancel, QStringLiteral("Message "));
    return answer != vb::vbOK;
}

bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& department) {
    const db::Recordset rs = check("STATION..Nurse_CheckExam_Posted", idNum, itemCode, department);
    if (rs.eof()) return false;
    const int answer = vb::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") +
                                      rs.text("processdate").trimmed() + QStringLiteral("! Do you wish to REPEAT it ?"),
                                  vb::vbYesNo | vb::vbCritical, QStringLiteral("Message "));
    return answer == vb::vbNo;
}

bool LeaveItemOut(const QString& idNum, const QString& itemCode, const QString& department) {
    return CheckExamRequested(idNum, itemCode, department) || CheckExamPosted(idNum, itemCode, department);
}

void LoadServerDate() {
    const db::Recordset rs = SQLConnection().open(db::sql(QStringLiteral("select GETDATE() AS Tdate")));
    ServerDate = rs.eof() ? QDateTime() : rs.dateTime("Tdate");
}

QString LogBookTime(const QDateTime& t) { return t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

int LogBookRequest::save() const {
    db::Connection& conn = SQLConnection();
    db::Transaction transaction(conn);
    LoadServerDate();
    const QString time = LogBookTime(ServerDate);
    for (QVariantList values : rows_) {
        values[kRequestTimeValue] = time;
        conn.execute(db::proc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values));
    }
    transaction.commit();
    return size();
}

}  // namespace assessment
