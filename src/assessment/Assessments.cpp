/*
 * Carries out the assessment work on one borrowed connection: each method sends a fixed SQL text
 * or stored procedure with bound values, then either reads the first row or hands back the
 * recordset. Saving runs inside db::retrySave, which reruns the whole lambda, so the number draw
 * and the line inserts are always redone together. drawNumber reads the counter row, skips numbers
 * already used in tbCashAssessment and writes the next value back. Slips take two steps: a fill
 * method replaces the current user's print work rows in one transaction, then a print method opens
 * the report with the parameters shared by slipParameters.
 */
#include "assessment/Assessments.h"

#include "charges/ChargeRoutines.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/NumberDraw.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "common/Money.h"
#include "vb/Runtime.h"

#include <QRegularExpression>

namespace assessment {

namespace {

// With no logged-in user, both helpers give an empty text, so saved lines and slip parameters
// carry an empty employee code and name instead of failing.
QString employeeCode() { return session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(); }
QString employeeName() { return session().CurrentUser ? session().CurrentUser->employeename() : QString(); }

// A number as the print work rows take it: plain decimal text.
QString plain(double value) { return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

// The parameters both slips share; the title and the remark tell them apart.
QList<QPair<QString, QVariant>> slipParameters(const QString& title, const QString& patientText, const QDateTime& chargeDate) {
    // Both slips pass the same fourteen parameters; company, admission number, remarks, TIN,
    // hospital number and doctor always go as empty texts, and the room is always "OPD".
    return {{QStringLiteral("TITLE"), title},
            // The report engine keeps the name PATIENT for itself: the templates call it PATIENTNAME.
            {QStringLiteral("PATIENTNAME"), patientText},
            {QStringLiteral("COMPANY"), QString()},
            {QStringLiteral("ADMNO"), QString()},
            {QStringLiteral("ISSUER"), employeeName()},
            {QStringLiteral("REMARKS"), QString()},
            {QStringLiteral("USERID"), employeeCode()},
            {QStringLiteral("CHARGEDATE"), chargeDate},
            {QStringLiteral("HOSPITAL"), session().HospitalName},
            {QStringLiteral("ADDRESS"), session().HospitalAddress},
            {QStringLiteral("TIN"), QString()},
            {QStringLiteral("HOSPNUM"), QString()},
            {QStringLiteral("ROOMNUM"), QStringLiteral("OPD")},
            {QStringLiteral("DOCTOR"), QString()}};
}

}  // namespace

// Only a reference is kept, so the connection must outlive this object.
Assessments::Assessments(db::Connection& connection) : conn_(connection) {}

QString Assessments::patientName(const AssessmentPatient& p) {
    // Example: last " Cruz ", first "Ana" and an empty middle name give "Cruz, Ana ", with the
    // trailing space kept.
    return p.lastName.trimmed() + QStringLiteral(", ") + p.firstName.trimmed() + QLatin1Char(' ') + p.middleName.trimmed();
}

std::optional<size_t> Assessments::firstLineWithoutQuantity(const std::vector<AssessmentLine>& lines) {
    // An empty list, or one whose lines all lack a code, gives none, so blank grid rows never stop
    // a save.
    for (size_t i = 0; i < lines.size(); ++i) {
        const AssessmentLine& l = lines[i];
        if (l.code.isEmpty()) continue;
        // A quantity is a number as a whole ("1..5" is none), as the line is stored.
        const std::optional<Decimal> quantity = Decimal::parse(l.quantity);
        // Example: quantity "2" with amount "150" passes; quantity "1..5" does not parse as a
        // whole number and its index is returned; quantity "0" is returned too, as is any amount
        // that vb::Val reads as 0.
        if (!quantity || quantity->isZero() || vb::Val(l.amount) == 0) return i;
    }
    return std::nullopt;
}

QString Assessments::drawNumber() {
    // The first row of the counter table is both read here and written back below.
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")));
    // An empty counter table stops the save with an error instead of starting from some default
    // number.
    if (rs.eof())
        throw db::Error(QStringLiteral("The assessment counter (BILLING..tbAssessmentNum) has no row: no assessment number "
                                       "can be given."));
    const QString revenue = session().DeptRevenueID;
    // NumberDraw::firstFree starts at the stored counter and asks the first lambda whether each
    // candidate is taken; the second lambda builds the message that names the starting number.
    const qlonglong counter = NumberDraw::firstFree(
        rs.integer(QStringLiteral("AssessmentNum")),
        [&](qlonglong n) {
            // A candidate is taken when any cash assessment already has the revenue ID followed by
            // that number as its refnum; with revenue "OB" and n = 1005, refnum "OB1005" is looked
            // up.
            const db::Recordset used = conn_.open(db::sql(
                QStringLiteral("SELECT COUNT(*) AS RecCount FROM BILLING..tbCashAssessment WHERE refnum = ?"), {revenue + QString::number(n)}));
            return used.integer(QStringLiteral("RecCount")) != 0;
        },
        [&](qlonglong first) { return QStringLiteral("The assessment numbers from %1%2 on are already in use.").arg(revenue).arg(first); });
    const QString candidate = revenue + QString::number(counter);
    // The counter is moved one past the number given out: if 1005 is free, the row is set to 1006
    // and "OB1005" is returned.
    rs.setValue(QStringLiteral("AssessmentNum"), counter + 1);
    rs.update();
    return candidate;
}

QString Assessments::save(const AssessmentPatient& patient, const std::vector<AssessmentLine>& lines) {
    const QString name = patientName(patient);
    // Another workstation drawing at the same moment makes the save start over.
    return db::retrySave(conn_, [&] {
        // The assessment is dated by the workstation's calendar.
        const QString date = vb::Date().toString(QStringLiteral("MM/dd/yyyy"));
        const QString number = drawNumber();
        for (const AssessmentLine& l : lines) {
            if (l.code.isEmpty()) continue;
            // One procedure call per coded line; the first value is an empty text, the name is in
            // patientName's form, and quantity and amount go as the grid's texts.
            conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_AssessmentEntry"),
                                   {QString(), name, date, l.department, l.code, l.quantity, l.amount, employeeCode(),
                                    number, patient.idNumber.trimmed(), patient.hospitalNumber.trimmed(),
                                    patient.doctorCode.trimmed(), patient.doctorName, session().DeptRevenueID}));
        }
        return number;
    });
}

