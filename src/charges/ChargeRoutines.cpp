/*
 * Small database chores for the charge windows: clearing the signed-in user's charge-slip work
 * rows, showing an account as its number and company, and warning the clerk when an item was
 * already charged to the patient.
 */
#include "charges/ChargeRoutines.h"

#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Dialogs.h"

namespace charges {

void ChargeRoutines::ClearChargeSlipWork() {
    // With no user signed in, the DELETE runs with an empty UserID.
    const QString user = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    conn_.execute(db::sql(QStringLiteral("DELETE REPORTS..tbChargeSlip WHERE UserID = ?"), {user}));
}

QString ChargeRoutines::GetAccountText(const QString& key) {
    db::Recordset rs = conn_.open(db::proc(QStringLiteral("Radiology..spRadio_SearchAccount"), {key}));
    // No matching account gives an empty text; otherwise only the first row is used.
    if (rs.eof()) return {};
    return rs.text(QStringLiteral("AccountNum")) + QStringLiteral(" - ") + rs.text(QStringLiteral("Company"));
}

void ChargeRoutines::WarnIfAlreadyCharged(const QString& idNum, const QString& revenueID, const QString& itemCode,
                                          const QString& itemName) {
    const db::Recordset rs = conn_.open(db::proc(QStringLiteral("Reports..sp_Check_CurrentCharges"), {idNum, revenueID, itemCode}));
    // The first row alone tells: the rows after it are the database's to order.
    if (rs.eof() || !(rs.number(QStringLiteral("Amount")) > 0)) return;
    // The warning returns nothing, so the caller goes on once the clerk dismisses it.
    vb::MsgBox(QStringLiteral("Patient was already charged with (") + itemCode + QStringLiteral(") ") + itemName +
                   QStringLiteral(" at ") + rs.text(QStringLiteral("DateCharge")),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("WARNING!"));
}

}  // namespace charges
