#include "cash/ChargeSlipRecords.h"

#include "charges/ChargePosting.h"
#include "common/Globals.h"
#include "common/Money.h"
#include "common/References.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

#include <QHash>

namespace cash {

namespace {

QString employeeCode() { return session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(); }

// The section number two of the single-request statements carry, from the department chooser's
// name ("4" while no department is chosen).
QString sectionNumber() {
    if (session().DepartmentName == QLatin1String("CTSCAN")) return QStringLiteral("1");
    if (session().DepartmentName == QLatin1String("XRAY")) return QStringLiteral("2");
    if (session().DepartmentName == QLatin1String("ULTRA")) return QStringLiteral("3");
    return QStringLiteral("4");
}

// The slip's lines come by position: the request number is the first, the code the second, the
// department the sixth.
constexpr int kRequestNumField = 0;
constexpr int kCodeField = 1;
constexpr int kDepartmentField = 5;

// A line of the slip as the cancellation tells it from the others: its request number, which a
// doctor's fee may lack and lines may share, with its code and department.
QString lineKey(const QString& requestNum, const QString& code, const QString& department) {
    return requestNum.trimmed() + QLatin1Char('\x1f') + code.trimmed().toUpper() + QLatin1Char('\x1f') + department.trimmed().toUpper();
}

}  // namespace

QString PatientKind(const QString& admissionNumber) {
    return charges::IsAdmissionNumber(admissionNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

QString NegatedMoneyText(const QString& text) {
    const Money m = Money::fromText(text);
    return (Money() - m).toText();
}

ChargeSlipRecords::ChargeSlipRecords(db::Connection& connection) : conn_(connection) {}

db::Recordset ChargeSlipRecords::SlipLines(const QString& reference) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"), {session().DeptRevenueID, reference}));
}

ChargeSlipRecords::Result ChargeSlipRecords::CancelSlip(const SlipToCancel& slip, const std::vector<SlipLine>& lines) {
    Result result;
    if (references::IsORNumber(slip.reference)) {
        result.outcome = Outcome::Refused;
        return result;
    }
    const QString kind = PatientKind(slip.admissionNumber);
    db::Transaction t(conn_);
    // Under the write lock: what still stands of the slip now, whatever the list showed. Each line
    // listed takes one standing line of its kind, so lines that share a request number (or have
    // none) are each reversed once, and a line cancelled meanwhile is not reversed again.
    QHash<QString, int> standing;
    for (db::Recordset rs = SlipLines(slip.reference); !rs.eof(); rs.moveNext())
        ++standing[lineKey(rs.text(kRequestNumField), rs.text(kCodeField), rs.text(kDepartmentField))];
    for (const SlipLine& line : lines) {
        int& left = standing[lineKey(line.requestNum, line.code, line.department)];
        if (left <= 0) {
            ++result.linesGone;
            continue;
        }
        --left;
        if (line.department == session().DeptRevenueID || line.department == QLatin1String("MD") || !line.location.isEmpty()) {
            reverseLine(slip, kind, line);
            ++result.linesReversed;
        } else {
            result.linesUnsent.push_back(line);
        }
    }
    t.commit();
    result.outcome = result.linesReversed > 0 ? Outcome::Cancelled : Outcome::Nothing;
    return result;
}

void ChargeSlipRecords::reverseLine(const SlipToCancel& slip, const QString& kind, const SlipLine& line) {
    if (line.department == session().DeptRevenueID) {
        const QString procedure = kind == QLatin1String("I") ? QStringLiteral("RADIOLOGY..spOB_InCancellation2")
                                                             : QStringLiteral("RADIOLOGY..spOB_OutCancellation2");
        conn_.execute(db::proc(procedure, {line.requestNum, slip.admissionNumber, line.code, line.amount, slip.reference,
                                           employeeCode(), line.department}));
    } else if (line.department == QLatin1String("MD")) {
        conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spKRAV_DoctorChargeCancel"),
                               {kind, slip.reference, slip.admissionNumber, line.code, NegatedMoneyText(line.amount),
                                employeeCode()}));
    } else {
        // A supply: its stock goes back on the card, then the line is cancelled.
        QString stockLocation;
        charges::ChargePosting::postStockCard(conn_, employeeCode(), stockLocation, slip.hospitalNumber, slip.admissionNumber,
                                               line.code, slip.reference, -Decimal::fromText(line.quantity),
                                               Money() - Money::fromText(line.amount), QString(),
                                               line.location, QString());
        conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CancelRequestOnly"), {session().DeptRevenueID, line.requestNum}));
    }
}

bool ChargeSlipRecords::stands(const QString& reference, const QString& requestNum) {
    for (db::Recordset rs = SlipLines(reference); !rs.eof(); rs.moveNext())
        if (rs.text(kRequestNumField).trimmed() == requestNum.trimmed()) return true;
    return false;
}

bool ChargeSlipRecords::CancelRequest(const RequestToCancel& r) {
    db::Transaction t(conn_);
    if (!stands(r.reference, r.requestNum)) return false;
    if (references::IsORNumber(r.reference)) {
        conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CashCancellation"),
                               {sectionNumber(), r.requestNum, r.admissionNumber, r.code, r.amount, r.reference}));
    } else if (PatientKind(r.admissionNumber) == QLatin1String("O")) {
        conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_OutCancellation2"),
                               {r.requestNum, r.admissionNumber, r.code, r.amount, r.reference, employeeCode()}));
    } else {
        conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InCancellation"),
                               {sectionNumber(), r.requestNum, r.admissionNumber, r.code, r.amount, r.reference,
                                employeeCode()}));
    }
    t.commit();
    return true;
}

db::Recordset ChargeSlipRecords::Request(const QString& requestNum) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_LoadRequest"), {requestNum}));
}

db::Recordset ChargeSlipRecords::ChargesOf(const QString& admissionNumber) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_ChargesbyPatient"), {session().DeptRevenueID, admissionNumber}));
}

bool ChargeSlipRecords::IsRegistrationActive(const QString& admissionNumber) {
    const db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("select OPDStatus from PATIENT_DATA..tbOutPatient where IdNum = ?"), {admissionNumber.trimmed()})
            .readingOnly());
    if (rs.eof()) return false;
    return rs.text(QStringLiteral("OPDStatus")).trimmed() != QLatin1String("R");
}

db::Recordset ChargeSlipRecords::VerifySlip(const QString& reference) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spKRAV_VerifySlip"), {reference}));
}

}  // namespace cash
