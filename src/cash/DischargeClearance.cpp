/*
 * Reads the section's discharge notices and records a clearance only while the notice still shows
 * what the user saw, and holds the main window's assistant hooks. Shown turns a notice row into
 * the record that is compared; Clear rereads the notice through NoticeOf and Shown inside
 * writeBackAsShown before the clearance procedure runs. The assistant hooks live in a
 * function-local static that the shell sets and the clearance windows read.
 */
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

db::ShownRecord DischargeClearance::Shown(const db::Recordset& notice) {
    if (notice.eof()) return {};
    return db::ShownRecord::stored()
        .read(notice, QStringLiteral("Cleared by"), QStringLiteral("UserID"))
        .read(notice, QStringLiteral("Cleared date"), QStringLiteral("ClearDate"))
        .read(notice, QStringLiteral("Clearing remarks"), QStringLiteral("ClearRemarks"));
}

db::WriteBack DischargeClearance::Clear(const QString& admissionNumber, const QString& employeeCode, const QString& remarks,
                                        const db::ShownRecord& shown) {
    QString kept = remarks;
    // Every apostrophe becomes a backtick before the remarks are sent, so "it's done" is stored as
    // "it`s done".
    kept.replace(QLatin1Char('\''), QLatin1Char('`'));
    return db::writeBackAsShown(
        conn_, shown, [&] { return Shown(NoticeOf(admissionNumber)); },
        [&] {
            conn_.execute(db::proc(QStringLiteral("Radiology..spOB_ClearPatientForDischarge"), {admissionNumber, employeeCode, kept}));
            return true;
        });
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
    // Built on first use; until setMainWindowAssistant is called, both std::function members are
    // empty.
    static MainWindowAssistant a;
    return a;
}
}  // namespace

void setMainWindowAssistant(MainWindowAssistant a) { assistant() = std::move(a); }
const MainWindowAssistant& mainWindowAssistant() { return assistant(); }

}  // namespace cash