std::optional<QString> Assessments::roomClass(const QString& idNumber) {
    const db::Recordset rs = conn_.open(db::proc(QStringLiteral("Clinical_Area..spOB_GetRoomClassID"), {idNumber}));
    // No row means none, which the header reads as the patient not being in a room.
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("RoomClassID"));
}

bool Assessments::isPirennaPatient(const QString& admissionNumber) {
    const db::Recordset rs = conn_.open(db::sql(
        QStringLiteral("select isnull(Pirenna,0) as Pirenna from Patient_Data..tbOutPatient where Idnum = ?"), {admissionNumber}));
    // isnull turns a Null Pirenna into 0, and a visit with no row also answers false.
    return !rs.eof() && rs.number(QStringLiteral("Pirenna")) != 0;
}

db::Recordset Assessments::statusList() {
    // Both status lists are filtered by the section's revenue ID from the session; they differ
    // only in the procedure called.
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_AssessmentStatus"), {session().DeptRevenueID}));
}

db::Recordset Assessments::statusListAfterRevoke() {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_AssessmentStatus"), {session().DeptRevenueID}));
}

db::Recordset Assessments::searchByLastName(const QString& text) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_AssessmentStatus_Search"), {session().DeptRevenueID, text}));
}

RevokeCheck Assessments::canRevoke(const QString& number) {
    const db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("select isnull(ORnumber, '') as ORnumber from Billing..tbcashassessment where refnum = ?"), {number}));
    RevokeCheck check;
    // An unknown number keeps the answer Unknown and the OR number empty.
    if (rs.eof()) return check;
    check.orNumber = rs.text(QStringLiteral("ORnumber")).trimmed();
    // isnull turns a Null OR number into ''; a blank one means Revocable, anything else means
    // Paid, with the trimmed OR number kept.
    check.answer = check.orNumber.isEmpty() ? RevokeCheck::Answer::Revocable : RevokeCheck::Answer::Paid;
    return check;
}

void Assessments::revoke(const QString& hospitalNumber, const QString& number, const QString& section) {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spAssess_Revoke"), {hospitalNumber, number, section}));
}

void Assessments::dumpSlipLine(const QString& code, const QString& description, const QString& quantity, const QString& price,
                               const QString& amount) {
    // The employee code files each row under the current user; the last value always goes as an
    // empty text.
    conn_.execute(db::proc(QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"),
                           {code, description, quantity, price, amount, employeeCode(), QString()}));
}

void Assessments::fillSlipWork(const std::vector<AssessmentLine>& lines) {
    // The clear and every insert share one transaction, and it is committed only after the last
    // line is written.
    db::Transaction t(conn_);
    charges::ChargeRoutines(conn_).ClearChargeSlipWork();
    for (const AssessmentLine& l : lines)
        if (!l.code.isEmpty()) dumpSlipLine(l.code, l.particular, l.quantity, l.price, l.amount);
    t.commit();
}

void Assessments::fillReprintWork(const QString& number) {
    db::Transaction t(conn_);
    charges::ChargeRoutines(conn_).ClearChargeSlipWork();
    for (db::Recordset rs = conn_.open(db::proc(QStringLiteral("Radiology.dbo.spMRI_AssessmentReprint"), {number})); !rs.eof();
         rs.moveNext()) {
        const double quantity = rs.number(QStringLiteral("Quantity"));
        const double amount = rs.number(QStringLiteral("Amount"));
        // A line without a quantity has no unit price to show.
        const QString price = quantity == 0 ? QString() : plain(amount / quantity);
        dumpSlipLine(rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description")), plain(quantity), price, plain(amount));
    }
    t.commit();
}

void Assessments::printSlip(const QString& number, const QString& patientText, const QDateTime& chargeDate) {
    // A new assessment's slip is sent to the printer, with "NESTOVIA ASSESSMENT NO." and the
    // number as its title.
    ModFunc(conn_).PrintReport({.ReportFile = QStringLiteral("AssessSlip.rpt"),
                                .DatabaseName = QStringLiteral("REPORTS"),
                                .WindowCaption = QStringLiteral("Assessment Slip ") + number,
                                .Parameters = slipParameters(QStringLiteral("NESTOVIA ASSESSMENT NO. ") + number, patientText, chargeDate),
                                .Show = report::Destination::Printer});
}

void Assessments::reprintSlip(const QString& number, const QString& patientText, const QDateTime& chargeDate) {
    // The reprint uses its own report file and title text, sets CloseAfterPrint and leaves the
    // destination at its default.
    ModFunc(conn_).PrintReport({.ReportFile = QStringLiteral("Reprint AssessSlip.rpt"),
                                .DatabaseName = QStringLiteral("REPORTS"),
                                .WindowCaption = QStringLiteral("Assessment Slip ") + number,
                                .Parameters = slipParameters(QStringLiteral(" WOMENS CARE ASSESSMENT NO. ") + number, patientText, chargeDate),
                                .CloseAfterPrint = true});
}

}  // namespace assessment
