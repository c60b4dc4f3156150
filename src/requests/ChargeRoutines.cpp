/*
 * Draws charge-slip numbers from the one-row counter table and runs the small database and window
 * routines of charge entry. A draw reads the counter, writes it plus one and commits. On a busy or
 * changed counter it pauses and retries, up to kDrawAttempts times. When the caller already has a
 * transaction open, the draw does not retry: SaveUnderOneReference rolls back its whole save and
 * repeats it.
 */
#include "requests/ChargeRoutines.h"

#include "common/Globals.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QThread>

namespace {

// The number of attempts per draw or save. The pause between attempts is 5 ms after the first, 10
// ms after the second, and stops growing at 55 ms from the eleventh.
constexpr int kDrawAttempts = 40;

// A short, growing pause between two attempts, so two workstations fall out of step.
void pauseBeforeRetry(int attempt) { QThread::msleep(5UL + 5UL * qMin(attempt, 10)); }

// This is empty when CurrentUser is null, so ClearChargeSlipWork then deletes the rows with an
// empty UserID.
QString employeeCode() { return CurrentUser ? CurrentUser->EmployeeCode() : QString(); }

}  // namespace

QString ChargeSlipNumberFor(qlonglong counter) { return QStringLiteral("C") + QString::number(counter) + QStringLiteral("W"); }

bool IsCounterConflict(const db::Error& error) {
    return error.kind() == db::ErrorKind::Busy || error.kind() == db::ErrorKind::ChangedByAnother;
}

QString NextChargeSlipNumber() { return NextChargeSlipNumber(SQLConnection()); }

QString NextChargeSlipNumber(db::Connection& conn) {
    // This is read before the draw opens its own transaction: a depth of 0 means no caller's
    // transaction is open, so a conflict can be retried here.
    const bool ownTransaction = conn.transactionDepth() == 0;
    for (int attempt = 0;; ++attempt) {
        try {
            db::Transaction t(conn);
            db::Recordset rs = conn.open(db::sql(QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbKRAVOPD")));
            if (rs.eof())
                throw db::Error(QStringLiteral("The charge-slip counter (RADIOLOGY..tbKRAVOPD) has no row. "
                                               "Set the next charge-slip number in the charge-slip settings first."));
            // A counter of 1221 yields C1221W and leaves 1222 in the table.
            const qlonglong counter = rs.integer(QStringLiteral("CSlip"));
            rs.setValue(QStringLiteral("CSlip"), counter + 1);
            rs.update();
            t.commit();
            return ChargeSlipNumberFor(counter);
        } catch (const db::Error& e) {
            // A missing counter row, any other failure, a draw nested in a caller's transaction
            // and the fortieth attempt all rethrow; only a caught conflict reaches the pause
            // below.
            if (!ownTransaction || !IsCounterConflict(e) || attempt + 1 >= kDrawAttempts) throw;
        }
        pauseBeforeRetry(attempt);
    }
}

QString SaveUnderOneReference(db::Connection& conn, const QString& givenReference,
                              const std::function<void(const QString&)>& sendLines) {
    for (int attempt = 0;; ++attempt) {
        {
            db::Transaction t(conn);
            QString reference = givenReference;
            bool drawn = true;
            // An OR number or any other given reference skips the draw, so sendLines runs once
            // with that reference.
            if (reference.isEmpty()) {
                try {
                    reference = NextChargeSlipNumber(conn);
                } catch (const db::Error& e) {
                    if (!IsCounterConflict(e) || attempt + 1 >= kDrawAttempts) throw;
                    drawn = false;  // another workstation holds the counter: roll back, start over
                }
            }
            // When the draw failed, leaving this block ends t without a commit, which undoes
            // anything the draw wrote before the save repeats.
            if (drawn) {
                sendLines(reference);
                t.commit();
                return reference;
            }
        }
        pauseBeforeRetry(attempt);
    }
}

void ClearChargeSlipWork() {
    SQLConnection().execute(db::sql(QStringLiteral("DELETE REPORTS..tbChargeSlip WHERE UserID = ?"), {employeeCode()}));
}

QString GetAccountText(const QString& key) {
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("Radiology..spRadio_SearchAccount"), {key}));
    if (rs.eof()) return {};
    return rs.text(QStringLiteral("AccountNum")) + QStringLiteral(" - ") + rs.text(QStringLiteral("Company"));
}

void WarnIfAlreadyCharged(const QString& idNum, const QString& revenueID, const QString& itemCode,
                          const QString& itemName) {
    db::Recordset rs = SQLConnection().open(
        db::proc(QStringLiteral("Reports..sp_Check_CurrentCharges"), {idNum, revenueID, itemCode}));
    // Only the first row is read, and a zero or negative Amount counts as not charged.
    if (rs.eof() || rs.number(QStringLiteral("Amount")) <= 0) return;
    vb::MsgBox(QStringLiteral("Patient was already charged with (") + itemCode + QStringLiteral(") ") + itemName +
                   QStringLiteral(" at ") + rs.text(QStringLiteral("DateCharge")),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("WARNING!"));
}

void RefreshNextSlipLabel() {
    db::Recordset rs = SQLConnection().open(db::sql(QStringLiteral("select * from Radiology..tbKRAVOPD ")));
    if (rs.eof()) return;
    // This is the raw counter, not the C…W number it will become.
    const QString counter = rs.text(QStringLiteral("CSlip"));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QLatin1String("frmMain")) continue;
        if (auto* label = top->findChild<QLabel*>(QStringLiteral("lblChargeslip"))) label->setText(counter);
    }
}

void PostStockCard(QString& stockLocation, const QString& hospNum, const QString& idNum, const QString& itemCode,
                   const QString& refNum, double quantity, double amount, const QString& dosage,
                   const QString& locationID, const QString& roomID) {
    // The location is set before the drug component check, so the caller gets it even when the
    // posting throws.
    stockLocation = locationID == QLatin1String("233") ? QStringLiteral("CS") : QStringLiteral("PH");
    if (!DrugInfo) throw db::Error(QStringLiteral("The drug component is not loaded: the stock card cannot be posted."));
    DrugInfo->Drug().AppendStockCard(hospNum, idNum, itemCode,
                                     QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")), refNum,
                                     quantity, 0, amount, employeeCode(), QStringLiteral("PRN"), dosage, locationID,
                                     QString(), roomID, 0, stockLocation, stockLocation, QString(), {}, {}, {},
                                     QStringLiteral("O"));
}
