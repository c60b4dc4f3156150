#pragma once
// The discharge clearance of admitted patients by the section: the wards' discharge notices, the
// notice of one admission, and the clearance the section records; and what the clearance windows
// do to the main window's assistant character and timers (the shell wires it).
#include "db/Recordset.h"
#include "db/ShownRecord.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace cash {

class DischargeClearance {
public:
    explicit DischargeClearance(db::Connection& connection);

    // The section's notices: PatientName, RoomID, IDNum, DischargeNurse, NoticeDate, ClearDate.
    db::Recordset Notices();
    // The notice of one admission with its patient (no row when there is none).
    db::Recordset NoticeOf(const QString& admissionNumber);
    // The clearance of a notice as NoticeOf gave it (its current row): who cleared it, when, with
    // what remarks, all empty while it waits; no notice is no record.
    static db::ShownRecord Shown(const db::Recordset& notice);
    // Records that the section clears the patient; apostrophes in the remarks are kept as
    // backticks. Written only while the notice's clearance is still as `shown`: a notice another
    // workstation cleared meanwhile keeps that clearance (Changed, nothing written).
    db::WriteBack Clear(const QString& admissionNumber, const QString& employeeCode, const QString& remarks,
                        const db::ShownRecord& shown);

private:
    db::Connection& conn_;
};

// A date as the clearance windows show it: the workstation's short date and long time, the time
// left out at midnight; "" for an invalid date.
QString GeneralDate(const QDateTime& value);

// The main window's assistant character and its timers "tmrMerlin" and "tmrNotice", as the
// clearance windows reach them.
struct MainWindowAssistant {
    std::function<void(bool stopAnimations)> hideCharacter;
    std::function<void(const QString& timer, bool enabled)> enableTimer;
};
void setMainWindowAssistant(MainWindowAssistant assistant);
const MainWindowAssistant& mainWindowAssistant();

}  // namespace cash
