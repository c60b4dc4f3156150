#include "cash/DischargeClearance.h"

#include "common/Globals.h"
#include "db/Connection.h"

#include <QLocale>

namespace cash {

DischargeClearance::DischargeClearance(db::Connection& connection) : conn_(connection) {}

db::Recordset DischargeClearance::Notices() {
    return conn_.open(db::proc(QStringLiteral("Radiology..spRadio_LoadDischargeNotice"), {session().DeptRevenueID}));
}

db::Recordset DischargeClearance::NoticeOf(const QString& admissionNumber) {
    return conn_.open(db::proc(QStringLiteral("Radiology..spOB_LoadDischargeNoticePatient"), {admissionNumber}));
}

void DischargeClearance::Clear(const QString& admissionNumber, const QString& employeeCode, const QString& remarks) {
    QString kept = remarks;
    kept.replace(QLatin1Char('\''), QLatin1Char('`'));
    conn_.execute(db::proc(QStringLiteral("Radiology..spOB_ClearPatientForDischarge"), {admissionNumber, employeeCode, kept}));
}

QString GeneralDate(const QDateTime& value) {
    if (!value.isValid()) return {};
    const QLocale locale = QLocale::system();
    QString text = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() != QTime(0, 0)) text += QLatin1Char(' ') + locale.toString(value.time(), QLocale::LongFormat);
    return text;
}

namespace {
MainWindowAssistant& assistant() {
    static MainWindowAssistant a;
    return a;
}
}  // namespace

void setMainWindowAssistant(MainWindowAssistant a) { assistant() = std::move(a); }
const MainWindowAssistant& mainWindowAssistant() { return assistant(); }

}  // namespace cash
