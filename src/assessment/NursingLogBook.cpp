#include "NursingLogBook.h"

#include "db/Connection.h"
#include "vb/Dialogs.h"

QDateTime ServerDate;

namespace assessment {

db::Recordset NursingLogBook::check(const char* procedure, const QString& idNum, const QString& itemCode,
                                    const QString& department) const {
    return conn_.open(db::proc(QString::fromLatin1(procedure), {idNum.trimmed(), itemCode.trimmed(), department.trimmed()}));
}

bool NursingLogBook::CheckExamRequested(const QString& idNum, const QString& itemCode, const QString& department) const {
    const db::Recordset rs = check("STATION..Nurse_CheckExamStatus", idNum, itemCode, department);
    if (rs.eof()) return false;
    const int answer = vb::MsgBox(QStringLiteral(" The Item is already requested at ") + rs.text("RequestDate").trimmed() +
                                      QStringLiteral(". Do you want to proceed? "),
                                  vb::vbOKCancel, QStringLiteral("Message "));
    return answer != vb::vbOK;
}

bool NursingLogBook::CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& department) const {
    const db::Recordset rs = check("STATION..Nurse_CheckExam_Posted", idNum, itemCode, department);
    if (rs.eof()) return false;
    const int answer = vb::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") +
                                      rs.text("processdate").trimmed() + QStringLiteral("! Do you wish to REPEAT it ?"),
                                  vb::vbYesNo | vb::vbCritical, QStringLiteral("Message "));
    return answer == vb::vbNo;
}

bool NursingLogBook::LeaveItemOut(const QString& idNum, const QString& itemCode, const QString& department) const {
    return CheckExamRequested(idNum, itemCode, department) || CheckExamPosted(idNum, itemCode, department);
}

void NursingLogBook::LoadServerDate() const {
    const db::Recordset rs = conn_.open(db::sql(QStringLiteral("select GETDATE() AS Tdate")));
    ServerDate = rs.eof() ? QDateTime() : rs.dateTime("Tdate");
}

QString LogBookTime(const QDateTime& t) { return t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

int NursingLogBook::save(const LogBookRequest& request) const {
    db::Transaction transaction(conn_);
    LoadServerDate();
    const QString time = LogBookTime(ServerDate);
    for (QVariantList values : request.rows()) {
        values[LogBookRequest::kRequestTimeValue] = time;
        conn_.execute(db::proc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values));
    }
    transaction.commit();
    return request.size();
}

}  // namespace assessment
