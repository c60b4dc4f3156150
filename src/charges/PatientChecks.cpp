#include "charges/PatientChecks.h"

#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

namespace requests::PatientChecks {

namespace {

// The date part of a date text as "mm/dd/yyyy" (a billing date may carry its time).
QString dayOf(const QString& text) {
    const QDate d = vb::CDate(text.trimmed().left(10));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : text.trimmed();
}

}  // namespace

bool accountClosedToday(const QString& billingDate) {
    return !billingDate.trimmed().isEmpty() && dayOf(billingDate) == GetServerDateText();
}

bool isPersonalAccount(const QString& hospitalNumber, const QString& accountNumber) { return hospitalNumber == accountNumber; }

Credit admissionCredit(const QString& admissionNumber) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("Select OkeyOB from Patient_Data..tbPatient2 where Idnum = ?"), {admissionNumber.trimmed()}));
    if (rs.eof()) return Credit::NotOnFile;
    if (!rs.isNull(QStringLiteral("OkeyOB")) && !rs.boolean(QStringLiteral("OkeyOB"))) return Credit::CashBasisOnly;
    return Credit::Allowed;
}

bool isRegistrationActive(const QString& opdNumber) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"), {opdNumber.trimmed()}));
    if (rs.eof()) return false;
    return rs.text(QStringLiteral("OPDStatus")).trimmed() != QLatin1String("R");
}

bool isHMO(const QString& opdNumber) {
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {opdNumber.trimmed()}));
    return !rs.eof();
}

bool isPirennaAdmission(const QString& admissionNumber) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("select AdmissionTypeID from PATIENT_DATA..tbPatient2 where IdNum = ?"), {admissionNumber}));
    return !rs.eof() && rs.text(QStringLiteral("AdmissionTypeID")) == QLatin1String("PZ");
}

}  // namespace requests::PatientChecks
